// Task state and counters, the task list and the task reward window, on the shipped task table.
#include <algorithm>
#include <string>
#include <vector>

#include "economy/EconomyWorld.h"
#include "economy/TaskPanel.h"
#include "economy/TaskRewardPanel.h"
#include "engine/assets/Material.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/storage/Helper.h"
#include "framework/tools/Tools.h"
#include "support/Golden.h"

using economytest::Game;
using economytest::StoreDone;

namespace {

// Paths of the instantiated windows in the scene, to which the tests append child names. The
// second window is opened one task at a time, so the same path serves for successive tasks.
const std::string kList = "CanvasRoot/Canvas/TaskPanel(Clone)";
const std::string kPay = "CanvasRoot/Canvas/TaskRewardPanel(Clone)";
// One day in seconds (86400), the amount added to the wall clock to reach the next date.
constexpr std::int64_t kDay = 24 * 3600;

bool Done(int id) { return GameData::Instance().GetTaskState(id); }

// The red point as the hub would hear it.
struct RedPoint {
    // Registers on construction, so an instance must exist before updateRedPoint is called or the
    // broadcast is missed.
    RedPoint() { Zelt::EventCenter::AddListener(EventType::UpdateTaskRedPoint, Zelt::Action<bool>::Keyed(this, "red", [this](bool on) { last = on ? 1 : 0; })); }
    // Stays -1 until a broadcast arrives, which lets a check for 0 tell "switched off" from "never
    // told".
    int last = -1;
};

// Everything of the new-player set done and claimed today.
void ClaimedTheStarterSetToday() {
    // Marks the tasks first and then stores today's date as the claim day. With both in place
    // checkNewGuideTask keeps the starter set for the rest of the day.
    StoreDone({0, 1, 2, 3, 4, 5, 6, 7});
    Zelt::VessaData::Instance().SetInt(ConstClass::GuideTaskComDay, TaskData::TodayStamp());
    Zelt::Helper::SetNewDay(ConstClass::DailyTaskDay);  // the list checked today while tasks were open
}

// The task ids of the list's rows, top to bottom (read back from the row names).
std::vector<int> RowIds(Game& game) {
    std::vector<int> ids;
    auto* content = game.Find(kList + "/Ani/BG/Scroll View/Viewport/Content");
    for (auto* row : content->children()) {
        // A row does not expose its id here, so its text is matched against the translated name of
        // every task. A text that matches none adds nothing, and a name shared by two tasks would
        // add both ids; either way the comparison with the expected order fails.
        std::string name = row->Find("Des")->GetComponent<engine::Text>()->text();
        for (auto& [id, task] : MakerCommonData::Instance().TaskTable)
            if (Zelt::Tools::GetLanguage(task.nameId) == name) ids.push_back(id);
    }
    return ids;
}

}  // namespace

TEST(TaskState, FreshPreferencesStartTheStarterSetWithTheRedPointOn) {
    Game game;
    RedPoint red;
    auto& tasks = TaskData::Instance();
    tasks.updateRedPoint();
    EXPECT_EQ(tasks.TaskType, 0);
    EXPECT_EQ(red.last, 1);
    EXPECT_EQ(Zelt::VessaData::Instance().GetInt(ConstClass::isNewTask), 1);
    for (int id = 0; id <= 7; ++id) EXPECT_FALSE(Done(id)) << id;
    EXPECT_TRUE(Zelt::VessaData::Instance().HasKey(ConstClass::DailyTaskDay));
    // A daily completion counts for nothing in this set.
    GameData::Instance().SetTaskState(11, true, true, nullptr);
    // A completed task's window opens on a later frame, so the check that none opened means
    // something only after a few frames have run.
    game.world->Step(2);
    EXPECT_FALSE(Done(11));
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("TaskRewardPanel"));
}

