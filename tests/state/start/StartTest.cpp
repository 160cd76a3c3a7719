// The game's start and its title screen, driven through the frame loop on the shipped content pack.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/media/AudioSource.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/feedback/CommonObject.h"
#include "framework/tables/TableManager.h"
#include "state/start/RewardPtrs.h"
#include "state/start/StartPanel.h"
#include "state/start/StartWorld.h"

namespace fs = std::filesystem;
using namespace starttest;

namespace {
float TipAlpha(StartWorld& w) {
    auto* img = w.TitleChild("Tip/Image")->GetComponent<engine::Image>();
    return img->color().a;
}
bool TipActive(StartWorld& w) { return w.TitleChild("Tip")->activeSelf(); }
bool MusicPlaying() {
    auto* common = Zelt::CommonObject::_instance.get();
    return common && common->bg && common->bg->isPlaying();
}
}  // namespace

TEST_F(StartWorld, BootOpensTheTitleAndKeepsExistingRecords) {
    // A second start: the folders and a saved role are there already.
    fs::path bodies = fs::path(world.dataDir()) / "BodySave";
    fs::create_directories(bodies);
    std::ofstream(bodies / "BodySave1.data", std::ios::binary) << "saved role";
    Boot();

    EXPECT_TRUE(fs::is_directory(fs::path(world.dataDir()) / "RoomSave"));
    std::ifstream in(bodies / "BodySave1.data", std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, "saved role");

    ASSERT_TRUE(Title());
    EXPECT_EQ(GameData::Instance().TotalOpenGameCount(), 1);
    EXPECT_FALSE(MakerCommonData::Instance().DressTableData.empty());  // every content table loaded
    // The shipped wardrobe is not in id order: the table walks it as the file lists it.
    std::vector<DressJsonObject> fileRows;
    Zelt::TableManager::Instance().LoadTable("Table/deploy_dressup", fileRows);
    std::vector<int> fileOrder, walked;
    for (auto& row : fileRows) fileOrder.push_back(row.ID);
    for (auto& [id, row] : MakerCommonData::Instance().DressTableData) walked.push_back(id);
    EXPECT_EQ(walked, fileOrder);
    EXPECT_FALSE(std::is_sorted(fileOrder.begin(), fileOrder.end()));
    EXPECT_TRUE(Zelt::LoaderManager::Instance().loader);
    // The grey material of disabled images ships with the game and the launcher holds it.
    auto* launcher = Zelt::GameLanuch::_instance.get();
    ASSERT_TRUE(launcher && launcher->garyMate);
    EXPECT_EQ(launcher->garyMate->name, "UIGray");
    EXPECT_TRUE(launcher->garyMate->grayscale);
    EXPECT_EQ(TitleChild("BG/StartButton/Text")->GetComponent<engine::Text>()->text(), "Start");
    // The boot cover is lifted by the title.
    EXPECT_FALSE(world.Find("Screenshot/MaskCanvas/Mask")->activeSelf());
    EXPECT_TRUE(world.Find("Screenshot/ScreenshotCutterCanvas/SelectionArea"));
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
}

// Title art by language group.
class TitleArt : public StartWorld, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(TitleArt, ShowsTheArtOfTheLanguageGroup) {
    engine::Launch().language = GetParam().first;
    Boot();
    bool chinese = GetParam().second;
    EXPECT_EQ(TitleChild("BG/INLAND")->activeSelf(), chinese);
    EXPECT_EQ(TitleChild("BG/EN")->activeSelf(), !chinese);
    EXPECT_EQ(MakerCommonData::Instance().IsChina, chinese);
}
INSTANTIATE_TEST_SUITE_P(Languages, TitleArt,
                         ::testing::Values(std::pair{"41", true}, std::pair{"40", true}, std::pair{"6", true},
                                           std::pair{"22", false}, std::pair{"10", false}));

TEST_F(StartWorld, TipFadesInStaysAndFadesOut) {
    Boot();
    ASSERT_TRUE(TipActive(*this));
    world.StepSeconds(0.5f);
    EXPECT_GT(TipAlpha(*this), 0.0f);
    EXPECT_LT(TipAlpha(*this), 1.0f);
    world.StepSeconds(0.6f);  // 1.1 s
    EXPECT_FLOAT_EQ(TipAlpha(*this), 1.0f);
    world.StepSeconds(2.8f);  // 3.9 s: still shown
    EXPECT_FLOAT_EQ(TipAlpha(*this), 1.0f);
    EXPECT_TRUE(TipActive(*this));
    world.StepSeconds(0.3f);  // 4.2 s: fading out
    EXPECT_LT(TipAlpha(*this), 1.0f);
    EXPECT_TRUE(TipActive(*this));
    world.StepSeconds(0.4f);  // 4.6 s
    EXPECT_FALSE(TipActive(*this));
}

TEST_F(StartWorld, StartDuringTheFadeOpensTheHubAndEndsTheTitleCleanly) {
    Probe<kMakerPanel>();
    Boot();
    // An image of another panel that shares the start button's sprite and carries a shared material.
    auto* other = engine::GameObject::Create("Other", world.Find("CanvasRoot/Canvas"))->AddComponent<engine::Image>();
    auto shared = engine::Resources::Load<engine::Sprite>("UI/Common/button_round");
    auto gray = Zelt::GameLanuch::_instance->garyMate;  // shared by every disabled image
    ASSERT_TRUE(gray);
    other->SetSprite(shared);
    other->SetMaterial(gray);
    world.Step();
    world.StepSeconds(0.5f);  // half-way through the fade-in

    ASSERT_TRUE(shared);
    ASSERT_TRUE(world.Tap("CanvasRoot/Canvas/StartPanel(Clone)/BG/StartButton"));
    EXPECT_EQ(Zelt::PanelController::Instance().MainPanelName, "MakerPanel");
    ASSERT_EQ(OpenCount("MakerPanel"), 1);
    ASSERT_EQ(openings[0].args.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(openings[0].args[0]), 0);
    EXPECT_FALSE(Zelt::PanelController::Instance().Get("StartPanel"));

    world.StepSeconds(5.0f);  // past every step the tip would have taken
    EXPECT_FALSE(Title());
    EXPECT_TRUE(world.Errors().empty()) << world.Errors().front();
    // Nothing of the title is left running (the hub probe animates nothing).
    EXPECT_EQ(engine::tween::ActiveCount(), 0);
    // The other panel's picture is untouched.
    EXPECT_EQ(other->sprite(), shared);
    EXPECT_EQ(other->material(), gray);
    EXPECT_TRUE(gray->grayscale);
    EXPECT_TRUE(shared->texture);
}

