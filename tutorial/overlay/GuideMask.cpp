/*
 * Cuts a rectangular hole into a graphic that covers its whole rect, and lets taps through at that
 * hole. Play lays the child area over the target, and RefreshTargetBounds turns that area into two
 * corners in the mask's own space, again after each frame's updates. OnPopulateMesh draws from
 * those stored corners, while IsRaycastLocationValid asks the area itself, so picture and taps
 * both follow the same child. Init has to run before Play, because without the area Play only
 * closes the mask again.
 */
#include "tutorial/overlay/GuideMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/core/Services.h"

using engine::Vector2;

namespace {
struct SelfSlot {
    engine::Ref<GuideMask> self;
};
}  // namespace

namespace {
// Takes the minimum and maximum over the four transformed corners, so a turned target yields its
// enclosing box: a 100 by 100 square turned by 45 degrees gives about 141 by 141. On false, lo and
// hi are left as they came in.
bool LocalBounds(engine::RectTransform* space, engine::RectTransform* of, Vector2& lo, Vector2& hi) {
    engine::Matrix2D toLocal = space->worldToLocal();
    if (!toLocal.invertible) return false;
    auto corners = of->GetWorldCorners();
    lo = hi = toLocal.Apply(corners[0]);
    for (auto& c : corners) {
        Vector2 p = toLocal.Apply(c);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return true;
}
}  // namespace

bool CoverWorldRect(engine::RectTransform* area, engine::RectTransform* space, engine::RectTransform* target) {
    Vector2 lo, hi;
    // The bounds are worked out before the first setter runs, so a failure leaves the area where
    // it was.
    if (!area || !space || !target || !LocalBounds(space, target, lo, hi)) return false;
    // Anchored at the pivot of `space`, the anchored position is a point of its local space.
    area->SetAnchorMin(space->pivot());
    area->SetAnchorMax(space->pivot());
    area->SetPivot({0.5f, 0.5f});
    area->SetLocalScale({1, 1, 1});
    area->SetLocalRotation(0);
    // With both anchors on one point the size delta is the full size, and with the centred pivot
    // the midpoint is the position: lo (10, 20) and hi (110, 60) give a size of (100, 40) at (60,
    // 40).
    area->SetSizeDelta(hi - lo);
    area->SetAnchoredPosition((lo + hi) * 0.5f);
    return true;
}

GuideMask* GuideMask::Self() { return engine::CurrentServices().Get<SelfSlot>().self.get(); }

void GuideMask::Init() {
    if (engine::GameObject* area = gameObject()->Find("TargetArea")) _targetArea = area->transform();
    engine::CurrentServices().Get<SelfSlot>().self = this;
    Close();
}

void GuideMask::Play(engine::RectTransform* target) {
    gameObject()->SetActive(true);
    engine::RectTransform* area = _targetArea.get();
    if (!target || !area || !CoverWorldRect(area, transform(), target)) {
        Close();
        return;
    }
    _target = area;
    RefreshTargetBounds();
}

void GuideMask::Close() { gameObject()->SetActive(false); }

void GuideMask::RefreshTargetBounds() {
    Vector2 lo{0, 0}, hi{0, 0};
    engine::RectTransform* t = _target.get();
    // Without an active area the hole shrinks to a point, so nothing of the layer stays open.
    if (!(t && t->gameObject()->activeInHierarchy() && LocalBounds(transform(), t, lo, hi))) lo = hi = {0, 0};
    // The mesh is rebuilt only when the hole really moved, since this runs each frame.
    if (lo.x != _targetMin.x || lo.y != _targetMin.y || hi.x != _targetMax.x || hi.y != _targetMax.y) {
        _targetMin = lo;
        _targetMax = hi;
        SetVerticesDirty();
    }
}

void GuideMask::OnPopulateMesh(engine::UIMesh& mesh) const {
    mesh.Clear();
    engine::Rect r = transform()->rect();
    Vector2 uv{0, 0};
    engine::Color c = drawColor();
    float x0 = _targetMin.x, y0 = _targetMin.y, x1 = _targetMax.x, y1 = _targetMax.y;
    // Vertices 0, 3, 5 and 7 are the outer corners, 1, 2, 4 and 6 the hole's. The triangle indices
    // below rely on this order.
    mesh.AddVert({r.xMin(), r.yMin()}, c, uv);  // 0
    mesh.AddVert({x0, y0}, c, uv);              // 1
    mesh.AddVert({x1, y0}, c, uv);              // 2
    mesh.AddVert({r.xMax(), r.yMin()}, c, uv);  // 3
    mesh.AddVert({x1, y1}, c, uv);              // 4
    mesh.AddVert({r.xMax(), r.yMax()}, c, uv);  // 5
    mesh.AddVert({x0, y1}, c, uv);              // 6
    mesh.AddVert({r.xMin(), r.yMax()}, c, uv);  // 7
    // Four strips around the hole: bottom, right, top, left.
    mesh.AddTriangle(0, 1, 2);
    mesh.AddTriangle(2, 3, 0);
    mesh.AddTriangle(3, 2, 4);
    mesh.AddTriangle(4, 5, 3);
    mesh.AddTriangle(6, 7, 5);
    mesh.AddTriangle(5, 4, 6);
    mesh.AddTriangle(7, 6, 1);
    mesh.AddTriangle(1, 0, 7);
}

// True means the mask takes the tap, false that it falls through the hole. With no active area, or
// one scaled to nothing, the mask blocks everywhere.
bool GuideMask::IsRaycastLocationValid(Vector2 screenPoint) const {
    engine::RectTransform* area = _targetArea.get();
    if (!area || !area->gameObject()->activeInHierarchy()) return true;
    engine::Matrix2D toLocal = area->worldToLocal();
    if (!toLocal.invertible) return true;
    return !area->rect().Contains(toLocal.Apply(engine::ScreenToWorld(screenPoint)));
}

const engine::PropertyList<GuideMask>& GuideMask::Fields() {
    static const engine::PropertyList<GuideMask> list = engine::PropertyList<GuideMask>(engine::Graphic::Fields());
    return list;
}
const engine::PropertyListBase* GuideMask::Properties() const { return &Fields(); }
