// The ad facade over the mediation bridge, driven through the frame loop with the SDK stand-in.
#include <gtest/gtest.h>

#include "framework/ads/AdsWorld.h"
#include "framework/tools/Tools.h"
#include "state/GameData.h"
#include "state/TaskData.h"

using adstest::AdsWorld;
using Zelt::AdsController;
using Zelt::CommonData;

namespace {

class MediationTest : public AdsWorld {
protected:
    void SetUp() override { Boot(false); }
    // Asks for a rewarded video whose callback counts into `paid`.
    bool Request(int& paid, DontRequireLocation where = DontRequireLocation::Dressitem) {
        return Ads()->PlayStimulateAds([&paid] { ++paid; }, "DressPanelReward", where);
    }
};

TEST(AdsInstall, TheLauncherFlagChoosesTheImplementationOnce) {
    for (bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        struct World : AdsWorld {
            void TestBody() override {}
        } w;
        w.Boot(debug);
        Zelt::IAds* installed = AdsWorld::Ads();
        ASSERT_NE(installed, nullptr);
        EXPECT_EQ(dynamic_cast<Zelt::ADS_TestSDK*>(installed) != nullptr, debug);
        EXPECT_EQ(dynamic_cast<Zelt::ADS_Mediation*>(installed) != nullptr, !debug);
        EXPECT_EQ(AdsWorld::Sdk().CountCalls("LoadPlugins"), debug ? 0u : 3u);
        EXPECT_EQ(AdsController::Instance().androidBridge, "com.dressup.game.VessaCallAndroid");

        // A second install keeps the first and does not prepare anything again.
        AdsController::Instance().Init(std::make_unique<Zelt::ADS_Mediation>());
        EXPECT_EQ(AdsWorld::Ads(), installed);
        EXPECT_EQ(AdsWorld::Sdk().CountCalls("LoadPlugins"), debug ? 0u : 3u);
    }
}

TEST_F(MediationTest, StartLoadsTheThreeUnitsAndRequestsAVideoAndAnInterstitial) {
    auto& calls = Sdk().Calls();
    ASSERT_GE(calls.size(), 5u);
    EXPECT_EQ(calls[0].name, "LoadPlugins");
    EXPECT_EQ(calls[0].args, std::vector<std::string>{RewardedUnit()});
    EXPECT_EQ(calls[1].args, std::vector<std::string>{InsertUnit()});
    EXPECT_EQ(calls[2].args, std::vector<std::string>{Zelt::ADS_Mediation::BannerID()});
    EXPECT_EQ(calls[3].name, "RequestRewarded");
    EXPECT_EQ(calls[3].args, (std::vector<std::string>{RewardedUnit(), "true"}));
    EXPECT_EQ(calls[4].name, "RequestInterstitial");
    EXPECT_TRUE(world.LogHas("激励广告源加载成功:InstanceID"));
    EXPECT_TRUE(world.LogHas("插屏整个广告位加载结果：True InterstitialID"));
}

TEST_F(MediationTest, APaidOutVideoRunsTheCallbackOnceAndDoesTheBookkeeping) {
    auto& data = CommonData::Instance();
    data.canPlayInsert = true;
    data.insertTimer = 42;
    int paid = 0;
    ASSERT_TRUE(Request(paid));
    EXPECT_EQ(paid, 0);  // only when the video pays out
    EXPECT_TRUE(data.IsPlayingSimulateAd);
    EXPECT_EQ(Sdk().CountCalls("ShowRewarded"), 1u);
    world.Step(3);

    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Pref("StimulateAdsNum"), 1);
    EXPECT_EQ(Zelt::GameData::Instance().StimulateAdsNum(), 1);
    EXPECT_EQ(game.adTask(), 1);
    EXPECT_EQ(game.rewardAge(), 1);
    EXPECT_EQ(data.insertTimer, 0);
    EXPECT_FALSE(data.canPlayInsert);
    EXPECT_EQ(PlayingCalls(), (std::vector<std::string>{"true", "false"}));

    // The next video counts on from the stored value.
    ASSERT_TRUE(Request(paid));
    world.Step(3);
    EXPECT_EQ(paid, 2);
    EXPECT_EQ(Pref("StimulateAdsNum"), 2);
}

