/*
 * Paints small reward pictures from formulas and writes them as PNG files. Each picture is a
 * function that returns the colour at a point; Render samples it over the pixel grid and WritePng
 * stores the result. Inside a picture, signed distances (negative inside) become coverage through
 * Smooth, and Over stacks the layers from back to front. The functions hold no changing state, so
 * the files can be drawn in any order.
 */
#include "app/artgen/RewardArt.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/render/Texture.h"

namespace fs = std::filesystem;

namespace artgen {
namespace {

// Straight alpha, local to this unnamed namespace. Raster.h declares its own Rgba and Hex in
// artgen, so including it here would make the Hex calls in DrawRewardArt ambiguous.
struct Rgba {
    float r, g, b, a;
};

// A colour at a point (x, y in [-1, 1], y up), premultiplied into the pixel by the caller.
using Shader = std::function<Rgba(float x, float y)>;

// Turns a distance into coverage over a ramp `px` wide centred on the edge: 0.5 at d = 0, 1 from
// -px/2 inwards, 0 from px/2 outwards. A picture spans 2 units, so 2 / size makes the ramp one
// pixel wide.
float Smooth(float d, float px) { return std::clamp(0.5f - d / px, 0.0f, 1.0f); }

// Renders a shader with 3 x 3 samples a pixel into a straight-alpha texture.
std::shared_ptr<engine::Texture> Render(int w, int h, const Shader& shade) {
    auto tex = engine::Texture::Create(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0};
            for (int sy = 0; sy < 3; ++sy)
                for (int sx = 0; sx < 3; ++sx) {
                    float u = ((x + (sx + 0.5f) / 3) / w) * 2 - 1;
                    // Rows run downwards while shader y runs up, hence the flip: row 0 lies near v
                    // = 1.
                    float v = 1 - ((y + (sy + 0.5f) / 3) / h) * 2;
                    Rgba c = shade(u, v);
                    // Weighting by alpha keeps clear samples from darkening the edges. One opaque
                    // red sample among nine clear ones' places gives full red at alpha 1/9, not a
                    // dark red.
                    acc[0] += c.r * c.a;
                    acc[1] += c.g * c.a;
                    acc[2] += c.b * c.a;
                    acc[3] += c.a;
                }
            std::uint8_t* p = tex->pixel(x, y);
            float a = acc[3] / 9;
            // Dividing by the summed alpha returns to straight colour; the test avoids 0 / 0 in a
            // fully clear pixel.
            for (int c = 0; c < 3; ++c) p[c] = a > 0 ? std::uint8_t(std::clamp(acc[c] / acc[3], 0.0f, 1.0f) * 255 + 0.5f) : 0;
            p[3] = std::uint8_t(std::clamp(a, 0.0f, 1.0f) * 255 + 0.5f);
        }
    return tex;
}

// Layers drawn over each other ("over" compositing of straight colours).
Rgba Over(Rgba top, Rgba bottom) {
    // The bottom shows only through what the top leaves open: two layers of alpha 0.5 give 0.5 +
    // 0.5 * 0.5 = 0.75.
    float a = top.a + bottom.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto mix = [&](float t, float b) { return (t * top.a + b * bottom.a * (1 - top.a)) / a; };
    return {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), a};
}

Rgba Hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 255) / 255.f, ((rgb >> 8) & 255) / 255.f, (rgb & 255) / 255.f, a};
}
Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, c.a * a}; }

