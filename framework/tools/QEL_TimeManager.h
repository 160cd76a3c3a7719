#pragma once
// Time since a stored moment. A moment is stored as the decimal text of a signed 64-bit number: the local
// date and time in 100-nanosecond ticks since 0001-01-01, with the "local" kind in the top two bits.
#include <cstdint>
#include <string>

#include "framework/singleton/Singleton.h"

namespace Zelt {

enum class TimeType { Hour = 0, Minute = 1, Second = 2 };

class QEL_TimeManager {
public:
    static QEL_TimeManager& Instance() { return SingleTon<QEL_TimeManager>::Instance(); }

    // Stores the current local moment under `key`.
    void SetOfflineTime(const std::string& key);
    // Whole units (cut toward zero) from the stored moment to now; logs both moments. A missing key is
    // filled with now (0). Throws std::invalid_argument when the stored text is not a moment.
    int GetOfflineTimeToInt(TimeType unit, const std::string& key);
    double GetOfflineTimeToDouble(TimeType unit, const std::string& key);

    // The stored form of the local moment `localUnixSeconds` (local date-time read as if it were UTC).
    static std::int64_t ToBinary(std::int64_t localUnixSeconds);
    // Seconds of the stored form, as ToBinary took them; throws std::invalid_argument for a bad text.
    static double FromBinaryText(const std::string& text);
    static std::int64_t NowBinary();

private:
    double Elapsed(TimeType unit, const std::string& key, bool log);
};

}  // namespace Zelt
