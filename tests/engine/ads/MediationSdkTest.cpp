// The ad-mediation stand-in through the frame loop: scripted loads and viewers, events in later frames.
#include <gtest/gtest.h>

#include "engine/ads/MediationSdk.h"
#include "support/TestWorld.h"

namespace {
using engine::MediationSdk;

// The unit names are arbitrary keys here. The handlers copy them into the recorded strings, so the
// expected texts below spell them out in full.
const std::string kRewarded = "REWARDED";
const std::string kInter = "INTER";
const std::string kBanner = "BANNER";

// Each subscribed event becomes one string in events, so a single vector comparison checks kind,
// order and, for most events, the frame. The MediationSdk instance is shared by the tests, while
// world and events belong to one test. The handlers capture this, so their subscriptions must not
// outlive the fixture.
class Sdk : public ::testing::Test {
protected:
    void SetUp() override {
        MediationSdk::Reset();
        engine::InstallAds(world.engine());
        auto& s = sdk();
        // The outer call fixes the label and the inner lambda keeps its own copy of it. The
        // trailing auto&&... swallows further arguments, so one handler fits events with different
        // signatures. The frame is read when the event is raised, not when subscribing, which
        // gives texts such as "loaded:REWARDED@5".
        auto note = [this](std::string what) { return [this, what](const std::string& unit, auto&&...) {
            events.push_back(what + ":" + unit + "@" + std::to_string(world.engine().frame()));
        }; };
        s.rewardedLoaded.Subscribe(note("loaded"));
        s.interstitialLoaded.Subscribe(note("loaded"));
        // This one records the error text in place of a frame, so expectations on it need no frame
        // arithmetic.
        s.rewardedLoadFailed.Subscribe([this](const std::string& u, const std::string& e) { events.push_back("failed:" + u + ":" + e); });
        s.rewardedImpression.Subscribe(note("impression"));
        s.interstitialImpression.Subscribe(note("impression"));
        s.rewardedReward.Subscribe(note("reward"));
        s.rewardedClosed.Subscribe(note("closed"));
        s.interstitialClosed.Subscribe(note("closed"));
        s.rewardedShowFailed.Subscribe(note("showfailed"));
        s.rewardedAllLoaded.Subscribe([this](const std::string& u, bool ok) { events.push_back("all:" + u + (ok ? ":True" : ":False")); });
        s.bannerLoaded.Subscribe(note("banner"));
    }
    // TearDown runs before the members are destroyed, so world and events still exist while the
    // SDK is reset.
    void TearDown() override { MediationSdk::Reset(); }
    MediationSdk& sdk() { return MediationSdk::Instance(); }
    std::string f(int n) { return std::to_string(n); }
    engine::testing::TestWorld world;
    std::vector<std::string> events;
};

TEST_F(Sdk, RewardedVideoLoadsShowsRewardsClosesAndReloads) {
    world.Step();
    // Expected frames are counted from here, so the test does not depend on the frame number a new
    // world starts with.
    std::int64_t start = world.engine().frame();
    sdk().RequestRewarded(kRewarded, true);
    EXPECT_FALSE(sdk().IsRewardedReady(kRewarded));
    EXPECT_TRUE(events.empty()) << "events are never raised inside the call";
    world.Step();
    EXPECT_TRUE(sdk().IsRewardedReady(kRewarded));
    sdk().ShowRewarded(kRewarded, "DressPanelReward");
    EXPECT_FALSE(sdk().IsRewardedReady(kRewarded));
    // With the load in frame f1 and the show called after it, the impression falls in f1+1, reward
    // and close in f1+2 and the reload in f1+3. The fourth step goes one frame past that, so a
    // surplus event would break the comparison.
    world.Step(4);
    std::int64_t f1 = start + 1;
    EXPECT_EQ(events, (std::vector<std::string>{
                          "loaded:REWARDED@" + f(int(f1)), "all:REWARDED:True", "impression:REWARDED@" + f(int(f1 + 1)),
                          "reward:REWARDED@" + f(int(f1 + 2)), "closed:REWARDED@" + f(int(f1 + 2)),
                          "loaded:REWARDED@" + f(int(f1 + 3)), "all:REWARDED:True"}));
    EXPECT_EQ(sdk().CountCalls("ShowRewarded"), 1u);
}

TEST_F(Sdk, ScriptedFailuresAndViewersWhoLeaveEarly) {
    sdk().Script(kRewarded).loadSucceeds = false;
    sdk().Script(kRewarded).loadError = "network";
    sdk().RequestRewarded(kRewarded, true);
    world.Step();
    // A failed load still raises the all-loaded event, with false.
    EXPECT_EQ(events, (std::vector<std::string>{"failed:REWARDED:network", "all:REWARDED:False"}));
    events.clear();
    sdk().ShowRewarded(kRewarded, "x");  // nothing ready
    world.Step();
    ASSERT_EQ(events.size(), 1u);
    // rfind with position 0 matches only at the start, so this is a prefix test that ignores the
    // frame suffix.
    EXPECT_EQ(events[0].rfind("showfailed:REWARDED", 0), 0u);
    events.clear();
    // Assigning an empty script drops the load failure set above before the viewer is changed.
    sdk().Script(kRewarded) = {};
    sdk().Script(kRewarded).watchToEnd = false;
    sdk().Script(kRewarded).reloadAfterShow = false;
    // The unit becomes ready without a request, so no "loaded" entry joins the two events expected
    // below.
    sdk().SetReady(kRewarded, true);
    sdk().ShowRewarded(kRewarded, "x");
    world.Step(3);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].rfind("impression", 0), 0u);
    EXPECT_EQ(events[1].rfind("closed", 0), 0u);  // no reward
}

