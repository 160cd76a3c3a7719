// The hub's pose list and the photo-mode side panel of motion, pose and face buttons (MakerPanel's part).
#include <algorithm>

#include "character/DressData.h"
#include "character/dress/DressItem.h"
#include "character/pose/PoseItem.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/loader/LoaderManager.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "hub/MakerPanel.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"

namespace {

using Bus = Zelt::EventCenter;

// Moves every locked button of `list` behind the unlocked ones of its content, keeping both groups' order.
template <class Item, class Locked>
void MoveLockedLast(const std::vector<std::shared_ptr<Item>>& list, Locked locked) {
    // One forward pass is enough, because each locked button goes to the very end in list order.
    // With A and C unlocked and b and d locked, the children A, b, C, d become A, C, b, d. Only
    // the scene objects move; the list keeps its own order.
    for (auto& b : list) {
        engine::GameObject* g = b ? b->Trans.get() : nullptr;
        if (g && locked(*b)) g->SetAsLastSibling();
    }
}

// Gives every item a row of its own, so a builder can change a flag on it without touching the
// table it was copied from. The shared pointer keeps the row alive as long as some item holds it.
template <class Row>
std::vector<std::shared_ptr<Row>> RowCopies(const Zelt::KeyedTable<int, Row>& map) {
    std::vector<std::shared_ptr<Row>> rows;
    for (auto& [id, row] : map) rows.push_back(std::make_shared<Row>(row));
    return rows;
}

}  // namespace

void MakerPanel::InitPhotoSidePanel() {
    engine::GameObject* side = Child("ScreenPanel/PoseVerticalGroup");
    mUIParent = side;
    // Without the panel object none of the lookups below run, and mUIParent is left null.
    if (!side) return;
    mActionParent = side->Find("Viewport/ActionContent");
    mPoseParent = side->Find("Viewport/PoseContent");
    mFaceParent = side->Find("Viewport/FaceContent");
    // ReleaseSidePanel sets both of these back to null.
    GlobalActionParent = mActionParent.get();
    GlobalPoseParent = mPoseParent.get();
    mUIParentRectTrans = side->transform();
    auto button = [side](const char* p) -> engine::Button* {
        engine::GameObject* g = side->Find(p);
        return g ? g->GetComponent<engine::Button>() : nullptr;
    };
    mActionBtn = button("Mask/Action");
    mPoseBtn = button("Mask/Pose");
    mFaceBtn = button("Mask/Face");
    mCloseBtn = button("CloseBtn");
    mScrollView = side->GetComponent<engine::ScrollRect>();
    mActionNormalGo = side->Find("Mask/Action/Normal");
    mActionSelectedGo = side->Find("Mask/Action/Selected");
    mPoseNormalGo = side->Find("Mask/Pose/Normal");
    mPoseSelectedGo = side->Find("Mask/Pose/Selected");
    mFaceNormalGo = side->Find("Mask/Face/Normal");
    mFaceSelectedGo = side->Find("Mask/Face/Selected");
    if (engine::GameObject* g = Child("ScreenPanel/Slide/Text")) {
        mSlideText = g->GetComponent<engine::Text>();
        if (auto* t = mSlideText.get()) t->SetText(Zelt::Tools::GetLanguage(10171));
    }
    const std::pair<engine::Button*, int> tabs[] = {{mActionBtn.get(), 0}, {mPoseBtn.get(), 1}, {mFaceBtn.get(), 2}};
    // A structured binding cannot be captured directly in C++17, so the init-capture makes a plain
    // copy of the index for each listener.
    for (auto [b, index] : tabs)
        if (b) b->onClick.AddListener(engine::Action<>("MakerPanel:SideTab", [this, index = index] { SelectSidePanelTab(index); }));
    if (auto* b = mCloseBtn.get()) b->onClick.AddListener(engine::Action<>("MakerPanel:SideClose", [this] { SlideSidePanel(false); }));
    // The order matters: the three normal pictures come first, then the three selected ones in the
    // same tab order. Tab i therefore has its normal picture at i and its selected one at i + 3.
    // SelectSidePanelTab relies on this, and on mAllParents following the same tab order.
    mAllBtnGos = {mActionNormalGo, mPoseNormalGo, mFaceNormalGo, mActionSelectedGo, mPoseSelectedGo, mFaceSelectedGo};
    mAllParents = {mActionParent, mPoseParent, mFaceParent};
    if (Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get()) actionItemTemplate = loader->LoadPrefab(kActionItemTemplate);
    // Has to come after the two vectors and mScrollView are filled, since it reads all of them.
    SelectSidePanelTab(0);
}

