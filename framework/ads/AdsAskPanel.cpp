/*
 * Fills the ad-offer window from its argument record and passes the player's answer on. Inited
 * looks up the template's widgets and connects the buttons, OnShow copies texts and callbacks into
 * the panel, and the button handlers use those copies later.
 */
#include "framework/ads/AdsAskPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsController.h"
#include "framework/ads/AdsInsert.h"
#include "framework/tools/Tools.h"

namespace Zelt {

namespace {
// Null when the root, the child or the component is absent; only a missing component goes
// unlogged. Callers test the result, so an incomplete template loses just the affected part.
template <class T>
T* Child(engine::GameObject* root, std::string_view path) {
    engine::GameObject* g = root ? root->Find(path) : nullptr;
    if (!g) {
        engine::Log::Error("AdsAskPanel: the template has no \"" + std::string(path) + "\"");
        return nullptr;
    }
    return g->GetComponent<T>();
}
void SetText(engine::GameObject* root, std::string_view path, int id) {
    if (auto* t = Child<engine::Text>(root, path)) t->SetText(Tools::GetLanguage(id));
}
}  // namespace

void AdsAskPanel::OnInit() { path = "Windows/AdsAskPanel"; }

void AdsAskPanel::Inited() {
    engine::GameObject* root = panelObject();
    show = Child<engine::Image>(root, "BG/show");
    if (auto* ef = root ? root->Find("BG/ef") : nullptr) glow = ef->transform();
    Des = Child<engine::Text>(root, "BG/Des");
    numTextLabel = Child<engine::Text>(root, "BG/NumText");
    SetText(root, "BG/title/Text", 10019);
    SetText(root, "BG/YesButton/Text", 10043);
    SetText(root, "BG/NoButton/Text", 10044);
    if (auto* yes = Child<engine::Button>(root, "BG/YesButton")) yes->onClick.AddListener({this, &AdsAskPanel::PlayAds});
    if (auto* no = Child<engine::Button>(root, "BG/NoButton")) no->onClick.AddListener({this, &AdsAskPanel::OnNoClicked});
}

void AdsAskPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    // The pointer form of any_cast yields null for a wrong type instead of throwing, so it shares
    // the error path with empty arguments.
    const AdsAskPanelPtr* ptr = para.empty() ? nullptr : std::any_cast<AdsAskPanelPtr>(&para[0]);
    if (!ptr) {
        engine::Log::Error("AdsAskPanel: opened without an AdsAskPanelPtr");
        return;
    }
    if (auto* image = show.get()) {
        image->SetSprite(ptr->show);
        image->SetNativeSize();
    }
    adsFrom = ptr->AdsFrom;
    if (auto* d = Des.get()) d->SetText(ptr->Des);
    acceptCallback = ptr->adsCallBack;
    declineCallback = ptr->noCallBack;
    if (auto* label = numTextLabel.get()) {
        // An amount of 3 reads "X3"; 1 or less hides the label.
        bool many = ptr->NumText > 1;
        // The amount reads as the reward window writes counts.
        if (many) label->SetText("X" + std::to_string(ptr->NumText));
        label->gameObject()->SetActive(many);
    }
}

void AdsAskPanel::Update() {
    // One degree a frame, clockwise on screen, whatever the frame time.
    if (auto* g = glow.get()) g->SetLocalRotation(g->localRotation() - 1.0f);
}

void AdsAskPanel::PlayAds() {
    auto& insert = AdsInsert::Instance();
    insert._RewardLocation = RewardLocation::adstranscoin;
    bool fromSign = adsFrom == "sign";
    if (fromSign) {
        insert._RewardLocation = RewardLocation::sign;
        AdsGameState::SetFirstRewardID(777);
    }
    IAds* ads = AdsController::Instance().AdsInstance();
    if (!ads) {
        engine::Log::Error("AdsAskPanel: no ad implementation is installed");
        return;
    }
    // The callback is passed as a copy, so it is still here for another try when no video starts.
    if (ads->PlayStimulateAds(acceptCallback, adsFrom, fromSign ? DontRequireLocation::Signin : DontRequireLocation::None))
        Close();
}

void AdsAskPanel::OnNoClicked() {
    // Copied first, so nothing of the panel is touched after Close.
    auto decline = declineCallback;
    Close();
    if (decline) decline();
}

}  // namespace Zelt
