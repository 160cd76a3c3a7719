/*
 * Lays out a string inside its rect, caches the result and draws it or maps a point back to a
 * character. Setters change text_ or style_ and call Changed, which drops the cached layout.
 * Layout() also compares the inputs it was built from, because the rect and the effect components
 * can change without any call here. Draw and GetCharacterIndexFromPosition share that cached
 * layout, so hit tests match what is drawn.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Effects.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiProps.h"

namespace engine {

namespace {
// Decides whether the cached layout is still good. A new TextStyle field that affects the layout
// must be added here, or changing it through an effect would keep showing the old result.
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.fontStyle == b.fontStyle && a.lineSpacing == b.lineSpacing &&
           a.alignment == b.alignment && a.wrap == b.wrap && a.truncate == b.truncate && a.bestFit == b.bestFit &&
           a.bestFitMin == b.bestFitMin && a.bestFitMax == b.bestFitMax && a.richText == b.richText &&
           a.outline == b.outline && a.outlineColor == b.outlineColor && a.outlineDistance == b.outlineDistance &&
           a.shadow == b.shadow && a.shadowColor == b.shadowColor && a.shadowDistance == b.shadowDistance;
}
}  // namespace

Text::Text() {
    style_.fontSize = 14;
}

void Text::Changed() {
    // The flag covers our own cache; the call after it tells the layout system that the preferred
    // size may differ.
    layoutValid_ = false;
    SetLayoutDirty();
}

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    Changed();
}
void Text::SetFont(std::string name) { style_.font = std::move(name); Changed(); }
void Text::SetFontSize(int size) { style_.fontSize = std::max(0, size); Changed(); }
void Text::SetFontStyle(FontStyle s) { style_.fontStyle = s; Changed(); }
void Text::SetAlignment(TextAnchor a) { style_.alignment = a; Changed(); }
void Text::SetLineSpacing(float s) { style_.lineSpacing = s; Changed(); }
void Text::SetHorizontalOverflow(HorizontalWrapMode m) { style_.wrap = m == HorizontalWrapMode::Wrap; Changed(); }
void Text::SetVerticalOverflow(VerticalWrapMode m) { style_.truncate = m == VerticalWrapMode::Truncate; Changed(); }
void Text::SetResizeTextForBestFit(bool on) { style_.bestFit = on; Changed(); }
// At least 1, as for the maximum; the two are not compared with each other.
void Text::SetResizeTextMinSize(int s) { style_.bestFitMin = std::max(1, s); Changed(); }
void Text::SetResizeTextMaxSize(int s) { style_.bestFitMax = std::max(1, s); Changed(); }
void Text::SetSupportRichText(bool on) { style_.richText = on; Changed(); }

// The style with the enabled effect components of this object merged in. It holds one outline and
// one shadow, so a later component of the same kind replaces an earlier one.
TextStyle Text::EffectiveStyle() const {
    TextStyle s = style_;
    if (!gameObject()) return s;
    for (auto* sh : gameObject()->GetComponents<Shadow>()) {
        if (!sh->enabled()) continue;
        Color c = sh->effectColor();
        // The effect fades with the text: effect alpha 0.5 and text alpha 0.8 give 0.4.
        if (sh->useGraphicAlpha()) c.a *= color().a;
        // Outline derives from Shadow, so the loop meets both and has to tell them apart here.
        if (dynamic_cast<Outline*>(sh)) {
            s.outline = true;
            s.outlineColor = c;
            s.outlineDistance = sh->effectDistance();
        } else {
            s.shadow = true;
            s.shadowColor = c;
            s.shadowDistance = sh->effectDistance();
        }
    }
    return s;
}

const TextLayout& Text::Layout() const {
    TextStyle s = EffectiveStyle();
    Vector2 box = transform()->rect().size();
    if (!layoutValid_ || layoutText_ != text_ || !(layoutBox_ == box) || !SameStyle(layoutStyle_, s)) {
        layout_ = LayoutText(s, text_, box);
        layoutText_ = text_;
        layoutBox_ = box;
        layoutStyle_ = s;
        layoutValid_ = true;
    }
    // A reference to the cache: its content changes with the next rebuild, so it should not be
    // held across changes.
    return layout_;
}

// Uses style_ rather than EffectiveStyle, so outlines and shadows do not add to the preferred
// size.
float Text::preferredWidth() const { return PreferredTextWidth(style_, text_); }

float Text::preferredHeight() const {
    // With wrapping on, the height depends on the current width, so the width has to be settled
    // first.
    float w = style_.wrap ? transform()->rect().width : 0;
    return PreferredTextHeight(style_, text_, w);
}

Matrix2D Text::LayoutToWorld() const {
    Rect r = transform()->rect();
    Matrix2D toRect;
    toRect.d = -1;  // layout y grows downwards
    toRect.tx = r.xMin();
    toRect.ty = r.yMax();
    // The right-hand matrix applies first: layout to rect, then rect to world. With yMax 20,
    // layout y 0 lands at 20 and y 40 at -20.
    return transform()->localToWorld() * toRect;
}

void Text::Draw(Painter& painter) {
    if (text_.empty()) return;
    const TextLayout& l = Layout();
    painter.DrawText(l, LayoutToWorld(), drawColor());
}

// Returns a caret position between characters, counted in the text without its markup. The point
// is relative to the rect's pivot.
int Text::GetCharacterIndexFromPosition(Vector2 localPoint) const {
    const TextLayout& l = Layout();
    if (l.lines.empty()) return 0;
    Rect r = transform()->rect();
    float y = r.yMax() - localPoint.y;  // layout space
    // Ends on the last line whose top is not below the point; above the text it stays on the first
    // line, below it on the last.
    const TextLine* line = &l.lines.front();
    for (auto& ln : l.lines)
        if (y >= ln.top) line = &ln;
    // Decoded to code points, so that a character outside ASCII counts as one index and not as
    // several bytes.
    std::u32string plain = DecodeUtf8(style_.richText ? StripRichText(text_) : text_);
    float x = localPoint.x - r.xMin() - line->x;
    TextStyle s = l.style;
    // Best fit may have drawn with another size than the style asks for, and the widths must match
    // the drawn text.
    s.fontSize = l.usedFontSize > 0 ? l.usedFontSize : s.fontSize;
    s.richText = false;
    int best = line->firstChar;
    float prev = 0;
    for (int k = 1; k <= line->charCount; ++k) {
        int end = line->firstChar + k;
        // Also keeps the start passed to substr within the string.
        if (end > int(plain.size())) break;
        // Measures the whole prefix each time instead of adding up single characters.
        float w = PreferredTextWidth(s, EncodeUtf8(plain.substr(line->firstChar, k)));
        // The caret goes to the nearer side of a character: with prefix widths 10 and 20, x 14
        // passes the middle of the first at 5 but not of the second at 15, giving 1.
        if (x >= (prev + w) / 2) best = end;
        else break;
        prev = w;
    }
    return best;
}

const PropertyList<Text>& Text::Fields() {
    static const PropertyList<Text> list = PropertyList<Text>(Graphic::Fields())
        .Field("text", &Text::text_)
        .FieldUnless("font", &Text::style_, &TextStyle::font, std::string())
        .Field("fontSize", &Text::style_, &TextStyle::fontSize)
        .Field("fontStyle", &Text::style_, &TextStyle::fontStyle)
        .Field("alignment", &Text::style_, &TextStyle::alignment)
        .Field("lineSpacing", &Text::style_, &TextStyle::lineSpacing)
        .Custom(
            "horizontalOverflow",
            [](const Text& t, nlohmann::json& out, const TemplateContext&) {
                out["horizontalOverflow"] = t.style_.wrap ? "Wrap" : "Overflow";
            },
            [](Text& t, const nlohmann::json& in, TemplateContext&) {
                std::string mode;
                // A word other than "Overflow" turns wrapping on, while the vertical mode below
                // truncates only for "Truncate".
                if (uiprops::Read(in, "horizontalOverflow", mode)) t.style_.wrap = mode != "Overflow";
            })
        .Custom(
            "verticalOverflow",
            [](const Text& t, nlohmann::json& out, const TemplateContext&) {
                out["verticalOverflow"] = t.style_.truncate ? "Truncate" : "Overflow";
            },
            [](Text& t, const nlohmann::json& in, TemplateContext&) {
                std::string mode;
                if (uiprops::Read(in, "verticalOverflow", mode)) t.style_.truncate = mode == "Truncate";
            })
        .Field("bestFit", &Text::style_, &TextStyle::bestFit)
        .Field("bestFitMin", &Text::style_, &TextStyle::bestFitMin)
        .Field("bestFitMax", &Text::style_, &TextStyle::bestFitMax)
        .Field("richText", &Text::style_, &TextStyle::richText)
        .Then([](Text& t) {
            // Loading bypasses the setters, so the size limit and the cache reset are made up for
            // here.
            if (t.style_.fontSize < 0) t.style_.fontSize = 0;
            t.Changed();
        });
    return list;
}
const PropertyListBase* Text::Properties() const { return &Fields(); }


}  // namespace engine
