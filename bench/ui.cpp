// Tap dispatch through the event system on a busy screen: a few hundred widgets in nested panels.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/time/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Ui.h"

namespace {

using namespace engine;

// Both benchmarks construct this before their loop, so building the screen is not timed. The
// button listeners capture `this`, so the object must stay where it was constructed: a copy or a
// move would leave them counting in the old one.
struct BusyScreen {
    Engine engine;
    int clicks = 0;
    Vector2 target;
    BusyScreen() {
        Screen::SetSize(1920, 1080);
        SetupUi(engine);
        GameObject* canvas = engine.scene().FindPath("CanvasRoot/Canvas");
        // Four panels of 8 x 10 buttons, each an image with a label and an icon: 4 * 80 * 3 = 960 objects,
        // 640 graphics; the tap goes to the first button of the top panel, found after walking its 79 others.
        for (int p = 0; p < 4; ++p) {
            GameObject* panel = GameObject::Create("Panel" + std::to_string(p), canvas);
            panel->AddComponent<CanvasGroup>();
            panel->AddComponent<Image>();
            RectTransform* pr = panel->transform();
            // Anchors at opposite corners with no extra size stretch the panel over the whole
            // canvas, so all four panels cover the tap point.
            pr->SetAnchorMin({0, 0});
            pr->SetAnchorMax({1, 1});
            pr->SetSizeDelta({0, 0});
            GameObject* list = GameObject::Create("List", panel);
            list->AddComponent<RectMask2D>();
            list->transform()->SetAnchorMin({0, 0});
            list->transform()->SetAnchorMax({1, 1});
            list->transform()->SetSizeDelta({0, 0});
            for (int i = 0; i < 80; ++i) {
                GameObject* b = GameObject::Create("Button" + std::to_string(i), list);
                RectTransform* r = b->transform();
                r->SetSizeDelta({200, 90});
                // Column is i % 8 and row is i / 8: button 0 sits at (120, 60), button 9 at (350,
                // 160) and button 79 at (1730, 960). The steps of 230 and 100 exceed the 200 x 90
                // size, so neighbours do not overlap.
                r->SetPosition({120.0f + float(i % 8) * 230, 60.0f + float(i / 8) * 100, 0});
                b->AddComponent<Image>();
                auto* btn = b->AddComponent<Button>();
                btn->onClick.AddListener({"count", [this] { ++clicks; }});
                GameObject* label = GameObject::Create("Label", b);
                label->AddComponent<Text>()->SetText("Item");
                // Labels and icons are no raycast targets, which leaves the button's own image to
                // take the tap.
                label->GetComponent<Text>()->SetRaycastTarget(false);
                GameObject* icon = GameObject::Create("Icon", b);
                icon->AddComponent<Image>()->SetRaycastTarget(false);
                icon->transform()->SetSizeDelta({40, 40});
            }
        }
        // This is the position of button 0 in the grid above; change the two together, or the tap
        // misses it.
        target = WorldToScreen({120.0f, 60.0f});
        engine.Tick(1.0f / 60);
    }
};

void BM_TapDispatch(benchmark::State& state) {
    BusyScreen screen;
    EventSystem* es = EventSystem::current();
    InputEvent down, up;
    down.type = InputEvent::Type::PointerDown;
    up.type = InputEvent::Type::PointerUp;
    // Press and release share one point, so the pair counts as a click on one button.
    down.position = up.position = screen.target;
    // Events go straight to the event system; no frame runs between them.
    for (auto _ : state) {
        es->Dispatch(down);
        es->Dispatch(up);
    }
    // The counts must match exactly, so a tap counted twice fails the run just as a lost one does.
    if (screen.clicks != int(state.iterations())) state.SkipWithError("the tap did not reach the button");
}
BENCHMARK(BM_TapDispatch)->Unit(benchmark::kMicrosecond);

// The same tap through the frame loop (input queue, updates, layout check).
void BM_TapThroughFrames(benchmark::State& state) {
    BusyScreen screen;
    // One iteration is a whole tap over two frames, the press handled in the first and the release
    // in the second, so the reported time covers two ticks.
    for (auto _ : state) {
        Input::PushPointerDown(screen.target);
        screen.engine.Tick(1.0f / 60);
        Input::PushPointerUp(screen.target);
        screen.engine.Tick(1.0f / 60);
    }
    if (screen.clicks != int(state.iterations())) state.SkipWithError("the tap did not reach the button");
}
BENCHMARK(BM_TapThroughFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
