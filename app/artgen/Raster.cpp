/*
 * Builds shapes as signed distance functions and paints stacks of them into textures. A shape
 * pairs a function, negative inside and positive outside, with a bounding box; the combinations
 * wrap the functions of their parts and work out a new box. Paint sizes an image from those boxes,
 * visits only the pixels near a layer's box and turns distance into soft coverage, blending the
 * layers in list order. Lengths are in the caller's units with y up, and `ppu` sets how many
 * pixels one unit takes.
 */
#include "app/artgen/Raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace artgen {

namespace {

// Stands in for infinity but stays finite, so that sums and differences of box edges remain
// ordinary numbers.
constexpr float kHuge = 1e6f;
const Box2 kEverywhere{-kHuge, -kHuge, kHuge, kHuge};

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Len(Vector2 a) { return std::sqrt(Dot(a, a)); }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }
float Clamp01(float v) { return std::clamp(v, 0.f, 1.f); }

// Starts inside out, so the first point sets all four edges. An empty list gives the inverted box
// back.
Box2 BoxOf(const std::vector<Vector2>& pts) {
    Box2 b{kHuge, kHuge, -kHuge, -kHuge};
    for (auto p : pts) {
        b.x0 = std::min(b.x0, p.x);
        b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x);
        b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

// Needs at least one point, since it reads v[0] at once. It keeps the smallest squared distance to
// an edge and takes the root only at the end; either winding works.
float PolygonDistance(const std::vector<Vector2>& v, Vector2 p) {
    float d = Dot(p - v[0], p - v[0]);
    float s = 1;
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e = v[j] - v[i];
        Vector2 w = p - v[i];
        // Clamping keeps the nearest point on the edge itself. The tiny floor prevents a division
        // by zero when two neighbouring points coincide.
        Vector2 b = w - e * Clamp01(Dot(w, e) / std::max(Dot(e, e), 1e-9f));
        d = std::min(d, Dot(b, b));
        // Flips the sign when a horizontal ray from p crosses this edge. Testing one end with >=
        // and the other with < counts a corner shared by two edges once, not twice.
        bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

}  // namespace

// Zero anywhere inside. For a box from 0 to 10 both ways, the point (13, 14) gives 3 and 4, so 5.
float Box2::Distance(Vector2 p) const {
    float dx = std::max({x0 - p.x, 0.f, p.x - x1});
    float dy = std::max({y0 - p.y, 0.f, p.y - y1});
    return std::sqrt(dx * dx + dy * dy);
}

Box2 Join(const Box2& a, const Box2& b) {
    return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}

// Gives channels from 0 to 1, not multiplied by alpha: 0xFF8FB5 becomes about 1, 0.56, 0.71.
Rgba Hex(unsigned rgb, float alpha) {
    return {float((rgb >> 16) & 255) / 255.f, float((rgb >> 8) & 255) / 255.f, float(rgb & 255) / 255.f, alpha};
}
Rgba Mix(Rgba x, Rgba y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}
// Up to 1 the factor darkens; above 1 it moves towards white, so 1.25 goes a quarter of the way
// and 2 or more is white. Alpha is kept.
Rgba Shade(Rgba c, float f) {
    if (f <= 1) return {c.r * f, c.g * f, c.b * f, c.a};
    return Mix(c, {1, 1, 1, c.a}, std::min(f - 1, 1.f));
}

// --- Primitives ---
Sdf Circle(Vector2 c, float r) {
    return {[=](Vector2 p) { return Len(p - c) - r; }, {c.x - r, c.y - r, c.x + r, c.y + r}};
}

Sdf Ellipse(Vector2 c, float rx, float ry) {
    if (std::abs(rx - ry) < 1e-3f) return Circle(c, rx);
    // A close estimate: the implicit function divided by its gradient's length.
    return {[=](Vector2 p) {
                Vector2 q = p - c;
                float k0 = std::sqrt((q.x / rx) * (q.x / rx) + (q.y / ry) * (q.y / ry));
                float k1 = std::sqrt((q.x / (rx * rx)) * (q.x / (rx * rx)) + (q.y / (ry * ry)) * (q.y / (ry * ry)));
                // At the centre both terms vanish, and this answer avoids dividing zero by zero.
                if (k1 < 1e-9f) return -std::min(rx, ry);
                return k0 * (k0 - 1) / k1;
            },
            {c.x - rx, c.y - ry, c.x + rx, c.y + ry}};
}

// Rounding eats into the box and never widens it, and it is capped at the shorter half side. With
// half 10 and round 4, a point 13 to the right of the centre gives 13 - 10 + 4 = 7, less 4, so 3.
Sdf Box(Vector2 c, Vector2 half, float round) {
    round = std::min({round, half.x, half.y});
    return {[=](Vector2 p) {
                float qx = std::abs(p.x - c.x) - half.x + round;
                float qy = std::abs(p.y - c.y) - half.y + round;
                float outside = Len({std::max(qx, 0.f), std::max(qy, 0.f)});
                return outside + std::min(std::max(qx, qy), 0.f) - round;
            },
            {c.x - half.x, c.y - half.y, c.x + half.x, c.y + half.y}};
}

Sdf Capsule(Vector2 a, Vector2 b, float ra, float rb) {
    Box2 bounds = Join({a.x - ra, a.y - ra, a.x + ra, a.y + ra}, {b.x - rb, b.y - rb, b.x + rb, b.y + rb});
    Vector2 pb = b - a;
    float h = Dot(pb, pb);
    if (h < 1e-6f || std::abs(ra - rb) * std::abs(ra - rb) >= h) {
        // Degenerate: one end swallows the other.
        return ra >= rb ? Circle(a, ra) : Circle(b, rb);
    }
    float db = ra - rb;
    // The root is real because the test above has already sent off the cases where the radii
    // differ by the length or more.
    Vector2 c{std::sqrt(h - db * db), db};
    return {[=](Vector2 p0) {
                Vector2 p = p0 - a;
                // Moves p into the capsule's own frame, scaled by its length: y runs from 0 at a
                // to 1 at b, and x is the offset across, folded by symmetry.
                Vector2 q{Dot(p, {pb.y, -pb.x}) / h, Dot(p, pb) / h};
                q.x = std::abs(q.x);
                float k = Cross(c, q), m = Dot(c, q), n = Dot(q, q);
                // Picks the nearest part: the cap at a, the cap at b, or the straight side. With
                // equal radii k is the length times q.y, so the tests mean before a and beyond b.
                if (k < 0) return std::sqrt(h * n) - ra;
                if (k > c.x) return std::sqrt(h * (n + 1 - 2 * q.y)) - rb;
                return m - ra;
            },
            bounds};
}

Sdf Polygon(std::vector<Vector2> points) {
    // The box must be taken before the points are moved into the function.
    Box2 b = BoxOf(points);
    return {[pts = std::move(points)](Vector2 p) { return PolygonDistance(pts, p); }, b};
}

// Rounds outwards: the shape ends up larger than its points by `round`, unlike Box.
Sdf RoundPolygon(std::vector<Vector2> points, float round) { return Grow(Polygon(std::move(points)), round); }

Sdf Heart(Vector2 c, float size) {
    // Unit heart: tip at y = 0, lobes reaching y ~ 1; centred here on its middle.
    return {[=](Vector2 p0) {
                Vector2 p = (p0 - c) / size + Vector2{0, 0.5f};
                p.x = std::abs(p.x);
                // Works in unit size on the right half only. Above the line x + y = 1 the lobe's
                // arc is nearest; below it, the nearer of the notch at (0, 1) and the slanting
                // side x = y. The result is scaled back to the caller's units.
                if (p.y + p.x > 1) return (Len(p - Vector2{0.25f, 0.75f}) - std::sqrt(2.f) / 4) * size;
                Vector2 m = p - Vector2{1, 1} * (0.5f * std::max(p.x + p.y, 0.f));
                float d = std::sqrt(std::min(Dot(p - Vector2{0, 1}, p - Vector2{0, 1}), Dot(m, m)));
                return (p.x - p.y > 0 ? d : -d) * size;
            },
            {c.x - 0.62f * size, c.y - 0.5f * size, c.x + 0.62f * size, c.y + 0.55f * size}};
}

// Corners alternate between the two radii, beginning with a tip straight up and going
// anticlockwise; five points give a corner every 36 degrees. `points` must be at least 1, as the
// polygon needs corners.
Sdf Star(Vector2 c, float outer, float inner, int points, float turn) {
    std::vector<Vector2> v;
    for (int i = 0; i < points * 2; ++i) {
        float a = (90 + turn + 180.f * i / points) * 3.14159265f / 180;
        float r = i % 2 ? inner : outer;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return Polygon(std::move(v));
}

// Half planes, negative on the named side and reaching to kHuge elsewhere; they are meant for
// cutting other shapes.
Sdf Below(float y) { return {[=](Vector2 p) { return p.y - y; }, {-kHuge, -kHuge, kHuge, y}}; }
Sdf Above(float y) { return {[=](Vector2 p) { return y - p.y; }, {-kHuge, y, kHuge, kHuge}}; }
Sdf LeftOf(float x) { return {[=](Vector2 p) { return p.x - x; }, {-kHuge, -kHuge, x, kHuge}}; }
Sdf RightOf(float x) { return {[=](Vector2 p) { return x - p.x; }, {x, -kHuge, kHuge, kHuge}}; }

// --- Combinations ---
Sdf Union(std::vector<Sdf> parts) {
    if (parts.empty()) return {[](Vector2) { return kHuge; }, {}};
    Box2 b = parts[0].bounds;
    for (auto& s : parts) b = Join(b, s.bounds);
    return {[ps = std::move(parts)](Vector2 p) {
                float best = kHuge;
                for (auto& s : ps) {
                    // Outside a part's box its distance is at least the box's; such a part cannot beat a
                    // nearer (or inside) best.
                    float box = s.bounds.Distance(p);
                    // Inside a part's box the distance is 0 and the part is always measured, as it
                    // may lie deeper than the best so far. Once the best is 3, a part whose box is
                    // 5 away is skipped.
                    if (box > 0 && box >= best) continue;
                    best = std::min(best, s(p));
                }
                return best;
            },
            b};
}

// A point stays only where it is inside a and outside b. Cutting cannot enlarge a, so its box
// still holds.
Sdf Subtract(Sdf a, Sdf b) {
    Box2 box = a.bounds;
    return {[a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), -b(p)); }, box};
}

