// The settings window through the frame loop: the switches and their marks, the language marks, a language
// switch that rebuilds the hub, the rate button, and a switch made while a screen with unsaved work is open.
#include <any>
#include <functional>

#include "engine/core/Launch.h"
#include "engine/storage/PlayerPrefs.h"
#include "framework/events/EventCenter.h"
#include "framework/tables/LanguageManager.h"
#include "framework/tools/Tools.h"
#include "screens/ScreensWorld.h"
#include "screens/SetPanel.h"
#include "character/dress/DressPanel.h"
#include "state/GameEnums.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"

using namespace screenstest;
using starttest::kMakerPanel;

namespace {
int soundBroadcasts = 0;
void CountSound(bool) { ++soundBroadcasts; }

engine::GameObject* Mark(Zelt::PanelBase* p, const char* path) { return ScreensWorld::Root(p)->Find(path); }
}  // namespace

TEST_F(ScreensWorld, SoundToggledTwiceRestoresTheSwitchAndTheMarkAndBroadcastsTwice) {
    Boot();
    Zelt::EventCenter::AddListener(EventType::OnSoundStateChange, &CountSound);
    soundBroadcasts = 0;
    auto* p = Open("SetPanel");
    ASSERT_TRUE(p);
    bool before = GameData::Instance().SoundState();
    EXPECT_EQ(Mark(p, "BG/Sound/open")->activeSelf(), before);
    ASSERT_TRUE(TapIn(p, "BG/Sound"));
    world.Step(1);
    EXPECT_EQ(GameData::Instance().SoundState(), !before);
    EXPECT_EQ(Mark(p, "BG/Sound/open")->activeSelf(), !before);
    ASSERT_TRUE(TapIn(p, "BG/Sound"));
    world.Step(1);
    EXPECT_EQ(GameData::Instance().SoundState(), before);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SoundGameState", -1), before ? 1 : 0);
    EXPECT_EQ(Mark(p, "BG/Sound/open")->activeSelf(), before);
    EXPECT_EQ(soundBroadcasts, 2);

    // The notice switch follows the same rule, and a window opened again shows the stored switches.
    ASSERT_TRUE(TapIn(p, "BG/Notice"));
    world.Step(1);
    bool notice = GameData::Instance().NoticeState();
    ASSERT_TRUE(TapIn(p, "BG/Close"));
    world.Step(2);
    EXPECT_FALSE(IsOpen("SetPanel"));
    auto* again = Open("SetPanel");
    EXPECT_EQ(Mark(again, "BG/Notice/open")->activeSelf(), notice);
    EXPECT_EQ(Mark(again, "BG/Sound/open")->activeSelf(), before);
}

struct LanguageMarkCase {
    const char* device;  // the device language; no stored choice
    const char* shown;   // the mark that is on, or null for none
};
class LanguageMarks : public ScreensWorld, public ::testing::WithParamInterface<LanguageMarkCase> {};

TEST_P(LanguageMarks, MarkTheCurrentLanguageOnly) {
    engine::Launch().language = GetParam().device;
    Boot();
    auto* p = Open("SetPanel");
    ASSERT_TRUE(p);
    for (const char* mark : {"BG/Bg2/cn/open", "BG/Bg2/tc/open", "BG/Bg2/en/open"})
        EXPECT_EQ(Mark(p, mark)->activeSelf(), GetParam().shown && std::string(mark) == GetParam().shown) << mark;
}
INSTANTIATE_TEST_SUITE_P(Devices, LanguageMarks,
                         ::testing::Values(LanguageMarkCase{"ChineseSimplified", "BG/Bg2/cn/open"},
                                           LanguageMarkCase{"Chinese", "BG/Bg2/cn/open"},
                                           LanguageMarkCase{"ChineseTraditional", "BG/Bg2/tc/open"},
                                           LanguageMarkCase{"English", "BG/Bg2/en/open"},
                                           LanguageMarkCase{"Japanese", nullptr}));

