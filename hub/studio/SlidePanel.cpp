/*
 * Builds and runs the studio: five slideshow rows, an edit stage with a sliding group of action
 * and pose buttons, and the panel on which the rows play. OnInit reads the presets, Inited finds
 * the parts and creates the rows, and Cleanup undoes both. The rows reach the show and capture
 * parts through static references that are set in Inited and cleared in Cleanup. The action and
 * pose buttons are not the studio's own: they are moved over from the hub for editing and must be
 * handed back before the panel's objects are destroyed.
 */
#include "hub/studio/SlidePanel.h"

#include "character/pose/PoseItem.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Script.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "character/dress/DressItem.h"
#include "framework/events/EventCenter.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/panels/TemplateLookup.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "framework/windows/AskPanel.h"
#include "hub/MakerPanel.h"
#include "hub/RoomMoveItem.h"
#include "hub/SlideData.h"
#include "hub/studio/CGItem.h"
#include "hub/studio/SlideItem.h"
#include "hub/studio/SweetHeartBaby.h"
#include "state/AssetPath.h"
#include "state/GameData.h"

engine::Ref<engine::GameObject> SlidePanel::EditSceneItemParent;
engine::Ref<engine::Image> SlidePanel::EditSceneBgImage;
engine::Ref<engine::GameObject> SlidePanel::ShowPanelGo;
engine::Ref<engine::GameObject> SlidePanel::ShowPanelSceneItemParent;
engine::Ref<engine::Image> SlidePanel::ShowPanelBG;
engine::Ref<engine::Image> SlidePanel::ShowPanelFade;
engine::Ref<engine::GameObject> SlidePanel::ScreenshotGo;
engine::Ref<engine::GameObject> SlidePanel::ScreenshotParent;
engine::Ref<engine::VerticalLayoutGroup> SlidePanel::CaptureListLayout;
// The slot that SaveEdit stores the edit stage into; while it is null, a save writes nothing.
engine::Ref<CGItem> SlidePanel::CurEditCGItem;

