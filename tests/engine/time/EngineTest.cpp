// The frame's phase order, hooks, application events and the clock.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/time/Clock.h"
#include "engine/time/Engine.h"
#include "engine/time/Routine.h"
#include "support/TestWorld.h"

using namespace engine;
using engine::testing::TestWorldFixture;

namespace {
// Points at the running test's log, because PhaseProbe is created without arguments. It is set
// only between SetUp and TearDown.
std::vector<std::string>* g_log = nullptr;

// Writes a word to the log for each callback it gets, so a test can compare the order of a whole
// frame. Its first Update also starts a routine and a delayed call.
struct PhaseProbe : Component {
    void Start() override { g_log->push_back("Start"); }
    void Update() override {
        g_log->push_back("Update");
        // Without this guard each Update would start another routine and another delayed call.
        if (!started) {
            started = true;
            StartRoutine(Probe());
            Invoke("call", 0, [] { g_log->push_back("Invoke"); });
        }
    }
    void LateUpdate() override { g_log->push_back("LateUpdate"); }
    void OnDestroy() override { g_log->push_back("OnDestroy"); }
    void OnApplicationFocus(bool f) override { g_log->push_back(f ? "focus" : "unfocus"); }
    void OnApplicationPause(bool p) override { g_log->push_back(p ? "pause" : "unpause"); }
    // Static, so the routine uses only the global log and does not depend on the component.
    static Routine Probe() {
        co_await NextFrame{};
        g_log->push_back("Routine");
        co_await EndOfFrame{};
        g_log->push_back("EndOfFrameRoutine");
    }
    bool started = false;
};

struct EngineTest : TestWorldFixture {
    std::vector<std::string> log;
    void SetUp() override { g_log = &log; }
    void TearDown() override {
        // Goes over a copy, since destroying a root changes the scene's own list. This has to come
        // before g_log is cleared, because OnDestroy still writes to it.
        for (auto* r : std::vector<GameObject*>(world.scene().roots())) DestroyImmediate(r);
        g_log = nullptr;
    }
};
}  // namespace

TEST_F(EngineTest, OneFrameRunsThePhasesInOrder) {
    Engine& e = world.engine();
    const std::pair<Phase, const char*> hooks[] = {
        {Phase::Input, "InputHook"},     {Phase::AfterUpdate, "AfterUpdate"}, {Phase::Tweens, "Tweens"},
        {Phase::Animation, "Animation"}, {Phase::Render, "Render"},          {Phase::EndOfFrame, "EndOfFrameHook"},
        {Phase::Flush, "Flush"},
    };
    for (auto [phase, name] : hooks) e.AddHook(phase, [this, name = std::string(name)](float) { log.push_back(name); });
    Input::SetDispatcher([this](const InputEvent&) { log.push_back("Dispatch"); });
    auto* g = GameObject::Create("Probe");
    g->AddComponent<PhaseProbe>();
    world.Step();  // first frame: Update starts the routine (first wait: next frame) and the delayed call
    // Drops the first frame's entries, so only the second frame is compared.
    log.clear();
    Input::PushPointerDown({1, 1});
    // Already marked when the frame begins, so the probe gets no Update and its routine does not
    // resume. OnDestroy still comes late, after the end-of-frame hooks and before Flush.
    Destroy(g);
    world.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Dispatch", "InputHook", "AfterUpdate", "Tweens", "Animation",
                                             "Render", "EndOfFrameHook", "OnDestroy", "Flush"}));
}

TEST_F(EngineTest, RoutinesAndDelayedCallsSitBetweenUpdateAndLateUpdate) {
    GameObject::Create("Probe")->AddComponent<PhaseProbe>();
    world.engine().AddHook(Phase::Render, [this](float) { log.push_back("Render"); });
    world.Step(2);
    // The call with delay 0 runs in the frame that asked for it, while the routine waits for the
    // second frame and finishes there after Render.
    EXPECT_EQ(log, (std::vector<std::string>{"Start", "Update", "Invoke", "LateUpdate", "Render",  // frame 1
                                             "Update", "Routine", "LateUpdate", "Render", "EndOfFrameRoutine"}));
}

