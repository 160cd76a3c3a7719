/*
 * Fills two text fields from a record, shows its role beside them, and passes the edited texts to
 * a callback on closing. The template's objects are looked up once the window exists, and each
 * opening then loads its own record and callback into them. A missing template object is logged
 * and its part of the window skipped, so the rest still works.
 */
#include "character/EditPanel.h"

#include "character/SpineItem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "framework/feedback/InterfaceComponents.h"
#include "framework/panels/PanelController.h"
#include "state/records/LocalDataManager.h"

namespace {
// A missing object is logged and returned as null; a null root gives null without a message.
engine::GameObject* Need(engine::GameObject* root, const char* path) {
    engine::GameObject* g = root ? root->Find(path) : nullptr;
    if (!g && root) engine::Log::Error(std::string("EditPanel: the template has no \"") + path + "\"");
    return g;
}
}  // namespace

void EditPanel::OnInit() {
    PanelBase::OnInit();
    path = "Windows/EditPanel";
}

void EditPanel::Inited() {
    PanelBase::Inited();
    engine::GameObject* root = panelObject();
    if (auto* g = Need(root, "BG/CloseButton"))
        if (auto* b = g->GetComponent<engine::Button>()) b->onClick.AddListener(engine::Action<>(this, &EditPanel::OnClickClose));
    if (auto* g = Need(root, "BG/EditBG/Name")) nameText = g->GetComponent<Zelt::X2InputField>();
    if (auto* g = Need(root, "BG/EditBG/Des")) desText = g->GetComponent<Zelt::X2InputField>();
    if (auto* g = Need(root, "BG/RoleBG/mask/Role")) roleParent = g->transform();
}

void EditPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    std::shared_ptr<EditorPtr> record;
    if (!para.empty()) {
        // The pointer form of any_cast gives null on another type instead of throwing, so both
        // forms can be tried in turn.
        if (auto* p = std::any_cast<std::shared_ptr<EditorPtr>>(&para[0])) record = *p;
        else if (auto* v = std::any_cast<EditorPtr>(&para[0])) record = std::make_shared<EditorPtr>(*v);
    }
    // Cleared first, so an opening without a callback cannot call the one left by an earlier
    // opening.
    closeCallback = nullptr;
    if (para.size() > 1)
        if (auto* c = std::any_cast<EditorCloseCallback>(&para[1])) closeCallback = *c;
    if (!record) {
        engine::Log::Error("EditPanel: opened without an EditorPtr");
        return;
    }
    if (auto* f = nameText.get()) f->SetText(record->nameText);
    if (auto* f = desText.get()) f->SetText(record->desText);
    if (record->localRoleData && roleParent)
        role = LocalDataManager::Instance().CreateRoleInstance(*record->localRoleData, roleParent->gameObject());
}

void EditPanel::OnClickClose() {
    // Everything is taken from the window before it goes.
    auto result = std::make_shared<EditorPtr>();
    if (auto* f = nameText.get()) result->nameText = f->text();
    if (auto* f = desText.get()) result->desText = f->text();
    // Copied to a local because closing may destroy this window and its members. The callback runs
    // last, when it can already open another window.
    EditorCloseCallback callback = closeCallback;
    Zelt::PanelController::Instance().Close<EditPanel>();
    if (callback) callback(result);
}
