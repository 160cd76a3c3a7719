#pragma once
// The language choice: which language table fills CommonData::LanguageData. The device's language decides
// until the player picks one in the settings window; from then on the stored "Language" preference decides.
#include <string>

#include "framework/singleton/Singleton.h"

namespace Zelt {

class LanguageManager {
public:
    static LanguageManager& Instance() { return SingleTon<LanguageManager>::Instance(); }
    // The preference holding the player's chosen language code.
    static constexpr const char* kLanguageKey = "Language";
    // Where a language without a row or without its table falls back to.
    static constexpr int kFallbackLanguage = 10;  // English

    LanguageManager();  // TargetLanguage = the device's system language

    int TargetLanguage;

    // The second start-up handler: loads the target language's texts.
    static void Init();
    // Stores `code` as the player's choice, loads its texts and closes the main panel (so it is built anew
    // with the new words).
    void changeLanguage(int code);

    // Loads the texts of the stored choice, else TargetLanguage, into a fresh CommonData::LanguageData. A code
    // without a row in "Table/default_language", or whose table does not load, falls back to English with a
    // warning (TargetLanguage then reads 10).
    void LoadLanguage();

private:
    // False when the code has no row or its table fails; `fallbackFollows` makes that a warning.
    bool LoadTextsOf(int code, bool fallbackFollows);
};

}  // namespace Zelt
