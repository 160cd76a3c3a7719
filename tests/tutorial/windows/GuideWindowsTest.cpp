// The tutorial's windows driven through the frame loop on the shipped content: what each shows and when,
// the step it ends (through the step ender the overlay installs; here a recorder), and the legacy tutorial.
#include <algorithm>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "economy/EconomyWorld.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/media/Animator.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "framework/panels/PanelController.h"
#include "state/GameData.h"
#include "support/Golden.h"
#include "tutorial/windows/Guide.h"
#include "tutorial/windows/GuideBornPanel.h"
#include "tutorial/windows/GuideDressPanel.h"
#include "tutorial/windows/GuideRevealPanel.h"
#include "tutorial/windows/GuideRewardPanel.h"
#include "tutorial/windows/GuideWindows.h"

namespace {

// Find, Active, At and Click put this prefix in front of their path themselves; game->TextAt takes
// the whole path, so its callers add it.
const std::string kLayer = "CanvasRoot/CanvasWindows/";

// The game at its title screen with the tutorial windows registered, a recorder in place of the overlay's
// step ending, and counters for the tutorial's broadcasts.
class GuideWindows : public ::testing::Test {
protected:
    // Besides running before each test, this is called again inside looping tests, so everything a
    // run can change is put back here.
    void SetUp() override {
        // Destroys the old game before the new one is built; the assignment below alone would
        // construct the second while the first still exists.
        game.reset();  // a test that plays several runs sets up again
        stepsEnded = guideOver = continueAnim = 0;
        featureFlags.clear();
        // A hook captures locals of a test body by reference, so one left over must not be
        // reachable in the next run.
        onStepEnd = nullptr;
        game = std::make_unique<economytest::Game>();
        RegisterGuideWindows();
        // The count goes up before the hook runs, so a hook that causes a second step ending shows
        // up as a count of 2.
        guidewindows::SetStepEnder([this] {
            ++stepsEnded;
            if (onStepEnd) onStepEnd();
        });
        // Adds a listener that raises one counter. The event's number is part of the key, so the
        // two counters registered from this fixture have different keys.
        auto count = [this](EventType e, int* n) {
            Zelt::EventCenter::AddListener(e, Zelt::Action<>::Keyed(this, "count" + std::to_string(int(e)), [n] { ++*n; }));
        };
        count(EventType::GuideOver, &guideOver);
        count(EventType::GuideContinueRewardAnim, &continueAnim);
        // Both features write to one list, which keeps the order of the broadcasts as well as
        // their values: a button hidden and then shown reads as "60:off", "60:on".
        for (EventType e : {EventType::GuideSetCapsuleActive, EventType::GuideSetGachaFriendActive})
            Zelt::EventCenter::AddListener(e, Zelt::Action<bool>::Keyed(this, "flag" + std::to_string(int(e)), [this, e](bool on) {
                featureFlags.push_back(std::to_string(int(e)) + (on ? ":on" : ":off"));
            }));
    }
    // The step ender holds this fixture, so it is taken out before the game goes. Looping tests
    // call this themselves and the framework calls it once more at the end; the reset of an empty
    // game does nothing.
    void TearDown() override {
        guidewindows::SetStepEnder(nullptr);
        game.reset();
    }

    engine::GameObject* Find(const std::string& path) const { return game->Find(kLayer + path); }
    // A path that is not found counts as inactive, so EXPECT_FALSE(Active(...)) also holds for a
    // destroyed window or a mistyped path. Checks that need the object to exist use Find or At.
    bool Active(const std::string& path) const {
        auto* g = Find(path);
        return g && g->activeInHierarchy();
    }
    template <class T>
    T* At(const std::string& path) const {
        auto* g = Find(path);
        return g ? g->GetComponent<T>() : nullptr;
    }
    // Taps as a player would: a button that is not interactable swallows the tap without a
    // failure. The ASSERT leaves only this helper when the button is missing; the calling test
    // goes on.
    void Click(const std::string& path) {
        auto* b = At<engine::Button>(path);
        ASSERT_TRUE(b) << path;
        if (b->interactable()) b->onClick.Invoke();
    }
    // Compares the current scene, drawn at 960 by 540, with the stored picture of that name. It
    // uses the current renderer if there is one, else makes its own, which lives until the
    // comparison is done.
    void Golden(const char* name) {
        engine::Renderer* renderer = engine::Renderer::Current();
        std::unique_ptr<engine::Renderer> own;
        if (!renderer) renderer = (own = std::make_unique<engine::Renderer>(game->world->engine())).get();
        auto picture = renderer->RenderScene(960, 540);
        ASSERT_TRUE(picture);
        engine::testing::ExpectMatchesGolden(*picture, std::string(DRESSUP_FIXTURES "/tutorial/") + name + ".png",
                                             std::string("tutorial/") + name + ".png", 8);
    }
    void NoErrors() const {
        auto errors = game->world->Errors();
        // The message part is evaluated only when the expectation fails, so front() is never
        // called on an empty list.
        EXPECT_TRUE(errors.empty()) << errors.front();
    }

