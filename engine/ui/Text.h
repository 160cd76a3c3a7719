#pragma once
// The Text widget: a string laid out in its rect by engine/render's text layout (the same metrics give its
// preferred width and height), with alignment, wrapping, best fit, line spacing and the rich-text subset.
#include <string>

#include "engine/render/Text.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

class Text : public Graphic, public ILayoutElement {
public:
    Text();
    std::string_view TypeName() const override { return "Text"; }

    const std::string& text() const { return text_; }
    virtual void SetText(std::string t);

    const std::string& font() const { return style_.font; }
    void SetFont(std::string name);
    int fontSize() const { return style_.fontSize; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return style_.fontStyle; }
    void SetFontStyle(FontStyle s);
    TextAnchor alignment() const { return style_.alignment; }
    void SetAlignment(TextAnchor a);
    float lineSpacing() const { return style_.lineSpacing; }
    void SetLineSpacing(float s);
    HorizontalWrapMode horizontalOverflow() const { return style_.wrap ? HorizontalWrapMode::Wrap : HorizontalWrapMode::Overflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return style_.truncate ? VerticalWrapMode::Truncate : VerticalWrapMode::Overflow; }
    void SetVerticalOverflow(VerticalWrapMode m);
    bool resizeTextForBestFit() const { return style_.bestFit; }
    void SetResizeTextForBestFit(bool on);
    int resizeTextMinSize() const { return style_.bestFitMin; }
    int resizeTextMaxSize() const { return style_.bestFitMax; }
    void SetResizeTextMinSize(int s);
    void SetResizeTextMaxSize(int s);
    bool supportRichText() const { return style_.richText; }
    void SetSupportRichText(bool on);

    // The style used for layout, with the Outline/Shadow components of the object applied.
    TextStyle EffectiveStyle() const;
    // The layout for the current rect (cached until the text, style or size changes).
    const TextLayout& Layout() const;

    // Width on one line without wrapping; height wrapped at the rect's width (when wrapping).
    float preferredWidth() const override;
    float preferredHeight() const override;

    void Draw(Painter& painter) override;
    // Layout space (top-left origin, y down) to world.
    Matrix2D LayoutToWorld() const;
    // The index of the character nearest to a point in the rect's local space (for caret placement).
    int GetCharacterIndexFromPosition(Vector2 localPoint) const;

    // The template properties (engine/core/Properties.h).
    static const PropertyList<Text>& Fields();
    const PropertyListBase* Properties() const override;

private:
    void Changed();
    std::string text_;
    TextStyle style_;
    mutable TextLayout layout_;
    mutable bool layoutValid_ = false;
    mutable std::string layoutText_;
    mutable Vector2 layoutBox_;
    mutable TextStyle layoutStyle_;
};

}  // namespace engine
