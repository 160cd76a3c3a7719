#pragma once
// Anchor and pivot presets for placing a rect inside its parent (the tutorial's dialog bubble).
namespace engine {
class RectTransform;
}

enum class AnchorPresets {
    TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottonCenter, BottomRight,
    BottomStretch, VertStretchLeft, VertStretchRight, VertStretchCenter, HorStretchTop, HorStretchMiddle,
    HorStretchBottom, StretchAll
};
enum class PivotPresets { TopLeft, TopCenter, TopRight, MiddleLeft, MiddleCenter, MiddleRight, BottomLeft, BottomCenter, BottomRight };

class AnchorExtensions {
public:
    // Sets the anchored position to (x, y), then the preset's anchors (BottomStretch leaves them).
    static void SetAnchor(engine::RectTransform* rect, AnchorPresets preset, int x = 0, int y = 0);
    static void SetPivot(engine::RectTransform* rect, PivotPresets preset);
};
