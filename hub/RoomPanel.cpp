/*
 * Runs the scene editor from opening to leaving. OnInit loads the templates and adds the
 * listeners, Inited finds the panel's parts and builds the catalogue into RoomData, and OnShow
 * then fills the stage with a new or a saved scene. Two marks follow the edits: OnRoomChange
 * decides about the ad on leaving, and the visible save button tells OnCloseButton that there is
 * something to ask about. Save and a refused save both end in Close and OpenHub, while a failed
 * write keeps the editor open. Destroy undoes the listeners, the ad gate and RoomData.
 */
#include "hub/RoomPanel.h"

#include <any>
#include <map>
#include <vector>

#include "character/dress/ColorPickers.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Script.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/ads/ADS_Mediation.h"
#include "framework/ads/AdsInsert.h"
#include "framework/ads/Analytics.h"
#include "framework/events/EventCenter.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/GuideHandOver.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/panels/TemplateLookup.h"
#include "framework/storage/LocalDataManager.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "framework/windows/AskPanel.h"
#include "hub/RoomData.h"
#include "hub/RoomItem.h"
#include "hub/RoomMoveItem.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "state/records/LocalDataManager.h"
#include "state/records/SavedRecords.h"

engine::Ref<RoomPanel> RoomPanel::Instance;

