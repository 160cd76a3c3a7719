// Interstitial pacing through the frame loop: the gates run on the launcher while their screen exists and
// are restarted by the broadcasts that follow every ad of the mediation bridge.
#include <gtest/gtest.h>

#include "framework/ads/AdsWorld.h"

using adstest::AdsWorld;
using Zelt::CommonData;
using Zelt::PanelController;

namespace {

// Stands in for the hub (home gate) and for the dressing panel / scene editor (dress/room gate): it runs its
// gate from when it is built until it is destroyed, as those screens do.
struct HomeScreen : Zelt::PanelBase {
    void OnInit() override { path = "Windows/Toast"; }
    void Inited() override { AdsInsert::Instance().AttachHomeGate(); }
    void OnDestroy() override { AdsInsert::Instance().DetachHomeGate(); }
};
struct DressScreen : Zelt::PanelBase {
    void OnInit() override { path = "Windows/Toast"; }
    void Inited() override { AdsInsert::Instance().AttachDressOrDiyGate(); }
    void OnDestroy() override { AdsInsert::Instance().DetachDressOrDiyGate(); }
};
struct RoomScreen : DressScreen {};

class AdsInsertTest : public AdsWorld {
protected:
    void SetUp() override { Boot(false); }
    AdsInsert& insert() { return AdsInsert::Instance(); }
    std::size_t Shown() { return Sdk().CountCalls("ShowInterstitial"); }

