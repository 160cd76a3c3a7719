// The debug ad simulator and its window, with the launcher's isDebug set, through the frame loop.
#include <gtest/gtest.h>

#include "framework/ads/AdsWorld.h"
#include "framework/ads/TestAdPanel.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/tools/Tools.h"

using adstest::AdsWorld;
using Zelt::CommonData;

namespace {

// Path of the window in the scene, to which the tests append "/Video" or "/Banner". A null Find on
// the bare path means the window has closed, not merely that both parts are hidden.
const std::string kWindow = "CanvasRoot/CanvasTips/TestAdPanel(Clone)";

// Every test starts from a booted debug world with both interstitial gates already counting, and
// checks the window through the scene and the counters through the stored preferences.
class SimulatorTest : public AdsWorld {
protected:
    void SetUp() override {
        Boot(true);
        // The gates of a dressing session, part-way through their count.
        AdsInsert::Instance().AttachHomeGate();
        AdsInsert::Instance().AttachDressOrDiyGate();
        // The counts must have left zero here, or the later checks that a gate reads 0 would pass
        // without any restart.
        world.StepSeconds(30.5f);
    }
    Zelt::TestAdPanel* Window() { return Zelt::PanelController::Instance().Get<Zelt::TestAdPanel>(); }
    // Returns whether the request was accepted, not whether the reward was earned. The callback
    // holds a reference to paid, so that counter must outlive the ad.
    bool Request(int& paid) {
        return Ads()->PlayStimulateAds([&paid] { ++paid; }, "DressPanelReward", DontRequireLocation::Dressitem);
    }
};

// Both outcomes run in one world, so the stored numbers carry over from the first round to the
// second. The checks therefore compare with values read at the start of each round: a finish moves
// StimulateAdsNum from n to n + 1, an early exit leaves it at n.
TEST_F(SimulatorTest, FinishingAVideoPaysOnceAndLeavingEarlyPaysNothing) {
    for (const char* button : {"finishBtn", "earlyBtn"}) {
        SCOPED_TRACE(button);
        bool finish = std::string(button) == "finishBtn";
        // Each round expects exactly one "true", "false" pair, so the calls recorded by the round
        // before must go first.
        engine::Device::ClearCalls();
        int stored = Pref("StimulateAdsNum"), tasks = game.adTask();
        int paid = 0;
        ASSERT_TRUE(Request(paid));
        // The gates restart as soon as a simulated video starts.
        EXPECT_EQ(AdsInsert::Instance().homeSeconds, 0);
        EXPECT_EQ(AdsInsert::Instance().dressOrDiyCurrentInsertTimer, 0);
        // This is the threshold, not the running count: after the restart the count reads 0 while
        // the threshold reads 90.
        EXPECT_EQ(AdsInsert::Instance().dressOrDiyInsertTimer, 90);
        // Checked before any frame has run: the flag and the gates change inside the request
        // itself, while the window is looked at only after a step.
        EXPECT_TRUE(CommonData::Instance().IsPlayingSimulateAd);
        world.Step();
        ASSERT_TRUE(Active(kWindow + "/Video"));
        EXPECT_FALSE(Active(kWindow + "/Banner"));
        EXPECT_EQ(TextAt(kWindow + "/Video/adName"), "激励视频");
        EXPECT_EQ(paid, 0);

        ASSERT_TRUE(world.Tap(kWindow + "/Video/" + button));
        world.Step();
        EXPECT_EQ(paid, finish ? 1 : 0);
        EXPECT_EQ(Pref("StimulateAdsNum"), stored + (finish ? 1 : 0));
        EXPECT_EQ(game.adTask(), tasks + (finish ? 1 : 0));
        // The pair is the same for both buttons, so leaving early also ends the playing state,
        // though it pays nothing.
        EXPECT_EQ(PlayingCalls(), (std::vector<std::string>{"true", "false"}));
        EXPECT_EQ(Find(kWindow), nullptr);  // nothing else on it: the window is gone
        // The window must take its listener with it when it closes; one left behind would add up
        // with each reopening.
        EXPECT_EQ(Zelt::EventCenter::ListenerCount(Zelt::EventType::HideBanner), 0u);
    }
}

// The banner and the video are two parts of one window and can show together when the banner came
// first. Ending the video hides only its own part.
TEST_F(SimulatorTest, TheBannerPlaceholderShowsBesideAVideoAndHidesOnRequest) {
    Ads()->ShowBanner(1);
    world.Step();
    ASSERT_TRUE(Active(kWindow + "/Banner"));
    EXPECT_FALSE(Active(kWindow + "/Video"));

    int paid = 0;
    ASSERT_TRUE(Request(paid));
    world.Step();
    EXPECT_TRUE(Active(kWindow + "/Video"));
    EXPECT_TRUE(Active(kWindow + "/Banner"));
    ASSERT_TRUE(world.Tap(kWindow + "/Video/finishBtn"));
    world.Step();
    EXPECT_EQ(paid, 1);
    ASSERT_NE(Window(), nullptr);  // the banner keeps it open
    EXPECT_TRUE(Active(kWindow + "/Banner"));
    EXPECT_FALSE(Active(kWindow + "/Video"));
    // The type falls back from the video to the banner that is still showing.
    EXPECT_EQ(Window()->currentType, TestADType::Banner);

    Ads()->HideBanner();
    world.Step();
    EXPECT_FALSE(Active(kWindow + "/Banner"));
    // Hiding the banner switches off its part but does not close the window, unlike the end of a
    // video with no banner beside it.
    EXPECT_NE(Window(), nullptr);
}

// The placeholder stands where a phone banner would, at its size: 320 x 50 points at the top-left corner
// (160 points an inch). The game's buttons beside it, at the top of the screen, keep their taps.
TEST_F(SimulatorTest, TheBannerPlaceholderCoversAPhoneBannersPlaceOnly) {
    int besideTaps = 0, underTaps = 0;
    // Anchors the button to its parent's top-left corner, so x counts from the left edge and a
    // negative y goes down from the top. The tap counter is held by reference and must live as
    // long as the button.
    auto button = [&](const char* name, engine::Vector2 anchored, int& taps) {
        auto* g = engine::GameObject::Create(name, world.Find("CanvasRoot/Canvas"));
        auto* rect = g->transform();
        rect->SetAnchorMin({0, 1});
        rect->SetAnchorMax({0, 1});
        rect->SetSizeDelta({80, 40});
        rect->SetAnchoredPosition(anchored);
        g->AddComponent<engine::Image>();
        g->AddComponent<engine::Button>()->onClick.AddListener([&taps] { ++taps; });
        return g;
    };
    // At 160 dpi the banner is 320 pixels wide and at 320 dpi it is 640, so x = 900 is outside in
    // both rounds and x = 100 is inside in both. The y of -25 lies within the banner's 50 or 100
    // pixels of height.
    auto* beside = button("Beside", {900, -25}, besideTaps);
    auto* under = button("Under", {100, -25}, underTaps);
    for (float dpi : {160.f, 320.f}) {
        SCOPED_TRACE(dpi);
        engine::Screen::SetDpi(dpi);
        // Hiding first makes each round show the banner anew under the density just set. In the
        // first round there is nothing to hide yet.
        Ads()->HideBanner();
        world.Step();
        Ads()->ShowBanner(1);
        world.Step();
        ASSERT_TRUE(Active(kWindow + "/Banner"));
        // Corner 0 is the bottom left and corner 2 the top right, with y growing upwards, so the
        // top edge is at the screen height of 1080.
        auto corners = Find(kWindow + "/Banner")->transform()->GetWorldCorners();
        const float k = dpi / 160;
        EXPECT_NEAR(corners[0].x, 0, 0.5f);
        EXPECT_NEAR(corners[2].x, 320 * k, 0.5f);
        EXPECT_NEAR(corners[2].y, 1080, 0.5f);
        EXPECT_NEAR(corners[2].y - corners[0].y, 50 * k, 0.5f);
        besideTaps = underTaps = 0;
        for (auto* g : {beside, under}) {
            engine::Vector3 p = g->transform()->position();
            world.TapAt({p.x, p.y});
            world.Step();
        }
        EXPECT_EQ(besideTaps, 1);
        EXPECT_EQ(underTaps, 0) << "a button under the banner is covered as on a phone";
    }
    // The density is set through a static call, so it is put back for whatever runs next.
    engine::Screen::SetDpi(160);
}

// Order matters: a banner shown before the video stays beside it, but one requested during the
// video is refused.
TEST_F(SimulatorTest, ABannerAskedForDuringAVideoIsDropped) {
    int paid = 0;
    ASSERT_TRUE(Request(paid));
    Ads()->ShowBanner(1);
    world.Step();
    EXPECT_FALSE(Active(kWindow + "/Banner"));
    EXPECT_EQ(TextAt(kWindow + "/Video/adName"), "激励视频");
    ASSERT_TRUE(world.Tap(kWindow + "/Video/finishBtn"));
    world.Step();
    // The window closes with the video, which shows that the banner request was not kept for
    // later.
    EXPECT_EQ(Find(kWindow), nullptr);
}

TEST_F(SimulatorTest, AnInterstitialDuringAVideoDoesNotSwallowTheReward) {
    int paid = 0;
    ASSERT_TRUE(Request(paid));
    world.Step();
    AdsInsert::Instance().PlayDirectInsert({}, "DressPanelInsert");
    world.Step();
    EXPECT_EQ(TextAt(kWindow + "/Video/adName"), "激励视频");
    // The refused interstitial is not counted either.
    EXPECT_EQ(Pref("IntsertAdsNum"), 0);

    ASSERT_TRUE(world.Tap(kWindow + "/Video/finishBtn"));
    world.Step();
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Pref("StimulateAdsNum"), 1);
    // A single pair: the refused request neither reported a second start nor ended the video's
    // playing state.
    EXPECT_EQ(PlayingCalls(), (std::vector<std::string>{"true", "false"}));
    EXPECT_EQ(Find(kWindow), nullptr);

