#pragma once
// Image (a sprite: simple, sliced, tiled or filled) and RawImage (a whole texture with a uv rect).
#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Sprite;

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Fill origins by method. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
    // Radial90: 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
    // Radial180: 0 bottom, 1 left, 2 top, 3 right. Radial360: 0 bottom, 1 right, 2 top, 3 left.

    std::string_view TypeName() const override { return "Image"; }

    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s);
    Type type() const { return type_; }
    void SetType(Type t);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);  // clamped to [0, 1]
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool cw);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    float pixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m);

    // Sizes the rect to the sprite's own pixel size (divided by its pixels per unit over 100).
    void SetNativeSize();
    // The sprite's size in canvas units; (0, 0) without a sprite.
    Vector2 nativeSize() const;
    bool hasBorder() const;

    const Texture* mainTexture() const override;
    void OnPopulateMesh(UIMesh& mesh) const override;

    float preferredWidth() const override { return nativeSize().x; }
    float preferredHeight() const override { return nativeSize().y; }

    // The template properties (engine/core/Properties.h).
    static const PropertyList<Image>& Fields();
    const PropertyListBase* Properties() const override;

private:
    void Simple(UIMesh& mesh, Rect r) const;
    void Sliced(UIMesh& mesh, Rect r) const;
    void Tiled(UIMesh& mesh, Rect r) const;
    void Bordered(UIMesh& mesh, Rect r, bool tiled) const;
    void Filled(UIMesh& mesh, Rect r) const;
    Rect DrawRect() const;  // the rect, shrunk to the sprite's aspect when preserveAspect applies
    struct SpriteUv { Vector2 min, max; };
    SpriteUv Uv() const;

    std::shared_ptr<Sprite> sprite_;
    std::string spritePath_;  // resource path when loaded from a template
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1;
};

class RawImage : public Graphic {
public:
    std::string_view TypeName() const override { return "RawImage"; }
    const TexturePtr& texture() const { return texture_; }
    void SetTexture(TexturePtr t);
    // The part of the texture shown, in 0..1 (x, y from the bottom-left).
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r);
    void SetNativeSize();

    const Texture* mainTexture() const override { return texture_.get(); }
    void OnPopulateMesh(UIMesh& mesh) const override;
    // The template properties (engine/core/Properties.h).
    static const PropertyList<RawImage>& Fields();
    const PropertyListBase* Properties() const override;

private:
    TexturePtr texture_;
    std::string texturePath_;  // resource path when loaded from a template
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
