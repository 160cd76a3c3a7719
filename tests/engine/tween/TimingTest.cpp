// Every tween kind ends exactly on its end value at its duration, not a frame before; a delay shifts that;
// a zero duration ends on the first step. Driven through the frame loop at 0.1 s a frame.
#include <functional>
#include <string>
#include <vector>

#include "TweenWorld.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

using namespace engine;
using namespace engine::tween;
using tweentest::TweenWorld;

namespace {

// One kind under test: the tween, how to read what it animates, and what that must read at the end.
struct Probe {
    Tween tween;
    // Flattens the animated value into floats, so that positions, colours, angles and text lengths
    // go through the same comparison.
    std::function<std::vector<float>()> read;
    // Must have as many entries as read returns, because Differs indexes it by that length without
    // checking.
    std::vector<float> end;
};
using MakeProbe = std::function<Probe(float duration)>;

std::vector<float> V(Vector2 v) { return {v.x, v.y}; }
std::vector<float> V(Vector3 v) { return {v.x, v.y, v.z}; }
std::vector<float> V(Color c) { return {c.r, c.g, c.b, c.a}; }

// A parent that is moved, turned and scaled, so world and local values differ.
GameObject* Offset() {
    auto* p = TweenWorld::NewObject("Parent");
    p->transform()->SetLocalPosition({40, -20, 0});
    p->transform()->SetLocalRotation(30);
    return p;
}

// The table is built once and outlives the single tests, so it holds factories and no objects. A
// factory creates its target when called, in the world of the running test, and its lambdas
// capture that target by pointer for later reading.
const std::vector<std::pair<std::string, MakeProbe>>& Kinds() {
    static const std::vector<std::pair<std::string, MakeProbe>> kinds = {
        {"DOAnchorPos", [](float d) {
             auto* r = TweenWorld::NewRect();
             return Probe{DOAnchorPos(r, {30, -40}, d), [r] { return V(r->anchoredPosition()); }, {30, -40}};
         }},
        {"DOAnchorPosX", [](float d) {
             auto* r = TweenWorld::NewRect();
             // The other axis gets a value of its own, 7, which must still be there at the end; a
             // tween writing both axes would be noticed.
             r->SetAnchoredPosition({1, 7});
             return Probe{DOAnchorPosX(r, 90, d), [r] { return V(r->anchoredPosition()); }, {90, 7}};
         }},
        {"DOAnchorPosY", [](float d) {
             auto* r = TweenWorld::NewRect();
             r->SetAnchoredPosition({7, 1});
             return Probe{DOAnchorPosY(r, -90, d), [r] { return V(r->anchoredPosition()); }, {7, -90}};
         }},
        {"DOLocalMove", [](float d) {
             auto* r = TweenWorld::NewRect("Box", Offset());
             return Probe{DOLocalMove(r, {5, 6, 7}, d), [r] { return V(r->localPosition()); }, {5, 6, 7}};
         }},
        {"DOLocalMoveX", [](float d) {
             auto* r = TweenWorld::NewRect();
             // Starts x at 0 and gives y a value that the tween must leave at -300.
             r->SetLocalPosition({0, -300, 0});
             return Probe{DOLocalMoveX(r, 12, d), [r] { return V(r->localPosition()); }, {12, -300, 0}};
         }},
        {"DOLocalMoveY", [](float d) {
             auto* r = TweenWorld::NewRect();
             r->SetLocalPosition({0, -300, 0});
             return Probe{DOLocalMoveY(r, 0, d), [r] { return V(r->localPosition()); }, {0, 0, 0}};
         }},
        {"DOMove", [](float d) {
             auto* r = TweenWorld::NewRect("Box", Offset());
             // The target is in world space although the parent is moved and turned, so the tween
             // has to convert it for the rect's local position.
             return Probe{DOMove(r, {100, 200, 0}, d), [r] { return V(r->position()); }, {100, 200, 0}};
         }},
        {"DOScale uniform", [](float d) {
             auto* r = TweenWorld::NewRect();
             // A single factor applies to z as well, hence three equal numbers.
             return Probe{DOScale(r, 0.9f, d), [r] { return V(r->localScale()); }, {0.9f, 0.9f, 0.9f}};
         }},
        {"DOScale vector", [](float d) {
             auto* r = TweenWorld::NewRect();
             return Probe{DOScale(r, Vector3{1.5f, 0.3f, 1}, d), [r] { return V(r->localScale()); }, {1.5f, 0.3f, 1}};
         }},
        {"DOLocalRotate shortest", [](float d) {
             auto* r = TweenWorld::NewRect();
             r->SetLocalRotation(350);
             return Probe{DOLocalRotate(r, 10, d), [r] { return std::vector<float>{r->localRotation()}; }, {10}};
         }},
        {"DOLocalRotate beyond 360", [](float d) {
             auto* r = TweenWorld::NewRect();
             // The end is given as an angle beyond one turn and read back within one: 700 - 360 =
             // 340.
             return Probe{DOLocalRotate(r, 700, d, RotateMode::FastBeyond360),
                          [r] { return std::vector<float>{r->localRotation()}; }, {340}};
         }},
        {"DORotate world", [](float d) {
             auto* r = TweenWorld::NewRect("Box", Offset());
             // Under a parent turned by 30 degrees, a world angle of 100 means a local one of 70.
             return Probe{DORotate(r, 100, d), [r] { return std::vector<float>{r->rotation()}; }, {100}};
         }},
        {"DOColor", [](float d) {
             auto* g = TweenWorld::NewObject()->AddComponent<Image>();
             return Probe{DOColor(g, Color{0.25f, 0.5f, 0.75f, 0.5f}, d), [g] { return V(g->color()); },
                          {0.25f, 0.5f, 0.75f, 0.5f}};
         }},
        {"DOFade image", [](float d) {
             auto* g = TweenWorld::NewObject()->AddComponent<Image>();
             // Red, green and blue get distinct values so that a fade touching them would show.
             g->SetColor({1, 0, 0.5f, 1});
             return Probe{DOFade(g, 0.25f, d), [g] { return V(g->color()); }, {1, 0, 0.5f, 0.25f}};
         }},
        {"DOFade text", [](float d) {
             auto* t = TweenWorld::NewObject()->AddComponent<Text>();
             return Probe{DOFade(t, 0, d), [t] { return std::vector<float>{t->alpha()}; }, {0}};
         }},
        {"DOFade canvas group", [](float d) {
             auto* g = TweenWorld::NewObject()->AddComponent<CanvasGroup>();
             return Probe{DOFade(g, 0.5f, d), [g] { return std::vector<float>{g->alpha()}; }, {0.5f}};
         }},
        {"DOValue slider", [](float d) {
             auto* s = TweenWorld::NewObject()->AddComponent<Slider>();
             return Probe{DOValue(s, 0.75f, d), [s] { return std::vector<float>{s->value()}; }, {0.75f}};
         }},
        {"DOText", [](float d) {
             auto* t = TweenWorld::NewObject()->AddComponent<Text>();
             // Only the length is compared. The text is plain ASCII, so the byte count equals the
             // character count and must be 10 at the end.
             return Probe{DOText(t, "0123456789", d), [t] { return std::vector<float>{float(t->text().size())}; },
                          {10}};
         }},
        {"DOPath", [](float d) {
             auto* r = TweenWorld::NewRect("Box", Offset());
             return Probe{DOPath(r, {{50, 50, 0}, {100, 0, 0}, {150, 80, 0}}, d), [r] { return V(r->position()); },
                          {150, 80, 0}};
         }},
        {"To float", [](float d) {
             // Shared ownership keeps the number alive after this factory returns, since the
             // getter, the setter and the reader all go on using it.
             auto v = std::make_shared<float>(-1.0f);
             return Probe{To([v] { return *v; }, [v](float x) { *v = x; }, 0.3f, d),
                          [v] { return std::vector<float>{*v}; }, {0.3f}};
         }},
        {"To int", [](float d) {
             auto v = std::make_shared<int>(5000);
             // Integers land on few values, so the range is wide: at 0.4 of 0.5 s the default ease
             // is at 0.96, about 4040, still clearly short of 4000.
             return Probe{To([v] { return *v; }, [v](int x) { *v = x; }, 4000, d),
                          [v] { return std::vector<float>{float(*v)}; }, {4000}};
         }},
        {"Delay", [](float d) {
             // A delay animates nothing, so a flag takes the place of a value: 0 while waiting, 1
             // once the completion callback has run.
             auto done = std::make_shared<float>(0.0f);
             Tween t = Delay(d).OnComplete([done] { *done = 1; });
             return Probe{t, [done] { return std::vector<float>{*done}; }, {1}};
         }},
    };
    return kinds;
}

void ExpectNear(const std::vector<float>& got, const std::vector<float>& want, float tol, const std::string& what) {
    // A failed ASSERT leaves only this helper, not the calling test. It keeps the loop from
    // reading past the shorter list, and the caller then goes on to its next check.
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], tol) << what << " [" << i << "]";
}
// True as soon as one component is off by more than 1e-4. Components that stay put during a tween,
// such as the 7 above, do not hide the moving one. Both lists must have the same length.
bool Differs(const std::vector<float>& got, const std::vector<float>& want) {
    for (size_t i = 0; i < got.size(); ++i)
        if (std::fabs(got[i] - want[i]) > 1e-4f) return true;
    return false;
}

}  // namespace

