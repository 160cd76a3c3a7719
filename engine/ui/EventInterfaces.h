#pragma once
// What the event system hands to widgets: the pointer event data and the handler interfaces a component
// implements to receive presses, releases, clicks and drags, plus the raycast filter a graphic may add.
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Graphic;

// Kept across frames (the press raycast lasts until the release), so the objects are Refs: a hit object
// destroyed meanwhile reads as empty.
struct RaycastResult {
    Ref<GameObject> gameObject;  // the object of the hit graphic
    Ref<Graphic> graphic;
    Vector2 screenPosition;
    bool isValid() const { return bool(gameObject); }
};

// One pointer's state across a press. Positions are screen pixels, origin bottom-left.
struct PointerEventData {
    int pointerId = -1;
    int button = 0;                  // 0 = primary (the only one a touch screen has)
    Vector2 position;                // now
    Vector2 delta;                   // since the previous pointer event
    Vector2 pressPosition;           // where the press began
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // Refs: a handler destroyed between press and release (or before the next press) reads as empty.
    Ref<GameObject> pointerEnter;     // the object under the pointer (hit object)
    Ref<GameObject> pointerPress;     // the object that took the press (or the click handler)
    Ref<GameObject> rawPointerPress;  // the hit object at the press, handler or not
    Ref<GameObject> pointerDrag;      // the drag handler found at the press
    Ref<GameObject> lastPress;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;    // cleared by an IInitializePotentialDragHandler to drag at once
    float clickTime = 0;             // unscaled time of the last click
    int clickCount = 0;
    bool used = false;

    void Use() { used = true; }
    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

// --- Handlers: found on the nearest object up the parents from the hit object that has one ---
struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
struct IPointerDownHandler : virtual IEventSystemHandler {
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : virtual IEventSystemHandler {
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : virtual IEventSystemHandler {
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler : virtual IEventSystemHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : virtual IEventSystemHandler {
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : virtual IEventSystemHandler {
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : virtual IEventSystemHandler {
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
// The object under the pointer when a drag ends.
struct IDropHandler : virtual IEventSystemHandler {
    virtual void OnDrop(PointerEventData& e) = 0;
};
// Focus (the event system's selected object): input fields take keys while selected.
struct ISelectHandler : virtual IEventSystemHandler {
    virtual void OnSelect() = 0;
};
struct IDeselectHandler : virtual IEventSystemHandler {
    virtual void OnDeselect() = 0;
};
// Key and text input reach the selected object's handlers.
struct IKeyInputHandler : virtual IEventSystemHandler {
    virtual void OnKey(Key key) = 0;
    virtual void OnTextInput(const std::string& utf8) = 0;
};

// A component on a graphic's object or any of its parents may refuse a hit at a screen point (a hole in a
// mask, a clipping rect, a canvas group that blocks no raycasts): the tap then reaches what lies below.
struct ICanvasRaycastFilter {
    virtual ~ICanvasRaycastFilter() = default;
    virtual bool IsRaycastLocationValid(Vector2 screenPoint) const = 0;
};

}  // namespace engine
