/*
 * Runs one snapshot slot of the studio: it shows a small locked copy of a scene, and lets the
 * player save, replace, edit or delete it. A scene travels as a SweetHeartBaby record:
 * StageElementsUnder and RecordElements read a stage into one, Store writes it under the slot's
 * key, and BuildScene turns it back into objects, either in the slot or on the edit stage. Records
 * come from the hub stage through CaptureHomeScene, or from the studio stage through
 * ReplaceSweetHeatLocal. SlideData holds the state shared between slots, above all the dictionary
 * that leads from a role's scene id to its spine.
 */
#include "hub/studio/CGItem.h"

#include <nlohmann/json.hpp>

#include "character/SpineItem.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/Analytics.h"
#include "framework/events/EventCenter.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/tools/Tools.h"
#include "framework/windows/AskPanel.h"
#include "hub/MakerBGGridItem.h"
#include "hub/MakerData.h"
#include "hub/MakerPanel.h"
#include "hub/RoomMoveItem.h"
#include "hub/SlideData.h"
#include "hub/studio/SlidePanel.h"
#include "hub/studio/SweetHeartBaby.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "state/records/LocalDataManager.h"

namespace {

// These are ids for GetLanguage, so the wording itself is not kept here.
constexpr int kEditText = 10123, kSaveText = 10124, kReplaceText = 10117, kDeleteText = 10172;
constexpr int kAskReplace = 10010, kAskDelete = 10013, kStoredToast = 10026;

// A missing path is logged only when the root exists, so a null slot does not fill the log with
// one error per lookup. An object that is found but lacks the component is not logged here, so
// callers must check the result for null.
template <class T>
T* At(engine::GameObject* root, const char* path) {
    engine::GameObject* g = root ? root->Find(path) : nullptr;
    if (!g) {
        if (root) engine::Log::Error(std::string("CGItem: the slot has no \"") + path + "\"");
        return nullptr;
    }
    if constexpr (std::is_same_v<T, engine::GameObject>) return g;
    else return g->GetComponent<T>();
}

// Looks at direct children only; a text nested deeper is not found.
engine::Text* FirstTextIn(engine::GameObject* g) {
    if (!g) return nullptr;
    for (engine::GameObject* c : g->children())
        if (auto* t = c->GetComponent<engine::Text>()) return t;
    return nullptr;
}

void SetText(engine::Text* t, const std::string& s) {
    if (t) t->SetText(s);
}

// Switches the whole game object that carries the component, not just the component.
void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void DestroyChildren(engine::GameObject* parent) {
    if (!parent) return;
    for (engine::GameObject* c : parent->children()) engine::Destroy(c);
}

Zelt::ILoader* Loader() { return Zelt::LoaderManager::Instance().loader.get(); }

}  // namespace

// Walks the tree depth first and returns the elements in child order, which becomes their order in
// a record. A null parent gives an empty list.
std::vector<RoomMoveItem*> StageElementsUnder(engine::GameObject* parent) {
    std::vector<RoomMoveItem*> out;
    if (!parent) return out;
    std::function<void(engine::GameObject*)> walk = [&](engine::GameObject* g) {
        for (engine::GameObject* c : g->children()) {
            // Objects already marked for destruction can still hang in the tree, and without this
            // check they would be recorded again. An inactive object is skipped with everything
            // below it.
            if (!c->activeInHierarchy() || c->IsDestroyPending()) continue;
            // The walk does not go below an element, so one nested inside another is not listed
            // separately.
            if (auto* e = c->GetComponent<RoomMoveItem>()) out.push_back(e);
            else walk(c);
        }
    };
    walk(parent);
    return out;
}

