#pragma once
// A headless world with the framework booted the way the app boots it: engine and framework components
// registered, the UI set up on "CanvasRoot", the panel fixtures as the content pack and every framework
// state (bus, start-up slots, singletons: the engine's services) fresh, and no start class registered. Boot() puts the launcher on "CanvasRoot";
// the start routine then runs in the next frame.
#include <string>

#include "engine/Registry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Paths.h"
#include "engine/ui/Ui.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/FrameworkRegistry.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/panels/PanelController.h"
#include "framework/tables/CommonData.h"
#include "support/TestWorld.h"
#include "tutorial/guide/GuideInfoCollect.h"

namespace frameworktest {

inline int clickSounds = 0;

class LauncherWorld {
public:
    explicit LauncherWorld(engine::testing::TestWorld::Options options = {}) : world(options) {
        Zelt::GameStartClasses::Clear();
        clickSounds = 0;
        Zelt::PanelController::SetClickSoundPlayer([] { ++clickSounds; });
        engine::RegisterEngineComponents();
        Zelt::RegisterFrameworkComponents();
        RegisterTutorialComponents();
        engine::SetupUi(world.engine());
        engine::Paths::SetContentPath(DRESSUP_FIXTURES "/panels");
    }
    ~LauncherWorld() { Zelt::PanelController::SetClickSoundPlayer({}); }

    engine::GameObject* root() const { return world.Find("CanvasRoot"); }
    Zelt::GameLanuch* Boot() { return root()->AddComponent<Zelt::GameLanuch>(); }

    engine::testing::TestWorld world;
};

}  // namespace frameworktest
