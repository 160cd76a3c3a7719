#pragma once
// The whole game booted as the app boots it (every screen and the tutorial's windows), on the shipped content
// pack, for the tutorial: a fresh install (or the data folder of an earlier run, for a restart), the title's
// Start, and helpers that read and tap the tutorial overlay. Runs come one after another in a test when a
// "next launch" is needed.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "character/dress/DressPanel.h"
#include "economy/Economy.h"
#include "engine/Registry.h"
#include "engine/ads/MediationSdk.h"
#include "engine/core/GameObject.h"
#include "engine/core/Launch.h"
#include "engine/core/Paths.h"
#include "engine/core/Screen.h"
#include "engine/device/Device.h"
#include "engine/media/AudioDevice.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Ui.h"
#include "framework/ads/AdsController.h"
#include "framework/launcher/FrameworkRegistry.h"
#include "framework/launcher/IGame.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/VessaData.h"
#include "framework/tools/FrameworkServices.h"
#include "hub/RoomMoveItem.h"
#include "screens/AppScreens.h"
#include "state/StateHooks.h"
#include "state/records/SavedRecords.h"
#include "state/start/StartScene.h"
#include "support/TestWorld.h"
#include "tutorial/guide/GuideEvent.h"
#include "tutorial/guide/GuideInfoCollect.h"
#include "tutorial/overlay/GuidePanel.h"
#include "tutorial/windows/GuideWindows.h"

namespace tutorialtest {

inline const std::string kOverlay = "CanvasRoot/Canvas/GuidePanel(Clone)";
inline const std::string kClickArea = kOverlay + "/ClickArea";

class Launch {
public:
    // A new launch: on a fresh data folder, or on a copy of `dataFrom` (an earlier run's folder).
    explicit Launch(const std::filesystem::path& dataFrom = {}, int width = 1920, int height = 1080) {
        Zelt::GameStartClasses::Clear();
        engine::testing::TestWorld::Options o;
        o.canvasRoot = false;  // the start scene brings its own
        world = std::make_unique<engine::testing::TestWorld>(o);
        if (!dataFrom.empty())
            std::filesystem::copy(dataFrom, world->dataDir(),
                                  std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
        engine::Screen::SetSize(width, height);
        engine::Paths::SetContentPath(DRESSUP_FIXTURES "/../../content");
        engine::Device::Reset();
        engine::AudioDevice::UseNull().Clear();
        engine::Launch().language = "English";
        engine::RegisterEngineComponents();
        engine::InstallStorage(world->engine());
        engine::InstallDevice(world->engine());
        engine::InstallAds(world->engine());
        Zelt::RegisterFrameworkComponents();
        Zelt::InstallFrameworkServices();
        Zelt::RegisterAdsServices();
        InstallStateHooks();
        RegisterSavedRecordClasses();
        RegisterTutorialComponents();
        RegisterHubComponents();
        RegisterGameStart();
        RegisterCharacterPanels();
        RegisterEconomy();
        RegisterGuideWindows();
        RegisterAppScreens();
        LoadStartScene();
        engine::SetupUi(world->engine());
        world->Step(3);  // the title screen
    }
    ~Launch() {
        world.reset();
        engine::Launch().language.clear();
    }

    // The title's Start: the hub behind the loading window.
    void Start() {
        EXPECT_TRUE(world->Tap("CanvasRoot/Canvas/StartPanel(Clone)/BG/StartButton"));
        world->StepSeconds(1.5f);
    }
    GuidePanel* Overlay() const { return GuidePanel::Instance(); }
    // The step on screen, 0 when the overlay is hidden or not made yet.
    int Shown() const {
        GuidePanel* o = Overlay();
        return o && o->gameObject()->activeInHierarchy() ? o->currentId() : 0;
    }
    bool Open(const std::string& panel) const { return Zelt::PanelController::Instance().Get(panel) != nullptr; }
    // A tap on the lit target: the click area over it (over the whole screen for steps without one).
    void TapTarget(float settle = 0.5f) {
        EXPECT_TRUE(world->Tap(kClickArea));
        world->StepSeconds(settle);
    }
    bool Tap(const std::string& path, float settle = 0.5f) {
        bool ok = world->Tap(path);
        world->StepSeconds(settle);
        return ok;
    }
    int Pref(const std::string& key, int fallback) const { return Zelt::VessaData::Instance().GetInt(key, fallback); }
    const std::string& data() const { return world->dataDir(); }
    // The data folder as it stands, stored for a later launch (preferences and the save file flush at frame end).
    void Snapshot(const std::filesystem::path& to) {
        world->Step();
        std::filesystem::remove_all(to);
        std::filesystem::copy(world->dataDir(), to, std::filesystem::copy_options::recursive);
    }

    std::unique_ptr<engine::testing::TestWorld> world;
};

}  // namespace tutorialtest
