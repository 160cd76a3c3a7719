/*
 * Runs a capsule-opening animation and fills a reward window from a record handed over at opening.
 * The animation is a chain: OnShowed picks the art and sets `step` to 0, then NextStep plays one
 * stage at a time, called again either by a finished tween or directly by the stage before. The
 * last stage broadcasts that the capsule has opened and, a little later, closes the panel. The
 * reward window has no stages: OnShow writes the record into the children found by Inited, and
 * Update hands its two effect objects to RewardPanel::SpinGlows.
 */
#include "economy/gold/DormantRewardPanels.h"

#include "economy/RewardPanel.h"
#include "economy/UiFind.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/feedback/AudioCtr.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/loader/LoaderManager.h"
#include "framework/tools/Tools.h"
#include "state/GameData.h"

namespace tw = engine::tween;

namespace {
constexpr const char* kGacha = "GachaAnimPanel";
constexpr const char* kRole = "RoleRewardPanel";
}  // namespace

// --- GachaAnimPanel ---

void GachaAnimPanel::OnInit() {
    path = "Prefabs/GachaAnimPanel";
    panelOrder = Zelt::PanelOrder::CanvasWindows;
    cacheType = Zelt::CacheType::RealTime;
}

void GachaAnimPanel::Inited() {
    engine::GameObject* root = panelObject();
    mask = economy::ComponentAt<engine::Image>(kGacha, root, "");
    if (auto* g = economy::Child(kGacha, root, "gacha")) gacha = g->transform();
    bottomHalf = economy::ComponentAt<engine::Image>(kGacha, root, "gacha/gachaDown");
    topHalf = economy::ComponentAt<engine::Image>(kGacha, root, "gacha/gachaUp");
    float w = 1920, h = 1080;
    // The 1920 by 1080 defaults stay in force when there is no launcher yet or its canvas width is
    // still zero.
    if (Zelt::GameLanuch* launcher = Zelt::GameLanuch::_instance.get(); launcher && launcher->CanvasWidth > 0) {
        w = launcher->CanvasWidth;
        h = launcher->CanvasHeight;
    }
    // The template's root is stretched over the canvas with its origin in the middle; the drop runs in
    // canvas units from the lower-left corner, so both points are taken relative to the centre.
    dropStart = {w * 2.5f / 10 - w / 2, h + 200 - h / 2};
    // On a 1920 by 1080 canvas this gives (960 - 960, 540 - 540) = (0, 0), while dropStart is (480
    // - 960, 1280 - 540) = (-480, 740), 200 units above the top edge at 540.
    dropCentre = {w * 5 / 10 - w / 2, h * 0.5f - h / 2};
}

void GachaAnimPanel::OnShowed() {
    PanelBase::OnShowed();
    engine::GameObject* root = panelObject();
    const bool rare = GameData::Instance().isRareDress;
    // The prize decides which of the two lights plays. `light` must be set before NextStep runs,
    // because Reset and the burst stage work on whichever one it holds; the other is switched off.
    light = economy::ComponentAt<engine::Image>(kGacha, root, rare ? "gacha/light_rate" : "gacha/light");
    if (auto* other = economy::Child(kGacha, root, rare ? "gacha/light" : "gacha/light_rate")) other->SetActive(false);
    if (auto* l = light.get()) l->gameObject()->SetActive(true);
    // One index serves both halves, so top and bottom come from the same row. It has to stay
    // within 0 to 5, the rows of kPairs.
    const auto& pair = kPairs[engine::Random::Range(0, 6)];
    if (Zelt::ILoader* loader = Zelt::LoaderManager::Instance().loader.get()) {
        if (auto* top = topHalf.get()) top->SetSprite(loader->GetGroupAssetsFromAB<engine::Sprite>("CapsuleToyBalls", pair[0]));
        if (auto* bottom = bottomHalf.get())
            bottom->SetSprite(loader->GetGroupAssetsFromAB<engine::Sprite>("CapsuleToyBalls", pair[1]));
    }
    step = 0;
    NextStep();
}