    std::unique_ptr<economytest::Game> game;
    int stepsEnded = 0;
    std::function<void()> onStepEnd;
    int guideOver = 0;
    int continueAnim = 0;
    std::vector<std::string> featureFlags;
};

// Counts entries instead of testing for presence, so a garment given twice shows as 2 and "owned
// once" can be checked exactly.
int Owned(int id) {
    auto list = GameData::Instance().GetDressItem();
    return int(std::count(list.begin(), list.end(), id));
}

}  // namespace

// --- The tutorial reward window ---

TEST(GuideRewardIds, SkipEmptyPiecesAndKeepTheOrder) {
    // Splitting at each # gives 101, 202, an empty piece, 303 and an empty piece after the last #;
    // the two empty ones are dropped.
    EXPECT_EQ(GuideRewardPanel::ParseRewardIds("101#202##303#"), (std::vector<int>{101, 202, 303}));
    EXPECT_EQ(GuideRewardPanel::ParseRewardIds("#7"), (std::vector<int>{7}));
    EXPECT_TRUE(GuideRewardPanel::ParseRewardIds("").empty());
    EXPECT_TRUE(GuideRewardPanel::ParseRewardIds("##").empty());
}

TEST_F(GuideWindows, RewardWindowOpensOnTwoTapsAndGivesTheGarmentsOnceBeforeTheLastStepEnds) {
    const std::string w = "GuideRewardPanel(Clone)/";
    // The expected garments come from the same content value the window uses, so a change of the
    // shipped reward does not break the test. The check below makes reward[0] valid.
    std::vector<int> reward = GuideRewardPanel::ParseRewardIds(*MakerCommonData::Instance().GlobalValue("newReward"));
    ASSERT_FALSE(reward.empty());
    GameData::Instance().SetDressItem(reward[0]);  // one of them already owned: still owned once afterwards
    Zelt::PanelController::Instance().Open<GuideRewardPanel>();
    game->world->Step();
    EXPECT_TRUE(Active(w + "Ani/BG/title/en"));
    EXPECT_FALSE(Active(w + "Ani/BG/title/cn"));
    EXPECT_EQ(game->TextAt(kLayer + w + "Ani/tapText"), "Tap to continue");
    // The first second: no prompt, taps do nothing.
    game->world->StepSeconds(0.9f);
    EXPECT_FALSE(Active(w + "Ani/tapText"));
    Click(w + "mask");
    EXPECT_EQ(guideOver, 0);
    // Now 1.1 s after opening, just past the second in which taps are ignored.
    game->world->StepSeconds(0.2f);
    EXPECT_TRUE(Active(w + "Ani/tapText"));
    // Speed 0 holds the package's animation still until the first tap sets it to 1.
    EXPECT_EQ(At<engine::Animator>(w + "Ani/Package")->speed, 0);
    // First tap: the package opens, GuideOver once; taps during the opening do nothing.
    Click(w + "mask");
    EXPECT_EQ(guideOver, 1);
    EXPECT_EQ(continueAnim, 1);
    EXPECT_EQ(At<engine::Animator>(w + "Ani/Package")->speed, 1);
    // The opening is bracketed: at 1.4 s after the tap the role is still hidden and a tap is
    // ignored, at 1.6 s it is shown and the next tap counts.
    game->world->StepSeconds(1.4f);
    EXPECT_FALSE(Active(w + "SpineParent"));
    Click(w + "mask");
    EXPECT_EQ(guideOver, 1);
    EXPECT_EQ(stepsEnded, 0);
    game->world->StepSeconds(0.2f);
    EXPECT_TRUE(Active(w + "SpineParent"));
    EXPECT_GT(Find(w + "SpineParent")->children().size(), 0u);  // the reward role
    // Second tap: the garments are owned when the step that finishes the tutorial is stored.
    std::vector<int> ownedAtStepEnd;
    // Runs inside the step ending, so it records what is owned at that very moment; looking after
    // the click could not tell whether the garments came before or after.
    onStepEnd = [&] {
        for (int id : reward) ownedAtStepEnd.push_back(Owned(id));
    };
    Click(w + "mask");
    EXPECT_EQ(stepsEnded, 1);
    // Exactly one of each, including reward[0], which was owned before the window opened.
    EXPECT_EQ(ownedAtStepEnd, std::vector<int>(reward.size(), 1));
    // GuideOver is sent by each of the two accepted taps, while the step ends only on the second.
    EXPECT_EQ(guideOver, 2);
    game->world->StepSeconds(0.5f);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("GuideRewardPanel"));
    for (int id : reward) EXPECT_EQ(Owned(id), 1) << id;
    NoErrors();
}

