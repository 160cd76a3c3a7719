// Animation clips: the JSON form, curve values, and Animators driving a subtree and firing events through
// the frame loop.
#include <nlohmann/json.hpp>

#include "MediaWorld.h"
#include "engine/core/Template.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

using namespace engine;

namespace {

// Records the event methods called on it.
struct Receiver : Component {
    // Kept in call order, with any argument written after a colon, so one comparison checks which
    // methods ran, in what order and with what values.
    std::vector<std::string> calls;
    // Optional hook run after the call is recorded. It may destroy this receiver, which is why
    // Ping touches no member once the hook returns.
    std::function<void()> onPing;
    void Ping() {
        calls.push_back("Ping");
        if (onPing) onPing();
    }
    void Say(const std::string& s) { calls.push_back("Say:" + s); }
    void Count(int n) { calls.push_back("Count:" + std::to_string(n)); }
    void Scale(float f) { calls.push_back("Scale:" + std::to_string(f)); }
};

// A parse failure is reported here but does not stop the test, and null is returned. A caller that
// reads the clip has to assert on it first. "test" is the name used when the JSON gives none.
AnimationClipPtr Clip(const char* json) {
    std::string error;
    auto c = AnimationClip::FromJsonText(json, "test", &error);
    EXPECT_TRUE(c) << error;
    return c;
}

}  // namespace

TEST(AnimationClipJson, ReadsKeysEventsAndDefaults) {
    // Keys come in both accepted forms, an object or an array of time, value and optional mode,
    // and are out of order on purpose. The second curve has no path, and the events are also
    // listed latest first.
    auto c = Clip(R"({
        "curves": [
            {"path": "A", "property": "rotation", "keys": [{"time": 0.5, "value": 90}, [0, 0], [1, 180, "constant"]]},
            {"property": "active", "keys": [{"time": 0, "value": true}, {"time": 2, "value": false}]}],
        "events": [{"time": 1.5, "function": "B"}, {"time": 0.2, "function": "A", "string": "x", "number": 3}]})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->name, "test");
    // The last key lies at 2 and the last event at 1.5, so the length is 2.
    EXPECT_FLOAT_EQ(c->length, 2.0f) << "without a length, the last key or event";
    EXPECT_EQ(c->wrap, ClipWrap::Once);
    ASSERT_EQ(c->curves[0].keys.size(), 3u);
    EXPECT_FLOAT_EQ(c->curves[0].keys[1].time, 0.5f) << "keys sorted by time";
    EXPECT_TRUE(c->curves[0].keys[2].constant);
    EXPECT_TRUE(c->curves[1].keys[0].constant) << "active always steps";
    ASSERT_EQ(c->events.size(), 2u);
    // Events are sorted by time like the keys: the one at 0.2 comes first although it is written
    // second.
    EXPECT_EQ(c->events[0].functionName, "A");
    EXPECT_EQ(c->events[0].stringParameter, "x");
    EXPECT_FLOAT_EQ(c->events[0].numberParameter, 3);

    // The written form reads back the same.
    auto back = AnimationClip::FromJson(c->ToJson(), "other");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), c->ToJson());
}