TEST(TaskState, TheClaimDayKeepsTheStarterSetUntilTheNextDayResetsTheDailyRows) {
    Game game;
    RedPoint red;
    ClaimedTheStarterSetToday();
    auto& tasks = TaskData::Instance();
    tasks.checkNewGuideTask();  // the claim day
    // Two daily rows are marked done while the starter set is still showing, so that the next day
    // has something to reset.
    StoreDone({9, 12});
    tasks.checkNewGuideTask();
    tasks.updateRedPoint();
    // A second check on the claim day changes nothing. With the whole set done and claimed, the
    // red point is off.
    EXPECT_EQ(tasks.TaskType, 0);
    EXPECT_EQ(red.last, 0);

    // Moving the wall clock is enough to change the date stamp; no frame has to run. The counter
    // of 2 stored next is there to show that the new day clears it.
    game.world->SetWallClock(game.world->wallClock() + kDay);
    Zelt::VessaData::Instance().SetInt(ConstClass::TaskGachaTimes, 2);
    tasks.checkNewGuideTask();
    tasks.updateRedPoint();
    EXPECT_EQ(tasks.TaskType, 1);
    EXPECT_EQ(red.last, 1);
    for (int id = 8; id <= 17; ++id) EXPECT_FALSE(Done(id)) << id;
    // Called without an argument it adds nothing and returns the current count, so the count and
    // the stored preference are both seen to be 0.
    EXPECT_EQ(tasks.addGachaTimes(), 0);
    EXPECT_EQ(Zelt::VessaData::Instance().GetInt(ConstClass::TaskGachaTimes), 0);
}

TEST(TaskState, AClaimDayIsAWholeDateAndAnOldDayOfTheMonthReadsAsAnotherDay) {
    // The negative claim days and 0 are markers, turned into stored values inside the loop: -2 is
    // today's stamp, 0 the bare day of the month, -3 the same day one month back, and -1 is stored
    // as it is. The phase is the TaskType expected afterwards.
    struct Case {
        const char* what;
        int claimDay;  // 0: today's day of the month, as older builds stored it
        int phase;
    };
    for (const Case& c : {Case{"today's date", -2, 0}, Case{"a day of the month from an older build", 0, 1},
                          Case{"the same day a month ago", -3, 1}, Case{"never claimed", -1, 0}}) {
        Game game;
        StoreDone({0, 1, 2, 3, 4, 5, 6, 7});
        // Marks the daily check as already made today, so the phase can change only because of the
        // stored claim day.
        Zelt::Helper::SetNewDay(ConstClass::DailyTaskDay);  // checked already today
        std::tm now = engine::Time::LocalNow();
        int stamp = TaskData::TodayStamp();
        // Stamps are year, month and day in one number, so one month back is 100 less: 20240315
        // gives 20240215. In January (tm_mon 0) the year drops by one and the month rises by 11:
        // 20240115 - 10000 + 1100 = 20231215. A bare day such as 15 can never equal a full stamp,
        // so it counts as another day.
        int value = c.claimDay == -2 ? stamp : c.claimDay == 0 ? now.tm_mday
                  : c.claimDay == -3 ? (now.tm_mon == 0 ? stamp - 10000 + 1100 : stamp - 100) : -1;
        Zelt::VessaData::Instance().SetInt(ConstClass::GuideTaskComDay, value);
        TaskData::Instance().checkNewGuideTask();
        EXPECT_EQ(TaskData::Instance().TaskType, c.phase) << c.what;
    }
}

TEST(TaskState, GachaCounterFourCompletesTask11ThenTask12ThroughItsWindow) {
    Game game;
    auto& tasks = TaskData::Instance();
    StoreDone({0, 1, 2, 3, 4, 5, 6, 7});
    Zelt::VessaData::Instance().SetInt(ConstClass::GuideTaskComDay, 19990101);
    tasks.checkNewGuideTask();
    ASSERT_EQ(tasks.TaskType, 1);
    // Added after the daily set has begun, since that step sets the counter back to 0. Four is
    // enough for both tasks, which ask for one capsule and for three.
    tasks.addGachaTimes(4);
    int gold = GameData::Instance().Gold();
    tasks.checkGachaTask();
    EXPECT_TRUE(Done(11));
    // One check completes one task, even though the count already satisfies the next. Task 12 has
    // to wait until the window of task 11 is closed.
    EXPECT_FALSE(Done(12));
    game.world->Step(2);
    EXPECT_EQ(game.TextAt(kPay + "/BG/taskbg/des"), "Open a capsule");
    // The reward is paid when the window opens, before OK is tapped: 50 for task 11 here, then 100
    // more for task 12, which makes 150.
    EXPECT_EQ(GameData::Instance().Gold(), gold + 50);
    ASSERT_TRUE(game.world->Tap(kPay + "/BG/OK"));
    EXPECT_TRUE(Done(12));
    game.world->Step(2);
    EXPECT_EQ(game.TextAt(kPay + "/BG/taskbg/des"), "Open 3 capsules");
    EXPECT_EQ(GameData::Instance().Gold(), gold + 150);
}