// Takes every saved row whatever its ID and leaves isUnlock as it was saved, unlike the photo-mode
// list below. The sprite path and name are cleared even when no button could be made.
void MakerPanel::BuildPoseList() {
    engine::GameObject* parent = PoseTransform.get();
    if (parent && poseItemTemplate) {
        for (auto& row : RowCopies(GameData::Instance().GetPoseSaveDataDict())) {
            engine::GameObject* g = poseItemTemplate->Instantiate(parent);
            if (g) DressData::Instance().DressAllPoseItemList.push_back(PoseItem::Create(g, row, false));
        }
    }
    mSpritePath.clear();
    mSpriteName.clear();
}

void MakerPanel::BuildActionList() {
    engine::GameObject* parent = mActionParent.get();
    if (!parent || !actionItemTemplate) return;
    int i = 0;
    // The item is handed the address of the table's own row, not of a copy, so the table entry
    // must stay in place while an item uses it.
    for (auto& [id, row] : MakerCommonData::Instance().RoleAnimationTable) {
        engine::GameObject* g = actionItemTemplate->Instantiate(parent);
        if (g) DressData::Instance().ScreenActionItemList.push_back(DressItem::CreateAction(g, &row, i));
        // Counts rows, not buttons: if the second row fails to instantiate, the third still gets
        // index 2.
        ++i;
    }
}

void MakerPanel::BuildPhotoPoseList() {
    engine::GameObject* parent = mPoseParent.get();
    if (!parent || !poseItemTemplate) return;
    const bool all = GameData::Instance().UnlockAllRolePoseItem();
    for (auto& row : RowCopies(GameData::Instance().GetPoseSaveDataDict())) {
        // Rows with an ID of zero or less get no button in the side panel.
        if (row->ID <= 0) continue;
        // Sets the flag on the copied row only, so the saved unlock state is not changed by this.
        if (all) row->isUnlock = true;
        engine::GameObject* g = poseItemTemplate->Instantiate(parent);
        if (g) DressData::Instance().ScreenPoseItemList.push_back(PoseItem::Create(g, row, true));
    }
}

// Follows the same rules as the photo pose list: non-positive IDs are skipped, and a general
// unlock changes only the copies.
void MakerPanel::BuildFaceList() {
    engine::GameObject* parent = mFaceParent.get();
    if (!parent || !faceItemTemplate) return;
    const bool all = GameData::Instance().UnlockAllRoleFaceItem();
    for (auto& row : RowCopies(GameData::Instance().GetFaceSaveDataDict())) {
        if (row->ID <= 0) continue;
        if (all) row->isUnlock = true;
        engine::GameObject* g = faceItemTemplate->Instantiate(parent);
        if (g) DressData::Instance().ScreenFaceItemList.push_back(FaceItem::Create(g, row));
    }
}

void MakerPanel::SortLockedActionsLast() {
    // An item without a data row counts as locked and goes to the back too; the pose and face
    // sorts do the same.
    MoveLockedLast(DressData::Instance().ScreenActionItemList,
                   [](const DressItem& b) { return !b.RoleAnimData || !b.RoleAnimData->isUnlock; });
}

void MakerPanel::SortLockedPosesLast(bool sidePanel) {
    auto& data = DressData::Instance();
    MoveLockedLast(sidePanel ? data.ScreenPoseItemList : data.DressAllPoseItemList,
                   [](const PoseItem& b) { return !b.PoseData || !b.PoseData->isUnlock; });
}

void MakerPanel::SortLockedFacesLast() {
    MoveLockedLast(DressData::Instance().ScreenFaceItemList,
                   [](const FaceItem& b) { return !b.FaceData || !b.FaceData->isUnlock; });
}

