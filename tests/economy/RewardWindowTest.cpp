// The reward window and the queued reward window, driven through the frame loop on the shipped content.
#include <string>
#include <vector>

#include "economy/QueueRewardPanel.h"
#include "economy/RewardPanel.h"
#include "economy/EconomyWorld.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "support/Golden.h"

using economytest::Game;

namespace {

// Both windows are found by scene path, and the tests append a child path such as "/Ani/BG/OK". A
// lookup that finds nothing gives null, which the closing tests use as proof that a window is
// gone, so renaming a child also means changing its path here.
const std::string kWin = "CanvasRoot/Canvas/RewardPanel(Clone)";
const std::string kQueue = "CanvasRoot/Canvas/QueueRewardPanel(Clone)";
// A named array rather than a literal, because it is passed as a template argument to ProbePanel
// and C++ does not accept a string literal there.
constexpr char kAppraisePanel[] = "AppraisePanel";

// The default 100 x 80 picture is what the first test measures the frame against. No callback and
// no special flag is set, so a test that needs one sets it on the returned record before opening
// the window.
std::shared_ptr<RewardPanelPtr> Record(int num, int w = 100, int h = 80) {
    auto r = std::make_shared<RewardPanelPtr>();
    r->show = economytest::Picture(w, h);
    r->num = num;
    r->Des = "You got a new item!";
    return r;
}

}  // namespace

TEST(RewardWindow, FramesThePictureCountsAboveOneAndShowsOkOnlyAfterTheClip) {
    struct Case {
        int num;
        bool countShown;
        std::string count;
    };
    // Both 1 and 0 leave the count hidden. The 0 case also shows that the label is not written at
    // all: it still reads "X1", where a written count would give "X0".
    for (const Case& c : {Case{2, true, "X2"}, Case{1, false, "X1"}, Case{0, false, "X1"}}) {
        Game game;
        Zelt::PanelController::Instance().Open<RewardPanel>({Record(c.num)});
        game.world->Step();
        auto* frame = game.Find(kWin + "/Ani/BG/itemBg");
        ASSERT_TRUE(frame);
        // The frame is the picture plus 50 each way: 100 + 50 = 150 and 80 + 50 = 130.
        EXPECT_EQ(frame->transform()->sizeDelta(), (engine::Vector2{150, 130}));
        auto* count = game.Find(kWin + "/Ani/BG/NumText");
        EXPECT_EQ(count->activeSelf(), c.countShown) << c.num;
        EXPECT_EQ(game.TextAt(kWin + "/Ani/BG/NumText"), c.count) << c.num;  // the template's text when not set
        EXPECT_EQ(game.TextAt(kWin + "/Ani/BG/DesBg/Des"), "You got a new item!");
        EXPECT_EQ(game.TextAt(kWin + "/Ani/BG/title/Text"), "Well done!");
        EXPECT_TRUE(game.Find(kWin + "/Ani/BG/title/en")->activeSelf());
        // OK waits for the opening clip's event (32).
        EXPECT_FALSE(game.Find(kWin + "/Ani/BG/OK")->activeSelf());
        // Half a second in, OK must still be hidden, so showing the button at opening or early in
        // the clip fails here, and never showing it fails on the wait below.
        game.world->StepSeconds(0.5f);
        EXPECT_FALSE(game.Find(kWin + "/Ani/BG/OK")->activeSelf());
        EXPECT_TRUE(game.StepUntilActive(kWin + "/Ani/BG/OK", 0.5f));
        // The streamed message is evaluated only when the expectation fails, so front() is not
        // called on an empty list.
        EXPECT_TRUE(game.world->Errors().empty()) << game.world->Errors().front();
    }
}

