/*
 * Turns raw input events into handler calls on scene objects. The Input dispatcher passes each
 * event to the current system, whose Dispatch routes pointer events through Press, Move and
 * Release and sends keys and text to the selected object. Those three share one pointer record:
 * Press picks the handlers by raycast, Move may turn the press into a drag, and Release reports
 * the outcome and clears the press. Raycasts walk a cached draw-order list backwards and test each
 * graphic against its own shape and the filters above it.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"
#include "engine/time/Clock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectUtility.h"

namespace engine {

namespace {

// Every graphic of the root canvases in draw order (an object's graphics, then its children), rebuilt when the
// scene's structure or rects change; walked backwards it gives the topmost graphic first. Visual changes
// (colours, alphas) keep it.
struct RaycastCache {
    const Scene* scene = nullptr;
    std::uint64_t counter = 0;
    bool valid = false;
    std::vector<Ref<Graphic>> graphics;
};
// Per engine (a service of it): a new engine has no event system and no raycast list of the last one's.
struct EventState {
    Ref<EventSystem> current;
    RaycastCache cache;
    bool changingSelection = false;
};
EventState& State() { return CurrentServices().Get<EventState>(); }
Ref<EventSystem>& Current() { return State().current; }
RaycastCache& Cache() { return State().cache; }
void Collect(GameObject* g, std::vector<Ref<Graphic>>& out) {
    if (!g->activeInHierarchy()) return;
    // Disabled graphics are collected too, since GraphicTakesHit checks the enabled state at each
    // raycast.
    for (auto& c : g->components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get())) out.emplace_back(gr);
    for (auto* ch : g->children()) Collect(ch, out);
}
const std::vector<Ref<Graphic>>& GraphicsInDrawOrder() {
    RaycastCache& c = Cache();
    Scene* s = CurrentScene();
    // Without a scene there is no counter to compare, so the list is rebuilt on each call.
    if (!c.valid || c.scene != s || !s || c.counter != s->structureCounter()) {
        c.graphics.clear();
        for (Canvas* canvas : RootCanvasesInDrawOrder()) Collect(canvas->gameObject(), c.graphics);
        c.scene = s;
        c.counter = s ? s->structureCounter() : 0;
        c.valid = true;
    }
    return c.graphics;
}
}  // namespace

bool GraphicTakesHit(const Graphic* g, Vector2 sp) {
    if (!g || !g->raycastTarget() || !g->isActiveAndEnabled()) return false;
    if (!g->Raycast(sp)) return false;
    bool ignoreParentGroups = false;
    for (const GameObject* t = g->gameObject(); t; t = t->parent()) {
        for (auto& c : t->components()) {
            auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(c.get());
            if (!filter || !c->enabled()) continue;
            if (auto* group = dynamic_cast<const CanvasGroup*>(c.get())) {
                // Groups above one that ignores its parents no longer count.
                if (ignoreParentGroups) continue;
                // Set only after the test above, so the ignoring group still has its own say on
                // blocking. Filters that are not groups keep counting higher up.
                if (group->ignoreParentGroups()) ignoreParentGroups = true;
                if (!group->blocksRaycasts()) return false;
                continue;
            }
            if (!filter->IsRaycastLocationValid(sp)) return false;
        }
    }
    return true;
}

std::vector<RaycastResult> RaycastScreenPoint(Vector2 screenPoint, bool all) {
    std::vector<RaycastResult> out;
    // Pending layout runs before the list is read, because it can move the rects being tested.
    LayoutRebuilder::UpdateLayoutIfNeeded();
    const auto& graphics = GraphicsInDrawOrder();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
        Graphic* g = it->get();
        if (g && GraphicTakesHit(g, screenPoint)) {
            out.push_back({g->gameObject(), g, screenPoint});
            if (!all) break;
        }
    }
    return out;
}

EventSystem* EventSystem::current() { return Current().get(); }

void EventSystem::Awake() {
    Current() = this;
    Input::SetDispatcher([](const InputEvent& e) {
        // Looked up per event instead of captured, so a system that wakes later takes over and a
        // disabled one drops its events.
        EventSystem* es = EventSystem::current();
        if (es && es->isActiveAndEnabled()) es->Dispatch(e);
    });
}

void EventSystem::OnDestroy() {
    // An older system that is destroyed must not unhook the newer one that replaced it.
    if (Current().get() == this) {
        Current().reset();
        Input::SetDispatcher(nullptr);
    }
}

GameObject* EventSystem::currentSelectedGameObject() const { return selected_.get(); }

void EventSystem::SetSelectedGameObject(GameObject* go) {
    // Guards against OnSelect or OnDeselect changing the selection again: the nested call is
    // logged and dropped, so the two notifications stay paired.
    bool& changing = State().changingSelection;
    if (changing) {
        Log::Warning("EventSystem: selection changed while a selection change was running; ignored");
        return;
    }
    if (selected_.get() == go) return;
    changing = true;
    GameObject* old = selected_.get();
    // Stored before the handlers run, so OnDeselect already sees the new selection.
    selected_ = go;
    if (old) Execute<IDeselectHandler>(old, [](IDeselectHandler& h) { h.OnDeselect(); });
    if (go) Execute<ISelectHandler>(go, [](ISelectHandler& h) { h.OnSelect(); });
    changing = false;
}

RaycastResult EventSystem::Raycast(Vector2 sp) const {
    auto r = RaycastScreenPoint(sp, false);
    return r.empty() ? RaycastResult{} : r.front();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 sp) const { return RaycastScreenPoint(sp, true); }

bool EventSystem::IsPointerOverGameObject() const { return Raycast(pointer_.position).isValid(); }

void EventSystem::Dispatch(const InputEvent& e) {
    switch (e.type) {
        case InputEvent::Type::PointerDown:
            if (pressed_) Release(pointer_.position);  // a lost release: end the old press first
            Press(e.position);
            break;
        case InputEvent::Type::PointerMove: Move(e.position); break;
        case InputEvent::Type::PointerUp:
            if (pressed_) Release(e.position);
            break;
        case InputEvent::Type::KeyDown:
            if (GameObject* sel = selected_.get())
                Execute<IKeyInputHandler>(sel, [&](IKeyInputHandler& h) { h.OnKey(e.key); });
            break;
        case InputEvent::Type::Text:
            if (GameObject* sel = selected_.get())
                Execute<IKeyInputHandler>(sel, [&](IKeyInputHandler& h) { h.OnTextInput(e.text); });
            break;
        case InputEvent::Type::KeyUp: break;
    }
}

bool EventSystem::ShouldStartDrag(Vector2 pressPos, Vector2 currentPos) const {
    if (!pointer_.useDragThreshold) return true;
    // At scale 2 with threshold 10, a 20-pixel move is 10 reference pixels and just starts a drag.
    float s = CanvasScaleFactor();
    if (s <= 0) s = 1;
    Vector2 d = (currentPos - pressPos) / s;  // in reference pixels
    return d.x * d.x + d.y * d.y >= pixelDragThreshold * pixelDragThreshold;
}

void EventSystem::DeselectIfSelectionChanged(GameObject* over) {
    // Pressing the selected object, or a descendant with no nearer select handler, keeps the
    // focus; pressing elsewhere, empty space included, clears it. The pressed object is not
    // selected here.
    GameObject* handler = GetEventHandler<ISelectHandler>(over);
    if (handler != selected_.get()) SetSelectedGameObject(nullptr);
}

void EventSystem::Press(Vector2 sp) {
    PointerEventData& p = pointer_;
    // These three outlive the reset below, since the click count compares this press with the last
    // one.
    Ref<GameObject> lastPress = p.lastPress;
    float clickTime = p.clickTime;
    int clickCount = p.clickCount;
    p = PointerEventData{};
    p.pointerId = 0;
    p.position = p.pressPosition = sp;
    p.eligibleForClick = true;
    p.lastPress = lastPress;
    p.clickTime = clickTime;
    p.clickCount = clickCount;

    RaycastResult hit = Raycast(sp);
    p.pointerCurrentRaycast = p.pointerPressRaycast = hit;
    p.pointerEnter = hit.gameObject;
    pressed_ = true;
    DeselectIfSelectionChanged(hit.gameObject.get());

    GameObject* handler = ExecuteHierarchy<IPointerDownHandler>(hit.gameObject.get(),
                                                                [&](IPointerDownHandler& h) { h.OnPointerDown(p); });
    // With no down handler, a click handler still captures the press, otherwise Release would have
    // nothing to click.
    if (!handler) handler = GetEventHandler<IPointerClickHandler>(hit.gameObject.get());
    float now = Time::unscaledTime();
    // Presses on one handler at 1.0 s and 1.2 s count 2; another at 1.6 s starts again at 1, since
    // the gap is measured from the latest press.
    if (handler && handler == p.lastPress && now - p.clickTime < 0.3f) ++p.clickCount;
    else p.clickCount = 1;
    p.clickTime = now;
    p.pointerPress = handler;
    p.rawPointerPress = hit.gameObject;

    // May be a different ancestor than the press handler, as with a button inside a scrolling
    // list.
    GameObject* drag = GetEventHandler<IDragHandler>(hit.gameObject.get());
    p.pointerDrag = drag;
    if (drag)
        Execute<IInitializePotentialDragHandler>(drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(p); });
}

void EventSystem::Move(Vector2 sp) {
    PointerEventData& p = pointer_;
    p.delta = sp - p.position;
    p.position = sp;
    if (!pressed_) return;
    GameObject* drag = p.pointerDrag.get();
    if (!drag) return;
    if (!p.dragging && ShouldStartDrag(p.pressPosition, p.position)) {
        p.dragging = true;
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(p); });
    }
    if (!p.dragging) return;
    // A drag taken by another handler (a list under a button) cancels the press: no click.
    if (GameObject* press = p.pointerPress.get(); press && press != drag) {
        // The press handler gets its pointer up now, because the reset below hides it from
        // Release.
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
        p.eligibleForClick = false;
        p.pointerPress.reset();
        p.rawPointerPress.reset();
    }
    // Read again, since a handler called above may have destroyed the drag object.
    if (GameObject* d = p.pointerDrag.get()) Execute<IDragHandler>(d, [&](IDragHandler& h) { h.OnDrag(p); });
}

void EventSystem::Release(Vector2 sp) {
    PointerEventData& p = pointer_;
    // A release away from the last position is first played as a move, so it can still start or
    // advance a drag and so rule out the click.
    if (!(sp == p.position)) Move(sp);
    p.delta = {};
    RaycastResult hit = Raycast(sp);
    p.pointerCurrentRaycast = hit;
    p.pointerEnter = hit.gameObject;
    // Must follow Move, which can clear pointerPress.
    GameObject* press = p.pointerPress.get();

    Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(p); });
    GameObject* upHandler = GetEventHandler<IPointerClickHandler>(hit.gameObject.get());
    if (press && press == upHandler && p.eligibleForClick && !p.dragging)
        Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(p); });
    if (p.dragging) {
        ExecuteHierarchy<IDropHandler>(hit.gameObject.get(), [&](IDropHandler& h) { h.OnDrop(p); });
        if (GameObject* d = p.pointerDrag.get()) Execute<IEndDragHandler>(d, [&](IEndDragHandler& h) { h.OnEndDrag(p); });
    }
    p.lastPress = press;
    p.eligibleForClick = false;
    p.dragging = false;
    // Cleared only after the handlers have run, since they receive this record. lastPress stays
    // for the next press's click count, and is empty when a drag took the press over.
    p.pointerPress.reset();
    p.rawPointerPress.reset();
    p.pointerDrag.reset();
    pressed_ = false;
}

}  // namespace engine
