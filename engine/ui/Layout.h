#pragma once
// Automatic layout: layout groups place their active children (horizontal, vertical, grid), a content size
// fitter sizes its own rect to its content, and LayoutElement overrides what an object offers.
// The layout pass runs before raycasts and before drawing whenever the scene changed, and on demand through
// LayoutRebuilder::ForceRebuildLayoutImmediate. Sizes follow the usual rules: min, preferred, flexible.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Text.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class Scene;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    std::string_view TypeName() const override { return "LayoutElement"; }
    // -1 leaves the value to the object's other elements.
    float minWidthValue = -1, minHeightValue = -1;
    float preferredWidthValue = -1, preferredHeightValue = -1;
    float flexibleWidthValue = -1, flexibleHeightValue = -1;
    bool ignoreLayoutValue = false;
    int priority = 1;

    float minWidth() const override { return minWidthValue; }
    float preferredWidth() const override { return preferredWidthValue; }
    float flexibleWidth() const override { return flexibleWidthValue; }
    float minHeight() const override { return minHeightValue; }
    float preferredHeight() const override { return preferredHeightValue; }
    float flexibleHeight() const override { return flexibleHeightValue; }
    int layoutPriority() const override { return priority; }
    bool ignoreLayout() const override { return ignoreLayoutValue; }
    void SetDirty();

    // The template properties (engine/core/Properties.h).
    static const PropertyList<LayoutElement>& Fields();
    const PropertyListBase* Properties() const override;
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return totalMin_[0]; }
    float preferredWidth() const override { return totalPreferred_[0]; }
    float flexibleWidth() const override { return totalFlexible_[0]; }
    float minHeight() const override { return totalMin_[1]; }
    float preferredHeight() const override { return totalPreferred_[1]; }
    float flexibleHeight() const override { return totalFlexible_[1]; }
    void CalculateLayoutInputHorizontal() override;  // collects the children to place
    void SetDirty();

    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    // The template properties (engine/core/Properties.h).
    static const PropertyList<LayoutGroup>& Fields();
    const PropertyListBase* Properties() const override;

protected:
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    // Places a child along one axis, anchored to the group's top-left corner.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor = 1);
    static void SetChildPositionAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1);

private:
    std::vector<RectTransform*> rectChildren_;
    float totalMin_[2]{}, totalPreferred_[2]{}, totalFlexible_[2]{};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    // The template properties (engine/core/Properties.h).
    static const PropertyList<HorizontalOrVerticalLayoutGroup>& Fields();
    const PropertyListBase* Properties() const override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    std::string_view TypeName() const override { return "HorizontalLayoutGroup"; }
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    std::string_view TypeName() const override { return "VerticalLayoutGroup"; }
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    std::string_view TypeName() const override { return "GridLayoutGroup"; }
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{0, 0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;
    void SetCellSize(Vector2 s) { cellSize = s; SetDirty(); }
    void SetSpacing(Vector2 s) { spacing = s; SetDirty(); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }
    // The template properties (engine/core/Properties.h).
    static const PropertyList<GridLayoutGroup>& Fields();
    const PropertyListBase* Properties() const override;

private:
    void SetCellsAlongAxis(int axis);
};

class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    std::string_view TypeName() const override { return "ContentSizeFitter"; }
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { HandleSelfFitting(0); }
    void SetLayoutVertical() override { HandleSelfFitting(1); }
    bool isSelfController() const override { return true; }
    void OnEnable() override;
    // The template properties (engine/core/Properties.h).
    static const PropertyList<ContentSizeFitter>& Fields();
    const PropertyListBase* Properties() const override;

private:
    void HandleSelfFitting(int axis);
};

// Reading an object's layout sizes: the highest-priority element's value among its components.
namespace LayoutUtility {
float GetMinSize(const RectTransform* rect, int axis);
float GetPreferredSize(const RectTransform* rect, int axis);
float GetFlexibleSize(const RectTransform* rect, int axis);
inline float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
inline float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Computes the layout of the subtree of `rect` now (sizes bottom-up, then rects top-down, per axis).
void ForceRebuildLayoutImmediate(RectTransform* rect);
// Asks for a layout pass before the next raycast or drawing.
void MarkLayoutForRebuild(RectTransform* rect = nullptr);
// Runs the layout of every canvas when something asked for it or the scene's structure or rects changed since
// the last pass (visual changes keep it).
void UpdateLayoutIfNeeded();
}  // namespace LayoutRebuilder

}  // namespace engine
