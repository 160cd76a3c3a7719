#pragma once
// Screen-space canvases and their scaler. World space is canvas space: a root canvas covers the screen, its
// lower-left corner at world (0, 0), its size the screen size divided by the scale factor (so 1920 x 1080 on
// a screen of the reference's shape). Screen pixels (origin bottom-left) = world x scale factor.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    std::string_view TypeName() const override { return "CanvasScaler"; }

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1920, 1080};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m);  // 0 = match width, 1 = match height; clamped
    float scaleFactor = 1;               // used by ConstantPixelSize
    float referencePixelsPerUnit = 100;

    // The scale factor for a screen of this size.
    float ScaleFactorFor(Vector2 screenSize) const;

    // The template properties (engine/core/Properties.h).
    static const PropertyList<CanvasScaler>& Fields();
    const PropertyListBase* Properties() const override;

private:
    float match_ = 0;
};

class Canvas : public Component {
public:
    std::string_view TypeName() const override { return "Canvas"; }

    // Root canvases draw in ascending order (ties: scene order); higher is on top.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int o);
    bool isRootCanvas() const;
    Canvas* rootCanvas();
    // The scale factor from the canvas scaler on the root canvas (1 without one).
    float scaleFactor() const;
    // Root canvases cover the screen: sets the rect to the screen in world units.
    void FitToScreen();

    void Awake() override;
    // The template properties (engine/core/Properties.h).
    static const PropertyList<Canvas>& Fields();
    const PropertyListBase* Properties() const override;

private:
    int sortingOrder_ = 0;
};

// --- Canvas space and screen pixels ---
// The scale factor of the UI: the scaler of the first root canvas (the "Canvas" layer), else the default
// scaler's for the current screen.
float CanvasScaleFactor();
Vector2 ScreenToCanvas(Vector2 screenPixels);
Vector2 CanvasToScreen(Vector2 world);
// The canvas size in world units (the screen over the scale factor).
Vector2 CanvasSize();

// Root canvases of the scene in draw order (active ones only).
std::vector<Canvas*> RootCanvasesInDrawOrder();

// Names of the four layers under "CanvasRoot", in draw order.
inline constexpr const char* kCanvasLayers[4] = {"Canvas", "CanvasEffect", "CanvasWindows", "CanvasTips"};
// Finds (or creates) "CanvasRoot" at the scene root and its four layers, and gives each layer a Canvas (sorting
// order 0..3) and a CanvasScaler. The "Canvas" layer is tagged "UICanvas". Returns "CanvasRoot".
GameObject* SetupCanvasRoot();

}  // namespace engine