TEST_F(GuideWindows, RewardWindowGoneBeforeTheSecondTapGivesNothing) {
    // The step is not finished then, so the next run shows the window again and gives them there.
    Zelt::PanelController::Instance().Open<GuideRewardPanel>();
    // Past the first second, so the tap below is accepted and starts the opening.
    game->world->StepSeconds(1.2f);
    Click("GuideRewardPanel(Clone)/mask");
    Zelt::PanelController::Instance().Close("GuideRewardPanel");
    game->world->StepSeconds(2.0f);  // the opening routine ends with the window
    for (int id : GuideRewardPanel::ParseRewardIds(*MakerCommonData::Instance().GlobalValue("newReward"))) EXPECT_EQ(Owned(id), 0);
    EXPECT_EQ(stepsEnded, 0);
    NoErrors();
}

// --- The dressing demonstration ---

TEST_F(GuideWindows, DressingStoryEndsItsStepAfterTheWindowClosesWithoutATap) {
    const std::string w = "GuideDressPanel(Clone)/Bg/";
    bool closedFirst = false;
    // Closed may mean unregistered, without an object, or merely inactive; each satisfies the rule
    // that the window is out of sight before the next step can begin.
    onStepEnd = [&] {
        auto* p = Zelt::PanelController::Instance().Get("GuideDressPanel");
        closedFirst = !p || !p->panelObject() || !p->panelObject()->activeSelf();
    };
    Zelt::PanelController::Instance().Open<GuideDressPanel>();
    game->world->Step();
    EXPECT_TRUE(Active(w + "DressFinger"));
    for (const char* hidden : {"Arrow1", "RoleHasDress", "Arrow2", "RoleNaked", "Reset", "ResetFinger", "Arrow3", "Save"})
        EXPECT_FALSE(Active(w + hidden)) << hidden;
    // The waits add up from the opening: 1.05 s shows the dressed role, 1.35 s the naked one with
    // the reset finger, 1.85 s the save button.
    game->world->StepSeconds(1.05f);
    EXPECT_TRUE(Active(w + "Arrow1"));
    EXPECT_TRUE(Active(w + "RoleHasDress"));
    EXPECT_FALSE(Active(w + "RoleNaked"));
    game->world->StepSeconds(0.3f);
    EXPECT_TRUE(Active(w + "RoleNaked"));
    EXPECT_TRUE(Active(w + "ResetFinger"));
    EXPECT_FALSE(Active(w + "Save"));
    game->world->StepSeconds(0.5f);  // 1.85 s
    EXPECT_TRUE(Active(w + "Save"));
    EXPECT_EQ(At<engine::Image>(w + "RoleNaked")->sprite()->name, "ui_guide_tips_2");
    game->world->StepSeconds(0.9f);  // 2.75 s
    EXPECT_EQ(stepsEnded, 0);
    // The step ends between 2.75 s and 2.85 s, with no tap sent anywhere in this test.
    game->world->StepSeconds(0.1f);
    EXPECT_EQ(stepsEnded, 1);
    EXPECT_TRUE(closedFirst);
    // A further second shows that nothing left running ends the step again.
    game->world->StepSeconds(1.0f);
    EXPECT_EQ(stepsEnded, 1);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("GuideDressPanel"));
    NoErrors();
}

// --- The birth-year window ---

