// The motion action button: DressItem's second use, on the hub's photo-mode side panel and in the studio.
#include <algorithm>

#include "character/DressData.h"
#include "character/SpineItem.h"
#include "character/dress/DressItem.h"
#include "character/pose/RoleLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ads/AdsController.h"
#include "framework/ads/AdsInsert.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "hub/SlideData.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/start/RewardPtrs.h"

namespace {

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

void SetShown(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

bool Stopped() { return SlideData::Instance().IsStopRoleAnim; }

// One step of the loop: motion, "Idle" on track 0, "Idle" on track 1, then the motion again; the role is
// dressed again before each. The loop lives in the role's animation state: a restore clears every track,
// so a new loop (or a pose) drops this one. Stopping the stage ends it at its next step, which still
// re-dresses the role.
void LoopStep(std::weak_ptr<SpineItem> weak, std::string motion, int step) {
    auto role = weak.lock();
    if (!role || !role->_SkeletonGraphic) return;
    rolelook::RestoreRoleLook(*role, rolelook::CurrentElementFace());
    if (step == 3) {
        if (!Stopped()) LoopStep(weak, std::move(motion), 0);
        return;
    }
    // The idle after the motion still plays once the stage stopped; the second idle does not.
    if (step == 2 && Stopped()) return;
    auto* state = role->_SkeletonGraphic->animationState();
    engine::TrackEntryPtr entry = step == 0   ? state->SetAnimation(0, motion, false)
                                  : step == 1 ? state->SetAnimation(0, "Idle", false)
                                              : state->SetAnimation(1, "Idle", false);
    if (!entry || Stopped()) return;
    entry->Complete.Add([weak, motion, step](engine::TrackEntry&) { LoopStep(weak, motion, step + 1); });
}

}  // namespace

std::shared_ptr<DressItem> DressItem::CreateAction(engine::GameObject* t, RoleAnimationTable* motion, int index) {
    std::shared_ptr<DressItem> item(new DressItem());
    item->Trans = t;
    item->RoleAnimData = motion;
    item->Index = index;
    item->IsAnimObject = true;
    item->InitActionItemView();
    item->button = t ? t->GetComponent<engine::Button>() : nullptr;
    if (t)
        if (auto* g = t->Find("SelectBG")) item->animSelectImage = g->GetComponent<engine::Image>();
    std::weak_ptr<DressItem> weak = item;
    if (engine::Button* b = item->button.get())
        b->onClick.AddListener([weak] {
            if (auto self = weak.lock()) self->OnClickActionItem();
        });
    DressData::Instance().DressAllAnimItemList.push_back(item);
    return item;
}

void DressItem::InitActionItemView() {
    engine::GameObject* t = Trans.get();
    if (auto* g = t ? t->Find("show") : nullptr) show = g->GetComponent<engine::Image>();
    if (engine::Image* image = show.get()) {
        if (auto sprite = rolelook::MotionGroupIcon(RoleAnimData ? RoleAnimData->aminName : std::string()))
            image->SetSprite(std::move(sprite));
        image->gameObject()->transform()->SetSizeDelta({330, 330});
    }
    if (!RoleAnimData) return;
    GameData& data = GameData::Instance();
    auto unlocked = data.GetUnlockRoleAnimItemList2();
    // The unlock list holds the motions unlocked by ad and those the wardrobe's motion buttons saw unlocked;
    // a motion the table gives unlocked stays unlocked even when no wardrobe button is bound to it.
    if (!unlocked.empty()) RoleAnimData->isUnlock = RoleAnimData->isUnlock || Contains(unlocked, RoleAnimData->ID);
    SetShown(AdsIcon(), !RoleAnimData->isUnlock);
    if (!data.HasNewIconRoleAnimList2.empty()) SetShown(ScreenNew(), Contains(data.HasNewIconRoleAnimList2, RoleAnimData->ID));
}

void DressItem::OnClickActionItem() {
    if (!RoleAnimData || !rolelook::HasSelectedElement()) return;
    std::shared_ptr<SpineItem> role = rolelook::SelectedRole();
    if (!RoleAnimData->isUnlock) {
        PlayActionUnlockAd();
        return;
    }
    SlideData::Instance().IsStopRoleAnim = false;
    PlayActionLoop(role);
    if (engine::GameObject* mark = ScreenNew(); mark && mark->activeSelf()) {
        mark->SetActive(false);
        auto& list = GameData::Instance().HasNewIconRoleAnimList2;
        std::erase(list, RoleAnimData->ID);
        engine::SaveFile::Default().SetIntList(ConstClass::RoleAnimNewKey2, list, DressData::Instance().EncryptSettings);
    }
    SelectAmongActionItems();
}

void DressItem::PlayActionUnlockAd() {
    std::weak_ptr<DressItem> weak = weak_from_this();
    rolelook::AskForUnlockAd(RoleAnimData->ID, [weak] { if (auto self = weak.lock()) self->OnActionAdRewarded(); },
                             RewardScene::DressPanelReward, DontRequireLocation::Studioitem);
}

void DressItem::OnActionAdRewarded() {
    if (!RoleAnimData) return;
    SetShown(ScreenNew(), true);
    SetShown(AdsIcon(), false);
    RoleAnimData->isUnlock = true;
    MarkAnimNew(RoleAnimData->ID, true);
    GameData::Instance().SetRoleAnimItem2(RoleAnimData->ID);
    TrackAnimUnlock();
    rolelook::ShowUnlockedReward(MotionIcon());
}

void DressItem::PlayActionLoop(const std::shared_ptr<SpineItem>& role) {
    if (!role || !RoleAnimData) return;
    LoopStep(role, RoleAnimData->aminName, 0);
    Zelt::CommonData::Instance().LastItemObj = {Zelt::LastAppliedButton::Kind::Wardrobe, weak_from_this()};
}

void DressItem::SelectAmongActionItems() {
    for (auto& b : DressData::Instance().ScreenActionItemList)
        if (b) b->SetSelectBG(b->Index == Index);
}
