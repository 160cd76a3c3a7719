/*
 * Translates preset names into anchor and pivot fractions, where (0, 0) is the parent's or rect's
 * bottom left and (1, 1) its top right. The enum value is the table index, so the order of the
 * tables must follow the order of the enums.
 */
#include "tutorial/overlay/AnchorExtensions.h"

#include <array>
#include <utility>

#include "engine/core/RectTransform.h"

using engine::Vector2;

void AnchorExtensions::SetAnchor(engine::RectTransform* rect, AnchorPresets preset, int x, int y) {
    if (!rect) return;
    rect->SetAnchoredPosition({float(x), float(y)});
    // Each pair is anchor min and max: equal values pin to a point, different ones stretch.
    // HorStretchTop has index 13, {0, 1} to {1, 1}, the whole top edge.
    static const std::array<std::pair<Vector2, Vector2>, 17> kAnchors{{
        {{0, 1}, {0, 1}}, {{0.5f, 1}, {0.5f, 1}}, {{1, 1}, {1, 1}},
        {{0, 0.5f}, {0, 0.5f}}, {{0.5f, 0.5f}, {0.5f, 0.5f}}, {{1, 0.5f}, {1, 0.5f}},
        {{0, 0}, {0, 0}}, {{0.5f, 0}, {0.5f, 0}}, {{1, 0}, {1, 0}},
        {{0, 0}, {0, 0}},  // BottomStretch: unchanged (below)
        {{0, 0}, {0, 1}}, {{1, 0}, {1, 1}}, {{0.5f, 0}, {0.5f, 1}},
        {{0, 1}, {1, 1}}, {{0, 0.5f}, {1, 0.5f}}, {{0, 0}, {1, 0}},
        {{0, 0}, {1, 1}},
    }};
    if (preset == AnchorPresets::BottomStretch) return;
    const auto& [min, max] = kAnchors[std::size_t(preset)];
    rect->SetAnchorMin(min);
    rect->SetAnchorMax(max);
}

void AnchorExtensions::SetPivot(engine::RectTransform* rect, PivotPresets preset) {
    if (!rect) return;
    static const std::array<Vector2, 9> kPivots{{{0, 1}, {0.5f, 1}, {1, 1}, {0, 0.5f}, {0.5f, 0.5f}, {1, 0.5f}, {0, 0}, {0.5f, 0}, {1, 0}}};
    rect->SetPivot(kPivots[std::size_t(preset)]);
}
