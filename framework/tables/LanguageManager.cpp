/*
 * Chooses the language whose texts fill the shared LanguageData: the stored preference, or the
 * device's language when none is stored. LanguageTable must be filled beforehand, because
 * LoadTextsOf finds the text table's name there. If the target fails, LoadLanguage makes one more
 * attempt with English.
 */
#include "framework/tables/LanguageManager.h"

#include "engine/core/Log.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"
#include "framework/tables/LanguageCodes.h"
#include "framework/tables/TableManager.h"

namespace Zelt {

LanguageManager::LanguageManager() : TargetLanguage(DeviceLanguage()) {}

void LanguageManager::Init() { Instance().LoadLanguage(); }

void LanguageManager::changeLanguage(int code) {
    TargetLanguage = code;
    // Must come before LoadLanguage, which prefers the stored code to TargetLanguage; otherwise an
    // earlier choice would win.
    VessaData::Instance().SetInt(kLanguageKey, code);
    LoadLanguage();
    auto& panels = PanelController::Instance();
    panels.Close(panels.MainPanelName);
}

bool LanguageManager::LoadTextsOf(int code, bool fallbackFollows) {
    auto& data = CommonData::Instance();
    // Emptied first, so no texts of the previous language remain when the row is missing.
    data.LanguageData = {};
    auto row = data.LanguageTable.find(code + 1);
    if (row == data.LanguageTable.end()) {
        std::string what = "LanguageManager: no row " + std::to_string(code + 1) + " for language " +
                           std::to_string(code) + " in \"Table/default_language\"";
        if (fallbackFollows) engine::Log::Warning(what + "; English is used");
        else engine::Log::Error(what);
        return false;
    }
    std::string path = "Table/" + row->second.jsonName;
    try {
        TableManager::Instance().LoadTable(path, data.LanguageData);
    } catch (const std::exception& e) {
        if (fallbackFollows) {
            engine::Log::Warning(std::string("LanguageManager: ") + e.what() + "; English is used");
            // Drops rows read before the fault, so they don't mix with the English ones.
            data.LanguageData = {};
        } else {
            // What loaded before the fault stays: better some texts than none.
            engine::Log::Error(std::string("LanguageManager: ") + e.what());
        }
        return false;
    }
    return true;
}

void LanguageManager::LoadLanguage() {
    auto& prefs = VessaData::Instance();
    if (prefs.HasKey(kLanguageKey)) TargetLanguage = prefs.GetInt(kLanguageKey, TargetLanguage);
    // English has no further fallback, so its failure is logged as an error.
    if (TargetLanguage == kFallbackLanguage) {
        LoadTextsOf(TargetLanguage, false);
        return;
    }
    if (LoadTextsOf(TargetLanguage, true)) return;
    // The preference is not rewritten, so the next LoadLanguage tries the stored code again.
    TargetLanguage = kFallbackLanguage;
    LoadTextsOf(TargetLanguage, false);
}

}  // namespace Zelt