TEST(TaskState, ADressCheckOfATaskAlreadyDoneOpensNothingAndLetsTheQueueMoveOn) {
    Game game;
    auto& tasks = TaskData::Instance();
    StoreDone({0, 1, 2, 3, 4, 5, 6, 7});
    Zelt::VessaData::Instance().SetInt(ConstClass::GuideTaskComDay, 19990101);
    tasks.checkNewGuideTask();  // a new day: the daily set, reset
    // Stored after checkNewGuideTask, because the new day would have cleared it again.
    StoreDone({13});
    tasks.addDressTimes(1);
    tasks.checkDressTask();
    // The check must leave no window marked as showing and no action waiting; otherwise later
    // checks would queue behind a window that never opens.
    EXPECT_FALSE(tasks.isShow);
    EXPECT_TRUE(tasks.pendingTaskActions.empty());
    game.world->Step(2);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("TaskRewardPanel"));
}

TEST(TaskRewardWindow, TwoCompletionsInOneFrameGetAWindowEachWithTheirOwnCallbacks) {
    Game game;
    auto& tasks = TaskData::Instance();
    StoreDone({0, 1, 2, 3, 4, 5, 6, 7});
    Zelt::VessaData::Instance().SetInt(ConstClass::GuideTaskComDay, 19990101);
    tasks.checkNewGuideTask();
    std::vector<int> calls;
    int gold = GameData::Instance().Gold();
    // Both completions happen before any frame runs, so the second has to wait for the first
    // window to close. Each callback records its own id, which would expose one task's callback
    // being run for the other.
    GameData::Instance().SetTaskState(13, true, true, [&] { calls.push_back(13); });
    GameData::Instance().SetTaskState(15, true, true, [&] { calls.push_back(15); });
    game.world->Step(2);
    EXPECT_EQ(game.TextAt(kPay + "/BG/taskbg/des"), "Unlock an item");
    EXPECT_EQ(game.Find(kPay + "/BG/ItemGroup")->childCount(), 2);  // gold and leaves of task 13 only
    // Only the first task has been paid so far. The second 50 arrives with the second window,
    // giving gold + 100, and closing that window adds nothing more.
    EXPECT_EQ(GameData::Instance().Gold(), gold + 50);
    ASSERT_TRUE(game.world->Tap(kPay + "/BG/OK"));
    // The callback belongs to the OK tap and not to the completion, so 15 is still absent although
    // its task was completed in the same frame.
    EXPECT_EQ(calls, std::vector<int>{13});
    game.world->Step(2);
    EXPECT_EQ(game.TextAt(kPay + "/BG/taskbg/des"), "Watch a video");
    EXPECT_EQ(GameData::Instance().Gold(), gold + 100);
    ASSERT_TRUE(game.world->Tap(kPay + "/BG/OK"));
    EXPECT_EQ(calls, (std::vector<int>{13, 15}));
    game.world->Step(2);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("TaskRewardPanel"));
    EXPECT_EQ(GameData::Instance().Gold(), gold + 100);
}

