// dressup: the game. Parses the command line, boots the engine and hands the loop to a front end.
#include <cstdio>
#include <string>
#include <vector>

#include "app/dressup/Boot.h"
#include "app/dressup/FrontEnd.h"
#include "engine/core/Log.h"
#include "engine/time/Engine.h"

#if __has_include("app/dressup/SdlFrontEnd.h")
#include "app/dressup/SdlFrontEnd.h"
// Defined only when the window's header is present at build time; otherwise a run without
// --headless ends with status 2.
#define DRESSUP_HAS_WINDOW 1
#endif

// Turns the arguments into options, picks a headless or windowed front end and runs the game in
// it. Options are applied before the engine is constructed, and the scene is booted before Run,
// which holds control until the game ends. Help returns 0, bad options 2, and otherwise the front
// end's result is the exit status.
int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    dressup::Options options;
    std::string error;
    switch (dressup::ParseOptions(args, options, error)) {
        case dressup::ParseResult::Help: std::fputs(dressup::Usage(), stdout); return 0;
        case dressup::ParseResult::Error:
            std::fprintf(stderr, "dressup: %s\n%s", error.c_str(), dressup::Usage());
            return 2;
        case dressup::ParseResult::Run: break;
    }
    engine::Log::SetEcho(true);
    if (!dressup::ApplyOptions(options, error)) {
        std::fprintf(stderr, "dressup: %s\n", error.c_str());
        return 2;
    }
    std::unique_ptr<dressup::FrontEnd> frontEnd;
    if (options.headless) {
        frontEnd = dressup::MakeHeadlessFrontEnd();
    } else {
#ifdef DRESSUP_HAS_WINDOW
        frontEnd = dressup::MakeSdlFrontEnd();
#else
        std::fprintf(stderr, "dressup: this build has no window yet; run with --headless\n");
        return 2;
#endif
    }
    engine::Engine engine;
    dressup::BootScene(engine, options);
    // The result is kept so that Shutdown still runs after a front end that failed.
    int rc = frontEnd->Run(engine, options);
    engine.Shutdown();  // quit listeners: preferences and saves are flushed
    return rc;
}
