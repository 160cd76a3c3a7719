// The gold-for-ad window (both layouts, the day count), the unlock-for-gold window and the free daily gold
// tile, driven through the frame loop on the shipped content.
#include <string>
#include <vector>

#include "economy/gold/GoldWorld.h"
#include "economy/gold/GetGoldPanel.h"
#include "economy/gold/GoldUnlockPanel.h"
#include "engine/ui/Button.h"

using goldtest::GoldWorld;
using goldtest::kGold;
using goldtest::kReward;
using goldtest::kUnlock;

namespace {

// Replaces the shipped gold amounts with round numbers and supplies the steps shared by the tests:
// open the window in a chosen layout, watch a video to its payment, and preset the stored day
// count.
class GoldAdTest : public GoldWorld {
protected:
    void SetUp() override {
        // The base boots the game first, so the values below overwrite what the tables hold after
        // the boot.
        GoldWorld::SetUp();
        SetGlobal("adGetCoin", "50");
        // In layout A a video pays 50 plus 10 for each one already watched that day: 50, then 60,
        // then 70.
        SetGlobal("coinAdd", "10");
        // Each pair is a video count and its bonus: the third video of the day adds 100 gold, the
        // fifth 200.
        SetGlobal("adGetCoinAward", "[[3,100],[5,200]]");
    }
    GetGoldPanel* OpenGold(int layout) {
        // The layout is chosen before the window opens, 0 for A and 1 for B; the frame after
        // opening lets the window fill its texts before a test reads them.
        Zelt::CommonData::Instance().ABTest = layout;
        auto* panel = Zelt::PanelController::Instance().Open<GetGoldPanel>();
        world.Step();
        return panel;
    }
    // ASSERT macros need a function returning void, and a failure here leaves only this helper,
    // not the calling test.
    void WatchAndPay() {
        ASSERT_TRUE(world.Tap(kGold + "/BG/OK"));
        ASSERT_TRUE(held->pending) << "no video was asked for";
        EXPECT_EQ(held->scenes.back(), "GetGoldReward");
        // The held callback runs inside this call; the frame after it lets the gold window give
        // way to the reward window.
        held->Pay();
        world.Step();
    }
    // The default of -1 tells a count that was never stored from a stored 0.
    static float Times() { return engine::SaveFile::Default().GetFloat(GetGoldPanel::kTimesKey, -1); }
    // Writes the stamp and the count straight to the save, so call it before OpenGold, which
    // compares the stamp with today on opening.
    static void StoreCount(int day, float times) {
        engine::SaveFile::Default().SetInt(GetGoldPanel::kDayKey, day);
        engine::SaveFile::Default().SetFloat(GetGoldPanel::kTimesKey, times);
    }
};

}  // namespace