// Puts back everything the stages change, so that a second run starts like the first: the mask
// transparent, the capsule above the canvas, the halves closed and at full size after the last
// stage shrank them to zero, and the light opaque but scaled to nothing until its burst.
void GachaAnimPanel::Reset() {
    if (auto* m = mask.get()) m->SetColor(maskColour);
    if (auto* g = gacha.get()) {
        g->SetAnchoredPosition(dropStart);
        g->SetLocalScale({1, 1, 1});
    }
    for (engine::Image* half : {topHalf.get(), bottomHalf.get()})
        if (half) {
            half->transform()->SetAnchoredPosition({0, 0});
            half->transform()->SetLocalScale({1, 1, 1});
        }
    if (auto* l = light.get()) {
        l->transform()->SetLocalScale({0, 0, 0});
        l->SetColor(engine::Color::white());
        l->transform()->SetLocalRotation(0);
    }
}

void GachaAnimPanel::NextStep() {
    // The tween callbacks hold a Ref and test it, since a tween may finish when the panel no
    // longer exists.
    engine::Ref<GachaAnimPanel> self = this;
    auto next = [self] {
        if (GachaAnimPanel* p = self.get()) p->NextStep();
    };
    // `step` moves on before the stage runs, so a stage that calls NextStep itself, as 0 and 3 do,
    // enters the following one and not itself again. After stage 4 it is 5, and further calls do
    // nothing.
    switch (step++) {
        case 0:
            Reset();
            NextStep();
            break;
        case 1:
            // From here the chain continues only through OnComplete; without a mask no tween
            // starts and the animation stays at this stage.
            if (auto* m = mask.get()) tw::DOFade(m, 1, 0.25f).OnComplete(next);
            break;
        case 2:
            if (auto* g = gacha.get()) {
                tw::DOAnchorPosX(g, dropCentre.x, 0.5f).SetEase(tw::Ease::Linear);
                // The fall lasts 0.75 s and the sideways move 0.5 s, so the next stage hangs on
                // the fall; the capsule then opens only once it has stopped bouncing.
                tw::DOAnchorPosY(g, dropCentre.y, 0.75f).SetEase(tw::Ease::OutBounce).OnComplete(next);
                // The sound timer takes the capsule as its target, the same object KillTweens
                // passes to Kill.
                Zelt::Tools::RepeatInterval(1, 0.325f, [] { Zelt::AudioCtr::Play("bounce"); }, nullptr).SetTarget(g);
            }
            break;
        case 3:
            Zelt::AudioCtr::Play(GameData::Instance().isRareDress ? "gachaRare" : "gacha");
            if (auto* top = topHalf.get()) tw::DOAnchorPosY(top->transform(), 100, 0.125f);
            if (auto* bottom = bottomHalf.get()) tw::DOAnchorPosY(bottom->transform(), -100, 0.125f);
            // Called at once and not on completion, so the light bursts while the halves are still
            // moving apart.
            NextStep();
            break;
        case 4: {
            engine::Image* l = light.get();
            if (!l) break;
            tw::DOScale(l->transform(), 1.35f, 1).SetEase(tw::Ease::OutQuart);
            // Timeline from the start of this stage: at 0.75 s the turn ends, the halves vanish
            // and the event goes out; at 0.875 s (0.625 + 0.25) the mask is clear; at 1.25 s (0.75
            // + 0.5) the light is gone and the panel closes. Listeners are therefore told half a
            // second before the close.
            tw::DOLocalRotate(l->transform(), -30, 0.75f).SetEase(tw::Ease::OutSine).OnComplete([self] {
                GachaAnimPanel* p = self.get();
                if (!p) return;
                for (engine::Image* half : {p->topHalf.get(), p->bottomHalf.get()})
                    if (half) half->transform()->SetLocalScale({0, 0, 0});
                Zelt::EventCenter::Broadcast(EventType::GachaAnimOver);
            });
            if (auto* m = mask.get()) tw::DOFade(m, 0, 0.25f).SetDelay(0.625f).SetEase(tw::Ease::Linear);
            tw::DOFade(l, 0, 0.5f).SetDelay(0.75f).SetEase(tw::Ease::InCirc).OnComplete([self] {
                if (GachaAnimPanel* p = self.get()) p->Close();
            });
            break;
        }
        default: break;
    }
}