namespace {

using Bus = Zelt::EventCenter;

engine::GameObject* Child(engine::GameObject* root, const char* path) { return Zelt::TemplateChild("SlidePanel", root, path); }

template <class T>
T* ComponentAt(engine::GameObject* root, const char* path) {
    engine::GameObject* g = Child(root, path);
    return g ? g->GetComponent<T>() : nullptr;
}

void SetShown(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// Moves every child of `from` under `to`, in order, and remembers them.
void Borrow(engine::GameObject* from, engine::GameObject* to, std::vector<engine::Ref<engine::GameObject>>& kept) {
    if (!from || !to) return;
    // A copy of the list, because SetParent takes each child out of the one being walked.
    std::vector<engine::GameObject*> children(from->children().begin(), from->children().end());
    for (engine::GameObject* c : children) {
        if (c->IsDestroyPending()) continue;
        c->SetParent(to, false);
        kept.emplace_back(c);
    }
}

// The list is emptied even when nothing can be returned, so a second call finds nothing to do; the
// close button, Destroy and Cleanup can each call this in turn.
void GiveBack(std::vector<engine::Ref<engine::GameObject>>& kept, engine::GameObject* home) {
    // When the hub is going too (the world ending), there is nothing left to give them back to.
    if (home && !home->IsDestroyPending())
        for (auto& ref : kept)
            if (engine::GameObject* c = ref.get(); c && !c->IsDestroyPending()) c->SetParent(home, false);
    kept.clear();
}

}  // namespace

SlidePanel::SlidePanel() = default;

SlidePanel::~SlidePanel() {
    // A studio torn down without its Destroy step (a test world ending) still leaves the bus and the
    // shared registries clean.
    Cleanup();
}

// --- Creation and build ---

void SlidePanel::OnInit() {
    PanelBase::OnInit();
    path = AssetPath::SlidePanel;
    panelOrder = Zelt::PanelOrder::Canvas;
    cacheType = Zelt::CacheType::RealTime;
    isLoading = true;
    LoadSchemeScenes();
}

// Presets are matched to slots by position: the file named third goes to slot 3. The list is
// appended to, so Cleanup has to empty it before the presets are read again, or the old entries
// would keep the first places. Without a file list the slots get no presets.
void SlidePanel::LoadSchemeScenes() {
    std::string text = Zelt::Tools::GetTextForStreamingAssets(std::string(kSchemeFolder) + "SchemeFileList");
    auto names = ParseSchemeFileList(text);
    if (!names) {
        engine::Log::Error("Spine Scheme Json的文件列表集合为空");
        return;
    }
    auto& list = SlideData::Instance().SweetHeartsSchemeList;
    // An unreadable file keeps its place as an empty preset, so the later ones stay in their slots.
    for (const std::string& name : *names)
        list.push_back(ParseSweetHeartBaby(Zelt::Tools::GetTextForStreamingAssets(kSchemeFolder + name)));
}

void SlidePanel::Inited() {
    PanelBase::Inited();
    // Arms Cleanup again for this build; with cleaned_ left true it would return without undoing
    // anything.
    cleaned_ = false;
    engine::GameObject* r = panelObject();
    editPanel = Child(r, "EditPanel");
    rowList = Child(r, "Scroll View/Viewport/Content");
    actionContent = Child(r, "EditPanel/PoseVerticalGroup/Viewport/ActionContent");
    poseContent = Child(r, "EditPanel/PoseVerticalGroup/Viewport/PoseContent");
    if (engine::GameObject* g = Child(r, "EditPanel/PoseVerticalGroup")) {
        poseGroup = g->transform();
        poseGroupScroll = g->GetComponent<engine::ScrollRect>();
    }
    // SelectTab works by position in this list: 0 and 1 are the Normal faces of Action and Pose, 2
    // and 3 their Selected faces. A face that is not found still takes its place as null.
    for (const char* face : {"EditPanel/PoseVerticalGroup/Mask/Action/Normal", "EditPanel/PoseVerticalGroup/Mask/Pose/Normal",
                             "EditPanel/PoseVerticalGroup/Mask/Action/Selected", "EditPanel/PoseVerticalGroup/Mask/Pose/Selected"})
        tabFaces.emplace_back(Child(r, face));
    tabContents = {actionContent, poseContent};
    saveButton = Child(r, "EditPanel/PoseVerticalGroup/Save");
    playFace = Child(r, "ShowPanel/PauseBtn/Play");
    pauseFace = Child(r, "ShowPanel/PauseBtn/Pause");

    EditSceneItemParent = Child(r, "EditPanel/SceneItemParent");
    EditSceneBgImage = ComponentAt<engine::Image>(r, "EditPanel/SceneBg");
    ShowPanelGo = Child(r, "ShowPanel");
    ShowPanelSceneItemParent = Child(r, "ShowPanel/CGItemParent/ItemParent");
    ShowPanelBG = ComponentAt<engine::Image>(r, "ShowPanel/CGItemParent/BG");
    ShowPanelFade = ComponentAt<engine::Image>(r, "ShowPanel/Fade");
    ScreenshotGo = Child(r, "Scroll View Capture");
    ScreenshotParent = Child(r, "Scroll View Capture/Viewport/Content");
    CaptureListLayout = ComponentAt<engine::VerticalLayoutGroup>(r, "Scroll View Capture/Viewport/Content");
    SetShown(ShowPanelGo.get(), false);
    SetShown(ScreenshotGo.get(), false);

    auto bind = [&](const char* at, void (SlidePanel::*fn)()) {
        if (auto* b = ComponentAt<engine::Button>(r, at)) {
            b->onClick.AddListener(engine::Action<>(this, fn));
            buttons_.emplace_back(b);
        }
    };
    bind("Close", &SlidePanel::OnClickClose);
    bind("EditPanel/PoseVerticalGroup/Save", &SlidePanel::SaveEdit);
    bind("EditPanel/PoseVerticalGroup/ImportPhoto", &SlidePanel::OnClickImportPhoto);
    bind("EditPanel/PoseVerticalGroup/CloseBtn", &SlidePanel::OnClickHidePoseGroup);
    bind("EditPanel/PoseVerticalGroup/Mask/Action", &SlidePanel::OnClickActionTab);
    bind("EditPanel/PoseVerticalGroup/Mask/Pose", &SlidePanel::OnClickPoseTab);
    bind("EditPanel/Close", &SlidePanel::OnClickCloseEdit);
    bind("EditPanel/SceneBg", &SlidePanel::OnClickSceneBg);
    bind("ShowPanel/PauseBtn", &SlidePanel::OnClickPause);
    bind("ShowPanel/Close", &SlidePanel::OnClickCloseShow);
    AddEventListeners();

    if (Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get()) slideItemTemplate = loader->LoadPrefab("prefabs/SlideItem");
    if (slideItemTemplate) CreateRows();
    else engine::Log::Error("SlidePanel: no row template \"prefabs/SlideItem\"; no rows are built");
}

// Each row object joins the list before its SlideItem is made, because the title key depends on
// its place there. The row keeps its template width and takes the list's height, or keeps its own
// height while the list has none. make_shared is needed for the weak_from_this call in ShowSlide.
void SlidePanel::CreateRows() {
    engine::GameObject* list = rowList.get();
    if (!list || !slideItemTemplate) return;
    float height = list->transform()->rect().height;
    for (int n = 1; n <= 5; ++n) {
        engine::GameObject* row = slideItemTemplate->Instantiate(list);
        float width = row->transform()->sizeDelta().x;
        auto item = std::make_shared<SlideItem>(row, n);
        row->transform()->SetSizeDelta({width, height > 0 ? height : row->transform()->sizeDelta().y});
        slideItems.push_back(std::move(item));
    }
}

// listening_ keeps a repeated call from adding the handlers twice. RemoveEventListeners must name
// the same four pairs.
void SlidePanel::AddEventListeners() {
    if (listening_) return;
    listening_ = true;
    Bus::AddListener(EventType::ShowSlideVericalGroup, Zelt::Bind(this, &SlidePanel::OnShowSlideVericalGroup));
    Bus::AddListener(EventType::OnClickSlideActionBtn, Zelt::Bind(this, &SlidePanel::OnSlideActionButton));
    Bus::AddListener(EventType::OnClickEditPoseItem, Zelt::Bind(this, &SlidePanel::OnEditPoseItem));
    Bus::AddListener(EventType::AutoShowEditPoseItem, Zelt::Bind(this, &SlidePanel::OnAutoShowEditPoseItem));
}

void SlidePanel::RemoveEventListeners() {
    if (!listening_) return;
    listening_ = false;
    Bus::RemoveListener(EventType::ShowSlideVericalGroup, Zelt::Bind(this, &SlidePanel::OnShowSlideVericalGroup));
    Bus::RemoveListener(EventType::OnClickSlideActionBtn, Zelt::Bind(this, &SlidePanel::OnSlideActionButton));
    Bus::RemoveListener(EventType::OnClickEditPoseItem, Zelt::Bind(this, &SlidePanel::OnEditPoseItem));
    Bus::RemoveListener(EventType::AutoShowEditPoseItem, Zelt::Bind(this, &SlidePanel::OnAutoShowEditPoseItem));
}

// --- Show, close, destroy ---

void SlidePanel::OnShow(const engine::Args& para) { PanelBase::OnShow(para); }

void SlidePanel::OnShowed() {
    PanelBase::OnShowed();
    Zelt::CommonData::Instance().IsInSlideScene = true;
    engine::GameObject* r = panelObject();
    auto label = [&](const char* at, int id) {
        if (auto* t = ComponentAt<engine::Text>(r, at)) t->SetText(Zelt::Tools::GetLanguage(id));
    };
    label("Title/Banner/Text", 10122);
    label("ShowPanel/PauseBtn/Play/Text", 10119);
    label("ShowPanel/PauseBtn/Pause/Text", 10174);
    label("EditPanel/PoseVerticalGroup/Save/Text", 10124);
}

// The rows record their last action in active and their number in workID; closing the studio
// resets both, but touches neither when active is empty.
void SlidePanel::OnClosed() {
    PanelBase::OnClosed();
    Zelt::CommonData::Instance().IsInSlideScene = false;
    GameData& data = GameData::Instance();
    if (!data.active.empty()) {
        data.workID = 1;
        data.active.clear();
    }
}

void SlidePanel::OnClickClose() {
    // The hub's buttons must not go down with the studio.
    ReturnBorrowedButtons();
    Close();
}

// The hub's buttons may still sit under the panel's objects, so they must leave before
// PanelBase::Destroy takes the panel down.
void SlidePanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    ReturnBorrowedButtons();
    Cleanup();
    PanelBase::Destroy(panel, name);
}