TEST(TaskList, OpenRowsComeFirstAndTheBarCountsTheDoneOnes) {
    Game game;
    TaskData::Instance().checkNewGuideTask();
    StoreDone({0, 2, 5});
    Zelt::PanelController::Instance().Open<TaskPanel>();
    game.world->StepSeconds(0.5f);
    // Tasks 1, 3, 4 and 6 are open and come first, then the done tasks 0, 2 and 5, with ascending
    // ids inside each group. Task 7 has no row: it is the reward for the whole set, paid by the
    // claim button.
    EXPECT_EQ(RowIds(game), (std::vector<int>{1, 3, 4, 6, 0, 2, 5}));
    const std::string set = kList + "/Ani/Tip/Group/GuideTask";
    EXPECT_EQ(game.TextAt(set + "/ProBg/Tip/Text"), "3/7");
    EXPECT_FLOAT_EQ(game.Find(set + "/ProBg/Pro")->GetComponent<engine::Image>()->fillAmount(), 3.0f / 7);
    // The marker moves with the bar: -52 at 3 of 7 here and 160 at 7 of 7 in the claim test, 212
    // units over four tasks or 53 for each.
    EXPECT_NEAR(game.Find(set + "/ProBg/Tip")->transform()->localPosition().x, -52, 0.01);
    auto* claim = game.Find(set + "/ReceiveBtn");
    // With four tasks still open the claim is greyed and cannot be pressed; the claim test sees
    // the other material once all seven are done.
    EXPECT_FALSE(claim->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(claim->GetComponent<engine::Image>()->material()->name, "UIGray");
    // The done rows are greyed, the open ones can jump.
    auto* content = game.Find(kList + "/Ani/BG/Scroll View/Viewport/Content");
    EXPECT_TRUE(content->GetChild(0)->Find("JumpTo")->activeSelf());
    // Index 4 is the first done row, since the four open ones take 0 to 3.
    EXPECT_TRUE(content->GetChild(4)->Find("Suc")->activeSelf());
    EXPECT_FALSE(content->GetChild(4)->Find("JumpTo")->activeSelf());
    EXPECT_EQ(game.TextAt(kList + "/Ani/BG/title/Text"), "Starter Tasks");
    EXPECT_TRUE(game.Find(kList + "/Ani/Tip/Group/Title/en")->activeSelf());
    EXPECT_TRUE(game.world->Errors().empty()) << (game.world->Errors().empty() ? "" : game.world->Errors().front());
    // The first row's Go (task 1) leaves the list for the hub's scene tab, a screen still to come.
    ASSERT_TRUE(game.world->Tap(kList + "/Ani/BG/Scroll View/Viewport/Content/TaskItem(Clone)/JumpTo"));
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("TaskPanel"));
    EXPECT_TRUE(game.world->LogHas("the panel MakerPanel is not available", engine::LogLevel::Warning));
}

TEST(TaskList, TheCloseButtonShrinksTheListAwayAndReturnsToTheHub) {
    Game game;
    Zelt::PanelController::Instance().Open<TaskPanel>();
    game.world->StepSeconds(0.5f);
    ASSERT_TRUE(game.world->Tap(kList + "/Ani/BG/Close"));
    // Partway through the closing animation the list must still exist at a reduced scale. After
    // 0.4 s in total it has to be gone from the controller.
    game.world->StepSeconds(0.15f);
    auto* ani = game.Find(kList + "/Ani");
    ASSERT_TRUE(ani);
    EXPECT_LT(ani->transform()->localScale().x, 1.0f);
    game.world->StepSeconds(0.25f);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("TaskPanel"));
    EXPECT_TRUE(game.world->LogHas("the panel MakerPanel is not available", engine::LogLevel::Warning));
}

TEST(TaskList, TheClaimOpensTask7sWindowOneFrameLaterAndPaysItOnce) {
    Game game;
    TaskData::Instance().checkNewGuideTask();
    // All seven rows are done but task 7 itself is not, which is the state in which the set can be
    // claimed.
    StoreDone({0, 1, 2, 3, 4, 5, 6});
    auto& data = GameData::Instance();
    int gold = data.Gold(), leaves = data.Leaf();
    Zelt::PanelController::Instance().Open<TaskPanel>();
    game.world->StepSeconds(0.5f);
    const std::string claim = kList + "/Ani/Tip/Group/GuideTask/ReceiveBtn";
    EXPECT_EQ(game.TextAt(kList + "/Ani/Tip/Group/GuideTask/ProBg/Tip/Text"), "7/7");
    EXPECT_NEAR(game.Find(kList + "/Ani/Tip/Group/GuideTask/ProBg/Tip")->transform()->localPosition().x, 160, 0.01);
    EXPECT_EQ(game.Find(claim)->GetComponent<engine::Image>()->material()->name, "ShinyFX");
    ASSERT_TRUE(game.world->Tap(claim));
    // Right after the tap the list is already closed and the reward window not yet open. The claim
    // day is stored in this gap, before anything is paid.
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("TaskPanel"));
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("TaskRewardPanel"));
    EXPECT_EQ(Zelt::VessaData::Instance().GetInt(ConstClass::GuideTaskComDay), TaskData::TodayStamp());
    game.world->Step();
    ASSERT_TRUE(Zelt::PanelController::Instance().Get("TaskRewardPanel"));
    EXPECT_EQ(data.Gold(), gold + 300);
    EXPECT_EQ(data.Leaf(), leaves + 5);
    // auto without a reference makes a copy, so the size compared at the end is the one from this
    // moment, and a garment added by a second payment would show.
    auto owned = data.GetDressItem();
    // Counting exactly one of each id catches both a missing garment and one granted twice.
    for (int id : {102002, 103008, 104008, 105003}) EXPECT_EQ(std::count(owned.begin(), owned.end(), id), 1) << id;
    EXPECT_EQ(game.Find(kPay + "/BG/ItemGroup")->childCount(), 3);  // gold, the one suit picture, leaves
    ASSERT_TRUE(game.world->Tap(kPay + "/BG/OK"));
    game.world->Step(3);
    EXPECT_EQ(data.Gold(), gold + 300);
    EXPECT_EQ(data.GetDressItem().size(), owned.size());
    // The claim is made: the set stays until tomorrow, with nothing left to claim.
    TaskData::Instance().checkNewGuideTask();
    EXPECT_EQ(TaskData::Instance().TaskType, 0);
}