// Splits the elements into scene items and roles, keeping the order within each group but not
// between the groups. The callback finds a role's spine, because the hub and the studio keep their
// spines in different dictionaries under different ids.
void RecordElements(const std::vector<RoomMoveItem*>& elements, SweetHeartBaby& record,
                    const std::function<std::shared_ptr<SpineItem>(const RoomMoveItem&)>& roleSpine) {
    for (RoomMoveItem* e : elements) {
        if (e->moveType != RoomMoveType::Role) {
            record.RoomDatas.push_back(SceneItemOf(*e));
            continue;
        }
        LocalRoleData role;
        role.PoseID = e->PoseID;
        role.FaceID = e->FaceID;
        engine::Vector3 pos = e->transform()->localPosition();
        role.posX = pos.x;
        role.posY = pos.y;
        // Only x is stored, sign included. BuildRole gets the height back from its absolute value.
        role.scale = e->transform()->localScale().x;
        role.RotateValue = e->RotateValue();
        // Without a spine the role is still recorded with its pose, face and place, but its
        // colours keep their default values and its dress list stays empty.
        if (auto spine = roleSpine(*e)) {
            role.HairColor = spine->HairColorID();
            role.BodyColor = spine->BodyColorID();
            // SaveData also holds entries that are switched off; only the worn ids go into the
            // record.
            for (const auto& [id, worn] : spine->SaveData)
                if (worn) role.DressIDList.push_back(id);
        }
        record.RoleDatas.push_back(std::move(role));
    }
}

CGItem::CGItem(engine::GameObject* slot, int slotNumber_, int saveNumber, std::shared_ptr<SweetHeartBaby> preset, SlideItem* row_)
    : row(row_), slotNumber(slotNumber_), mSaveNumber(saveNumber), scheme_(std::move(preset)) {
    Trans = slot;
    // The template must be loaded before LoadSlot runs at the end, or BuildRole would return null
    // for every role.
    if (Zelt::ILoader* loader = Loader()) roleTemplate = loader->LoadPrefab("prefabs/MakerMoveRoleItem");
    SceneContentParent = At<engine::GameObject>(slot, "SceneContentParent");
    SceneItemParent = At<engine::GameObject>(slot, "SceneContentParent/SceneItem");
    editButton = At<engine::Button>(slot, "BtnsParent/BtnEdit");
    saveButton = At<engine::Button>(slot, "BtnsParent/BtnSaveOrReplace");
    deleteButton = At<engine::Button>(slot, "BtnsParent/BtnDelete");
    sceneBg = At<engine::Image>(slot, "SceneContentParent/SceneBg");
    serialText = At<engine::Text>(slot, "SerialNumber/Text");
    editText = FirstTextIn(editButton ? editButton->gameObject() : nullptr);
    saveText = FirstTextIn(saveButton ? saveButton->gameObject() : nullptr);
    deleteText = FirstTextIn(deleteButton ? deleteButton->gameObject() : nullptr);

    SetText(editText.get(), Zelt::Tools::GetLanguage(kEditText));
    // Shows both words for now; LoadSlot then narrows the label to one of them.
    SetText(saveText.get(), Zelt::Tools::GetLanguage(kSaveText) + "/" + Zelt::Tools::GetLanguage(kReplaceText));
    SetText(deleteText.get(), Zelt::Tools::GetLanguage(kDeleteText));
    SetText(serialText.get(), std::to_string(slotNumber));
    Bind();
    LoadSlot();
}

CGItem::~CGItem() { Dispose(); }

// The key uses the save number, while the label on the slot shows the slot number; the two are
// passed in separately.
std::string CGItem::Key() const { return kKeyPrefix + std::to_string(mSaveNumber); }

void CGItem::Bind() {
    if (auto* b = editButton.get()) b->onClick.AddListener(engine::Action<>(this, &CGItem::OnClickEdit));
    if (auto* b = saveButton.get()) b->onClick.AddListener(engine::Action<>(this, &CGItem::OnClickSave));
    if (auto* b = deleteButton.get()) b->onClick.AddListener(engine::Action<>(this, &CGItem::OnClickDelete));
}

// The buttons hold this object's address, so the listeners have to go before it does. Each removal
// names the same object and method that Bind added.
void CGItem::Dispose() {
    scheme_.reset();
    saved_.reset();
    if (auto* b = editButton.get()) b->onClick.RemoveListener(engine::Action<>(this, &CGItem::OnClickEdit));
    if (auto* b = saveButton.get()) b->onClick.RemoveListener(engine::Action<>(this, &CGItem::OnClickSave));
    if (auto* b = deleteButton.get()) b->onClick.RemoveListener(engine::Action<>(this, &CGItem::OnClickDelete));
}

// --- Building ---

void CGItem::LoadSlot() {
    // A stored value takes precedence over the preset, which is shown only while the key does not
    // exist.
    if (engine::SaveFile::Default().HasKey(Key())) LoadSavedScene();
    else BuildScene(scheme_, SceneItemParent.get(), false);
    // Scales the container rather than its elements, so positions and scales from the record can
    // be applied unchanged.
    if (engine::GameObject* p = SceneItemParent.get()) p->transform()->SetLocalScale({kSlotScale, kSlotScale, 1});
}

