#pragma once
// Every GameObject's transform: a rectangle laid out against its parent's rectangle by anchors and pivot.
// Units are canvas (reference) pixels; y grows upwards; world space is the screen-space canvas space.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform : public Component {
public:
    std::string_view TypeName() const override { return "RectTransform"; }

    // --- Layout against the parent rect ---
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v);
    void SetAnchorMax(Vector2 v);
    void SetPivot(Vector2 v);  // keeps the anchored position (the rect moves around the new pivot)
    void SetAnchoredPosition(Vector2 v);
    void SetSizeDelta(Vector2 v);
    // offsetMin/offsetMax: the lower-left and upper-right corners relative to their anchors.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Size along one axis (0 = horizontal, 1 = vertical) keeping the pivot in place.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Dock to an edge of the parent (0 left, 1 right, 2 top, 3 bottom) at `inset` with `size`.
    void SetInsetAndSizeFromParentEdge(int edge, float inset, float size);

    // The rect in local space (relative to the pivot).
    Rect rect() const;

    // --- Local transform ---
    // localPosition: the pivot's position in the parent's space, relative to the parent's pivot.
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    // Euler z in degrees, read back in [0, 360).
    float localRotation() const { return WrapAngle(rotation_); }
    void SetLocalRotation(float degrees);

    // --- World space ---
    Vector3 position() const;  // the pivot in world space
    void SetPosition(Vector3 p);
    float rotation() const;     // world z rotation in [0, 360)
    Vector3 lossyScale() const;
    Matrix2D localToWorld() const;
    Matrix2D worldToLocal() const;
    // World corners in the order bottom-left, top-left, top-right, bottom-right.
    std::array<Vector2, 4> GetWorldCorners() const;
    std::array<Vector2, 4> GetLocalCorners() const;

    // Force the layout of this rect and its children to be computed now (layout groups, fitters).
    void ForceUpdateRectTransforms();
    // The layout system installs what ForceUpdateRectTransforms runs (nothing until then).
    static void SetForceUpdateHandler(std::function<void(RectTransform*)> handler);

    // --- Hierarchy shortcuts (same as on the GameObject) ---
    RectTransform* parent() const;
    void SetParent(RectTransform* parent, bool keepWorld = true);
    int childCount() const;
    RectTransform* GetChild(int index) const;
    RectTransform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    // The template properties (engine/core/Properties.h).
    static const PropertyList<RectTransform>& Fields();
    const PropertyListBase* Properties() const override;

    // Bumped whenever this rect or anything above it changes; lets caches (renderer, layout) skip work.
    std::uint64_t version() const;

private:
    friend class GameObject;
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector3 localScale_{1, 1, 1};
    float rotation_ = 0;
    float localZ_ = 0;
    std::uint64_t version_ = 0;
    void Changed();
    Vector2 ParentSize() const;
    Vector2 AnchorReference() const;  // the pivot's reference point inside the anchor area, parent space
};

}  // namespace engine