TEST_F(EngineTest, HooksAddedOrRemovedDuringAHookApplyFromTheNextFrame) {
    Engine& e = world.engine();
    int added = 0, self = 0;
    // Declared before the hook because the lambda captures it by reference; AddHook fills it in
    // before the hook first runs.
    int selfId = 0;
    selfId = e.AddHook(Phase::Tweens, [&](float) {
        ++self;
        e.RemoveHook(selfId);
        e.AddHook(Phase::Tweens, [&](float) { ++added; });
    });
    // The hook removes itself and adds another during this frame. It counts once, and the new one
    // runs only in the second step.
    world.Step();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 0);
    world.Step();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(added, 1);
}

TEST_F(EngineTest, ApplicationEventsReachComponentsThenListeners) {
    GameObject::Create("Probe")->AddComponent<PhaseProbe>();
    std::vector<std::string> heard;
    world.engine().AddAppListener([&](const std::string& kind, bool v) { heard.push_back(kind + (v ? "+" : "-")); });
    world.engine().SetFocus(true);  // the first gain after start, with no loss before it, is delivered
    world.engine().SetFocus(false);
    world.engine().SetPaused(true);
    world.engine().SetPaused(false);
    world.engine().SetFocus(true);
    world.engine().Shutdown();
    world.engine().Shutdown();  // quit listeners run once
    // No frame has been stepped, so there is no Start here: events reach a component that has not
    // started yet. The probe has no quit callback, so quit appears only in the listener's list.
    EXPECT_EQ(log, (std::vector<std::string>{"focus", "unfocus", "pause", "unpause", "focus"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"focus+", "focus-", "pause+", "pause-", "focus+", "quit+"}));
    EXPECT_TRUE(world.engine().focused());
    EXPECT_FALSE(world.engine().paused());
}

TEST_F(EngineTest, ClockCountsFramesAndTimeAndTakesInjectedSources) {
    world.Step(3);
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_NEAR(Time::time(), 3 * world.dt(), 1e-6);
    Time::SetTimeScale(0.5f);
    // One frame at half speed adds half a step to the scaled time, 3 + 0.5 = 3.5 steps, while the
    // unscaled time counts 4.
    world.Step();
    EXPECT_NEAR(Time::deltaTime(), world.dt() / 2, 1e-7);
    EXPECT_NEAR(Time::unscaledTime(), 4 * world.dt(), 1e-6);
    EXPECT_NEAR(Time::time(), 3.5 * world.dt(), 1e-6);
    EXPECT_NEAR(Time::realtimeSinceStartup(), world.realTime(), 1e-9);

    world.SetWallClock(1700000000);  // 2023-11-14 22:13:20 UTC
    std::tm t = Time::LocalNow();
    EXPECT_EQ(t.tm_year + 1900, 2023);
    EXPECT_EQ(t.tm_mday, 14);
    EXPECT_EQ(t.tm_hour, 22);
    // 22:13 plus two hours is 00:13 on the 15th. Adding 86400 seconds below then gives the 16th.
    Time::SetUtcOffsetMinutes(120);  // two hours east: already the next day
    EXPECT_EQ(Time::LocalNow().tm_mday, 15);
    Time::MoveWallClock(86400);
    EXPECT_EQ(Time::WallClockSeconds(), 1700000000 + 86400);
    EXPECT_EQ(Time::LocalNow().tm_mday, 16);
}

