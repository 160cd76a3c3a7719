#pragma once
// Engine-internal: the walks that run lifecycle hooks when objects appear, change activation or go away.
// Game code never includes this; it uses GameObject, Component and Destroy.
#include <cstddef>

namespace engine {
class Object;
class Component;
class GameObject;
class Scene;

namespace detail {

struct Lifecycle {
    // A component joined its object: registers it in creation order and wakes it when the object is active
    // (unless wakes are held while a template is being built).
    static void Attached(Component* c);
    // Awake and OnEnable for every component of the active part of `root`'s subtree that has not had them.
    static void WakeTree(GameObject* root);
    // Recomputes the cached activeInHierarchy of `g`'s subtree and runs OnEnable / OnDisable where it changed.
    static void RefreshActivation(GameObject* g);
    // Marks for deferred destruction; stops routines and delayed calls; tells destroy listeners.
    static void Mark(Object* o);
    // OnDisable, OnDestroy and free, now.
    static void Free(Object* o);
    // Held while a template builds, so components wake only once their properties and references are set.
    static void HoldWakes(Scene& s);
    static void ReleaseWakes(Scene& s);
    static bool WakesHeld(const Scene& s);
    static void Enable(Component* c);
    // A component is being freed: leaves a hole in the creation-order list.
    static void Forget(Component* c);
    static void Disable(Component* c);
};

// Provided by the scheduler (engine/time): stop the host's routines (deactivation, destruction) and cancel
// its delayed calls (destruction).
void StopHostRoutines(const Component* host);
void CancelHostInvokes(const Component* host);

}  // namespace detail
}  // namespace engine

#include <string_view>
namespace engine::detail {
// Logs the exception being handled as an error naming the hook and the component's object.
void ReportException(std::string_view where, const Component* c);
// Runs a hook; an exception it throws is logged and goes no further (never across a frame boundary).
template <class F>
void Guard(std::string_view where, const Component* c, F&& f) {
    try {
        f();
    } catch (...) {
        ReportException(where, c);
    }
}
}  // namespace engine::detail
