/*
 * Binds one card object to one saved role record and routes the card's buttons, the replies of
 * other windows and one tutorial event to that record. Construction finds the children by path,
 * fills them from the record and then registers for the event; listening_ tells the delete path
 * and the destructor whether that registration still has to be undone. The badge comes from two id
 * lists in GameData, and placing, editing or deleting the role marks it as touched. Window replies
 * return through weak pointers, so an instance must be owned by a shared_ptr.
 */
#include "hub/MakerRoleGridItem.h"

#include <algorithm>
#include <filesystem>

#include "character/EditPanel.h"
#include "character/SpineItem.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/LocalDataManager.h"
#include "framework/tools/Tools.h"
#include "framework/windows/AskPanel.h"
#include "hub/MakerData.h"
#include "hub/MakerPanel.h"
#include "hub/RoomMoveItem.h"
#include "state/GameData.h"
#include "state/GameEnums.h"
#include "state/records/LocalDataManager.h"

namespace {

template <class T>
T* Find(engine::GameObject* root, const char* path) {
    // A missing root, child or component all end in null, so callers test one pointer and skip
    // whatever the card lacks.
    engine::GameObject* g = root ? root->Find(path) : nullptr;
    return g ? g->GetComponent<T>() : nullptr;
}

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

// The arrival of a just-created card: after a second it grows to full size while its face fades in and the
// cover fades out; the miniature role shows last.
engine::Routine Appear(engine::Ref<engine::GameObject> card, engine::Ref<engine::CanvasGroup> cardGroup,
                       engine::Ref<engine::CanvasGroup> maskGroup, engine::Ref<engine::GameObject> roleParent) {
    // The Refs live in the routine by value and are read again after each wait, because the card
    // may be destroyed meanwhile; a lost part is skipped. Counted from the start, size and face
    // change from 1.0 to 1.5 s, the cover fades from 1.3 to 2.0 s, and the role is switched on at
    // 1.2 s, since the routine does not await the tweens.
    co_await engine::Seconds{1.0f};
    if (auto* c = card.get()) engine::tween::DOScale(c->transform(), 1.0f, 0.5f);
    if (auto* g = cardGroup.get()) engine::tween::DOFade(g, 1.0f, 0.5f);
    if (auto* m = maskGroup.get()) engine::tween::DOFade(m, 0.0f, 0.7f).SetDelay(0.3f);
    co_await engine::Seconds{0.2f};
    if (auto* r = roleParent.get()) r->SetActive(true);
}

}  // namespace

MakerRoleGridItem::MakerRoleGridItem(engine::GameObject* card, std::shared_ptr<LocalRoleData> record, bool isNewest)
    : transform(card), role(std::move(record)) {
    // Without a card or record nothing is looked up or registered; listening_ stays false, so the
    // destructor has nothing to undo.
    if (!card || !role) return;
    roleParent = card->Find("RoleBG/mask/Role");
    if (auto* b = Find<engine::Button>(card, "RoleBG/mask/RoleButton")) {
        roleButton = b;
        // The button actions hold a bare pointer to this object, so it has to live for as long as
        // its buttons can be pressed.
        b->onClick.AddListener(engine::Action<>("place", [this] { PlaceOnStage(); }));
    }
    if (auto* b = Find<engine::Button>(card, "RoleBG/mask/Edit")) b->onClick.AddListener(engine::Action<>("edit", [this] { Edit(); }));
    if (auto* b = Find<engine::Button>(card, "RoleBG/mask/Delete"))
        b->onClick.AddListener(engine::Action<>("delete", [this] { Delete(); }));
    if (auto* b = Find<engine::Button>(card, "Note")) b->onClick.AddListener(engine::Action<>("note", [this] { Note(); }));
    nameText = Find<engine::Text>(card, "Note/tip");
    descText = Find<engine::Text>(card, "Note/Des");
    cardGroup = card->GetComponent<engine::CanvasGroup>();
    maskGroup = Find<engine::CanvasGroup>(card, "MaskContent");
    New = Find<engine::Image>(card, "New");

    if (auto* t = nameText.get()) t->SetText(role->NickName.value_or(""));
    if (auto* t = descText.get()) t->SetText(role->Des.value_or(""));
    if (auto* parent = roleParent.get()) roleSkeleton = ::LocalDataManager::Instance().CreateRoleInstance(*role, parent);
    RefreshNewBadge();

    GameData& data = GameData::Instance();
    // Sets the state Appear starts from: small, face transparent, cover opaque, role off. The flag
    // is cleared once used, so the next grid build does not play the arrival again; while the
    // tutorial is unfinished it is left set.
    if (isNewest && data.isCreateRoleGirdItem && MakerPanel::TutorialFinished()) {
        card->transform()->SetLocalScale({0.3f, 0.1f, 1.0f});
        if (auto* g = cardGroup.get()) g->SetAlpha(0);
        if (auto* m = maskGroup.get()) m->SetAlpha(1);
        if (auto* r = roleParent.get()) r->SetActive(false);
        if (auto* launcher = Zelt::GameLanuch::_instance.get())
            launcher->StartRoutine(Appear(transform, cardGroup, maskGroup, roleParent));
        data.isCreateRoleGirdItem = false;
    }
    ApplyFriendLook();
    // Registered last, when the card is filled. The binding is built from the same object and
    // method wherever it is removed; keep those calls in step.
    Zelt::EventCenter::AddListener(EventType::GuideClickMakerRoleItem, Zelt::Bind(this, &MakerRoleGridItem::OnTutorialPlaceRole));
    listening_ = true;
}

