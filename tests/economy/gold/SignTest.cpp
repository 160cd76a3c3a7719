// The daily sign-in: the calendar, the once-a-day payment (also against the W key and the hub's queue), the
// next day, and a calendar with nothing left to sign; driven through the frame loop on the shipped content.
#include <string>

#include "economy/gold/GoldWorld.h"
#include "economy/sign/SignPanel.h"
#include "economy/sign/SigninItem.h"
#include "engine/core/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/storage/Helper.h"
#include "hub/RoomMoveItem.h"
#include "hub/MakerPanel.h"

using goldtest::GoldWorld;
using goldtest::kReward;
using goldtest::kSign;

namespace {

// Opens the calendar with the W key, signs by tapping it and finds its cells by row. The stored
// sign-in day is the number of rows already signed, which makes it the index of the next row too.
class SignTest : public GoldWorld {
protected:
    // Null while the calendar is closed, so the tests also use it to ask whether it is open.
    SignPanel* Panel() const { return Zelt::PanelController::Instance().Get<SignPanel>(); }
    void PressW() {
        engine::Input::PushKey(engine::Key::W);
        world.Step(2);
    }
    // Taps the calendar and lets the stamp run out.
    void Sign() {
        ASSERT_TRUE(world.Tap(kSign + "/BG"));
        // Payment and closing come only after the stamp animation, so checks made right after the
        // tap would be too early.
        world.StepSeconds(1.2f);
    }
    static int Day() { return GameData::Instance().SigninDay(); }
    // The last row has its own object outside the grid. The others are clones with one name, told
    // apart by an index that the first lacks: row 0 has no suffix, row 3 ends in [3].
    std::string Cell(int id) const {
        const int rows = int(MakerCommonData::Instance().SigninTable.size());
        if (id == rows - 1) return kSign + "/BG/EndItem";
        return kSign + "/BG/Grid/SigninItem(Clone)" + (id ? "[" + std::to_string(id) + "]" : "");
    }
};

}  // namespace

TEST_F(SignTest, TheCalendarHasACellPerRowTheSignedDaysStampedAndTodayShining) {
    ASSERT_GE(MakerCommonData::Instance().SigninTable.size(), 29u) << "the hub offers sign-in days 0 to 28";
    // Three rows signed means rows 0 to 2 are stamped and row 3 is today's, shown to the player as
    // Day 4.
    GameData::Instance().SigninDay(3);
    PressW();
    ASSERT_TRUE(Panel());
    // One fewer than the rows, since the last row's cell is not in the grid.
    EXPECT_EQ(world.Find(kSign + "/BG/Grid")->children().size(), MakerCommonData::Instance().SigninTable.size() - 1);
    for (int id : {0, 1, 2}) EXPECT_TRUE(Shown(Cell(id) + "/Signined")) << id;
    EXPECT_FALSE(Shown(Cell(3) + "/Signined"));
    EXPECT_EQ(TextAt(Cell(3) + "/Text"), "Day 4");
    EXPECT_EQ(TextAt(Cell(0) + "/num"), "x 50");
    EXPECT_FALSE(Shown(Cell(3) + "/num")) << "row 3 is a garment";
    ASSERT_TRUE(Panel()->todayItem);
    EXPECT_EQ(Panel()->todayItem->row.ID, 3);
    EXPECT_TRUE(Panel()->todayItem->pulseTween.IsActive());
    EXPECT_EQ(world.Find(Cell(3))->GetComponent<engine::Image>()->material()->name, "ShinyFX");
    EXPECT_TRUE(Shown(Cell(13) + "/ads")) << "a garment given after a video";
    EXPECT_FALSE(held->banner);
    world.StepSeconds(0.3f);
    // Killing the pulse leaves the cell at whatever scale it had reached, so the scale is set back
    // to 1 to keep the picture repeatable.
    Panel()->todayItem->pulseTween.Kill();
    world.Find(Cell(3))->transform()->SetLocalScale({1, 1, 1});
    ExpectGolden("sign_calendar.png");
}

