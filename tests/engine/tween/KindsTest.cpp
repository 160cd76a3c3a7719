// What the kinds do between their ends: shakes, paths, the two ways of turning, typed text, slider steps.
#include <cmath>
#include <string>
#include <vector>

#include "TweenWorld.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIEvent.h"

using namespace engine;
using namespace engine::tween;
using tweentest::TweenWorld;

// Adds nothing to the shared fixture. Each TEST_F still gets a new world, so objects and tweens do
// not carry over between tests.
struct KindsTest : TweenWorld {};

namespace {
// The machine's shake: 1.5 s, strength (10, 0), vibrato 50, randomness 200, snapping, fading out.
std::vector<Vector2> ShakeTrail(RectTransform* r, std::uint64_t seed) {
    // Seeding comes before the tween is built because the test compares whole trails bit for bit.
    // A random draw taken between here and the shake would shift every later one.
    Random::Seed(seed);
    // The half pixel is deliberate: snapped frames are whole numbers, so none can equal -200.5,
    // and the last frame proves the exact start was put back.
    r->SetAnchoredPosition({-200.5f, 40});
    DOShakeAnchorPos(r, 1.5f, Vector2{10, 0}, 50, 200, true, true).SetEase(Ease::Linear);
    std::vector<Vector2> trail;
    for (int i = 0; i < 90; ++i) {
        // 90 ticks of 1/60 s make 1.5 s, so the last entry of the trail is the finished tween.
        Engine::Current()->Tick(1.0f / 60);
        trail.push_back(r->anchoredPosition());
    }
    return trail;
}
}  // namespace

TEST_F(KindsTest, ShakeStaysWithinItsStrengthFadesAndEndsOnTheStart) {
    auto* r = NewRect();
    const auto trail = ShakeTrail(r, 7);
    float widest = 0, lateWidest = 0;
    // The last entry is left out: it is the unsnapped start and would fail the whole-pixel check.
    for (size_t i = 0; i + 1 < trail.size(); ++i) {
        const Vector2 p = trail[i];
        EXPECT_EQ(p.y, 40) << i;                    // no strength on y
        EXPECT_EQ(p.x, std::round(p.x)) << i;       // snapped to whole pixels
        const float dx = std::fabs(p.x + 200.5f);
        // Strength 10 plus half a pixel for the snapping: an offset of +10 gives -190.5, which may
        // round to -190.
        EXPECT_LE(dx, 10.5f) << i;
        widest = std::max(widest, dx);
        // Entry i is taken at (i + 1) / 60 s. Nine tenths of 1.5 s is 1.35 s, reached at entry 80,
        // so these are the frames after it.
        if (i >= 81) lateWidest = std::max(lateWidest, dx);
    }
    // Without a lower bound, a shake that hardly moves would pass every other limit here.
    EXPECT_GE(widest, 5);
    EXPECT_LE(lateWidest, 2.5f);                       // faded to about a tenth by the last tenth
    EXPECT_EQ(trail.back(), (Vector2{-200.5f, 40}));  // exactly the start, not a snapped neighbour
    EXPECT_EQ(ShakeTrail(NewRect("Again"), 7), trail);  // drawn from the seeded random source
    EXPECT_NE(ShakeTrail(NewRect("Other"), 8), trail);
}

TEST_F(KindsTest, PathPassesThroughEveryPointAtAnEvenSpeed) {
    auto* parent = NewObject("Parent");
    // With the parent at an offset, world and local positions differ, so points wrongly read as
    // local would miss the targets.
    parent->transform()->SetLocalPosition({100, 50, 0});
    auto* r = NewRect("Coin", parent);
    const std::vector<Vector3> points = {{300, 250, 0}, {500, 50, 0}, {700, 250, 0}};
    DOPath(r, points, 1, 10).SetEase(Ease::Linear);
    // The start is stored before any tick, which gives 61 entries, the last one at 1 s.
    std::vector<Vector3> trail{r->position()};
    for (int i = 0; i < 60; ++i) {
        StepDt(1.0f / 60);
        trail.push_back(r->position());
    }
    EXPECT_EQ(trail.front(), (Vector3{100, 50, 0}));  // from where it was, in world space
    for (const Vector3& k : points) {
        float nearest = 1e9f;
        for (const Vector3& p : trail) nearest = std::min(nearest, Vector2::Distance(p.xy(), k.xy()));
        // Samples about 15 apart can straddle a point and miss it by up to half of that, 7.5, so 8
        // leaves little slack.
        EXPECT_LT(nearest, 8) << k.x;  // one frame covers about 15 px
    }
    // Compares each step with the one before it, which takes three samples, hence the start at 2.
    // For a 15 px step the allowance is 3.75 px.
    for (size_t i = 2; i < trail.size(); ++i) {
        const float a = Vector2::Distance(trail[i - 1].xy(), trail[i - 2].xy());
        const float b = Vector2::Distance(trail[i].xy(), trail[i - 1].xy());
        EXPECT_NEAR(a, b, 0.25f * std::max(a, b)) << i;  // no rushing through the long stretches
    }
    EXPECT_NEAR(trail.back().x, 700, 1e-3);
    EXPECT_NEAR(trail.back().y, 250, 1e-3);

    auto* local = NewRect("Local", parent);
    // Same parent, but the points are local now: the end reads (20, 0), which in world space is
    // (120, 50).
    DOLocalPath(local, {{10, 10, 0}, {20, 0, 0}}, 0.2f);
    Step(2);
    EXPECT_EQ(local->localPosition(), (Vector3{20, 0, 0}));
}

