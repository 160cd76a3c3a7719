/*
 * Collects four typed digits into a row of slots and, once the fourth is in, checks them as a
 * year. Inited binds the children and wires the buttons; from then on `count` is the shared state,
 * the slot the next digit goes to, and EnterDigit, DeleteDigit and ClearDigits keep it in step
 * with the texts and underlines. The fourth digit starts the CheckYear routine, which reads the
 * year back from the slot texts and either closes the window with its broadcasts or shakes the
 * card and empties the slots.
 */
#include "tutorial/windows/GuideBornPanel.h"

#include <charconv>
#include <string>

#include "economy/UiFind.h"
#include "engine/assets/Material.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/Analytics.h"
#include "framework/events/EventCenter.h"
#include "framework/tools/Tools.h"
#include "state/GameData.h"

namespace tw = engine::tween;

namespace {
constexpr const char* kOwner = "GuideBornPanel";
constexpr float kCheckPause = 0.2f;
}  // namespace

// `tm_year` counts from 1900, so 125 gives 2025. It is read at each check, so a window left open
// over New Year accepts the new year.
int GuideBornPanel::MaxYear() { return engine::Time::LocalNow().tm_year + 1900; }

void GuideBornPanel::OnInit() {
    path = "Windows/GuideBornPanel";
    panelOrder = Zelt::PanelOrder::CanvasWindows;
    isLoading = false;
}

void GuideBornPanel::Inited() {
    engine::GameObject* root = panelObject();
    using economy::Child;
    using economy::ComponentAt;
    if (auto* g = Child(kOwner, root, "Bg")) Bg = g->transform();
    bannerText = ComponentAt<engine::Text>(kOwner, root, "Bg/banner/Text");
    please = ComponentAt<engine::Text>(kOwner, root, "Bg/description/please");
    tip = ComponentAt<engine::Text>(kOwner, root, "Bg/description/tip");
    if (auto* t = bannerText.get()) t->SetText(Zelt::Tools::GetLanguage(kBannerTextId));
    if (auto* t = please.get()) t->SetText(Zelt::Tools::GetLanguage(kPleaseTextId));
    if (auto* t = tip.get()) t->SetText(Zelt::Tools::GetLanguage(kTipTextId));
    for (int i = 0; i < 4; ++i) {
        engine::Log::Info("line" + std::to_string(i));
        lines[i] = ComponentAt<engine::Image>(kOwner, root, "Bg/description/line" + std::to_string(i));
        nums[i] = ComponentAt<engine::Text>(kOwner, root, "Bg/description/num" + std::to_string(i));
    }
    for (int i = 0; i < 10; ++i) {
        engine::Button* b = ComponentAt<engine::Button>(kOwner, root, "Bg/numbers/" + std::to_string(i));
        numbers[i] = b;
        if (!b) continue;
        // The digit is the button's own name.
        const std::string& name = b->gameObject()->name();
        int digit = 0;
        // The whole name must be a number: "7" gives 7, while "7a" stops before the end and an
        // empty name fails. Such a button stays without a listener.
        auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), digit);
        if (ec != std::errc() || p != name.data() + name.size()) continue;
        engine::Ref<GuideBornPanel> self = this;
        // The key carries the button's name ("digit7"), so the ten listeners of this window stay
        // distinct.
        b->onClick.AddListener(engine::Action<>::Keyed(this, "digit" + name, [self, digit] {
            if (auto* w = self.get()) w->EnterDigit(digit);
        }));
    }
    // The keypad's buttons share one material of their own, so greying it changes no other window.
    if (auto* first = numbers[0].get())
        if (auto* img = first->gameObject()->GetComponent<engine::Image>(); img && img->material()) {
            auto own = std::make_shared<engine::Material>(*img->material());
            for (auto& b : numbers)
                if (auto* button = b.get())
                    if (auto* i = button->gameObject()->GetComponent<engine::Image>()) i->SetMaterial(own);
        }
    closeButton = ComponentAt<engine::Button>(kOwner, root, "Bg/close");
    deleteButton = ComponentAt<engine::Button>(kOwner, root, "Bg/numbers/delete");
    if (auto* b = closeButton.get()) b->onClick.AddListener(engine::Action<>(this, &GuideBornPanel::OnClose));
    if (auto* b = deleteButton.get()) b->onClick.AddListener(engine::Action<>(this, &GuideBornPanel::DeleteDigit));
}

// Leaving without a year sends GuideContinueRewardAnim but not GuideOver, and neither marks the
// age question as asked nor tracks anything; that belongs to an accepted year in CheckYear.
void GuideBornPanel::OnClose() {
    Close();
    Zelt::EventCenter::Broadcast(EventType::GuideContinueRewardAnim);
}

