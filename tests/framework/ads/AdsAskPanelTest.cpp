// The ad-offer window through the frame loop: what it shows, and what its two buttons do.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/ads/AdsAskPanel.h"
#include "framework/ads/AdsWorld.h"

using adstest::AdsWorld;
using Zelt::AdsAskPanel;
using Zelt::AdsAskPanelPtr;
using Zelt::PanelController;

namespace {

// The "(Clone)" suffix is part of the object's name in the scene, so the child paths built on this
// prefix resolve only while an instance of the window exists.
const std::string kWindow = "CanvasRoot/Canvas/AdsAskPanel(Clone)";

// An implementation that records the rewarded requests and answers as told.
struct RecordingAds : Zelt::IAds {
    // Returned by PlayStimulateAds: true means a video started, false that none could.
    bool answer = true;
    int requests = 0;
    std::string scene;
    DontRequireLocation location = DontRequireLocation::Dressitem;
    // Kept without being run, so a test decides when the ad pays by calling it.
    std::function<void()> callback;
    void InitAds() override {}
    bool PlayStimulateAds(std::function<void()> cb, const std::string& s, DontRequireLocation l) override {
        ++requests;
        callback = std::move(cb);
        scene = s;
        location = l;
        return answer;
    }
    void PlayInsertAds(std::function<void()>, const std::string&) override {}
    void ShowBanner(int) override {}
    void HideBanner() override {}
};

class AdsAskPanelTest : public AdsWorld {
protected:
    RecordingAds* ads = nullptr;
    void SetUp() override {
        auto recording = std::make_unique<RecordingAds>();
        // The raw pointer is taken before the move because ownership passes to the controller.
        // Init has to come before Boot: a later install keeps the implementation already there, so
        // the recorder would not be used.
        ads = recording.get();
        Zelt::AdsController::Instance().Init(std::move(recording));  // the launcher then keeps it
        Boot(false);
    }
    // noCallBack stays unset here; a test that wants to see the decline sets it on the returned
    // offer.
    AdsAskPanelPtr Offer(std::string from, int num = 1) {
        AdsAskPanelPtr p;
        p.show = engine::Resources::Load<engine::Sprite>("UI/Common/circle");
        p.Des = "A star for you";
        p.NumText = num;
        p.AdsFrom = std::move(from);
        p.adsCallBack = [this] { ++accepted; };
        return p;
    }
    void OpenOffer(AdsAskPanelPtr p) {
        // A fatal assertion returns from this helper only, so the calling test carries on after a
        // failed open.
        ASSERT_NE(PanelController::Instance().Open<AdsAskPanel>({p}), nullptr);
        world.Step();
    }
    // Asks the controller's registry, not the scene: after a close this is false at once, while
    // the window's object is looked for only after another frame.
    bool IsOpen() { return PanelController::Instance().Get<AdsAskPanel>() != nullptr; }
    int accepted = 0;
};

TEST_F(AdsAskPanelTest, ShowsThePrizeTheWordsAndTheAmountOnlyAboveOne) {
    struct Case {
        int num;
        bool shown;
    };
    // 1 and 2 sit on either side of the limit: 1 hides the amount, 2 shows "X2".
    for (Case c : {Case{1, false}, Case{2, true}, Case{5, true}}) {
        SCOPED_TRACE(c.num);
        OpenOffer(Offer("task", c.num));
        EXPECT_EQ(TextAt(kWindow + "/BG/Des"), "A star for you");
        EXPECT_EQ(TextAt(kWindow + "/BG/title/Text"), "Tip");
        EXPECT_EQ(TextAt(kWindow + "/BG/YesButton/Text"), "Yes");
        EXPECT_EQ(TextAt(kWindow + "/BG/NoButton/Text"), "No");
        auto* image = Find(kWindow + "/BG/show")->GetComponent<engine::Image>();
        ASSERT_NE(image->sprite(), nullptr);
        EXPECT_EQ(image->transform()->sizeDelta(), image->nativeSize());
        EXPECT_EQ(Active(kWindow + "/BG/NumText"), c.shown);
        if (c.shown) {
            EXPECT_EQ(TextAt(kWindow + "/BG/NumText"), "X" + std::to_string(c.num));
        }
        // Each case opens the window anew, so the old one is closed and given a frame to go before
        // the same path is searched again.
        PanelController::Instance().Close<AdsAskPanel>();
        world.Step();
    }
}

TEST_F(AdsAskPanelTest, TheGlowTurnsClockwiseOneDegreeAFrame) {
    OpenOffer(Offer("task"));
    auto* glow = Find(kWindow + "/BG/ef")->transform();
    float start = glow->localRotation();
    world.Step(10);
    // Clockwise lowers the angle, so start minus end is the turn made. Adding 360 before fmod
    // covers a wrap through zero: from 5 to 355 gives 5 - 355 + 360 = 10, and from 5 to -5 gives
    // 370, which fmod brings to 10.
    EXPECT_NEAR(std::fmod(start - glow->localRotation() + 360.0f, 360.0f), 10.0f, 1e-3);
}

TEST_F(AdsAskPanelTest, YesRecordsWhereTheOfferCameFromAndClosesOnceTheVideoStarted) {
    struct Case {
        const char* from;
        RewardLocation recorded;
        int firstRewardId;  // 0: none recorded
        DontRequireLocation location;
    };
    for (Case c : {Case{"sign", RewardLocation::sign, 777, DontRequireLocation::Signin},
                   Case{"gold", RewardLocation::adstranscoin, 0, DontRequireLocation::None}}) {
        // Both records are reset for each case. Otherwise the 777 left by "sign" would fail the 0
        // expected for "gold"; unlockitem is neither case's expected value, so a match proves that
        // the tap wrote it.
        SCOPED_TRACE(c.from);
        ::GameData::Instance().FirstRewardID(0);
        AdsInsert::Instance()._RewardLocation = RewardLocation::unlockitem;
        OpenOffer(Offer(c.from));
        ASSERT_TRUE(world.Tap(kWindow + "/BG/YesButton"));
        EXPECT_EQ(AdsInsert::Instance()._RewardLocation, c.recorded);
        EXPECT_EQ(game.firstRewardId(), c.firstRewardId);
        EXPECT_EQ(ads->scene, c.from);
        EXPECT_EQ(ads->location, c.location);
        EXPECT_FALSE(IsOpen());
        // The reward is the offer's callback, run by the ad when it pays, after the window has gone.
        world.Step();
        ads->callback();
        EXPECT_EQ(accepted, 1);
        // The counter belongs to the fixture and outlives the loop pass, so it goes back to 0 for
        // the next case.
        accepted = 0;
    }
}

TEST_F(AdsAskPanelTest, YesStaysOpenWhenNoVideoCouldStart) {
    ads->answer = false;
    OpenOffer(Offer("gold"));
    ASSERT_TRUE(world.Tap(kWindow + "/BG/YesButton"));
    EXPECT_EQ(ads->requests, 1);
    EXPECT_TRUE(IsOpen());
    // The same window is tapped again without a new offer, which shows that a refused request
    // leaves the button working.
    ads->answer = true;
    ASSERT_TRUE(world.Tap(kWindow + "/BG/YesButton"));
    EXPECT_EQ(ads->requests, 2);
    EXPECT_FALSE(IsOpen());
}

TEST_F(AdsAskPanelTest, NoClosesTheWindowFirstAndThenDeclines) {
    bool closedWhenDeclined = false;
    int declined = 0;
    auto offer = Offer("sign");
    offer.noCallBack = [&] {
        ++declined;
        // Sampled inside the callback, since after the tap the window is closed whichever came
        // first.
        closedWhenDeclined = !IsOpen();
    };
    OpenOffer(offer);
    ASSERT_TRUE(world.Tap(kWindow + "/BG/NoButton"));
    EXPECT_EQ(declined, 1);
    EXPECT_TRUE(closedWhenDeclined);
    EXPECT_EQ(ads->requests, 0);

    OpenOffer(Offer("sign"));  // no decline callback: it only closes
    ASSERT_TRUE(world.Tap(kWindow + "/BG/NoButton"));
    EXPECT_FALSE(IsOpen());
    world.Step();
    EXPECT_EQ(Find(kWindow), nullptr);
}

// With the simulator: yes opens the debug video, and finishing it pays the offer's reward.
TEST(AdsAskPanelWithSimulator, YesStartsTheSimulatedVideoWhichPaysOnFinish) {
    // The test base class leaves TestBody pure virtual, so an empty body is needed to create the
    // world by hand. The fixture above does not fit: its SetUp installs the recorder and boots
    // with debug off.
    struct World : AdsWorld {
        void TestBody() override {}
    } w;
    w.Boot(true);
    int accepted = 0;
    AdsAskPanelPtr offer;
    offer.AdsFrom = "sign";
    offer.adsCallBack = [&] { ++accepted; };
    PanelController::Instance().Open<AdsAskPanel>({offer});
    w.world.Step();
    ASSERT_TRUE(w.world.Tap(kWindow + "/BG/YesButton"));
    EXPECT_EQ(PanelController::Instance().Get<AdsAskPanel>(), nullptr);
    // The video panel gets a frame before its finish button is tapped.
    w.world.Step();
    ASSERT_TRUE(w.world.Tap("CanvasRoot/CanvasTips/TestAdPanel(Clone)/Video/finishBtn"));
    EXPECT_EQ(accepted, 1);
    EXPECT_EQ(AdsWorld::Pref("StimulateAdsNum"), 1);
}

}  // namespace
