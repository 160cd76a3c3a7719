/*
 * Drives the pose and face buttons from creation to tap to ad payout. Create wires the template's
 * images and button through Wire, then RefreshView paints the row's state onto them. OnClick is
 * the one entry for taps: a locked row goes to PlayUnlockAd and comes back through OnAdRewarded,
 * an unlocked one is written to the scene elements, saved and applied to the role. The row is held
 * by shared_ptr, and its isUnlock and isNew flags are changed before each save so that the stored
 * row matches the marks on screen. Selection is repainted over a whole button list, since a button
 * doesn't know which one was selected before it.
 */
#include "character/pose/PoseItem.h"

#include <any>
#include <map>

#include "character/DressData.h"
#include "character/SpineItem.h"
#include "character/pose/RoleLook.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ads/AdsController.h"
#include "framework/ads/AdsInsert.h"
#include "framework/ads/Analytics.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "hub/MakerPanel.h"
#include "hub/RoomData.h"
#include "hub/RoomMoveItem.h"
#include "hub/SlideData.h"
#include "state/GameData.h"
#include "state/start/RewardPtrs.h"

namespace {

// Gives null when the root, the child or its Image is missing. Callers store the result unchecked,
// because Show and RefreshView test each image before they use it.
engine::Image* ImageAt(engine::GameObject* root, const char* name) {
    engine::GameObject* g = root ? root->Find(name) : nullptr;
    return g ? g->GetComponent<engine::Image>() : nullptr;
}

void Show(const engine::Ref<engine::Image>& mark, bool on) {
    if (engine::Image* m = mark.get()) m->gameObject()->SetActive(on);
}

// Finds the four marks and the button of a pose or face button, binds the tap and shows the lock.
template <class Item>
void Wire(Item& item, engine::GameObject* t, bool locked) {
    item.Trans = t;
    // The views are filled in before the listener is added, and RefreshView depends on them, so
    // Create has to call this first.
    item.button = t ? t->GetComponent<engine::Button>() : nullptr;
    item.icon = ImageAt(t, "show");
    item.adsMark = ImageAt(t, "ads");
    item.selectedMark = ImageAt(t, "selected");
    item.newMark = ImageAt(t, "new");
    Show(item.adsMark, locked);
    if (engine::Button* b = item.button.get()) {
        // The listener holds the item weakly, so the button doesn't keep an item alive that the
        // button lists have dropped. weak_from_this needs a shared_ptr owner to exist already; on
        // an unowned item the pointer would be empty and taps would do nothing.
        std::weak_ptr<Item> weak = item.weak_from_this();
        b->onClick.AddListener([weak] {
            if (auto self = weak.lock()) self->OnClick();
        });
    }
}

// The payout's window and its analytics, shared by poses and faces.
void ReportUnlock(std::shared_ptr<engine::Sprite> icon, const char* partsClass, int id) {
    rolelook::ShowUnlockedReward(std::move(icon));
    // The filter decides only about the event; the reward window above opens either way.
    if (Zelt::AnalyticsSDK::MarkFilter()) {
        std::map<std::string, std::any> props;
        // The texts are wrapped in std::string because std::any keeps the exact type given: a bare
        // literal would be stored as a const char* and fail a cast to std::string. The id stays an
        // int for the same reason.
        props["unlock_type"] = std::string("ads");
        props["parts_class"] = std::string(partsClass);
        props["parts_type"] = std::string(partsClass);
        props["dressID"] = id;
        Zelt::AnalyticsSDK::Instance().EventTrack("UnlockDressItem", props);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// Pose

std::shared_ptr<PoseItem> PoseItem::Create(engine::GameObject* t, std::shared_ptr<PoseTable> row, bool isInCapture) {
    // The constructor is private, so make_shared can't reach it. The shared_ptr must own the item
    // before Wire asks it for a weak pointer.
    std::shared_ptr<PoseItem> item(new PoseItem());
    item->PoseData = std::move(row);
    item->IsInCapture = isInCapture;
    Wire(*item, t, item->PoseData && !item->PoseData->isUnlock);
    item->RefreshView();
    return item;
}

void PoseItem::RefreshView() {
    if (!PoseData) return;
    // A missing sprite leaves the template's own picture in place instead of blanking the button.
    if (engine::Image* i = icon.get())
        if (auto sprite = rolelook::MotionGroupIcon(PoseData->poseName)) i->SetSprite(std::move(sprite));
    Show(adsMark, !PoseData->isUnlock);
    Show(newMark, PoseData->isNew);
}

void PoseItem::SetSelectBg(bool on) { Show(selectedMark, on); }

// Not an ordering: ids 7 and 9 give -1 in both directions, so sorting with it would break. A
// missing row on either side also gives -1, even when an item is compared with itself.
int PoseItem::CompareTo(const PoseItem& other) const {
    return PoseData && other.PoseData && PoseData->ID == other.PoseData->ID ? 0 : -1;
}

// Needs a row and a selected element, else the tap has no effect, not even an ad request. A locked
// pose returns before anything is recorded, so the payout only unlocks it and a further tap is
// needed to put it on.
void PoseItem::OnClick() {
    if (!PoseData || !rolelook::HasSelectedElement()) return;
    if (!PoseData->isUnlock) {
        PlayUnlockAd();
        return;
    }
    std::shared_ptr<SpineItem> role = rolelook::SelectedRole();
    SlideData& slide = SlideData::Instance();
    // The hub's element and the studio's are tracked separately, so the id goes to whichever of
    // them exist.
    if (RoomMoveItem* current = RoomData::Instance().CurrentMoveItem.get()) current->PoseID = PoseData->ID;
    if (RoomMoveItem* selected = slide.CurrentSelectRole.get()) selected->PoseID = PoseData->ID;
    Show(newMark, false);
    // The flag is cleared before the row is handed over for saving; the other way round the "new"
    // mark would be stored again.
    PoseData->isNew = false;
    GameData::Instance().SetPoseItemToUnlock(PoseData->ID, PoseData.get());
    auto& common = Zelt::CommonData::Instance();
    // Without a role or its skeleton graphic the pose is still recorded and selected, but nothing
    // is played and the last applied button stays as it was.
    if (role && role->_SkeletonGraphic) {
        // A wardrobe motion may have changed attachments: the pose starts from the saved look.
        if (common.LastItemObj.IsWardrobe()) rolelook::RestoreRoleLook(*role, rolelook::CurrentElementFace());
        // Played once; the role holds the last frame.
        role->_SkeletonGraphic->animationState()->SetAnimation(0, PoseData->poseName, false);
        // Replaced only after the wardrobe check above has read the previous button. The reference
        // is weak, so it doesn't prolong the item's life.
        common.LastItemObj = {Zelt::LastAppliedButton::Kind::Pose, weak_from_this()};
    }
    // The studio keeps the pose stored with the role's scene; a different one marks the element changed.
    if (RoomMoveItem* selected = slide.CurrentSelectRole.get())
        if (slide.GetClickBeforePoseID() != PoseData->ID) selected->IsOperation = true;
    SelectAmongPoseItems();
}

// Repaints one list only: the one of the maker window while that window is active, else the
// on-screen one. Matching goes by row id, so two buttons with the same id light up together.
void PoseItem::SelectAmongPoseItems() {
    engine::GameObject* ui = MakerPanel::UI.get();
    auto& data = DressData::Instance();
    auto& list = ui && ui->activeSelf() ? data.DressAllPoseItemList : data.ScreenPoseItemList;
    for (auto& b : list)
        if (b) b->SetSelectBg(b->PoseData && b->PoseData->ID == PoseData->ID);
}

// The callback runs when the video has paid out, by which time the button may be gone; the weak
// pointer then turns the payout into a no-op. The location passed on depends on whether the studio
// is open at the time of the tap.
void PoseItem::PlayUnlockAd() {
    std::weak_ptr<PoseItem> weak = weak_from_this();
    rolelook::AskForUnlockAd(PoseData->ID, [weak] { if (auto self = weak.lock()) self->OnAdRewarded(); }, RewardScene::PoseReward,
             Zelt::CommonData::Instance().IsInStudio ? DontRequireLocation::Studioitem : DontRequireLocation::Homepose);
}

// Both flags are set before the save, so the row is stored as unlocked and new. The "new" mark
// then stays until the first tap on the unlocked button.
void PoseItem::OnAdRewarded() {
    if (!PoseData) return;
    Show(adsMark, false);
    Show(newMark, true);
    PoseData->isNew = true;
    PoseData->isUnlock = true;
    GameData::Instance().SetPoseItemToUnlock(PoseData->ID, PoseData.get());
    ReportUnlock(rolelook::MotionGroupIcon(PoseData->poseName), "pose", PoseData->ID);
}

// ---------------------------------------------------------------------------------------------------------
// Face

std::shared_ptr<FaceItem> FaceItem::Create(engine::GameObject* t, std::shared_ptr<FaceTable> row) {
    std::shared_ptr<FaceItem> item(new FaceItem());
    item->FaceData = std::move(row);
    // A face without a row counts as not locked here, and OnClick ignores it.
    Wire(*item, t, item->FaceData && !item->FaceData->isUnlock);
    item->RefreshView();
    return item;
}

void FaceItem::RefreshView() {
    if (!FaceData) return;
    // Face icons are looked up by id, so a row with id 12 asks for the sprite named "12", where
    // poses use their name.
    if (engine::Image* i = icon.get())
        if (auto sprite = rolelook::MotionGroupIcon(std::to_string(FaceData->ID))) i->SetSprite(std::move(sprite));
    Show(adsMark, !FaceData->isUnlock);
    Show(newMark, FaceData->isNew);
}

void FaceItem::SetSelectedBg(bool on) {
    if (selectedMark.get()) Show(selectedMark, on);
}

int FaceItem::CompareTo(const FaceItem& other) const {
    return FaceData && other.FaceData && FaceData->ID == other.FaceData->ID ? 0 : -1;
}

// Follows the pose's steps, but the face is an item the role wears: its id is passed to WearOn as
// text and no animation starts. The role comes from the hub's room data, not from SelectedRole.
void FaceItem::OnClick() {
    if (!FaceData || !rolelook::HasSelectedElement()) return;
    if (!FaceData->isUnlock) {
        PlayUnlockAd();
        return;
    }
    std::shared_ptr<SpineItem> role = RoomData::Instance().CurrentSelectRoleSpine;
    if (RoomMoveItem* current = RoomData::Instance().CurrentMoveItem.get()) current->FaceID = FaceData->ID;
    Show(newMark, false);
    FaceData->isNew = false;
    GameData::Instance().SetFaceItemToUnlock(FaceData->ID, FaceData.get());
    if (role) role->WearOn(std::to_string(FaceData->ID));
    SelectAmongFaceItems();
}

void FaceItem::SelectAmongFaceItems() {
    for (auto& b : DressData::Instance().ScreenFaceItemList)
        if (b) b->SetSelectedBg(b->FaceData && b->FaceData->ID == FaceData->ID);
}

void FaceItem::PlayUnlockAd() {
    std::weak_ptr<FaceItem> weak = weak_from_this();
    rolelook::AskForUnlockAd(FaceData->ID, [weak] { if (auto self = weak.lock()) self->OnAdRewarded(); }, RewardScene::StudioReward,
             DontRequireLocation::Studioitem);
}

// Mirrors the pose's payout; the analytics class is "emo" here.
void FaceItem::OnAdRewarded() {
    if (!FaceData) return;
    Show(adsMark, false);
    Show(newMark, true);
    FaceData->isNew = true;
    FaceData->isUnlock = true;
    GameData::Instance().SetFaceItemToUnlock(FaceData->ID, FaceData.get());
    ReportUnlock(rolelook::MotionGroupIcon(std::to_string(FaceData->ID)), "emo", FaceData->ID);
}
