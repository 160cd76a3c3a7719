// The tutorial through the real game and its frame loop: a fresh install plays all of it on the hub, the
// wardrobe, the scene editor, the gacha and the partners with taps on the lit targets, its windows and its
// timers ending their steps; a restart resumes at the stored step; the registry case
// of steps 9 and 10; what markers of destroyed panels hear; the self-ending wait; the finished records.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

#include "engine/storage/SaveFile.h"
#include "framework/panels/GuideHandOver.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "tests/tutorial/game/TutorialWorld.h"
#include "tutorial/guide/GuideConstClass.h"
#include "tutorial/guide/MessageDispatcher.h"
#include "tutorial/windows/GuideRewardPanel.h"

namespace fs = std::filesystem;
using tutorialtest::Launch;

namespace {

const std::string kHub = "CanvasRoot/Canvas/MakerPanel(Clone)";
const std::string kDress = "CanvasRoot/Canvas/DressPanel(Clone)";
const std::string kRoom = "CanvasRoot/Canvas/RoomPanel(Clone)";
const std::string kWindows = "CanvasRoot/CanvasWindows/";
const std::string kRoleAdd = kHub + "/UI/Vertical/RoleVerticalGroup/Viewport/Content/Add";
const std::string kSceneAdd = kHub + "/UI/Vertical/BgVerticalGroup/Viewport/Content/Add";

// How the child gets past each step: usually a tap on the lit target; the steps that wait for a save hide
// the overlay on that tap, and the save itself ends them; a tutorial window, or the step's own timer, ends
// the others while the clock runs (the timings are the demo's).
struct Step {
    int id;
    const char* screen;  // the panel the step is shown on
    std::function<void(Launch&)> advance;
    int resumesAt = 0;  // the step a restart shows there, when not this one
};
void Tap(Launch& r) { r.TapTarget(); }
void TapAndLoad(Launch& r) { r.TapTarget(2.0f); }  // the next screen comes behind the loading window
// The step ends itself on its timer.
std::function<void(Launch&)> Waits(float seconds) {
    return [seconds](Launch& r) { r.world->StepSeconds(seconds); };
}
// The window the step's start opened shows its story, closes and ends the step by itself.
std::function<void(Launch&)> WindowEnds(const char* window, float seconds) {
    return [window, seconds](Launch& r) {
        const std::string path = kWindows + window + "(Clone)";
        EXPECT_TRUE(r.world->Find(path)) << window << " is open";
        r.world->StepSeconds(seconds);
        EXPECT_FALSE(r.world->Find(path)) << window << " has closed";
    };
}
void DressAndSave(Launch& r) {
    r.TapTarget(0.3f);
    EXPECT_EQ(r.Shown(), 0) << "step 4 hides until the role is saved";
    EXPECT_TRUE(r.Tap(kDress + "/UI/List/ItemGroup/DressVerticalGroupItem(Clone)[2]/Viewport/Content/DressItem(Clone)[2]", 1));
    EXPECT_TRUE(r.Tap(kDress + "/UI/Save", 8));  // the show-off, then the hub
}
void DecorateAndSave(Launch& r) {
    r.TapTarget(0.3f);
    EXPECT_EQ(r.Shown(), 0) << "step 8 hides until the scene is saved";
    EXPECT_TRUE(r.Tap(kRoom + "/UI/List/ItemGroup/RoomVerticalGroupItem(Clone)/Viewport/Content/RoomItem(Clone)[1]"));
    EXPECT_TRUE(r.Tap(kRoom + "/UI/Save", 4));
}
// The tutorial's gift: the package opens on the first tap, the second gives the garments and ends the step.
void OpenTheGift(Launch& r) {
    const std::string mask = kWindows + "GuideRewardPanel(Clone)/mask";
    r.world->StepSeconds(1.2f);
    EXPECT_TRUE(r.Tap(mask, 1.8f));
    EXPECT_EQ(r.Shown(), 21) << "the first tap only opens the package";
    EXPECT_TRUE(r.Tap(mask, 1));
    EXPECT_FALSE(r.world->Find(kWindows + "GuideRewardPanel(Clone)"));
}
const std::vector<Step>& Steps() {
    static const std::vector<Step> steps{
        {1, "MakerPanel", Tap},
        {2, "MakerPanel", TapAndLoad},
        {3, "DressPanel", WindowEnds("GuideDressPanel", 3)},
        {4, "DressPanel", DressAndSave},
        {5, "MakerPanel", Tap},
        {6, "MakerPanel", Tap},
        {7, "MakerPanel", TapAndLoad},
        {8, "RoomPanel", DecorateAndSave},
        {9, "MakerPanel", Tap},
        {10, "MakerPanel", Tap},
        {11, "MakerPanel", Tap},
        {12, "MakerPanel", WindowEnds("GuideCapsulePanel", 4)},
        {13, "MakerPanel", TapAndLoad},  // the capsule button opens the gacha
        {14, "GachaPanel", Tap},         // the handle turns
        {15, "GachaPanel", Waits(8.5f), 14},  // the capsule drops and opens; no draw in a new run: 14 again
        {16, "GachaPanel", [](Launch& r) { r.TapTarget(2); }},  // No on the prize
        {17, "GachaPanel", WindowEnds("GuideFriendPanel", 4)},
        {18, "GachaPanel", TapAndLoad},  // to the partners
        {19, "FriendPanel", Waits(3.5f)},  // the first visitor's intro (again after a restart)
        {20, "FriendPanel", [](Launch& r) { r.TapTarget(2); }},  // a gift to her
        {21, "FriendPanel", OpenTheGift},
    };
    return steps;
}

// After a restart the hub comes first: the child goes back to the step's screen the way the game offers.
void GoBackTo(Launch& r, const std::string& screen) {
    if (screen == "MakerPanel") return;
    EXPECT_EQ(r.Shown(), 0) << "nothing to show on the hub";
    if (screen == "DressPanel") {
        ASSERT_TRUE(r.Tap(kRoleAdd, 2));
    } else if (screen == "RoomPanel") {
        ASSERT_TRUE(r.Tap(kHub + "/UI/FuncBtns/BGButton"));
        ASSERT_TRUE(r.Tap(kSceneAdd, 2));
    } else if (screen == "GachaPanel") {
        ASSERT_TRUE(r.Tap(kHub + "/UI/CapsuleButton", 2));
    } else if (screen == "FriendPanel") {
        ASSERT_TRUE(r.Tap(kHub + "/UI/FriendButton", 2));
    }
}

fs::path SnapshotDir(int step) { return fs::temp_directory_path() / ("dressup-tutorial-" + std::to_string(::getpid()) + "-" + std::to_string(step)); }

}  // namespace