struct KindTiming : TweenWorld {};

TEST_F(KindTiming, EachKindEndsExactlyAtItsDurationNotBefore) {
    // The name is more than a label: its prefix picks the tolerance below. All kinds run one after
    // another in the same world, each on an object of its own.
    for (const auto& [name, make] : Kinds()) {
        Probe p = make(0.5f);
        // Four frames reach 0.4 of 0.5 s, the last reading before the end is due.
        Step(4);
        EXPECT_TRUE(Differs(p.read(), p.end)) << name << " reached its end a frame early";
        EXPECT_TRUE(p.tween.IsPlaying()) << name;
        // Reaches 0.5 s. A tolerance of 0 then demands equality. Since starts_with looks at the
        // beginning of the name, DOLocalMove and DOLocalRotate stay exact and only the world-space
        // kinds get 1e-3.
        Step(1);
        // Exact for values set straight; world readings go through the parent's matrix and back.
        ExpectNear(p.read(), p.end, name.starts_with("DOMove") || name.starts_with("DORotate") ||
                                            name.starts_with("DOPath") ? 1e-3f : 0.0f, name);
        EXPECT_FALSE(p.tween.IsActive()) << name << " should be killed once complete";
    }
    // Asked once after the loop, so it covers the warnings logged by every kind.
    EXPECT_FALSE(world.LogHas("tween", LogLevel::Warning));
}