TEST(TaskRewardWindow, ARewardOwedWhenTheGameEndedIsPaidOnceAtTheNextLaunch) {
    std::string prefs = ::testing::TempDir() + "economy_owed_prefs.json";
    {
        // The inner scope ends the first game before the second starts. KeepPrefs has to come
        // inside it, while the preferences of that game still exist.
        Game first;
        TaskData::Instance().checkNewGuideTask();
        // With false as the third argument the reward is put off until the hub is shown, where the
        // other tests pass true and get the window within a few frames.
        GameData::Instance().SetTaskState(0, true, false, nullptr);  // waits for the hub, which never runs it
        first.KeepPrefs(prefs);
    }
    Game second(prefs);
    auto& data = GameData::Instance();
    int gold = data.Gold();
    // The new launch has rebuilt the waiting entry from the preferences file alone, as callbacks
    // in memory do not survive the first game.
    ASSERT_EQ(data.makerPanelShowActions.size(), 1u);
    // Copied out before the erase, since erasing destroys the stored function. The copy also
    // allows the same entry to be run a second time below.
    auto run = data.makerPanelShowActions.front();
    data.makerPanelShowActions.erase(data.makerPanelShowActions.begin());
    run();
    second.world->Step(2);
    EXPECT_EQ(second.TextAt(kPay + "/BG/taskbg/des"), "Save a new role");
    EXPECT_EQ(data.Gold(), gold + 50);
    ASSERT_TRUE(second.world->Tap(kPay + "/BG/OK"));
    run();  // an entry run twice pays nothing more
    second.world->Step(3);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("TaskRewardPanel"));
    EXPECT_EQ(data.Gold(), gold + 50);
    // The debt is cleared once paid, so another launch would have no reason to queue it again.
    EXPECT_FALSE(TaskData::Instance().IsOwed(0));
    std::filesystem::remove(prefs);
}

TEST(TaskList, LooksLikeTheGoldenImage) {
    Game game;
    TaskData::Instance().checkNewGuideTask();
    StoreDone({0, 2, 5});
    Zelt::PanelController::Instance().Open<TaskPanel>();
    // A fixed time after opening, so the list is drawn at the same point of its animation in each
    // run.
    game.world->StepSeconds(0.6f);
    engine::Renderer* renderer = engine::Renderer::Current();
    std::unique_ptr<engine::Renderer> own;
    if (!renderer) renderer = (own = std::make_unique<engine::Renderer>(game.world->engine())).get();
    auto picture = renderer->RenderScene(960, 540);
    ASSERT_TRUE(picture);
    engine::testing::ExpectMatchesGolden(*picture, DRESSUP_FIXTURES "/economy/task_list.png", "economy/task_list.png", 8);
}

namespace {
// Named arrays, because these names serve as template arguments for ProbePanel, where a string
// literal is not allowed.
constexpr char kMaker[] = "MakerPanel";
constexpr char kContact[] = "ContactPanel";
constexpr char kGold[] = "GetGoldPanel";
constexpr char kGacha[] = "GachaPanel";
}  // namespace

