/*
 * Provides float value types for points, colours, rectangles and 2D transforms, with a few scalar
 * helpers for angles and easing. Matrices act on column vectors, so in a product the right-hand
 * transform applies first; Apply, operator*, Inverse and TRS share that layout and have to change
 * together. Functions take angles in degrees, and positive ones turn counterclockwise with y
 * pointing up. The equality operators compare floats exactly, without tolerance.
 */
#pragma once
// Small value types shared by every module: vectors, colours, rectangles and the 2D affine matrix.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

struct Vector2 {
    float x = 0, y = 0;
    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // The divisor is not checked, so callers must rule out zero themselves.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
    Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
    // t is not clamped, here or in the other Lerp functions: from 0 to 10, t = 1.5 gives 15. Use
    // Clamp01 first where overshoot is unwanted.
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
};

struct Vector3 {
    float x = 0, y = 0, z = 0;
    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Deliberately usable as an implicit conversion: a Vector2 can be passed where a Vector3 is
    // expected and gets z = 0.
    constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}
    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 xy() const { return {x, y}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
};

// Linear colour with components in [0, 1] (not premultiplied).
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    // Multiplies channel by channel, alpha included, so white leaves a colour unchanged. Nothing
    // is clamped.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

// Axis-aligned rectangle: x, y is the lower-left corner (y grows upwards, as in the canvas).
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr Vector2 size() const { return {width, height}; }
    // The lower and left edges belong to the rectangle, the upper and right ones do not, so a
    // point on an edge shared by two neighbours hits just one. With x = 0 and width = 10, 0 is
    // inside and 10 is not; a zero width or height contains nothing.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    constexpr bool operator==(const Rect&) const = default;
};

// 2D affine transform: [a c tx; b d ty; 0 0 1]. Maps local points to parent (or world) points.
struct Matrix2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    // False when the transform collapses an axis (a zero scale); such an object cannot be hit.
    bool invertible = true;

    constexpr Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out the translation, for directions and offsets that must not shift with the origin.
    constexpr Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    // (A * B).Apply(p) equals A.Apply(B.Apply(p)) up to rounding, so a world matrix is parent *
    // local. If the left one moves by (10, 0) and the right one scales by 2, (1, 0) becomes (2, 0)
    // and then (12, 0).
    constexpr Matrix2D operator*(const Matrix2D& o) const {
        Matrix2D m;
        m.a = a * o.a + c * o.b;
        m.b = b * o.a + d * o.b;
        m.c = a * o.c + c * o.d;
        m.d = b * o.c + d * o.d;
        m.tx = a * o.tx + c * o.ty + tx;
        m.ty = b * o.tx + d * o.ty + ty;
        // One collapsed factor collapses the whole product, so the flag must carry through.
        m.invertible = invertible && o.invertible;
        return m;
    }
    float Determinant() const { return a * d - b * c; }
    // Inverse; sets invertible = false (and returns identity) when the determinant is zero.
    Matrix2D Inverse() const {
        float det = Determinant();
        Matrix2D m;
        // Tiny determinants count as zero too, which keeps 1 / det bounded: a uniform scale of
        // 0.0000001 gives 1e-14 and is refused. Callers must check the flag, since the identity
        // returned would otherwise pass for a real inverse.
        if (!invertible || std::fabs(det) < 1e-12f) { m.invertible = false; return m; }
        float inv = 1.0f / det;
        m.a = d * inv; m.b = -b * inv; m.c = -c * inv; m.d = a * inv;
        // Uses the entries inverted just above, so it must come after them. Undoing a scale of 2
        // and a move of 10 gives a = 0.5 and tx = -5, which takes 12 back to 1.
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }
    // Scales first, then rotates, then translates. At 90 degrees with scale (2, 1), the point (1,
    // 0) goes to about (0, 2) before t is added.
    static Matrix2D TRS(Vector2 t, float rotationDegrees, Vector2 s) {
        float r = rotationDegrees * 3.14159265358979323846f / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        Matrix2D m;
        m.a = cs * s.x; m.b = sn * s.x; m.c = -sn * s.y; m.d = cs * s.y; m.tx = t.x; m.ty = t.y;
        return m;
    }
};

inline constexpr float Deg2Rad = 3.14159265358979323846f / 180.0f;
inline constexpr float Rad2Deg = 180.0f / 3.14159265358979323846f;
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// Angle in [0, 360).
inline float WrapAngle(float deg) {
    // fmod keeps the sign, so -90 stays -90 and becomes 270 by the next step.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which would break the half-open
    // range.
    if (r >= 360.0f) r -= 360.0f;
    return r;
}

// Critically damped approach to `target` with smoothing time `smoothTime` over `dt`; `velocity` is the state
// kept between calls. Never passes the target (it stops there with no velocity).
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) with a polynomial; for x >= 0 it stays between 0 and 1, so a long frame
    // does not make the motion blow up.
    float e = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    // temp has already taken in the old velocity; computing it after this line would use the new
    // one and change the curve.
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step crossed the target from either side: going from 0 to 10, an out of 10.2
    // compares true with true, and from 10 to 0, an out of -0.1 compares false with false.
    // Clearing the velocity keeps the next call from carrying on past the target.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace engine
