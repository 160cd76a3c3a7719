#pragma once
// A front end owns the frame loop: it feeds engine::Input from its events, calls Engine::Tick, presents the
// picture (when it has a screen) and returns the process exit status when the game quits.
// main.cpp picks one: the headless one here, or the window one (SdlFrontEnd.h: MakeSdlFrontEnd()).
#include <memory>

#include "app/dressup/Boot.h"  // ApplyOptions and BootScene, which main runs before the loop
#include "app/dressup/Options.h"

namespace engine {
class Engine;
}

namespace dressup {

class FrontEnd {
public:
    virtual ~FrontEnd() = default;
    virtual int Run(engine::Engine& engine, const Options& options) = 0;
};

// Runs --script FILE (exit 1 at the first failed line), then --frames N frames (default: one frame when no
// script is given). Real time advances by the fixed step, so runs repeat exactly.
std::unique_ptr<FrontEnd> MakeHeadlessFrontEnd();

}  // namespace dressup
