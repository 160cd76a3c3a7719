#pragma once
// Language codes: the platform's system-language numbering. A code is what the "Language" preference
// stores; code + 1 is the ID of its row in "Table/default_language".
#include <optional>
#include <string_view>

namespace Zelt {

enum class SystemLanguage {
    Afrikaans = 0, Arabic = 1, Basque = 2, Belarusian = 3, Bulgarian = 4, Catalan = 5, Chinese = 6, Czech = 7,
    Danish = 8, Dutch = 9, English = 10, Estonian = 11, Faroese = 12, Finnish = 13, French = 14, German = 15,
    Greek = 16, Hebrew = 17, Hungarian = 18, Icelandic = 19, Indonesian = 20, Italian = 21, Japanese = 22,
    Korean = 23, Latvian = 24, Lithuanian = 25, Norwegian = 26, Polish = 27, Portuguese = 28, Romanian = 29,
    Russian = 30, SerboCroatian = 31, Slovak = 32, Slovenian = 33, Spanish = 34, Swedish = 35, Thai = 36,
    Turkish = 37, Ukrainian = 38, Vietnamese = 39, ChineseSimplified = 40, ChineseTraditional = 41, Unknown = 42,
};

inline constexpr int kLanguageCodeCount = 43;

// "English" for 10; empty outside 0..42.
std::string_view LanguageName(int code);
// A code from its number ("41") or its name, any case ("ChineseTraditional"); nothing otherwise.
std::optional<int> ParseLanguageCode(std::string_view text);
// The device's system language: the launch setting (--lang, a code or a name) when given, else the desktop
// locale (LC_ALL, LC_MESSAGES, LANG: "zh_TW" is ChineseTraditional, "en_GB" English, ...); English when
// nothing is set, Unknown for a locale we cannot name.
int DeviceLanguage();
// The locale mapping on its own ("zh_TW.UTF-8" -> 41).
int LanguageFromLocale(std::string_view locale);

}  // namespace Zelt