// Signed distance to a star of `points` points (outer radius r, inner ratio k), rounded a little.
float StarDistance(float x, float y, int points, float r, float k, float rot = 0) {
    float angle = std::atan2(y, x) - rot;
    float seg = 2 * float(M_PI) / points;
    // Folds the angle into one segment centred on a tip. The second fmod handles negative angles:
    // with 72 degree segments, -100 becomes -28, then 44, then 8 after taking off the half
    // segment.
    float a = std::fmod(std::fmod(angle, seg) + seg, seg) - seg / 2;
    float len = std::hypot(x, y);
    // The absolute value mirrors the segment's lower half onto the upper, so a single edge is left
    // to measure.
    float px = len * std::cos(a), py = std::fabs(len * std::sin(a));
    // The edge from the tip (r, 0) to the inner corner at half a segment.
    float ix = r * k * std::cos(seg / 2), iy = r * k * std::sin(seg / 2);
    float ex = ix - r, ey = iy;
    // Clamped to the edge's ends, so points past a tip or inner corner measure to that corner.
    float t = std::clamp(((px - r) * ex + py * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    float dx = px - (r + ex * t), dy = py - ey * t;
    float d = std::hypot(dx, dy);
    // The sign tells the side of the edge. At the centre cross is ey * r, which is positive, so
    // the inside comes out negative.
    float cross = ex * py - ey * (px - r);
    return cross > 0 ? -d : d;
}

// A glow: soft radial light with rays turning around it.
Shader Glow(Rgba core, Rgba ray, int rays) {
    return [=](float x, float y) {
        float r = std::hypot(x, y);
        float ang = std::atan2(y, x);
        // The sixth power narrows the rays: halfway down the cosine, 0.5 becomes about 0.016.
        // `rays` is an integer so the pattern meets itself where atan2 jumps from pi to -pi. The
        // last factor fades the rays out by r = 1.
        float rayMask = std::pow(0.5f + 0.5f * std::cos(ang * rays), 6.0f) * std::clamp(1 - r, 0.0f, 1.0f);
        Rgba c = WithAlpha(ray, rayMask * 0.8f);
        // About 0.0009 at r = 1, which rounds to alpha 0, so the halo shows no cut at the
        // picture's border.
        float halo = std::exp(-r * r * 7);
        c = Over(WithAlpha(core, halo), c);
        return c;
    };
}

// A fat star with an outline and a shine.
Shader FatStar(Rgba fill, Rgba edge, int points, float k) {
    return [=](float x, float y) {
        float d = StarDistance(x, y, points, 0.92f, k, float(M_PI) / 2);
        float px = 2.0f / 64;
        Rgba c = WithAlpha(edge, Smooth(d, px));
        // Shifting the distance by 0.12 shrinks the star, which leaves the edge colour showing as
        // a band around the body.
        float inner = Smooth(d + 0.12f, px);
        Rgba body = fill;
        // A lighter top half, like a sweet.
        if (y > 0.05f) body = Over(WithAlpha(Hex(0xFFFFFF), 0.35f), body);
        c = Over(WithAlpha(body, inner), c);
        // An ellipse scaled to a unit circle, so d is relative to its radii and the 0.2 ramp gives
        // a soft rim, not a pixel-wide one.
        float shine = Smooth(std::hypot((x + 0.22f) / 0.16f, (y - 0.3f) / 0.09f) - 1, 0.2f);
        return Over(WithAlpha(Hex(0xFFFFFF), shine * 0.9f), c);
    };
}

// A four-pointed twinkle with a glowing centre.
Shader Twinkle(Rgba colour) {
    return [=](float x, float y) {
        float ax = std::fabs(x), ay = std::fabs(y);
        // Each arm is thin across and fades linearly along its length; max joins them without
        // doubling the centre. At (0, 0.5) the vertical arm gives 0.5.
        float cross = std::max(std::exp(-ax * 16) * std::clamp(1 - ay, 0.0f, 1.0f), std::exp(-ay * 16) * std::clamp(1 - ax, 0.0f, 1.0f));
        float core = std::exp(-(x * x + y * y) * 20);
        float a = std::clamp(cross * 1.4f + core, 0.0f, 1.0f);
        return Over(WithAlpha(Hex(0xFFFFFF), core), WithAlpha(colour, a));
    };
}

// A gold coin with a star stamped on it.
Shader Coin() {
    return [](float x, float y) {
        float r = std::hypot(x, y);
        float px = 2.0f / 96;
        // Discs are stacked from large to small, so the dark one remains visible as a rim from
        // 0.82 to 0.95.
        Rgba c = WithAlpha(Hex(0xC98A12), Smooth(r - 0.95f, px));
        c = Over(WithAlpha(Hex(0xFFC93C), Smooth(r - 0.82f, px)), c);
        c = Over(WithAlpha(Hex(0xFFE27A), Smooth(StarDistance(x, y, 5, 0.48f, 0.48f, float(M_PI) / 2), px)), c);
        float shine = Smooth(std::hypot((x + 0.35f) / 0.22f, (y - 0.42f) / 0.12f) - 1, 0.3f);
        return Over(WithAlpha(Hex(0xFFFFFF), shine * 0.8f), c);
    };
}

// A clover leaf: four hearts round a centre, and a stem.
Shader Clover() {
    return [](float x, float y) {
        float px = 2.0f / 96;
        // Larger than any distance within the picture, so the first leaf always replaces it.
        float best = 10;
        for (int i = 0; i < 4; ++i) {
            float a = float(M_PI) / 4 + i * float(M_PI) / 2;
            // Leaf centres sit on the diagonals about (0, 0.08). Neighbours are about 0.51 apart
            // with radius 0.33, so they overlap.
            float cx = std::cos(a) * 0.36f, cy = std::sin(a) * 0.36f + 0.08f;
            best = std::min(best, std::hypot(x - cx, y - cy) - 0.33f);
        }
        // A slanted strip cut to y from -0.87 to -0.23; its middle moves right as y falls, from x
        // = 0.12 at y = -0.6 to 0.2 at the foot.
        float stem = std::max(std::fabs(x - 0.12f + (y + 0.6f) * 0.3f) - 0.06f, std::fabs(y + 0.55f) - 0.32f);
        float d = std::min(best, stem);
        Rgba c = WithAlpha(Hex(0x2E8B3A), Smooth(d, px));
        c = Over(WithAlpha(Hex(0x5BD46A), Smooth(d + 0.07f, px)), c);
        // Multiplying the coverages keeps the two diagonal lines only within 0.55 of the leaves'
        // centre.
        float vein = Smooth(std::min(std::fabs(x - y), std::fabs(x + y)) - 0.015f, px) * Smooth(std::hypot(x, y - 0.08f) - 0.55f, px);
        return Over(WithAlpha(Hex(0x2E8B3A), vein * 0.6f), c);
    };
}

// A gift box with a bow.
Shader Gift(Rgba box, Rgba ribbon) {
    return [=](float x, float y) {
        float px = 2.0f / 128;
        auto rbox = [](float x, float y, float cx, float cy, float hw, float hh, float r) {
            // Half sizes shrink by r before r is taken off the distance, so hw and hh remain the
            // outer size with rounding included.
            float dx = std::fabs(x - cx) - hw + r, dy = std::fabs(y - cy) - hh + r;
            return std::hypot(std::max(dx, 0.0f), std::max(dy, 0.0f)) + std::min(std::max(dx, dy), 0.0f) - r;
        };
        float body = rbox(x, y, 0, -0.3f, 0.7f, 0.5f, 0.1f);
        float lid = rbox(x, y, 0, 0.25f, 0.8f, 0.14f, 0.08f);
        // The body ends at y = 0.2 and the lid starts at 0.11, so the union has one outline with
        // no line between them.
        float d = std::min(body, lid);
        Rgba c = WithAlpha(Hex(0x7A3B68), Smooth(d, px));
        c = Over(WithAlpha(box, Smooth(d + 0.05f, px)), c);
        // max intersects the strip with the box, which keeps the ribbon from running past it.
        float band = std::max(std::fabs(x) - 0.12f, d);
        c = Over(WithAlpha(ribbon, Smooth(band, px)), c);
        float loopL = std::hypot((x + 0.25f) / 1.4f, y - 0.55f) - 0.2f;
        float loopR = std::hypot((x - 0.25f) / 1.4f, y - 0.55f) - 0.2f;
        float bow = std::min(loopL, loopR);
        c = Over(WithAlpha(Hex(0x7A3B68), Smooth(bow, px)), c);
        c = Over(WithAlpha(ribbon, Smooth(bow + 0.05f, px)), c);
        c = Over(WithAlpha(Hex(0xFFFFFF), 0.6f * Smooth(std::hypot(x + 0.45f, y + 0.05f) - 0.07f, px)), c);
        return c;
    };
}

// A little dress on a hanger.
Shader Dress() {
    return [](float x, float y) {
        float px = 2.0f / 128;
        // The half width is 0.22 down to y = 0, then grows: at y = -0.5 it is 0.22 + 0.275 =
        // 0.495.
        float w = 0.22f + std::max(0.0f, -y) * 0.55f;  // a bell skirt below the waist
        float body = std::max(std::fabs(x) - w, std::fabs(y + 0.2f) - 0.62f);
        float collar = std::hypot(x, y - 0.42f) - 0.12f;
        // Negating the collar distance turns it inside out, so max cuts the neckline out of the
        // body.
        float d = std::max(body, -collar);
        Rgba c = WithAlpha(Hex(0xB2487F), Smooth(d, px));
        c = Over(WithAlpha(Hex(0xFF8FB1), Smooth(d + 0.05f, px)), c);
        // Using d + 0.05 stops the belt at the inner fill and leaves the outline unbroken.
        float belt = std::max(std::fabs(y + 0.02f) - 0.05f, d + 0.05f);
        c = Over(WithAlpha(Hex(0xFFE066), Smooth(belt, px)), c);
        for (int i = -1; i <= 1; ++i)
            c = Over(WithAlpha(Hex(0xFFFFFF), 0.9f * Smooth(std::hypot(x - i * 0.25f, y + 0.5f) - 0.05f, px)), c);
        float hook = std::fabs(std::hypot(x, y - 0.78f) - 0.1f) - 0.025f;
        // Leaving out the lower left quarter opens the ring into a hook.
        if (y > 0.78f || x > 0) c = Over(WithAlpha(Hex(0x8C7A99), Smooth(hook, px)), c);
        return c;
    };
}

// A circle of small twinkles, the second spinning effect behind a reward.
Shader SparkleRing() {
    return [](float x, float y) {
        Rgba c{0, 0, 0, 0};
        for (int i = 0; i < 10; ++i) {
            float a = i * 2 * float(M_PI) / 10;
            // Even twinkles reach 0.9 + 0.1 = 1, exactly the picture's edge; a larger radius or
            // size would be cut off.
            float r = i % 2 ? 0.78f : 0.9f, s = i % 2 ? 0.07f : 0.1f;
            Rgba t = Twinkle(i % 2 ? Hex(0xFFC8E8) : Hex(0xFFF2A8))((x - r * std::cos(a)) / s, (y - r * std::sin(a)) / s);
            // Limits each twinkle to its own square of half size s, since the exponentials never
            // quite reach zero.
            if (std::fabs(x - r * std::cos(a)) < s && std::fabs(y - r * std::sin(a)) < s) c = Over(t, c);
        }
        return c;
    };
}

void WritePng(const fs::path& file, const engine::Texture& tex) {
    std::vector<std::uint8_t> bytes;
    // Encoding comes first, so a failure here leaves no file or folder behind.
    if (!engine::EncodePng(tex, bytes)) throw std::runtime_error("cannot encode " + file.string());
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this check covers both opening
    // and writing.
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

// Writes the whole set, replacing files of the same names. An exception from WritePng stops the
// run and keeps the pictures already written.
void DrawRewardArt(const fs::path& art, const fs::path& resources) {
    fs::path eff = art / "thumb" / "alertEff";
    WritePng(eff / "circle1.png", *Render(512, 512, Glow(Hex(0xFFE27A), Hex(0xFFC21F), 12)));
    WritePng(eff / "circle2.png", *Render(512, 512, Glow(Hex(0xFFE0F4), Hex(0xD98BFF), 16)));
    WritePng(eff / "star1-1.png", *Render(64, 64, FatStar(Hex(0xFFD23F), Hex(0xE08A00), 5, 0.5f)));
    WritePng(eff / "star1-2.png", *Render(64, 64, Twinkle(Hex(0xFFF6C8))));
    WritePng(eff / "star2-1.png", *Render(64, 64, FatStar(Hex(0xFF8FD8), Hex(0xB2487F), 5, 0.5f)));
    WritePng(eff / "star2-2.png", *Render(64, 64, Twinkle(Hex(0xC8F4FF))));
    fs::path task = resources / "Task";
    WritePng(task / "Suit.png", *Render(128, 128, Dress()));
    WritePng(task / "Gift.png", *Render(128, 128, Gift(Hex(0x8FD3FF), Hex(0xFF6FA8))));
    fs::path ui = resources / "UI" / "Reward";
    WritePng(ui / "coin.png", *Render(96, 96, Coin()));
    WritePng(ui / "leaf.png", *Render(96, 96, Clover()));
    WritePng(ui / "sparkle_ring.png", *Render(320, 320, SparkleRing()));
    WritePng(ui / "star.png", *Render(96, 96, FatStar(Hex(0xFFD23F), Hex(0xE08A00), 5, 0.5f)));
}

}  // namespace artgen