void GuideBornPanel::EnterDigit(int digit) {
    // For 1987 the 7 arrives with `count` at 3, fills slot 3 and makes `count` 4, which starts the
    // check. The clamp keeps the index inside the four slots even when `count` is already 4.
    int position = std::clamp(count, 0, 3);
    if (auto* t = nums[position].get()) t->SetText(std::to_string(digit));
    if (auto* l = lines[position].get()) l->gameObject()->SetActive(false);
    count = position + 1;
    if (count == 4) StartRoutine(CheckYear());
}

void GuideBornPanel::DeleteDigit() {
    // `count` points past the last digit, so it steps back before the slot is emptied: from 3 it
    // becomes 2 and slot 2 is cleared. At 0 it stays 0 and the first slot is just emptied again.
    count = std::clamp(count - 1, 0, 3);
    if (auto* t = nums[count].get()) t->SetText("");
    if (auto* l = lines[count].get()) l->gameObject()->SetActive(true);
    if (auto* t = tip.get()) t->SetText(Zelt::Tools::GetLanguage(kTipTextId));
}

void GuideBornPanel::SwitchKeypad(bool on) {
    // Without button 0 or its image there is no material to grey, and the loop below changes just
    // the interactable flags.
    engine::Image* first = numbers[0] ? numbers[0]->gameObject()->GetComponent<engine::Image>() : nullptr;
    std::shared_ptr<engine::Material> shared = first ? first->material() : nullptr;
    if (shared) {
        // Shared by the ten buttons (Inited), so the first one greys them all.
        shared->floats[kGrayProperty] = on ? 0.0f : 1.0f;
        shared->grayscale = !on;
    }
    for (auto& b : numbers)
        if (auto* button = b.get()) {
            button->SetInteractable(on);
            if (auto* img = button->gameObject()->GetComponent<engine::Image>(); img && shared && img->material() == shared)
                img->SetMaterial(shared);  // drawn with the new value
        }
}

void GuideBornPanel::ClearDigits() {
    for (int i = 0; i < 4; ++i) {
        if (auto* t = nums[i].get()) t->SetText("");
        if (auto* l = lines[i].get()) l->gameObject()->SetActive(true);
    }
    if (auto* t = tip.get()) t->SetText(Zelt::Tools::GetLanguage(kTipTextId));
    count = 0;
}

engine::Routine GuideBornPanel::CheckYear() {
    // Off before the pause, so no fifth digit can be typed while the four are waiting to be
    // checked.
    SwitchKeypad(false);
    co_await engine::Seconds(kCheckPause);
    std::string joined;
    // An empty slot adds nothing, so missing digits make a shorter number, which then falls below
    // `minYear`: "198" is 198.
    for (auto& n : nums)
        if (auto* t = n.get()) joined += t->text();
    int year = 0;
    auto [p, ec] = std::from_chars(joined.data(), joined.data() + joined.size(), year);
    bool number = ec == std::errc() && p == joined.data() + joined.size();
    // Both ends are accepted: with `minYear` at 1950, 1949 is refused and 1950 passes. "0000"
    // parses as 0 and is refused by the range, not by the parse.
    if (!number || year < minYear || year > MaxYear()) {
        if (auto* bg = Bg.get()) {
            // A shake still running is ended first, so two tweens never move the card's anchor
            // position at once. The keypad comes back when the new shake completes, after 0.8
            // seconds, or at once when there is no card to shake.
            shake_.Kill();
            engine::Ref<GuideBornPanel> self = this;
            shake_ = tw::DOShakeAnchorPos(bg, 0.8f, engine::Vector2{60, 0}, 50, 90, false, true)
                         .SetEase(tw::Ease::Linear)
                         .OnComplete([self] {
                             if (auto* w = self.get()) w->SwitchKeypad(true);
                         });
        } else {
            SwitchKeypad(true);
        }
        // Runs while the card is still shaking, so `count` is back at 0 before the keypad accepts
        // the next digit.
        ClearDigits();
        co_return;
    }
    // No co_await follows, so the routine is not suspended between the broadcasts, the close and
    // the bookkeeping below.
    SwitchKeypad(true);
    Zelt::EventCenter::Broadcast(EventType::GuideContinueRewardAnim);
    if (auto* t = tip.get()) t->SetText(Zelt::Tools::GetLanguage(kThanksTextId));
    Close();
    Zelt::EventCenter::Broadcast(EventType::GuideOver);
    GameData::Instance().OpenedAgePanel(true);
    Zelt::AnalyticsSDK::Instance().EventTrack("Age", "age", std::to_string(year));
}

void GuideBornPanel::OnDestroy() {
    // Ended before the base class tears the window down, so the tween does not go on moving a card
    // that is gone.
    shake_.Kill();
    PanelBase::OnDestroy();
}