namespace {

engine::GameObject* Child(engine::GameObject* root, const std::string& path) {
    return Zelt::TemplateChild("RoomPanel", root, path);
}

template <class T>
T* ComponentAt(engine::GameObject* root, const std::string& path) {
    engine::GameObject* g = Child(root, path);
    return g ? g->GetComponent<T>() : nullptr;
}

// Accepts null, so callers can pass a part that the template may lack.
void SetShown(engine::GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

// With no hook installed the tutorial counts as unfinished, which keeps the ads on saving and
// leaving switched off.
bool TutorialFinished() {
    auto& hook = Zelt::GuideHandOver::Current().isFinished;
    return hook && hook();
}

Zelt::ILoader* Loader() { return Zelt::LoaderManager::Instance().loader.get(); }

// The listeners of OnInit, in their order; the same list removes them in Destroy.
template <class Panel, class Fn>
void EachListener(Panel* p, Fn&& fn) {
    // Adding and removing go through this one list, so a listener added here is also taken off
    // again; a new one belongs here and not in OnInit.
    fn(EventType::OnRoomChange, Zelt::Bind(p, &Panel::OnRoomChanged));
    fn(EventType::OnRoomTypeSelect, Zelt::Bind(p, &Panel::OnRoomTypeChanged));
    fn(EventType::GuideHideRoomCloseBtn, Zelt::Bind(p, &Panel::OnHideCloseButton));
}

}  // namespace

void RoomPanel::BGID(int id) {
    // Stored before anything can fail: the scene is saved with this id even when its picture
    // cannot be loaded. The picture's asset name is the number itself, so id 12 loads "12".
    bgId_ = id;
    engine::Image* image = BgImage.get();
    if (!image || !Loader()) return;
    if (auto sprite = Loader()->GetABAsset<engine::Sprite>(std::to_string(id))) image->SetSprite(std::move(sprite));
    else engine::Log::Warning("RoomPanel: no picture for the background " + std::to_string(id));
}

// --- Build ---

void RoomPanel::OnInit() {
    PanelBase::OnInit();
    isLoading = true;
    Instance = this;
    askCallback = [this](bool yes) { OnAskSaveAnswer(yes); };
    path = "Panel/RoomPanel";
    // The templates must be there before Inited, because BuildCatalogue makes its tabs, lists and
    // cells from them.
    if (Zelt::ILoader* loader = Loader()) {
        listTemplate = loader->LoadPrefab("prefabs/RoomVerticalGroupItem");
        tabTemplate = loader->LoadPrefab("prefabs/RoomSelectItem");
        cellTemplate = loader->LoadPrefab("prefabs/RoomItem");
    }
    EachListener(this, [](auto key, auto action) { Zelt::EventCenter::AddListener(key, action); });
}

void RoomPanel::Inited() {
    PanelBase::Inited();
    engine::GameObject* r = panelObject();
    listsParent = Child(r, "UI/List/ItemGroup");
    tabsParent = Child(r, "UI/List/Scroll View/Viewport/Content");
    Content = Child(r, "Content");
    saveButton = Child(r, "UI/Save");
    Color = Child(r, "UI/List/Color");
    if (engine::GameObject* list = Child(r, "UI/List")) listRect = list->transform();
    foldOpenMark = ComponentAt<engine::Image>(r, "UI/List/Flex");
    foldClosedMark = ComponentAt<engine::Image>(r, "UI/List/Flex/Flex2");
    BgImage = ComponentAt<engine::Image>(r, "BG");
    closeButton = ComponentAt<engine::Button>(r, "UI/Close");
    // Takes only methods that return nothing. Save returns a bool, which is why its button is
    // connected through a lambda below.
    auto bind = [&](const char* at, void (RoomPanel::*fn)()) {
        if (auto* b = ComponentAt<engine::Button>(r, at)) b->onClick.AddListener(engine::Action<>(this, fn));
    };
    bind("BG", &RoomPanel::OnBackgroundTap);
    bind("UI/List/Flex", &RoomPanel::ToggleList);
    bind("UI/List/SetButton", &RoomPanel::OnSetButton);
    bind("UI/List/Color", &RoomPanel::OnColorButton);
    bind("UI/Close", &RoomPanel::OnCloseButton);
    if (auto* b = ComponentAt<engine::Button>(r, "UI/Save")) b->onClick.AddListener([this] { Save(); });
    // Needs the two parents found above and the templates from OnInit; if one is missing it builds
    // nothing.
    BuildCatalogue();
    // Paired with the detach in Destroy.
    AdsInsert::Instance().AttachDressOrDiyGate();
}

void RoomPanel::BuildCatalogue() {
    auto& common = MakerCommonData::Instance();
    RoomData& data = RoomData::Instance();
    engine::GameObject* lists = listsParent.get();
    engine::GameObject* tabs = tabsParent.get();
    if (!lists || !tabs || !listTemplate || !tabTemplate || !cellTemplate) {
        engine::Log::Error("RoomPanel: the catalogue's templates or parents are missing");
        return;
    }
    // One tab and one list per category row, under the row's own key.
    for (auto& [key, row] : common.RoomPath) {
        auto category = RoomMoveType(row.ID);
        // The lists have to exist before the cells, since each cell is created inside its
        // category's list. Create enters the tab in RoomData by itself, so its result is not kept
        // here.
        data.RoomVerticalGroup()[category] = std::make_shared<RoomVerticalItem>(listTemplate->Instantiate(lists), category);
        RoomHorizontalItem::Create(tabTemplate->Instantiate(tabs), category);
    }
    auto& cells = data.RoomAllGridItem();
    for (auto& [id, row] : common.RoomTableData) {
        auto list = data.RoomVerticalGroup().find(row.categoryId);
        // A missing category, an empty entry and a list without its content object all end as
        // null, and the row is skipped with a warning instead of stopping the build.
        engine::GameObject* parent = list != data.RoomVerticalGroup().end() && list->second ? list->second->CreateTransform.get() : nullptr;
        if (!parent) {
            engine::Log::Warning("RoomPanel: item " + std::to_string(id) + " names the category " +
                                 std::to_string(int(row.categoryId)) + ", which has no list; it is left out");
            continue;
        }
        cells[id] = RoomItem::Create(cellTemplate->Instantiate(parent), row);
    }
    // Only the group that RoomData names as open is switched on, its list and its tab together, so
    // that the two agree from the start.
    if (auto it = data.RoomVerticalGroup().find(data.currentOpenGroup); it != data.RoomVerticalGroup().end() && it->second)
        it->second->SetCanvasActive(true);
    if (auto it = data.RoomHorizontal().find(data.currentOpenGroup); it != data.RoomHorizontal().end() && it->second)
        it->second->SetActive(true);
    // Comes last because it needs the finished cells. An owned id that is no longer in the table
    // has no cell and is passed over.
    for (int owned : GameData::Instance().GetRoomItem())
        if (auto it = cells.find(owned); it != cells.end() && it->second) it->second->SetState(unlockType::unLock);
}

// --- Opening ---

void RoomPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    // Without an argument the editor starts a new scene. The mode may arrive as the enum or as a
    // plain int; an argument of another type leaves it at Create.
    openType = PanelOpenType::Create;
    if (!para.empty()) {
        if (auto* t = std::any_cast<PanelOpenType>(&para[0])) openType = *t;
        else if (auto* n = std::any_cast<int>(&para[0])) openType = PanelOpenType(*n);
    }
    if (openType == PanelOpenType::Edit) {
        std::shared_ptr<LocalRoomData> record;
        // The cast matches only this exact type, so a raw or unique pointer would count as no
        // record.
        if (para.size() > 1)
            if (auto* r = std::any_cast<std::shared_ptr<LocalRoomData>>(&para[1])) record = *r;
        if (record) {
            // This is the global LocalDataManager, which puts the saved elements on the layer; the
            // files are read and written by the one in namespace Zelt.
            if (engine::GameObject* layer = Content.get()) LocalDataManager::Instance().CreateRoomInstance(*record, layer);
            BGID(record->BGID);
            editedSaveID = record->SaveID;
        } else {
            engine::Log::Error("RoomPanel: opened to edit without a scene record");
        }
    } else {
        auto& common = MakerCommonData::Instance();
        // Counts new scenes and lets an ad through on each third one: from 0 the count goes to 1
        // and 2 without effect, and the third opening reaches 3, resets it to 0 and sets the flag.
        if (++common.CreateInsertNum > 2) {
            common.CreateInsertNum = 0;
            Zelt::CommonData::Instance().canPlayInsert = true;
        }
        // Set first, so there is a background even when the configured default is missing or names
        // no background cell.
        BGID(ConstClass::DefaultBGID);
        // The configured default is chosen directly, never through the cell's click: opening the editor
        // must not start an ad or the gold window for a locked default.
        const std::string* configured = common.GlobalValue("defaultRoomBgImg");
        int id = configured ? ParseGlobalInt("defaultRoomBgImg", configured) : 0;
        auto& cells = RoomData::Instance().RoomAllGridItem();
        if (auto it = cells.find(id); it != cells.end() && it->second && it->second->m_table.categoryId == RoomMoveType::Bg) {
            if (it->second->locked) BGID(id);
            else RoomItemMgr::Instance().OnClickRoomItem(it->second);
        }
    }
    if (!shownOnce) {
        shownOnce = true;
        OnRoomChange = false;
    }
    // Hidden until the next OnRoomChanged. OnCloseButton reads this visibility, so leaving an
    // untouched scene asks nothing.
    SetShown(saveButton.get(), false);
    EntryAdScene::Instance().EntryRewardAdScenario(RewardScene::RoomPanelReward);
    EntryAdScene::Instance().EntruInsertAdScenario(InsertScene::RoomPanelInsert);
}

