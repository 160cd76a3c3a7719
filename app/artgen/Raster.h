#pragma once
// The generator's drawing kit: shapes as signed distance functions in skeleton units (y up), painted with a
// soft anti-aliased outline into a picture that is cut to the shapes' bounds. Every garment, body part and
// icon is a list of such layers, so one description draws at any size and stays deterministic.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace artgen {

using engine::Vector2;

// Straight-alpha colour 0..1.
struct Rgba {
    float r = 1, g = 1, b = 1, a = 1;
};
// 0xRRGGBB.
Rgba Hex(unsigned rgb, float alpha = 1);
Rgba Mix(Rgba x, Rgba y, float t);
Rgba Shade(Rgba c, float factor);  // darker below 1, lighter above (towards white)

// An axis-aligned box in units.
struct Box2 {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Box2 Grown(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
    float Distance(Vector2 p) const;  // 0 inside
};
Box2 Join(const Box2& a, const Box2& b);

// A signed distance: negative inside, positive outside, in units; `bounds` holds everything inside.
struct Sdf {
    std::function<float(Vector2)> f;
    Box2 bounds;
    float operator()(Vector2 p) const { return f(p); }
};

// --- Primitives ---
Sdf Circle(Vector2 c, float r);
Sdf Ellipse(Vector2 c, float rx, float ry);
Sdf Box(Vector2 c, Vector2 half, float round = 0);
// A stroke from a to b whose radius runs from ra to rb (limbs, sleeves, hair locks).
Sdf Capsule(Vector2 a, Vector2 b, float ra, float rb);
inline Sdf Capsule(Vector2 a, Vector2 b, float r) { return Capsule(a, b, r, r); }
Sdf Polygon(std::vector<Vector2> points);
// A closed shape through the points, with its corners rounded by `round`.
Sdf RoundPolygon(std::vector<Vector2> points, float round);
Sdf Heart(Vector2 c, float size);
Sdf Star(Vector2 c, float outer, float inner, int points = 5, float turnDegrees = 0);
// Everything below (y < h) or above the line.
Sdf Below(float y);
Sdf Above(float y);
Sdf LeftOf(float x);
Sdf RightOf(float x);

// --- Combinations ---
Sdf Union(std::vector<Sdf> parts);
Sdf Subtract(Sdf a, Sdf b);   // a without b
Sdf Intersect(Sdf a, Sdf b);
Sdf Grow(Sdf a, float by);    // offset outwards (negative shrinks)
Sdf Move(Sdf a, Vector2 by);
Sdf MirrorX(Sdf a);           // a and its mirror image about x = 0
Sdf Rotate(Sdf a, Vector2 centre, float degrees);

// --- Repeating motifs, for patterns (always clipped to a garment piece) ---
Sdf Stripes(float period, float width, float angleDegrees = 0);
Sdf Dots(float period, float radius, bool staggered = true);
// `motif` is drawn around the origin and repeated every `period` units.
Sdf Tiled(float period, Sdf motif, bool staggered = true);

// One paint step: the shape filled, with an outline of `line` colour and `width` units inside its edge.
// A layer with `clip` >= 0 is drawn only inside the fill of that earlier layer (patterns, shading).
struct Layer {
    Sdf shape;
    Rgba fill;
    Rgba line{0, 0, 0, 0};
    float width = 0;
    int clip = -1;
    float alpha = 1;
};

// A picture of layers in unit space, painted at `pixelsPerUnit`, cut to the bounds of the unclipped layers
// (plus a margin). `centre` and `size` give where the picture sits in unit space.
struct Picture {
    std::vector<Layer> layers;
    int Add(Layer layer) {
        layers.push_back(std::move(layer));
        return int(layers.size()) - 1;
    }
    // A filled shape with the usual soft outline (a darker shade of the fill).
    int Solid(Sdf shape, Rgba fill, float width = 4);
    // A pattern clipped to layer `base`.
    int Pattern(int base, Sdf shape, Rgba colour, float alpha = 1);
};

struct Painted {
    engine::TexturePtr texture;  // straight RGBA8
    Vector2 centre;              // unit-space centre of the texture
    Vector2 size;                // unit-space size
    bool empty() const { return !texture; }
};
// Null texture when the layers cover nothing.
Painted Paint(const Picture& picture, float pixelsPerUnit = 1, std::string name = {});

}  // namespace artgen
