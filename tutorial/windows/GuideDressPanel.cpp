/*
 * Plays a picture story on one tween sequence, then closes the window and ends the tutorial step
 * without input from the player. Inited binds the pictures and hides the later ones, OnShowed
 * starts the sequence, and its callbacks switch the pictures on in turn. The last callback hands
 * over to code that does not depend on the window: a routine on the launcher or, without a
 * launcher, a delayed call.
 */
#include "tutorial/windows/GuideDressPanel.h"

#include "economy/UiFind.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/RectTransform.h"
#include "engine/time/Routine.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/panels/PanelController.h"
#include "tutorial/windows/GuideWindows.h"

namespace tw = engine::tween;

namespace {
constexpr const char* kOwner = "GuideDressPanel";
constexpr float kTurn = 0.1f;  // every turn and press of the story
}  // namespace

void GuideDressPanel::OnInit() {
    path = "Windows/GuideDressPanel";
    panelOrder = Zelt::PanelOrder::CanvasWindows;
    isLoading = false;
}

void GuideDressPanel::Inited() {
    engine::GameObject* root = panelObject();
    using economy::Child;
    auto rect = [&](const char* p) -> engine::RectTransform* {
        auto* g = Child(kOwner, root, p);
        return g ? g->transform() : nullptr;
    };
    DressFinger = rect("Bg/DressFinger");
    Arrow1 = Child(kOwner, root, "Bg/Arrow1");
    RoleHasDress = Child(kOwner, root, "Bg/RoleHasDress");
    Arrow2 = Child(kOwner, root, "Bg/Arrow2");
    RoleNaked = economy::ComponentAt<engine::Image>(kOwner, root, "Bg/RoleNaked");
    Reset = rect("Bg/Reset");
    ResetFinger = rect("Bg/ResetFinger");
    Arrow3 = Child(kOwner, root, "Bg/Arrow3");
    Save = Child(kOwner, root, "Bg/Save");
    // DressFinger is not in this list: it is visible from the start and opens the story. A picture
    // the template lacks is null and skipped.
    for (engine::GameObject* g : {Arrow1.get(), RoleHasDress.get(), Arrow2.get(), RoleNaked ? RoleNaked->gameObject() : nullptr,
                                  Reset ? Reset->gameObject() : nullptr, ResetFinger ? ResetFinger->gameObject() : nullptr,
                                  Arrow3.get(), Save.get()})
        if (g) g->SetActive(false);
}

void GuideDressPanel::OnShowed() {
    PanelBase::OnShowed();
    PlayDemoSequence();
}

void GuideDressPanel::PlayDemoSequence() {
    engine::Ref<GuideDressPanel> self = this;
    // Takes a pointer to the field, so the picture is looked up when the callback runs, not when
    // the sequence is built.
    auto show = [self](engine::Ref<engine::GameObject> GuideDressPanel::*field) {
        return [self, field] {
            if (auto* p = self.get())
                if (auto* g = (p->*field).get()) g->SetActive(true);
        };
    };
    // A second call restarts the story instead of running two sequences over the same pictures.
    demo.Kill();
    demo = tw::NewSequence();
    demo.AppendInterval(0.5f);
    if (auto* f = DressFinger.get()) {
        // One tap of the finger: turn to -6 degrees, hold, turn back to 22.7.
        demo.Append(tw::DOLocalRotate(f, -6, kTurn));
        demo.AppendInterval(0.1f);
        demo.Append(tw::DOLocalRotate(f, 22.7f, kTurn));
    } else {
        // As long as the tap it replaces (0.3 seconds), so the later pictures keep their times
        // without a finger.
        demo.AppendInterval(0.1f + 0.1f + kTurn);
    }
    demo.AppendInterval(0.1f);
    // Counted from the start: 0.5 + 0.3 + 0.1 puts Arrow1 at 0.9 seconds, RoleHasDress at 1.0,
    // Arrow2 at 1.1 and the reset press at 1.2. The 0.6 after that brings the save button at 1.8,
    // which is `kStorySeconds`.
    demo.AppendCallback(show(&GuideDressPanel::Arrow1)).AppendInterval(0.1f);
    demo.AppendCallback(show(&GuideDressPanel::RoleHasDress)).AppendInterval(0.1f);
    demo.AppendCallback(show(&GuideDressPanel::Arrow2)).AppendInterval(0.1f);
    demo.AppendCallback([self] {
        GuideDressPanel* p = self.get();
        if (!p) return;
        if (auto* r = p->RoleNaked.get()) r->gameObject()->SetActive(true);
        if (auto* r = p->Reset.get()) {
            r->gameObject()->SetActive(true);
            // This tween and the finger's turn run beside the sequence, not in it, so killing
            // `demo` does not stop them; OnDestroy kills them by their transforms.
            tw::DOScale(r, 0.8f, kTurn);
        }
        if (auto* f = p->ResetFinger.get()) {
            f->gameObject()->SetActive(true);
            tw::DOLocalRotate(f, 25, kTurn);
        }
    });
    demo.AppendInterval(0.6f);
    demo.AppendCallback([self] {
        GuideDressPanel* p = self.get();
        if (!p) return;
        if (auto* r = p->Reset.get()) tw::DOScale(r, 1.0f, kTurn);
        if (auto* f = p->ResetFinger.get()) tw::DOLocalRotate(f, 0, kTurn);
        if (auto* r = p->RoleNaked.get()) r->SetSprite(engine::Resources::Load<engine::Sprite>(kSecondRolePicture));
        if (auto* a = p->Arrow3.get()) a->SetActive(true);
        if (auto* s = p->Save.get()) s->SetActive(true);
        // On the launcher: the routine closes this window, so it must not end with it.
        if (auto* launcher = Zelt::GameLanuch::_instance.get())
            launcher->StartRoutine(CloseThenEndStep());
        else
            engine::After(kLingerSeconds, [] {
                Zelt::PanelController::Instance().Close("GuideDressPanel");
                guidewindows::CallClickEvent();
            });
    });
}

// Static and without any member access, so it can run on after the window has closed. The window
// is closed first and the step ended second, the same order as in the fallback without a launcher.
engine::Routine GuideDressPanel::CloseThenEndStep() {
    co_await engine::Seconds(kLingerSeconds);
    Zelt::PanelController::Instance().Close("GuideDressPanel");
    guidewindows::CallClickEvent();
}

void GuideDressPanel::OnDestroy() {
    demo.Kill();
    for (engine::RectTransform* r : {DressFinger.get(), Reset.get(), ResetFinger.get()})
        if (r) tw::Kill(r);
    PanelBase::OnDestroy();
}
