#pragma once
// Partial repaints against whole ones: a scene is changed at random frame after frame, and each frame painted
// over the last (only where it changed) must equal the same frame painted whole, byte for byte.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/render/DisplayList.h"
#include "engine/render/SoftwarePainter.h"

namespace engine::testing {

// A quad of `size` centred on `centre`, turned by `rot` degrees and scaled (a negative x mirrors), showing the
// whole texture.
inline void QuadAt(Painter& p, const Texture* tex, Vector2 centre, Vector2 size, float rot, Vector2 scale, Color c,
                   const MaterialParams* mat = nullptr) {
    Matrix2D m = Matrix2D::TRS(centre, rot, scale);
    Vector2 k[4] = {m.Apply({-size.x / 2, -size.y / 2}), m.Apply({-size.x / 2, size.y / 2}),
                    m.Apply({size.x / 2, size.y / 2}), m.Apply({size.x / 2, -size.y / 2})};
    p.DrawQuad(tex, k, {0, 1}, {1, 0}, c, mat);
}

// First differing pixel of two premultiplied targets, or "" when they are equal.
inline std::string FirstDifference(const Texture& a, const Texture& b) {
    if (a.width != b.width || a.height != b.height) return "sizes differ";
    for (std::size_t i = 0; i < a.rgba.size(); i += 4)
        if (std::memcmp(&a.rgba[i], &b.rgba[i], 4) != 0) {
            std::size_t p = i / 4;
            auto px = [&](const Texture& t) {
                return std::to_string(t.rgba[i]) + "," + std::to_string(t.rgba[i + 1]) + "," +
                       std::to_string(t.rgba[i + 2]) + "," + std::to_string(t.rgba[i + 3]);
            };
            return "pixel (" + std::to_string(p % std::size_t(a.width)) + ", " + std::to_string(p / std::size_t(a.width)) +
                   "): " + px(a) + " against " + px(b);
        }
    return "";
}

// Paints `frames` frames of a w x h target through a Repainter; before each frame after the first, `change`
// alters the scene with the random source. Every frame is compared with a whole paint of the same draws.
// Returns how many frames were partial repaints (so a caller can see the partial path did run).
inline int ExpectRepaintsMatchWholeFrames(int w, int h, const Matrix2D& worldToPixel, Color background,
                                          const std::function<void(Painter&)>& draw,
                                          const std::function<void(std::mt19937&)>& change, int frames,
                                          std::uint32_t seed) {
    Texture kept, whole;
    kept.width = whole.width = w;
    kept.height = whole.height = h;
    Repainter repainter(kept);
    std::mt19937 rng(seed);
    int partial = 0;
    for (int f = 0; f < frames; ++f) {
        if (f > 0) change(rng);
        std::int64_t painted = repainter.Paint(worldToPixel, background, draw);
        if (painted < std::int64_t(w) * h) ++partial;
        SoftwarePainter p(whole);
        p.SetWorldToPixel(worldToPixel);
        p.Begin(background);
        draw(p);
        p.Finish();
        std::string diff = FirstDifference(kept, whole);
        EXPECT_EQ(diff, "") << "frame " << f << " (seed " << seed << ")";
        if (!diff.empty()) break;
    }
    return partial;
}

}  // namespace engine::testing