class GuideBornWindow : public GuideWindows {
protected:
    void SetUp() override {
        // The base set-up comes first because it creates the game whose clock is set below.
        GuideWindows::SetUp();
        // Midsummer of 2027 in the local zone the test fixes.
        engine::Time::SetUtcOffsetMinutes(0);
        game->world->SetWallClock(1814400000);  // 2027-06-30
        // The latest accepted year follows the game's clock; fixing it keeps the limits used below
        // the same in whatever year the tests are run.
        ASSERT_EQ(GuideBornPanel::MaxYear(), 2027);
        Zelt::PanelController::Instance().Open<GuideBornPanel>();
        game->world->Step();
    }
    // Taps one key per character. Because Click ignores disabled buttons, digits typed while the
    // keypad is off are lost without a failure.
    void Type(const std::string& digits) {
        for (char c : digits) Click(w + "numbers/" + std::string(1, c));
    }
    // Joins the four places from left to right; an emptied place adds nothing, so two typed digits
    // read as a string of two characters.
    std::string Digits() const {
        std::string s;
        for (int i = 0; i < 4; ++i) s += game->TextAt(kLayer + w + "description/num" + std::to_string(i));
        return s;
    }
    const std::string w = "GuideBornPanel(Clone)/Bg/";
};

TEST_F(GuideBornWindow, AcceptsYearsFrom1950ToThisYearAndClosesWithTheTutorialsBroadcasts) {
    // Both ends of the range are accepted, so the limits are inclusive. Each year gets a game of
    // its own, and with it counters that start at 0.
    for (const char* year : {"1950", "2027"}) {
        SetUp();
        EXPECT_EQ(game->TextAt(kLayer + w + "banner/Text"), "When Were You Born?");
        Type(year);
        EXPECT_EQ(Digits(), year);
        EXPECT_FALSE(At<engine::Button>(w + "numbers/5")->interactable());  // keypad off while checking
        game->world->StepSeconds(0.25f);
        EXPECT_TRUE(GameData::Instance().OpenedAgePanel()) << year;
        // An accepted year sends both broadcasts; the close button, in the deletion test, sends
        // only this one.
        EXPECT_EQ(continueAnim, 1);
        EXPECT_EQ(guideOver, 1);
        game->world->StepSeconds(0.5f);
        EXPECT_FALSE(Zelt::PanelController::Instance().Get("GuideBornPanel")) << year;
        NoErrors();
        TearDown();
    }
}

TEST_F(GuideBornWindow, RefusesYearsOutsideWithAShakeAndAnEmptyKeypad) {
    // 2028 and 1949 lie one year outside each end; 0000 is a full entry of four digits that is far
    // below the range.
    for (const char* year : {"2028", "1949", "0000"}) {
        SetUp();
        Type(year);
        game->world->StepSeconds(0.25f);
        EXPECT_EQ(Digits(), "") << year;
        // The line under the first place is on again, marking it as the next to be filled.
        EXPECT_TRUE(Active(w + "description/line0"));
        EXPECT_EQ(game->TextAt(kLayer + w + "description/tip"), "Four numbers, like 2015");
        EXPECT_FALSE(At<engine::Button>(w + "numbers/1")->interactable());  // until the shake ends
        // The keypad comes back somewhere between 0.25 s and 1.15 s after the fourth digit.
        game->world->StepSeconds(0.9f);
        EXPECT_TRUE(At<engine::Button>(w + "numbers/1")->interactable());
        EXPECT_FALSE(GameData::Instance().OpenedAgePanel());
        EXPECT_EQ(guideOver, 0);
        // The count starts again from the first digit.
        Type("2");
        // Reading "2" here proves that the position was reset too, not just the shown texts.
        EXPECT_EQ(Digits(), "2");
        TearDown();
    }
}

TEST_F(GuideBornWindow, DeleteTakesTheLastDigitAndStopsAtTheFirst) {
    Type("19");
    Click(w + "numbers/delete");
    EXPECT_EQ(Digits(), "1");
    // The line marks the next free place: with "1" left that is place 1, so line0 is off and line1
    // on.
    EXPECT_FALSE(Active(w + "description/line0"));
    EXPECT_TRUE(Active(w + "description/line1"));
    Click(w + "numbers/delete");
    Click(w + "numbers/delete");  // nothing left: the first digit is emptied again
    EXPECT_EQ(Digits(), "");
    // The extra delete must not have moved the position below the first place, or this digit would
    // land elsewhere.
    Type("1");
    EXPECT_EQ(Digits(), "1");
    Click(w + "close");
    EXPECT_EQ(continueAnim, 1);
    EXPECT_EQ(guideOver, 0);
    NoErrors();
}

// --- The capsule and partners reveals ---

