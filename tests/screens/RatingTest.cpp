// The rating windows: star choices, the store page and the gift on the return, and effects that end with
// their window.
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "framework/launcher/GameLanuch.h"
#include "screens/RatingWindows.h"
#include "screens/ScreensWorld.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"

using namespace screenstest;

namespace {
// Plays the two rating windows and the award window through taps, stepped time and simulated
// absences from the app. Low stars end in a close after a delay, high stars open the store page,
// and in RatePanel the return from there decides about the gift. Owns looks for a garment in the
// player's list, which is how the gift is seen. Tests on effects compare the number of active
// tweens before and after a window's life.
bool Owns(int id) {
    auto owned = GameData::Instance().GetDressItem();
    return std::find(owned.begin(), owned.end(), id) != owned.end();
}
int FillsShown(AppraisePanel* p) {
    int n = 0;
    for (auto& f : p->starFills) n += f->gameObject()->activeSelf();
    return n;
}
}  // namespace

TEST_F(ScreensWorld, AppraiseThirdStarThanksClosesAfterASecondAndTakesNoSecondTap) {
    Boot();
    auto* p = dynamic_cast<AppraisePanel*>(Open("AppraisePanel"));
    ASSERT_TRUE(p);
    ASSERT_EQ(p->starButtons.size(), 5u);
    EXPECT_EQ(FillsShown(p), 1);
    engine::Device::ClearCalls();
    // Star names count from 0, so Star2 is the third star and must light three fills.
    ASSERT_TRUE(TapIn(p, "Left/Stars/Star2"));
    world.Step(2);
    EXPECT_EQ(FillsShown(p), 3);
    EXPECT_EQ(ToastText(), "Thank you for your rating!");
    EXPECT_TRUE(MakerCommonData::Instance().isPlayFriendAni);
    ASSERT_TRUE(TapIn(p, "Left/Stars/Star4"));  // a second tap during the second
    world.StepSeconds(0.5f);
    // Had the second tap counted, five fills would show and the store page would have opened.
    EXPECT_EQ(FillsShown(p), 3);
    EXPECT_EQ(engine::Device::CountCalls("OpenUrl"), 0u);
    EXPECT_TRUE(IsOpen("AppraisePanel"));
    // 0.5 + 0.6 = 1.1 s, just past the one second the thanks stay up.
    world.StepSeconds(0.6f);
    EXPECT_FALSE(IsOpen("AppraisePanel"));
    EXPECT_EQ(MakerCommonData::Instance().ExitGameID, -1);
}

TEST_F(ScreensWorld, AppraiseFourthStarOpensTheStorePage) {
    Boot();
    auto* p = dynamic_cast<AppraisePanel*>(Open("AppraisePanel"));
    engine::Device::ClearCalls();
    ASSERT_TRUE(TapIn(p, "Left/Stars/Star3"));
    world.Step(2);
    EXPECT_EQ(p->CurStarNum(), 4);
    EXPECT_EQ(MakerCommonData::Instance().ExitGameID, 6);
    EXPECT_EQ(engine::Device::CountCalls("OpenUrl"), 1u);
}