TEST(TaskList, EachRowJumpsWhereItsTaskIsDone) {
    struct Case {
        int id;
        const char* opens;  // the panel opened, "" for none
        int arg;            // its first argument (MakerPanel's tab), -1 for none
        int exitReason;
    };
    // Tasks 4 and 5 are the ones that set an exit reason, equal to their own id; the others leave
    // it at -1. Task 4 opens no panel and still closes the list, while task 8 does nothing at all.
    for (const Case& c : {Case{0, kMaker, 0, -1}, Case{1, kMaker, 1, -1}, Case{4, "", -1, 4}, Case{5, kContact, -1, 5},
                          Case{6, kGold, -1, -1}, Case{13, kMaker, 0, -1}, Case{11, kGacha, -1, -1}, Case{8, "", -1, -1}}) {
        Game game;
        using starttest::ProbePanel;
        // The probes are registered before the jump so that opening a panel by name succeeds and
        // is recorded in starttest::openings.
        Zelt::PanelTypes::Register<ProbePanel<kMaker>>(kMaker);
        Zelt::PanelTypes::Register<ProbePanel<kContact>>(kContact);
        Zelt::PanelTypes::Register<ProbePanel<kGold>>(kGold);
        Zelt::PanelTypes::Register<ProbePanel<kGacha>>(kGacha);
        Zelt::PanelController::Instance().Open<TaskPanel>();
        // Called directly with an id, so daily tasks such as 11 and 13 can be tried although the
        // list is showing the starter set.
        TaskItem::JumpTo(c.id);
        std::string opened = starttest::openings.empty() ? "" : starttest::openings.back().name;
        EXPECT_EQ(opened, c.opens) << c.id;
        if (c.arg >= 0 && !starttest::openings.empty()) {
            // The size is asserted before args[0] is read. any_cast<int> also requires the tab to
            // have been passed as an int, and throws for any other type.
            ASSERT_EQ(starttest::openings.back().args.size(), 1u);
            EXPECT_EQ(std::any_cast<int>(starttest::openings.back().args[0]), c.arg) << c.id;
        }
        EXPECT_EQ(MakerCommonData::Instance().ExitGameID, c.exitReason) << c.id;
        // Every jump but the idle ones leaves the list.
        EXPECT_EQ(bool(Zelt::PanelController::Instance().Get("TaskPanel")), c.id == 8) << c.id;
    }
    // A screen that does not exist yet is only logged.
    Game game;
    Zelt::PanelController::Instance().Open<TaskPanel>();
    // Here no probe is registered for the target, so the jump has to end in a warning and not in a
    // failure.
    TaskItem::JumpTo(2);
    EXPECT_TRUE(game.world->LogHas("the panel DressPanel is not available", engine::LogLevel::Warning));
}

TEST(TaskList, KeyQResetsTheDailyRowsAndCounters) {
    Game game;
    StoreDone({0, 1, 2, 3, 4, 5, 6, 7});
    Zelt::VessaData::Instance().SetInt(ConstClass::GuideTaskComDay, 19990101);
    auto& tasks = TaskData::Instance();
    tasks.checkNewGuideTask();
    // Done rows and a counter are put in after the daily set has started, as that start would have
    // reset them.
    StoreDone({9, 16});
    tasks.addADSTimes(3);
    Zelt::PanelController::Instance().Open<TaskPanel>();
    game.world->Step();
    // The script presses Q while the list is open and runs one frame for it to be handled. A
    // result of 0 means the script succeeded; otherwise the failure text is printed.
    ASSERT_EQ(game.world->RunScript("key Q\nframes 1\n"), 0) << game.world->scriptFailure();
    EXPECT_FALSE(Done(9));
    EXPECT_FALSE(Done(16));
    // Task 7 belongs to the starter set, so the reset must leave it done.
    EXPECT_TRUE(Done(7));
    EXPECT_EQ(Zelt::VessaData::Instance().GetInt(ConstClass::TaskADSTimes), 0);
}

TEST(TaskRewardWindow, LooksLikeTheGoldenImage) {
    Game game;
    TaskData::Instance().checkNewGuideTask();
    // Task 7 pays gold, garments and leaves, so the picture covers a window with all three kinds
    // of item.
    GameData::Instance().SetTaskState(7, true, true, nullptr);
    // The window opens a frame after the completion, so a few frames are run before drawing, the
    // same number in each run.
    game.world->Step(3);
    engine::Renderer* renderer = engine::Renderer::Current();
    std::unique_ptr<engine::Renderer> own;
    if (!renderer) renderer = (own = std::make_unique<engine::Renderer>(game.world->engine())).get();
    auto picture = renderer->RenderScene(960, 540);
    ASSERT_TRUE(picture);
    engine::testing::ExpectMatchesGolden(*picture, DRESSUP_FIXTURES "/economy/task_reward_window.png",
                                         "economy/task_reward_window.png", 8);
}
