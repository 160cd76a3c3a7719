#pragma once
// The scene: root objects, creation/destroy queues and the walks the frame loop makes over components.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Scene {
public:
    Scene();
    ~Scene();  // destroys every object (OnDestroy runs), no routines resume

    const std::vector<GameObject*>& roots() const { return roots_; }
    GameObject* FindRoot(std::string_view name) const;
    GameObject* FindPath(std::string_view path) const;  // "CanvasRoot/Canvas/X"
    GameObject* FindByName(std::string_view name) const;  // first active in depth-first order

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (auto* r : roots_)
            if (auto* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (auto* r : roots_) {
            auto v = r->GetComponentsInChildren<T>(includeInactive);
            out.insert(out.end(), v.begin(), v.end());
        }
        return out;
    }

    // --- Used by the frame loop (Engine) ---
    void RunStarts();        // Start of components created since the last call, creation order
    void RunUpdates();       // Update of active, enabled components, creation order
    void RunLateUpdates();
    void FlushDestroyed();   // OnDestroy and free for everything marked this frame
    // Teardown: every object is destroyed now (OnDisable, OnDestroy), in bounded rounds so objects created by
    // an OnDestroy go too.
    void DestroyAll();
    void BroadcastFocus(bool focus);
    void BroadcastPause(bool paused);
    // Every live component in creation order (for walks that must tolerate changes: the list is a copy).
    std::vector<Ref<Component>> ComponentsInCreationOrder() const;

    // Called for every object and component as it is marked for destruction (a GameObject's whole subtree,
    // RectTransforms included), before any further frame work: tweens and listeners bound to it die here.
    int AddDestroyListener(std::function<void(Object*)> fn);
    void RemoveDestroyListener(int id);

    // Two change counters. "Structure or rect": objects created, destroyed, moved in the hierarchy,
    // (de)activated, a rect or an order changed; the layout pass and the raycast list follow it. "Visual": a
    // colour, an alpha, a fill, a mesh that moves no rect; only the picture follows it.
    std::uint64_t structureCounter() const { return structure_; }
    std::uint64_t visualCounter() const { return visual_; }
    // Moves with either: the renderer redraws only when it moved.
    std::uint64_t changeCounter() const { return structure_ + visual_; }
    void MarkChanged() { ++structure_; }
    void MarkVisualChanged() { ++visual_; }

private:
    friend class GameObject;
    friend class Component;
    friend struct detail::Lifecycle;
    friend void Destroy(Object*);
    friend void DestroyImmediate(Object*);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<GameObject*> roots_;
    std::uint64_t structure_ = 0;
    std::uint64_t visual_ = 0;
};

template <class T>
T* FindObjectOfType() {
    extern Scene* CurrentScene();
    Scene* s = CurrentScene();
    return s ? s->FindObjectOfType<T>() : nullptr;
}

// The scene of the running Engine (null when none).
Scene* CurrentScene();

}  // namespace engine