TEST(TutorialGame, AFreshInstallPlaysEachStepOnItsScreenAndARestartResumesThere) {
    {
        Launch run;
        run.Start();
        for (const Step& s : Steps()) {
            SCOPED_TRACE(s.id);
            ASSERT_EQ(run.Shown(), s.id);
            EXPECT_TRUE(run.Open(s.screen));
            EXPECT_TRUE(run.world->LogHas("教程 " + std::to_string(s.id) + " 开始"));
            run.Snapshot(SnapshotDir(s.id));
            s.advance(run);
            EXPECT_TRUE(run.world->LogHas("教程 " + std::to_string(s.id) + " 点击"));
        }
        EXPECT_EQ(run.Shown(), 0);
        EXPECT_EQ(run.Pref("GuideNextID", 1), 0);
        EXPECT_TRUE(engine::SaveFile::Default().GetBool("GuideIsFinished", false));
        ASSERT_TRUE(GuideEvent::Instance());
        EXPECT_TRUE(GuideEvent::Instance()->IsFinished);
        // What the tutorial made is kept: the role of the wardrobe and the scene of the editor.
        auto files = [&](const char* folder) {
            int n = 0;
            if (fs::is_directory(run.data() + folder))
                for (auto& f : fs::directory_iterator(run.data() + folder)) n += f.path().extension() == ".data";
            return n;
        };
        EXPECT_EQ(files("/BodySave"), 1);
        EXPECT_EQ(files("/RoomSave"), 1);
        // The gift's garments are the child's, each once.
        const std::string* gift = MakerCommonData::Instance().GlobalValue("newReward");
        ASSERT_TRUE(gift);
        std::vector<int> garments = GuideRewardPanel::ParseRewardIds(*gift), owned = GameData::Instance().GetDressItem();
        EXPECT_FALSE(garments.empty());
        for (int id : garments) EXPECT_EQ(std::count(owned.begin(), owned.end(), id), 1) << id;
        // The partners close to the hub.
        EXPECT_TRUE(run.Tap("CanvasRoot/Canvas/FriendPanel(Clone)/UI/Close", 1.5f));
        EXPECT_TRUE(run.Open("MakerPanel"));
        EXPECT_FALSE(run.Open("FriendPanel"));
        for (auto& e : run.world->Errors()) ADD_FAILURE() << e;
    }
    // Killed at any step, the next launch shows that step on its screen (the steps away from the hub once the
    // child is there again).
    for (const Step& s : Steps()) {
        SCOPED_TRACE(s.id);
        Launch again(SnapshotDir(s.id));
        again.Start();
        GoBackTo(again, s.screen);
        EXPECT_EQ(again.Shown(), s.resumesAt ? s.resumesAt : s.id);
        EXPECT_TRUE(again.Open(s.screen));
        for (auto& e : again.world->Errors()) ADD_FAILURE() << e;
        fs::remove_all(SnapshotDir(s.id));
    }
}