void MakerPanel::RefreshPoseItemBadges(bool sidePanel) {
    auto& data = DressData::Instance();
    auto& list = sidePanel ? data.ScreenPoseItemList : data.DressAllPoseItemList;
    auto rows = RowCopies(GameData::Instance().GetPoseSaveDataDict());
    if (list.empty() || rows.empty()) return;
    for (auto& row : rows) {
        for (auto& b : list) {
            if (!b || !b->PoseData || b->PoseData->ID != row->ID) continue;
            // The button gets the fresh row as well as new badges, so a later SortLockedPosesLast
            // judges it by the current isUnlock.
            b->PoseData = row;
            if (engine::GameObject* t = b->Trans.get()) {
                if (auto* ads = t->Find("ads")) ads->SetActive(!row->isUnlock);
                if (auto* mark = t->Find("new")) mark->SetActive(row->isNew);
            }
            // Only the first button with this ID is updated for a row.
            break;
        }
    }
}

void MakerPanel::SelectSidePanelTab(int index) {
    mParentBtnIndex = index;
    for (auto& g : mAllBtnGos)
        if (g) g->SetActive(false);
    // For index 1 this switches on entry 4, the selected pose picture, and entries 0 and 2, the
    // normal pictures of the other tabs. An index outside 0 to 2 leaves all three normal pictures
    // on and, below, every content hidden.
    for (int j = 0; j < int(mAllBtnGos.size()); ++j)
        if (auto* g = mAllBtnGos[std::size_t(j)].get(); g && (j == index + 3 || (j < 3 && j != index))) g->SetActive(true);
    for (int j = 0; j < int(mAllParents.size()); ++j)
        if (auto* g = mAllParents[std::size_t(j)].get()) g->SetActive(j == index);
    // The scroll view must follow the visible content, or it would go on scrolling a hidden one.
    // The range check keeps an odd index from reading past the vector.
    if (index >= 0 && index < int(mAllParents.size()))
        if (auto* scroll = mScrollView.get(); scroll && mAllParents[std::size_t(index)])
            scroll->SetContent(mAllParents[std::size_t(index)]->transform());
}

void MakerPanel::SlideSidePanel(bool in) {
    // Holds the side the panel is heading for, not where it is: it changes as the slide starts,
    // and even when there is no rect to move. OnShowPoseVerticalPanel uses it to avoid starting
    // the same slide twice.
    isShowVerticalGroupAnim = in;
    if (auto* rect = mUIParentRectTrans.get())
        engine::tween::DOAnchorPosX(rect, in ? kSideInX : kSideOutX, moveAnimDuration).SetEase(engine::tween::Ease::OutBack);
}

void MakerPanel::OnShowPoseVerticalPanel(bool show, bool) {
    auto& common = Zelt::CommonData::Instance();
    engine::GameObject* group = PoseVerticalGroup.get();
    // When the group is merely inactive while `close` is set, switching it on is enough. This path
    // returns before the toggle, the slide and the sort.
    if (show && close && group && !group->activeSelf()) {
        group->SetActive(true);
        common.IsShowVerticalGroup = true;
        Bus::Broadcast(EventType::SetPoseBtnStatus);
        return;
    }
    if (show) {
        ToggleVerticalList();
        // Read after ToggleVerticalList, so the shared flag takes the value `close` has once that
        // call is done.
        common.IsShowVerticalGroup = close;
        if (group) group->SetActive(true);
        if (!isShowVerticalGroupAnim) SlideSidePanel(true);
        Bus::Broadcast(EventType::AutoShowEditPoseItem);
        Bus::Broadcast(EventType::SetPoseBtnStatus);
    } else {
        if (close) {
            ToggleVerticalList();
            if (group) group->SetActive(true);
        }
        // Hiding moves the side panel out but does not deactivate the group.
        if (isShowVerticalGroupAnim) SlideSidePanel(false);
        Bus::Broadcast(EventType::OnClickEditPoseItem, false);
    }
    SortLockedPosesLast(false);
}

void MakerPanel::ReleaseSidePanel() {
    for (auto& b : {mActionBtn, mPoseBtn, mFaceBtn})
        if (auto* button = b.get()) button->onClick.RemoveAllListeners();
    mActionBtn = mPoseBtn = mFaceBtn = nullptr;
    // With both vectors empty, a later SelectSidePanelTab only stores its index.
    mAllBtnGos.clear();
    mAllParents.clear();
    GlobalActionParent = nullptr;
    GlobalPoseParent = nullptr;
}
