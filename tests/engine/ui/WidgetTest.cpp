// Listener lists and the value widgets: buttons, sliders, toggles, input fields, scroll rects.
#include "UiWorld.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine::uitest {
namespace {

int g_plainCalls = 0;
void PlainListener() { ++g_plainCalls; }

struct Target : Component {
    int calls = 0;
    void OnClick() { ++calls; }
    void Other() { calls += 100; }
};

TEST(UIEventTest, ListenersAreRemovedByIdentity) {
    UIEvent<> ev;
    Target a, b;
    g_plainCalls = 0;
    ev.AddListener({&a, &Target::OnClick});
    ev.AddListener({&b, &Target::OnClick});
    ev.AddListener(&PlainListener);
    int keyed = 0;
    ev.AddListener({"k", [&] { ++keyed; }});
    Action<> lambda([&] { keyed += 10; });
    ev.AddListener(lambda);

    // Same member on another target, another member on the same target, a different lambda: no match.
    EXPECT_FALSE(ev.RemoveListener({&a, &Target::Other}));
    EXPECT_FALSE(ev.RemoveListener(Action<>([&] { keyed += 10; })));
    EXPECT_TRUE(ev.RemoveListener({&a, &Target::OnClick}));
    EXPECT_TRUE(ev.RemoveListener(&PlainListener));
    EXPECT_TRUE(ev.RemoveListener({"k", nullptr}));
    ev.Invoke();
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 1);
    EXPECT_EQ(g_plainCalls, 0);
    EXPECT_EQ(keyed, 10);
    EXPECT_TRUE(ev.RemoveListener(lambda));  // a copy of the same lambda Action matches
    ev.RemoveAllListeners();
    EXPECT_EQ(ev.listenerCount(), 0);
}

TEST(UIEventTest, ChangesDuringInvocationTakeEffectNextTime) {
    UIEvent<int> ev;
    std::vector<std::string> calls;
    Action<int> second([&](int) { calls.push_back("second"); });
    ev.AddListener({"first", [&](int) {
                        calls.push_back("first");
                        ev.RemoveListener(second);
                        ev.AddListener({"third", [&](int) { calls.push_back("third"); }});
                    }});
    ev.AddListener(second);
    ev.Invoke(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    calls.clear();
    ev.RemoveListener({"third", nullptr});  // added once by the first call; the next call adds it again
    ev.Invoke(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

using WidgetWorld = UiWorld;

TEST_F(WidgetWorld, ListenerOfADestroyedObjectIsDropped) {
    UIEvent<> ev;
    GameObject* g = GameObject::Create("t", canvas);
    auto* t = g->AddComponent<Target>();
    ev.AddListener({t, &Target::OnClick});
    Destroy(g);
    world.Step();
    ev.Invoke();  // must not touch the freed component
    EXPECT_EQ(ev.listenerCount(), 0);
}

struct SliderWorld : UiWorld {
    Slider* slider = nullptr;
    RectTransform* fill = nullptr;
    RectTransform* handle = nullptr;
    std::vector<float> changes;
    SliderWorld() {
        // A 400-wide track centred at (960, 540); the handle lives in a "Handle Slide Area" of the same size.
        GameObject* root = Box("Slider", nullptr, {960, 540}, {400, 40});
        ImageBox("Background", root, {960, 540}, {400, 40});
        slider = root->AddComponent<Slider>();
        GameObject* area = Box("HandleArea", root, {960, 540}, {400, 40});
        auto* h = ImageBox("Handle", area, {960, 540}, {20, 40});
        handle = h->transform();
        GameObject* fillArea = Box("FillArea", root, {960, 540}, {400, 40});
        fill = ImageBox("Fill", fillArea, {960, 540}, {0, 0})->transform();
        slider->SetFillRect(fill);
        slider->SetHandleRect(handle);
        slider->onValueChanged.AddListener({"rec", [this](float v) { changes.push_back(v); }});
    }
};

TEST_F(SliderWorld, FiresOnlyWhenTheValueChanges) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(3);    // clamped to the maximum
    slider->SetValue(7);    // still the maximum: no change
    slider->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1.0f}));
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    EXPECT_FLOAT_EQ(fill->anchorMax().x, 0.25f);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);

    slider->SetMaxValue(10);
    slider->SetWholeNumbers(true);  // 0.25 rounds to 0
    EXPECT_FLOAT_EQ(slider->value(), 0);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
    EXPECT_EQ(changes.back(), 3);
}

TEST_F(SliderWorld, PressAndDragSetTheValueAlongTheTrack) {
    world.Press({860, 540});  // a quarter along the 400-wide track
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4);
    Move({1060, 540});
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4);
    Move({2000, 540});  // beyond the end
    world.Release({2000, 540});
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_EQ(changes.size(), 3u);
}

TEST_F(SliderWorld, PressingTheHandleDoesNotJump) {
    slider->SetValue(0.5f);
    changes.clear();
    world.Press({965, 540});  // 5 right of the handle's centre
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    EXPECT_TRUE(changes.empty());
    Move({1005, 540});
    EXPECT_NEAR(slider->value(), 0.6f, 1e-4);
    world.Release({1005, 540});
}