TEST(AnimationClipJson, RejectsMalformedClips) {
    struct Case {
        const char* json;
        const char* error;
    } cases[] = {
        {"[1]", "object"},
        {"{", "JSON"},
        {R"({"curves": [{"property": "colour", "keys": [[0, 1]]}]})", "unknown property \"colour\""},
        {R"({"curves": [{"property": "alpha", "keys": []}]})", "no keys"},
        {R"({"curves": [{"property": "alpha", "keys": [{"value": 1}]}]})", "no \"time\""},
        {R"({"curves": [{"property": "alpha", "keys": [[0, "x"]]}]})", "key value"},
        {R"({"curves": [{"property": "alpha", "keys": [[0, 1, "cubic"]]}]})", "key mode"},
        {R"({"length": -1})", "negative"},
        {R"({"wrap": "pingpong"})", "wrap"},
        {R"({"events": [{"time": 1}]})", "function"},
        {R"({"events": [{"time": -1, "function": "F"}]})", "negative time"},
    };
    // Each expected text is only a fragment of the message, so the wording around it may change
    // while the cause must still be named.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(AnimationClip::FromJsonText(c.json, "x", &error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(AnimationClipJson, CurvesInterpolateOrStep) {
    ClipCurve c;
    c.property = ClipProperty::AnchoredPositionX;
    // The constant flag belongs to the key that opens a segment. From 0.5 to 1.5 the curve is
    // linear, so t=1 gives 10 + 0.5 * 20 = 20. From 1.5 it holds 30, still at 2.4, and steps to 0
    // at 2.5. Before the first key and after the last, the nearest key's value applies.
    c.keys = {{0.5f, 10, false}, {1.5f, 30, true}, {2.5f, 0, false}};
    const std::pair<float, float> cases[] = {{0, 10}, {0.5f, 10}, {1, 20}, {1.5f, 30}, {2.4f, 30}, {2.5f, 0}, {9, 0}};
    for (auto [t, v] : cases) EXPECT_FLOAT_EQ(c.Evaluate(t), v) << "t=" << t;
}

class AnimatorTest : public MediaWorld {
protected:
    void SetUp() override {
        MediaWorld::SetUp();
        // Static because SetUp runs for each test while the registration is meant to happen once
        // for the whole process.
        static bool registered = false;
        if (!registered) {
            registered = true;
            RegisterEventMethod<Receiver>("Ping", &Receiver::Ping);
            RegisterEventMethod<Receiver>("Say", &Receiver::Say);
            RegisterEventMethod<Receiver>("Count", &Receiver::Count);
            RegisterEventMethod<Receiver>("Scale", &Receiver::Scale);
        }
        root = Make("Ani");
        // The receiver sits on the same object as the animator, where the clip's events reach it.
        receiver = root->AddComponent<Receiver>();
        animator = root->AddComponent<Animator>();
    }
    // Compares whole entries, so "Say:" or "Count:" records are not counted.
    int Pings() const { return int(std::count(receiver->calls.begin(), receiver->calls.end(), "Ping")); }

