// The headless script language on arbitrary text, run against an engine with a canvas. Frame counts and
// times are capped here so one input cannot run for hours of frames; everything else is the real runner.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzSupport.h"
#include "engine/core/CanvasRoot.h"
#include "engine/core/Paths.h"
#include "engine/time/Clock.h"
#include "engine/time/Engine.h"
#include "engine/time/Script.h"

DRESSUP_FUZZ_DEFAULTS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool once = [] {
        // "frames N" runs N frames by design; the fuzzer keeps N small.
        engine::ScriptCommands::Register("frames", [](engine::ScriptRunner& run, const engine::ScriptLine& l) {
            if (l.args.size() != 1 || l.args[0].size() > 2) return run.Fail("usage: frames N");
            run.Frames(std::atoi(l.args[0].c_str()));
        });
        return true;
    }();
    (void)once;
    fuzz::Quiet();
    const std::string& dir = fuzz::Scratch("script");
    engine::Paths::SetPicturesPath(dir + "/Pictures");
    auto engine = std::make_unique<engine::Engine>();
    engine::CreateCanvasRoot();
    // At most 2000 frames an input: a script may ask for many (a long file of waits), which is its right.
    engine->AddHook(engine::Phase::Input, [e = engine.get()](float) {
        if (engine::Time::frameCount() > 2000) e->RequestQuit();
    });
    // A step of 1000 s: the longest wait or drag a script may ask for is then a few frames.
    engine::ScriptRunner run(*engine, 1000.0f);
    run.print = [](const std::string&) {};
    run.RunText(fuzz::Text(data, size), "fuzz");
    for (const auto& word : engine::SplitScriptWords(fuzz::Text(data, size))) {
        std::string path, error;
        if (!engine::ScriptOutputPath(word, path, error)) continue;
        auto rel = std::filesystem::path(path).lexically_relative(dir + "/Pictures");
        if (rel.empty() || *rel.begin() == "..") __builtin_trap();  // accepted outside the picture folder
    }
    engine->Shutdown();
    return 0;
}