TEST_F(GuideWindows, CapsuleRevealEndsItsStepOnceAfterTheUnlockWithoutATap) {
    const std::string w = "GuideCapsulePanel(Clone)/";
    auto* panel = Zelt::PanelController::Instance().Open<GuideCapsulePanel>();
    ASSERT_TRUE(panel);
    // The length of the unlock is taken from the panel, so the last wait follows the content
    // instead of a fixed number.
    float unlock = panel->unlockSeconds;
    EXPECT_GT(unlock, 0.5f);
    game->world->Step();
    EXPECT_TRUE(Active(w + "Center/BG/title/en"));
    EXPECT_FALSE(Active(w + "Center/BG/title/cn"));
    EXPECT_TRUE(Active(w + "Center/BG/ef"));
    EXPECT_EQ(featureFlags, (std::vector<std::string>{"60:off"}));
    // The button's picture is present but fully transparent while the reveal runs, so its alpha is
    // checked and not its active state.
    EXPECT_EQ(At<engine::Image>(w + "LeftBottom/CapsuleNormal")->color().a, 0);
    float star3 = Find(w + "Center/BG/star3/s0")->transform()->localScale().x;
    EXPECT_GT(star3, 0);  // the template's look until the stars stop
    game->world->StepSeconds(0.45f);
    EXPECT_GT(Find(w + "Center/BG/star1/s0")->transform()->localScale().x, 0);
    // At 0.55 s the first half second is over: the stars have shrunk to nothing and the title and
    // glow are off.
    game->world->StepSeconds(0.1f);
    for (const char* s : {"star1/s0", "star2/s0", "star3/s0"}) EXPECT_EQ(Find(w + "Center/BG/" + s)->transform()->localScale().x, 0) << s;
    EXPECT_FALSE(Active(w + "Center/BG/title"));
    EXPECT_FALSE(Active(w + "Center/BG/ef"));
    game->world->StepSeconds(0.8f);  // the flight has landed: the button is back
    EXPECT_EQ(featureFlags, (std::vector<std::string>{"60:off", "60:on"}));
    EXPECT_FALSE(Active(w + "Center/BG/itemBg"));
    // With the mask disabled, a tap cannot be what ends the step.
    EXPECT_FALSE(At<engine::Button>(w + "Mask")->interactable());
    EXPECT_EQ(stepsEnded, 0);
    // The flight landed at about 1.3 s and 1.35 s have passed, so waiting the unlock's length and
    // a little more goes past its end.
    game->world->StepSeconds(unlock + 0.05f);
    EXPECT_EQ(stepsEnded, 1);
    game->world->StepSeconds(1.0f);
    EXPECT_EQ(stepsEnded, 1);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("GuideCapsulePanel"));
    // The object itself is gone from the scene, not just the panel's entry in the controller.
    EXPECT_EQ(Find(w + "Center/BG/star3/s0"), nullptr);
    NoErrors();
}

TEST_F(GuideWindows, RevealClosedEarlyCallsNothingBackAfterwards) {
    // Closed in the first wait, in the flight and in the unlock: nothing of the window runs later.
    for (float at : {0.2f, 0.9f, 1.6f}) {
        for (bool capsule : {true, false}) {
            SetUp();
            if (capsule)
                Zelt::PanelController::Instance().Open<GuideCapsulePanel>();
            else
                Zelt::PanelController::Instance().Open<GuideFriendPanel>();
            game->world->StepSeconds(at);
            Zelt::PanelController::Instance().Close(capsule ? "GuideCapsulePanel" : "GuideFriendPanel");
            game->world->StepSeconds(3.0f);
            EXPECT_EQ(stepsEnded, 0) << at << (capsule ? " capsule" : " friend");
            NoErrors();
            TearDown();
        }
    }
}

TEST_F(GuideWindows, FriendRevealHidesTheCornerAndTheButtonUntilTheUnlockAndEndsTheStepOnce) {
    const std::string w = "GuideFriendPanel(Clone)/";
    auto* panel = Zelt::PanelController::Instance().Open<GuideFriendPanel>();
    ASSERT_TRUE(panel);
    game->world->Step();
    EXPECT_EQ(featureFlags, (std::vector<std::string>{"61:off"}));
    EXPECT_FALSE(Active(w + "LeftBottom/FriendNormal"));
    EXPECT_FALSE(Active(w + "LeftBottom/Ring"));
    game->world->StepSeconds(1.35f);  // 0.5 s reveal and 0.8 s flight
    EXPECT_EQ(featureFlags, (std::vector<std::string>{"61:off", "61:on"}));
    EXPECT_TRUE(Active(w + "LeftBottom/FriendNormal"));
    EXPECT_TRUE(Active(w + "Center/BG/itemBg"));  // hidden only after the animation
    EXPECT_FALSE(At<engine::Button>(w + "Mask")->interactable());
    bool maskTappableAtEnd = false;
    onStepEnd = [&] {
        auto* mask = At<engine::Button>(w + "Mask");
        // Taken inside the hook because the window is about to close and the mask cannot be looked
        // up later.
        maskTappableAtEnd = mask && mask->interactable();
        // A tap in this very moment must not end the next step too.
        if (mask) mask->onClick.Invoke();
    };
    game->world->StepSeconds(panel->unlockSeconds);
    EXPECT_EQ(stepsEnded, 1);
    EXPECT_TRUE(maskTappableAtEnd);
    game->world->StepSeconds(1.0f);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("GuideFriendPanel"));
    NoErrors();
}