    GameObject* root = nullptr;
    Receiver* receiver = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, DrivesTheSubtreeToKeyframeValues) {
    auto* bg = Make("BG", root);
    auto* group = bg->AddComponent<CanvasGroup>();
    auto* icon = Make("Icon", bg)->AddComponent<Graphic>();
    auto* ok = Make("OK", bg);
    // Starts inactive, so the animator has to resolve the path "BG/OK" through an inactive child
    // before it can switch it on.
    ok->SetActive(false);
    animator->AddClip(Clip(R"({"name": "Show", "length": 1, "curves": [
        {"path": "BG", "property": "anchoredPosition.x", "keys": [[0, 0], [1, 100]]},
        {"path": "BG", "property": "anchoredPosition.y", "keys": [[0, -50]]},
        {"path": "BG", "property": "scale.x", "keys": [[0, 0.2], [0.5, 1.2], [1, 1]]},
        {"path": "BG", "property": "scale.y", "keys": [[0, 2]]},
        {"path": "BG", "property": "rotation", "keys": [[0, 0], [1, -90]]},
        {"path": "BG", "property": "alpha", "keys": [[0, 0], [1, 1]]},
        {"path": "BG/Icon", "property": "alpha", "keys": [[0, 1], [1, 0]]},
        {"path": "BG/OK", "property": "active", "keys": [[0, 0], [0.5, 1]]}]})"));
    ASSERT_TRUE(animator->Play("Show"));
    EXPECT_FLOAT_EQ(bg->transform()->localScale().x, 0.2f) << "the first frame applies at once";
    EXPECT_FLOAT_EQ(animator->currentClipLength(), 1.0f);

    // A quarter of the way through, scale.x is halfway between its keys at 0 and 0.5: 0.2 + 0.5 *
    // (1.2 - 0.2) = 0.7. The curves with a single key, such as scale.y, give that value at any
    // time.
    Frames(1, 0.25f);
    EXPECT_FLOAT_EQ(bg->transform()->anchoredPosition().x, 25);
    EXPECT_FLOAT_EQ(bg->transform()->anchoredPosition().y, -50);
    EXPECT_FLOAT_EQ(bg->transform()->localScale().x, 0.7f);
    EXPECT_FLOAT_EQ(bg->transform()->localScale().y, 2);
    EXPECT_FLOAT_EQ(bg->transform()->localScale().z, 1) << "z is not animated";
    // Rotation reads back within 0 to 360: a quarter of -90 is -22.5, which is seen as 337.5.
    EXPECT_NEAR(bg->transform()->localRotation(), 360 - 22.5f, 1e-3);
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(icon->color().a, 0.75f);
    EXPECT_FALSE(ok->activeSelf());

    // Time is now 0.5, exactly on the key that switches the object on. A stepped key counts as
    // reached at its own time.
    Frames(1, 0.25f);
    EXPECT_TRUE(ok->activeSelf());
    EXPECT_TRUE(animator->isPlaying());
    Frames(3, 0.25f);  // past the end: holds the last frame and stops
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_FLOAT_EQ(bg->transform()->anchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(group->alpha(), 1);
    EXPECT_FLOAT_EQ(icon->color().a, 0);
    EXPECT_NEAR(bg->transform()->localRotation(), 270, 1e-3);

    // A clip holding still changes nothing, so nothing needs redrawing.
    animator->AddClip(Clip(R"({"name": "Hold", "length": 1, "wrap": "loop", "curves": [
        {"path": "BG", "property": "alpha", "keys": [[0, 0.5]]},
        {"path": "BG/Icon", "property": "alpha", "keys": [[0, 0.5]]},
        {"path": "BG", "property": "rotation", "keys": [[0, 45]]}]})"));
    animator->Play("Hold");
    // The first frame may still move the values from where the previous clip left them, so the
    // counter is read only after it. The six frames that follow cover 1.5 s and so include a loop
    // wrap, which must not count as a change either.
    Frames(1, 0.25f);
    auto changes = world->scene().changeCounter();
    Frames(6, 0.25f);
    EXPECT_EQ(world->scene().changeCounter(), changes);
}