TEST(RewardWindow, OkRunsTheCallbackOnceThenTheCloseEffectsInOrder) {
    Game game;
    // The daily set, with one unlock and one ad counted today: both checks find work at the close.
    auto& tasks = TaskData::Instance();
    // The stored states and the old claim day have to be in place before checkNewGuideTask, which
    // reads them to decide on the daily set. With tasks 0 to 7 done and a claim day of 19990101,
    // TaskType becomes 1.
    economytest::StoreDone({0, 1, 2, 3, 4, 5, 6, 7});
    Zelt::VessaData::Instance().SetInt(ConstClass::GuideTaskComDay, 19990101);
    tasks.checkNewGuideTask();
    ASSERT_EQ(tasks.TaskType, 1);
    // Counted after the change of set, because starting a new day resets the daily counters.
    tasks.addDressTimes(1);
    tasks.addADSTimes(1);

    std::vector<std::string> order;
    // Both event listeners and the closing listener below append to one vector, so their relative
    // order can be compared in a single check. The event's argument is kept too: id 516003 is
    // stored as "22:516003".
    Zelt::EventCenter::AddListener(EventType::UnlockRoleAnim, Zelt::Action<int>::Keyed(&order, "22", [&](int id) { order.push_back("22:" + std::to_string(id)); }));
    Zelt::EventCenter::AddListener(EventType::ShowNoticePartnerPanel, Zelt::Action<>::Keyed(&order, "24", [&] { order.push_back("24"); }));
    auto record = Record(1);
    record->isShowRoleAnim = true;
    record->roleAnimID = 516003;
    record->isCallBySignPanel = true;
    int callbacks = 0;
    record->callBack = [&] {
        ++callbacks;
        // The window is still registered while its callback runs.
        EXPECT_TRUE(Zelt::PanelController::Instance().Get("RewardPanel"));
    };
    // Panel arguments travel as std::any, which gives a value back only under its exact type. The
    // lambda is therefore stored as a RewardQueueClosed first; passed directly it would carry its
    // own closure type.
    RewardQueueClosed listener = [&](const std::string& s) {
        order.push_back("listener:" + s);
        EXPECT_FALSE(GameData::Instance().GetTaskState(13));  // the dress check comes after the listener
    };
    Zelt::PanelController::Instance().Open<RewardPanel>({record, listener});
    ASSERT_TRUE(game.StepUntilActive(kWin + "/Ani/BG/OK"));
    // More events 32 (another window's clip) keep one pulse alive, not one each.
    auto* ok = game.Find(kWin + "/Ani/BG/OK");
    for (int i = 0; i < 2; ++i) Zelt::EventCenter::Broadcast(EventType::ShowRewardOkBtn);
    // Counting the clip's own event, OK has now been told to show three times and still has one
    // tween.
    EXPECT_EQ(engine::tween::ActiveCount(ok->transform()), 1);

    ASSERT_TRUE(game.world->Tap(kWin + "/Ani/BG/OK"));
    // No frame is stepped between the tap and these checks, so the callback, the two events, the
    // listener and the removal from the controller must all have happened when Tap returns. The
    // scene object itself may take up to two frames more.
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(order, (std::vector<std::string>{"22:516003", "24", "listener:name"}));
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("RewardPanel"));
    EXPECT_TRUE(GameData::Instance().GetTaskState(13));  // the dress check completed task 13 ...
    EXPECT_EQ(tasks.pendingTaskActions.size(), 1u);      // ... and the ad check waits behind its window
    EXPECT_TRUE(GameData::Instance().GetTaskState(8));
    game.world->Step(2);
    EXPECT_FALSE(game.Find(kWin));
    EXPECT_EQ(engine::tween::ActiveCount(ok), 0);
    // Nothing the window started outlives it (the title's own tweens are all that stay).
    for (auto* star : {"star1", "star2", "star3"}) EXPECT_FALSE(game.Find(kWin + "/Ani/BG/" + star));
    EXPECT_EQ(callbacks, 1);
}