// Fades run on the Image, while moves, scaling and turning run on its transform, so both have to
// be killed as targets.
void GachaAnimPanel::KillTweens() {
    for (engine::Image* img : {mask.get(), topHalf.get(), bottomHalf.get(), light.get()})
        if (img) {
            tw::Kill(img);
            tw::Kill(img->transform());
        }
    if (auto* g = gacha.get()) tw::Kill(g);
}

void GachaAnimPanel::OnDestroy() {
    // The tweens go first, while the references to their targets can still be read.
    KillTweens();
    PanelBase::OnDestroy();
}

// --- RoleRewardPanel ---

void RoleRewardPanel::OnInit() {
    path = "Windows/RoleRewardPanel";
    panelOrder = Zelt::PanelOrder::Canvas;
    cacheType = Zelt::CacheType::RealTime;
}

void RoleRewardPanel::Inited() {
    engine::GameObject* root = panelObject();
    show = economy::ComponentAt<engine::Image>(kRole, root, "BG/show");
    descBg = economy::ComponentAt<engine::Image>(kRole, root, "BG/DesBg");
    num = economy::ComponentAt<engine::Text>(kRole, root, "BG/NumText");
    Des = economy::ComponentAt<engine::Text>(kRole, root, "BG/DesBg/Des");
    ownedLabel = economy::ComponentAt<engine::Text>(kRole, root, "BG/GetItemIcon/Text");
    glow = economy::ComponentAt<engine::Image>(kRole, root, "BG/ef");
    animEffect = economy::Child(kRole, root, "BG/animEffect");
    ownedBadge = economy::Child(kRole, root, "BG/GetItemIcon");
    if (auto* ok = economy::ComponentAt<engine::Button>(kRole, root, "BG/OK"))
        ok->onClick.AddListener(engine::Action<>::Keyed(this, "OK", [this] { Close(); }));
    if (auto* t = economy::ComponentAt<engine::Text>(kRole, root, "BG/title/Text")) t->SetText(Zelt::Tools::GetLanguage(10014));
    if (auto* t = ownedLabel.get()) t->SetText(Zelt::Tools::GetLanguage(10052));
}

void RoleRewardPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    std::shared_ptr<RewardPanelPtr> record;
    if (!para.empty()) {
        // The record may arrive as a shared pointer, which is then shared with the caller, or as a
        // plain value, which is copied. The pointer form of any_cast returns null on another type
        // and does not throw.
        if (auto* p = std::any_cast<std::shared_ptr<RewardPanelPtr>>(&para[0])) record = *p;
        else if (auto* v = std::any_cast<RewardPanelPtr>(&para[0])) record = std::make_shared<RewardPanelPtr>(*v);
    }
    // Also catches a shared pointer that was passed but is null. The default record lets the code
    // below read its fields without further tests.
    if (!record) {
        engine::Log::Error(std::string(kRole).append(": opened without a RewardPanelPtr"));
        record = std::make_shared<RewardPanelPtr>();
    }
    if (auto* s = show.get()) {
        s->SetSprite(record->show);
        // The native size comes from the sprite, so this has to follow SetSprite.
        s->SetNativeSize();
    }
    if (auto* b = descBg.get()) b->SetEnabled(record->showDesBg);
    if (auto* d = Des.get()) d->SetText(record->Des);
    // A count is written only for more than one piece: 3 gives "X3", while 1 or 0 leaves the text
    // as it is.
    if (record->num > 1)
        if (auto* n = num.get()) {
            n->gameObject()->SetActive(true);
            n->SetText("X" + std::to_string(record->num));
        }
    if (auto* badge = ownedBadge.get()) badge->SetActive(record->isHave);
    // The glow and the animated effect exclude each other: isRoleAnim shows one and hides the
    // other.
    if (auto* g = glow.get()) g->gameObject()->SetActive(!record->isRoleAnim);
    if (auto* e = animEffect.get()) e->SetActive(record->isRoleAnim);
}

void RoleRewardPanel::Update() {
    RewardPanel::SpinGlows(glow ? glow->gameObject() : nullptr, animEffect.get());
}