// --- Golden images ---

TEST_F(GuideWindows, EachWindowLooksLikeItsGoldenImage) {
    // The open function may advance the game and tap by itself; seconds is the wait after it
    // returns, just before the picture is taken.
    struct Shot {
        const char* name;
        std::function<void()> open;
        float seconds;
    };
    // Each shot is its own run, so the panel controller is looked up in it.
    auto panels = [] { return &Zelt::PanelController::Instance(); };
    // The entries only describe the runs. They reach the game through the fixture when called, so
    // they use the one the loop has just created.
    std::vector<Shot> shots = {
        {"reward_window", [&] { panels()->Open<GuideRewardPanel>(); }, 1.2f},
        {"reward_window_open", [&] {
             // Waits out the first second, taps the mask, then lets 1.8 s pass, which is longer
             // than the opening, so the reward role is in the picture.
             panels()->Open<GuideRewardPanel>();
             game->world->StepSeconds(1.2f);
             Click("GuideRewardPanel(Clone)/mask");
         }, 1.8f},
        {"dress_window", [&] { panels()->Open<GuideDressPanel>(); }, 1.9f},
        {"born_window", [&] {
             panels()->Open<GuideBornPanel>();
             // One frame passes before the keys are tapped, and two digits leave the entry half
             // filled.
             game->world->Step();
             Click("GuideBornPanel(Clone)/Bg/numbers/2");
             Click("GuideBornPanel(Clone)/Bg/numbers/0");
         }, 0.2f},
        {"capsule_window", [&] { panels()->Open<GuideCapsulePanel>(); }, 0.3f},
        {"capsule_window_unlock", [&] { panels()->Open<GuideCapsulePanel>(); }, 1.6f},
        {"friend_window", [&] { panels()->Open<GuideFriendPanel>(); }, 0.3f},
    };
    for (const Shot& s : shots) {
        SetUp();
        // Seeded after the set-up and before the window opens, so random draws made by the window
        // repeat from run to run and the picture stays the same.
        engine::Random::Seed(7);
        s.open();
        game->world->StepSeconds(s.seconds);
        Golden(s.name);
        TearDown();
    }
}

// --- The legacy fixed-step tutorial ---

TEST_F(GuideWindows, LegacyTutorialCountsItsStepsToEightAndRestartsAnInterruptedRun) {
    auto& data = GameData::Instance();
    data.GuideStepIndex(4);  // an earlier run stopped at step 4
    auto* guide = Zelt::PanelController::Instance().Open<Guide>();
    ASSERT_TRUE(guide);
    game->world->Step();
    // The stored 4 is not resumed: opening goes back to step 1 and stores that as well.
    EXPECT_EQ(guide->index, 1);
    EXPECT_EQ(data.GuideStepIndex(), 1);
    EXPECT_EQ(game->TextAt(kLayer + "guide(Clone)/bubble/Text"), "Tap here to make a new friend!");
    EXPECT_EQ(game->TextAt(kLayer + "guide(Clone)/carryOn/urlNameText"), "Carry on");
    // Six calls take the index from 1 to 7, with 0.3 s between them.
    for (int i = 2; i <= 7; ++i) {
        guide->Step();
        game->world->StepSeconds(0.3f);
    }
    EXPECT_EQ(data.GuideStepIndex(), 7);
    EXPECT_TRUE(Active("guide(Clone)/carryOn"));
    EXPECT_EQ(guideOver, 0);
    // The seventh call reaches 8, which is the end: GuideOver goes out once and the window closes.
    guide->Step();
    game->world->StepSeconds(0.5f);
    EXPECT_EQ(data.GuideStepIndex(), 8);
    EXPECT_EQ(guideOver, 1);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("Guide"));
}