// Runs once per build, from Destroy or the destructor, whichever comes first. The rows are
// disposed of explicitly, so their listeners and slots go even if another shared_ptr keeps a row
// alive.
void SlidePanel::Cleanup() {
    if (cleaned_) return;
    cleaned_ = true;
    ReturnBorrowedButtons();
    for (auto& ref : buttons_)
        if (engine::Button* b = ref.get()) b->onClick.RemoveAllListeners();
    buttons_.clear();
    for (auto& row : slideItems) row->Dispose();
    slideItems.clear();
    CurEditCGItem = nullptr;
    EditSceneItemParent = nullptr;
    ShowPanelSceneItemParent = nullptr;
    ShowPanelGo = nullptr;
    ShowPanelBG = nullptr;
    ShowPanelFade = nullptr;
    EditSceneBgImage = nullptr;
    ScreenshotGo = nullptr;
    ScreenshotParent = nullptr;
    CaptureListLayout = nullptr;
    SlideData& slide = SlideData::Instance();
    slide.ResetSlideSelectRole();
    slide.SlideSceneSpineDict.clear();
    slide.SweetHeartsSchemeList.clear();
    // Lets the first row of the next build take the presets again; left true, all its rows would
    // be given null.
    slide.IsInitedSweetHeart = false;
    // The rows are gone: the show panel's buttons must not reach one.
    slide.CurSlideItem.reset();
    Zelt::CommonData::Instance().IsInSlideScene = false;
    RemoveEventListeners();
}

