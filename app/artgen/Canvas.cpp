/*
 * Blends colour bands and painted pictures into a float image, then converts it to an 8-bit
 * texture. A canvas starts fully clear, and Gradient and Draw blend onto px_ in call order, so
 * later layers cover earlier ones. px_ holds premultiplied colour while the textures read and
 * returned hold straight colour, so Draw multiplies by alpha and Texture divides by it. FitSquare
 * stands apart and rescales a finished texture.
 */
#include "app/artgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace artgen {

Canvas::Canvas(int width, int height) : w_(width), h_(height), px_(std::size_t(width) * height * 4, 0.f) {}

void Canvas::Gradient(Rgba bottom, Rgba top, float y0, float y1) {
    for (int row = 0; row < h_; ++row) {
        // Rows count down from the top while y counts up, so with h_ 256 the centre of row 0 is at
        // 255.5. Bands that meet at a whole number therefore never both paint a row.
        float y = float(h_ - row) - 0.5f;
        if (y < y0 || y > y1) continue;
        float t = y1 > y0 ? (y - y0) / (y1 - y0) : 0;
        Rgba c = Mix(bottom, top, t);
        for (int x = 0; x < w_; ++x) {
            float* d = &px_[(std::size_t(row) * w_ + x) * 4];
            float k = 1 - c.a;
            d[0] = c.r * c.a + d[0] * k;
            d[1] = c.g * c.a + d[1] * k;
            d[2] = c.b * c.a + d[2] * k;
            d[3] = c.a + d[3] * k;
        }
    }
}

void Canvas::Draw(const Picture& picture) { Draw(Paint(picture, 1)); }

void Canvas::Draw(const Painted& p) {
    if (!p.texture) return;
    const engine::Texture& t = *p.texture;
    int left = int(std::lround(p.centre.x - t.width / 2.0f));
    // Flips the picture's top edge into a row: 10 pixels high, centred at y 5 on a canvas 20 high,
    // gives 20 - 10 = 10, so it fills rows 10 to 19.
    int topRow = h_ - int(std::lround(p.centre.y + t.height / 2.0f));
    for (int y = 0; y < t.height; ++y) {
        int row = topRow + y;
        if (row < 0 || row >= h_) continue;
        for (int x = 0; x < t.width; ++x) {
            int col = left + x;
            if (col < 0 || col >= w_) continue;
            const std::uint8_t* s = t.pixel(x, y);
            float a = s[3] / 255.f;
            if (a <= 0) continue;
            float* d = &px_[(std::size_t(row) * w_ + col) * 4];
            float k = 1 - a;
            for (int c = 0; c < 3; ++c) d[c] = s[c] / 255.f * a + d[c] * k;
            d[3] = a + d[3] * k;
        }
    }
}

engine::TexturePtr Canvas::Texture() const {
    auto tex = engine::Texture::Create(w_, h_);
    for (std::size_t i = 0; i < std::size_t(w_) * h_; ++i) {
        const float* s = &px_[i * 4];
        std::uint8_t* d = &tex->rgba[i * 4];
        float a = std::clamp(s[3], 0.f, 1.f);
        for (int c = 0; c < 3; ++c) d[c] = a > 0 ? std::uint8_t(std::clamp(s[c] / a, 0.f, 1.f) * 255 + 0.5f) : 0;
        d[3] = std::uint8_t(a * 255 + 0.5f);
    }
    return tex;
}

engine::TexturePtr FitSquare(const engine::Texture& tex, int size, int margin) {
    auto out = engine::Texture::Create(size, size);
    int inner = size - 2 * margin;
    float scale = std::min(float(inner) / tex.width, float(inner) / tex.height);
    // A 100 x 50 texture with size 60 and margin 5 has inner 50 and scale 0.5, giving 50 x 25 at
    // offset (5, 17).
    int w = std::max(1, int(tex.width * scale)), h = std::max(1, int(tex.height * scale));
    int ox = (size - w) / 2, oy = (size - h) / 2;
    // Box filter: each output pixel averages the source pixels it covers (alpha-weighted colour).
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int sx0 = int(x / scale), sx1 = std::max(sx0 + 1, std::min(tex.width, int((x + 1) / scale)));
            int sy0 = int(y / scale), sy1 = std::max(sy0 + 1, std::min(tex.height, int((y + 1) / scale)));
            float acc[4] = {0, 0, 0, 0};
            int n = 0;
            for (int sy = sy0; sy < sy1 && sy < tex.height; ++sy)
                for (int sx = sx0; sx < sx1 && sx < tex.width; ++sx) {
                    const std::uint8_t* p = tex.pixel(sx, sy);
                    float a = p[3] / 255.f;
                    for (int c = 0; c < 3; ++c) acc[c] += p[c] * a;
                    acc[3] += a;
                    ++n;
                }
            std::uint8_t* d = out->pixel(ox + x, oy + y);
            // Clear source pixels add no colour but still count in n: one opaque red and one clear
            // pixel give full red at alpha 128.
            for (int c = 0; c < 3; ++c) d[c] = acc[3] > 0 ? std::uint8_t(acc[c] / acc[3] + 0.5f) : 0;
            d[3] = n ? std::uint8_t(acc[3] / n * 255 + 0.5f) : 0;
        }
    return out;
}

}  // namespace artgen