TEST_F(ScreensWorld, TwinkleNeverPicksTheLastImageAndIsSkippedBelowTwo) {
    Boot();
    auto* p = dynamic_cast<AppraisePanel*>(Open("AppraisePanel"));
    ASSERT_TRUE(p);
    ASSERT_GE(p->twinkleImages.size(), 2u);
    // The sequence started by the window must end first, or it would go on dimming images while
    // the list is swapped.
    p->twinkleSequence.Kill();
    // Two images: every draw is the first one, so only it dims.
    std::vector<engine::Ref<engine::Image>> two{p->twinkleImages[0], p->twinkleImages[1]};
    p->twinkleImages = two;
    // With two images the draw leaves out index 1, so index 0 is the only possible pick and the
    // test needs no fixed seed.
    p->StartTwinkle();
    world.StepSeconds(0.15f);
    EXPECT_LT(two[0]->alpha(), 0.1f);
    EXPECT_FLOAT_EQ(two[1]->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(p->twinkleSequence.Duration(), 0.4f);  // one image: fade, pause, fade back
    // One image: nothing to draw from, no sequence and nothing dims.
    p->twinkleSequence.Kill();
    // The handle is emptied so that the check below can only see a sequence made by the second
    // StartTwinkle.
    p->twinkleSequence = {};
    world.StepSeconds(0.5f);
    p->twinkleImages = {two[1]};
    p->StartTwinkle();
    EXPECT_FALSE(p->twinkleSequence.IsActive());
    world.StepSeconds(0.3f);
    EXPECT_FLOAT_EQ(two[1]->alpha(), 1.0f);
}

TEST_F(ScreensWorld, AppraiseEffectsEndWithTheWindow) {
    Boot();
    world.StepSeconds(5.0f);  // the title's tip has come and gone; only its pulse keeps running
    // Taken once the tip is gone: tweens of the tip counted here would end later and spoil the
    // comparison.
    int before = engine::tween::ActiveCount();
    auto* p = dynamic_cast<AppraisePanel*>(Open("AppraisePanel"));
    ASSERT_TRUE(p);
    world.StepSeconds(1.0f);  // twinkle, meteors and all seven parts bobbing
    // Without this the equal counts below would also hold for a window that never started its
    // effects.
    EXPECT_GT(engine::tween::ActiveCount(), before);
    Zelt::PanelController::Instance().Close("AppraisePanel");
    world.Step(2);
    EXPECT_EQ(engine::tween::ActiveCount(), before);
    world.StepSeconds(3.0f);  // no routine or callback of the freed window runs
    EXPECT_EQ(engine::tween::ActiveCount(), before);
}

// Seconds away from the app, on either side of the five-second limit: 6 earns the gift, 4 only
// closes the window.
struct ReturnCase {
    double away;
    bool gift;
};
class RateReturn : public ScreensWorld, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(RateReturn, FiveStarsAndTheReturnCloseTheWindowAndTheGiftComesAfterFiveSeconds) {
    Boot();
    auto* p = dynamic_cast<RatePanel*>(Open("RatePanel"));
    ASSERT_TRUE(p);
    engine::Device::ClearCalls();
    // Unlike the stars of AppraisePanel, these are named from 1, so 5 is the fifth star.
    ASSERT_TRUE(TapIn(p, "Google/Grid/5"));
    world.Step(1);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(p->panelObject()->Find("Google/Grid/" + std::to_string(i) + "/Image")->GetComponent<engine::Image>()->enabled());
    world.StepSeconds(0.6f);
    EXPECT_EQ(engine::Device::CountCalls("OpenUrl"), 1u);
    // Opening the store page does not close the window; it waits for the player's return.
    EXPECT_TRUE(IsOpen("RatePanel"));
    AwayFor(GetParam().away);
    world.Step(2);
    EXPECT_FALSE(IsOpen("RatePanel"));
    EXPECT_EQ(IsOpen("RateAwardWindow"), GetParam().gift);
    EXPECT_EQ(Owns(108005) && Owns(111005), GetParam().gift);
}
INSTANTIATE_TEST_SUITE_P(Away, RateReturn, ::testing::Values(ReturnCase{6, true}, ReturnCase{4, false}));

TEST_F(ScreensWorld, RateAppBackBeforeAHighChoiceChangesNothingAndLowStarsClose) {
    Boot();
    auto* p = dynamic_cast<RatePanel*>(Open("RatePanel"));
    // Long enough for the gift, but no star has been chosen yet, so the return must not count.
    AwayFor(10);
    EXPECT_TRUE(IsOpen("RatePanel"));
    EXPECT_FALSE(IsOpen("RateAwardWindow"));
    ASSERT_TRUE(TapIn(p, "Google/Grid/3"));
    // The close is bracketed: still open at 0.4 s, gone at 0.6 s.
    world.StepSeconds(0.4f);
    EXPECT_TRUE(IsOpen("RatePanel"));
    world.StepSeconds(0.2f);
    EXPECT_FALSE(IsOpen("RatePanel"));
    EXPECT_EQ(engine::Device::CountCalls("OpenUrl"), 0u);
}

TEST_F(ScreensWorld, RateWindowClosedBeforeItsDelayLeavesNothingRunning) {
    Boot();
    world.StepSeconds(5.0f);
    int before = engine::tween::ActiveCount();
    auto* p = dynamic_cast<RatePanel*>(Open("RatePanel"));
    ASSERT_TRUE(TapIn(p, "Google/Grid/4"));
    world.Step(1);
    // Closed one frame after the choice, while the delayed opening of the store page is still
    // pending.
    Zelt::PanelController::Instance().Close("RatePanel");  // gone before the store page opens
    world.StepSeconds(1.0f);
    EXPECT_EQ(engine::Device::CountCalls("OpenUrl"), 0u);
    EXPECT_EQ(engine::tween::ActiveCount(), before);
    // Eight seconds would earn the gift if the closed window still listened for the return.
    AwayFor(8);
    EXPECT_FALSE(IsOpen("RateAwardWindow"));
}

TEST_F(ScreensWorld, AwardWindowGivesTheGiftOnCreationEveryTime) {
    Boot();
    auto count = [](int id) {
        auto owned = GameData::Instance().GetDressItem();
        return std::count(owned.begin(), owned.end(), id);
    };
    auto* w = Open("RateAwardWindow");
    ASSERT_TRUE(w);
    EXPECT_EQ(count(108005), 1);
    EXPECT_EQ(count(111005), 1);
    world.TapAt({60, 60});  // the mask, beside the card
    world.Step(2);
    EXPECT_FALSE(IsOpen("RateAwardWindow"));
    Open("RateAwardWindow");
    // The gift is added without looking for an earlier one, so the owned list may hold the same id
    // twice.
    EXPECT_EQ(count(108005), 2);
}
