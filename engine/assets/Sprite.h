#pragma once
// Sprites: a rectangle of a texture with the placement data the UI needs (pivot, nine-slice border,
// pixels per unit). Loaded from a PNG plus an optional "<name>.sprite.json" beside it (or packed together
// in a bundle); docs/content.md describes the metadata.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

// Nine-slice border in pixels, measured inwards from each edge of the sprite's rect.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    constexpr bool operator==(const SpriteBorder&) const = default;
    constexpr bool empty() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

class Sprite {
public:
    std::string name;
    TexturePtr texture;
    // Pixels of the texture this sprite shows; x, y is the lower-left corner, y counted up from the
    // texture's bottom row (the canvas convention).
    Rect rect;
    // Normalised pivot within the rect (0.5, 0.5 = centre).
    Vector2 pivot{0.5f, 0.5f};
    SpriteBorder border;
    float pixelsPerUnit = 100;

    // Size in canvas units at the canvas's reference pixels per unit (what SetNativeSize gives).
    Vector2 nativeSize(float referencePixelsPerUnit = 100) const;
    // Texture coordinates of the rect for Painter::DrawQuad: uvMin is the bottom-left corner, uvMax the
    // top-right (v = 0 is the texture's top row).
    Vector2 uvMin() const;
    Vector2 uvMax() const;

    // A sprite covering the whole texture, centre pivot, no border, 100 pixels per unit.
    static std::shared_ptr<Sprite> Create(TexturePtr texture, std::string name = {});
};
using SpritePtr = std::shared_ptr<Sprite>;

// Applies ".sprite.json" metadata to `sprite` (whose texture and full rect are set). Checks the rect lies
// inside the texture, the border inside the rect and pixelsPerUnit > 0; on a fault returns false and
// sets `error`, leaving the sprite unchanged.
bool ApplySpriteMetadata(Sprite& sprite, std::string_view json, std::string& error);

}  // namespace engine