TEST_F(GoldAdTest, LayoutAPaysMoreForEveryVideoOfTheDayAndCompletesTask6AtTheRewardsClose) {
    // The base fixture marks tasks 0 to 6 as done; task 6 is opened again so that its completion
    // can be seen.
    SetTaskDone(6, false);
    SetGold(0);
    OpenGold(0);
    EXPECT_EQ(TextAt(kGold + "/BG/Des"), "X 50");
    EXPECT_EQ(TextAt(kGold + "/BG/AGroup/num"), "X 60");
    WatchAndPay();
    // The gold arrives with the video's payment, while task 6 waits until the reward window
    // closes.
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(Times(), 1);
    EXPECT_FALSE(IsOpen("GetGoldPanel"));
    ASSERT_TRUE(IsOpen("RewardPanel"));
    EXPECT_EQ(TextAt(kReward + "/Ani/BG/NumText"), "X50");
    EXPECT_FALSE(GameData::Instance().GetTaskState(6));
    ASSERT_TRUE(CloseReward());
    EXPECT_TRUE(GameData::Instance().GetTaskState(6));

    // With one video counted, the offer is 50 + 10 = 60 and the one after it 70.
    OpenGold(0);
    EXPECT_EQ(TextAt(kGold + "/BG/Des"), "X 60");
    EXPECT_EQ(TextAt(kGold + "/BG/AGroup/num"), "X 70");
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST_F(GoldAdTest, LayoutBFillsTheBarAndTheThirdVideoPaysItsMilestoneAfterTheFirstWindow) {
    // Two videos already counted today make the coming one the third, which reaches the first
    // milestone.
    StoreCount(Stamp(), 2);
    SetTaskDone(6, false);
    SetGold(0);
    auto* panel = OpenGold(1);
    EXPECT_EQ(TextAt(kGold + "/BG/BGroup/num0"), "x 100");
    EXPECT_EQ(TextAt(kGold + "/BG/BGroup/num1"), "x 200");
    // Layout B stays at the flat 50 with two videos counted, where layout A would offer 70.
    EXPECT_EQ(TextAt(kGold + "/BG/Des"), "X 50");
    auto* bar = world.Find(kGold + "/BG/BGroup/proBg/pro")->GetComponent<engine::Image>();
    // The bar measures the count against the last milestone: 2 of 5 is 0.4.
    EXPECT_FLOAT_EQ(bar->fillAmount(), 0.4f);
    // Both groups stay in the scene and their alpha decides which one is seen.
    EXPECT_EQ(panel->bGroup->alpha(), 1);
    EXPECT_EQ(panel->aGroup->alpha(), 0);

    WatchAndPay();
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(Times(), 3);
    ASSERT_TRUE(CloseReward());
    EXPECT_FALSE(GameData::Instance().GetTaskState(6)) << "layout B: only the milestone's window completes it";
    // Closing the first reward window pays the bonus at once, 50 + 100 = 150, before the
    // milestone's own window is closed.
    EXPECT_EQ(Gold(), 150);
    ASSERT_TRUE(IsOpen("RewardPanel")) << "the milestone's own window";
    EXPECT_EQ(TextAt(kReward + "/Ani/BG/NumText"), "X100");
    ASSERT_TRUE(CloseReward());
    EXPECT_TRUE(GameData::Instance().GetTaskState(6));
    // The milestone window is no video, so the count stays at 3.
    EXPECT_EQ(Times(), 3);
}

TEST_F(GoldAdTest, LayoutBPastTheLastMilestoneKeepsTheBarFullAndPaysNoBonus) {
    // Seven is past the last milestone of 5, so the ratio of 1.4 must show as a full bar, and the
    // eighth video matches no pair.
    StoreCount(Stamp(), 7);
    SetGold(0);
    OpenGold(1);
    EXPECT_FLOAT_EQ(world.Find(kGold + "/BG/BGroup/proBg/pro")->GetComponent<engine::Image>()->fillAmount(), 1);
    WatchAndPay();
    ASSERT_TRUE(CloseReward());
    EXPECT_EQ(Gold(), 50);
    EXPECT_FALSE(IsOpen("RewardPanel"));
}

TEST_F(GoldAdTest, TheDayCountKeepsTheWholeDateSoAnotherMonthOrAnOldDayNumberStartsAfresh) {
    std::tm now = engine::Time::LocalNow();
    // The same day number a month ago (the stored form of this day last month), an old day-of-month value of
    // today, yesterday: each starts the count afresh and is stored as today at once.
    std::tm lastMonth = now;
    lastMonth.tm_mon -= 1;
    std::time_t s = timegm(&lastMonth);
    gmtime_r(&s, &lastMonth);
    const int sameNumberLastMonth = (lastMonth.tm_year + 1900) * 10000 + (lastMonth.tm_mon + 1) * 100 + now.tm_mday;
    for (int stored : {sameNumberLastMonth, now.tm_mday, Stamp(1)}) {
        // A count of 4 makes a wrongly kept value visible: the text would read X 90 instead of X
        // 50.
        StoreCount(stored, 4);
        OpenGold(0);
        EXPECT_EQ(TextAt(kGold + "/BG/Des"), "X 50") << stored;
        // Opening alone stores today's stamp and zeroes the count; no video is watched in this
        // loop.
        EXPECT_EQ(engine::SaveFile::Default().GetInt(GetGoldPanel::kDayKey, 0), Stamp()) << stored;
        EXPECT_EQ(Times(), 0) << stored;
        Zelt::PanelController::Instance().Close("GetGoldPanel");
        world.Step();
    }
    // Today's stamp keeps the count.
    StoreCount(Stamp(), 2);
    OpenGold(0);
    // A kept count of 2 gives 50 + 2 * 10 = 70.
    EXPECT_EQ(TextAt(kGold + "/BG/Des"), "X 70");
}

TEST_F(GoldAdTest, TheCloseButtonTakesOneOrTwoTapsAndPaysNothing) {
    for (int needed : {0, 1}) {
        auto* panel = OpenGold(0);
        // Set after opening so the test picks the case: 0 closes at the first tap, 1 lets the
        // first tap pass and closes at the second.
        panel->closeTapsNeeded = needed;
        ASSERT_TRUE(world.Tap(kGold + "/BG/CloseBtn"));
        world.Step();
        EXPECT_EQ(IsOpen("GetGoldPanel"), needed == 1) << needed;
        if (needed == 1) {
            ASSERT_TRUE(world.Tap(kGold + "/BG/CloseBtn"));
            world.Step();
            EXPECT_FALSE(IsOpen("GetGoldPanel"));
        }
        // Nothing is pending, so neither way of closing asked for a video.
        EXPECT_FALSE(held->pending);
    }
}

TEST_F(GoldAdTest, LooksLikeTheGoldenImagesOfBothLayouts) {
    // A fixed count pins the amounts and the bar in both pictures.
    StoreCount(Stamp(), 2);
    auto* panel = OpenGold(0);
    // A running pulse would make the picture depend on the frame in which it is taken.
    panel->okPulse.Kill();
    world.StepSeconds(0.5f);
    ExpectGolden("gold_window_a.png");
    Zelt::PanelController::Instance().Close("GetGoldPanel");
    world.Step();
    panel = OpenGold(1);
    panel->okPulse.Kill();
    world.StepSeconds(0.5f);
    ExpectGolden("gold_window_b.png");
}

// --- The unlock for gold ---

namespace {

// Builds on the gold window's fixture because a purchase that falls short leads into that window
// and needs WatchAndPay. The order log collects unlocks and gold changes in the sequence in which
// they happen.
class GoldUnlockTest : public GoldAdTest {
protected:
    std::vector<std::string> order;
    std::shared_ptr<UnlockDressGoldPtr> Request(int price, bool role = true) {
        auto r = std::make_shared<UnlockDressGoldPtr>();
        r->GoldNum = price;
        r->isRole = role;
        // The garment and the picture are both filled in for either kind of request, so isRole
        // alone decides which the window shows.
        r->wearID = "102005";
        r->roomShow = MakerCommonData::Instance().GetThumbByID(102005);
        // Logging the balance at the moment of the call shows whether the price had been taken
        // yet.
        r->callBack = [this] { order.push_back("unlock at " + std::to_string(Gold())); };
        return r;
    }
    GoldUnlockPanel* OpenUnlock(std::shared_ptr<UnlockDressGoldPtr> r) {
        auto* panel = Zelt::PanelController::Instance().Open<GoldUnlockPanel>({r});
        world.Step();
        return panel;
    }
};

}  // namespace

TEST_F(GoldUnlockTest, EnoughGoldRunsTheUnlockBeforeTheGoldIsTakenAndClosesTheWindow) {
    SetGold(200);
    // Added after the gold is set, so the log holds only changes made by the purchase.
    Zelt::EventCenter::AddListener(EventType::OnGoldChange,
                                   Zelt::Action<int>::Keyed(&order, "gold", [this](int g) { order.push_back("gold " + std::to_string(g)); }));
    auto* panel = OpenUnlock(Request(200));
    EXPECT_EQ(TextAt(kUnlock + "/BG/Des"), "Unlock for 200 gold?");
    EXPECT_EQ(TextAt(kUnlock + "/BG/Gold/Text"), "200");
    ASSERT_TRUE(panel->previewRole) << "a garment is shown worn";
    EXPECT_TRUE(panel->previewRole->SaveData.count(102005));
    EXPECT_FALSE(Shown(kUnlock + "/BG/RoomShow"));
    ASSERT_TRUE(world.Tap(kUnlock + "/BG/YesButton"));
    world.Step();
    // The unlock still sees the full 200, and the change to 0 follows it; comparing the whole log
    // also rules out a second unlock or a second charge.
    EXPECT_EQ(order, (std::vector<std::string>{"unlock at 200", "gold 0"}));
    EXPECT_EQ(Gold(), 0);
    EXPECT_FALSE(IsOpen("GoldUnlockPanel"));
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST_F(GoldUnlockTest, OneGoldShortOpensTheGoldWindowAndUnlocksOnlyOnceTheGoldHasCome) {
    // One below the price tests the boundary that the previous test meets exactly with 200.
    SetGold(199);
    OpenUnlock(Request(200));
    ASSERT_TRUE(world.Tap(kUnlock + "/BG/YesButton"));
    world.Step();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(Gold(), 199);
    EXPECT_TRUE(IsOpen("GoldUnlockPanel")) << "it waits underneath";
    ASSERT_TRUE(IsOpen("GetGoldPanel"));
    // The unlock window opened the gold window here, not OpenGold, so the layout is set by hand.
    // With no video counted the payment is 50, and 199 + 50 = 249.
    Zelt::CommonData::Instance().ABTest = 0;
    WatchAndPay();
    EXPECT_EQ(TextAt(kUnlock + "/BG/Gold/Text"), "249") << "the balance follows the gold";
    ASSERT_TRUE(CloseReward());
    // The payment does not finish the purchase by itself; the player has to confirm again.
    ASSERT_TRUE(world.Tap(kUnlock + "/BG/YesButton"));
    world.Step();
    // A single entry at 249 shows that the first confirmation unlocked nothing; the price then
    // leaves 249 - 200 = 49.
    EXPECT_EQ(order, std::vector<std::string>{"unlock at 249"});
    EXPECT_EQ(Gold(), 49);
    EXPECT_FALSE(IsOpen("GoldUnlockPanel"));
}

TEST_F(GoldUnlockTest, ASceneItemShowsItsPictureAndNoPreviewRole) {
    SetGold(0);
    // The request is kept so that the sprite on screen can be compared with the very one it
    // carried.
    auto r = Request(30, false);
    auto* panel = OpenUnlock(r);
    EXPECT_FALSE(panel->previewRole);
    EXPECT_TRUE(world.Find(kUnlock + "/BG/Role")->children().empty());
    ASSERT_TRUE(Shown(kUnlock + "/BG/RoomShow"));
    EXPECT_EQ(world.Find(kUnlock + "/BG/RoomShow")->GetComponent<engine::Image>()->sprite(), r->roomShow);
    ASSERT_TRUE(world.Tap(kUnlock + "/BG/NoButton"));
    world.Step();
    EXPECT_FALSE(IsOpen("GoldUnlockPanel"));
    // Declining closes the window without running the callback.
    EXPECT_TRUE(order.empty());
}

TEST_F(GoldUnlockTest, AGoldGarmentBoughtFromTheDressingPanelIsOwnedWornAndSaved) {
    constexpr int kGarment = 102005;  // a top for 200 gold
    ASSERT_TRUE(OpenCreate());
    SetGold(200);
    // For a garment not yet owned, the tap opens the purchase instead of dressing the role.
    TapItem(kGarment);
    world.Step();
    ASSERT_TRUE(IsOpen("GoldUnlockPanel"));
    ASSERT_TRUE(world.Tap(kUnlock + "/BG/YesButton"));
    world.Step();
    EXPECT_EQ(Gold(), 0);
    auto owned = GameData::Instance().GetDressItem();
    EXPECT_NE(std::find(owned.begin(), owned.end(), kGarment), owned.end());
    // The purchase ends in a reward window, which has to go before the item is tapped again.
    ASSERT_TRUE(CloseReward());
    // The garment is owned now, so the same tap must leave it worn.
    TapItem(kGarment);
    world.Step();
    EXPECT_TRUE(Role().SaveData.count(kGarment)) << "worn";
    ASSERT_TRUE(Panel()->Save());
    // Reads the record back from storage, so the check covers what was written and not just the
    // role in memory.
    auto record = Zelt::LocalDataManager::Instance().ReadData<LocalRoleData>("BodySave/BodySave0.data");
    ASSERT_TRUE(record);
    auto ids = record->RoleDataIDList();
    EXPECT_NE(std::find(ids.begin(), ids.end(), kGarment), ids.end());
}

// --- The free daily gold tile, inside the gold window ---

TEST_F(GoldAdTest, TheFreeTilePaysOnceADayAndAgainTheNextDay) {
    // Being a path and not a pointer, this can be looked up afresh each time the window is
    // reopened.
    const std::string tile = kGold + "/BG/FreeGold/ShopGoldItem(Clone)";
    SetGold(0);
    OpenGold(0);
    ASSERT_TRUE(Shown(tile + "/Free"));
    EXPECT_EQ(TextAt(tile + "/goldBase"), "100");
    EXPECT_EQ(TextAt(tile + "/extraGold/Text"), "+20");
    EXPECT_EQ(TextAt(tile + "/Buy/Text"), "Get it free!");
    ASSERT_TRUE(world.Tap(tile + "/Buy"));
    world.Step();
    // Base and extra are paid together: 100 + 20 = 120.
    EXPECT_EQ(Gold(), 120);
    EXPECT_TRUE(IsOpen("RewardPanel"));
    EXPECT_TRUE(IsOpen("Zelt.ToastTip"));
    EXPECT_FALSE(world.Find(tile + "/Buy")->GetComponent<engine::Button>()->interactable());
    // The tap's result is left unchecked because the button is disabled; only the unchanged gold
    // matters.
    world.Tap(tile + "/Buy");
    world.Step();
    EXPECT_EQ(Gold(), 120) << "once";
    ASSERT_TRUE(CloseReward());
    Zelt::PanelController::Instance().Close("GetGoldPanel");
    world.Step();

    OpenGold(0);  // later the same day: inert
    // The claim has to outlast the window, so reopening it the same day must not enable the
    // button.
    EXPECT_FALSE(world.Find(tile + "/Buy")->GetComponent<engine::Button>()->interactable());
    world.Tap(tile + "/Buy");
    world.Step();
    EXPECT_EQ(Gold(), 120);
    Zelt::PanelController::Instance().Close("GetGoldPanel");
    world.Step();

    // The clock moves while the window is closed, and the next opening offers the tile again: 120
    // + 120 = 240.
    NextDay();
    OpenGold(0);
    ASSERT_TRUE(world.Tap(tile + "/Buy"));
    world.Step();
    EXPECT_EQ(Gold(), 240);
    // The new day also pays just once.
    world.Tap(tile + "/Buy");
    world.Step();
    EXPECT_EQ(Gold(), 240);
}
