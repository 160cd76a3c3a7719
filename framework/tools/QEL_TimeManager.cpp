/*
 * Turns local wall-clock time into a storable 64-bit number and measures the time passed since a
 * stored one. Writing goes from NowBinary through ToBinary to decimal text in VessaData; reading
 * goes back through FromBinaryText, and Elapsed subtracts the two moments. Both public getters
 * share Elapsed and differ in logging and rounding.
 */
#include "framework/tools/QEL_TimeManager.h"

#include <charconv>
#include <ctime>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "framework/storage/VessaData.h"

namespace Zelt {

namespace {
constexpr std::int64_t kTicksPerSecond = 10'000'000;
// 719162 days of 86400 seconds, times 10,000,000 ticks.
constexpr std::int64_t kEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 in ticks since 0001-01-01
// Sets bit 63 and leaves bit 62 clear, so stored values are negative: local second 0 becomes
// -8602016068854775808.
constexpr std::uint64_t kLocalKind = 2ull << 62;
constexpr std::uint64_t kTicksMask = (1ull << 62) - 1;
}  // namespace

std::int64_t QEL_TimeManager::ToBinary(std::int64_t localUnixSeconds) {
    std::uint64_t ticks = std::uint64_t(kEpochTicks + localUnixSeconds * kTicksPerSecond);
    return std::int64_t(ticks | kLocalKind);
}

double QEL_TimeManager::FromBinaryText(const std::string& text) {
    std::int64_t v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // The whole text must be one number: "12x" stops early and the empty text has no digits, so
    // both throw.
    if (ec != std::errc() || p != text.data() + text.size() || text.empty())
        throw std::invalid_argument("\"" + text + "\" is not a stored moment");
    // The kind bits must go before the subtraction, as they are not part of the tick count.
    std::int64_t ticks = std::int64_t(std::uint64_t(v) & kTicksMask);
    return double(ticks - kEpochTicks) / double(kTicksPerSecond);
}

std::int64_t QEL_TimeManager::NowBinary() {
    std::tm local = engine::Time::LocalNow();
    return ToBinary(std::int64_t(timegm(&local)));
}

void QEL_TimeManager::SetOfflineTime(const std::string& key) {
    VessaData::Instance().SetString(key, std::to_string(NowBinary()));
}

double QEL_TimeManager::Elapsed(TimeType unit, const std::string& key, bool log) {
    std::string now = std::to_string(NowBinary());
    // The default is the same text as now, so a missing key gives exactly 0.
    std::string stored = VessaData::Instance().GetString(key, now);
    if (log) {
        engine::Log::Info("QEL_TimeManager: stored " + stored);
        engine::Log::Info("QEL_TimeManager: now " + now);
    }
    double seconds = FromBinaryText(now) - FromBinaryText(stored);
    switch (unit) {
        case TimeType::Hour: return seconds / 3600.0;
        case TimeType::Second: return seconds;
        // Minute lands here, as does a value outside the enum; 90 seconds give 1.5, which the int
        // getter cuts to 1.
        default: return seconds / 60.0;
    }
}

int QEL_TimeManager::GetOfflineTimeToInt(TimeType unit, const std::string& key) {
    return int(Elapsed(unit, key, true));
}

double QEL_TimeManager::GetOfflineTimeToDouble(TimeType unit, const std::string& key) {
    return Elapsed(unit, key, false);
}

}  // namespace Zelt
