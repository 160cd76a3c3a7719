/*
 * Boots the launcher in a headless world and checks start-up order, error handling, the stored
 * test group, canvas scaling, the ad timer, application events and the storage permission. Each
 * test makes a LauncherWorld, changes settings or registers handlers, calls Boot() and then steps.
 * Some results are there as soon as Boot() returns, while the start routine needs the next frame
 * and the launch event one more. Settings that the launcher reads at boot must therefore be in
 * place before that call.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/device/Device.h"
#include "engine/storage/SaveFile.h"
#include "engine/ui/Canvas.h"
#include "framework/launcher/LauncherWorld.h"
#include "framework/storage/VessaData.h"

using frameworktest::LauncherWorld;
using Zelt::CommonData;
using Zelt::EventCenter;
using Zelt::FrameEventType;
using Zelt::GameLanuch;
using Zelt::InitSlot;

namespace {
// Shared by the start classes, slot handlers and bus listeners, so its order is the order of the
// calls. It outlives each test and is emptied in SetUp.
std::vector<std::string> trace;

struct FirstGame : Zelt::IGame {
    void InitGame() override { trace.push_back("FirstGame"); }
};
// Registered after FirstGame in the order test, where only this one's InitGame leaves an entry.
struct LastGame : Zelt::IGame {
    void InitGame() override { trace.push_back("LastGame"); }
};
// The exception text must turn up in the logged error, and the exception itself must not stop
// start-up.
struct FailingGame : Zelt::IGame {
    void InitGame() override { throw std::runtime_error("no table"); }
};

// The simulated device is static state, so it is reset on both sides of a test and no permission
// or API level carries over.
class LauncherTest : public ::testing::Test {
protected:
    void SetUp() override {
        trace.clear();
        engine::Device::Reset();
    }
    void TearDown() override { engine::Device::Reset(); }
};
}  // namespace

TEST_F(LauncherTest, StartUpRunsSixHandlersInOrderThenLaunchesOneFrameLater) {
    LauncherWorld w;
    auto& panels = Zelt::PanelController::Instance();
    // The handler reports whether the panel layers exist yet. Tables must load before the layers
    // are found and the tap effect must be built after, so a changed order shows up as "tables
    // late" or "no layers".
    GameLanuch::SetInitHandler(InitSlot::CommonData, [&] { trace.push_back(panels.root ? "tables late" : "tables"); });
    GameLanuch::SetInitHandler(InitSlot::LanguageManager, [] { trace.push_back("texts"); });
    GameLanuch::SetInitHandler(InitSlot::ClickEffect, [&] { trace.push_back(panels.root ? "tap effect" : "no layers"); });
    GameLanuch::SetInitHandler(InitSlot::SDKManager, [] { trace.push_back("ads"); });
    Zelt::GameStartClasses::Register<FirstGame>("FirstGame");
    Zelt::GameStartClasses::Register<LastGame>("LastGame");
    std::int64_t initFrame = -1, launchFrame = -1;
    // The listeners are passed as plain function pointers, which cannot capture, so they reach the
    // test's locals through static pointers.
    static std::int64_t* initAt;
    static std::int64_t* launchAt;
    static engine::Engine* eng;
    initAt = &initFrame, launchAt = &launchFrame, eng = &w.world.engine();
    EventCenter::AddListener(FrameEventType::FrameWorkInit, +[] { *initAt = eng->frame(); });
    EventCenter::AddListener(FrameEventType::FrameWorkLanuch, +[] { *launchAt = eng->frame(); });

    GameLanuch* launcher = w.Boot();
    EXPECT_EQ(GameLanuch::_instance.get(), launcher);
    EXPECT_TRUE(trace.empty()) << "nothing runs before the scene starts";
    w.world.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"tables", "texts", "tap effect", "ads", "LastGame"}));
    EXPECT_EQ(launchFrame, -1);
    w.world.Step();
    EXPECT_EQ(launchFrame, initFrame + 1);
    w.world.Step(3);
    EXPECT_EQ(trace.size(), 5u) << "start-up runs once";
    EXPECT_EQ(w.world.Errors().size(), 0u);
    // GameStart records the size of the screens' layer.
    EXPECT_GT(launcher->CanvasWidth, 0);
    EXPECT_GT(launcher->CanvasHeight, 0);
}

TEST_F(LauncherTest, StartUpGoesOnWithoutAStartClassOrWhenItFails) {
    struct Case {
        bool failing;
        // The first case relies on LauncherWorld clearing the registry, so no start class exists.
        // Both cases must log exactly one error.
        const char* error;
    } cases[] = {{false, "未检测到IGame启动实例!"}, {true, "InitGame failed: no table"}};
    for (auto& c : cases) {
        LauncherWorld w;
        if (c.failing) Zelt::GameStartClasses::Register<FailingGame>("FailingGame");
        bool launched = false;
        static bool* launchedAt;
        launchedAt = &launched;
        EventCenter::AddListener(FrameEventType::FrameWorkLanuch, +[] { *launchedAt = true; });
        w.Boot();
        w.world.Step(2);
        auto errors = w.world.Errors();
        ASSERT_EQ(errors.size(), 1u) << c.error;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
        // The steps after the start class still ran, and the launch event still came.
        EXPECT_TRUE(engine::SaveFile::Default().HasKey("abkey"));
        EXPECT_TRUE(launched);
    }
}

TEST_F(LauncherTest, AbGroupIsDrawnOnceAndKeptAcrossRestarts) {
    LauncherWorld w;
    Zelt::GameStartClasses::Register<LastGame>("LastGame");
    engine::Random::Script({1});  // draws group 1
    w.Boot();
    w.world.Step();
    EXPECT_EQ(CommonData::Instance().ABTest, 1);
    // The restart below reads the file again, so the drawn group has to be on disk first.
    ASSERT_TRUE(engine::SaveFile::Default().Flush());

    // A restart: fresh state, the file read again, a draw that would give group 0.
    engine::DestroyImmediate(GameLanuch::_instance.get());
    // With the singleton reset and a draw of 0 scripted, a group of 1 can come only from the saved
    // "abkey".
    Zelt::SingleTon<CommonData>::Reset();
    engine::SaveFile::Default().Reload();
    engine::Random::Script({0});
    w.Boot();
    w.world.Step();
    EXPECT_EQ(CommonData::Instance().ABTest, 1);
    EXPECT_EQ(engine::SaveFile::Default().GetInt("abkey", -1), 1);
}

TEST_F(LauncherTest, CanvasScalersMatchWidthFromADiagonalRatioOfSeven) {
    // 2016 x 2688 has a diagonal of exactly 3360 pixels: ratio 7 at 160 dpi.
    struct Case {
        float dpi;
        float match;
        bool large;
    } cases[] = {{160, 0, true}, {160.5f, 1, false}, {100, 0, true}};
    for (auto& c : cases) {
        LauncherWorld w;
        engine::Screen::SetSize(2016, 2688);
        engine::Screen::SetDpi(c.dpi);
        auto* shot = engine::GameObject::Create("Screenshot");
        auto* cutter = engine::GameObject::Create("ScreenshotCutterCanvas", shot);
        auto* cutterScaler = cutter->AddComponent<engine::CanvasScaler>();
        // Starts at 0.5, neither of the two results, so an untouched scaler would fail. It hangs
        // outside CanvasRoot and is therefore checked apart from the four scalers there.
        cutterScaler->SetMatchWidthOrHeight(0.5f);
        GameLanuch* launcher = w.Boot();
        EXPECT_EQ(launcher->isLargeScreen, c.large) << c.dpi;
        auto scalers = w.root()->GetComponentsInChildren<engine::CanvasScaler>();
        ASSERT_EQ(scalers.size(), 4u);
        for (auto* s : scalers) EXPECT_EQ(s->matchWidthOrHeight(), c.match) << c.dpi;
        EXPECT_EQ(cutterScaler->matchWidthOrHeight(), c.match);
    }
}

TEST_F(LauncherTest, InterstitialTickStartsPastStepSevenAndEachStartAddsOne) {
    // Step 7 is the last one without the timer. At step 8, 3.5 seconds hold three whole one-second
    // ticks, hence 3.
    for (int step : {7, 8}) {
        LauncherWorld w;
        Zelt::VessaData::Instance().SetInt("guideStepIndex", step);
        w.Boot();
        w.world.StepSeconds(3.5f);
        EXPECT_EQ(CommonData::Instance().insertTimer, step > 7 ? 3.0f : 0.0f) << step;
    }

    LauncherWorld w;
    GameLanuch* launcher = w.Boot();
    w.world.Step();
    // The saved step is not past seven here, so the launcher starts no timer of its own and these
    // two calls are the only ones. Together they reach 118 by 59.5 seconds and 120 at about 60,
    // when the flag turns on and the count begins again. Two more seconds then give 4.
    launcher->StartInserAdsTimer();
    launcher->StartInserAdsTimer();
    w.world.StepSeconds(59.5f);
    EXPECT_FALSE(CommonData::Instance().canPlayInsert);
    w.world.StepSeconds(1.0f);
    EXPECT_TRUE(CommonData::Instance().canPlayInsert);
    w.world.StepSeconds(2.0f);
    EXPECT_EQ(CommonData::Instance().insertTimer, 4.0f) << "two ticks: two a second";
}

TEST_F(LauncherTest, TapsFocusAndPauseReachTheBus) {
    LauncherWorld w;
    GameLanuch* launcher = w.Boot();
    w.world.Step();
    static std::vector<std::string>* seen;
    seen = &trace;
    EventCenter::AddListener(FrameEventType::OnMouseClickDown, +[] { seen->push_back("tap"); });
    EventCenter::AddListener(FrameEventType::OnAppHome, +[] { seen->push_back("home"); });
    EventCenter::AddListener(FrameEventType::OnAppBack,
                             +[](float away) { seen->push_back("back " + std::to_string(int(std::lround(away)))); });

    w.world.TapAt({100, 100});
    EXPECT_EQ(trace, (std::vector<std::string>{"tap"}));

    // The first gain before any loss counts from the start.
    trace.clear();
    // With no earlier loss the time away is measured from 0, giving 10. The loss at 12 and the
    // gain at 17 then give 5.
    w.world.SetRealTime(10);
    w.world.engine().SetFocus(true);
    w.world.SetRealTime(12);
    w.world.engine().SetFocus(false);
    // Both flags are set while the focus is away, so the gain at 17 is what has to clear them.
    CommonData::Instance().IsPlayingInsertAd = true;
    CommonData::Instance().IsPlayingSimulateAd = true;
    w.world.SetRealTime(17);
    w.world.engine().SetFocus(true);
    EXPECT_EQ(trace, (std::vector<std::string>{"back 10", "home", "back 5"}));
    EXPECT_FLOAT_EQ(launcher->awaySeconds, 5);
    EXPECT_FALSE(CommonData::Instance().IsPlayingInsertAd);
    EXPECT_FALSE(CommonData::Instance().IsPlayingSimulateAd);

    // Each pause adds the whole time since start.
    w.world.SetRealTime(20.4);
    w.world.engine().SetPaused(true);
    w.world.engine().SetPaused(false);
    w.world.SetRealTime(30.6);
    w.world.engine().SetPaused(true);
    // Each pause rounds the time since start to whole seconds: 20.4 adds 20 and 30.6 adds 31, so
    // 51 is stored. Resuming adds nothing.
    EXPECT_EQ(Zelt::VessaData::Instance().GetInt("TotalGameDuration", 0), 20 + 31);
}

TEST_F(LauncherTest, StoragePermissionAsksOnlyBelowApiThirty) {
    struct Case {
        int api;
        bool granted;
        bool answer;
        std::size_t requests;
    } cases[] = {{30, false, true, 0}, {29, true, true, 0}, {29, false, false, 1}};
    for (auto& c : cases) {
        LauncherWorld w;
        // Clears the calls counted in the previous case. The configuration has to follow this
        // reset and precede Boot(), which reads the API level.
        engine::Device::Reset();
        engine::Device::Config().apiLevel = c.api;
        engine::Device::Config().storagePermissionGranted = c.granted;
        GameLanuch* launcher = w.Boot();
        EXPECT_EQ(launcher->androidApiLevel, c.api);
        EXPECT_EQ(launcher->HasUserAuthorizedPermission(), c.answer) << c.api;
        EXPECT_EQ(engine::Device::CountCalls("RequestPermission"), c.requests) << c.api;
    }
}