// If the two boxes do not meet, the result comes out inverted.
Sdf Intersect(Sdf a, Sdf b) {
    Box2 box{std::max(a.bounds.x0, b.bounds.x0), std::max(a.bounds.y0, b.bounds.y0),
             std::min(a.bounds.x1, b.bounds.x1), std::min(a.bounds.y1, b.bounds.y1)};
    return {[a = std::move(a), b = std::move(b)](Vector2 p) { return std::max(a(p), b(p)); }, box};
}

// Moves the edge outwards by a fixed distance, or inwards when `by` is negative; outer corners
// turn round.
Sdf Grow(Sdf a, float by) {
    Box2 box = a.bounds.Grown(by);
    return {[a = std::move(a), by](Vector2 p) { return a(p) - by; }, box};
}

Sdf Move(Sdf a, Vector2 by) {
    Box2 box{a.bounds.x0 + by.x, a.bounds.y0 + by.y, a.bounds.x1 + by.x, a.bounds.y1 + by.y};
    return {[a = std::move(a), by](Vector2 p) { return a(p - by); }, box};
}

// Adds the reflection across x = 0 and keeps the original, at the cost of measuring the shape
// twice.
Sdf MirrorX(Sdf a) {
    Box2 box = Join(a.bounds, {-a.bounds.x1, a.bounds.y0, -a.bounds.x0, a.bounds.y1});
    return {[a = std::move(a)](Vector2 p) { return std::min(a(p), a({-p.x, p.y})); }, box};
}

