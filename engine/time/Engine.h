#pragma once
// The frame loop. One Engine runs at a time (Engine::Current()); tests create one per test.
//
// Engine::Tick(dt) runs one frame in this fixed order:
//   1. Clock       frame count, scaled/unscaled/real time
//   2. Input       the front end's pointer and key events of this frame, dispatched by the event system
//   3. Start, then Update of active behaviours (creation order)
//   4. Routines    timed routines resume (start order); due delayed calls (due time, then creation order)
//   5. Tweens      advance and fire their callbacks
//   6. LateUpdate; then skeleton animation states advance and deliver their events
//   7. Render      when someone wants a picture; then end-of-frame routines resume (captures read here)
//   8. Destroy     deferred destruction; then preferences and save file flushed when dirty
// Work added during a phase (a routine started by an Update, a listener added during a broadcast) takes
// effect from the next pass of that phase.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Services.h"

namespace engine {

class Scene;
namespace detail {
class Scheduler;
}

enum class Phase {
    Input,        // hook runs at phase 2
    AfterUpdate,  // after Update, before routines (rarely needed)
    Tweens,       // phase 5
    Animation,    // phase 6, after LateUpdate (skeletons, animation clips, particles)
    Render,       // phase 7, before end-of-frame routines
    EndOfFrame,   // phase 7, after end-of-frame routines (screen captures that wait for the picture)
    Flush,        // phase 8, after deferred destruction (storage)
};

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;

    static Engine* Current();

    Scene& scene();
    // Runs one frame with the given scaled-time step (dt is also the unscaled step).
    void Tick(float dt);
    std::int64_t frame() const;

    // Modules attach their per-frame work to a phase. Hooks run in registration order; the returned id
    // removes one. A hook may add or remove hooks; changes apply from the next frame.
    using Hook = std::function<void(float dt)>;
    int AddHook(Phase phase, Hook hook);
    void RemoveHook(int id);

    // Application events from the front end: focus lost/gained, pause/resume, quit.
    // They reach every component's OnApplicationFocus / OnApplicationPause at once, then the listeners;
    // every call is delivered (a focus gain with no loss before it too).
    void SetFocus(bool focus);
    void SetPaused(bool paused);
    bool focused() const;
    bool paused() const;
    // Listeners for focus/pause/quit (storage flushes here). kind: "focus", "pause", "quit".
    int AddAppListener(std::function<void(const std::string& kind, bool value)> fn);
    void RemoveAppListener(int id);
    void RequestQuit();
    bool quitRequested() const;
    // Runs the quit listeners (flush and save) once; the front end calls this before exiting.
    void Shutdown();

    // Whether the next frame must render (a screen is shown, or a capture asked for a picture).
    void RequestRender();
    bool renderRequested() const;

    // Per-run state of modules and singletons: one T per engine, made on first use. The services go with the
    // engine, after every object's OnDestroy and before the scene itself, the last created first.
    template <class T>
    T& Service() { return services().Get<T>(); }
    Services& services();

    // Engine-internal: the routine and delayed-call scheduler.
    detail::Scheduler& impl_for_scheduler();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Engine* previous_ = nullptr;  // restored as current when this one goes
};

}  // namespace engine
