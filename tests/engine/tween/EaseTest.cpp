// Easing curves checked against an independent implementation (libtweeny) at a table of points.
#include <gtest/gtest.h>
#include <tweeny/easing.h>

#include "engine/tween/Ease.h"

using engine::tween::Ease;
using engine::tween::Evaluate;

namespace {

struct Curve {
    const char* name;
    Ease ease;
    float (*reference)(float);
};
#define CURVE(E, T) Curve{#E, Ease::E, [](float t) { return tweeny::easing::T.run(t, 0.0f, 1.0f); }}

const Curve kCurves[] = {
    CURVE(Linear, linear),
    CURVE(InSine, sinusoidalIn), CURVE(OutSine, sinusoidalOut), CURVE(InOutSine, sinusoidalInOut),
    CURVE(InQuad, quadraticIn), CURVE(OutQuad, quadraticOut), CURVE(InOutQuad, quadraticInOut),
    CURVE(InCubic, cubicIn), CURVE(OutCubic, cubicOut), CURVE(InOutCubic, cubicInOut),
    CURVE(InQuart, quarticIn), CURVE(OutQuart, quarticOut), CURVE(InOutQuart, quarticInOut),
    CURVE(InQuint, quinticIn), CURVE(OutQuint, quinticOut), CURVE(InOutQuint, quinticInOut),
    CURVE(InExpo, exponentialIn), CURVE(OutExpo, exponentialOut), CURVE(InOutExpo, exponentialInOut),
    CURVE(InCirc, circularIn), CURVE(OutCirc, circularOut), CURVE(InOutCirc, circularInOut),
    CURVE(InBack, backIn), CURVE(OutBack, backOut), CURVE(InOutBack, backInOut),
    CURVE(InElastic, elasticIn), CURVE(OutElastic, elasticOut), CURVE(InOutElastic, elasticInOut),
    CURVE(InBounce, bounceIn), CURVE(OutBounce, bounceOut), CURVE(InOutBounce, bounceInOut),
};

// Inside points, both sides of the in-out midpoint and of Bounce's seams (1/2.75, 2/2.75, 2.5/2.75).
const float kPoints[] = {0.01f, 0.05f, 0.1f, 0.2f, 0.25f, 0.3f, 0.3636f, 0.3637f, 0.4f, 0.49f, 0.5f,
                         0.51f, 0.6f, 0.7f, 0.7272f, 0.7273f, 0.75f, 0.8f, 0.9f, 0.9090f, 0.9091f, 0.95f, 0.99f};

}  // namespace

TEST(Ease, MatchesAnIndependentImplementationInside) {
    // Same conventions as libtweeny for Back (overshoot 1.70158, x1.525 for in-out) and Elastic (period
    // 0.3, 0.45 for in-out), so the whole table agrees.
    for (const Curve& c : kCurves)
        for (float t : kPoints) EXPECT_NEAR(Evaluate(c.ease, t), c.reference(t), 2e-5) << c.name << " at t=" << t;
}

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyOnOne) {
    // Where the conventions differ: libtweeny's Expo curves stop 2^-10 short of their ends
    // (InExpo(0) = 0.000977); ours land exactly on both, as every curve here does.
    EXPECT_NEAR(tweeny::easing::exponentialIn.run(0.0f, 0.0f, 1.0f), 0.000977f, 1e-6);
    for (int e = int(Ease::Linear); e <= int(Ease::Flash); ++e) {
        const Ease ease = Ease(e);
        EXPECT_EQ(Evaluate(ease, 0), 0.0f) << e;
        EXPECT_EQ(Evaluate(ease, 1), 1.0f) << e;
        EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f) << e;  // outside [0, 1] clamps
        EXPECT_EQ(Evaluate(ease, 1.5f), 1.0f) << e;
    }
}

TEST(Ease, FlashRisesQuicklyThenHoldsTheEnd) {
    EXPECT_GT(Evaluate(Ease::Flash, 0.2f), 0.5f);
    float last = 0;
    for (int i = 1; i <= 100; ++i) {
        const float t = i / 100.0f, v = Evaluate(Ease::Flash, t);
        EXPECT_GE(v, last) << t;  // never overshoots or falls back
        if (t >= 0.5f) {
            EXPECT_EQ(v, 1.0f) << t;
        }
        last = v;
    }
}