Sdf Rotate(Sdf a, Vector2 c, float degrees) {
    float r = degrees * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
    Box2 ab = a.bounds;
    std::vector<Vector2> corners;
    for (Vector2 q : {Vector2{ab.x0, ab.y0}, Vector2{ab.x1, ab.y0}, Vector2{ab.x0, ab.y1}, Vector2{ab.x1, ab.y1}}) {
        Vector2 d = q - c;
        corners.push_back({c.x + d.x * cs - d.y * sn, c.y + d.x * sn + d.y * cs});
    }
    // The box turned forwards, anticlockwise with y up, so the point must turn back. At 90 degrees
    // about the origin, the point (0, 1) is looked up at (1, 0).
    return {[a = std::move(a), c, cs, sn](Vector2 p) {
                Vector2 d = p - c;
                return a({c.x + d.x * cs + d.y * sn, c.y - d.x * sn + d.y * cs});
            },
            BoxOf(corners)};
}

Sdf Stripes(float period, float width, float angle) {
    float r = angle * 3.14159265f / 180, cs = std::cos(r), sn = std::sin(r);
    return {[=](Vector2 p) {
                float u = -p.x * sn + p.y * cs;
                // floor keeps the remainder positive for negative u too. With period 20 and width
                // 6, the stripe covers 7 to 13 of each period; angle 0 gives level stripes.
                float m = u - period * std::floor(u / period);
                return std::abs(m - period / 2) - width / 2;
            },
            kEverywhere};
}