TEST_F(AnimatorTest, EachEventFiresOncePerPass) {
    // Playback covers dt * frames * speed seconds of a clip one second long. In the loop over
    // start and end, 11 * 0.3 = 3.3 s passes the start at 0, 1, 2 and 3 and the end at 1, 2 and 3,
    // which makes 7 pings. The single frame of 3.6 s passes 0.5, 1.5, 2.5 and 3.5, which makes 4.
    // In the held clip, 6 s pass but the end is reached once.
    struct Case {
        const char* what;
        const char* wrap;
        std::vector<float> eventTimes;
        float dt;
        int frames;
        int pings;
        // Cases that leave this out run at normal speed. At speed 2, two frames of 0.25 s cover
        // the whole second and pass the event at 0.8.
        float speed = 1;
    } cases[] = {
        {"passed in small steps", "once", {0.5f}, 0.1f, 10, 1},
        {"one frame jumps past it", "once", {0.5f}, 2.0f, 1, 1},
        {"at the start and at the end", "once", {0.0f, 1.0f}, 0.3f, 10, 2},
        {"at the end of a held clip", "clampForever", {1.0f}, 0.3f, 20, 1},
        {"not reached", "once", {0.9f}, 0.2f, 4, 0},
        {"a loop, once per cycle", "loop", {0.5f}, 0.2f, 17, 3},
        {"a loop's start and end", "loop", {0.0f, 1.0f}, 0.3f, 11, 7},
        {"one frame over several cycles", "loop", {0.5f}, 3.6f, 1, 4},
        {"faster playback", "once", {0.8f}, 0.25f, 2, 1, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        nlohmann::json j{{"name", "c"}, {"length", 1.0}, {"wrap", c.wrap}, {"events", nlohmann::json::array()}};
        for (float t : c.eventTimes) j["events"].push_back({{"time", t}, {"function", "Ping"}});
        // The clip has the same name in each case, so Play has to start the one added last and not
        // a clip left from an earlier case.
        animator->AddClip(AnimationClip::FromJson(j, "c"));
        animator->speed = c.speed;
        // Cleared before Play, so that an event at time 0 is counted even if it fires as soon as
        // the clip starts.
        receiver->calls.clear();
        animator->Play("c");
        Frames(c.frames, c.dt);
        EXPECT_EQ(Pings(), c.pings);
    }
}

TEST_F(AnimatorTest, EventArgumentsAndMissingReceivers) {
    animator->AddClip(Clip(R"({"name": "c", "length": 1, "wrap": "loop", "events": [
        {"time": 0.1, "function": "Say", "string": "hi"},
        {"time": 0.2, "function": "Count", "number": 2.6},
        {"time": 0.3, "function": "Scale", "number": 0.5},
        {"time": 0.4, "function": "Nobody"}]})"));
    animator->Play("c");
    // The events at 0.1 to 0.4 are passed in three cycles, the last one incomplete. Three of them
    // have a receiver, giving 3 * 3 = 9 calls, while the fourth finds none three times and is
    // still warned about once.
    Frames(25, 0.1f);  // two and a half cycles
    ASSERT_GE(receiver->calls.size(), 3u);
    EXPECT_EQ(receiver->calls[0], "Say:hi");
    // The number 2.6 is rounded, not cut off, for a method that takes an int.
    EXPECT_EQ(receiver->calls[1], "Count:3");
    EXPECT_EQ(receiver->calls[2], "Scale:0.500000");
    EXPECT_EQ(receiver->calls.size(), 9u);
    EXPECT_EQ(Log::Count("no receiver for event \"Nobody\"", LogLevel::Warning), 1u) << "warned once";
    EXPECT_FALSE(animator->Play("missing"));
    EXPECT_TRUE(Log::Contains("no clip \"missing\"", LogLevel::Warning));
}

TEST_F(AnimatorTest, AnEventMayRestartTheClipOrDestroyItsObject) {
    animator->AddClip(Clip(R"({"name": "c", "length": 1, "events": [
        {"time": 0.5, "function": "Ping"}, {"time": 0.6, "function": "Say", "string": "after"}]})"));
    // Restarting from the event drops the rest of that pass; the new pass fires the event again.
    int restarts = 0;
    // Only the first ping restarts the clip. Without the counter each new pass would restart
    // itself at 0.5 and "after" would never be reached.
    receiver->onPing = [&] {
        if (restarts++ == 0) animator->Play("c");
    };
    animator->Play("c");
    // One frame jumps over both events. The ping at 0.5 restarts the clip, so the "Say" at 0.6
    // belongs to the abandoned pass and is not called. The next 0.7 s frame starts from 0 and
    // fires both.
    Frames(1, 0.7f);
    EXPECT_EQ(receiver->calls, std::vector<std::string>{"Ping"});
    Frames(1, 0.7f);
    EXPECT_EQ(receiver->calls, (std::vector<std::string>{"Ping", "Ping", "Say:after"}));

    // Destroying the animated object from an event is safe; nothing fires after it.
    receiver->calls.clear();
    receiver->onPing = [&] { DestroyImmediate(root); };
    // The raw root pointer is left dangling once the event destroys the object, so the outcome is
    // read through the Ref, which turns false. The second frame below checks that stepping goes on
    // without the animator.
    Ref<GameObject> alive(root);
    animator->Play("c");
    Frames(2, 0.7f);
    EXPECT_FALSE(alive);
}

