// Loops, kill and complete, pause, rewind and restart, targets that die, acting on every tween of a target.
#include <memory>
#include <vector>

#include "TweenWorld.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;
using namespace engine::tween;
using tweentest::TweenWorld;

// Drives tweens frame by frame and checks what handles, calls by target and callbacks do to them.
// Most tests start a tween on a fresh rectangle, step the world in 0.1 s frames and compare the
// value with numbers worked out by hand, while counters captured by reference record the
// callbacks. Two tests create and destroy the engines themselves, to show that a tween belongs to
// the engine it was made in and ends with it.
struct ControlTest : TweenWorld {};

TEST_F(ControlTest, LoopsRestartOrGoBackAndForthForTheirCount) {
    struct Case {
        int loops;
        LoopType type;
        // The finite cases carry one extra frame, which shows the end value staying put after
        // completion.
        std::vector<float> xPerFrame;  // 0 -> 100 in 0.2 s, linear, one value per 0.1 s frame
        int steps;                      // step completions seen
        bool completes;
    };
    const Case cases[] = {
        {1, LoopType::Restart, {50, 100, 100}, 1, true},
        {3, LoopType::Restart, {50, 0, 50, 0, 50, 100, 100}, 3, true},  // a new loop shows its start
        {2, LoopType::Yoyo, {50, 100, 50, 0, 0}, 2, true},
        {3, LoopType::Yoyo, {50, 100, 50, 0, 50, 100, 100}, 3, true},
        {-1, LoopType::Restart, {50, 0, 50, 0, 50, 0, 50, 0}, 4, false},
        {-1, LoopType::Yoyo, {50, 100, 50, 0, 50, 100, 50, 0}, 4, false},
    };
    for (const Case& c : cases) {
        auto* r = NewRect();
        int steps = 0, completes = 0;
        Tween t = DOAnchorPosX(r, 100, 0.2f).SetEase(Ease::Linear).SetLoops(c.loops, c.type)
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { ++completes; });
        // With three restarting loops, frames 2 and 4 end a loop and already show the next one's
        // start, 0 instead of 100. Frame 6 ends the last loop, has no successor and shows 100.
        for (size_t i = 0; i < c.xPerFrame.size(); ++i) {
            Step(1);
            EXPECT_NEAR(r->anchoredPosition().x, c.xPerFrame[i], 1e-3) << c.loops << " loops, frame " << i + 1;
        }
        EXPECT_EQ(steps, c.steps) << c.loops;
        EXPECT_EQ(completes, c.completes ? 1 : 0) << c.loops;
        // A finished tween is dropped by default, so its handle goes inactive. An endless one is
        // still running after 8 frames and 4 loop ends.
        EXPECT_EQ(t.IsActive(), !c.completes) << c.loops;
        // An endless tween would otherwise go on calling into steps and completes, which end with
        // this iteration.
        t.Kill();
    }
}