void CGItem::LoadSavedScene() {
    engine::SaveFile& save = engine::SaveFile::Default();
    if (!save.HasKey(Key())) return;
    std::string error;
    // Must use the same settings as Store, or a stored value could not be read back.
    auto j = save.GetJson(Key(), SlideData::Instance().EncryptSettings, &error);
    if (!j || !j->is_object()) {
        // A value that does not open as a snapshot leaves the slot empty; the value itself stays for a
        // later Save, which replaces it.
        engine::Log::Error("CGItem: \"" + Key() + "\" does not read as a snapshot" + (error.empty() ? "" : ": " + error));
        BuildScene(nullptr, SceneItemParent.get(), false);
        return;
    }
    saved_ = std::make_shared<SweetHeartBaby>(j->get<SweetHeartBaby>());
    BuildScene(saved_, SceneItemParent.get(), false);
}

void CGItem::ShowBackground(engine::Image* picture, int id) {
    if (!picture) return;
    auto& rows = MakerCommonData::Instance().RoomTableData;
    // A background without a table row keeps whatever image type the picture had before.
    if (auto row = rows.find(id); row != rows.end())
        picture->SetType(row->second.spliceType == 1 ? engine::Image::Type::Tiled : engine::Image::Type::Simple);
    std::shared_ptr<engine::Sprite> sprite;
    if (Zelt::ILoader* loader = Loader()) sprite = loader->GetABAsset<engine::Sprite>(std::to_string(id));
    if (!sprite) engine::Log::Warning("CGItem: no picture for the background " + std::to_string(id));
    // If the sprite did not load, this clears the old picture instead of leaving the wrong
    // background on show.
    picture->SetSprite(std::move(sprite));
    picture->gameObject()->SetActive(true);
}

// Builds a record into the slot or onto the edit stage. A null record only sets the save label and
// stops. All scene items are created before the roles, so roles always come later among the
// children, whatever their order was on the stage they were read from.
void CGItem::BuildScene(const std::shared_ptr<SweetHeartBaby>& record, engine::GameObject* parent, bool onEditStage) {
    if (!record) {
        SetText(saveText.get(), Zelt::Tools::GetLanguage(kSaveText));
        return;
    }
    // Remembered because ReplaceSweetHeatLocal takes the background from here, not from the edit
    // stage.
    bgId_ = record->BGID;
    ShowBackground(onEditStage ? SlidePanel::EditSceneBgImage.get() : sceneBg.get(), record->BGID);
    if (parent) {
        for (const auto& item : record->RoomDatas) {
            RoomMoveItem* e = BuildSceneItem(item, parent);
            // The small copy in the slot is a picture only: it takes no touches.
            if (e && !onEditStage) e->lockItem();
        }
        for (const auto& role : record->RoleDatas) {
            RoomMoveItem* e = BuildRole(role, parent);
            if (e && !onEditStage) e->lockItem();
        }
    }
    ShowButtons(true);
}

RoomMoveItem* CGItem::BuildSceneItem(const LocalRoomDataItem& item, engine::GameObject* parent) {
    return ::LocalDataManager::Instance().CreateRoomItem(item, parent);
}