// --- Edit mode ---

void SlidePanel::MovePoseGroup(float x) {
    if (engine::RectTransform* g = poseGroup.get()) {
        // Ends a slide still running on the group, or two tweens would write its position
        // together.
        engine::tween::Kill(g);
        engine::tween::DOAnchorPosX(g, x, tweenDuration).SetEase(engine::tween::Ease::OutBack);
    }
}

// Showing switches the panel on first and then animates it after 0.2 s. Hiding starts the
// animation, and the panel goes off when the background's fade ends, or at once if there is no
// background. The hub's buttons go back without waiting for that fade.
void SlidePanel::ShowEditPanel(bool show) {
    engine::Image* bg = EditSceneBgImage.get();
    if (show) {
        SetShown(editPanel.get(), true);
        if (auto* scroll = poseGroupScroll.get(); scroll && actionContent) scroll->SetContent(actionContent->transform());
        if (bg) {
            // A hide may still be fading; killing it also drops its HideEditPanel step, which
            // would otherwise switch the panel off after it was shown again.
            engine::tween::Kill(bg);
            engine::tween::DOFade(bg, 1, tweenDuration).SetDelay(0.2f);
        }
        if (engine::RectTransform* g = poseGroup.get()) {
            engine::tween::Kill(g);
            engine::tween::DOAnchorPosX(g, kPoseGroupInX, tweenDuration).SetEase(engine::tween::Ease::OutBack).SetDelay(0.2f);
        }
        if (!HasBorrowedButtons()) {
            Borrow(MakerPanel::GlobalActionParent.get(), actionContent.get(), borrowedActions_);
            Borrow(MakerPanel::GlobalPoseParent.get(), poseContent.get(), borrowedPoses_);
        }
        return;
    }
    MovePoseGroup(kPoseGroupOutX);
    if (bg) {
        engine::tween::Kill(bg);
        engine::tween::DOFade(bg, 0, tweenDuration).OnComplete([this] { HideEditPanel(); });
    } else {
        HideEditPanel();
    }
    ReturnBorrowedButtons();
}

void SlidePanel::HideEditPanel() { SetShown(editPanel.get(), false); }

void SlidePanel::ReturnBorrowedButtons() {
    GiveBack(borrowedActions_, MakerPanel::GlobalActionParent.get());
    GiveBack(borrowedPoses_, MakerPanel::GlobalPoseParent.get());
}

// Tab 0 shows faces 2 (Action selected) and 1 (Pose normal); tab 1 shows 3 and 0. A number such as
// -1 shows both Normal faces and no content, and leaves the scroll content as it was.
void SlidePanel::SelectTab(int tab) {
    for (auto& f : tabFaces) SetShown(f.get(), false);
    for (int i = 0; i < int(tabFaces.size()); ++i)
        if (i == tab + 2 || (i < 2 && i != tab)) SetShown(tabFaces[std::size_t(i)].get(), true);
    for (int i = 0; i < int(tabContents.size()); ++i) SetShown(tabContents[std::size_t(i)].get(), i == tab);
    if (auto* scroll = poseGroupScroll.get())
        if (tab >= 0 && tab < int(tabContents.size()))
            if (engine::GameObject* c = tabContents[std::size_t(tab)].get()) scroll->SetContent(c->transform());
}

void SlidePanel::ShowPoseGroup(bool show) {
    poseGroupShown = show;
    MovePoseGroup(show ? kPoseGroupInX : kPoseGroupOutX);
    SetShown(saveButton.get(), show);
}

void SlidePanel::AutoShowPoseGroup() {
    if (!poseGroupShown) ShowPoseGroup(true);
}

void SlidePanel::TogglePoseGroup(bool on) { ShowPoseGroup(on ? !poseGroupShown : false); }