TEST_F(EngineTest, InputQueueFeedsThisFramesQueries) {
    Input::PushKey(Key::W);
    Input::PushPointerDown({10, 20});
    world.Step();
    EXPECT_TRUE(Input::KeyDown(Key::W));
    EXPECT_FALSE(Input::Key(Key::W));  // down and up in one frame
    EXPECT_TRUE(Input::PointerDownThisFrame());
    // No release was pushed, so the pointer stays held, unlike the key.
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vector2(10, 20));
    // Nothing new is queued, so this frame clears the answers that hold for one frame only.
    world.Step();
    EXPECT_FALSE(Input::KeyDown(Key::W));
    EXPECT_FALSE(Input::PointerDownThisFrame());
    // The names cover upper and lower case, a digit, and two inputs that have to give Unknown
    // instead of a near match.
    const std::pair<const char*, Key> names[] = {{"W", Key::W}, {"escape", Key::Escape}, {"F12", Key::F12},
                                                 {"7", Key::Num7}, {"f13", Key::Unknown}, {"", Key::Unknown}};
    for (auto [n, k] : names) EXPECT_EQ(KeyFromName(n), k) << n;
}

TEST(EngineTeardown, OnDestroyMayStillUseTheSceneAndNoRoutineResumes) {
    struct Needy : Component {
        // Pointers to the test's own variables, since the component is gone by the time they are
        // checked.
        bool* sawScene;
        int* resumed;
        Needy(bool* s, int* r) : sawScene(s), resumed(r) {}
        // The counter's address is passed as a parameter, so it is kept in the coroutine itself
        // and not read through the component. The loop never ends by itself; teardown has to drop
        // it.
        static Routine Loop(int* resumed) {
            for (;;) {
                co_await NextFrame{};
                ++*resumed;
            }
        }
        void Start() override { StartRoutine(Loop(resumed)); }
        void OnDestroy() override {
            *sawScene = CurrentScene() != nullptr && FindObject("Needy") != nullptr;
            // Adds an object while the world is going away, so teardown has to cope with a scene
            // that still grows.
            GameObject::Create("MadeDuringTeardown");
        }
    };
    bool sawScene = false;
    int resumed = 0;
    {
        engine::testing::TestWorld world;
        GameObject::Create("Needy")->AddComponent<Needy>(&sawScene, &resumed);
        // The first frame runs Start, which takes the routine to its first wait; the second
        // resumes it once, so the count is 1.
        world.Step(2);
        EXPECT_EQ(resumed, 1);
    }
    EXPECT_TRUE(sawScene);
    // Still 1 after the world is gone: the waiting routine was dropped without being resumed.
    EXPECT_EQ(resumed, 1);
}

namespace {
// Global because the services' destructors have no other way to reach the test.
std::vector<std::string> serviceLog;
struct FirstService {
    ~FirstService() { serviceLog.push_back("first"); }
};
struct LateService {
    ~LateService() { serviceLog.push_back("late"); }
};
// Its destructor reaches a service nobody made yet: that one goes too, and teardown ends.
struct SecondService {
    ~SecondService() {
        serviceLog.push_back("second");
        // Get creates the service when there is none, so this adds one in the middle of teardown.
        engine::CurrentServices().Get<LateService>();
    }
};
}  // namespace

TEST(EngineServices, OnePerEngineMadeOnFirstUseAndDestroyedLastCreatedFirst) {
    serviceLog.clear();
    {
        engine::Engine e;
        auto& first = e.Service<FirstService>();
        EXPECT_EQ(&engine::CurrentServices().Get<FirstService>(), &first);
        e.Service<SecondService>();
        // Find only looks and, unlike Get, does not create, so this check leaves LateService
        // unmade.
        EXPECT_EQ(e.services().Find<LateService>(), nullptr);
        {
            engine::Engine other;  // a nested engine has its own
            EXPECT_EQ(other.services().Find<FirstService>(), nullptr);
        }
        EXPECT_TRUE(serviceLog.empty());
        EXPECT_EQ(&engine::CurrentServices().Get<FirstService>(), &first) << "the outer engine is current again";
    }
    // SecondService was created last and goes first. Its destructor makes LateService, which is
    // now the newest and goes next, before FirstService.
    EXPECT_EQ(serviceLog, (std::vector<std::string>{"second", "late", "first"}));
}