RoomMoveItem* CGItem::BuildRole(const LocalRoleData& role, engine::GameObject* parent) {
    if (!roleTemplate || !parent) return nullptr;
    engine::GameObject* go = roleTemplate->Instantiate(parent);
    if (!go) return nullptr;
    go->layer = 5;  // the UI layer
    engine::GameObject* holder = go->Find("Item/Role");
    std::shared_ptr<SpineItem> spine = holder ? ::LocalDataManager::Instance().CreateSlideRoleInsance(role, holder) : nullptr;
    SlideData& slide = SlideData::Instance();
    // The id is read after the spine is created and then handed to the element, so element and
    // dictionary entry share it.
    lastRoleSceneID = slide.SlideRoleSceneID;
    auto* element = go->GetComponent<RoomMoveItem>();
    if (element) {
        element->SlideSceneID = lastRoleSceneID;
        element->moveType = RoomMoveType::Role;
        element->PoseID = role.PoseID;
        element->FaceID = role.FaceID;
    }
    // With the counter at 4 and no entry 4, the spine is stored under 4 and the counter moves to
    // 5. If entry 4 exists, it is kept and the counter stays. Roles in the small slot copies take
    // ids from this same counter.
    if (!slide.SlideSceneSpineDict.count(lastRoleSceneID)) {
        slide.SlideSceneSpineDict[lastRoleSceneID] = spine;
        ++slide.SlideRoleSceneID;
    }
    // OnClickEdit sets the flag, so only the first role built after it has its pose noted.
    // try_emplace keeps a pose already stored under that id.
    if (recordFirstPose) {
        slide.SlideScenePoseDict.try_emplace(lastRoleSceneID, role.PoseID);
        recordFirstPose = false;
    }
    go->transform()->SetLocalPosition({role.posX, role.posY, 0});
    // A negative scale mirrors the role sideways: -0.8 gives (-0.8, 0.8, 1), so it is flipped but
    // not turned upside down.
    go->transform()->SetLocalScale({role.scale, std::abs(role.scale), 1});
    return element;
}

// The save button is always shown; only its label depends on whether the slot holds a snapshot.
void CGItem::ShowButtons(bool hasSnapshot) {
    SetShown(editButton.get(), hasSnapshot);
    SetShown(deleteButton.get(), hasSnapshot);
    SetShown(saveButton.get(), true);
    SetText(saveText.get(), Zelt::Tools::GetLanguage(hasSnapshot ? kReplaceText : kSaveText));
}

// --- Buttons ---

void CGItem::OnClickSave() {
    // Set before the question is asked, so both values stay in place even if the player answers
    // no.
    GameData::Instance().workID = slotNumber;
    GameData::Instance().active = "save";
    if (IsHaveData()) {
        // The answer may come after the studio went away; then it only closes the window.
        engine::Ref<CGItem> self(this);
        Zelt::AskCallback answer = [self](bool yes) {
            if (CGItem* s = self.get()) s->OnReplaceAnswer(yes);
            else Zelt::PanelController::Instance().Close<Zelt::AskPanel>();
        };
        Zelt::PanelController::Instance().Open<Zelt::AskPanel>({answer, Zelt::Tools::GetLanguage(kAskReplace)});
        return;
    }
    CaptureHomeScene();
    Zelt::EventCenter::Broadcast(EventType::RefreshSlideItemBtnStatus);
    Zelt::AnalyticsSDK::Instance().EventTrack("Click", "click_name", std::string("ClickButton_SaveSlide"));
}

void CGItem::OnReplaceAnswer(bool yes) {
    if (yes) {
        // Clearing has to come first. CaptureHomeScene stores only when the key is absent, so the
        // old value would otherwise survive, and the new copy would be built among the old
        // children.
        ClearSlot();
        CaptureHomeScene();
    }
    Zelt::PanelController::Instance().Close<Zelt::AskPanel>();
}

void CGItem::OnClickDelete() {
    engine::Ref<CGItem> self(this);
    Zelt::AskCallback answer = [self](bool yes) {
        if (CGItem* s = self.get()) s->OnDeleteAnswer(yes);
        else Zelt::PanelController::Instance().Close<Zelt::AskPanel>();
    };
    Zelt::PanelController::Instance().Open<Zelt::AskPanel>({answer, Zelt::Tools::GetLanguage(kAskDelete)});
}

void CGItem::OnDeleteAnswer(bool yes) {
    if (yes) ClearSlot();
    Zelt::PanelController::Instance().Close<Zelt::AskPanel>();
    // Sent after either answer, not only after a deletion.
    Zelt::EventCenter::Broadcast(EventType::RefreshSlideItemBtnStatus);
}

void CGItem::OnClickEdit() {
    engine::GameObject* stage = SlidePanel::EditSceneItemParent.get();
    if (!stage) {
        engine::Log::Error("CGItem: there is no edit stage to open the snapshot on");
        return;
    }
    // Has to be set before BuildScene, which uses it up on the first role.
    recordFirstPose = true;
    Zelt::EventCenter::Broadcast(EventType::ShowSlideVericalGroup, true);
    Zelt::EventCenter::Broadcast(EventType::OnClickSlideActionBtn);
    // The slot's own snapshot comes before the preset.
    BuildScene(saved_ ? saved_ : scheme_, stage, true);
    SlidePanel::CurEditCGItem = this;
    // Needs the finished stage, since it searches the objects BuildScene has just made.
    SelectFirstRole();
}