TEST_F(MediationTest, AVideoLeftWithoutTheRewardRunsAndCountsNothing) {
    Sdk().Script(RewardedUnit()).watchToEnd = false;
    CommonData::Instance().canPlayInsert = true;
    int paid = 0;
    ASSERT_TRUE(Request(paid));
    world.Step(3);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(Pref("StimulateAdsNum"), 0);
    EXPECT_EQ(game.adTask() + game.rewardAge(), 0);
    EXPECT_TRUE(CommonData::Instance().canPlayInsert);
    EXPECT_EQ(PlayingCalls(), (std::vector<std::string>{"true", "false"}));
}

// The SDK may raise the reward before or after the close, and may raise it twice: one payout either way.
TEST_F(MediationTest, TheRewardIsPaidOnceWhetherItComesBeforeOrAfterTheClose) {
    struct Case {
        const char* name;
        bool sdkRewards;   // the stand-in raises the reward just before the close
        int extraRewards;  // further reward events raised after the close
    };
    for (Case c : {Case{"before", true, 0}, Case{"after", false, 1}, Case{"twice", true, 1}}) {
        SCOPED_TRACE(c.name);
        int before = Pref("StimulateAdsNum");
        int tasks = game.adTask();
        Sdk().Script(RewardedUnit()).watchToEnd = c.sdkRewards;
        int paid = 0;
        ASSERT_TRUE(Request(paid));
        world.Step(3);
        for (int i = 0; i < c.extraRewards; ++i) Sdk().rewardedReward.Raise(RewardedUnit());
        world.Step();
        EXPECT_EQ(paid, 1);
        EXPECT_EQ(Pref("StimulateAdsNum"), before + 1);
        EXPECT_EQ(game.adTask(), tasks + 1);
        EXPECT_EQ(PlayingCalls().back(), "false");
        world.Step(3);  // the next video loads
    }
}

