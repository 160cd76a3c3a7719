// Sequences through the frame loop: append, join, insert, intervals and callbacks on their frame, leftover
// time carried from step to step, loops of a whole timeline.
#include <map>
#include <string>

#include "TweenWorld.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;
using namespace engine::tween;
using tweentest::TweenWorld;

struct SequenceTest : TweenWorld {
    std::map<std::string, std::int64_t> fired;  // callback -> frame it fired in
    std::function<void()> Mark(std::string name) {
        return [this, name] {
            EXPECT_FALSE(fired.count(name)) << name << " fired twice";
            fired[name] = Frame();
        };
    }
};

TEST_F(SequenceTest, TenStepsOfATenthEndAtOneSecondNotLater) {
    struct Case {
        float dt;
        int endFrame;  // the first frame whose time reaches 1 s
    };
    for (Case c : {Case{0.1f, 10}, Case{1.0f / 60, 60}, Case{0.07f, 15}, Case{0.03f, 34}, Case{0.25f, 4}}) {
        auto* r = NewRect();
        Sequence s = NewSequence();
        for (int i = 1; i <= 10; ++i) s.Append(DOAnchorPosX(r, 10.0f * i, 0.1f).SetEase(Ease::Linear));
        std::int64_t done = -1;
        const std::int64_t first = Frame() + 1;
        s.OnComplete([&] { done = Frame(); });
        EXPECT_NEAR(s.Duration(), 1.0f, 1e-6);
        for (int i = 0; i < c.endFrame + 2; ++i) StepDt(c.dt);
        EXPECT_EQ(done - first + 1, c.endFrame) << "dt " << c.dt;
        EXPECT_EQ(r->anchoredPosition().x, 100) << "dt " << c.dt;
    }
}

TEST_F(SequenceTest, IntervalsAndCallbacksFireOnTheirFrame) {
    auto* r = NewRect();
    Sequence s = NewSequence();
    s.AppendCallback(Mark("at 0"))
        .AppendInterval(0.3f)
        .AppendCallback(Mark("after the interval"))
        .Append(DOAnchorPosX(r, 100, 0.2f))
        .InsertCallback(0.15f, Mark("inserted at 0.15"))
        .OnComplete(Mark("complete"));
    Step(2);
    EXPECT_EQ(fired, (std::map<std::string, std::int64_t>{{"at 0", 1}, {"inserted at 0.15", 2}}));
    EXPECT_EQ(r->anchoredPosition().x, 0);
    Step(1);
    EXPECT_EQ(fired["after the interval"], 3);
    Step(1);
    EXPECT_GT(r->anchoredPosition().x, 0);
    EXPECT_FALSE(fired.count("complete"));
    Step(1);
    EXPECT_EQ(fired["complete"], 5);
    EXPECT_EQ(r->anchoredPosition().x, 100);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, JoinAndInsertShareTheTimeline) {
    auto* r = NewRect();
    Sequence s = NewSequence();
    s.Append(DOAnchorPosX(r, 100, 0.4f).SetEase(Ease::Linear))
        .Join(DOScale(r, 2, 0.2f).SetEase(Ease::Linear))
        .Insert(0.1f, DOLocalRotate(r, 90, 0.1f).SetEase(Ease::Linear));
    EXPECT_NEAR(s.Duration(), 0.4f, 1e-6);
    Step(1);
    EXPECT_NEAR(r->anchoredPosition().x, 25, 1e-3);
    EXPECT_NEAR(r->localScale().x, 1.5f, 1e-5);
    EXPECT_EQ(r->localRotation(), 0);
    Step(1);
    EXPECT_NEAR(r->anchoredPosition().x, 50, 1e-3);
    EXPECT_EQ(r->localScale().x, 2);
    EXPECT_EQ(r->localRotation(), 90);
    Step(2);
    EXPECT_EQ(r->anchoredPosition().x, 100);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, LeftoverTimeFlowsIntoTheNextStep) {
    auto* r = NewRect();
    Sequence s = NewSequence();
    s.Append(DOAnchorPosX(r, 100, 0.15f).SetEase(Ease::Linear)).Append(DOAnchorPosY(r, 100, 0.15f).SetEase(Ease::Linear));
    Step(1);
    EXPECT_NEAR(r->anchoredPosition().x, 66.667f, 1e-2);
    EXPECT_EQ(r->anchoredPosition().y, 0);
    Step(1);  // 0.2 s: the first ended at 0.15, the second has had the other 0.05
    EXPECT_EQ(r->anchoredPosition().x, 100);
    EXPECT_NEAR(r->anchoredPosition().y, 33.333f, 1e-2);
    Step(1);
    EXPECT_EQ(r->anchoredPosition().y, 100);
}