MakerRoleGridItem::~MakerRoleGridItem() {
    if (listening_)
        Zelt::EventCenter::RemoveListener(EventType::GuideClickMakerRoleItem, Zelt::Bind(this, &MakerRoleGridItem::OnTutorialPlaceRole));
}

bool MakerRoleGridItem::badgeShown() const {
    auto* n = New.get();
    return n && n->gameObject()->activeSelf() && n->enabled();
}

void MakerRoleGridItem::RefreshNewBadge() {
    GameData& data = GameData::Instance();
    // A role counts as new while its SaveID is in the first list and not in the second: with new
    // ids 4 and 7 and touched id 4, only card 7 shows the badge.
    bool show = role && Contains(data.getNewHomeRole, role->SaveID) && !Contains(data.getNewHomeTouchedRole, role->SaveID);
    if (auto* n = New.get()) n->gameObject()->SetActive(show);
}

// Hides the badge at once instead of recomputing it, and hands the SaveID to GameData for cards
// built later.
void MakerRoleGridItem::MarkTouched() {
    if (auto* n = New.get()) n->gameObject()->SetActive(false);
    if (role) GameData::Instance().SetNewHomeTouchedRole(role->SaveID);
}

// Sets both sides each time, so the states saved in the prefab do not matter. A friend's role
// loses Edit and Delete, but its Note button is left alone and its name can still be changed.
void MakerRoleGridItem::ApplyFriendLook() {
    engine::GameObject* card = transform.get();
    if (!card || !role) return;
    bool friendRole = role->isFirend;
    for (const char* p : {"RoleBG/mask/Edit", "RoleBG/mask/Delete"})
        if (auto* g = card->Find(p)) g->SetActive(!friendRole);
    for (const char* p : {"RoleBG/friendBg", "Note/friendTile"})
        if (auto* g = card->Find(p)) g->SetActive(friendRole);
    if (auto* g = card->Find("RoleBG/Image")) g->SetActive(!friendRole);
}

// Returns the new stage element, or null when the stage, the template, the record or the element
// component is missing; the badge is then left as it was.
RoomMoveItem* MakerRoleGridItem::PlaceOnStage() {
    engine::GameObject* layer = MakerPanel::RoleContent.get();
    Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get();
    auto tpl = loader && layer ? loader->LoadPrefab("prefabs/MakerMoveRoleItem") : nullptr;
    if (!tpl || !role) {
        engine::Log::Error("MakerRoleGridItem: no stage or no role template to place the role on");
        return nullptr;
    }
    engine::GameObject* go = tpl->Instantiate(layer);
    auto* element = go ? go->GetComponent<RoomMoveItem>() : nullptr;
    if (!element) return nullptr;
    MakerData& maker = MakerData::Instance();
    // The element takes the number before the increment: with the counter at 5 it becomes 5 and
    // the next one gets 6.
    element->PoseSceneID = maker.SceneRoleID++;
    element->moveType = RoomMoveType::Role;
    element->SaveDataID = role->SaveID;
    std::shared_ptr<SpineItem> skeleton;
    if (auto* holder = go->Find("Item/Role")) skeleton = ::LocalDataManager::Instance().CreateRoleInstance(*role, holder);
    // An existing entry under this number is kept. Without a skeleton the element is still placed,
    // just not listed.
    if (skeleton && !maker.MakerSceneRoleDict.count(element->PoseSceneID))
        maker.MakerSceneRoleDict[element->PoseSceneID] = skeleton;
    MarkTouched();
    return element;
}

