#pragma once
// What widgets draw with. Geometry is given in world (canvas reference) units; the painter maps it to
// framebuffer pixels. State stacks: clip rects (RectMask2D), stencil masks (Mask), alpha (CanvasGroup).
#include <cstdint>
#include <memory>
#include <map>
#include <span>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct TextLayout;

struct Vertex {
    Vector2 position;  // world units
    Vector2 uv;        // 0..1 over the texture, v = 0 at the top row
    Color color;       // straight alpha tint
};

// Material parameters a draw may carry. `name` selects the shading ("UIGray"/"BtnGrayMat" draw grey-scale);
// unknown names draw plainly. Custom floats/colours are kept for materials that read them; the spotlight
// parameters cut an opening out of what is drawn: colours["_Center"] (x = r, y = g, canvas-local units with
// the origin at the screen's centre) with floats["_Slider"] (a circle's radius) or floats["_SliderX"] and
// floats["_SliderY"] (a rectangle's half width and half height).
struct MaterialParams {
    std::string name;
    bool grayscale = false;
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
};

class Painter {
public:
    virtual ~Painter() = default;

    // Triangles (three indices each) with an optional texture (null draws the vertex colours).
    virtual void DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                               std::span<const std::uint32_t> indices, const MaterialParams* material = nullptr) = 0;
    // A quad with corners in the order bottom-left, top-left, top-right, bottom-right and a uv rect
    // (uvMin = bottom-left corner's uv, uvMax = top-right corner's uv, in the Vertex uv space where v = 0 is
    // the top row: a whole upright texture is uvMin (0, 1), uvMax (1, 0)).
    void DrawQuad(const Texture* texture, const Vector2 corners[4], Vector2 uvMin, Vector2 uvMax, Color color,
                  const MaterialParams* material = nullptr);

    // Text laid out by LayoutText, placed by `toWorld` (layout space -> world).
    virtual void DrawText(const TextLayout& layout, const Matrix2D& toWorld, Color color) = 0;

    // Clipping to an axis-aligned world rect, intersected with the current clip.
    virtual void PushClipRect(const Rect& worldRect) = 0;
    virtual void PopClipRect() = 0;
    // Stencil masks: geometry drawn between BeginMask and EndMask is not shown but becomes the mask; what is
    // drawn after EndMask (until PopMask) shows only inside it. Masks nest (intersection).
    virtual void BeginMask() = 0;
    virtual void EndMask() = 0;
    virtual void PopMask() = 0;
    // Alpha multiplier (canvas groups), multiplied with the current.
    virtual void PushAlpha(float alpha) = 0;
    virtual void PopAlpha() = 0;
};

}  // namespace engine
