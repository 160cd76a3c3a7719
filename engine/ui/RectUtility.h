#pragma once
// Conversions between screen pixels, world (canvas) space and a rect's local space. Screen-space canvases have
// an identity camera: world = screen / scale factor.
#include <optional>

#include "engine/core/Math.h"

namespace engine {

class RectTransform;

namespace RectTransformUtility {
// The screen point in `rect`'s local space (relative to its pivot); nothing when the rect cannot be inverted
// (a zero x or y scale somewhere above it).
std::optional<Vector2> ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint);
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
// A world point in screen pixels.
Vector2 WorldToScreenPoint(Vector3 world);
Vector2 ScreenToWorldPoint(Vector2 screenPoint);
// The axis-aligned bounds of `child`'s corners in `root`'s local space (nothing when root cannot be inverted).
std::optional<Rect> CalculateRelativeRectTransformBounds(const RectTransform* root, const RectTransform* child);
// The bounds of a rect's world corners.
Rect WorldBounds(const RectTransform* rect);
}  // namespace RectTransformUtility

}  // namespace engine
