/*
 * Pointer events and LateUpdate both move the content through its anchored position, and both take
 * their limits from CalculateOffset. OnBeginDrag records where a drag started, and OnDrag places
 * the content relative to that start. While the drag lasts LateUpdate samples its speed; once
 * dragging_ is false it uses that speed to coast, or pulls the content back into bounds. These
 * paths end in SetContentAnchoredPosition, which keeps switched-off axes still and fires
 * onValueChanged. SetNormalizedAxis moves the content on its own.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Clock.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiProps.h"

namespace engine {

namespace {
float Axis(const Vector2& v, int a) { return a == 0 ? v.x : v.y; }
float& AxisRef(Vector2& v, int a) { return a == 0 ? v.x : v.y; }

// Pull-back of an elastic content: the overstretch grows ever slower with the view size.
float RubberDelta(float overStretching, float viewSize) {
    // A view without size would mean a division by zero below.
    if (viewSize <= 0) return 0;
    // The result has the sign of the overstretch and stays below viewSize: 100 past the edge of a
    // 200 view gives 1 - 1 / 1.275 = 0.216, so about 43.
    return (1 - (1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1))) * viewSize * (overStretching < 0 ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::viewRect() const {
    RectTransform* v = viewport_.get();
    return v ? v : transform();
}

Rect ScrollRect::ViewBounds() const { return viewRect()->rect(); }

Rect ScrollRect::ContentBounds() const {
    RectTransform* c = content_.get();
    if (!c) return {};
    auto b = RectTransformUtility::CalculateRelativeRectTransformBounds(viewRect(), c);
    if (!b) return {};
    Rect r = *b;
    // A content smaller than the view counts as the view's size, placed around the content's pivot.
    Rect view = ViewBounds();
    Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        float size = a == 0 ? r.width : r.height, vsize = a == 0 ? view.width : view.height;
        float excess = vsize - size;
        if (excess > 0) {
            float& pos = a == 0 ? r.x : r.y;
            // View 100, content 60, pivot 0.5: the start moves back by 20 and the size becomes
            // 100. With pivot 0 the added space lies wholly on the far side.
            pos -= excess * Axis(pivot, a);
            (a == 0 ? r.width : r.height) = vsize;
        }
    }
    return r;
}

// The move that brings the content back over the view after a shift by `delta`; zero where no gap
// opens. View 0 to 100 and content 0 to 300: delta 20 gives -20, delta -250 puts the far edge at
// 50 and gives 50. ContentBounds grows a small content to the view's size, so one axis has a gap
// at one edge at most.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (movementType == MovementType::Unrestricted) return offset;
    Rect view = ViewBounds(), content = ContentBounds();
    for (int a = 0; a < 2; ++a) {
        if ((a == 0 && !horizontal) || (a == 1 && !vertical)) continue;
        float cmin = Axis(content.min(), a) + Axis(delta, a), cmax = Axis(content.max(), a) + Axis(delta, a);
        float minOffset = Axis(view.min(), a) - cmin;
        float maxOffset = Axis(view.max(), a) - cmax;
        if (minOffset < -0.001f) AxisRef(offset, a) = minOffset;
        else if (maxOffset > 0.001f) AxisRef(offset, a) = maxOffset;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    // An unchanged position fires no event, for example when the content is held at a limit.
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::horizontalNormalizedPosition() const {
    Rect view = ViewBounds(), content = ContentBounds();
    // With nothing hidden the division below has no usable divisor, so the answer is one of the
    // two ends.
    if (content.width <= view.width || std::fabs(content.width - view.width) < 1e-4f)
        return view.xMin() > content.xMin() ? 1.0f : 0.0f;
    // View 0 to 100 and content -50 to 250 gives 50 / 200 = 0.25.
    return (view.xMin() - content.xMin()) / (content.width - view.width);
}

float ScrollRect::verticalNormalizedPosition() const {
    Rect view = ViewBounds(), content = ContentBounds();
    if (content.height <= view.height || std::fabs(content.height - view.height) < 1e-4f)
        return view.yMin() > content.yMin() ? 1.0f : 0.0f;
    return (view.yMin() - content.yMin()) / (content.height - view.height);
}

// Finds where the content's min edge must lie for `v` and shifts by the difference: with 200
// hidden, 0.5 puts it 100 before the view's min edge. `v` is not clamped, and the horizontal and
// vertical switches are not consulted here.
void ScrollRect::SetNormalizedAxis(float v, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    Rect view = ViewBounds(), content = ContentBounds();
    float hidden = (axis == 0 ? content.width - view.width : content.height - view.height);
    float minPos = Axis(view.min(), axis) - v * hidden;
    float shift = minPos - Axis(content.min(), axis);
    // Content space and view space agree up to the content's parent transform (usually the viewport itself).
    Vector2 p = c->anchoredPosition();
    AxisRef(p, axis) += shift;
    if (std::fabs(shift) > 0.01f) {
        Vector2 cur = c->anchoredPosition();
        c->SetAnchoredPosition(p);
        if (!(cur == p)) onValueChanged.Invoke(normalizedPosition());
        // Leftover inertia would carry the content away from the position just set.
        velocity_ = {};
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != 0) return;
    // A press stops a coasting content even when no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !content_) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position);
    if (!local) return;
    pointerStartLocal_ = *local;
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
    // The next LateUpdate then takes no speed sample and only records the position.
    hasPrev_ = false;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != 0 || !isActiveAndEnabled() || !content_) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position);
    if (!local) return;
    Vector2 delta = *local - pointerStartLocal_;
    Vector2 pos = contentStartPosition_ + delta;
    // ContentBounds is measured at the current position, so only the difference to the wanted one
    // is passed.
    Vector2 offset = CalculateOffset(pos - content_->anchoredPosition());
    pos += offset;
    if (movementType == MovementType::Elastic) {
        Rect view = ViewBounds();
        // `pos` is back in bounds here; subtracting the damped overstretch lets it stick out
        // again, by less than the pointer moved.
        if (offset.x != 0) pos.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) pos.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != 0) return;
    // velocity_ is kept, so LateUpdate carries on with the speed of the drag.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (!(offset == Vector2{}) || !(velocity_ == Vector2{}))) {
        Vector2 pos = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            float& v = AxisRef(velocity_, a);
            // Tested before inertia, so the pull-back also works with inertia switched off.
            if (movementType == MovementType::Elastic && Axis(offset, a) != 0) {
                float p = Axis(pos, a);
                AxisRef(pos, a) = SmoothDamp(p, p + Axis(offset, a), v, elasticity, dt);
                if (std::fabs(v) < 1) v = 0;
            } else if (inertia) {
                // The power of dt makes the decay independent of the frame rate: two steps of 0.5
                // s at 0.135 multiply by 0.367 each, 0.135 together.
                v *= std::pow(decelerationRate, dt);
                if (std::fabs(v) < 1) v = 0;
                AxisRef(pos, a) += v * dt;
            } else {
                v = 0;
            }
        }
        if (movementType == MovementType::Clamped) {
            // Checks the position after the coasting step, so a fast content stops at the edge
            // within the same frame.
            Vector2 o = CalculateOffset(pos - c->anchoredPosition());
            pos += o;
        }
        SetContentAnchoredPosition(pos);
    }
    if (dragging_ && inertia) {
        Vector2 pos = c->anchoredPosition();
        if (hasPrev_) {
            Vector2 newVelocity = (pos - prevPosition_) / dt;
            // The share of the new speed is dt * 10: a fifth at 0.02 s, all of it from 0.1 s on.
            // This evens out single jerky frames.
            velocity_ = Vector2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
        }
    }
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
}

}  // namespace engine

template <>
struct engine::EnumNames<engine::ScrollRect::MovementType> {
    // Same order as the enumerators of MovementType.
    static constexpr std::array names{"Unrestricted", "Elastic", "Clamped"};
};

namespace engine {

const PropertyList<ScrollRect>& ScrollRect::Fields() {
    static const PropertyList<ScrollRect> list = PropertyList<ScrollRect>()
        .Field("content", &ScrollRect::content_)
        .Field("viewport", &ScrollRect::viewport_)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate);
    return list;
}
const PropertyListBase* ScrollRect::Properties() const { return &Fields(); }


}  // namespace engine