Sdf Dots(float period, float radius, bool staggered) { return Tiled(period, Circle({0, 0}, radius), staggered); }

// Finds the nearest grid centre and measures only that copy, so a motif should be drawn around (0,
// 0) and fit within its cell, or it is cut at the cell's edge. With period 24, y = 30 falls in row
// 1, centred on 24.
Sdf Tiled(float period, Sdf motif, bool staggered) {
    return {[=](Vector2 p) {
                float row = std::floor(p.y / period + 0.5f);
                float shift = staggered && (int(row) & 1) ? period / 2 : 0;
                float col = std::floor((p.x - shift) / period + 0.5f);
                Vector2 centre{col * period + shift, row * period};
                return motif(p - centre);
            },
            kEverywhere};
}

// --- Pictures ---
int Picture::Solid(Sdf shape, Rgba fill, float width) {
    return Add({std::move(shape), fill, Shade(fill, 0.62f), width});
}

int Picture::Pattern(int base, Sdf shape, Rgba colour, float alpha) {
    return Add({std::move(shape), colour, {0, 0, 0, 0}, 0, base, alpha});
}

// Returns an empty result when there is nothing to bound, when a side would pass 4096 pixels, or
// when no pixel ends up visible. Clipped layers do not widen the picture.
Painted Paint(const Picture& pic, float ppu, std::string name) {
    Box2 bounds{kHuge, kHuge, -kHuge, -kHuge};
    for (auto& l : pic.layers)
        if (l.clip < 0) bounds = Join(bounds, l.shape.bounds);
    if (bounds.empty()) return {};
    // Two spare pixels a side leave room for soft edges: a shape 10 units wide at 16 pixels a unit
    // takes 160 + 4 columns.
    float margin = 2 / ppu;
    bounds = bounds.Grown(margin);
    int w = std::max(1, int(std::ceil((bounds.x1 - bounds.x0) * ppu)));
    int h = std::max(1, int(std::ceil((bounds.y1 - bounds.y0) * ppu)));
    if (w > 4096 || h > 4096) return {};
    // Centre the pixel grid on the bounds.
    float x0 = (bounds.x0 + bounds.x1) / 2 - w / (2 * ppu);
    float y1 = (bounds.y0 + bounds.y1) / 2 + h / (2 * ppu);
    // Colours here are already multiplied by alpha, which keeps the blending below to one sum per
    // channel.
    std::vector<float> px(std::size_t(w) * h * 4, 0.f);
    const float aa = 1.0f / ppu;       // one pixel, the soft edge of every shape
    const float lineSoft = 1.4f / ppu;  // the outline melts a little into the fill

    auto pixelBox = [&](const Box2& b, int& i0, int& j0, int& i1, int& j1) {
        i0 = std::max(0, int(std::floor((b.x0 - x0) * ppu)) - 1);
        i1 = std::min(w, int(std::ceil((b.x1 - x0) * ppu)) + 1);
        // Rows count down from y1, so the box's upper edge gives the first row.
        j0 = std::max(0, int(std::floor((y1 - b.y1) * ppu)) - 1);
        j1 = std::min(h, int(std::ceil((y1 - b.y0) * ppu)) + 1);
    };

    for (const Layer& l : pic.layers) {
        Box2 lb = l.shape.bounds.Grown(aa);
        const Layer* clip = l.clip >= 0 && l.clip < int(pic.layers.size()) ? &pic.layers[std::size_t(l.clip)] : nullptr;
        if (clip) {
            Box2 cb = clip->shape.bounds;
            lb = {std::max(lb.x0, cb.x0), std::max(lb.y0, cb.y0), std::min(lb.x1, cb.x1), std::min(lb.y1, cb.y1)};
            if (lb.empty()) continue;
        }
        int i0, j0, i1, j1;
        pixelBox(lb, i0, j0, i1, j1);
        for (int j = j0; j < j1; ++j)
            for (int i = i0; i < i1; ++i) {
                Vector2 p{x0 + (i + 0.5f) / ppu, y1 - (j + 0.5f) / ppu};
                float d = l.shape(p);
                // Coverage is 1 half a pixel inside the edge, 0.5 on it and 0 half a pixel
                // outside.
                float outer = Clamp01(0.5f - d / aa);
                if (outer <= 0) continue;
                float clipCover = 1;
                if (clip) {
                    // Adding the base's outline width stops the pattern at the inner side of that
                    // outline.
                    clipCover = Clamp01(0.5f - (clip->shape(p) + clip->width) / aa);
                    if (clipCover <= 0) continue;
                }
                // The outline lies inside the shape, `width` deep. The cap on the next line keeps
                // its share from going negative.
                float inner = l.width > 0 ? Clamp01(0.5f - (d + l.width) / lineSoft) : outer;
                inner = std::min(inner, outer);
                float lineCover = outer - inner;
                float k = clipCover * l.alpha;
                float sa = (l.fill.a * inner + l.line.a * lineCover) * k;
                if (sa <= 0) continue;
                float sr = (l.fill.r * l.fill.a * inner + l.line.r * l.line.a * lineCover) * k;
                float sg = (l.fill.g * l.fill.a * inner + l.line.g * l.line.a * lineCover) * k;
                float sb = (l.fill.b * l.fill.a * inner + l.line.b * l.line.a * lineCover) * k;
                float* dst = &px[(std::size_t(j) * w + i) * 4];
                // What lies beneath shows through by the part this layer leaves open: alpha 0.5
                // over an opaque pixel gives 0.5 + 1 * 0.5 = 1.
                float keep = 1 - sa;
                dst[0] = sr + dst[0] * keep;
                dst[1] = sg + dst[1] * keep;
                dst[2] = sb + dst[2] * keep;
                dst[3] = sa + dst[3] * keep;
            }
    }

    auto tex = engine::Texture::Create(w, h, std::move(name));
    bool any = false;
    for (std::size_t k = 0; k < std::size_t(w) * h; ++k) {
        float a = px[k * 4 + 3];
        std::uint8_t* o = &tex->rgba[k * 4];
        // Alpha this low would round to 0 of 255 anyway, and skipping it avoids dividing by almost
        // nothing.
        if (a <= 1.f / 512) {
            o[0] = o[1] = o[2] = o[3] = 0;
            continue;
        }
        any = true;
        // Divides alpha out again, as the texture stores plain colour.
        for (int c = 0; c < 3; ++c) o[c] = std::uint8_t(std::lround(std::clamp(px[k * 4 + c] / a, 0.f, 1.f) * 255));
        o[3] = std::uint8_t(std::lround(std::clamp(a, 0.f, 1.f) * 255));
    }
    if (!any) return {};
    // The centre and size are in units and include the margin.
    return {tex, {x0 + w / (2 * ppu), y1 - h / (2 * ppu)}, {w / ppu, h / ppu}};
}

}  // namespace artgen
