// The tutorial overlay on the booted game: the click area, the hole and the spotlights follow the target's
// world rectangle; the circle's radius and its closing in; the rectangle following the target's size; the
// dialog bubble in canvas units on two screen sizes; the aperture's blink; golden images of three steps.
#include <cmath>

#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "support/Golden.h"
#include "tests/tutorial/game/TutorialWorld.h"
#include "tutorial/overlay/GuidanceControllers.h"
#include "tutorial/overlay/GuideMask.h"

using tutorialtest::Launch;
using engine::Vector2;

namespace {

const std::string kHub = "CanvasRoot/Canvas/MakerPanel(Clone)";

// A target on the panel layer: `size` canvas units, its pivot at its lower-left corner, scaled.
engine::RectTransform* Target(Launch& run, Vector2 size, float scale, Vector2 at) {
    auto* t = engine::GameObject::Create("Target", run.world->Find("CanvasRoot/Canvas"))->transform();
    t->SetAnchorMin({0.5f, 0.5f});
    t->SetAnchorMax({0.5f, 0.5f});
    t->SetPivot({0, 0});
    t->SetSizeDelta(size);
    t->SetAnchoredPosition(at);
    t->SetLocalScale({scale, scale, 1});
    return t;
}

void ExpectSameCorners(engine::RectTransform* a, engine::RectTransform* b) {
    auto ca = a->GetWorldCorners(), cb = b->GetWorldCorners();
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(ca[std::size_t(i)].x, cb[std::size_t(i)].x, 0.01f) << i;
        EXPECT_NEAR(ca[std::size_t(i)].y, cb[std::size_t(i)].y, 0.01f) << i;
    }
}

// Shows one registered step on the title screen (no panel markers around).
GuidePanel* Show(Launch& run, int id, engine::RectTransform* target) {
    GuideEvent* registry = GuideEvent::Instance();
    registry->ClearGuideInfoDict();
    registry->AddGuideInfoToDict(id, GuideInfo(id, target));
    registry->ShowGuideIfNeed();
    run.world->Step();
    return GuidePanel::Instance();
}

}  // namespace

TEST(TutorialOverlay, TheClickAreaTheHoleAndTheCircleFollowTheTargetsWorldRectangle) {
    Launch run;
    auto* target = Target(run, {200, 100}, 2, {-300, -200});  // 400 x 200 on screen, pivot at a corner
    GuidePanel* overlay = Show(run, 6, target);                // a circle step
    ASSERT_TRUE(overlay);
    ExpectSameCorners(overlay->clickArea(), target);
    GuideMask* mask = GuideMask::Self();
    ASSERT_TRUE(mask && mask->targetArea());
    ExpectSameCorners(mask->targetArea(), target);

    // Taps: inside the hole they pass the mask; one pixel outside it they do not.
    auto corners = target->GetWorldCorners();
    Vector2 inside = engine::WorldToScreen({corners[0].x + 2, corners[0].y + 2});
    Vector2 outside = engine::WorldToScreen(corners[0]) - Vector2{1, 1};
    EXPECT_FALSE(mask->IsRaycastLocationValid(inside));
    EXPECT_TRUE(mask->IsRaycastLocationValid(outside));

    auto* circle = run.world->Find(tutorialtest::kOverlay + "/MaskContainer/CircleMask")->GetComponent<CircleGuidanceController>();
    EXPECT_NEAR(circle->radius(), std::hypot(400.0f, 200.0f) / 2, 0.01f);
    EXPECT_NEAR(circle->centre().x, -300 + 200, 0.01f);
    EXPECT_NEAR(circle->centre().y, -200 + 100, 0.01f);
    float farthest = Vector2::Distance({-960, -540}, {-100, -100});
    farthest = std::max(farthest, Vector2::Distance({960, 540}, {-100, -100}));
    EXPECT_GT(circle->currentRadius(), farthest * 0.9f) << "it closes in from beyond the screen (one frame in)";
    run.world->StepSeconds(1.5f);
    EXPECT_NEAR(circle->currentRadius(), circle->radius(), 0.5f);

    // A second circle step with radius 0 on 200 x 100: about 111.8, again from beyond the screen's corners.
    auto* small = Target(run, {200, 100}, 1, {100, 100});
    Show(run, 7, small);
    EXPECT_NEAR(circle->radius(), 111.8f, 0.05f);
    EXPECT_GT(circle->currentRadius(), 900) << "not from the first step's radius";
    EXPECT_TRUE(run.world->Errors().empty());
}

TEST(TutorialOverlay, TheRectangleGrowsWithItsTargetButStaysWhereItOpened) {
    Launch run;
    auto* target = Target(run, {300, 120}, 1, {0, 0});
    Show(run, 5, target);  // a rectangle step
    auto* rect = run.world->Find(tutorialtest::kOverlay + "/MaskContainer/RectMask")->GetComponent<RectGuidanceController>();
    ASSERT_TRUE(rect && rect->gameObject()->activeInHierarchy());
    EXPECT_NEAR(rect->halfSize().x, 150, 0.01f);
    EXPECT_NEAR(rect->halfSize().y, 60, 0.01f);
    run.world->StepSeconds(1.5f);
    EXPECT_NEAR(rect->currentHalfSize().x, 150, 0.5f);
    target->SetSizeDelta({500, 200});
    target->SetAnchoredPosition({-400, 100});
    run.world->StepSeconds(1.5f);
    EXPECT_NEAR(rect->currentHalfSize().x, 250, 0.5f);
    EXPECT_NEAR(rect->currentHalfSize().y, 100, 0.5f);
    EXPECT_NEAR(rect->centre().x, 150, 0.01f) << "the opening stays where it opened";
    EXPECT_NEAR(rect->centre().y, 60, 0.01f);
}