// --- Snapshots ---

void CGItem::CaptureHomeScene() {
    // Takes the snapshot from the hub's stage, then builds the small copy in the slot from the
    // record rather than from the live objects, so the slot shows what was recorded.
    auto record = std::make_shared<SweetHeartBaby>();
    // The background is the selected scene's, as its card's record says; without a selected scene the
    // hub shows the default background.
    int bg = ConstClass::DefaultBGID;
    if (SingleTon<MakerData>::HasInstance())
        if (auto& card = MakerData::Instance().currentSelectBGGrid; card && card->localRoomData) bg = card->localRoomData->BGID;
    record->BGID = bg;
    bgId_ = bg;
    ShowBackground(sceneBg.get(), bg);

    auto& stage = MakerData::Instance().MakerSceneRoleDict;
    // Hub roles are looked up by PoseSceneID, studio roles by SlideSceneID. An unknown id gives a
    // null spine, which RecordElements accepts.
    RecordElements(StageElementsUnder(MakerPanel::RoleContent.get()), *record, [&](const RoomMoveItem& e) {
        auto it = stage.find(e.PoseSceneID);
        return it == stage.end() ? nullptr : it->second;
    });
    if (engine::GameObject* parent = SceneItemParent.get()) {
        for (const auto& item : record->RoomDatas)
            if (RoomMoveItem* e = BuildSceneItem(item, parent)) e->lockItem();
        for (const auto& role : record->RoleDatas)
            if (RoomMoveItem* e = BuildRole(role, parent)) e->lockItem();
    }
    saved_ = record;
    // An existing value is not overwritten here; replacing goes through ClearSlot, which deletes
    // the key first.
    if (!engine::SaveFile::Default().HasKey(Key())) Store(*record);
    ShowButtons(true);
}

void CGItem::Store(const SweetHeartBaby& record) {
    engine::SaveFile::Default().SetJson(Key(), nlohmann::json(record), SlideData::Instance().EncryptSettings);
}

// Removes the picture, the small copy, both records and the stored value. The preset is dropped as
// well, so the slot does not fall back to it on a later Edit.
void CGItem::ClearSlot() {
    ShowButtons(false);
    if (auto* bg = sceneBg.get()) {
        bg->SetSprite(nullptr);
        bg->gameObject()->SetActive(false);
    }
    DestroyChildren(SceneItemParent.get());
    scheme_.reset();
    saved_.reset();
    engine::SaveFile& save = engine::SaveFile::Default();
    if (save.HasKey(Key())) save.DeleteKey(Key());
}

void CGItem::SelectFirstRole() {
    SlideData& slide = SlideData::Instance();
    for (RoomMoveItem* e : StageElementsUnder(SlidePanel::EditSceneItemParent.get())) {
        if (e->moveType != RoomMoveType::Role) continue;
        // The role becomes the selected one even when its id has no spine entry; the spine
        // selection and ActAssist need that entry.
        slide.CurrentSelectRole = e;
        if (auto it = slide.SlideSceneSpineDict.find(e->SlideSceneID); it != slide.SlideSceneSpineDict.end()) {
            slide.CurrentSelectRoleSpine = it->second;
            e->ActAssist();
        }
        return;
    }
}

// Writes the edit stage back into this slot. Unlike CaptureHomeScene it stores without checking
// for the key, so the earlier snapshot is overwritten.
void CGItem::ReplaceSweetHeatLocal() {
    auto record = std::make_shared<SweetHeartBaby>();
    // The slot's own background: the one its snapshot was opened with.
    record->BGID = bgId_;
    auto& studio = SlideData::Instance().SlideSceneSpineDict;
    RecordElements(StageElementsUnder(SlidePanel::EditSceneItemParent.get()), *record, [&](const RoomMoveItem& e) {
        auto it = studio.find(e.SlideSceneID);
        return it == studio.end() ? nullptr : it->second;
    });
    saved_ = record;
    Store(*record);
    // The old small copy has to go before the new one is built, because BuildScene only adds
    // children.
    DestroyChildren(SceneItemParent.get());
    BuildScene(record, SceneItemParent.get(), false);
    Zelt::Tools::ShowToast(Zelt::Tools::GetLanguage(kStoredToast));
}
