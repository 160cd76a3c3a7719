#pragma once
// Easing curves: map the linear progress t in [0, 1] of a tween to the eased progress. Every curve gives
// exactly 0 at t = 0 and exactly 1 at t = 1 (Back and Elastic overshoot in between).
namespace engine::tween {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Flash,  // a quick flash up to the end value in the first half, then held there
};

// What a tween eases with unless told otherwise (sequences run their timeline linearly).
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased progress for `t`; t outside [0, 1] is clamped.
float Evaluate(Ease ease, float t);

}  // namespace engine::tween
