/*
 * Shows a new item with glows and stars, flies it onto its corner icon and plays the corner's
 * unlock animation, then ends the tutorial step and closes. The two small classes differ just in
 * the Reveal record they pass; the flow is shared. OnShowed starts PlayRevealAsync, which hands
 * over to FlyItemTo, whose completion starts PlayUnlockAsync. The feature event goes out as false
 * at the start and as true at the unlock, so a window closed in between leaves it at false.
 */
#include "tutorial/windows/GuideRevealPanel.h"

#include <string>

#include "economy/RewardPanel.h"
#include "economy/UiFind.h"
#include "engine/core/RectTransform.h"
#include "engine/media/Animator.h"
#include "engine/time/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/events/EventCenter.h"
#include "framework/tables/LanguageManager.h"
#include "framework/tools/Tools.h"
#include "tutorial/windows/GuideWindows.h"

namespace tw = engine::tween;

namespace {

void SetAlpha(engine::Image* image, float a) {
    engine::Color c = image->color();
    c.a = a;
    image->SetColor(c);
}

}  // namespace

// The capsule shrinks to a scale of 0.51 on its flight to the corner, while the friend item below
// ends at 1.0.
GuideCapsulePanel::GuideCapsulePanel()
    : GuideRevealPanel(Reveal{"Windows/GuideCapsulePanel", "LeftBottom/CapsuleNormal", EventType::GuideSetCapsuleActive,
                              false, 0.51f, true, false}) {}

GuideFriendPanel::GuideFriendPanel()
    : GuideRevealPanel(Reveal{"Windows/GuideFriendPanel", "LeftBottom/FriendNormal", EventType::GuideSetGachaFriendActive,
                              true, 1.0f, false, true}) {}

void GuideRevealPanel::OnInit() {
    path = reveal_.path;
    panelOrder = Zelt::PanelOrder::CanvasWindows;
    isLoading = false;
}

void GuideRevealPanel::Inited() {
    engine::GameObject* root = panelObject();
    // Kept in a local string because `o` points into it for the rest of the method.
    const std::string owner = PanelName();
    const char* o = owner.c_str();
    using economy::Child;
    using economy::ComponentAt;
    LeftBottom = Child(o, root, "LeftBottom");
    titleEn = Child(o, root, "Center/BG/title/en");
    titleCn = Child(o, root, "Center/BG/title/cn");
    titleGroup = Child(o, root, "Center/BG/title");
    itemBg = ComponentAt<engine::Image>(o, root, "Center/BG/itemBg");
    cornerIcon = ComponentAt<engine::Image>(o, root, reveal_.cornerIcon);
    ef = ComponentAt<engine::Image>(o, root, "Center/BG/ef");
    animEffect = ComponentAt<engine::Image>(o, root, "Center/BG/animEffect");
    Mask = ComponentAt<engine::Button>(o, root, "Mask");
    unlockAnimator = ComponentAt<engine::Animator>(o, root, "LeftBottom");
    if (auto* t = ComponentAt<engine::Text>(o, root, "Center/BG/tapText")) t->SetText(Zelt::Tools::GetLanguage(kTapTextId));
    // Taps are off until PlayUnlockAsync has waited out the animation.
    if (auto* m = Mask.get()) m->SetInteractable(false);
    if (auto* a = unlockAnimator.get()) {
        a->speed = 0;  // held at its first frame until the unlock
        // PlayUnlockAsync waits this long. The current clip counts first, then the default clip;
        // with neither it is 0 and the unlock wait has no length.
        unlockSeconds = a->currentClip() ? a->currentClipLength() : (a->defaultClip() ? a->defaultClip()->length : 0.0f);
    }
    bool chinese = economy::IsChinese(Zelt::LanguageManager::Instance().TargetLanguage);
    if (auto* t = (chinese ? titleCn : titleEn).get()) t->SetActive(true);
    // Made transparent through its colour, which leaves its transform usable as the target of the
    // flight. PlayUnlockAsync brings the alpha back.
    if (auto* icon = cornerIcon.get()) SetAlpha(icon, 0);
    if (reveal_.maskEndsStep)
        if (auto* m = Mask.get()) m->onClick.AddListener(engine::Action<>(this, &GuideRevealPanel::OnClickMask));
}

void GuideRevealPanel::OnShowed() {
    PanelBase::OnShowed();
    StartRoutine(PlayRevealAsync());
    StartStars();
}

engine::Routine GuideRevealPanel::PlayRevealAsync() {
    if (reveal_.hideCornerAtReveal) SetCornerChildrenActive(false);
    for (engine::Image* e : {ef.get(), animEffect.get()})
        if (e) e->gameObject()->SetActive(true);
    if (reveal_.hideCornerAtReveal)
        if (auto* icon = cornerIcon.get()) icon->gameObject()->SetActive(false);
    if (auto* t = titleGroup.get()) t->SetActive(true);
    Zelt::EventCenter::Broadcast(reveal_.featureEvent, false);
    co_await engine::Seconds(kRevealSeconds);
    for (int group = 1; group <= 3; ++group) StopStars(group);
    for (engine::Image* e : {ef.get(), animEffect.get()})
        if (e) e->gameObject()->SetActive(false);
    if (auto* t = titleGroup.get()) t->SetActive(false);
    engine::Ref<GuideRevealPanel> self = this;
    // This routine ends here; the unlock is a new routine started by the flight's completion,
    // provided the window still exists.
    FlyItemTo(itemBg.get(), cornerIcon.get(), kFlySeconds, reveal_.flyScale, [self] {
        if (auto* w = self.get()) w->StartRoutine(w->PlayUnlockAsync());
    });
}

