// Timed routines and delayed calls through the frame loop, each checked on both sides of its threshold.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Routine.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
// Runs coroutines and delayed calls on a component inside a test world whose frames advance by
// hand, 0.1 s at a time by default. The coroutines and callbacks append tags, often with the frame
// number, to a vector; stepping the world moves time on, and the vector is then compared with the
// expected order. Starting a routine already runs it up to its first wait, so some entries appear
// before the next step. Coroutines receive pointers to data owned by the test, which must live
// until the last step that resumes them.
struct Host : Component {};

// Counts how often the frame of a routine was destroyed, so tests can see frames are freed.
struct FrameGuard {
    // Points to a counter owned by the test. It must outlive the coroutine frame, because the
    // destructor writes through it.
    int* destroyed;
    explicit FrameGuard(int* d) : destroyed(d) {}
    ~FrameGuard() { ++*destroyed; }
};

struct RoutineTest : ::testing::Test {
    RoutineTest() : RoutineTest(0.1f) {}
    explicit RoutineTest(float dt) : world_(Options(dt)) {}
    static engine::testing::TestWorld::Options Options(float dt) {
        engine::testing::TestWorld::Options o;
        o.dt = dt;
        return o;
    }
    // Must stay declared before host: members initialise in declaration order, and host's
    // initialiser creates an object in this world.
    engine::testing::TestWorld world_;
    Host* host = GameObject::Create("H")->AddComponent<Host>();
    std::vector<std::string> events;
    std::int64_t Frame() const { return Time::frameCount(); }
};

// The arguments are copied into the coroutine frame, so they stay valid after the call that made
// the routine returns. The vector behind the pointer must still be alive when the wait ends.
Routine WaitSeconds(std::vector<std::string>* ev, float s) {
    ev->push_back("begin@" + std::to_string(Time::frameCount()));
    co_await Seconds{s};
    ev->push_back("end@" + std::to_string(Time::frameCount()));
}
}  // namespace

TEST_F(RoutineTest, SecondsResumesOnTheFirstFrameWhoseScaledTimeReachesIt) {
    world_.Step();  // frame 1, time 0.1
    host->StartRoutine(WaitSeconds(&events, 0.5f));
    EXPECT_EQ(events, (std::vector<std::string>{"begin@1"}));  // ran at once up to its first wait
    world_.Step(4);                                             // time since the wait: 0.4
    EXPECT_EQ(events.size(), 1u);
    world_.Step();                                              // 0.5
    EXPECT_EQ(events.back(), "end@6");

    // Half time scale: twice the frames; RealSeconds ignores the scale.
    events.clear();
    // Both waits start in frame 6. A frame now adds 0.05 s of scaled time and 0.1 s of real time,
    // so the real wait ends after 5 frames, at 11, and the scaled one after 10, at 16.
    Time::SetTimeScale(0.5f);
    host->StartRoutine(WaitSeconds(&events, 0.5f));
    auto real = [](std::vector<std::string>* ev) -> Routine {
        co_await RealSeconds{0.5f};
        ev->push_back("real@" + std::to_string(Time::frameCount()));
    };
    host->StartRoutine(real(&events));
    world_.Step(5);
    EXPECT_EQ(events.back(), "real@11");
    world_.Step(4);
    // Frame 15: 9 frames give 0.45 s of scaled time, so just begin@6 and real@11 are there.
    EXPECT_EQ(events.size(), 2u);
    world_.Step();
    EXPECT_EQ(events.back(), "end@16");
}

TEST_F(RoutineTest, NextFrameEndOfFrameAndUntil) {
    bool flag = false;
    // Takes its data as parameters, not captures: parameters are kept in the coroutine frame,
    // captures stay in the lambda object.
    auto r = [](std::vector<std::string>* ev, bool* flag) -> Routine {
        co_await NextFrame{};
        ev->push_back("next@" + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};
        ev->push_back("eof@" + std::to_string(Time::frameCount()));
        co_await EndOfFrame{};  // waiting again from the end of a frame means the next frame's end
        ev->push_back("eof@" + std::to_string(Time::frameCount()));
        co_await Until{[flag] { return *flag; }};
        ev->push_back("until@" + std::to_string(Time::frameCount()));
    };
    world_.Step();
    host->StartRoutine(r(&events, &flag));
    EXPECT_TRUE(events.empty());
    world_.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"next@2", "eof@2"}));
    world_.Step(3);
    // Frames 3 to 5 add just eof@3, since Until goes on waiting while flag is false.
    EXPECT_EQ(events.size(), 3u);
    flag = true;
    world_.Step();
    EXPECT_EQ(events.back(), "until@6");
}

TEST_F(RoutineTest, NestedRoutinesRunInnerFirstAndOuterResumesWhenItEnds) {
    auto inner = [](std::vector<std::string>* ev) -> Routine {
        ev->push_back("inner start");
        co_await NextFrame{};
        ev->push_back("inner end@" + std::to_string(Time::frameCount()));
    };
    // inner is a capture, and captures live in the lambda object rather than in the coroutine
    // frame, so outer has to stay in scope until its routine has ended.
    auto outer = [inner](std::vector<std::string>* ev) -> Routine {
        ev->push_back("outer start");
        co_await inner(ev);
        ev->push_back("outer after@" + std::to_string(Time::frameCount()));
        co_await inner(ev);
        ev->push_back("outer end");
    };
    world_.Step();
    RoutineHandle h = host->StartRoutine(outer(&events));
    EXPECT_TRUE(h.running());
    // Frame 2 ends the first inner routine, resumes outer and starts the second inner one without
    // losing a frame in between; frame 3 ends both.
    world_.Step();
    world_.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"outer start", "inner start", "inner end@2", "outer after@2",
                                                "inner start", "inner end@3", "outer end"}));
    EXPECT_FALSE(h.running());
}

