#include "engine/time/Engine.h"

#include <map>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"

namespace engine {

namespace {
Engine* g_current = nullptr;
constexpr int kPhases = int(Phase::Flush) + 1;
}  // namespace

struct Engine::Impl {
    struct HookEntry {
        int id;
        Hook fn;
        bool removed = false;
    };
    // The scheduler outlives the scene, so OnDestroy hooks at teardown can still stop their routines.
    detail::Scheduler scheduler;
    Services services;
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::vector<HookEntry> hooks[kPhases];
    std::map<int, std::function<void(const std::string&, bool)>> appListeners;
    int nextId = 1;
    std::int64_t frames = 0;
    bool focused = true, paused = false, quit = false, shutDown = false, render = false;

    void RunHooks(Phase p, float dt) {
        auto& list = hooks[int(p)];
        const std::size_t n = list.size();  // hooks added by a hook run from the next frame
        for (std::size_t i = 0; i < n; ++i) {
            if (list[i].removed) continue;
            auto fn = list[i].fn;  // the hook may remove itself (and so its std::function) while it runs
            try {
                fn(dt);
            } catch (const std::exception& e) {
                Log::Error(std::string("frame hook threw: ") + e.what());
            } catch (...) {
                Log::Error("frame hook threw");
            }
        }
        // The purge comes after the walk.
        std::erase_if(list, [](const HookEntry& h) { return h.removed; });
    }
    void Notify(const std::string& kind, bool value) {
        auto copy = appListeners;
        for (auto& [id, fn] : copy) {
            try {
                fn(kind, value);
            } catch (const std::exception& e) {
                Log::Error("application listener (" + kind + ") threw: " + e.what());
            }
        }
    }
};

namespace detail {
Scheduler* CurrentScheduler() { return g_current ? &g_current->impl_for_scheduler() : nullptr; }
}  // namespace detail

Scene* CurrentScene() { return g_current ? &g_current->scene() : nullptr; }

Services& CurrentServices() {
    if (g_current) return g_current->services();
    // No engine running (tools, plain unit tests). Never destroyed: handles may still reach it during static
    // teardown.
    static Services* detached = new Services;
    return *detached;
}

Engine::Engine() : impl_(std::make_unique<Impl>()) {
    Time::Reset();
    Input::Reset();
    previous_ = g_current;
    g_current = this;
}

Engine::~Engine() {
    // Routines first (no routine resumes during teardown), then the scene with its OnDestroy hooks.
    impl_->scheduler.Clear();
    impl_->scene->DestroyAll();  // while CurrentScene() still answers, for OnDestroy hooks that ask
    impl_->services.Clear();     // OnDestroy hooks above could still reach their singletons
    impl_->scene.reset();
    g_current = previous_;
}

Engine* Engine::Current() { return g_current; }
Scene& Engine::scene() { return *impl_->scene; }
std::int64_t Engine::frame() const { return impl_->frames; }
detail::Scheduler& Engine::impl_for_scheduler() { return impl_->scheduler; }
Services& Engine::services() { return impl_->services; }

void Engine::Tick(float dt) {
    Impl& m = *impl_;
    Scene& scene = *m.scene;
    ++m.frames;
    // 1. Clock.
    Time::Advance(dt);
    dt = Time::deltaTime();
    // 2. Input: this frame's events go to the event system, then input hooks (the event system itself).
    for (const auto& e : Input::BeginFrame()) Input::Dispatch(e);
    m.RunHooks(Phase::Input, dt);
    // 3. Start of new components, then Update (creation order).
    scene.RunStarts();
    scene.RunUpdates();
    m.RunHooks(Phase::AfterUpdate, dt);
    // 4. Routines (start order), then delayed calls that are due (due time, then creation order).
    m.scheduler.RunRoutines();
    m.scheduler.RunDelayed();
    // 5. Tweens.
    m.RunHooks(Phase::Tweens, dt);
    // 6. LateUpdate, then animation states (their events see the frame's final layout).
    scene.RunLateUpdates();
    m.RunHooks(Phase::Animation, dt);
    // 7. Render, then end-of-frame routines (captures read the finished picture) and end-of-frame hooks.
    m.RunHooks(Phase::Render, dt);
    m.render = false;
    m.scheduler.RunEndOfFrame();
    m.RunHooks(Phase::EndOfFrame, dt);
    // 8. Deferred destruction last: anything earlier in the frame may still use what was destroyed.
    scene.FlushDestroyed();
    m.services.ReleaseRetired();  // singletons dropped during the frame: nothing on the stack holds them now
    m.RunHooks(Phase::Flush, dt);
}

int Engine::AddHook(Phase phase, Hook hook) {
    int id = impl_->nextId++;
    impl_->hooks[int(phase)].push_back({id, std::move(hook)});
    return id;
}

void Engine::RemoveHook(int id) {
    for (auto& list : impl_->hooks)
        for (auto& h : list)
            if (h.id == id) h.removed = true;
}

// Every report is delivered, repeats included: the front end reports real transitions, and the first focus
// gain after start (with no loss before it) is an event the game listens for.
void Engine::SetFocus(bool focus) {
    impl_->focused = focus;
    impl_->scene->BroadcastFocus(focus);
    impl_->Notify("focus", focus);
}

void Engine::SetPaused(bool paused) {
    impl_->paused = paused;
    impl_->scene->BroadcastPause(paused);
    impl_->Notify("pause", paused);
}

bool Engine::focused() const { return impl_->focused; }
bool Engine::paused() const { return impl_->paused; }

int Engine::AddAppListener(std::function<void(const std::string& kind, bool value)> fn) {
    int id = impl_->nextId++;
    impl_->appListeners[id] = std::move(fn);
    return id;
}
void Engine::RemoveAppListener(int id) { impl_->appListeners.erase(id); }

void Engine::RequestQuit() { impl_->quit = true; }
bool Engine::quitRequested() const { return impl_->quit; }

void Engine::Shutdown() {
    if (impl_->shutDown) return;
    impl_->shutDown = true;
    impl_->Notify("quit", true);
}

void Engine::RequestRender() { impl_->render = true; }
bool Engine::renderRequested() const { return impl_->render; }

}  // namespace engine