TEST_F(KindTiming, ADelayShiftsTheEnd) {
    for (const auto& [name, make] : Kinds()) {
        Probe p = make(0.2f);
        // Read before the first step, so this is the untouched start value.
        const std::vector<float> before = p.read();
        // The delay is set on a tween that already exists but has not been stepped yet.
        p.tween.SetDelay(0.3f);
        // Uses up the whole 0.3 s delay; even at its last moment the value must equal the start
        // exactly.
        Step(3);
        ExpectNear(p.read(), before, 0.0f, name + " moved during its delay");
        // Now 0.1 of the 0.2 s has run, so the end must not show yet. The next step completes it
        // at 0.5 s in all.
        Step(1);
        EXPECT_TRUE(Differs(p.read(), p.end)) << name;
        Step(1);
        ExpectNear(p.read(), p.end, 1e-3f, name);
    }
}

TEST_F(KindTiming, AZeroDurationEndsOnTheFirstStep) {
    for (const auto& [name, make] : Kinds()) {
        // With no duration, elapsed time divided by duration is meaningless, so each kind has to
        // reach its end value some other way, and still be finished after one frame.
        Probe p = make(0);
        Step(1);
        ExpectNear(p.read(), p.end, 1e-3f, name);
        EXPECT_FALSE(p.tween.IsActive()) << name;
    }
}

