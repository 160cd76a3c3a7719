/*
 * Fills the language list and the global parameters at start-up. Each load has its own catch, so a
 * failure in the first is logged and the second is still attempted.
 */
#include "framework/tables/CommonData.h"

#include "engine/core/Log.h"
#include "framework/tables/AssetsPathNames.h"
#include "framework/tables/TableManager.h"

namespace Zelt {

void CommonData::Init() { Instance().LoadTables(); }

void CommonData::LoadTables() {
    auto& tables = TableManager::Instance();
    try {
        tables.LoadTable(AssetsPathNames::Language, LanguageTable);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
    try {
        tables.LoadTable(AssetsPathNames::Global, GlobalTable);
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

}  // namespace Zelt
