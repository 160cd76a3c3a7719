#pragma once
// The game booted the way the app boots it, on the shipped content pack: every registration of the boot,
// the start scene "Scene/Start" built, the UI set up over it, and every game and framework static fresh.
// Panels that come with later issues are stood in for by probes that record how they were opened.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "engine/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Launch.h"
#include "engine/core/Paths.h"
#include "engine/device/Device.h"
#include "engine/media/AudioDevice.h"
#include "engine/ui/Ui.h"
#include "framework/events/EventCenter.h"
#include "framework/feedback/ClickEffect.h"
#include "framework/launcher/FrameworkRegistry.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/launcher/IGame.h"
#include "framework/loader/LoaderManager.h"
#include "framework/panels/PanelController.h"
#include "framework/panels/PanelTypes.h"
#include "framework/tables/CommonData.h"
#include "framework/tables/LanguageManager.h"
#include "framework/tools/FrameworkServices.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"
#include "character/DressData.h"
#include "character/SpineManager.h"
#include "hub/MakerData.h"
#include "hub/SlideData.h"
#include "state/TaskData.h"
#include "state/start/StartScene.h"
#include "support/TestWorld.h"
#include "support/TutorialState.h"
#include "tutorial/guide/GuideInfoCollect.h"

namespace starttest {

// What the probe panels were opened with, by panel name.
struct Opening {
    std::string name;
    engine::Args args;
};
inline std::vector<Opening> openings;

// A stand-in for a panel of a later issue: any template with a canvas group will do.
template <const char* Name>
class ProbePanel : public Zelt::PanelBase {
public:
    void OnInit() override { path = "Windows/Toast"; }
    void OnShow(const engine::Args& para) override {
        PanelBase::OnShow(para);
        openings.push_back({Name, para});
    }
};
inline constexpr char kMakerPanel[] = "MakerPanel";
inline constexpr char kTaskRewardPanel[] = "TaskRewardPanel";
inline constexpr char kQueueRewardPanel[] = "QueueRewardPanel";

inline int OpenCount(const std::string& name) {
    int n = 0;
    for (auto& o : openings) n += o.name == name;
    return n;
}

inline engine::testing::TestWorld::Options NoCanvasRoot() {
    engine::testing::TestWorld::Options o;
    o.canvasRoot = false;  // the scene template brings its own
    return o;
}

class StartWorld : public ::testing::Test {
public:
    engine::testing::TestWorld world{NoCanvasRoot()};

    StartWorld() {
        Zelt::GameStartClasses::Clear();
        openings.clear();
        engine::Paths::SetContentPath(DRESSUP_FIXTURES "/../../content");
        engine::Device::Reset();
        engine::AudioDevice::UseNull().Clear();
        engine::Launch().language = "English";
        engine::RegisterEngineComponents();
        Zelt::RegisterFrameworkComponents();
        Zelt::InstallFrameworkServices();
        RegisterTutorialComponents();
        RegisterGameStart();
    }
    ~StartWorld() override {
        engine::Launch().language.clear();
    }

    // Registers the probe of a panel that a later issue brings.
    template <const char* Name>
    static void Probe() {
        Zelt::PanelTypes::Register<ProbePanel<Name>>(Name);
    }

    // The tutorial's state at boot: finished, unless a test plays a new player's first run.
    enum class Tutorial { Finished, Fresh };
    Tutorial tutorial = Tutorial::Finished;

    // Builds the scene and runs the launcher's start routine up to the title screen.
    void Boot() {
        if (tutorial == Tutorial::Finished) tutorialstate::SetFinished();
        LoadStartScene();
        engine::SetupUi(world.engine());
        world.Step(3);  // Start, FrameWorkInit, one frame, FrameWorkLanuch
    }
    engine::GameObject* Title() const { return world.Find("CanvasRoot/Canvas/StartPanel(Clone)"); }
    engine::GameObject* TitleChild(const std::string& path) const {
        return world.Find("CanvasRoot/Canvas/StartPanel(Clone)/" + path);
    }
    // Leaves the app and comes back `seconds` later (real time), through the engine's focus events.
    void AwayFor(double seconds) {
        world.engine().SetFocus(false);
        world.SetRealTime(world.realTime() + seconds);
        world.engine().SetFocus(true);
        world.Step(2);  // a task reward window opens one frame later
    }
};

}  // namespace starttest