TEST_F(SignTest, DayOnePaysOnceTheWKeyTheSameDayPaysNothingAndTheNextDayPaysDayTwo) {
    SetGold(0);
    PressW();
    ASSERT_TRUE(Panel());
    Sign();
    EXPECT_FALSE(Panel());
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(Day(), 1);
    // Signing uses up the day under this key, which is what stops a second payment today.
    EXPECT_FALSE(Zelt::Helper::IsNewDay(SignPanel::kDayKey));
    ASSERT_TRUE(IsOpen("RewardPanel"));
    EXPECT_EQ(TextAt(kReward + "/Ani/BG/NumText"), "X50");
    // The banner, off while the calendar was open, is back once it has closed.
    EXPECT_TRUE(held->banner);
    ASSERT_TRUE(CloseReward());

    // The same day: the calendar shows, nothing shines, a tap closes it and pays nothing.
    PressW();
    ASSERT_TRUE(Panel());
    EXPECT_FALSE(Panel()->todayItem);
    EXPECT_TRUE(Shown(Cell(0) + "/Signined"));
    ASSERT_TRUE(world.Tap(kSign + "/BG"));
    // Waits as long as a real signing takes, so a late payment would still be caught.
    world.StepSeconds(1.2f);
    EXPECT_FALSE(Panel());
    EXPECT_FALSE(IsOpen("RewardPanel"));
    EXPECT_EQ(Gold(), 50);
    EXPECT_EQ(Day(), 1);

    NextDay();
    PressW();
    ASSERT_TRUE(Panel() && Panel()->todayItem);
    EXPECT_EQ(Panel()->todayItem->row.ID, 1);
    Sign();
    // Day two adds 75 to the 50 from day one.
    EXPECT_EQ(Gold(), 125);
    EXPECT_EQ(Day(), 2);
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST_F(SignTest, AGarmentDayGivesTheGarmentAndQuickSecondTapsPayOnce) {
    GameData::Instance().SigninDay(3);  // row 3: a garment
    PressW();
    ASSERT_TRUE(world.Tap(kSign + "/BG"));
    // The second tap must land but not sign again: the day ends at 4, not 5.
    ASSERT_TRUE(world.Tap(kSign + "/BG"));  // while the stamp runs
    world.StepSeconds(1.2f);
    ASSERT_TRUE(IsOpen("RewardPanel"));
    EXPECT_EQ(TextAt(kReward + "/Ani/BG/DesBg/Des"), "Day 4");
    auto owned = GameData::Instance().GetDressItem();
    // Counting, not just finding, the garment would reveal one given twice.
    EXPECT_EQ(std::count(owned.begin(), owned.end(), 113006), 1);
    EXPECT_EQ(Day(), 4);
}

TEST_F(SignTest, WithNoRowLeftToSignATapClosesTheCalendarAndPaysNothing) {
    for (int day : {29, 40}) {  // every row signed; a day without a row
        GameData::Instance().SigninDay(day);
        SetGold(0);
        PressW();
        ASSERT_TRUE(Panel()) << day;
        EXPECT_FALSE(Panel()->todayItem) << day;
        ASSERT_TRUE(world.Tap(kSign + "/BG"));
        world.StepSeconds(1.2f);
        EXPECT_FALSE(Panel()) << day;
        EXPECT_FALSE(IsOpen("RewardPanel")) << day;
        EXPECT_EQ(Gold(), 0) << day;
        EXPECT_EQ(Day(), day);
        // The day must stay unused for the second pass too; otherwise its calendar could lack a
        // today cell merely because the day was already signed.
        EXPECT_TRUE(Zelt::Helper::IsNewDay(SignPanel::kDayKey)) << "nothing was signed";
    }
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

TEST_F(SignTest, TheWKeyDoesNothingWhileATextFieldHasTheKeyboard) {
    engine::GameObject* canvas = world.Find("CanvasRoot/Canvas");
    ASSERT_TRUE(canvas);
    engine::GameObject* box = engine::GameObject::Create("NameField", canvas);
    // The field is built by hand with its label on the same object, then selected and activated so
    // that it really holds the keyboard.
    auto* label = box->AddComponent<engine::Text>();
    auto* field = box->AddComponent<engine::InputField>();
    field->SetTextComponent(label);
    world.Step();
    engine::EventSystem::current()->SetSelectedGameObject(box);
    field->ActivateInputField();
    world.Step();
    ASSERT_TRUE(field->isFocused());
    // The typed character is sent along with the key press, as a keyboard would deliver both.
    engine::Input::PushText("w");
    PressW();
    EXPECT_FALSE(Panel()) << "the child is typing";
    field->DeactivateInputField();
    engine::EventSystem::current()->SetSelectedGameObject(nullptr);
    world.Step();
    // The same key opens the calendar once the focus is gone, so the focus alone held it back
    // before.
    PressW();
    EXPECT_TRUE(Panel());
}

TEST_F(SignTest, TheHubQueuesAtMostOneSignInOpener) {
    RegisterHubComponents();
    // The base fixture has these tasks done; they are undone first so that finishing them below
    // queues one action each.
    for (int task : {0, 1, 2}) SetTaskDone(task, false);
    auto& queue = GameData::Instance().makerPanelShowActions;
    for (int task : {0, 1, 2}) GameData::Instance().SetTaskState(task, true, false, nullptr);
    ASSERT_EQ(queue.size(), 3u);
    ASSERT_TRUE(world.Tap("CanvasRoot/Canvas/StartPanel(Clone)/BG/StartButton"));
    world.StepSeconds(1.5f);
    ASSERT_TRUE(IsOpen("MakerPanel"));
    // The first show queued the sign-in behind the three and ran the first: two tasks and the sign-in wait.
    EXPECT_EQ(queue.size(), 3u);
    // Closing the first task's window clears the way for the next action when the panel is shown
    // again.
    Zelt::PanelController::Instance().Close("TaskRewardPanel");
    Zelt::PanelController::Instance().Open<MakerPanel>({0});  // shown again: nothing more is queued
    world.Step(2);
    // The second show runs one action and adds none, 3 - 1 = 2; a second sign-in opener would
    // leave 3.
    EXPECT_EQ(queue.size(), 2u);
}

TEST_F(SignTest, AGarmentGivenAfterAVideoIsSignedOnlyWhenTheVideoPays) {
    const std::string offer = "CanvasRoot/Canvas/AdsAskPanel(Clone)";
    // Refusing comes first on purpose: it leaves the day unsigned, so the accepting pass can run
    // on the same date.
    for (bool watch : {false, true}) {
        GameData::Instance().SigninDay(13);  // row 13: a garment given after a video
        PressW();
        Sign();
        EXPECT_FALSE(Panel()) << "closed before the offer";
        ASSERT_TRUE(IsOpen("Zelt.AdsAskPanel"));
        EXPECT_EQ(TextAt(offer + "/BG/Des"), "Watch a video to get this outfit!");
        ASSERT_TRUE(world.Tap(offer + (watch ? "/BG/YesButton" : "/BG/NoButton")));
        world.Step();
        if (watch) {
            ASSERT_TRUE(held->pending);
            EXPECT_EQ(Day(), 13) << "not before the video pays";
            held->Pay();
            world.Step();
        }
        EXPECT_EQ(Day(), watch ? 14 : 13);
        // The day is used up only by the paid video; after a refusal the player can still sign
        // today.
        EXPECT_EQ(Zelt::Helper::IsNewDay(SignPanel::kDayKey), !watch);
        auto owned = GameData::Instance().GetDressItem();
        EXPECT_EQ(std::count(owned.begin(), owned.end(), 104006), watch ? 1 : 0);
        EXPECT_EQ(IsOpen("RewardPanel"), watch);
        Zelt::PanelController::Instance().Close("Zelt.AdsAskPanel");
        world.Step();
    }
}