TEST_F(ControlTest, RepeatingTimerRunsItsActionEachLoopAndTheEndActionOnce) {
    // A timer tween: an empty delay looped n times, an action per loop, an end action after the last.
    for (float dt : {0.1f, 3.0f}) {  // even when one long frame passes every loop at once
        std::vector<std::int64_t> actions;
        int ends = 0;
        Delay(1).SetLoops(3).OnStepComplete([&] { actions.push_back(Frame()); }).OnComplete([&] { ++ends; });
        const std::int64_t start = Frame();
        while (Frame() - start < 30) StepDt(dt);
        // At 0.1 s a loop takes 10 frames, so the actions fall on frames 10, 20 and 30 after the
        // start. At 3 s the first frame spans all three loops, and the action still runs three
        // times, not once.
        const auto expected = dt == 0.1f ? std::vector<std::int64_t>{start + 10, start + 20, start + 30}
                                         : std::vector<std::int64_t>(3, start + 1);
        EXPECT_EQ(actions, expected) << "dt " << dt;
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(ControlTest, KillStopsSilentlyWhileKillTrueAndCompleteJumpToTheEnd) {
    enum class Op { Kill, KillComplete, Complete, CompleteKeep };
    struct Case {
        Op op;
        bool completes;  // the callback ran and the value is the end one
        bool stillActive;
    };
    for (Case c : {Case{Op::Kill, false, false}, Case{Op::KillComplete, true, false}, Case{Op::Complete, true, false},
                   Case{Op::CompleteKeep, true, true}}) {
        auto* r = NewRect();
        int completes = 0, steps = 0;
        Tween t = DOAnchorPosX(r, 100, 1).SetLoops(2).OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        if (c.op == Op::CompleteKeep) t.SetAutoKill(false);
        Step(3);
        const float mid = r->anchoredPosition().x;
        // CompleteKeep makes the same call as Complete. The difference is the auto-kill switched
        // off above, so the pair shows that this setting decides whether the handle stays active
        // after completion.
        switch (c.op) {
            case Op::Kill: t.Kill(); break;
            case Op::KillComplete: t.Kill(true); break;
            case Op::Complete:
            case Op::CompleteKeep: t.Complete(); break;
        }
        // Two loops of 1 s need 20 frames, so a tween that had not really stopped would move on
        // here, and a repeated completion would be counted.
        Step(20);
        EXPECT_EQ(completes, c.completes ? 1 : 0) << int(c.op);
        EXPECT_EQ(steps, c.completes ? 2 : 0) << int(c.op);  // jumping to the end passes both loop ends
        EXPECT_EQ(r->anchoredPosition().x, c.completes ? 100 : mid) << int(c.op);
        EXPECT_EQ(t.IsActive(), c.stillActive) << int(c.op);
        EXPECT_FALSE(t.IsPlaying());
        t.Kill();
    }
}

TEST_F(ControlTest, CompleteOnAnEndlessLoopDoesNothing) {
    auto* r = NewRect();
    int completes = 0;
    Tween t = DOAnchorPosX(r, 100, 1).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++completes; });
    Step(3);
    const float x = r->anchoredPosition().x;
    // An endless tween has no last loop to jump to, so value and playing state stay as they are.
    t.Complete();
    EXPECT_EQ(r->anchoredPosition().x, x);
    EXPECT_TRUE(t.IsPlaying());
    // Returns 1 although nothing changes: the result counts the tween found on the target, not a
    // completion.
    EXPECT_EQ(Complete(r), 1);  // by target: the same
    Step(1);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(t.IsPlaying());
}

TEST_F(ControlTest, PauseHoldsPlayResumesRewindGoesBackRestartReplays) {
    auto* r = NewRect();
    r->SetAnchoredPosition({10, 0});
    int starts = 0;
    Tween t = DOAnchorPosX(r, 110, 0.4f).SetEase(Ease::Linear).SetDelay(0.1f).SetAutoKill(false)
                  .OnStart([&] { ++starts; });
    Step(2);
    // 0.2 s less the 0.1 s delay is a quarter of 0.4 s: 10 + 0.25 * 100 = 35. The one frame played
    // after the pause brings it to half, 60.
    EXPECT_NEAR(r->anchoredPosition().x, 35, 1e-3);
    t.Pause();
    Step(3);
    EXPECT_NEAR(r->anchoredPosition().x, 35, 1e-3);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    Step(1);
    EXPECT_NEAR(r->anchoredPosition().x, 60, 1e-3);
    t.Rewind();
    EXPECT_EQ(r->anchoredPosition().x, 10);
    Step(2);
    EXPECT_EQ(r->anchoredPosition().x, 10);  // rewound tweens wait, paused
    t.Restart();
    Step(1);
    EXPECT_EQ(r->anchoredPosition().x, 10);  // the delay again
    Step(4);
    EXPECT_EQ(r->anchoredPosition().x, 110);
    EXPECT_TRUE(t.IsActive());  // no auto-kill: it can be replayed
    // The rectangle is at 110 here. Reading the start value again would give a tween from 110 to
    // 110; keeping the first one, 10, gives 60 after two of four frames.
    t.Restart(false);
    Step(2);
    EXPECT_NEAR(r->anchoredPosition().x, 60, 1e-3);  // the start value read once, the delay skipped
    // The start callback fires for the first start and is not repeated by a rewind or either
    // restart.
    EXPECT_EQ(starts, 1);
}