void MakerRoleGridItem::Edit() {
    // The dressing panel receives the very record this card holds, not a copy.
    std::shared_ptr<LocalRoleData> record = role;
    auto& panels = Zelt::PanelController::Instance();
    panels.Close("MakerPanel");
    panels.OpenByName("DressPanel", {PanelOpenType::Edit, record});
    MarkTouched();
}

void MakerRoleGridItem::Delete() {
    // The answer and the name window's reply may come after the hub (and this card) are gone.
    std::weak_ptr<MakerRoleGridItem> self = weak_from_this();
    Zelt::AskCallback answer = [self](bool yes) {
        if (auto card = self.lock()) card->OnDeleteConfirmed(yes);
    };
    Zelt::PanelController::Instance().Open<Zelt::AskPanel>( {answer, Zelt::Tools::GetLanguage(kDeleteQuestionId)});
}

void MakerRoleGridItem::OnDeleteConfirmed(bool yes) {
    // The question is closed for either answer; only a yes goes on.
    Zelt::PanelController::Instance().Close<Zelt::AskPanel>();
    if (!yes || !role) return;
    MarkTouched();
    // Unregistering before the card goes keeps the tutorial event from reaching a deleted role;
    // clearing the flag stops the destructor from removing the listener again.
    if (listening_) {
        Zelt::EventCenter::RemoveListener(EventType::GuideClickMakerRoleItem, Zelt::Bind(this, &MakerRoleGridItem::OnTutorialPlaceRole));
        listening_ = false;
    }
    // The file is found by SaveID: role 7 is BodySave7.data in the BodySave folder, the name
    // StoreNote's record is saved under.
    if (auto* card = transform.get()) engine::Destroy(card);
    ::LocalDataManager::Instance().DeleteFile(engine::Paths::PersistentDataPath() + "/BodySave/BodySave" +
                                              std::to_string(role->SaveID) + ".data");
}

void MakerRoleGridItem::Note() {
    // The name window shows the role beside its two texts and hands them back as typed when it closes;
    // the reply may come after the hub (and this card) are gone.
    auto in = std::make_shared<EditorPtr>();
    in->localRoleData = role;
    in->nameText = nameText.get() ? nameText->text() : std::string();
    in->desText = descText.get() ? descText->text() : std::string();
    std::weak_ptr<MakerRoleGridItem> self = weak_from_this();
    std::shared_ptr<LocalRoleData> record = role;
    // The callback owns the record but only watches the card, so the texts can be stored after the
    // card is gone. A null reply changes nothing.
    EditorCloseCallback done = [self, record](std::shared_ptr<EditorPtr> out) {
        if (!out) return;
        if (auto card = self.lock()) card->OnNoteEdited(out->nameText, out->desText);
        else if (record) StoreNote(*record, out->nameText, out->desText);  // the texts are kept all the same
    };
    Zelt::PanelController::Instance().OpenByName("EditPanel", {in, done});
}

void MakerRoleGridItem::OnNoteEdited(const std::string& name, const std::string& description) {
    if (!role) return;
    if (auto* t = nameText.get()) t->SetText(name);
    if (auto* t = descText.get()) t->SetText(description);
    StoreNote(*role, name, description);
}

// Static, so that the reply from the name window can store texts without a card. The record in
// memory keeps the new texts even if writing the file fails.
void MakerRoleGridItem::StoreNote(LocalRoleData& record, const std::string& name, const std::string& description) {
    record.NickName = name;
    record.Des = description;
    if (!Zelt::LocalDataManager::Instance().SaveData(record, "BodySave/BodySave"))
        engine::Log::Warning("MakerRoleGridItem: the role's name could not be stored");
}

void MakerRoleGridItem::OnTutorialPlaceRole() {
    engine::GameObject* layer = MakerPanel::RoleContent.get();
    // Every registered card hears this event, so the empty stage is the condition that lets just
    // one act: the first card adds a child and the others then find a count of 1.
    if (layer && layer->childCount() == 0 && transform.get()) PlaceOnStage();
}
