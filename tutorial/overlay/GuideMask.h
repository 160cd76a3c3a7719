#pragma once
// The tutorial's hole mask: a graphic covering its whole rect except a rectangular hole over the target. It
// takes every tap outside the hole and lets taps inside it through to what lies below.
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

// Places `area` (a child of `space`, anchored at its pivot) over the world rectangle of `target`: the bounds of
// the target's world corners seen from `space`, so the target's pivot, scale and turn are all taken into account.
// False (and nothing changed) when `space` cannot see world points.
bool CoverWorldRect(engine::RectTransform* area, engine::RectTransform* space, engine::RectTransform* target);

class GuideMask : public engine::Graphic, public engine::ICanvasRaycastFilter {
public:
    std::string_view TypeName() const override { return "GuideMask"; }

    // The mask initialised last (empty once it is gone).
    static GuideMask* Self();

    // Takes the child "TargetArea", becomes Self, and closes.
    void Init();
    // Opens the mask with its hole over the target's world rectangle.
    void Play(engine::RectTransform* target);
    void Close();
    // Recomputes the hole from "TargetArea"; runs after each frame's updates too.
    void RefreshTargetBounds();

    engine::Vector2 targetMin() const { return _targetMin; }
    engine::Vector2 targetMax() const { return _targetMax; }
    engine::RectTransform* targetArea() const { return _targetArea.get(); }

    void LateUpdate() override { RefreshTargetBounds(); }
    void OnPopulateMesh(engine::UIMesh& mesh) const override;
    bool IsRaycastLocationValid(engine::Vector2 screenPoint) const override;

    static const engine::PropertyList<GuideMask>& Fields();
    const engine::PropertyListBase* Properties() const override;

private:
    engine::Ref<engine::RectTransform> _target;
    engine::Vector2 _targetMin{0, 0}, _targetMax{0, 0};
    engine::Ref<engine::RectTransform> _targetArea;
};