TEST_F(ControlTest, DestroyingTheTargetKillsItsTweensSilently) {
    auto* go = NewObject();
    auto* other = NewRect("Other");
    int callbacks = 0;
    auto count = [&] { ++callbacks; };
    Tween own = DOAnchorPosX(go->transform(), 100, 1).OnUpdate(count).OnComplete(count);
    // Neither function touches the object; SetTarget alone ties this tween to its lifetime.
    Tween bound = To([] { return 0.0f; }, [&](float) { ++callbacks; }, 1, 1).SetTarget(go->transform());
    Sequence seq = NewSequence();
    // The first step acts on an object that lives on and lasts 0.5 s, so the sequence is still
    // inside it when go is destroyed. The step yet to come is enough to end the whole sequence.
    seq.Append(DOScale(other, 2, 0.5f)).Append(DOScale(go->transform(), 2, 0.5f)).OnComplete(count);
    Step(1);
    callbacks = 0;
    Destroy(go);  // stays usable until the end of this frame
    Step(1);
    EXPECT_TRUE(own.IsActive());
    // Updates may still have run during the frame of the destruction, so counting starts again
    // here. The 12 frames reach past the 1 s at which the tweens and the sequence would have
    // completed.
    callbacks = 0;
    Step(12);
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(own.IsActive());
    EXPECT_FALSE(bound.IsActive());
    EXPECT_FALSE(seq.IsActive());  // a sequence with a step on the freed object goes with it
    EXPECT_EQ(ActiveCount(), 0);
    EXPECT_TRUE(world.Errors().empty());
    own.Complete();  // handles stay safe after the tween died
    own.Restart();
    EXPECT_EQ(callbacks, 0);
}

TEST_F(ControlTest, ActingOnATargetReachesAllOfItsTweensAndNoOthers) {
    auto* a = NewRect("A");
    auto* b = NewRect("B");
    int completes = 0;
    Tween move = DOAnchorPosX(a, 100, 1).OnComplete([&] { ++completes; });
    Tween scale = DOScale(a, 2, 1);
    Tween value = To([] { return 0.0f; }, [](float) {}, 1, 1).SetTarget(a);
    Sequence seq = NewSequence();
    seq.Append(DOLocalRotate(a, 90, 1));
    Tween others = DOAnchorPosX(b, 100, 1);
    Step(2);
    // The rotation appended to the sequence is counted through it, which gives four: move, scale,
    // value and seq.
    EXPECT_EQ(ActiveCount(a), 4);

    EXPECT_EQ(Rewind(a), 4);
    EXPECT_EQ(a->anchoredPosition().x, 0);
    EXPECT_EQ(a->localScale().x, 1);
    EXPECT_FALSE(move.IsPlaying());
    EXPECT_TRUE(others.IsPlaying());

    // Rewound tweens are paused but still active, so the same four are found. Paused tweens are
    // killed like playing ones.
    EXPECT_EQ(Kill(a), 4);
    // The sequence is converted to Tween because a braced list in a range loop needs a single
    // element type.
    for (Tween t : {move, scale, value, Tween(seq)}) EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(others.IsActive());
    EXPECT_EQ(Kill(a), 0);

    Tween again = DOAnchorPosX(a, 50, 1).OnComplete([&] { ++completes; });
    // No frame has passed since this tween was made, so completion also works on one that has
    // never stepped: x goes from 0 straight to 50.
    EXPECT_EQ(Kill(a, true), 1);  // killing with completion jumps to the end first
    EXPECT_EQ(a->anchoredPosition().x, 50);
    EXPECT_EQ(completes, 1);
}

TEST_F(ControlTest, CallbacksMayKillOrRestartTheirOwnTween) {
    auto* r = NewRect();
    int updates = 0;
    // Declared first and assigned afterwards: the callback captures t by reference and, by the
    // time it runs, finds the handle that the finished chain returned.
    Tween t;
    t = DOAnchorPosX(r, 100, 1).OnUpdate([&] {
        if (++updates == 2) t.Kill();
    });
    Step(5);
    EXPECT_EQ(updates, 2);

    int loops = 0;
    Tween again;
    // One run takes one frame. Completions 1 and 2 restart the tween from inside its own callback,
    // the third lets it rest. Auto-kill is off, which keeps the tween replayable after it
    // completes.
    again = DOAnchorPosX(r, 0, 0.1f).SetAutoKill(false).OnComplete([&] {
        if (++loops < 3) again.Restart();
    });
    Step(10);
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(r->anchoredPosition().x, 0);
    t = Tween();
    again = Tween();
}