// One touched element is enough. StageElementsUnder lists active elements, so a switched-off one
// does not count.
bool SlidePanel::HasEditChanges() const {
    for (RoomMoveItem* e : StageElementsUnder(EditSceneItemParent.get()))
        if (e->IsOperation) return true;
    return false;
}

void SlidePanel::ClearSelectionMarks() {
    SlideData& slide = SlideData::Instance();
    slide.ResetSlideSelectRole();
    slide.ResetActionItemsBG();
    slide.ResetPoseItemsBG();
}

// editSaved spares the question in OnClickCloseEdit once the edit has been stored; LeaveEditMode
// resets it for the next one.
void SlidePanel::SaveEdit() {
    ClearSelectionMarks();
    if (CGItem* slot = CurEditCGItem.get()) slot->ReplaceSweetHeatLocal();
    editSaved = true;
}

// The question comes up only for changes that have had no save so far. Otherwise closing stores
// the stage again, so changes made after a press of Save are kept without asking, and an untouched
// stage is written back too.
void SlidePanel::OnClickCloseEdit() {
    ClearSelectionMarks();
    if (HasEditChanges() && !editSaved) {
        AskSaveEdit();
        return;
    }
    SaveEdit();
    LeaveEditMode();
}

// The callback holds a Ref, not this, because the studio can be gone before the answer comes; then
// it just closes the dialog.
void SlidePanel::AskSaveEdit() {
    engine::Ref<SlidePanel> self(this);
    Zelt::AskCallback answer = [self](bool yes) {
        if (SlidePanel* p = self.get()) p->OnAskSaveAnswer(yes);
        else Zelt::PanelController::Instance().Close<Zelt::AskPanel>();
    };
    Zelt::PanelController::Instance().Open<Zelt::AskPanel>({answer, Zelt::Tools::GetLanguage(kAskSaveTextId)});
}

// The save has to come first: LeaveEditMode destroys the elements on the stage that the save
// reads. Answering no drops the changes and leaves the slot as it was.
void SlidePanel::OnAskSaveAnswer(bool yes) {
    if (yes) SaveEdit();
    LeaveEditMode();
    Zelt::PanelController::Instance().Close<Zelt::AskPanel>();
}

void SlidePanel::LeaveEditMode() {
    ShowEditPanel(false);
    ClearEditStage();
    editSaved = false;
}

// Walks the stage's own child list, so it relies on Destroy not taking a child out of that list
// during the loop.
void SlidePanel::ClearEditStage() {
    if (engine::GameObject* stage = EditSceneItemParent.get())
        for (engine::GameObject* c : stage->children()) engine::Destroy(c);
}

// A click on the background hides the button group and drops the selection. DisAssist needs the
// role, so it is called before the reference is cleared.
void SlidePanel::OnClickSceneBg() {
    ShowPoseGroup(false);
    SlideData& slide = SlideData::Instance();
    if (RoomMoveItem* role = slide.CurrentSelectRole.get()) {
        role->DisAssist();
        slide.CurrentSelectRole = nullptr;
    }
}

// --- Show panel ---

void SlidePanel::OnClickPause() {
    // Pausing just raises the flag; the row acts on it at its next slide start or hold end, so a
    // slide that is fading in still finishes that first. Resuming leaves the flag to
    // RestartSlideAnim, which would return at once if it were already false. The button shows its
    // Play face while paused.
    SlideItem* row = SlideData::Instance().CurSlideItem.get();
    if (!row) return;
    if (row->IsPauseSlide) {
        SetShown(pauseFace.get(), true);
        SetShown(playFace.get(), false);
        row->RestartSlideAnim();
    } else {
        SetShown(pauseFace.get(), false);
        SetShown(playFace.get(), true);
        row->IsPauseSlide = true;
    }
}

// Hiding the panel alone would leave the tweens running and the borrowed scene on the panel;
// StopSlideAnim ends them and returns the scene to its slot.
void SlidePanel::OnClickCloseShow() {
    SlideItem* row = SlideData::Instance().CurSlideItem.get();
    if (!row) return;
    row->StopSlideAnim();
    SetShown(ShowPanelGo.get(), false);
}

// --- Registration ---

void RegisterStudioPanels() {
    Zelt::PanelTypes::Register<SlidePanel>("SlidePanel");
    // The photo mode's Slide button opens the studio; a script reaches it directly too.
    engine::ScriptCommands::Register("open-studio", [](engine::ScriptRunner& run, const engine::ScriptLine& line) {
        // A word after the command fails the script line with the usage text and opens nothing.
        if (!line.args.empty()) return run.Fail("usage: open-studio");
        Zelt::PanelController::Instance().Open<SlidePanel>({});
    });
}