// --- Changes, list, colour ---

void RoomPanel::OnRoomChanged() {
    // Saving hides the button again but leaves this flag set, because Save still reads it to
    // decide about the ad.
    OnRoomChange = true;
    SetShown(saveButton.get(), true);
}

void RoomPanel::OnRoomTypeChanged(RoomMoveType category) { SetShown(Color.get(), category == RoomMoveType::Word); }

void RoomPanel::OnBackgroundTap() {
    // Only the frame goes; the element stays the current one in RoomData.
    if (RoomMoveItem* current = RoomData::Instance().CurrentMoveItem.get()) current->DisAssist();
}

void RoomPanel::ToggleList() {
    if (engine::RectTransform* rect = listRect.get())
        engine::tween::DOAnchorPosX(rect, listOpen ? 390.0f : -370.3f, 0.5f).SetEase(engine::tween::Ease::OutBounce);
    listOpen = !listOpen;
    // Only the Image component is switched, not its object: "Flex" also carries the button and
    // holds "Flex2", and both would vanish if the object were turned off.
    if (engine::Image* open = foldOpenMark.get()) open->SetEnabled(listOpen);
    if (engine::Image* closed = foldClosedMark.get()) closed->SetEnabled(!listOpen);
}

void RoomPanel::OnColorButton() {
    // The editor colours the selected word sticker through the target the hub registers.
    if (IColorEditor* editor = IColorEditor::Current()) {
        editor->OpenWordCustom();
    } else {
        engine::Log::Warning("RoomPanel: the word colour editor is not available");
    }
    // Runs whether or not the colour editor was available. The location is set before the call
    // that may play the ad.
    AdsInsert::Instance()._InsertLocation = InsertLocation::RoomPanel;
    AdsInsert::Instance().DressOrDiyPlayIntervlInsert(nullptr, Zelt::AdName(InsertScene::RoomPanelInsert));
}