TEST_F(WidgetWorld, ToggleAndGroupFireOnlyOnChange) {
    GameObject* g = Box("Group", nullptr, {960, 540}, {600, 200});
    auto* group = g->AddComponent<ToggleGroup>();
    std::vector<std::string> log;
    auto make = [&](const char* n, float x) {
        auto* img = ImageBox(n, g, {x, 540}, {100, 100});
        auto* check = ImageBox(std::string(n) + "Check", img->gameObject(), {x, 540}, {50, 50});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        t->SetGraphic(check);
        t->SetGroup(group);
        t->onValueChanged.AddListener({"rec", [&log, n](bool on) { log.push_back(std::string(n) + (on ? "+" : "-")); }});
        return t;
    };
    Toggle* a = make("a", 800);
    Toggle* b = make("b", 1100);
    world.Step();

    world.TapAt({800, 540});
    EXPECT_TRUE(a->isOn());
    EXPECT_FLOAT_EQ(a->graphic()->tint().a, 1);
    EXPECT_FLOAT_EQ(b->graphic()->tint().a, 0);
    world.TapAt({1100, 540});  // b on turns a off
    a->SetIsOn(false);         // b is on: a is already off, nothing happens
    world.TapAt({1100, 540});  // the last toggle on in a group without switch-off stays on, silently
    EXPECT_TRUE(b->isOn());
    EXPECT_EQ(log, (std::vector<std::string>{"a+", "a-", "b+"}));

    group->allowSwitchOff = true;
    world.TapAt({1100, 540});
    EXPECT_FALSE(b->isOn());
    EXPECT_EQ(log.back(), "b-");
}

struct FieldWorld : UiWorld {
    InputField* field = nullptr;
    Text* label = nullptr;
    std::vector<std::string> changes, ends;
    FieldWorld() {
        auto* bg = ImageBox("Field", nullptr, {960, 540}, {400, 60});
        label = Box("Text", bg->gameObject(), {960, 540}, {380, 60})->AddComponent<Text>();
        label->SetRaycastTarget(false);
        field = bg->gameObject()->AddComponent<InputField>();
        field->SetTextComponent(label);
        field->SetCharacterLimit(5);
        field->onValueChanged.AddListener({"rec", [this](std::string s) { changes.push_back(s); }});
        field->onEndEdit.AddListener({"rec", [this](std::string s) { ends.push_back(s); }});
        ImageBox("Elsewhere", nullptr, {200, 200}, {100, 100});
    }
};

TEST_F(FieldWorld, TypingNeedsFocusAndRespectsTheLimit) {
    Input::PushText("no");  // not focused yet
    world.Step();
    EXPECT_EQ(field->text(), "");
    world.TapAt({960, 540});
    EXPECT_TRUE(field->isFocused());
    Input::PushText("名字ab");
    Input::PushText("cdef");  // only one more character fits
    world.Step();
    EXPECT_EQ(field->text(), "名字abc");
    EXPECT_EQ(label->text(), "名字abc");
    Input::PushKey(Key::Backspace);
    world.Step();
    EXPECT_EQ(field->text(), "名字ab");
    EXPECT_EQ(changes, (std::vector<std::string>{"名字ab", "名字abc", "名字ab"}));

    world.TapAt({200, 200});  // a press elsewhere ends the edit
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"名字ab"}));
    Input::PushText("x");
    world.Step();
    EXPECT_EQ(field->text(), "名字ab");
}

TEST_F(FieldWorld, ReturnEndsAOneLineEdit) {
    world.TapAt({960, 540});
    Input::PushText("hi\n");  // the newline is not typed into a one-line field
    Input::PushKey(Key::Return);
    world.Step();
    EXPECT_EQ(field->text(), "hi");
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"hi"}));
}

struct ScrollWorld : UiWorld {
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    ScrollWorld() {
        // A 400 x 400 view; the content is 400 x 1000, anchored at the view's top, pivot at its top.
        auto* view = ImageBox("Scroll", nullptr, {960, 540}, {400, 400});
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        GameObject* c = GameObject::Create("Content", view->gameObject());
        content = c->transform();
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 1000});
        content->SetAnchoredPosition({0, 0});
        c->AddComponent<Image>();
        scroll->SetContent(content);
        scroll->horizontal = false;
    }
};

TEST_F(ScrollWorld, ClampedContentStopsAtItsEnds) {
    scroll->movementType = ScrollRect::MovementType::Clamped;
    scroll->inertia = false;
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1);  // top of the content in view
    world.Press({960, 540});
    Move({960, 560});  // the drag starts here: the content follows from this point on
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
    Move({960, 720});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 160);
    Move({960, 1500});  // far beyond the bottom end: 600 is as far as it goes
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 600);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-4);
    Move({960, 0});     // back past the top
    world.Release({960, 0});
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);

    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-3);
}

TEST_F(ScrollWorld, ElasticContentComesBackAfterRelease) {
    scroll->movementType = ScrollRect::MovementType::Elastic;
    world.Press({960, 540});
    Move({960, 520});
    Move({960, 180});  // pulls the content down past its top
    float pulled = content->anchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -340);  // the rubber band gives less than the finger moved
    world.Release({960, 200});
    world.StepSeconds(1.5f);
    EXPECT_NEAR(content->anchoredPosition().y, 0, 0.5);
}

}  // namespace
}  // namespace engine::uitest