    // The gates count whole seconds from their start; an ad restarts the count but not the ticking. Tests
    // place each ad just after a tick, so that "n seconds after the ad" is n ticks.
    void JustAfterTick(const int& count) {
        int seen = count;
        for (int i = 0; i < 90 && count == seen; ++i) world.Step();
    }
    void WatchVideo() {
        ASSERT_TRUE(Ads()->PlayStimulateAds({}, "DressPanelReward", DontRequireLocation::Dressitem));
        world.Step(3);  // paid out and closed
    }
    void FinishInterstitial() { world.Step(4); }  // on screen, closed, reloaded
    // Checks the gate is shut just before `seconds` have passed since the last ad and open just after.
    void ExpectOpensAfter(float seconds, const bool& gate) {
        world.StepSeconds(seconds - 0.6f);
        EXPECT_FALSE(gate) << "before " << seconds << " s";
        world.StepSeconds(1.0f);
        EXPECT_TRUE(gate) << "after " << seconds << " s";
    }
};

TEST_F(AdsInsertTest, TheHomeGateOpensAfterSixtySecondsAndAnyAdShutsIt) {
    PanelController::Instance().Open<HomeScreen>();
    world.StepSeconds(59.5f);
    EXPECT_FALSE(insert().homeCanInsert);
    insert().HomePlayInsert({}, "HomePanelInsert");
    EXPECT_EQ(Shown(), 0u);
    world.StepSeconds(1.0f);
    EXPECT_TRUE(insert().homeCanInsert);
    EXPECT_FALSE(CommonData::Instance().canPlayInsert);  // the gated request raises the permission itself
    insert().HomePlayInsert({}, "HomePanelInsert");
    EXPECT_EQ(Shown(), 1u);
    FinishInterstitial();
    EXPECT_FALSE(insert().homeCanInsert);

    // A rewarded video shuts it as well, and the 60 s start again.
    world.StepSeconds(70.0f);
    ASSERT_TRUE(insert().homeCanInsert);
    JustAfterTick(insert().homeSeconds);
    WatchVideo();
    EXPECT_FALSE(insert().homeCanInsert);
    ExpectOpensAfter(60, insert().homeCanInsert);
}

TEST_F(AdsInsertTest, TheHomeGateStopsWhenTheHubGoes) {
    PanelController::Instance().Open<HomeScreen>();
    world.StepSeconds(10.5f);
    PanelController::Instance().Close<HomeScreen>();
    world.Step();
    EXPECT_EQ(insert().homeSeconds, 10);
    world.StepSeconds(70.0f);
    EXPECT_EQ(insert().homeSeconds, 10);
    EXPECT_FALSE(insert().homeCanInsert);
    EXPECT_EQ(Zelt::EventCenter::ListenerCount(AdInsertEventType::HomeInsert), 0u);
}

TEST_F(AdsInsertTest, TheDressGateWaitsNinetyThenSixtyAndNinetyAgainAfterAVideo) {
    PanelController::Instance().Open<DressScreen>();
    // An interstitial before the gate ever opened: the next opening is still 90 s away.
    world.StepSeconds(30.5f);
    JustAfterTick(insert().dressOrDiyCurrentInsertTimer);
    insert().PlayDirectInsert({}, "DressPanelInsert");
    ASSERT_EQ(Shown(), 1u);
    FinishInterstitial();
    world.StepSeconds(90.0f - 0.6f);
    insert().DressOrDiyPlayIntervlInsert({}, "DressPanelInsert");
    EXPECT_EQ(Shown(), 1u);
    world.StepSeconds(1.0f);
    EXPECT_TRUE(insert().dressOrDiyCanInsert);
    EXPECT_EQ(insert().dressOrDiyInsertTimer, 60);

    // Once it has opened, an interstitial brings the next opening 60 s later.
    JustAfterTick(insert().dressOrDiyCurrentInsertTimer);
    insert().DressOrDiyPlayIntervlInsert({}, "DressPanelInsert");
    EXPECT_EQ(Shown(), 2u);
    FinishInterstitial();
    EXPECT_FALSE(insert().dressOrDiyCanInsert);
    ExpectOpensAfter(60, insert().dressOrDiyCanInsert);

    // A rewarded video brings it back to 90 s, although the gate had opened before.
    JustAfterTick(insert().dressOrDiyCurrentInsertTimer);
    WatchVideo();
    EXPECT_FALSE(insert().dressOrDiyCanInsert);
    EXPECT_EQ(insert().dressOrDiyInsertTimer, 90);
    ExpectOpensAfter(90, insert().dressOrDiyCanInsert);
}

TEST_F(AdsInsertTest, LeavingForTheSceneEditorRestartsTheCountButKeepsTheThreshold) {
    PanelController::Instance().Open<DressScreen>();
    world.StepSeconds(95.5f);
    ASSERT_EQ(insert().dressOrDiyInsertTimer, 60);
    PanelController::Instance().Close<DressScreen>();
    world.Step();
    int counted = insert().dressOrDiyCurrentInsertTimer;
    world.StepSeconds(30.0f);
    EXPECT_EQ(insert().dressOrDiyCurrentInsertTimer, counted);  // stopped with its screen
    EXPECT_EQ(Zelt::EventCenter::ListenerCount(AdInsertEventType::DressOrDiyPanelRewrad), 0u);

    PanelController::Instance().Open<RoomScreen>();
    EXPECT_FALSE(insert().dressOrDiyCanInsert);
    EXPECT_EQ(insert().dressOrDiyCurrentInsertTimer, 0);
    world.StepSeconds(59.5f);
    EXPECT_FALSE(insert().dressOrDiyCanInsert);
    world.StepSeconds(1.0f);
    EXPECT_TRUE(insert().dressOrDiyCanInsert);
}

TEST_F(AdsInsertTest, AVideoInTheHubLeavesTheDressThresholdAlone) {
    insert().dressOrDiyInsertTimer = 60;  // the gate had opened in an earlier dressing session
    PanelController::Instance().Open<HomeScreen>();
    WatchVideo();
    EXPECT_EQ(insert().dressOrDiyInsertTimer, 60);
}

TEST_F(AdsInsertTest, ADirectRequestRaisesThePermissionAndTheRareCountIsStoredAtOnce) {
    CommonData::Instance().canPlayInsert = false;
    insert().PlayDirectInsert({}, "GaChaPanelInsert");
    EXPECT_EQ(Shown(), 1u);

    EXPECT_EQ(insert().Rare(), 0);
    insert().SetRare(3);
    EXPECT_EQ(Pref("GaChaRare"), 3);
    EXPECT_EQ(insert().Rare(), 3);
    insert().RewardLocation() = RewardLocation::sign;
    EXPECT_EQ(insert()._RewardLocation, RewardLocation::sign);
}

}  // namespace