TEST(TutorialOverlay, TheDialogBubbleIsSizedInCanvasUnitsOnEveryScreen) {
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        SCOPED_TRACE(w);
        Launch run({}, w, h);
        auto* target = Target(run, {100, 100}, 1, {0, 0});
        GuidePanel* overlay = Show(run, 2, target);  // a Left bubble
        ASSERT_TRUE(overlay && overlay->dialog());
        engine::Rect r = overlay->dialog()->rect();
        EXPECT_NEAR(r.width, 1920 / 2.5f, 0.01f);
        EXPECT_NEAR(r.height, 1920 / 2.5f / 1.5f, 0.01f);
        auto c = overlay->dialog()->GetWorldCorners();
        EXPECT_NEAR(c[0].x, 0, 0.01f) << "against the left edge";
        Show(run, 3, target);  // a Mid bubble shifted right
        r = overlay->dialog()->rect();
        EXPECT_NEAR(r.width, 768, 0.01f);
        EXPECT_NEAR(r.height, 1920 / 3.5f, 0.01f);
        EXPECT_NEAR(overlay->dialog()->localPosition().x, 1920 / 7, 0.01f);
    }
}

TEST(TutorialOverlay, TheApertureLightsEachRingThenPausesThreeTicks) {
    Launch run;
    GuidePanel* overlay = Show(run, 2, Target(run, {100, 100}, 1, {0, 0}));
    auto* aperture = run.world->Find(tutorialtest::kOverlay + "/Aperture");
    ASSERT_TRUE(aperture && aperture->activeInHierarchy());
    overlay->StartApertureBlink();
    std::string lit;
    for (int tick = 0; tick < 9; ++tick) {
        overlay->ApertureBlinkStep();
        int on = -1;
        for (int i = 0; i < 4; ++i)
            if (aperture->transform()->GetChild(i)->localScale().x == 1) on = i;
        lit += on < 0 ? '-' : char('0' + on);
    }
    EXPECT_EQ(lit, "0123---01");
}

// Golden images of a circle spotlight (step 2 on a new player's hub), a rectangle spotlight (step 5) and a
// cloned target (step 13, the capsule button), each at 1920 x 1080 and 1280 x 720.
TEST(TutorialOverlay, GoldenStepsOnTheHub) {
    struct Case {
        int step;
        const char* name;
    } cases[] = {{2, "circle"}, {5, "rect"}, {13, "clone"}};
    for (auto [w, h] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            Launch run({}, w, h);
            auto& prefs = Zelt::VessaData::Instance();
            for (int done = 1; done < c.step; ++done) prefs.SetInt("GuideCollectSaveKey" + std::to_string(done), 0);
            prefs.SetInt("GuideNextID", c.step);
            engine::Renderer renderer(run.world->engine());
            run.Start();
            run.world->StepSeconds(1.5f);  // the spotlight has closed in
            ASSERT_EQ(run.Shown(), c.step);
            engine::TexturePtr picture;
            renderer.RequestCapture([&](engine::TexturePtr t) { picture = t; });
            run.world->Step();
            ASSERT_TRUE(picture);
            std::string name = std::string("guide_") + c.name + "_" + std::to_string(h);
            engine::testing::ExpectMatchesGolden(*picture, std::filesystem::path(DRESSUP_FIXTURES) / "tutorial" / (name + ".png"),
                                                 name + ".png");
        }
    }
}

TEST(TutorialOverlay, TwoStepsWithinATenthOfASecondRunOnlyTheSecondStartHandler) {
    Launch run;
    auto* target = Target(run, {100, 100}, 1, {0, 0});
    GuidePanel* overlay = Show(run, 5, target);
    GuideEvent::Instance()->AddGuideInfoToDict(6, GuideInfo(6, target));
    overlay->ShowGuideStepById(6);
    run.world->StepSeconds(0.3f);
    EXPECT_FALSE(run.world->LogHas("教程 5 开始"));
    EXPECT_TRUE(run.world->LogHas("教程 6 开始"));
}

TEST(TutorialOverlay, AStepWithoutASpotlightEndsOnATapAnywhere) {
    Launch run;
    Show(run, 1, Target(run, {100, 100}, 1, {0, 0}));  // no mask, no copy
    ASSERT_EQ(run.Shown(), 1);
    run.world->TapAt({150, 900});  // far from the target
    run.world->Step();
    EXPECT_EQ(run.Pref("GuideNextID", 1), 2);
    EXPECT_EQ(run.Shown(), 0) << "step 2 has no marker here: the overlay hides";
}