TEST_F(Sdk, UnsubscribedHandlersHearNothing) {
    int heard = 0;
    int id = sdk().interstitialImpression.Subscribe([&](const std::string&) { ++heard; });
    sdk().SetReady(kInter, true);
    sdk().ShowInterstitial(kInter, "HomePanelInsert");
    // The show has been called but its events wait for later frames, so the handler is already
    // gone when the impression is raised. The fixture's own handlers stay and still record all
    // three events.
    sdk().interstitialImpression.Unsubscribe(id);
    world.Step(3);
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(events.size(), 3u);  // impression, closed, reloaded
}

TEST_F(Sdk, BannerIsCreatedOnceAndAnAdLoadMayBringItBack) {
    EXPECT_FALSE(sdk().bannerCreated());
    sdk().SetBannerVisible(kBanner, false);  // hiding a banner never created changes nothing
    sdk().CreateBanner(kBanner, engine::BannerPosition::TopLeft);
    world.Step();
    // The earlier hide is not remembered: a banner starts visible once created.
    EXPECT_TRUE(sdk().bannerVisible());
    EXPECT_EQ(sdk().bannerPosition(), engine::BannerPosition::TopLeft);
    sdk().SetBannerVisible(kBanner, false);
    sdk().RequestInterstitial(kInter, true);
    world.Step();
    EXPECT_TRUE(sdk().bannerVisible()) << "a loaded ad shows a hidden banner again";
    // Both explicit calls count, even the one made before the banner existed. The return to view
    // after the ad load is not counted as a call.
    EXPECT_EQ(sdk().CountCalls("SetBannerVisible"), 2u);
}

}  // namespace

namespace {
struct AdListener : engine::Component {
    std::vector<std::string> heard;
    void OnLoaded(const std::string& unit) { heard.push_back(unit); }
};
}  // namespace

// The SDK's events hold engine Actions: a handler of a freed object is skipped and dropped, never called.
TEST(SdkEventLifetime, AHandlerOfAFreedObjectIsSkippedAndDropped) {
    engine::testing::TestWorld world;
    engine::SdkEvent<const std::string&> loaded;
    std::vector<std::string> others;
    auto* listener = engine::GameObject::Create("Ads")->AddComponent<AdListener>();
    // Binding object and method together lets the event tell that the owner is gone. The lambda
    // below has no owner and stays subscribed.
    loaded.Subscribe({listener, &AdListener::OnLoaded});
    loaded.Subscribe([&](const std::string& u) { others.push_back(u); });
    loaded.Raise("a");
    EXPECT_EQ(listener->heard, std::vector<std::string>{"a"});
    // The listener must not be touched after this line, so the remaining checks go through others
    // and the event's own count.
    engine::DestroyImmediate(listener->gameObject());
    loaded.Raise("b");
    EXPECT_EQ(others, (std::vector<std::string>{"a", "b"}));
    // Two handlers were subscribed and one is left, so the dead one was removed and not merely
    // passed over.
    EXPECT_EQ(loaded.count(), 1u);
}
