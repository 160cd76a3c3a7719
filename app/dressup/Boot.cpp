#include "app/dressup/Boot.h"

#include <filesystem>

#include "engine/storage/DataFolder.h"
#include "engine/Registry.h"
#include "engine/ads/MediationSdk.h"
#include "engine/core/Launch.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/device/Device.h"
#include "engine/storage/Storage.h"
#include "engine/time/Engine.h"
#include "engine/ui/Ui.h"
#include "framework/ads/AdsController.h"
#include "framework/launcher/FrameworkRegistry.h"
#include "framework/tools/FrameworkServices.h"
#include "character/dress/DressPanel.h"
#include "economy/Economy.h"
#include "tutorial/windows/GuideWindows.h"
#include "screens/AppScreens.h"
#include "state/StateHooks.h"
#include "state/records/SavedRecords.h"
#include "state/start/StartScene.h"
#include "hub/RoomMoveItem.h"
#include "tutorial/guide/GuideInfoCollect.h"

namespace dressup {

bool ApplyOptions(const Options& o, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!o.contentDir.empty()) {
        if (!fs::is_directory(o.contentDir, ec)) {
            error = "--content: no folder at " + o.contentDir;
            return false;
        }
        engine::Paths::SetContentPath(o.contentDir);
    }
    if (!o.dataDir.empty()) engine::Paths::SetPersistentDataPath(o.dataDir);
    if (!o.picturesDir.empty()) engine::Paths::SetPicturesPath(o.picturesDir);
    // Private, locked against a second copy of the game, cleared of interrupted writes.
    if (!engine::PrepareDataFolder(engine::Paths::PersistentDataPath(), &error)) return false;
    engine::Screen::SetSize(o.width(), o.height());
    if (o.dpi) engine::Screen::SetDpi(*o.dpi);
    if (o.seed) engine::Random::Seed(*o.seed);
    engine::Launch().language = o.lang;
    engine::Launch().debug = o.debug;
    if (o.maxFileMb) engine::Launch().maxFileBytes = std::uint64_t(*o.maxFileMb) << 20;
    return true;
}

void BootScene(engine::Engine& engine, const Options&) {
    engine::RegisterEngineComponents();
    // Preferences and the save file flush at frame end and on focus loss, pause and quit; the phone and the
    // ad SDK stand-ins answer on the main thread in later frames.
    engine::InstallStorage(engine);
    engine::InstallDevice(engine);
    engine::InstallAds(engine);
    Zelt::RegisterFrameworkComponents();
    Zelt::InstallFrameworkServices();  // windows, feedback components, the launcher's start-up slots
    Zelt::RegisterAdsServices();       // the ad facade's start-up slot, ad windows and the simulator
    InstallStateHooks();               // what the ad facade counts lands in the player state
    RegisterSavedRecordClasses();      // the record classes the record reader accepts
    RegisterTutorialComponents();
    RegisterHubComponents();  // the scene elements of the stages' templates
    RegisterGameStart();  // the game's start class and its title screen
    RegisterCharacterPanels();  // the dressing panel and its show-off circle
    RegisterEconomy();    // reward windows and task screens
    RegisterGuideWindows();  // the tutorial's windows and the legacy tutorial
    RegisterAppScreens();  // settings, debug, age, contact and rating screens
    // The start scene "Scene/Start": the screenshot objects, the sound objects, the tutorial registry, the
    // event system and "CanvasRoot" with its four layers and the launcher, whose start routine then runs
    // FrameWorkInit and FrameWorkLanuch (the game opens its title screen there).
    LoadStartScene();
    engine::SetupUi(engine);  // drawing, layout and input over the scene's canvases (a bare root without one)
}

}  // namespace dressup