TEST_F(RoutineTest, HostDestructionStopsRoutinesAndDelayedCallsWithNoFurtherCode) {
    int framesFreed = 0;
    auto r = [](std::vector<std::string>* ev, int* freed) -> Routine {
        FrameGuard g(freed);
        co_await Seconds{0.1f};
        ev->push_back("routine ran");
    };
    host->StartRoutine(r(&events, &framesFreed));
    host->Invoke("later", 0.1f, [this] { events.push_back("invoke ran"); });
    host->InvokeRepeating("tick", 0.1f, 0.1f, [this] { events.push_back("repeat ran"); });
    // No step has run yet, so the routine and both calls are still pending. host can still be
    // queried below, ahead of the next step.
    Destroy(host->gameObject());
    EXPECT_EQ(framesFreed, 1);  // the coroutine frame is destroyed at once, locals and all
    EXPECT_FALSE(host->IsInvoking("later"));
    // Runs to 0.3 s, past the 0.1 s at which all three would have been due.
    world_.Step(3);
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(Log::HasErrors());
}

TEST_F(RoutineTest, DeactivationAndStopRoutineStopOnlyWhatTheyName) {
    // tag is taken by value so that each frame owns its string; a reference would outlive the
    // temporary made from the literal.
    auto loop = [](std::vector<std::string>* ev, std::string tag) -> Routine {
        for (;;) {
            co_await NextFrame{};
            ev->push_back(tag);
        }
    };
    RoutineHandle a = host->StartRoutine(loop(&events, "a"));
    RoutineHandle b = host->StartRoutine(loop(&events, "b"));
    world_.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b"}));  // start order
    host->StopRoutine(a);
    EXPECT_FALSE(a.running());
    world_.Step();
    EXPECT_EQ(events.back(), "b");
    EXPECT_EQ(events.size(), 3u);

    host->Invoke("kept", 0.2f, [this] { events.push_back("invoke"); });
    host->gameObject()->SetActive(false);
    EXPECT_FALSE(b.running());
    // The call is due after two of these steps; the third would append another b behind it if that
    // routine were still running.
    world_.Step(3);
    EXPECT_EQ(events.back(), "invoke");  // delayed calls survive deactivation; routines do not
    EXPECT_FALSE(host->StartRoutine(loop(&events, "c")));  // an inactive host starts nothing
    EXPECT_TRUE(Log::Contains("is inactive", LogLevel::Warning));
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsIt) {
    auto bad = []() -> Routine {
        co_await NextFrame{};
        throw std::runtime_error("broken step");
    };
    RoutineHandle h = host->StartRoutine(bad());
    // The exception does not leave Step. It ends the routine and becomes a log entry with its
    // message and the name of the host's object.
    world_.Step();
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(Log::Contains("broken step", LogLevel::Error));
    EXPECT_TRUE(Log::Contains("'H'", LogLevel::Error));
}

TEST_F(RoutineTest, RoutineStartedDuringTheRoutinePhaseResumesFromTheNextPass) {
    auto child = [](std::vector<std::string>* ev) -> Routine {
        co_await NextFrame{};
        ev->push_back("child@" + std::to_string(Time::frameCount()));
    };
    auto parent = [child](Host* h, std::vector<std::string>* ev) -> Routine {
        co_await NextFrame{};
        h->StartRoutine(child(ev));
        ev->push_back("started@" + std::to_string(Time::frameCount()));
    };
    host->StartRoutine(parent(host, &events));
    // parent resumes in frame 1 and starts child, which runs at once to its own NextFrame. The
    // pass in progress must not satisfy that wait, or the second entry would be child@1.
    world_.Step(2);
    EXPECT_EQ(events, (std::vector<std::string>{"started@1", "child@2"}));
}

TEST_F(RoutineTest, InvokeRepeatingFiresAtFirstThenEveryInterval) {
    std::vector<std::int64_t> fired;
    host->InvokeRepeating("r", 0.3f, 0.2f, [&] { fired.push_back(Frame()); });  // at t = 0.3, 0.5, 0.7 ...
    world_.Step(2);
    EXPECT_TRUE(fired.empty());
    world_.Step(5);
    EXPECT_EQ(fired, (std::vector<std::int64_t>{3, 5, 7}));
    EXPECT_TRUE(host->IsInvoking("r"));
    host->CancelInvoke("r");
    EXPECT_FALSE(host->IsInvoking("r"));
    // Frames 8 to 11 pass 0.9 s and 1.1 s, where two more calls would have come without the
    // cancel.
    world_.Step(4);
    EXPECT_EQ(fired.size(), 3u);
}

TEST_F(RoutineTest, DueCallsRunInDueTimeThenCreationOrder) {
    auto* other = GameObject::Create("O")->AddComponent<Host>();
    std::vector<std::string> order;
    // Created before host's call with the same due time and expected before it, so ties follow
    // creation across components, not names.
    other->Invoke("b", 0.2f, [&] { order.push_back("b"); });
    host->Invoke("a", 0.2f, [&] { order.push_back("a"); });
    host->Invoke("early", 0.1f, [&] { order.push_back("early"); });
    // Created last but due first: due time outranks creation order.
    After(0.0f, [&] { order.push_back("after"); });
    world_.Step();
    world_.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"after", "early", "b", "a"}));
    host->Invoke("x", 0.5f, [] {});
    host->CancelInvoke();
    EXPECT_FALSE(host->IsInvoking("x"));
}