TEST(TutorialGame, StepsNineAndTenRegisterTogetherAndTheClickShowsTenAtOnce) {
    Launch run;
    auto& prefs = Zelt::VessaData::Instance();
    for (int done : {1, 2, 5, 6, 7, 11, 12, 13}) prefs.SetInt("GuideCollectSaveKey" + std::to_string(done), 0);
    prefs.SetInt("GuideNextID", 9);
    run.Start();
    GuideEvent* registry = GuideEvent::Instance();
    ASSERT_TRUE(registry);
    std::vector<int> ids;
    for (auto& [id, info] : registry->guideInfoDict) ids.push_back(id);
    EXPECT_EQ(ids, (std::vector<int>{9, 10}));
    ASSERT_EQ(run.Shown(), 9);
    run.Overlay()->CallClickEvent();
    EXPECT_EQ(prefs.GetInt("GuideNextID", 1), 10);
    EXPECT_EQ(prefs.GetInt("GuideCollectSaveKey9", 1), 0);
    EXPECT_EQ(run.Shown(), 10) << "10 was registered, so it follows at once";
    EXPECT_FALSE(registry->IsHaveGuideInfo(9));
}

TEST(TutorialGame, MarkersOfADestroyedPanelHearNothing) {
    Launch run;
    run.Start();
    run.TapTarget();      // 1
    run.TapTarget(2.0f);  // 2: the hub goes, the wardrobe comes
    ASSERT_EQ(run.Shown(), 3);
    // Only the wardrobe's two markers still listen for the completion message; the hub's went with it.
    EXPECT_EQ(MessageDispatcher::ListenerCount(GuideConstClass::MsgRefrshGuideCollect), 2u);
    MessageDispatcher::SendMessage(GuideConstClass::MsgRefrshGuideCollect, nullptr, 5);
    EXPECT_EQ(run.Pref("GuideCollectSaveKey5", 1), 1) << "the hub's marker of step 5 is gone and stores nothing";
    EXPECT_TRUE(run.world->Errors().empty());
}