TEST(RewardWindow, ClosingAfterThreeEvents32LeavesNoTweenAlive) {
    Game game;
    Zelt::PanelController::Instance().Close("StartPanel");  // the title's own tweens go with it
    game.world->Step(2);
    // The baseline is read once the title window has had two frames to go, so the final count can
    // be compared for equality.
    int before = engine::tween::ActiveCount();
    Zelt::PanelController::Instance().Open<RewardPanel>({Record(3)});
    ASSERT_TRUE(game.StepUntilActive(kWin + "/Ani/BG/OK"));
    for (int i = 0; i < 2; ++i) Zelt::EventCenter::Broadcast(EventType::ShowRewardOkBtn);
    // Lets the window's repeating animations run for a while, so that the close has live tweens to
    // stop.
    game.world->StepSeconds(1.0f);
    // OK as a tap would press it (a real tap also plays the tap effect's own tweens).
    Zelt::PanelController::Instance().Get<RewardPanel>()->OnOk();
    game.world->Step(2);
    EXPECT_EQ(engine::tween::ActiveCount(), before);
}

TEST(RewardWindow, TheSpecialLookRunsTheRareStarsAndTheNormalLookHidesThem) {
    for (bool special : {false, true}) {
        Game game;
        auto record = Record(0);
        record->isRoleAnim = special;
        Zelt::PanelController::Instance().Open<RewardPanel>({record});
        game.world->Step();
        auto* rare = game.Find(kWin + "/Ani/BG/star3");
        EXPECT_EQ(rare->activeSelf(), special);
        auto* glow = game.Find(kWin + "/Ani/BG/ef")->GetComponent<engine::Image>();
        ASSERT_TRUE(glow->sprite());
        EXPECT_EQ(glow->sprite()->name, special ? "circle2" : "circle1");
        // The comparison yields a bool that must equal the flag: the special look has at least one
        // tween on the star's first child, the normal look none.
        EXPECT_EQ(engine::tween::ActiveCount(rare->GetChild(0)->GetComponent<engine::Image>()) > 0, special);
    }
}

TEST(QueueRewardWindow, ShowsEachRecordInTurnAndTheThirdOkCloses) {
    Game game;
    // Registered before OpenByName, which finds the panel by this name. The probe stands open
    // behind the queue so that the end of the test can show the last close removes it as well.
    Zelt::PanelTypes::Register<starttest::ProbePanel<kAppraisePanel>>(kAppraisePanel);
    Zelt::PanelController::Instance().OpenByName("AppraisePanel", {});
    auto queue = std::make_shared<QueueRewardPanelPtr>();
    int callbacks = 0;
    for (int i = 0; i < 3; ++i) {
        auto r = Record(i + 1);
        r->Des = "reward " + std::to_string(i);
        r->callBack = [&] { ++callbacks; };
        queue->ptrs.push_back(r);
    }
    std::vector<std::string> heard;
    // Set to a value other than 0, so the 0 expected after the last OK proves that the close
    // cleared it.
    MakerCommonData::Instance().ExitGameID = 6;
    RewardQueueClosed listener = [&](const std::string& s) { heard.push_back(s); };
    Zelt::PanelController::Instance().Open<QueueRewardPanel>({queue, listener});
    // Opening takes the first of the three records at once, which leaves two in the shared queue.
    EXPECT_EQ(queue->ptrs.size(), 2u);  // the window empties the opener's queue itself
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(game.StepUntilActive(kQueue + "/Ani/BG/OK")) << i;
        EXPECT_EQ(game.TextAt(kQueue + "/Ani/BG/DesBg/Des"), "reward " + std::to_string(i));
        ASSERT_TRUE(game.world->Tap(kQueue + "/Ani/BG/OK"));
        // The third tap closes the window, so there is no card left to look up.
        if (i == 2) break;
        // The card is away for exactly 0.2 s (12 frames of 1/60 s) before the next record.
        auto* card = game.Find(kQueue + "/Ani/BG");
        EXPECT_FALSE(card->activeSelf());
        // After 10 frames (about 0.17 s) the card is still away; the next 2 reach frame 12 and
        // bring it back.
        game.world->Step(10);
        EXPECT_FALSE(card->activeSelf());
        game.world->Step(2);
        EXPECT_TRUE(card->activeSelf());
        // OK is hidden again for the new record, so the next turn of the loop has to wait for it
        // once more. The listener has heard nothing yet, as it is told once, at the final close.
        EXPECT_FALSE(game.Find(kQueue + "/Ani/BG/OK")->activeSelf());
        EXPECT_TRUE(heard.empty());
    }
    EXPECT_EQ(heard, std::vector<std::string>{"name"});
    EXPECT_TRUE(queue->ptrs.empty());
    EXPECT_EQ(MakerCommonData::Instance().ExitGameID, 0);
    EXPECT_TRUE(MakerCommonData::Instance().isPlayFriendAni);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("QueueRewardPanel"));
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("AppraisePanel"));
    EXPECT_EQ(callbacks, 0);  // a record's own callback is never run here
    EXPECT_FALSE(GameData::Instance().GetTaskState(8));
}

