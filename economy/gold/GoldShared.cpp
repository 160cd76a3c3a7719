/*
 * Looks up pictures, fills texts that take one value and packs a gold grant into a record for the
 * reward window. The record only describes the grant: adding the gold is left to the caller.
 */
#include "economy/gold/GoldShared.h"

#include "engine/assets/Sprite.h"
#include "framework/loader/LoaderManager.h"
#include "framework/tools/Tools.h"

namespace gold {

std::shared_ptr<engine::Sprite> IconSprite(const std::string& name) {
    Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get();
    return loader ? loader->GetGroupAssetsFromAB<engine::Sprite>("Icon", name) : nullptr;
}

std::string FormatText(int id, const std::string& value) {
    std::string format = Zelt::Tools::GetLanguage(id);
    // With the value 50, "Pay {0}" becomes "Pay 50".
    if (auto at = format.find("{0}"); at != std::string::npos) format.replace(at, 3, value);
    return format;
}

std::shared_ptr<RewardPanelPtr> GoldRecord(int amount) {
    auto record = std::make_shared<RewardPanelPtr>();
    record->show = IconSprite("Gold3");
    record->num = amount;
    record->Des = Zelt::Tools::GetLanguage(10046);
    return record;
}

}  // namespace gold
