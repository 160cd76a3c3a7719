/*
 * Drives the engine on a simulated clock: a hook in the Input phase counts ticks, and real time
 * reads as that count times the step.
 */
#include <memory>

#include "app/dressup/FrontEnd.h"
#include "engine/render/Renderer.h"
#include "engine/time/Clock.h"
#include "engine/time/Engine.h"
#include "engine/time/Script.h"

namespace dressup {

namespace {
class HeadlessFrontEnd : public FrontEnd {
public:
    int Run(engine::Engine& engine, const Options& o) override {
        engine::Renderer renderer(engine);  // draws only when a capture asks (script `shot`)
        const float dt = o.dt();
        std::int64_t ticks = 0;
        engine::Time::SetRealTimeSource([&ticks, dt] { return double(ticks) * dt; });
        int hook = engine.AddHook(engine::Phase::Input, [&ticks](float) { ++ticks; });
        int rc = 0;
        if (!o.script.empty()) {
            engine::ScriptRunner run(engine, dt);
            rc = run.RunFile(o.script);
        }
        int frames = o.frames.value_or(o.script.empty() ? 1 : 0);
        // A failed script leaves rc nonzero, which skips these frames and becomes the exit status.
        for (int i = 0; rc == 0 && i < frames && !engine.quitRequested(); ++i) engine.Tick(dt);
        engine.RemoveHook(hook);
        // The source refers to the local ticks, so it must be replaced before Run returns.
        engine::Time::SetRealTimeSource({});
        return rc;
    }
};
}  // namespace

std::unique_ptr<FrontEnd> MakeHeadlessFrontEnd() { return std::make_unique<HeadlessFrontEnd>(); }

}  // namespace dressup
