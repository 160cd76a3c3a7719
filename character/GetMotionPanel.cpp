/*
 * Runs two things side by side each time the window is shown: a chain of picture animations and a
 * countdown that unlocks the OK button. Everything animated starts hidden and is switched on by
 * its own step. The chain moves on through tween callbacks, while the countdown is a routine that
 * keeps its remaining seconds in a member. Tearing the window down has to stop the endless pulse
 * and the routine before the base class destroys the panel.
 */
#include "character/GetMotionPanel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/panels/PanelController.h"
#include "framework/tools/Tools.h"

namespace tw = engine::tween;

namespace {

constexpr int kTitleTextId = 10159;
constexpr int kOkTextId = 10102;

// Null when the object is missing, which is logged, or when it lacks the component, which is not.
template <class T>
T* At(engine::GameObject* root, const char* path) {
    engine::GameObject* g = root ? root->Find(path) : nullptr;
    if (!g) {
        if (root) {
            std::string message = "GetMotionPanel: the template has no \"";
            message += path;
            engine::Log::Error(message + "\"");
        }
        return nullptr;
    }
    return g->GetComponent<T>();
}

}  // namespace

void GetMotionPanel::OnInit() {
    path = "Windows/GetMotionPanel";
    panelOrder = Zelt::PanelOrder::CanvasTips;
    isLoading = false;
}

void GetMotionPanel::Inited() {
    engine::GameObject* root = panelObject();
    btnOK = At<engine::Button>(root, "btnOK");
    if (auto* b = btnOK.get())
        if (auto* g = b->gameObject()->Find("Text")) btnText = g->GetComponent<engine::Text>();
    itemLeft = At<engine::Image>(root, "item_left");
    itemCenter = At<engine::Image>(root, "item_center");
    itemRight = At<engine::Image>(root, "item_right");
    person = At<engine::Image>(root, "item_left/person");
    symbolArrow = At<engine::Image>(root, "symbol_arrow");
    symbolAdd = At<engine::Image>(root, "symbol_add");
    title = At<engine::Text>(root, "title");
    if (auto* t = title.get()) t->SetText(Zelt::Tools::GetLanguage(kTitleTextId));
    if (auto* b = btnOK.get()) b->gameObject()->SetActive(false);
    // Hidden until PlayIntro and Step switch them on; without this the pictures would be visible
    // before their turn.
    for (engine::Image* img : {itemLeft.get(), itemCenter.get(), itemRight.get(), person.get(), symbolArrow.get(), symbolAdd.get()})
        if (img) img->gameObject()->SetActive(false);
    if (auto* b = btnOK.get()) b->onClick.AddListener(engine::Action<>(this, &GetMotionPanel::OnClickOK));
}

void GetMotionPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    PlayIntro();
    // An earlier countdown is stopped first, since two routines would both decrement `countdown`
    // and run it down too fast.
    StopRoutine(timer);
    timer = StartRoutine(StartOKBtnTimer());
}

void GetMotionPanel::OnClickOK() { Zelt::PanelController::Instance().Close<GetMotionPanel>(); }

// Slides the picture to where it stands now: with x = 100 and an offset of -30 it jumps to 70 and
// moves back to 100. The end point is read from the current position, so the picture must be at
// rest when this is called.
void GetMotionPanel::SlideIn(engine::Image* target, float offset, float duration) {
    if (!target) return;
    target->gameObject()->SetActive(true);
    engine::RectTransform* rect = target->transform();
    engine::Vector3 p = rect->localPosition();
    rect->SetLocalPosition({p.x + offset, p.y, 0});
    tw::DOLocalMove(rect, {p.x, p.y, 0}, duration);
}

// A null target gives an empty tween, which Step reads as "no picture here".
tw::Tween GetMotionPanel::FadeIn(engine::Image* target, float duration) {
    if (!target) return {};
    target->gameObject()->SetActive(true);
    target->SetColor({1, 1, 1, 0});
    return tw::DOFade(target, 1, duration);
}

void GetMotionPanel::PlayIntro() {
    if (auto* figure = person.get()) {
        figure->gameObject()->SetActive(true);
        engine::RectTransform* r = figure->transform();
        // Ends the pulse of an earlier showing, so two loops never scale the same figure.
        pulse.Kill();
        pulse = tw::NewSequence();
        // One cycle grows, holds, shrinks and holds, 4 x 0.17 = 0.68 seconds, and repeats until
        // killed.
        pulse.Append(tw::DOScale(r, kPulseScale, kPulsePhase))
            .AppendInterval(kPulsePhase)
            .Append(tw::DOScale(r, 1, kPulsePhase))
            .AppendInterval(kPulsePhase)
            .SetLoops(-1);
        pulse.SetTarget(figure);
    }
    Step(0);
}

// One picture of the chain; the next starts when this one's fade completes. The tweens are bound to their
// pictures, so a window destroyed mid-chain drops them, callbacks included.
void GetMotionPanel::Step(int index) {
    engine::Image* pictures[] = {itemLeft.get(), symbolArrow.get(), itemCenter.get(), symbolAdd.get(), itemRight.get()};
    // Index 5 ends the chain. With all pictures present it takes 0.5 + 4 x 0.3 = 1.7 seconds, less
    // than the full countdown.
    if (index >= 5) return;
    engine::Image* picture = pictures[index];
    float duration = index == 0 ? kLeftStep : kStep;
    SlideIn(picture, kOffset, duration);
    tw::Tween fade = FadeIn(picture, duration);
    // The callback holds a Ref instead of a bare `this`, so it can tell that the window is gone.
    engine::Ref<GetMotionPanel> self = this;
    if (fade) {
        fade.OnComplete([self, index] {
            if (auto* p = self.get()) p->Step(index + 1);
        });
    } else {
        Step(index + 1);  // a picture missing from the template: the chain goes on without it
    }
}

// Shows OK at once but locked, with the seconds left behind its text, such as "(3)", "(2)", "(1)",
// then the plain text as it unlocks. The button and its text are fetched again after each wait
// because they may have gone meanwhile.
engine::Routine GetMotionPanel::StartOKBtnTimer() {
    if (auto* b = btnOK.get()) {
        b->gameObject()->SetActive(true);
        b->SetInteractable(false);
    }
    const std::string ok = Zelt::Tools::GetLanguage(kOkTextId);
    while (countdown > 0) {
        if (auto* t = btnText.get()) t->SetText(ok + "  (" + std::to_string(countdown) + ")");
        co_await engine::Seconds{1};
        --countdown;
    }
    if (auto* t = btnText.get()) t->SetText(ok);
    if (auto* b = btnOK.get()) b->SetInteractable(true);
}

// Clearing `btnOK` makes a second call skip the listeners.
void GetMotionPanel::Cleanup() {
    if (auto* b = btnOK.get()) b->onClick.RemoveAllListeners();
    btnOK = nullptr;
    pulse.Kill();
    StopRoutine(timer);
}

void GetMotionPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    Cleanup();
    PanelBase::Destroy(panel, name);
}
