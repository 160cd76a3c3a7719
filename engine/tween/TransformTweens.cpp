/*
 * Builds the tweens that move, scale, turn and shake a RectTransform. Plain properties share one
 * route: a getter and a setter bound to a Ref are wrapped in a value core, which is then launched.
 * Shakes and paths have their own cores, which work out a table of points in Startup, from where
 * the transform stands at that moment, and read it back in Apply by eased progress, so Startup has
 * to come first. A null rect is handed to Missing before a core is made, and later steps test the
 * Ref before they touch the transform.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {
namespace {

using detail::Launch;
using detail::MakeValue;
using detail::Missing;

// A value of the transform through a getter and a setter that both check the transform is still there.
template <class T, class Get, class Set>
Tween RectValue(RectTransform* rect, T to, float duration, Get get, Set set) {
    // Both lambdas hold their own copy of the Ref, not the raw pointer, because the tween can
    // outlive the transform. Once it is gone, the getter yields a default value and the setter
    // does nothing. Callers deal with a null rect before they get here.
    Ref<RectTransform> r(rect);
    auto core = MakeValue<T>([r, get]() -> T { return r ? get(*r.get()) : T{}; },
                             [r, set](const T& v) {
                                 if (r) set(*r.get(), v);
                             },
                             to, duration);
    return Launch(core, rect);
}

// The rotation: the shortest way to the angle, or literally from the start to the value.
Tween Rotate(RectTransform* rect, float z, float duration, RotateMode mode, bool world) {
    if (!rect) return Missing(world ? "DORotate" : "DOLocalRotate");
    Ref<RectTransform> r(rect);
    auto core = MakeValue<float>([r]() { return r ? r->localRotation() : 0.0f; },
                                 [r](const float& v) {
                                     if (r) r->SetLocalRotation(v);
                                 },
                                 z, duration);
    // Adjusts the end value against the start, both in local degrees. The world step has to come
    // first, since the shortest way is measured between local angles: under a parent turned by 30,
    // a world target of 90 becomes 60.
    core->prepare = [r, mode, world](float& start, float& end) {
        // A world angle becomes a local one under the parent's rotation as it is now.
        if (world && r) end -= r->rotation() - r->localRotation();
        // remainder gives a turn between -180 and 180. From 350 to 10 the difference is -340,
        // which becomes 20, so the tween runs to 370 and not back through 180. In other modes the
        // end stays as given, so 720 from 0 makes two full turns.
        if (mode == RotateMode::Fast) end = start + float(std::remainder(double(end) - start, 360.0));
    };
    return Launch(core, rect);
}

// Shakes the anchored position around its starting point by gliding between random offsets, all
// drawn in Startup. Apply is then a plain lookup, and the same progress gives the same position.
class ShakeCore : public detail::LeafCore {
public:
    Ref<RectTransform> rect;
    Vector2 strength;
    // Swings per second; Startup multiplies it by the duration.
    int vibrato = 10;
    // Width in degrees of the random spread around the reverse direction, clamped to 0 to 360.
    float randomness = 90;
    bool snapping = false;
    bool fadeOut = true;

protected:
    void Startup() override {
        if (!rect) return;
        start_ = rect->anchoredPosition();
        // The number of segments: vibrato 10 over 0.5 seconds gives 5, with 6 offsets. At least 2,
        // so that one offset lies between the two zero ends and a very short shake still moves.
        const int n = std::max(2, int(std::lround(vibrato * duration)));
        offsets_.assign(n + 1, Vector2{});  // the first and the last are the start itself
        const float spread = std::clamp(randomness, 0.0f, 360.0f);
        float angle = Random::Range(0.0f, 360.0f);
        for (int i = 1; i < n; ++i) {
            // Shrinks the swings towards the end: with 5 segments the factors are 0.8, 0.6, 0.4
            // and 0.2.
            const float fade = fadeOut ? float(n - i) / float(n) : 1.0f;
            offsets_[i] = {std::cos(angle * Deg2Rad) * strength.x * fade, std::sin(angle * Deg2Rad) * strength.y * fade};
            // A randomness of 90 adds 135 to 225 degrees; 0 makes the shake go back and forth
            // along one line.
            angle += 180.0f + Random::Range(-spread / 2, spread / 2);  // roughly back across the start
        }
    }
    void Apply(float eased) override {
        if (!rect || offsets_.empty()) return;
        // Puts back the exact start, without snapping, so the shake leaves no drift. Curves that
        // overshoot 0 or 1 also land here, which keeps the lookup below within the table.
        if (eased <= 0 || eased >= 1) {
            rect->SetAnchoredPosition(start_);
            return;
        }
        const int n = int(offsets_.size()) - 1;
        // Progress measured in segments. With 5 of them, 0.5 gives 2.5: segment 2, halfway from
        // offset 2 to offset 3.
        const float q = eased * float(n);
        const int seg = std::clamp(int(std::floor(q)), 0, n - 1);
        Vector2 p = start_ + Vector2::Lerp(offsets_[seg], offsets_[seg + 1], q - float(seg));
        // Rounds the final position, not the offset, so a fractional start still gives whole
        // coordinates during the shake.
        if (snapping) p = {std::round(p.x), std::round(p.y)};
        rect->SetAnchoredPosition(p);
    }

private:
    Vector2 start_;
    std::vector<Vector2> offsets_;
};

// Moves along a smooth curve through the given points. Startup samples the curve and sums up its
// length; Apply turns progress into a distance and looks for the samples on either side of it.
class PathCore : public detail::LeafCore {
public:
    Ref<RectTransform> rect;
    bool world = true;
    std::vector<Vector3> points;
    int resolution = 10;

protected:
    void Startup() override {
        if (!rect) return;
        std::vector<Vector3> knots;
        knots.reserve(points.size() + 1);
        // The current position becomes the first knot, so the path starts where the transform is
        // when the tween starts up. With no points given it is the sole knot, and Apply keeps the
        // transform there.
        knots.push_back(world ? rect->position() : rect->localPosition());
        knots.insert(knots.end(), points.begin(), points.end());
        samples_.clear();
        const int m = int(knots.size());
        const int res = std::max(1, resolution);
        for (int i = 0; i + 1 < m; ++i) {
            // The curve needs a neighbour on each side of a segment. At both ends the index is
            // clamped, so the end knot stands in for the one that doesn't exist.
            const Vector3& p0 = knots[std::max(i - 1, 0)];
            const Vector3& p3 = knots[std::min(i + 2, m - 1)];
            // Stops short of 1 because the next segment begins with that same point. Four knots at
            // resolution 10 give 30 samples here, plus the last knot added below.
            for (int k = 0; k < res; ++k) samples_.push_back(CatmullRom(p0, knots[i], knots[i + 1], p3, float(k) / res));
        }
        samples_.push_back(knots.back());
        distance_.assign(samples_.size(), 0.0f);
        // Running total of the straight distances between samples. It never decreases, which the
        // binary search in Apply relies on.
        for (size_t i = 1; i < samples_.size(); ++i) {
            const Vector3 d = samples_[i] - samples_[i - 1];
            distance_[i] = distance_[i - 1] + std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        }
    }
    void Apply(float eased) override {
        if (!rect || samples_.empty()) return;
        const float total = distance_.back();
        // The last knot is the answer for a finished tween and for a path without length, where a
        // share of the distance means nothing.
        Vector3 p = samples_.back();
        if (eased < 1 && total > 0) {
            // Even speed: the eased progress is a share of the curve's length.
            const float d = std::clamp(eased, 0.0f, 1.0f) * total;
            const size_t i = std::min<size_t>(
                std::upper_bound(distance_.begin(), distance_.end(), d) - distance_.begin(), samples_.size() - 1);
            // `i` is at least 1: the first distance is 0 and `d` isn't negative, so upper_bound
            // goes past index 0. The cap above covers a `d` that reaches the full length.
            const size_t a = i - 1;
            const float span = distance_[i] - distance_[a];
            // With distances 0, 10 and 30 and a progress of 0.5, `d` is 15: between samples 1 and
            // 2, a quarter of the way.
            p = Vector3::Lerp(samples_[a], samples_[i], span > 0 ? (d - distance_[a]) / span : 1.0f);
        }
        if (world) rect->SetPosition(p);
        else rect->SetLocalPosition(p);
    }

private:
    // Uniform Catmull-Rom between p1 and p2, with p0 and p3 as the neighbours.
    static Vector3 CatmullRom(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
        const float t2 = t * t, t3 = t2 * t;
        auto axis = [&](float a, float b, float c, float d) {
            // Gives b at t = 0 and c at t = 1, so the curve passes through each knot and
            // neighbouring segments meet there.
            return 0.5f * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 + (3 * b - a - 3 * c + d) * t3);
        };
        return {axis(p0.x, p1.x, p2.x, p3.x), axis(p0.y, p1.y, p2.y, p3.y), axis(p0.z, p1.z, p2.z, p3.z)};
    }
    std::vector<Vector3> samples_;
    std::vector<float> distance_;  // along the curve, from the start to each sample
};

// Shared by the world and the local variant. `world` must be set on the core before Launch, as it
// decides both which position Startup reads and which one Apply writes.
Tween Path(RectTransform* rect, std::vector<Vector3> points, float duration, int resolution, bool world) {
    if (!rect) return Missing(world ? "DOPath" : "DOLocalPath");
    auto core = std::make_shared<PathCore>();
    core->rect = rect;
    core->world = world;
    core->points = std::move(points);
    core->resolution = resolution;
    // A negative, infinite or NaN duration becomes 0.
    core->duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    return Launch(core, rect);
}

}  // namespace

Tween DOAnchorPos(RectTransform* rect, Vector2 to, float duration) {
    if (!rect) return Missing("DOAnchorPos");
    return RectValue<Vector2>(rect, to, duration, [](RectTransform& r) { return r.anchoredPosition(); },
                              [](RectTransform& r, Vector2 v) { r.SetAnchoredPosition(v); });
}
Tween DOAnchorPosX(RectTransform* rect, float to, float duration) {
    if (!rect) return Missing("DOAnchorPosX");
    // The setter reads the other coordinate afresh each time, so tweens of x and y can run on one
    // transform together without undoing each other.
    return RectValue<float>(rect, to, duration, [](RectTransform& r) { return r.anchoredPosition().x; },
                            [](RectTransform& r, float x) { r.SetAnchoredPosition({x, r.anchoredPosition().y}); });
}
Tween DOAnchorPosY(RectTransform* rect, float to, float duration) {
    if (!rect) return Missing("DOAnchorPosY");
    return RectValue<float>(rect, to, duration, [](RectTransform& r) { return r.anchoredPosition().y; },
                            [](RectTransform& r, float y) { r.SetAnchoredPosition({r.anchoredPosition().x, y}); });
}

Tween DOLocalMove(RectTransform* rect, Vector3 to, float duration) {
    if (!rect) return Missing("DOLocalMove");
    return RectValue<Vector3>(rect, to, duration, [](RectTransform& r) { return r.localPosition(); },
                              [](RectTransform& r, Vector3 v) { r.SetLocalPosition(v); });
}
Tween DOLocalMoveX(RectTransform* rect, float to, float duration) {
    if (!rect) return Missing("DOLocalMoveX");
    return RectValue<float>(rect, to, duration, [](RectTransform& r) { return r.localPosition().x; },
                            [](RectTransform& r, float x) {
                                // Reads the position as it is now, so changes made to y and z
                                // during the tween survive.
                                Vector3 p = r.localPosition();
                                r.SetLocalPosition({x, p.y, p.z});
                            });
}
Tween DOLocalMoveY(RectTransform* rect, float to, float duration) {
    if (!rect) return Missing("DOLocalMoveY");
    return RectValue<float>(rect, to, duration, [](RectTransform& r) { return r.localPosition().y; },
                            [](RectTransform& r, float y) {
                                Vector3 p = r.localPosition();
                                r.SetLocalPosition({p.x, y, p.z});
                            });
}
Tween DOMove(RectTransform* rect, Vector3 to, float duration) {
    if (!rect) return Missing("DOMove");
    return RectValue<Vector3>(rect, to, duration, [](RectTransform& r) { return r.position(); },
                              [](RectTransform& r, Vector3 v) { r.SetPosition(v); });
}

// Scales all three axes alike, z included; the Vector3 argument picks the overload below.
Tween DOScale(RectTransform* rect, float to, float duration) { return DOScale(rect, Vector3{to, to, to}, duration); }
Tween DOScale(RectTransform* rect, Vector3 to, float duration) {
    if (!rect) return Missing("DOScale");
    return RectValue<Vector3>(rect, to, duration, [](RectTransform& r) { return r.localScale(); },
                              [](RectTransform& r, Vector3 v) { r.SetLocalScale(v); });
}

// The angle is relative to the parent, so it goes in without the world conversion.
Tween DOLocalRotate(RectTransform* rect, float z, float duration, RotateMode mode) {
    return Rotate(rect, z, duration, mode, false);
}
Tween DORotate(RectTransform* rect, float z, float duration, RotateMode mode) {
    return Rotate(rect, z, duration, mode, true);
}

Tween DOShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut) {
    if (!rect) return Missing("DOShakeAnchorPos");
    auto core = std::make_shared<ShakeCore>();
    core->rect = rect;
    core->strength = strength;
    core->vibrato = vibrato;
    core->randomness = randomness;
    core->snapping = snapping;
    core->fadeOut = fadeOut;
    // Same rule as in Path. Startup multiplies the duration into a segment count, so it has to be
    // finite.
    core->duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    return Launch(core, rect);
}
Tween DOShakeAnchorPos(RectTransform* rect, float duration, float strength, int vibrato, float randomness,
                       bool snapping, bool fadeOut) {
    // One strength for both axes gives a round shake; different ones stretch it into an ellipse.
    return DOShakeAnchorPos(rect, duration, Vector2{strength, strength}, vibrato, randomness, snapping, fadeOut);
}

// The points are in world space; DOLocalPath takes them relative to the parent.
Tween DOPath(RectTransform* rect, std::vector<Vector3> points, float duration, int resolution) {
    return Path(rect, std::move(points), duration, resolution, true);
}
Tween DOLocalPath(RectTransform* rect, std::vector<Vector3> points, float duration, int resolution) {
    return Path(rect, std::move(points), duration, resolution, false);
}

}  // namespace engine::tween
