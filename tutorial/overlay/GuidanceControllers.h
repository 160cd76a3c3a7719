#pragma once
// The spotlights' look: each drives the material of its own full-screen image through "_Center" and "_Slider"
// (circle) or "_SliderX" / "_SliderY" (rectangle), so the dark layer opens around the target and closes in
// smoothly from beyond the screen's edge. Both bind the hole mask on their parent for the taps.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Canvas;
class Material;
class RectTransform;
}  // namespace engine
class GuideMask;

namespace guidance {
// The canvas tagged "UICanvas" (the panel layer), or none.
engine::Canvas* TaggedCanvas();
// A world point in the canvas rectangle's local space (a screen-space canvas: world and screen agree).
engine::Vector2 ScreenToCanvasLocal(engine::Canvas* canvas, engine::Vector2 world);
}  // namespace guidance

class SpotlightBase : public engine::Component {
public:
    engine::Ref<engine::RectTransform> target;
    static constexpr float kSmoothTime = 0.15f;
    // The last "_Center" set, in canvas-local units.
    engine::Vector2 centre() const { return centre_; }

protected:
    // Makes the own image ignore taps and plays the parent's hole mask over the target; false without either.
    bool BindMask();
    // The own image's material, made the spotlight's own on first use; the parameters are set on it.
    engine::Material* OwnMaterial();
    void MaterialChanged();
    // L of the target's corners (bottom-left, top-left, top-right, bottom-right) and of the canvas's.
    bool Corners(engine::Vector2 out[4], engine::Vector2 canvasOut[4]);
    void SetCenter(engine::Vector2 centre);
    engine::Ref<GuideMask> guideMask_;
    std::shared_ptr<engine::Material> material_;
    engine::Vector2 centre_{0, 0};
};

class CircleGuidanceController : public SpotlightBase {
public:
    std::string_view TypeName() const override { return "CircleGuidanceController"; }
    // 0: the next refresh derives it from the target (half its diagonal).
    void SetCircleRadius(float radius) { radius_ = radius; }
    void SetTarget(engine::RectTransform* t);
    void RefreshMask();
    void BindGuideMask();
    void Update() override;
    float radius() const { return radius_; }
    float currentRadius() const { return current_; }

private:
    float radius_ = 0;
    float current_ = 0;
    float velocity_ = 0;
};

class RectGuidanceController : public SpotlightBase {
public:
    std::string_view TypeName() const override { return "RectGuidanceController"; }
    void SetTarget(engine::RectTransform* t);
    void RefreshMask();
    void BindGuideMask() { BindMask(); }
    // Half width and half height of the target in canvas units.
    engine::Vector2 MeasureTarget();
    void Update() override;
    engine::Vector2 halfSize() const { return half_; }
    engine::Vector2 currentHalfSize() const { return current_; }

private:
    engine::Vector2 half_{0, 0};
    engine::Vector2 current_{0, 0};
    engine::Vector2 velocity_{0, 0};
};
