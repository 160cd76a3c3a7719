/*
 * Fills and wires two yes/no windows that share one layout: SetTexts puts localized strings on the
 * labels, and BindButtons ties the two buttons to the panel's own methods. Both panels do this in
 * Inited, while OnInit only sets the window's path, order and cache type. The second window also
 * reloads the stored partner table and then picks its visitor from it, in that order, because the
 * visitor is a record of that table. Either button closes the window, and yes goes on to open
 * another panel by name.
 */
#include "economy/partner/NoticePanels.h"

#include "character/SpineItem.h"
#include "economy/UiFind.h"
#include "economy/partner/PartnerProgress.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/tools/Tools.h"
#include "state/ConstClass.h"
#include "state/MakerCommonData.h"
#include "state/Registries.h"
#include "state/records/LocalDataManager.h"
#include "state/records/SavedRecords.h"

using economy::Child;
using economy::ComponentAt;

namespace {

// The title, the message and the two buttons' labels (each button's first text child).
void SetTexts(const char* owner, engine::GameObject* root, int title, int message, const char* messagePath, int yes, int no) {
    // A path without a text component is passed over, so one gap in the layout still leaves the
    // other labels filled.
    auto set = [&](const std::string& path, int id) {
        if (auto* t = ComponentAt<engine::Text>(owner, root, path)) t->SetText(Zelt::Tools::GetLanguage(id));
    };
    set("BG/Title/Text", title);
    set(messagePath, message);
    for (auto [path, id] : {std::pair{"BG/YesBtn", yes}, std::pair{"BG/NoBtn", no}}) {
        engine::GameObject* button = Child(owner, root, path);
        if (!button) continue;
        auto labels = button->GetComponentsInChildren<engine::Text>(true);
        if (labels.empty()) engine::Log::Error(std::string(owner) + ": \"" + path + "\" has no label");
        else labels.front()->SetText(Zelt::Tools::GetLanguage(id));
    }
}

// P is deduced from the panel pointer, so the method pointers keep the concrete class and each
// panel can pass its own non-virtual handlers.
template <class P>
void BindButtons(const char* owner, P* panel, void (P::*yes)(), void (P::*no)()) {
    engine::GameObject* root = panel->panelObject();
    if (auto* b = ComponentAt<engine::Button>(owner, root, "BG/YesBtn")) b->onClick.AddListener(engine::Action<>(panel, yes));
    if (auto* b = ComponentAt<engine::Button>(owner, root, "BG/NoBtn")) b->onClick.AddListener(engine::Action<>(panel, no));
}

}  // namespace

// --- NoticeNormalPanel ---

void NoticeNormalPanel::OnInit() {
    path = "Windows/NoticeNormalPanel";
    panelOrder = Zelt::PanelOrder::Canvas;
    cacheType = Zelt::CacheType::RealTime;
}

void NoticeNormalPanel::Inited() {
    SetTexts("NoticeNormalPanel", panelObject(), 10019, 10098, "BG/DesTip", 10043, 10044);
    BindButtons("NoticeNormalPanel", this, &NoticeNormalPanel::OnClickYes, &NoticeNormalPanel::OnClickNo);
}

void NoticeNormalPanel::OnShow(const engine::Args& para) { PanelBase::OnShow(para); }

void NoticeNormalPanel::OnClickYes() {
    // This window and the partner screen are both closed before the capsules open, so neither is
    // left beneath the new panel.
    Close();
    Zelt::PanelController::Instance().Close("FriendPanel");
    economy::OpenByName("NoticeNormalPanel", "GachaPanel");
}

void NoticeNormalPanel::OnClickNo() { Close(); }

// --- NoticePartnerPanel ---

void NoticePartnerPanel::OnInit() {
    path = "Windows/NoticePartnerPanel";
    panelOrder = Zelt::PanelOrder::Canvas;
    cacheType = Zelt::CacheType::RealTime;
    isLoading = false;
}

void NoticePartnerPanel::Inited() {
    engine::GameObject* root = panelObject();
    SetTexts("NoticePartnerPanel", root, 10155, 10100, "BG/DesTip", 10101, 10102);
    if (auto* t = ComponentAt<engine::Text>("NoticePartnerPanel", root, "BG/DesVisitor")) t->SetText(Zelt::Tools::GetLanguage(10099));
    BindButtons("NoticePartnerPanel", this, &NoticePartnerPanel::OnClickYes, &NoticePartnerPanel::OnClickNo);
    // Must run before ShowVisitor, which reads the live table refilled here. The result is
    // ignored: when nothing can be read, the live table keeps its present rows and the visitor is
    // picked from those.
    LoadPartnerProgress();
    ShowVisitor();
}

void NoticePartnerPanel::OnDestroy() {
    visitorRole.reset();
    PanelBase::OnDestroy();
}

void NoticePartnerPanel::OnClickYes() {
    Close();
    economy::OpenByName("NoticePartnerPanel", "FriendPanel");
}

void NoticePartnerPanel::OnClickNo() { Close(); }

void NoticePartnerPanel::LoadPartnerProgress() { partner::LoadStoredOnly(); }

void NoticePartnerPanel::ShowVisitor() {
    auto& live = MakerCommonData::Instance().PartnerTable;
    // Leaving here also protects the save: getNewPartner stores the live table on every path, so
    // walking an empty one would overwrite the stored progress with an empty map.
    if (live.empty()) {
        engine::Log::Warning("NoticePartnerPanel: no partner is known yet; there is no visitor to show");
        return;
    }
    // The walk that brings the next partner (the last one when every partner is befriended); it saves.
    PartnerTable* visitor = PartnerData::Instance().getNewPartner();
    if (!visitor) return;
    // The id is kept rather than the pointer, because a later refill of the live table clears the
    // record it points to.
    visitorId = visitor->ID;
    engine::GameObject* root = panelObject();
    LocalRoleData role;
    role.RoleDataIDList(visitor->dressId);
    role.HairColor = partner::HairColor(visitor->ID);
    if (engine::GameObject* holder = Child("NoticePartnerPanel", root, "BG/PartnerParent")) {
        visitorRole = LocalDataManager::Instance().CreateRoleInstance(role, holder);
        // The figure is taken to be the holder's first child. Only x and y are scaled; z stays 1.
        if (holder->childCount() > 0) holder->GetChild(0)->transform()->SetLocalScale({ConstClass::PartnerScaleValue, ConstClass::PartnerScaleValue, 1});
    }
    if (auto* name = ComponentAt<engine::Text>("NoticePartnerPanel", root, "BG/DesName")) {
        name->SetText(Zelt::Tools::GetLanguage(visitor->nameId));
        Zelt::Tools::CreateLink(name);
    }
}

std::string NoticePartnerPanel::GetHairColor(int id) { return partner::HairColor(id); }
