/*
 * Takes ownership of the given loader, then starts its Init routine on the launcher.
 */
#include "framework/loader/LoaderManager.h"

#include "engine/core/Log.h"
#include "engine/time/Routine.h"
#include "framework/launcher/GameLanuch.h"

namespace Zelt {

void LoaderManager::Init(std::unique_ptr<ILoader> newLoader) {
    loader = std::move(newLoader);
    if (!loader) return;
    // The launcher's Awake has to come first; without it the loader is kept but its routine does
    // not run.
    if (engine::Component* host = GameLanuch::_instance.get()) host->StartRoutine(loader->Init());
    else engine::Log::Warning("LoaderManager: no launcher to run the loader's start routine on");
}

}  // namespace Zelt