TEST(TutorialGame, TheSelfEndingWaitEndsOnlyItsOwnStep) {
    Launch run;
    run.Start();
    GuideEvent* registry = GuideEvent::Instance();
    GuidePanel* overlay = run.Overlay();
    ASSERT_TRUE(registry && overlay);
    registry->IsClickGachaOK = true;  // a draw was taken: step 15 runs its own start handler
    auto* target = run.world->Find(kHub + "/UI/CapsuleButton")->transform();
    for (int id : {15, 16}) registry->AddGuideInfoToDict(id, GuideInfo(id, target));

    // Left alone, step 15 ends itself after 8 seconds.
    overlay->ShowGuideStepById(15);
    run.world->StepSeconds(8.3f);
    EXPECT_EQ(run.Shown(), 16);
    EXPECT_EQ(run.Pref("GuideNextID", 1), 16);

    // Another step shown meanwhile cancels the wait: it never ends the later step.
    registry->AddGuideInfoToDict(15, GuideInfo(15, target));
    overlay->ShowGuideStepById(15);
    run.world->StepSeconds(0.5f);
    overlay->ShowGuideStepById(16);  // a step that only a tap ends
    run.world->StepSeconds(9);
    EXPECT_EQ(run.Shown(), 16);
    EXPECT_EQ(run.Pref("GuideNextID", 1), 16);
}

TEST(TutorialGame, ResumingAtTheCapsuleOpeningWithoutADrawGoesBackToTheStartButton) {
    Launch run;
    run.Start();
    GuideEvent* registry = GuideEvent::Instance();
    auto* target = run.world->Find(kHub + "/UI/CapsuleButton")->transform();
    registry->AddGuideInfoToDict(15, GuideInfo(15, target));
    run.Overlay()->ShowGuideStepById(15);
    run.world->StepSeconds(0.2f);
    EXPECT_EQ(run.Shown(), 14);
}

TEST(TutorialGame, FinishedCannotBeHalfStored) {
    fs::path snap = SnapshotDir(100);
    struct Case {
        bool flag;     // the save file's "GuideIsFinished"
        int next;      // "GuideNextID"
    } cases[] = {{false, 0}, {true, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        {
            Launch run;
            engine::SaveFile::Default().SetBool("GuideIsFinished", c.flag);
            Zelt::VessaData::Instance().SetInt("GuideNextID", c.next);
            run.Snapshot(snap);
        }
        Launch next(snap);
        ASSERT_TRUE(GuideEvent::Instance());
        EXPECT_TRUE(GuideEvent::Instance()->IsFinished);
        EXPECT_TRUE(engine::SaveFile::Default().GetBool("GuideIsFinished", false));
        EXPECT_EQ(next.Pref("GuideNextID", 1), 0);
    }
    fs::remove_all(snap);

    // Step 21's click is what finishes it in play; the next launch reads it.
    Launch run;
    GuideEvent::Instance()->CallClickMethodByName("Guide21ClickEvent");
    EXPECT_TRUE(GuideEvent::Instance()->IsFinished);
    EXPECT_TRUE(engine::SaveFile::Default().GetBool("GuideIsFinished", false));
    EXPECT_TRUE(run.world->LogHas("教程 21 点击"));
}

TEST(TutorialGame, ASaveEndsOnlyTheStepThatWaitsForIt) {
    Launch run;
    run.Start();
    ASSERT_EQ(run.Shown(), 1);
    auto& handOver = Zelt::GuideHandOver::Current();
    handOver.roleSaved();  // not step 4: nothing ends
    handOver.bgSaved();    // not step 8
    EXPECT_EQ(run.Shown(), 1);
    EXPECT_FALSE(run.world->LogHas("教程 1 点击"));
    EXPECT_TRUE(GuideEvent::Instance()->IsClickRoleSave);
    EXPECT_TRUE(GuideEvent::Instance()->IsClickBgSave);
}
