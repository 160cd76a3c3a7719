#pragma once
// The preferences wrapper every feature uses: ints, floats and strings as stored; bools as 1/0; big
// integers as decimal text; int lists as decimal numbers joined by ",". GetString and GetBool store their
// default when the key is missing.
#include <string>
#include <vector>

#include "framework/singleton/Singleton.h"

namespace Zelt {

// A signed decimal integer of any size, kept as its canonical text ("-12", "0").
class BigInteger {
public:
    BigInteger() = default;
    BigInteger(long long v) : text_(std::to_string(v)) {}
    // False when `text` is not a signed decimal number.
    static bool TryParse(const std::string& text, BigInteger& out);
    const std::string& ToString() const { return text_; }
    bool operator==(const BigInteger&) const = default;

private:
    std::string text_ = "0";
};

class VessaData {
public:
    static VessaData& Instance() { return SingleTon<VessaData>::Instance(); }

    int GetInt(const std::string& key, int fallback = 0);
    void SetInt(const std::string& key, int value);
    float GetFloat(const std::string& key, float fallback = 0);
    void SetFloat(const std::string& key, float value);
    std::string GetString(const std::string& key, const std::string& fallback = "");
    void SetString(const std::string& key, const std::string& value);
    bool GetBool(const std::string& key, bool fallback = false);
    void SetBool(const std::string& key, bool value);
    // Throws std::invalid_argument when the stored (or default) text is not a decimal number.
    BigInteger GetBigInt(const std::string& key, const std::string& fallbackText = "0");
    void SetBigInt(const std::string& key, const BigInteger& value);
    // Pieces that are not decimal 32-bit numbers are skipped with a warning.
    std::vector<int> GetIntList(const std::string& key);
    // Appends one number.
    void SetIntList(const std::string& key, int value);
    // Removes every entry equal to `value`; the key goes when nothing remains.
    void DeleteFormIntList(const std::string& key, int value);
    bool HasKey(const std::string& key);
    void Delete(const std::string& key);
};

}  // namespace Zelt
