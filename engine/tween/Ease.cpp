#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine::tween {
namespace {

constexpr double kPi = 3.14159265358979323846;
// How far Back swings past its ends; the two-sided curve swings wider so each half still shows it.
constexpr double kBackOvershoot = 1.70158;
constexpr double kBackOvershootInOut = kBackOvershoot * 1.525;
// Elastic's period as a fraction of the curve; the two-sided curve uses a longer one for the same reason.
constexpr double kElasticPeriod = 0.3;
constexpr double kElasticPeriodInOut = 0.45;

// Each family is written once, as its "in" curve (Bounce as its "out" curve, the shape people know);
// the other two are mirrored from it in Shape().
double InSine(double t) { return 1 - std::cos(t * kPi / 2); }
double InPower(double t, int power) { return std::pow(t, power); }
double InExpo(double t) { return t <= 0 ? 0 : std::pow(2.0, 10 * t - 10); }
double InCirc(double t) { return 1 - std::sqrt(std::max(0.0, 1 - t * t)); }
double InBack(double t, double overshoot) { return t * t * ((overshoot + 1) * t - overshoot); }
double InElastic(double t, double period) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::pow(2.0, 10 * t - 10) * std::sin((t - 1 - period / 4) * 2 * kPi / period);
}
double OutBounce(double t) {
    constexpr double k = 7.5625, w = 2.75;  // parabola steepness, and the width unit of the four bounces
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) { t -= 1.5 / w; return k * t * t + 0.75; }
    if (t < 2.5 / w) { t -= 2.25 / w; return k * t * t + 0.9375; }
    t -= 2.625 / w;
    return k * t * t + 0.984375;
}
double InBounce(double t) { return 1 - OutBounce(1 - t); }
// A flash: up to the end value within the first half, then held.
double Flash(double t) { return t < 0.5 ? std::sin(t * kPi) : 1; }

enum class Side { In, Out, InOut };

// out(t) = 1 - in(1 - t); in-out runs `in` over the first half and `out` over the second.
template <class In>
double Shape(Side side, double t, In in) {
    switch (side) {
        case Side::In: return in(t);
        case Side::Out: return 1 - in(1 - t);
        case Side::InOut: return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
    return t;
}

double Eased(Ease ease, double t) {
    if (ease == Ease::Linear) return t;
    if (ease == Ease::Flash) return Flash(t);
    const int index = int(ease) - int(Ease::InSine);
    const Side side = Side(index % 3);
    switch (index / 3) {
        case 0: return Shape(side, t, InSine);
        case 1: return Shape(side, t, [](double x) { return InPower(x, 2); });
        case 2: return Shape(side, t, [](double x) { return InPower(x, 3); });
        case 3: return Shape(side, t, [](double x) { return InPower(x, 4); });
        case 4: return Shape(side, t, [](double x) { return InPower(x, 5); });
        case 5: return Shape(side, t, InExpo);
        case 6: return Shape(side, t, InCirc);
        case 7: {
            const double s = side == Side::InOut ? kBackOvershootInOut : kBackOvershoot;
            return Shape(side, t, [s](double x) { return InBack(x, s); });
        }
        case 8: {
            const double p = side == Side::InOut ? kElasticPeriodInOut : kElasticPeriod;
            return Shape(side, t, [p](double x) { return InElastic(x, p); });
        }
        case 9: return Shape(side, t, InBounce);
    }
    return t;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The ends are exact for every curve, so a finished tween sits exactly on its end value.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    return float(Eased(ease, t));
}

}  // namespace engine::tween
