#pragma once
// Masks: RectMask2D clips its subtree to its rect; Mask shows its subtree only where its graphic is drawn
// (a stencil). Both refuse hits outside their rect, so a clipped-away child cannot be tapped.
#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class RectMask2D : public Component, public ICanvasRaycastFilter {
public:
    std::string_view TypeName() const override { return "RectMask2D"; }
    // The clip in world space: the bounds of the rect's world corners.
    Rect WorldClipRect() const;
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
    void OnEnable() override;
    void OnDisable() override;
};

class Mask : public Component, public ICanvasRaycastFilter {
public:
    std::string_view TypeName() const override { return "Mask"; }
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on);
    bool IsRaycastLocationValid(Vector2 screenPoint) const override;
    void OnEnable() override;
    void OnDisable() override;
    // The template properties (engine/core/Properties.h).
    static const PropertyList<Mask>& Fields();
    const PropertyListBase* Properties() const override;

private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