    // With the video gone, interstitials play again.
    AdsInsert::Instance().PlayDirectInsert({}, "DressPanelInsert");
    world.Step();
    EXPECT_EQ(TextAt(kWindow + "/Video/adName"), "插屏广告");
}

TEST_F(SimulatorTest, AFinishedInterstitialCountsAndRestartsTheGates) {
    auto& data = CommonData::Instance();
    data.canPlayInsert = false;
    Ads()->PlayInsertAds({}, "DressPanelInsert");  // refused without the permission
    world.Step();
    EXPECT_EQ(Find(kWindow), nullptr);

    // The direct call plays although canPlayInsert was set to false above, the same state in which
    // PlayInsertAds was refused.
    AdsInsert::Instance().PlayDirectInsert({}, "DressPanelInsert");
    world.Step();
    EXPECT_TRUE(world.LogHas("play  Insert_ad"));
    EXPECT_TRUE(data.IsPlayingInsertAd);
    // An interstitial is counted as soon as it shows, while a rewarded video is counted only when
    // it is finished. The insertAge count below moves on the finish.
    EXPECT_EQ(Pref("IntsertAdsNum"), 1);
    EXPECT_EQ(TextAt(kWindow + "/Video/adName"), "插屏广告");
    // A value other than zero, so that the check for 0 after the finish proves a reset.
    data.insertTimer = 20;
    ASSERT_TRUE(world.Tap(kWindow + "/Video/finishBtn"));
    world.Step();
    EXPECT_EQ(game.insertAge(), 1);
    EXPECT_EQ(data.insertTimer, 0);
    EXPECT_FALSE(data.canPlayInsert);
    EXPECT_EQ(AdsInsert::Instance().homeSeconds, 0);
    EXPECT_EQ(AdsInsert::Instance().dressOrDiyInsertTimer, 90);  // an interstitial keeps the threshold
    EXPECT_EQ(PlayingCalls(), (std::vector<std::string>{"true", "false"}));
    EXPECT_EQ(Find(kWindow), nullptr);
}

