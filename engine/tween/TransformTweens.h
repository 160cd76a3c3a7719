#pragma once
// Tweens of a RectTransform: anchored position, local and world position, scale, z rotation, shake, path.
// Each is bound to the transform (dies with it; found by Kill(rect)) and reads its start when it starts.
// A null transform gives an empty handle and a warning.
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {
class RectTransform;
}

namespace engine::tween {

// --- Anchored position ---
Tween DOAnchorPos(RectTransform* rect, Vector2 to, float duration);
Tween DOAnchorPosX(RectTransform* rect, float to, float duration);
Tween DOAnchorPosY(RectTransform* rect, float to, float duration);

// --- Local and world position ---
Tween DOLocalMove(RectTransform* rect, Vector3 to, float duration);
Tween DOLocalMoveX(RectTransform* rect, float to, float duration);
Tween DOLocalMoveY(RectTransform* rect, float to, float duration);
Tween DOMove(RectTransform* rect, Vector3 to, float duration);  // world position of the pivot

// --- Local scale ---
Tween DOScale(RectTransform* rect, float to, float duration);   // (to, to, to)
Tween DOScale(RectTransform* rect, Vector3 to, float duration);

// --- Z rotation (degrees) ---
enum class RotateMode {
    Fast,           // the shortest way round to the angle (at most half a turn)
    FastBeyond360,  // from the current angle to the value as given: 0 -> 720 is two full turns
};
Tween DOLocalRotate(RectTransform* rect, float z, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotate(RectTransform* rect, float z, float duration, RotateMode mode = RotateMode::Fast);  // world angle

// --- Shake of the anchored position ---
// Moves `vibrato` times a second to points around the start, each roughly opposite the last (turned by up
// to `randomness` degrees, drawn from engine::Random), at most `strength` away on each axis; ends on the
// start. With fadeOut the swings shrink to nothing by the end; with snapping positions are whole pixels.
Tween DOShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween DOShakeAnchorPos(RectTransform* rect, float duration, float strength, int vibrato = 10,
                       float randomness = 90, bool snapping = false, bool fadeOut = true);

// --- Path through points (Catmull-Rom), at an even speed along the curve ---
// From where the transform is, through every point, ending exactly on the last one. `resolution` is the
// number of samples per segment used to measure the curve.
Tween DOPath(RectTransform* rect, std::vector<Vector3> points, float duration, int resolution = 10);  // world
Tween DOLocalPath(RectTransform* rect, std::vector<Vector3> points, float duration, int resolution = 10);

}  // namespace engine::tween