TEST_F(MediationTest, ANewRequestDropsTheHandlerOfTheLastVideo) {
    Sdk().Script(RewardedUnit()).watchToEnd = false;
    int first = 0, second = 0;
    ASSERT_TRUE(Request(first));
    world.Step(5);  // closed without reward, reloaded
    ASSERT_TRUE(Request(second));
    world.Step(3);
    Sdk().rewardedReward.Raise(RewardedUnit());
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

TEST_F(MediationTest, NoVideoReadyShowsTheToastReloadsAndShutsTheGateBriefly) {
    Sdk().Script(RewardedUnit()).loadSucceeds = false;
    int paid = 0;
    ASSERT_TRUE(Request(paid));  // the video loaded at start-up
    world.Step(3);
    ASSERT_EQ(paid, 1);
    auto& data = CommonData::Instance();
    data.canPlayInsert = true;
    data.insertTimer = 7;
    std::size_t requests = Sdk().CountCalls("RequestRewarded");

    EXPECT_FALSE(Request(paid, DontRequireLocation::CoinAds));
    EXPECT_TRUE(Open("Zelt.ToastTip"));
    EXPECT_EQ(TextAt("CanvasRoot/CanvasTips/Toast(Clone)/Text"), "No video right now, please try again later");
    EXPECT_EQ(Sdk().CountCalls("RequestRewarded"), requests + 1);
    auto* bridge = dynamic_cast<Zelt::ADS_Mediation*>(Ads());
    ASSERT_NE(bridge, nullptr);
    EXPECT_FALSE(bridge->rewardGateOpen());

    // While the gate is shut the SDK is not asked; the gate opens on the second tick.
    Sdk().Script(RewardedUnit()).loadSucceeds = true;
    std::size_t asks = Sdk().CountCalls("IsRewardedReady");
    world.StepSeconds(1.0f);
    EXPECT_FALSE(Request(paid));
    EXPECT_EQ(Sdk().CountCalls("IsRewardedReady"), asks);
    EXPECT_FALSE(bridge->rewardGateOpen());
    world.StepSeconds(1.05f);
    EXPECT_TRUE(bridge->rewardGateOpen());

    // Nothing was counted meanwhile.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Pref("StimulateAdsNum"), 1);
    EXPECT_TRUE(data.canPlayInsert);
    EXPECT_EQ(data.insertTimer, 7);
    EXPECT_EQ(PlayingCalls().size(), 2u);

    // The reload has brought a video: the next request plays it.
    EXPECT_TRUE(Request(paid));
    world.Step(3);
    EXPECT_EQ(paid, 2);
}

TEST_F(MediationTest, AVideoThatCannotBeShownTellsTheJavaSideAndThePlayer) {
    Sdk().Script(RewardedUnit()).showFails = true;
    int paid = 0;
    ASSERT_TRUE(Request(paid));
    world.Step(2);
    EXPECT_EQ(paid, 0);
    EXPECT_EQ(PlayingCalls(), (std::vector<std::string>{"true", "false"}));
    EXPECT_TRUE(Open("Zelt.ToastTip"));
}

TEST_F(MediationTest, InterstitialsNeedThePermissionAndDoTheirBookkeeping) {
    auto& data = CommonData::Instance();
    int shown = 0;
    data.canPlayInsert = false;
    Ads()->PlayInsertAds([&] { ++shown; }, "HomePanelInsert");
    EXPECT_EQ(Sdk().CountCalls("ShowInterstitial"), 0u);
    EXPECT_FALSE(world.LogHas("play  Insert_ad"));

    data.canPlayInsert = true;
    data.insertTimer = 12;
    Ads()->PlayInsertAds([&] { ++shown; }, "HomePanelInsert");
    EXPECT_TRUE(world.LogHas("play  Insert_ad"));
    EXPECT_TRUE(data.IsPlayingInsertAd);
    EXPECT_FALSE(data.canPlayInsert);
    EXPECT_EQ(Pref("IntsertAdsNum"), 1);
    EXPECT_EQ(shown, 0);
    world.Step();  // on screen
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(game.insertAge(), 1);
    data.canPlayInsert = true;
    world.Step();  // closed
    EXPECT_EQ(data.insertTimer, 0);
    EXPECT_FALSE(data.canPlayInsert);
    EXPECT_EQ(PlayingCalls(), (std::vector<std::string>{"true", "false"}));
    EXPECT_EQ(shown, 1);

    // Nothing ready: nothing shown, no toast, a reload asked for.
    Sdk().Script(InsertUnit()).loadSucceeds = false;
    world.Step(3);
    data.canPlayInsert = true;
    Ads()->PlayInsertAds({}, "HomePanelInsert");
    EXPECT_EQ(Sdk().CountCalls("ShowInterstitial"), 1u);
    EXPECT_FALSE(Open("Zelt.ToastTip"));
}

// A second request before the first interstitial is on screen leaves the first its handler: its callback,
// its age count and its broadcasts come when it shows, and the one ad is shown and counted once.
TEST_F(MediationTest, ASecondInterstitialRequestBeforeTheFirstShowsKeepsTheFirstsHandler) {
    int first = 0, second = 0, homeInserts = 0;
    Zelt::EventCenter::AddListener(AdInsertEventType::HomeInsert,
                                   Zelt::Action<>::Keyed(this, "home", [&] { ++homeInserts; }));
    AdsInsert::Instance().PlayDirectInsert([&] { ++first; }, "HomePanelInsert");
    AdsInsert::Instance().PlayDirectInsert([&] { ++second; }, "DressPanelInsert");
    world.Step();  // on screen
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(game.insertAge(), 1);
    EXPECT_EQ(homeInserts, 1);
    EXPECT_EQ(Sdk().CountCalls("ShowInterstitial"), 1u);
    EXPECT_EQ(Pref("IntsertAdsNum"), 1);
    world.Step(3);  // closed, and the next one loaded
    EXPECT_EQ(homeInserts, 2);

    // After the close a request shows again with its own handler.
    AdsInsert::Instance().PlayDirectInsert([&] { ++second; }, "DressPanelInsert");
    world.Step();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(game.insertAge(), 2);
}

TEST_F(MediationTest, TheBannerIsCreatedOnceAndStaysHiddenWhenAdsLoad) {
    Ads()->HideBanner();  // before it exists: the SDK is asked anyway
    EXPECT_EQ(Sdk().CountCalls("SetBannerVisible"), 1u);
    EXPECT_FALSE(Sdk().bannerCreated());
    Ads()->ShowBanner(1);
    EXPECT_EQ(Sdk().CountCalls("CreateBanner"), 1u);
    EXPECT_EQ(Sdk().bannerPosition(), engine::BannerPosition::TopLeft);
    world.Step(2);
    EXPECT_TRUE(Sdk().bannerVisible());
    Ads()->ShowBanner(1);
    EXPECT_EQ(Sdk().CountCalls("CreateBanner"), 1u);

    Ads()->HideBanner();
    int paid = 0;
    ASSERT_TRUE(Request(paid));
    world.Step(6);  // the video closes and the next one loads, which would bring the banner back
    EXPECT_FALSE(Sdk().bannerVisible());
    Ads()->ShowBanner(1);
    EXPECT_TRUE(Sdk().bannerVisible());
    ASSERT_TRUE(Request(paid));
    world.Step(6);
    EXPECT_TRUE(Sdk().bannerVisible());
}

TEST_F(MediationTest, ScenariosAreReportedByNameForTheirUnit) {
    EntryAdScene::Instance().EntryRewardAdScenario(RewardScene::GetGoldReward);
    EntryAdScene::Instance().EntruInsertAdScenario(InsertScene::HomePanelInsert);
    auto& calls = Sdk().Calls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[calls.size() - 2].name, "ReportRewardedScenario");
    EXPECT_EQ(calls[calls.size() - 2].args, (std::vector<std::string>{RewardedUnit(), "GetGoldReward"}));
    EXPECT_EQ(calls.back().args, (std::vector<std::string>{InsertUnit(), "HomePanelInsert"}));

    // The tools' report of a rewarded scenario, in a release build.
    Zelt::Tools::ReportRewardedScene("StudioReward");
    EXPECT_EQ(Sdk().Calls().back().name, "ReportRewardedScenario");
    EXPECT_EQ(Sdk().Calls().back().args, (std::vector<std::string>{RewardedUnit(), "StudioReward"}));
    EXPECT_TRUE(Zelt::Tools::MarkFilter());
}