// With no record to show, the window needs no wait for its clip: OK can be tapped after one frame,
// and the listener is still called exactly once.
TEST(QueueRewardWindow, AnEmptyQueueClosesOnTheFirstOk) {
    Game game;
    int heard = 0;
    RewardQueueClosed listener = [&](const std::string&) { ++heard; };
    Zelt::PanelController::Instance().Open<QueueRewardPanel>({std::make_shared<QueueRewardPanelPtr>(), listener});
    game.world->Step();
    ASSERT_TRUE(game.world->Tap(kQueue + "/Ani/BG/OK"));
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("QueueRewardPanel"));
    EXPECT_EQ(heard, 1);
}

TEST(QueueRewardWindow, ThePraiseRewardShowsItsGarmentsAndItsCloseCompletesTask4) {
    Game game;
    MakerCommonData::Instance().ExitGameID = 6;
    // The six seconds pass on the real clock between losing and regaining focus, with no frame
    // stepped. Nothing here opens the window directly; the return of focus with ExitGameID set
    // does.
    game.world->engine().SetFocus(false);
    game.world->SetRealTime(game.world->realTime() + 6);
    game.world->engine().SetFocus(true);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(game.StepUntilActive(kQueue + "/Ani/BG/OK")) << i;
        EXPECT_TRUE(game.Find(kQueue + "/Ani/BG/itemBg/show")->GetComponent<engine::Image>()->sprite());
        ASSERT_TRUE(game.world->Tap(kQueue + "/Ani/BG/OK"));
        // Longer than the 0.2 s the card stays away between records, so the second one is up
        // before the loop waits for its OK.
        game.world->StepSeconds(0.25f);
    }
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("QueueRewardPanel"));
    EXPECT_EQ(MakerCommonData::Instance().ExitGameID, 0);
    EXPECT_TRUE(GameData::Instance().GetTaskState(4));
    EXPECT_TRUE(Zelt::PanelController::Instance().Get("TaskRewardPanel"));  // task 4's reward, one frame later
}

TEST(RewardWindow, LooksLikeTheGoldenImageMidAnimation) {
    Game game;
    auto record = std::make_shared<RewardPanelPtr>();
    record->show = MakerCommonData::Instance().GetThumbByID(102002);
    ASSERT_TRUE(record->show);
    record->num = 2;
    record->Des = "You got a new item!";
    Zelt::PanelController::Instance().Open<RewardPanel>({record});
    ASSERT_TRUE(game.StepUntilActive(kWin + "/Ani/BG/OK"));
    // A fixed time after OK appears, so the pulse and the stars are at the same point in each run
    // and the picture can be compared.
    game.world->StepSeconds(0.3f);
    engine::Renderer* renderer = engine::Renderer::Current();
    std::unique_ptr<engine::Renderer> own;
    // Uses the current renderer if there is one, otherwise creates one. The unique_ptr outside the
    // if keeps the created renderer alive until the comparison is done.
    if (!renderer) renderer = (own = std::make_unique<engine::Renderer>(game.world->engine())).get();
    auto picture = renderer->RenderScene(960, 540);
    ASSERT_TRUE(picture);
    engine::testing::ExpectMatchesGolden(*picture, DRESSUP_FIXTURES "/economy/reward_window.png", "economy/reward_window.png", 8);
}
