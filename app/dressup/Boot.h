#pragma once
// What every front end does before its loop, whichever one main picks: the command line's folders, screen,
// seed and launch settings applied, then the game booted into the engine.
#include <string>

#include "app/dressup/Options.h"

namespace engine {
class Engine;
}

namespace dressup {

// Applies the folders, screen size, dpi, seed and launch settings. False (with `error`) on bad options.
bool ApplyOptions(const Options& options, std::string& error);
// Registers the engine's, framework's, ads' and tutorial's components, the record classes and the start
// class, installs the stand-ins and state hooks, loads the start scene and sets up the UI over it.
void BootScene(engine::Engine& engine, const Options& options);

}  // namespace dressup