void GuideRevealPanel::FlyItemTo(engine::Image* item, engine::Image* target, float seconds, float scale,
                                 std::function<void()> then) {
    if (!item || !target) {
        // A template without either cannot fly; the unlock still comes, so the step still ends.
        if (then) then();
        return;
    }
    engine::RectTransform* rect = item->transform();
    // The target's position is read once, at take-off; a corner that moves during the flight is
    // not followed.
    tw::DOMove(rect, target->transform()->position(), seconds);
    // Fades to 0.2, not to nothing, so PlayUnlockAsync still has to switch the item off.
    tw::DOFade(item, 0.2f, seconds);
    engine::Ref<GuideRevealPanel> self = this;
    // Move, fade and scale last equally long, and the scale alone carries the callback, so `then`
    // runs once per flight.
    tw::DOScale(rect, scale, seconds).OnComplete([self, then] {
        if (self.get() && then) then();
    });
}

engine::Routine GuideRevealPanel::PlayUnlockAsync() {
    // The flag sets the order. When it is set, the feature event goes out first and the item
    // vanishes before the animation; otherwise the item stays over the corner during the animation
    // and is switched off after the wait.
    if (reveal_.hideItemBeforeUnlock) {
        Zelt::EventCenter::Broadcast(reveal_.featureEvent, true);
        if (auto* i = itemBg.get()) i->gameObject()->SetActive(false);
        if (auto* a = unlockAnimator.get()) a->speed = 1;
    } else {
        if (auto* a = unlockAnimator.get()) a->speed = 1;
        // The icon is itself a child of LeftBottom, so this also undoes the hiding done in
        // PlayRevealAsync.
        SetCornerChildrenActive(true);
        Zelt::EventCenter::Broadcast(reveal_.featureEvent, true);
    }
    co_await engine::Seconds(unlockSeconds);
    if (!reveal_.hideItemBeforeUnlock)
        if (auto* i = itemBg.get()) i->gameObject()->SetActive(false);
    if (auto* icon = cornerIcon.get()) icon->SetColor(engine::Color::white());
    if (auto* m = Mask.get()) m->SetInteractable(true);
    // The step ends while the window is still open, and Close follows. If a tap on the mask has
    // already ended it, this call does nothing.
    EndStep();
    if (auto* icon = cornerIcon.get()) SetAlpha(icon, 1);
    Close();
}

void GuideRevealPanel::EndStep() {
    // Once: a tap on "Mask" in the moment the window ends the step must not end the next one too.
    if (stepEnded_) return;
    // Set before the call, so a path that leads back here from CallClickEvent finds the step
    // already ended.
    stepEnded_ = true;
    guidewindows::CallClickEvent();
}

void GuideRevealPanel::OnClickMask() { EndStep(); }

void GuideRevealPanel::SetCornerChildrenActive(bool on) {
    if (auto* corner = LeftBottom.get())
        for (engine::GameObject* child : corner->children()) child->SetActive(on);
}

// Looked up on each call instead of being kept; without a root object the result is null.
engine::GameObject* GuideRevealPanel::Star(int group) const {
    engine::GameObject* root = panelObject();
    return root ? root->Find("Center/BG/star" + std::to_string(group)) : nullptr;
}

void GuideRevealPanel::StartStars() {
    guidewindows::ForEachImageChild(Star(1), [](engine::Image* s) { BurstStar(s, 1.25f); });
    guidewindows::ForEachImageChild(Star(2), [](engine::Image* s) { TwinkleStar(s, 1); });
}

void GuideRevealPanel::StopStars(int group) { guidewindows::ForEachImageChild(Star(group), &guidewindows::StopStar); }

void GuideRevealPanel::SpinEffects() {
    RewardPanel::SpinGlows(ef ? ef->gameObject() : nullptr, animEffect ? animEffect->gameObject() : nullptr);
}

// Keeps running after the reveal has switched both effects off, until the window goes.
void GuideRevealPanel::Update() { SpinEffects(); }

void GuideRevealPanel::BurstStar(engine::Image* star, float factor) { RewardPanel::BurstStar(star, factor); }
void GuideRevealPanel::TwinkleStar(engine::Image* star, float factor) { RewardPanel::TwinkleStar(star, factor); }

void GuideRevealPanel::OnDestroy() {
    // The flight and the stars end with the window (the routines already do, being the window's).
    if (auto* i = itemBg.get()) {
        // Two kills because the tweens hang on different objects: move and scale on the transform,
        // the fade on the image.
        tw::Kill(i->transform());
        tw::Kill(i);
    }
    for (int group = 1; group <= 3; ++group) StopStars(group);
    PanelBase::OnDestroy();
}