TEST(TweenEngine, TweensDoNotOutliveTheirEngine) {
    using engine::testing::TestWorld;
    auto counter = std::make_shared<int>(0);
    // Held by pointer so that the engine can be destroyed midway, before the second one exists.
    auto first = std::make_unique<TestWorld>(TestWorld::Options{.dt = 0.1f, .canvasRoot = false});
    // The setter owns a copy of counter, which makes the use count a probe: it falls back to 1
    // once the stored function has been destroyed.
    Tween t = To([] { return 0.0f; }, [counter](float) { ++*counter; }, 1, 10);
    first->Step(1);
    EXPECT_EQ(*counter, 1);
    first.reset();  // the engine goes; its tweens are forgotten and what they hold is released
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(counter.use_count(), 1);

    TestWorld second(TestWorld::Options{.dt = 0.1f, .canvasRoot = false});
    DOAnchorPosX(TweenWorld::NewRect(), 1, 1);
    second.Step(2);
    EXPECT_EQ(*counter, 1);
    EXPECT_EQ(ActiveCount(), 1);
}

TEST_F(ControlTest, AMissingTargetGivesAnEmptyHandleAndAWarning) {
    const Tween made[] = {DOAnchorPos(nullptr, {1, 1}, 1), DOScale(nullptr, 2, 1), DOPath(nullptr, {{1, 1, 0}}, 1),
                          DOShakeAnchorPos(nullptr, 1, 5.0f), To(nullptr, [](float) {}, 1, 1)};
    for (Tween t : made) {
        // The callback fails the test if it runs, so neither Complete nor the steps below may
        // invoke it on an empty handle.
        t.SetEase(Ease::OutBack).SetLoops(-1).OnComplete([] { FAIL(); });  // chains stay safe
        t.Complete();
        t.Restart();
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(t.IsPlaying());
    }
    Step(2);
    // One warning for each of the five creating calls; the setters, Complete and Restart on the
    // empty handles add none.
    EXPECT_EQ(Log::Count("on a missing target does nothing", LogLevel::Warning), 5u);
    EXPECT_TRUE(world.Errors().empty());
}

// Engines one after the other: the first one's tweens die with it and never step in the next.
TEST(TweenEngines, ASecondEngineStartsWithNoTweensAndTheFirstOnesNeverStepAgain) {
    using engine::testing::TestWorld;
    // leftOver and kept sit outside the loop: the first run's tween refers to leftOver, and its
    // handle is examined again in the second run.
    float leftOver = 0;
    Tween kept;
    for (int run = 0; run < 2; ++run) {
        TestWorld world{TestWorld::Options{.dt = 0.1f, .canvasRoot = false}};
        EXPECT_EQ(ActiveCount(), 0) << "run " << run;
        auto* rect = engine::GameObject::Create("Box")->transform();
        int completed = 0;
        DOAnchorPosX(rect, 100, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
        world.Step(5);
        EXPECT_NEAR(rect->anchoredPosition().x, 50, 1e-3) << "run " << run;
        world.Step(5);
        EXPECT_EQ(completed, 1) << "run " << run;
        if (run == 0) {
            // Still running when its engine goes.
            kept = To([&] { return leftOver; }, [&](float v) { leftOver = v; }, 1000, 100).SetEase(Ease::Linear);
            // 0.1 s of 100 s is a thousandth of the way to 1000, so leftOver becomes 1. A tween
            // carried into the second run would take ten more steps there and reach 11.
            world.Step(1);
            EXPECT_TRUE(kept.IsActive());
        } else {
            EXPECT_FALSE(kept.IsActive());
        }
    }
    EXPECT_NEAR(leftOver, 1.0f, 1e-3) << "one step in its own engine and none after";
}
