#pragma once
// The event system: one pointer, raycast topmost-first in draw order, press/release/click/drag sent to the
// nearest handler up the parents, the pressed handler capturing the pointer, and focus (the selected object)
// for key and text input. It installs itself as the Input dispatcher, so the frame loop's input phase feeds it.
//
// On release the order is: pointer up (to the pressed handler), click (only when released over the pressed
// object and no drag started), drop (to the object under the pointer), end drag.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class EventSystem : public Component {
public:
    std::string_view TypeName() const override { return "EventSystem"; }
    static EventSystem* current();

    // Movement that starts a drag, in canvas reference pixels.
    float pixelDragThreshold = 10;

    // --- Focus ---
    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* go);

    // --- Queries ---
    // The object of the topmost graphic that takes a hit at the screen point, or an invalid result.
    RaycastResult Raycast(Vector2 screenPoint) const;
    // Every graphic that takes a hit there, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    bool IsPointerOverGameObject() const;
    const PointerEventData& pointer() const { return pointer_; }
    bool pointerPressed() const { return pressed_; }

    // --- Feeding (the Input dispatcher calls this for each event of the frame) ---
    void Dispatch(const InputEvent& e);

    void Awake() override;
    void OnDestroy() override;

    // The nearest object from `go` up the parents with an active, enabled component implementing `Handler`.
    template <class Handler>
    static GameObject* GetEventHandler(GameObject* go);
    // Calls `fn` on each active, enabled component of `go` implementing Handler; false when none.
    template <class Handler, class Fn>
    static bool Execute(GameObject* go, Fn&& fn);
    template <class Handler, class Fn>
    static GameObject* ExecuteHierarchy(GameObject* go, Fn&& fn) {
        GameObject* h = GetEventHandler<Handler>(go);
        if (h) Execute<Handler>(h, fn);
        return h;
    }

private:
    void Press(Vector2 screen);
    void Move(Vector2 screen);
    void Release(Vector2 screen);
    void DeselectIfSelectionChanged(GameObject* over);
    bool ShouldStartDrag(Vector2 pressPos, Vector2 currentPos) const;

    PointerEventData pointer_;
    bool pressed_ = false;
    Ref<GameObject> selected_;
};

// --- Raycasting through the scene's canvases (also usable without an EventSystem) ---
// Topmost first; stops at the first hit unless `all` is set.
std::vector<RaycastResult> RaycastScreenPoint(Vector2 screenPoint, bool all);
// Whether a single graphic takes a hit: active, enabled, raycast target on, invertible, the point in its rect,
// its own test, and every raycast filter of its object and parents (masks, canvas groups, hole filters).
bool GraphicTakesHit(const class Graphic* graphic, Vector2 screenPoint);

// ----- template implementations -----
template <class Handler>
GameObject* EventSystem::GetEventHandler(GameObject* go) {
    for (GameObject* g = go; g; g = g->parent())
        for (auto& c : g->components())
            if (c->isActiveAndEnabled() && dynamic_cast<Handler*>(c.get())) return g;
    return nullptr;
}
template <class Handler, class Fn>
bool EventSystem::Execute(GameObject* go, Fn&& fn) {
    if (!go) return false;
    // Collected first: a handler may add or remove components.
    std::vector<Ref<Component>> targets;
    for (auto& c : go->components())
        if (dynamic_cast<Handler*>(c.get())) targets.emplace_back(c.get());
    bool any = false;
    for (auto& r : targets) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        fn(*dynamic_cast<Handler*>(c));
        any = true;
    }
    return any;
}

}  // namespace engine