TEST_F(KindsTest, RotationGoesTheShortWayOrTurnsBeyond360) {
    struct Case {
        float from, to;
        RotateMode mode;
        float halfway;  // read back in [0, 360)
        float end;
    };
    // Fast from 350 to 10 climbs 20 degrees and is at 360, read as 0, halfway; from 10 to 350 it
    // goes down through 0, not up through 180. FastBeyond360 from 100 to 700 passes 400, read as
    // 40, and ends reading 340.
    for (Case c : {Case{350, 10, RotateMode::Fast, 0, 10}, Case{10, 350, RotateMode::Fast, 0, 350},
                   Case{0, -70, RotateMode::Fast, 325, 290}, Case{90, 270, RotateMode::Fast, 180, 270},
                   Case{0, 180, RotateMode::FastBeyond360, 90, 180}, Case{180, 360, RotateMode::FastBeyond360, 270, 0},
                   Case{100, 700, RotateMode::FastBeyond360, 40, 340}, Case{0, -720, RotateMode::FastBeyond360, 0, 0}}) {
        auto* r = NewRect();
        r->SetLocalRotation(c.from);
        DOLocalRotate(r, c.to, 0.2f, c.mode).SetEase(Ease::Linear);
        Step(1);
        // The remainder folds the difference into -180..180, so a reading of 359.9999 counts as
        // close to 0.
        EXPECT_NEAR(std::remainder(r->localRotation() - c.halfway, 360.0f), 0, 1e-3) << c.from << "->" << c.to;
        Step(1);
        EXPECT_NEAR(r->localRotation(), c.end, 1e-4) << c.from << "->" << c.to;
    }
    // A full turn shows up on the way: 0 -> -720 in ten frames passes every quarter.
    auto* r = NewRect();
    std::vector<float> seen;
    DOLocalRotate(r, -720, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear).OnUpdate([&] {
        seen.push_back(r->localRotation());
    });
    Step(10);
    EXPECT_NEAR(seen[0], 288, 1e-3);  // -72
    EXPECT_NEAR(seen[4], 0, 1e-3);    // -360
}

TEST_F(KindsTest, TypedTextKeepsTagsWholeAndCountsCharactersNotBytes) {
    struct Case {
        std::string text;
        bool richText;
        std::vector<std::string> frames;  // one visible character per 0.1 s frame
    };
    const Case cases[] = {
        {"你好<color=#ff0000>世界</color>!", true,
         {"你", "你好<color=#ff0000>", "你好<color=#ff0000>世", "你好<color=#ff0000>世界</color>",
          "你好<color=#ff0000>世界</color>!"}},
        {"<b>a</b><size=40>b</size>", true, {"<b>a</b><size=40>", "<b>a</b><size=40>b</size>"}},
        {"1<2>3", true, {"1", "1<", "1<2", "1<2>", "1<2>3"}},  // not a tag: plain characters
        {"<b>x</b>", false, {"<", "<b", "<b>", "<b>x", "<b>x<", "<b>x</", "<b>x</b", "<b>x</b>"}},
    };
    for (const Case& c : cases) {
        auto* t = NewObject()->AddComponent<Text>();
        t->SetText("old");
        // Linear ease and 0.1 s per expected frame make frame n show n visible characters. Tags
        // cost no time: an opening or closing tag arrives together with the character before it,
        // so the second row needs only 0.2 s for "a" and "b".
        DOText(t, c.text, 0.1f * float(c.frames.size()), c.richText).SetEase(Ease::Linear);
        for (size_t i = 0; i < c.frames.size(); ++i) {
            Step(1);
            EXPECT_EQ(t->text(), c.frames[i]) << c.text << " frame " << i + 1;
        }
    }
}

TEST_F(KindsTest, SliderHearsEveryStepAndSnappingRounds) {
    auto* s = NewObject()->AddComponent<Slider>();
    s->SetMaxValue(10);
    std::vector<float> heard;
    s->onValueChanged.AddListener(Action<float>([&](float v) { heard.push_back(v); }));
    DOValue(s, 4, 0.4f).SetEase(Ease::Linear);
    // One step more than the tween lasts, so a surplus event after the end would make the count 5.
    Step(5);
    ASSERT_EQ(heard.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(heard[size_t(i)], float(i + 1), 1e-5);
    EXPECT_EQ(heard.back(), 4);
    // Unrounded, the four frames from 4 to 9 would give 5.25, 6.5, 7.75 and 9.
    DOValue(s, 9, 0.4f, true).SetEase(Ease::Linear);
    Step(4);
    // The list was not cleared, so the first tween's values 1 to 4 must be exactly whole here too.
    for (float v : heard) EXPECT_EQ(v, std::round(v));
    EXPECT_EQ(s->value(), 9);
}

TEST_F(KindsTest, FadeChangesOnlyAlphaWhileTheColourMayChangeMeanwhile) {
    auto* img = NewObject()->AddComponent<Image>();
    img->SetColor({0.2f, 0.4f, 0.6f, 1});
    DOFade(img, 0, 0.2f);
    Step(1);
    img->SetColor({1, 0, 0, img->alpha()});  // someone recolours it mid-fade
    Step(1);
    // Red survives only if the fade writes alpha into the current colour; writing back a colour
    // stored at its start would restore the blue.
    EXPECT_EQ(img->color(), (Color{1, 0, 0, 0}));
}
