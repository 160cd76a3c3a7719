#pragma once
// The software rasterizer: a Painter over an RGBA8 target whose pixels hold premultiplied colour.
// Triangles are filled by scanline spans with a shared-edge rule (two triangles of a quad never blend a
// pixel twice); textures are sampled bilinearly from a cached premultiplied copy, with exact copies when
// a texture lands pixel for pixel.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/Text.h"
#include "engine/render/Texture.h"

namespace engine {

// Integer pixel rectangle [x0, x1) x [y0, y1), rows from the top.
struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    constexpr bool operator==(const PixelRect&) const = default;
};

class SoftwarePainter final : public Painter {
public:
    // Paints into `target` (premultiplied RGBA8, kept by reference; resize it only between frames).
    // The default mapping treats world units as the target's pixels with y up from the bottom row.
    explicit SoftwarePainter(Texture& target);
    ~SoftwarePainter() override;

    // Mapping from world units to target pixels (x right, y down, the target's top-left at 0, 0).
    void SetWorldToPixel(const Matrix2D& m);
    const Matrix2D& worldToPixel() const { return worldToPixel_; }
    // World units that show `worldRect` on the whole target.
    static Matrix2D MapRectToTarget(const Rect& worldRect, int width, int height);

    // Starts a frame: clears to `background` (straight alpha) and resets every stack. The clear is done by the
    // first draw (skipped when that draw covers the whole target opaquely) or by Finish().
    void Begin(Color background);
    // Starts a frame that repaints only `area`: the pixels outside keep the last frame's, and those inside come
    // out exactly as a whole frame would paint them. It leaves the target's size and version alone (the caller
    // sizes the target and marks the change), and it writes no pixel outside `area`: painters over disjoint
    // areas of one target may run at once, once every texture they draw is prepared.
    void Begin(Color background, PixelRect area);
    // Makes the premultiplied copy a texture is drawn from, which draws otherwise make on first use: painters
    // on several threads must find it made.
    static void PrepareTexture(const Texture& texture);
    // Completes the frame's picture (the pending clear when nothing was drawn); call before reading the target.
    void Finish();
    Texture& target() {
        Finish();
        return target_;
    }

    // What was drawn since Begin (pixels written), for tests and statistics.
    std::uint64_t pixelsTouched() const { return pixelsTouched_; }

    // Painter
    void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                       std::span<const std::uint32_t> indices, const MaterialParams* material = nullptr) override;
    void DrawText(const TextLayout& layout, const Matrix2D& toWorld, Color color) override;
    void PushClipRect(const Rect& worldRect) override;
    void PopClipRect() override;
    void BeginMask() override;
    void EndMask() override;
    void PopMask() override;
    void PushAlpha(float alpha) override;
    void PopAlpha() override;

    float currentAlpha() const { return alpha_; }
    int maskDepth() const { return maskLevel_; }

private:
    struct PV;  // a vertex in pixel space
    struct Shader;
    struct Planes;  // a triangle's attributes as planes over the pixels
    bool SetUpPlanes(const PV& a, const PV& b, const PV& c, Shader& shader, Planes& planes) const;
    void Rasterize(const PV& a, const PV& b, const PV& c, Shader& shader);
    void RasterizeRect(const PV& a, const PV& b, const PV& c, float x0, float y0, float x1, float y1, Shader& shader);
    void FillRow(int y, int left, int right, int anchor, const Planes& planes, Shader& shader);
    void DrawGlyphs(const TextLayout& layout, const Matrix2D& layoutToPixel, Color color, const Vector2* offsets,
                    int offsetCount, bool isEffect);
    void BlitCoverage(int x, int y, const std::uint8_t* coverage, int w, int h, const struct PaintFactor& f,
                      const std::uint32_t* colors);
    void Reset(Color background, PixelRect area);
    PixelRect WorldRectToPixels(const Rect& r) const;
    void SetUpHole(Shader& sh, const MaterialParams& m) const;
    bool CoversTargetOpaquely(const Shader& sh, std::span<const Vertex> v, std::span<const std::uint32_t> idx) const;
    void EnsureStencil();

    Texture& target_;
    Matrix2D worldToPixel_;
    std::vector<PixelRect> clipStack_;
    PixelRect clip_;
    PixelRect area_;  // what this frame repaints (the whole target, or the area given to Begin)
    std::vector<float> alphaStack_;
    float alpha_ = 1;
    // Stencil: a pixel is inside the current masks when its value equals maskLevel_.
    std::vector<std::uint8_t> stencil_;
    int maskLevel_ = 0;
    bool writingMask_ = false;
    std::vector<PixelRect> maskBounds_;  // pixels written by each open mask, cleared again on PopMask
    std::uint64_t pixelsTouched_ = 0;
    bool clearPending_ = false;
    std::uint32_t clearPixel_ = 0;
    struct EffectCache;  // merged outline coverage per glyph, kept across frames
    std::unique_ptr<EffectCache> effects_;
};

// Straight-alpha copy of a premultiplied picture's `area` (the whole picture when empty).
TexturePtr UnpremultipliedCopy(const Texture& premultiplied, PixelRect area = {});

}  // namespace engine