TEST_F(AnimatorTest, TemplatesCarryClipsInlineAndByPath) {
    const char* tpl = R"({"name": "Reward", "components": [
        {"type": "Animator", "clip": "Spin", "clips": [
            "Anim/Pop",
            {"name": "Spin", "length": 1, "wrap": "loop",
             "curves": [{"property": "rotation", "keys": [[0, 0], [1, 360]]}]},
            "Anim/Missing",
            {"curves": [{"property": "size", "keys": [[0, 1]]}]}]}],
        "children": [{"name": "BG", "children": [{"name": "OK", "active": false}]}]})";
    GameObject* g = Template::InstantiateText(tpl, nullptr, "Test/Reward");
    ASSERT_TRUE(g);
    auto* a = g->GetComponent<Animator>();
    ASSERT_TRUE(a);
    // Four entries are listed and two survive. The missing path and the clip with an unknown
    // property are each logged as errors and skipped, and neither stops the template from being
    // built.
    EXPECT_EQ(a->clipCount(), 2);
    EXPECT_TRUE(Log::Contains("no clip at \"Anim/Missing\"", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("unknown property \"size\"", LogLevel::Error));
    EXPECT_TRUE(a->IsPlaying("Spin")) << "play on awake starts the named default clip";
    // A quarter of the one-second spin from 0 to 360 gives 90 degrees.
    Frames(1, 0.25f);
    EXPECT_NEAR(g->transform()->localRotation(), 90, 1e-3);

    // A copy carries the same clips; the resource clip loaded from Resources/Anim/Pop.anim drives BG.
    GameObject* copy = Instantiate(g);
    auto* b = copy->GetComponent<Animator>();
    ASSERT_EQ(b->clipCount(), 2);
    // Compares the clip pointers, so it checks that original and copy share one object and not
    // merely equal contents.
    EXPECT_EQ(b->GetClip("Pop"), a->GetClip("Pop")) << "one cached resource clip";
    // Gives the copy a receiver that lacks the method named by the clip's event; the event must
    // then be warned about and not passed to some other method.
    auto* r = copy->AddComponent<Receiver>();
    ASSERT_TRUE(b->Play("Pop"));
    EXPECT_FLOAT_EQ(copy->Find("BG")->transform()->localScale().x, 0.2f);
    Frames(5, 0.1f);
    EXPECT_TRUE(copy->Find("BG/OK")->activeSelf());
    EXPECT_TRUE(Log::Contains("no receiver for event \"ShowOk\"", LogLevel::Warning)) << "Receiver has no ShowOk";
    EXPECT_TRUE(r->calls.empty());
}

// Engines one after the other: each has its own animation hook, so an animator advances once a frame in
// each, and the first engine's animators are not stepped by the second.
TEST(AnimatorEngines, EachEngineStepsOnlyItsOwnAnimatorsOncePerFrame) {
    // Declared outside the loop so that it outlives the first world, which is destroyed at the end
    // of its iteration. The second engine therefore starts after the first is gone.
    Ref<Animator> firstRef;
    for (int run = 0; run < 2; ++run) {
        engine::testing::TestWorld world{engine::testing::TestWorld::Options{.dt = 0.125f, .canvasRoot = false}};
        auto* a = GameObject::Create("Ani")->AddComponent<Animator>();
        a->AddClip(Clip(R"({"name": "Move", "length": 4, "curves": [
            {"path": "", "property": "anchoredPosition.x", "keys": [[0, 0], [4, 400]]}]})"));
        ASSERT_TRUE(a->Play("Move"));
        // Four steps of 0.125 s make 0.5 s, and 400 * 0.5 / 4 = 50. An animator stepped twice a
        // frame, say by a hook left from the first run, would show 1.0 and 100.
        world.Step(4);
        EXPECT_FLOAT_EQ(a->time(), 0.5f) << "run " << run;
        EXPECT_FLOAT_EQ(a->transform()->anchoredPosition().x, 50) << "run " << run;
        if (run == 0) firstRef = a;
    }
    EXPECT_FALSE(firstRef) << "freed with its engine";
}
