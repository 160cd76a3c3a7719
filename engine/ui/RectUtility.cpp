/*
 * Converts points between screen, world and rect-local space, and derives axis-aligned bounds from
 * world corners. Containment is tested in local space, so it also holds for rotated rects.
 */
#include "engine/ui/RectUtility.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"

namespace engine::RectTransformUtility {

std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint) {
    if (!rect) return std::nullopt;
    Matrix2D inv = rect->worldToLocal();
    // A rect scaled to zero has no inverse, so it yields no point and contains none.
    if (!inv.invertible) return std::nullopt;
    return inv.Apply(ScreenToWorld(screenPoint));
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    auto local = ScreenPointToLocalPointInRectangle(rect, screenPoint);
    return local && rect->rect().Contains(*local);
}

Vector2 WorldToScreenPoint(Vector3 world) { return WorldToScreen(world.xy()); }
Vector2 ScreenToWorldPoint(Vector2 screenPoint) { return ScreenToWorld(screenPoint); }

namespace {
// Smallest axis-aligned box around the corners, in whatever order they come; a unit square turned
// 45 degrees gives about 1.41 by 1.41.
Rect Bounds(const std::array<Vector2, 4>& c) {
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

std::optional<Rect> CalculateRelativeRectTransformBounds(const RectTransform* root, const RectTransform* child) {
    if (!root || !child) return std::nullopt;
    Matrix2D inv = root->worldToLocal();
    if (!inv.invertible) return std::nullopt;
    auto c = child->GetWorldCorners();
    // Corners are mapped before bounding, because boxing them in world space first would inflate
    // the result under a rotated root.
    for (auto& p : c) p = inv.Apply(p);
    return Bounds(c);
}

Rect WorldBounds(const RectTransform* rect) {
    if (!rect) return {};
    return Bounds(rect->GetWorldCorners());
}

}  // namespace engine::RectTransformUtility