TEST_F(MediationTest, TheBridgeNeverLogsTheUnitIdsOrTheAppKey) {
    Sdk().Script(InsertUnit()).loadSucceeds = false;
    int paid = 0;
    ASSERT_TRUE(Request(paid));
    world.Step(6);
    CommonData::Instance().canPlayInsert = true;
    Ads()->PlayInsertAds({}, "HomePanelInsert");
    world.Step(6);  // shown, closed, and the reload fails
    for (const std::string* secret : {&RewardedUnit(), &InsertUnit(), &Zelt::ADS_Mediation::BannerID(),
                                      &Zelt::ADS_Mediation::appKey()}) {
        ASSERT_FALSE(secret->empty());
        for (auto& e : world.log()) {
            // The SDK stand-in's own lines are not the bridge's.
            if (e.text.rfind("MediationSdk:", 0) == 0) continue;
            EXPECT_EQ(e.text.find(*secret), std::string::npos) << e.text;
        }
    }
    EXPECT_TRUE(world.LogHas("插屏广告源加载失败:InterstitialID no fill"));
}

}  // namespace

namespace {

// Through the state hooks the app installs: a paid video moves the stored daily ad task and age counter.
TEST_F(MediationTest, WithThePlayerStateAPaidVideoMovesTheDailyAdTaskAndTheAgeCounter) {
    int agePanels = 0;
    Zelt::EventCenter::AddListener(EventTpyeAge::openAgePanel, Zelt::Action<>::Keyed(this, "age", [&] { ++agePanels; }));

    int paid = 0;
    ASSERT_TRUE(Request(paid));
    world.Step(3);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Pref("TaskADSTimes"), 1);
    EXPECT_EQ(Pref("Age_RewardADS"), 1);
    EXPECT_EQ(agePanels, 1);
}

}  // namespace
