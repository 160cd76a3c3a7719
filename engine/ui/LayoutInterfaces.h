#pragma once
// What the layout pass asks of components: sizes offered by elements (images, texts, groups) and the
// controllers (layout groups, size fitters) that set rects from them. Axis 0 is horizontal, 1 vertical.
namespace engine {

struct ILayoutElement {
    virtual ~ILayoutElement() = default;
    // Called bottom-up before the sizes are read (groups total their children here).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float minWidth() const { return 0; }
    virtual float preferredWidth() const { return 0; }
    virtual float flexibleWidth() const { return -1; }
    virtual float minHeight() const { return 0; }
    virtual float preferredHeight() const { return 0; }
    virtual float flexibleHeight() const { return -1; }
    // The element of the highest priority on an object wins; -1 = ignore this element's value.
    virtual int layoutPriority() const { return 0; }
};

struct ILayoutController {
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Self controllers (size fitters) run before the other controllers of the same object.
    virtual bool isSelfController() const { return false; }
};

// An object whose children a layout group must not place (LayoutElement.ignoreLayout).
struct ILayoutIgnorer {
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
