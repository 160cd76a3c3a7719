/*
 * Runs the age question from building its buttons to reporting the answer. OnInit loads the button
 * template and picks the test group, Inited wires the window and dresses the model, and OnShow
 * fills the list. A tap reaches SwitchState through the static Instance; from there one group
 * waits for the OK button and the other schedules the confirmation itself. Both routes end in
 * OkButtonOnClick, which relies on selectedItem having been set first.
 */
#include "screens/AgePanel.h"

#include "character/SpineItem.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "framework/ads/Analytics.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/tables/CommonData.h"
#include "screens/ScreenUi.h"
#include "state/ConstClass.h"
#include "state/MakerCommonData.h"
#include "state/records/SavedRecords.h"

namespace {
// Serves as the log prefix for child lookups and as the name the window closes itself by, so it
// must equal the registered type name.
constexpr const char* kName = "AgePanel";
}

engine::Ref<AgePanel> AgePanel::Instance;

// --- AgeItem ---

AgePanel::AgeItem::AgeItem(engine::GameObject* root, const std::string& text) : AgeItem(root, text, text) {}

// Caption and reported value are separate so that a translated caption can still report a fixed
// word. With a null root the item keeps its value but has no widgets, which is why the other
// methods test each reference.
AgePanel::AgeItem::AgeItem(engine::GameObject* root, const std::string& text, const std::string& value)
    : mAge(value) {
    if (!root) return;
    if (auto* frame = screens::Child("AgeItem", root, "SelectImg")) {
        selectFrame = frame->transform();
        selectImage = frame->GetComponent<engine::Image>();
    }
    label = screens::ComponentAt<engine::Text>("AgeItem", root, "SelectImg/Text");
    if (auto* t = label.get()) t->SetText(text);
    mBtn = root->GetComponent<engine::Button>();
    itemImage = root->GetComponent<engine::Image>();
}

void AgePanel::AgeItem::OnSelect() {
    // The frame slides 40 units left of its resting place, and the caption moves along as its
    // child.
    if (auto* f = selectFrame.get()) f->SetAnchoredPosition({-40, 0});
    if (auto* i = selectImage.get()) i->SetEnabled(true);
    if (auto* i = itemImage.get()) i->SetEnabled(false);
}

void AgePanel::AgeItem::DIsSelect() {
    if (auto* f = selectFrame.get()) f->SetAnchoredPosition({0, 0});
    if (auto* i = selectImage.get()) i->SetEnabled(false);
    if (auto* i = itemImage.get()) i->SetEnabled(true);
}

// --- AgePanel ---

void AgePanel::OnInit() {
    Instance = this;
    panelOrder = Zelt::PanelOrder::CanvasTips;
    path = "Windows/AgePanel";
    // Loaded here because AddItem copies it for each button; without it the window still opens,
    // but its items have no buttons.
    if (auto& loader = Zelt::LoaderManager::Instance().loader) ageItemTemplate = loader->LoadPrefab("prefabs/AgeItem");
    if (!ageItemTemplate) engine::Log::Error("AgePanel: no age button template \"prefabs/AgeItem\"");
    // Decides the group once for this window; CreateAgeItems and SwitchState both branch on it and
    // have to agree.
    IsO = Zelt::CommonData::Instance().ABTest == 0;
}

void AgePanel::Inited() {
    using namespace screens;
    engine::GameObject* root = panelObject();
    okButton = ComponentAt<engine::Button>(kName, root, "BG/OkButton");
    // OK stays dead until the first choice, when EnableOkButton turns it on.
    if (auto* b = okButton.get()) b->SetInteractable(false);
    if (auto* g = Child(kName, root, "BG/Grid")) {
        grid = g->transform();
        gridLayout = g->GetComponent<engine::VerticalLayoutGroup>();
    }
    if (auto* g = Child(kName, root, "BG/PlayerContent")) modelParent = g->transform();
    okImage = ComponentAt<engine::Image>(kName, root, "BG/OkButton");
    okSureImage = ComponentAt<engine::Image>(kName, root, "BG/OkButton/SureImg");
    titleText = ComponentAt<engine::Text>(kName, root, "BG/TitleBg/Text");
    if (auto* t = titleText.get()) t->SetText(Zelt::Tools::GetLanguage(kTitleTextId));
    // The listener holds a reference that it checks on each click, not a bare this pointer.
    engine::Ref<AgePanel> self = this;
    if (auto* b = okButton.get()) b->onClick.AddListener([self] { if (AgePanel* p = self.get()) p->OkButtonOnClick(); });

    auto& common = MakerCommonData::Instance();
    LocalRoleData record;
    record.RoleDataIDList(ParseGlobalIntList("AgePanelSuit", common.GlobalValue("AgePanelSuit")));
    // Without this global the hair colour stays unset, and CreateRoleInstance passes an empty
    // string instead.
    if (const std::string* hair = common.GlobalValue("AgePanelHairColor")) record.HairColor = *hair;
    if (auto* parent = modelParent.get()) model = CreateRoleInstance(record, parent->gameObject());
}

void AgePanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    CreateAgeItems();
}

std::shared_ptr<SpineItem> AgePanel::CreateRoleInstance(const LocalRoleData& data, engine::GameObject* parent) {
    auto role = std::make_shared<SpineItem>(ConstClass::DefaultRole, parent, true);
    const auto& table = MakerCommonData::Instance().DressTableData;
    // An unset garment list leaves the character in its default state, and only the colours below
    // are applied.
    if (data.roleData)
        for (int id : *data.roleData) {
            auto row = table.find(id);
            // Only ids whose table row says body are skipped; an id with no row at all is still
            // handed to WearOn.
            if (row != table.end() && row->second.BigEquipTypeID == BigEquipType::Body) continue;
            role->WearOn(std::to_string(id));
        }
    role->HairColorID(data.HairColor.value_or(""));
    role->BodyColorID(data.BodyColor.value_or(""));
    return role;
}

std::shared_ptr<AgePanel::AgeItem> AgePanel::AddItem(const std::string& text, const std::string& value) {
    engine::GameObject* copy =
        ageItemTemplate && grid ? engine::Instantiate(*ageItemTemplate, grid->gameObject()) : nullptr;
    auto item = std::make_shared<AgeItem>(copy, text, value);
    list_AgeItem.push_back(item);
    if (auto* b = item->mBtn.get()) {
        // The list owns the item; the listener holds it weakly so that the button does not keep it
        // alive.
        std::weak_ptr<AgeItem> weak = item;
        b->onClick.AddListener([weak] {
            AgePanel* panel = Instance.get();
            if (auto it = weak.lock(); it && panel) panel->SwitchState(it);
        });
    }
    return item;
}

void AgePanel::CreateAgeItems() {
    // The list is built once; a reopened window keeps its buttons.
    if (!list_AgeItem.empty()) return;
    // This group gets the six ranges, each reporting its own caption, and keeps the OK button.
    if (IsO) {
        for (auto& range : ageRanges) AddItem(range, range);
        return;
    }
    if (auto* layout = gridLayout.get()) {
        // The other group fits a seventh button, so the gap between buttons is removed and the
        // layout marked for recalculation before they are added.
        layout->spacing = 0;
        layout->SetDirty();
    }
    for (auto& range : ageRanges) AddItem(range, range);
    // The caption follows the language, but analytics receives "NotTellYou" in all of them.
    AddItem(Zelt::Tools::GetLanguage(kNotTellTextId), "NotTellYou");
    if (auto* ok = screens::Child(kName, panelObject(), "BG/OkButton")) ok->SetActive(false);
}

void AgePanel::SwitchState(const std::shared_ptr<AgeItem>& item) {
    if (IsO) {
        EnableOkButton();
        // Tapping "7-9" and then "13-15" restores the first button before marking the second.
        // Tapping the same one again skips the restore and just marks it once more.
        if (selectedItem && selectedItem != item) selectedItem->DIsSelect();
        selectedItem = item;
        item->OnSelect();
        return;
    }
    selectedItem = item;
    // All buttons are locked after the first tap, so a second one can neither change the answer
    // nor schedule another confirmation during the delay.
    for (auto& i : list_AgeItem)
        if (auto* b = i->mBtn.get()) b->SetInteractable(false);
    engine::Ref<AgePanel> self = this;
    Invoke("OkButtonOnClick", kConfirmDelay, [self] { if (AgePanel* p = self.get()) p->OkButtonOnClick(); });
}

void AgePanel::EnableOkButton() {
    // Runs on every tap in the OK group; repeating it changes nothing.
    if (auto* b = okButton.get()) b->SetInteractable(true);
    // The template marks the disabled OK button with a grey material; the default one draws it in colour.
    if (auto* i = okSureImage.get()) i->SetMaterial(nullptr);
    if (auto* i = okImage.get()) i->SetMaterial(nullptr);
}

void AgePanel::OkButtonOnClick() {
    if (!selectedItem) return;  // nothing chosen yet: nothing to report
    // The answer is sent before the window is asked to close, while the selection is still at
    // hand.
    Zelt::AnalyticsSDK::Instance().EventTrack("Age", "age", selectedItem->mAge);
    engine::Log::Info("AgePanel: age answered " + selectedItem->mAge);
    Zelt::PanelController::Instance().Close(kName);
}