// Leaving the app for a reason and coming back: the table of reasons and thresholds.
struct AwayCase {
    int exitGameID;
    double seconds;
    int task;  // the task completed, -1 none
};
class AppBack : public StartWorld, public ::testing::WithParamInterface<AwayCase> {};

TEST_P(AppBack, ActsOnceOnTheReasonPastItsThreshold) {
    Probe<kTaskRewardPanel>();
    Boot();
    auto& common = MakerCommonData::Instance();
    common.ExitGameID = GetParam().exitGameID;
    world.SetRealTime(100.0);  // round times: the seconds away compare exactly
    AwayFor(GetParam().seconds);
    int task = GetParam().task;
    if (task < 0) {
        EXPECT_EQ(OpenCount("TaskRewardPanel"), 0);
        EXPECT_EQ(common.ExitGameID, GetParam().exitGameID);  // not acted on: kept
        return;
    }
    EXPECT_TRUE(GameData::Instance().GetTaskState(task));
    EXPECT_EQ(OpenCount("TaskRewardPanel"), 1);
    EXPECT_EQ(common.ExitGameID, -1);
    // A second return acts on nothing: no window, and the task is not completed again (which would clear
    // the task list's shown flag).
    TaskData::Instance().isShow = true;
    world.SetRealTime(200.0);
    AwayFor(10.0);
    EXPECT_EQ(OpenCount("TaskRewardPanel"), 1);
    EXPECT_TRUE(TaskData::Instance().isShow);
}
INSTANTIATE_TEST_SUITE_P(Reasons, AppBack,
                         ::testing::Values(AwayCase{3, 3.0, -1}, AwayCase{3, 3.1, 3}, AwayCase{4, 3.0, -1},
                                           AwayCase{4, 3.1, 4}, AwayCase{5, 5.0, -1}, AwayCase{5, 5.1, 5},
                                           AwayCase{-1, 60.0, -1}, AwayCase{0, 60.0, -1}));

TEST_F(StartWorld, PraiseLinkGrantsTheRewardOnceAndItsCloseCompletesTask4) {
    Probe<kQueueRewardPanel>();
    Probe<kTaskRewardPanel>();
    Boot();
    auto& common = MakerCommonData::Instance();
    common.ExitGameID = 6;
    world.SetRealTime(100.0);
    AwayFor(5.0);
    EXPECT_EQ(OpenCount("QueueRewardPanel"), 0);
    AwayFor(5.1);
    ASSERT_EQ(OpenCount("QueueRewardPanel"), 1);

    auto owned = GameData::Instance().GetDressItem();
    for (int id : {108005, 111005}) EXPECT_NE(std::find(owned.begin(), owned.end(), id), owned.end()) << id;
    const engine::Args& args = openings.back().args;
    ASSERT_EQ(args.size(), 2u);
    auto queue = std::any_cast<std::shared_ptr<QueueRewardPanelPtr>>(args[0]);
    ASSERT_EQ(queue->ptrs.size(), 2u);
    EXPECT_EQ(queue->ptrs[0]->Des, "You got a new item!");
    EXPECT_TRUE(queue->ptrs[0]->show);  // the garment's thumbnail

    AwayFor(10.0);  // acted on already
    EXPECT_EQ(OpenCount("QueueRewardPanel"), 1);

    auto closed = std::any_cast<RewardQueueClosed>(args[1]);
    closed("name");
    world.Step(2);
    EXPECT_TRUE(GameData::Instance().GetTaskState(4));
}

TEST_F(StartWorld, MusicFollowsTheSoundSwitchAcrossFocus) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        GameData::Instance().SoundState(soundOn);
        if (!Title()) Boot();
        world.SetRealTime(100.0);
        world.engine().SetFocus(false);
        world.Step();
        EXPECT_FALSE(MusicPlaying());
        world.engine().SetFocus(true);
        world.Step();
        EXPECT_EQ(MusicPlaying(), soundOn);
    }
}

TEST_F(StartWorld, MusicStaysSilentAtBootWhenSoundIsOff) {
    GameData::Instance().SoundState(false);
    Boot();
    EXPECT_FALSE(MusicPlaying());
}

// Counters kept for the life of the install stop at the int range instead of wrapping (or, in the sanitizer
// build, aborting the start).
TEST_F(StartWorld, LongLivedCountersStopAtTheirMaximum) {
    constexpr int kMax = 2147483647;
    engine::PlayerPrefs::SetInt("TotalOpenGameCount", kMax);
    engine::PlayerPrefs::SetInt("TotalGameDuration", kMax - 1);
    Boot();
    ASSERT_TRUE(Title());
    EXPECT_EQ(GameData::Instance().TotalOpenGameCount(), kMax);
    world.SetRealTime(world.realTime() + 100);
    world.engine().SetPaused(true);  // adds the time played
    world.Step();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TotalGameDuration"), kMax);
}