void RoomPanel::OnHideCloseButton() {
    // The event can arrive before Inited has filled closeButton, since the listeners are added in
    // OnInit; then the button is looked up here, provided the panel object exists.
    if (!closeButton && panelObject()) closeButton = ComponentAt<engine::Button>(panelObject(), "UI/Close");
    if (engine::Button* b = closeButton.get()) b->gameObject()->SetActive(false);
}

void RoomPanel::OnSetButton() {
    if (Zelt::PanelTypes::Has("SetPanel")) Zelt::PanelController::Instance().OpenByName("SetPanel", {});
    else engine::Log::Warning("RoomPanel: the settings window SetPanel is not available");
}

// --- Saving and leaving ---

bool RoomPanel::Save() {
    std::vector<RoomMoveItem*> elements;
    if (engine::GameObject* layer = Content.get())
        for (RoomMoveItem* e : layer->GetComponentsInChildren<RoomMoveItem>(false))
            if (e->gameObject() != layer) elements.push_back(e);
    TrackRoomSave(elements);

    GameData& game = GameData::Instance();
    // Picks the number the scene is stored under. With the counter at 4, the first save of a new
    // scene writes number 5 and later ones from the same panel write 5 again; an edited scene
    // keeps its own number and does not touch the counter.
    const bool firstSave = openType == PanelOpenType::Create && !newSceneSaved;
    LocalRoomData record;
    if (openType == PanelOpenType::Edit) record.SaveID = editedSaveID;
    else if (firstSave) record.SaveID = game.RoomSaveDataNum() + 1;
    else record.SaveID = game.RoomSaveDataNum();
    record.BGID = BGID();
    for (RoomMoveItem* e : elements) record.localRoomDataItems.push_back(SceneItemOf(*e));
    // The return value tells the caller whether the scene was written; on false the panel is still
    // open.
    if (!Zelt::LocalDataManager::Instance().SaveData(record, kSavePrefix)) {
        // Nothing advances on a failed write: the editor stays as it is with the scene still in it.
        Zelt::Tools::ShowToast(Zelt::Tools::GetLanguage(kSaveFailedTextId));
        return false;
    }
    // Only a new scene moves the counter and becomes the home background; saving an edited one
    // changes neither.
    if (firstSave) {
        game.RoomSaveDataNum(record.SaveID);
        newSceneSaved = true;
        game.isCreateBGGirdItem = true;
        game.SetNewHomeBG(record.SaveID);
    }
    SetShown(saveButton.get(), false);
    if (TutorialFinished()) {
        if (OnRoomChange) {
            AdsInsert::Instance()._InsertLocation = InsertLocation::RoomPanel;
            AdsInsert::Instance().PlayDirectInsert(nullptr, Zelt::AdName(InsertScene::RoomPanelInsert));
        }
        Zelt::Tools::Log("弹广告");
    }
    Close();
    OpenHub();
    game.SetTaskState(1, true, false, nullptr);
    game.SetTaskState(10, true, false, nullptr);
    Zelt::AnalyticsSDK::Instance().EventTrack("RoomSave");
    // The hook is optional and is called after the editor has closed and the hub has been asked to
    // open.
    if (auto& saved = Zelt::GuideHandOver::Current().bgSaved) saved();
    return true;
}

void RoomPanel::TrackRoomSave(const std::vector<RoomMoveItem*>& elements) {
    // A scene with a background but no elements reports nothing here.
    if (elements.empty()) return;
    std::vector<int> ids;
    for (RoomMoveItem* e : elements) ids.push_back(e->SaveDataID);
    // The background counts as one more item: three elements give a count of 4 and four ids.
    ids.push_back(BGID());
    std::map<std::string, std::any> props;
    props["count"] = int(elements.size()) + 1;
    props["dressID"] = ids;
    Zelt::AnalyticsSDK::Instance().EventTrack("RoomSave", props);
}