// A debug build reports no ad scenario through the tools.
TEST_F(SimulatorTest, TheToolsReportNoRewardedScenarioInADebugBuild) {
    std::size_t before = Sdk().Calls().size();
    Zelt::Tools::ReportRewardedScene("StudioReward");
    EXPECT_EQ(Sdk().Calls().size(), before);
}

// A second request while a simulated interstitial is on screen is refused: the one ad is counted once and
// its finish runs its own request's callback.
TEST_F(SimulatorTest, ASecondInterstitialRequestWhileOneShowsCountsNothing) {
    int first = 0, second = 0;
    AdsInsert::Instance().PlayDirectInsert([&] { ++first; }, "DressPanelInsert");
    world.Step();
    AdsInsert::Instance().PlayDirectInsert([&] { ++second; }, "GaChaPanelInsert");
    world.Step();
    EXPECT_EQ(Pref("IntsertAdsNum"), 1);
    // Only the start has been reported so far; an accepted second request would have added another
    // "true".
    EXPECT_EQ(PlayingCalls(), (std::vector<std::string>{"true"}));
    ASSERT_TRUE(world.Tap(kWindow + "/Video/finishBtn"));
    world.Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(game.insertAge(), 1);
    EXPECT_EQ(Find(kWindow), nullptr);

    // Once it has closed, the next request shows.
    AdsInsert::Instance().PlayDirectInsert([&] { ++second; }, "GaChaPanelInsert");
    world.Step();
    // The count goes from 1 to 2, so the refused request in between left no trace in it.
    EXPECT_EQ(Pref("IntsertAdsNum"), 2);
    ASSERT_TRUE(world.Tap(kWindow + "/Video/finishBtn"));
    world.Step();
    EXPECT_EQ(second, 1);
    EXPECT_EQ(game.insertAge(), 2);
}

}  // namespace