TEST_F(ScreensWorld, EnglishStoresTheChoiceReloadsTheTextsAndReopensTheHubThenCloses) {
    engine::Launch().language = "ChineseSimplified";
    Probe<kMakerPanel>();
    Boot();
    Zelt::PanelController::Instance().MainPanelName = "MakerPanel";
    auto* p = Open("SetPanel");
    ASSERT_TRUE(p);
    EXPECT_EQ(Zelt::Tools::GetLanguage(10020), "设置");
    ASSERT_TRUE(TapIn(p, "BG/Bg2/en"));
    world.Step(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Language", -1), 10);
    EXPECT_EQ(Zelt::LanguageManager::Instance().TargetLanguage, 10);
    EXPECT_EQ(Zelt::Tools::GetLanguage(10020), "Settings");
    ASSERT_EQ(OpenCount("MakerPanel"), 1);
    ASSERT_EQ(openings.back().args.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(openings.back().args[0]), 0);
    EXPECT_FALSE(IsOpen("SetPanel"));

    // The language already current is stored again and still rebuilds the hub.
    auto* again = Open("SetPanel");
    ASSERT_TRUE(TapIn(again, "BG/Bg2/en"));
    world.Step(2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Language", -1), 10);
    EXPECT_EQ(OpenCount("MakerPanel"), 2);
    EXPECT_FALSE(IsOpen("SetPanel"));
}

TEST_F(ScreensWorld, RateButtonOpensTheStorePageAndKeepsTheWindow) {
    Boot();
    auto* p = Open("SetPanel");
    engine::Device::ClearCalls();
    ASSERT_TRUE(TapIn(p, "BG/Evaluate"));
    world.Step(2);
    EXPECT_EQ(MakerCommonData::Instance().ExitGameID, 4);
    ASSERT_EQ(engine::Device::CountCalls("OpenUrl"), 1u);
    EXPECT_EQ(engine::Device::Calls().back().args.at(0), "market://details?id=com.dressup.game");
    EXPECT_TRUE(IsOpen("SetPanel"));
}

namespace {
// A screen holding a child's unsaved work, standing in for the dressing panel: it asks before it leaves, as
// its own close button would, and remembers how to finish.
std::function<void()> pendingLeave;
bool takesRequests = true;
class WorkPanel : public Zelt::PanelBase {
public:
    void OnInit() override { path = "Windows/Toast"; }
    bool RequestLeave(std::function<void()> left) override {
        if (!takesRequests) return false;
        pendingLeave = [this, left] {
            Close();
            left();
        };
        return true;
    }
};
}  // namespace

TEST_F(ScreensWorld, LanguageSwitchOverAnUnsavedRoleAsksItToLeaveAndRebuildsTheHubAfterIt) {
    Probe<kMakerPanel>();
    Zelt::PanelTypes::Register<WorkPanel>("DressPanel");
    takesRequests = true;
    pendingLeave = nullptr;
    Boot();
    Zelt::PanelController::Instance().OpenByName("DressPanel", {});
    auto* p = Open("SetPanel");
    ASSERT_TRUE(TapIn(p, "BG/Bg2/tc"));
    world.Step(2);
    // The player is being asked: the dressing panel is still there and no hub sits over it.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Language", -1), 41);
    EXPECT_TRUE(IsOpen("DressPanel"));
    EXPECT_EQ(OpenCount("MakerPanel"), 0);
    EXPECT_FALSE(IsOpen("SetPanel"));
    ASSERT_TRUE(pendingLeave);
    pendingLeave();
    world.Step(2);
    EXPECT_FALSE(IsOpen("DressPanel"));
    EXPECT_EQ(OpenCount("MakerPanel"), 1);
}

TEST_F(ScreensWorld, LanguageSwitchOverAScreenThatCannotBeAskedKeepsItAndOpensNoHub) {
    Probe<kMakerPanel>();
    Zelt::PanelTypes::Register<WorkPanel>("RoomPanel");
    takesRequests = false;
    Boot();
    Zelt::PanelController::Instance().OpenByName("RoomPanel", {});
    auto* p = Open("SetPanel");
    ASSERT_TRUE(TapIn(p, "BG/Bg2/en"));
    world.Step(2);
    EXPECT_TRUE(IsOpen("RoomPanel"));
    EXPECT_EQ(OpenCount("MakerPanel"), 0);
    EXPECT_FALSE(IsOpen("SetPanel"));
    EXPECT_TRUE(world.LogHas("RoomPanel stays open"));
}

TEST_F(ScreensWorld, LanguageSwitchFromTheWardrobeAsksToSaveAChangedRoleFirst) {
    Probe<kMakerPanel>();
    RegisterCharacterPanels();
    Boot();
    Zelt::PanelController::Instance().Open<DressPanel>({PanelOpenType::Create});
    world.StepSeconds(1.5f);  // the wardrobe opens behind the loading window
    auto* dress = Zelt::PanelController::Instance().Get<DressPanel>();
    ASSERT_TRUE(dress && dress->saveButton);
    dress->saveButton->SetActive(true);  // the role has changes not saved yet
    ASSERT_TRUE(TapIn(dress, "UI/List/SetButton"));
    world.Step(2);
    auto* settings = Zelt::PanelController::Instance().Get("SetPanel");
    ASSERT_TRUE(settings && IsOpen("SetPanel"));
    ASSERT_TRUE(TapIn(settings, "BG/Bg2/cn"));
    world.Step(2);
    // The wardrobe's own question, in the new language, and nothing over the unsaved role yet.
    ASSERT_TRUE(IsOpen("Zelt.AskPanel"));
    EXPECT_TRUE(IsOpen("DressPanel"));
    EXPECT_EQ(OpenCount("MakerPanel"), 0);
    auto* ask = Zelt::PanelController::Instance().Get("Zelt.AskPanel");
    ASSERT_TRUE(TapIn(ask, "BG/NoButton"));
    world.StepSeconds(0.5f);
    EXPECT_FALSE(IsOpen("DressPanel"));
    EXPECT_EQ(OpenCount("MakerPanel"), 1);
}
