/*
 * Turns names, numbers and locale strings into language codes, and codes into names.
 * DeviceLanguage tries the launch setting first, then the environment, and hands locale text to
 * LanguageFromLocale. The name and ISO tables are indexed by code, so both must keep the order of
 * SystemLanguage.
 */
#include "framework/tables/LanguageCodes.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/core/Launch.h"

namespace Zelt {

namespace {
constexpr std::string_view kNames[kLanguageCodeCount] = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish", "Dutch",
    "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew", "Hungarian", "Icelandic",
    "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian", "Norwegian", "Polish", "Portuguese",
    "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian", "Spanish", "Swedish", "Thai", "Turkish",
    "Ukrainian", "Vietnamese", "ChineseSimplified", "ChineseTraditional", "Unknown"};

// ISO 639-1 codes of the named languages, by code (Chinese is decided by its region below).
constexpr std::string_view kIso[kLanguageCodeCount] = {
    "af", "ar", "eu", "be", "bg", "ca", "", "cs", "da", "nl", "en", "et", "fo", "fi", "fr", "de", "el", "he", "hu",
    "is", "id", "it", "ja", "ko", "lv", "lt", "nb", "pl", "pt", "ro", "ru", "sh", "sk", "sl", "es", "sv", "th", "tr",
    "uk", "vi", "", "", ""};

// The cast to unsigned char matters: std::tolower is undefined for negative char values other than
// EOF.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
    return true;
}
}  // namespace

std::string_view LanguageName(int code) {
    return code >= 0 && code < kLanguageCodeCount ? kNames[code] : std::string_view{};
}

std::optional<int> ParseLanguageCode(std::string_view text) {
    int v = -1;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // A number counts only when it uses up the whole text. "41" gives 41; "43" is out of range and
    // gives nothing, without trying the names.
    if (ec == std::errc() && p == text.data() + text.size()) {
        if (v >= 0 && v < kLanguageCodeCount) return v;
        return std::nullopt;
    }
    for (int i = 0; i < kLanguageCodeCount; ++i)
        if (EqualNoCase(text, kNames[i])) return i;
    return std::nullopt;
}

int LanguageFromLocale(std::string_view locale) {
    // Cuts at the first separator: "zh_TW.UTF-8" leaves "zh". Without a separator the whole text
    // is the language.
    std::string_view lang = locale.substr(0, locale.find_first_of("_-.@"));
    if (lang.empty() || lang == "C" || lang == "POSIX") return int(SystemLanguage::English);
    // The region is searched in the full locale, since it was cut from lang, and this search is
    // case-sensitive: "zh_HK" gives 41, "zh_CN" gives 40.
    if (EqualNoCase(lang, "zh")) {
        // Traditional script regions; every other Chinese locale is Simplified.
        for (std::string_view r : {"TW", "HK", "MO", "Hant"})
            if (locale.find(r) != std::string_view::npos) return int(SystemLanguage::ChineseTraditional);
        return int(SystemLanguage::ChineseSimplified);
    }
    // The ISO table holds one code per language, so other codes for the same entry are mapped
    // here, before the table search.
    if (EqualNoCase(lang, "nn") || EqualNoCase(lang, "no")) return int(SystemLanguage::Norwegian);
    if (EqualNoCase(lang, "sr") || EqualNoCase(lang, "hr") || EqualNoCase(lang, "bs"))
        return int(SystemLanguage::SerboCroatian);
    // "iw" and "in" are the older ISO codes for Hebrew and Indonesian.
    if (EqualNoCase(lang, "iw")) return int(SystemLanguage::Hebrew);
    if (EqualNoCase(lang, "in")) return int(SystemLanguage::Indonesian);
    // Empty entries belong to codes without an ISO code in the table. "ja" matches at index 22,
    // which is Japanese.
    for (int i = 0; i < kLanguageCodeCount; ++i)
        if (!kIso[i].empty() && EqualNoCase(lang, kIso[i])) return i;
    return int(SystemLanguage::Unknown);
}

int DeviceLanguage() {
    const std::string& launch = engine::Launch().language;
    if (!launch.empty()) {
        // A launch value that is neither code nor name, such as "zh_TW", is read as a locale.
        if (auto code = ParseLanguageCode(launch)) return *code;
        return LanguageFromLocale(launch);
    }
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        // The first variable that is set and not empty decides, even when its locale maps to
        // Unknown.
        if (v && *v) return LanguageFromLocale(v);
    }
    return int(SystemLanguage::English);
}

}  // namespace Zelt