TEST_F(SequenceTest, StepsReadTheirStartWhenTheyStart) {
    // The second scale starts from where the first left off, not from the scale at building time.
    auto* r = NewRect();
    Sequence s = NewSequence();
    s.Append(DOScale(r, 0.5f, 0.1f)).Append(DOScale(r, 2, 0.2f).SetEase(Ease::Linear));
    Step(2);
    EXPECT_NEAR(r->localScale().x, 1.25f, 1e-5);  // halfway from 0.5 to 2
}

TEST_F(SequenceTest, EndlessYoyoPulseRunsForeverAndCannotBeCompleted) {
    // The OK button: 0.5 s pause, scale 0.9 in 0.2 s, scale 1 in 0.2 s (Flash), back and forth forever.
    auto* r = NewRect();
    int completions = 0, legs = 0;
    Sequence s = NewSequence();
    s.AppendInterval(0.5f)
        .Append(DOScale(r, 0.9f, 0.2f).SetEase(Ease::Flash))
        .Append(DOScale(r, 1, 0.2f).SetEase(Ease::Flash))
        .SetLoops(-1, LoopType::Yoyo)
        .OnStepComplete([&] { ++legs; })
        .OnComplete([&] { ++completions; });
    struct Sample {
        int frame;
        float scale;
    };
    // Forward leg 0..0.9 s, backward 0.9..1.8 s (the second step undone first), forward again.
    int at = 0;
    for (Sample x : {Sample{5, 1}, Sample{6, 0.9f}, Sample{8, 1}, Sample{11, 0.9f}, Sample{13, 1}, Sample{18, 1},
                     Sample{24, 0.9f}, Sample{26, 1}}) {
        Step(x.frame - at);
        at = x.frame;
        EXPECT_NEAR(r->localScale().x, x.scale, 1e-4) << "frame " << x.frame;
    }
    EXPECT_EQ(legs, 2);
    s.Complete();
    s.Kill(true);  // an endless loop cannot be completed: Kill(true) only kills
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, SequencesNestAndRestartLoopsReplayTheirCallbacks) {
    auto* r = NewRect();
    int ticks = 0;
    Sequence inner = NewSequence();
    inner.Append(DOAnchorPosX(r, 100, 0.1f)).AppendCallback([&] { ++ticks; });
    Sequence outer = NewSequence();
    outer.Append(inner).Append(DOAnchorPosX(r, 0, 0.1f)).SetLoops(3);
    Step(1);
    EXPECT_EQ(r->anchoredPosition().x, 100);
    Step(1);
    EXPECT_EQ(r->anchoredPosition().x, 0);
    Step(4);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(SequenceTest, MisuseIsRefusedWithAClearErrorAndTheSequencePlaysOn) {
    auto* r = NewRect();
    Tween started = DOScale(r, 2, 1);
    Step(1);  // now running on its own
    Tween fresh = DOAnchorPosX(r, 100, 0.2f);
    Sequence s = NewSequence();
    s.Append(fresh);
    s.Append(fresh);    // already in a sequence
    s.Append(started);  // already running
    s.Append(s);        // itself
    s.Append(Tween());  // empty handle
    EXPECT_EQ(Log::Count("tween: a sequence takes only a fresh tween", LogLevel::Error), 4u);
    Step(1);
    s.AppendInterval(1);  // after it started
    EXPECT_TRUE(Log::Contains("on a sequence that has started", LogLevel::Error));
    fresh.Kill();  // a step cannot be controlled on its own
    Step(1);
    EXPECT_EQ(r->anchoredPosition().x, 100);
    EXPECT_FALSE(s.IsActive());
    EXPECT_NEAR(s.Duration(), 0.2f, 1e-6);
}
