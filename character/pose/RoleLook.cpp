/*
 * Holds the steps that stage buttons share: finding the role and element they act on, fetching
 * icons, putting a role's saved look back, and running the unlock from ad request to reward
 * window. Nothing is kept here between calls; the functions read the hub, studio and save
 * singletons each time, so results follow the current scene. AskForUnlockAd only starts the video,
 * and its callback is expected to lead to ShowUnlockedReward.
 */
#include "character/pose/RoleLook.h"

#include <vector>

#include "character/SpineItem.h"
#include "engine/assets/Sprite.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/core/Log.h"
#include "framework/ads/AdsController.h"
#include "framework/ads/AdsInsert.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/tools/Tools.h"
#include "state/GameData.h"
#include "state/start/RewardPtrs.h"
#include "framework/tables/CommonData.h"
#include "hub/RoomData.h"
#include "hub/RoomMoveItem.h"
#include "hub/SlideData.h"
#include "state/GameEnums.h"
#include "state/MakerCommonData.h"

namespace rolelook {

namespace {
// The text shown for a newly unlocked item.
constexpr int kUnlockedTextId = 10046;
}  // namespace

void RestoreRoleLook(SpineItem& role, int faceId) {
    // The colours are copied before the reset and the redressing, so what goes back on at the end
    // is what the role had on entry.
    const std::string body = role.BodyColorID(), hair = role.HairColorID();
    if (auto* skeleton = role._Skeleton.get()) skeleton->SetToSetupPose();
    if (auto* graphic = role._SkeletonGraphic.get()) graphic->animationState()->ClearTracks();
    // The ids are copied out first, so that WearOn isn't called while SaveData is being iterated;
    // a change to the map during the loop could invalidate the iterator.
    std::vector<int> ids;
    for (auto& [worn, on] : role.SaveData) ids.push_back(worn);
    for (int worn : ids) role.WearOn(std::to_string(worn));
    if (!body.empty()) role.BodyColorID(body);
    if (!hair.empty()) role.HairColorID(hair);
    // The face goes on last, over the worn items; 0 stands for no face and is skipped.
    if (faceId > 0) role.WearOn(std::to_string(faceId));
}

int CurrentElementFace() {
    RoomMoveItem* current = RoomData::Instance().CurrentMoveItem.get();
    return current ? current->FaceID : 0;
}

std::shared_ptr<engine::Sprite> MotionGroupIcon(const std::string& name) {
    auto& loader = Zelt::LoaderManager::Instance().loader;
    auto& paths = MakerCommonData::Instance().DressPath;
    // Null is returned when there is no loader, no entry for the category or an empty path, so
    // callers have to be ready for a missing icon.
    auto it = paths.find(int(BigEquipType::Anim));
    if (!loader || it == paths.end() || it->second.path.empty()) return nullptr;
    return loader->GetGroupAssetsFromAB<engine::Sprite>(it->second.path, name);
}

std::shared_ptr<SpineItem> SelectedRole() {
    if (Zelt::CommonData::Instance().IsInSlideScene) return SlideData::Instance().CurrentSelectRoleSpine;
    return RoomData::Instance().CurrentSelectRoleSpine;
}

bool HasSelectedElement() { return SlideData::Instance().CurrentSelectRole.get() != nullptr; }

// The location and the id are set before the video is requested, so they are in place when it
// starts. Without an ads provider the request ends here: `paid` isn't called and the item stays
// locked.
void AskForUnlockAd(int id, std::function<void()> paid, RewardScene scene, DontRequireLocation place) {
    AdsInsert::Instance().RewardLocation() = RewardLocation::unlockitem;
    GameData::Instance().SetFirstRewardID(id);
    if (Zelt::IAds* ads = Zelt::AdsController::Instance().AdsInstance())
        ads->PlayStimulateAds(std::move(paid), Zelt::AdName(scene), place);
}

void ShowUnlockedReward(std::shared_ptr<engine::Sprite> icon) {
    auto reward = std::make_shared<RewardPanelPtr>();
    reward->Des = Zelt::Tools::GetLanguage(kUnlockedTextId);
    reward->show = std::move(icon);
    reward->isRoleAnim = true;
    // The reward window comes with its own screen; until it is registered the unlock is only logged.
    if (Zelt::PanelTypes::Has("RewardPanel")) Zelt::PanelController::Instance().OpenByName("RewardPanel", {reward});
    else engine::Log::Warning("rolelook: the window RewardPanel is not available");
}

}  // namespace rolelook
