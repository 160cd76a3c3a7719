/*
 * Wraps PlayerPrefs with typed reads and writes, encoding bools as ints, and big integers and
 * lists as text. No value is cached in this class. An int list is one comma-joined string that
 * GetIntList and DeleteFormIntList both cut with ForEachPiece, while SetIntList only adds to its
 * end.
 */
#include "framework/storage/VessaData.h"

#include <charconv>
#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace Zelt {

namespace {
// The stored list cut at every ",": each piece with its number when it is a decimal 32-bit integer.
template <class F>
void ForEachPiece(const std::string& text, F&& onPiece) {
    // A text with n commas gives n + 1 pieces, empty ones included: "3,,7" yields "3", "" and "7".
    std::size_t start = 0;
    while (true) {
        auto comma = text.find(',', start);
        std::string piece = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        int v = 0;
        auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
        // from_chars stops at the first character it cannot use, so the end pointer must be
        // checked as well: "12x" reads 12 but is no number. A value beyond the range of int sets
        // ec.
        bool number = ec == std::errc() && p == piece.data() + piece.size() && !piece.empty();
        onPiece(piece, number ? std::optional<int>(v) : std::nullopt);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
}
}  // namespace

// `out` is assigned only on success. Equality compares the text, so a value must have a single
// spelling: "+007" becomes "7" and "-0" becomes "0".
bool BigInteger::TryParse(const std::string& text, BigInteger& out) {
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    for (std::size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    while (i + 1 < text.size() && text[i] == '0') ++i;
    std::string digits = text.substr(i);
    out.text_ = (negative && digits != "0") ? "-" + digits : digits;
    return true;
}

int VessaData::GetInt(const std::string& key, int fallback) { return PlayerPrefs::GetInt(key, fallback); }
void VessaData::SetInt(const std::string& key, int value) { PlayerPrefs::SetInt(key, value); }
float VessaData::GetFloat(const std::string& key, float fallback) { return PlayerPrefs::GetFloat(key, fallback); }
void VessaData::SetFloat(const std::string& key, float value) { PlayerPrefs::SetFloat(key, value); }

std::string VessaData::GetString(const std::string& key, const std::string& fallback) {
    if (!PlayerPrefs::HasKey(key)) {
        // Storing the default means later calls return it even if they pass another fallback, and
        // HasKey turns true.
        PlayerPrefs::SetString(key, fallback);
        return fallback;
    }
    return PlayerPrefs::GetString(key, fallback);
}
void VessaData::SetString(const std::string& key, const std::string& value) { PlayerPrefs::SetString(key, value); }

bool VessaData::GetBool(const std::string& key, bool fallback) {
    if (!PlayerPrefs::HasKey(key)) {
        PlayerPrefs::SetInt(key, fallback ? 1 : 0);
        return fallback;
    }
    // Only 1 counts as true; any other stored int reads as false.
    return PlayerPrefs::GetInt(key, 0) == 1;
}
void VessaData::SetBool(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

BigInteger VessaData::GetBigInt(const std::string& key, const std::string& fallbackText) {
    // Unlike in GetString, a missing key stays missing, and the fallback must itself parse.
    std::string text = PlayerPrefs::HasKey(key) ? PlayerPrefs::GetString(key, fallbackText) : fallbackText;
    BigInteger v;
    if (!BigInteger::TryParse(text, v))
        throw std::invalid_argument("\"" + text + "\" under \"" + key + "\" is not a decimal number");
    return v;
}
void VessaData::SetBigInt(const std::string& key, const BigInteger& value) {
    PlayerPrefs::SetString(key, value.ToString());
}

std::vector<int> VessaData::GetIntList(const std::string& key) {
    std::vector<int> out;
    if (!PlayerPrefs::HasKey(key)) return out;
    ForEachPiece(PlayerPrefs::GetString(key, ""), [&](const std::string& piece, std::optional<int> v) {
        if (v)
            out.push_back(*v);
        else
            engine::Log::Warning("VessaData: skipped \"" + piece + "\" in the list \"" + key + "\"");
    });
    return out;
}

void VessaData::SetIntList(const std::string& key, int value) {
    // Despite the Set in the name, an existing list is kept and extended: "3,7" with 5 becomes
    // "3,7,5". Duplicates are not checked.
    if (!PlayerPrefs::HasKey(key))
        PlayerPrefs::SetString(key, std::to_string(value));
    else
        PlayerPrefs::SetString(key, PlayerPrefs::GetString(key, "") + "," + std::to_string(value));
}

void VessaData::DeleteFormIntList(const std::string& key, int value) {
    if (!PlayerPrefs::HasKey(key)) return;
    std::string kept;
    bool removed = false;
    ForEachPiece(PlayerPrefs::GetString(key, ""), [&](const std::string& piece, std::optional<int> v) {
        // Pieces that are not numbers never match and are carried over as text: removing 3 from
        // "3,x,5,3" leaves "x,5".
        if (v && *v == value) {
            removed = true;
            return;
        }
        if (!kept.empty()) kept += ",";
        kept += piece;
    });
    if (!removed) return;
    // Deleting the key rather than storing empty text lets the next SetIntList start afresh with
    // no leading comma.
    if (kept.empty())
        PlayerPrefs::DeleteKey(key);
    else
        PlayerPrefs::SetString(key, kept);
}

bool VessaData::HasKey(const std::string& key) { return PlayerPrefs::HasKey(key); }
void VessaData::Delete(const std::string& key) { PlayerPrefs::DeleteKey(key); }

}  // namespace Zelt