void RoomPanel::OnCloseButton() {
    // A hidden save button means nothing is waiting to be saved, so the player is not asked and
    // the panel leaves as after a "no".
    if (!saveButton || !saveButton->activeSelf()) {
        OnAskSaveAnswer(false);
        return;
    }
    Zelt::PanelController::Instance().Open<Zelt::AskPanel>({askCallback, Zelt::Tools::GetLanguage(kAskSaveTextId)});
}

void RoomPanel::OnAskSaveAnswer(bool yes) {
    Zelt::PanelController::Instance().Close<Zelt::AskPanel>();
    // On "yes" Save does the closing itself; if the write fails, the player stays in the editor.
    if (yes) {
        Save();
        return;
    }
    if (TutorialFinished() && OnRoomChange) {
        AdsInsert::Instance()._InsertLocation = InsertLocation::RoomPanel;
        AdsInsert::Instance().PlayDirectInsert(nullptr, Zelt::AdName(InsertScene::RoomPanelInsert));
    }
    // Reached after a "no" or when nothing was changed; the edits are dropped with the panel.
    Close();
    OpenHub();
}

void RoomPanel::OpenHub() {
    // The callers have already closed the editor, so without a registered hub nothing is opened in
    // its place and only the warning tells of it.
    if (!Zelt::PanelTypes::Has("MakerPanel")) {
        engine::Log::Warning("RoomPanel: the home hub MakerPanel is not available");
        return;
    }
    Zelt::PanelController::Instance().OpenByName("MakerPanel", {1});
}

bool RoomPanel::RequestLeave(std::function<void()> left) {
    // The callback has to be kept before the close button's path runs, because that path can close
    // the panel at once, and OnClosed hands over to leave_. If the player is asked first, it waits
    // there until the panel really closes.
    leave_.Keep(std::move(left));
    OnCloseButton();
    return true;
}

void RoomPanel::OnClosed() {
    PanelBase::OnClosed();
    leave_.PanelClosed();
}

void RoomPanel::RemoveListeners() {
    EachListener(this, [](auto key, auto action) {
        // The key is tested first, so removal also works for an event that has no listeners left.
        if (Zelt::EventCenter::HasKey(key)) Zelt::EventCenter::RemoveListener(key, action);
    });
}

void RoomPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    PanelBase::Destroy(panel, name);
    // Drops the tabs, lists and cells that BuildCatalogue registered, so the next editor builds
    // its catalogue into a fresh RoomData.
    SingleTon<RoomData>::Reset();
    RemoveListeners();
    AdsInsert::Instance().DetachDressOrDiyGate();
    // Cleared only when it still points here, so that a newer panel which has taken the place is
    // not lost.
    if (Instance.get() == this) Instance = nullptr;
}

// --- Registration ---

void RegisterRoomPanel() {
    Zelt::PanelTypes::Register<RoomPanel>("RoomPanel");
    // The hub opens the editor; a script reaches it directly too: "open-room create" for a new scene,
    // "open-room edit N" for the saved scene N.
    engine::ScriptCommands::Register("open-room", [](engine::ScriptRunner& run, const engine::ScriptLine& line) {
        auto& panels = Zelt::PanelController::Instance();
        if (line.args.size() == 1 && line.args[0] == "create") {
            panels.Open<RoomPanel>({PanelOpenType::Create});
            return;
        }
        if (line.args.size() != 2 || line.args[0] != "edit") return run.Fail("open-room: expected create or edit N");
        int number = 0;
        try {
            // std::stoi throws both for text without a number and for one too large for an int;
            // both end in the same message.
            number = std::stoi(line.args[1]);
        } catch (...) {
            return run.Fail("open-room: " + line.args[1] + " is not a scene number");
        }
        std::unique_ptr<LocalRoomData> record = Zelt::LocalDataManager::Instance().ReadData<LocalRoomData>(
            std::string(RoomPanel::kSavePrefix) + std::to_string(number) + ".data");
        if (!record) return run.Fail("open-room: no saved scene " + line.args[1]);
        // The unique pointer is turned into a shared one because OnShow looks for exactly that
        // type, and because std::any can only hold values that can be copied.
        panels.Open<RoomPanel>({PanelOpenType::Edit, std::shared_ptr<LocalRoomData>(std::move(record))});
    });
}