TEST_F(KindTiming, EndsOnTheFrameThatReachesTheDurationAtSixtyFramesASecond) {
    // 1/60 s steps do not add up to 1 s exactly in binary; the tween still ends on frame 60, not 61.
    auto* r = NewRect();
    // Stays -1 if the callback never runs, which no real frame number equals.
    std::int64_t endFrame = -1;
    DOAnchorPosX(r, 100, 1).OnComplete([&] { endFrame = Frame(); });
    for (int i = 0; i < 59; ++i) StepDt(1.0f / 60);
    // OutQuad is very flat here: one frame before the end the gap is 100 / 3600, about 0.03, so
    // the comparison has to be strict rather than tolerant.
    EXPECT_LT(r->anchoredPosition().x, 100);
    StepDt(1.0f / 60);
    EXPECT_EQ(r->anchoredPosition().x, 100);
    // The frame number is absolute. It equals the number of ticks only because the world is new
    // and nothing stepped it before the loop.
    EXPECT_EQ(endFrame, 60);
}

TEST_F(KindTiming, DefaultEaseIsOutQuad) {
    auto* r = NewRect();
    // No SetEase, on purpose; a linear default would read 50 at the half.
    DOAnchorPosX(r, 100, 1);
    Step(5);
    EXPECT_NEAR(r->anchoredPosition().x, 75, 1e-3);  // OutQuad(0.5) = 0.75
}

namespace {
// Starts a 0.2 s tween from its first Update: what a panel does when it opens.
struct StartsTweenInUpdate : Component {
    Tween tween;
    std::int64_t endFrame = -1;
    void Update() override {
        // An empty handle has no core, so only the first Update gets past this line. Without it
        // every frame would start another tween on the same property.
        if (tween.core()) return;
        tween = DOAnchorPosX(transform(), 100, 0.2f).OnComplete([this] { endFrame = Time::frameCount(); });
    }
};
}  // namespace

TEST_F(KindTiming, ATweenMadeDuringAFrameStartsWithTheNextOne) {
    auto* c = NewObject()->AddComponent<StartsTweenInUpdate>();
    Step(1);  // frame 1: made in Update, not stepped in this frame's tween phase
    EXPECT_EQ(c->transform()->anchoredPosition().x, 0);
    // Frame 2 is the tween's first step and brings it to 0.1 of 0.2 s.
    Step(1);
    EXPECT_GT(c->transform()->anchoredPosition().x, 0);
    Step(1);
    EXPECT_EQ(c->endFrame, 3);  // 0.2 s after the frame it was made in
}

TEST_F(KindTiming, UnscaledTimeIgnoresTheTimeScale) {
    auto* scaled = NewRect("Scaled");
    auto* unscaled = NewRect("Unscaled");
    DOAnchorPosX(scaled, 100, 0.3f);
    // Same length and target as the other tween, so the clock they follow is the only difference.
    DOAnchorPosX(unscaled, 100, 0.3f).SetUnscaledTime();
    // At scale 0 the scaled clock gains nothing per frame, while the unscaled one still gains 0.1
    // s.
    Time::SetTimeScale(0);
    Step(3);
    EXPECT_EQ(scaled->anchoredPosition().x, 0);
    EXPECT_EQ(unscaled->anchoredPosition().x, 100);
    // The scale is set through a static call and not on this fixture, so it is put back for
    // whatever runs next.
    Time::SetTimeScale(1);
}

TEST_F(KindTiming, RelativeEndsAreOffsetsFromTheStart) {
    auto* r = NewRect();
    r->SetAnchoredPosition({10, 20});
    r->SetLocalRotation(90);
    // The given vector is added to the start: (10, 20) + (5, -5) = (15, 15).
    DOAnchorPos(r, {5, -5}, 0.2f).SetRelative();
    DOLocalRotate(r, 720, 0.2f, RotateMode::FastBeyond360).SetRelative();
    Step(1);
    EXPECT_NEAR(r->localRotation(), 270, 1e-3);  // 90 + 0.75 * 720 = 630: one and a half turns on
    Step(1);
    EXPECT_EQ(r->anchoredPosition(), (Vector2{15, 15}));
    // 90 + 720 = 810, two full turns on, which reads as 90 again.
    EXPECT_EQ(r->localRotation(), 90);
}
