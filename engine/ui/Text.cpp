#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Effects.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/UiProps.h"

namespace engine {

namespace {
bool SameStyle(const TextStyle& a, const TextStyle& b) {
    return a.font == b.font && a.fontSize == b.fontSize && a.fontStyle == b.fontStyle && a.lineSpacing == b.lineSpacing &&
           a.alignment == b.alignment && a.wrap == b.wrap && a.truncate == b.truncate && a.bestFit == b.bestFit &&
           a.bestFitMin == b.bestFitMin && a.bestFitMax == b.bestFitMax && a.richText == b.richText &&
           a.outline == b.outline && a.outlineColor == b.outlineColor && a.outlineDistance == b.outlineDistance &&
           a.shadow == b.shadow && a.shadowColor == b.shadowColor && a.shadowDistance == b.shadowDistance;
}
constexpr std::initializer_list<const char*> kAnchors = {"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft",
                                                         "MiddleCenter", "MiddleRight", "LowerLeft", "LowerCenter",
                                                         "LowerRight"};
}  // namespace

Text::Text() {
    style_.fontSize = 14;
}

void Text::Changed() {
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
void Text::SetResizeTextMinSize(int s) { style_.bestFitMin = std::max(1, s); Changed(); }
void Text::SetResizeTextMaxSize(int s) { style_.bestFitMax = std::max(1, s); Changed(); }
void Text::SetSupportRichText(bool on) { style_.richText = on; Changed(); }

TextStyle Text::EffectiveStyle() const {
    TextStyle s = style_;
    if (!gameObject()) return s;
    for (auto* sh : gameObject()->GetComponents<Shadow>()) {
        if (!sh->enabled()) continue;
        Color c = sh->effectColor();
        if (sh->useGraphicAlpha()) c.a *= color().a;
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
    return layout_;
}

float Text::preferredWidth() const { return PreferredTextWidth(style_, text_); }

float Text::preferredHeight() const {
    float w = style_.wrap ? transform()->rect().width : 0;
    return PreferredTextHeight(style_, text_, w);
}

Matrix2D Text::LayoutToWorld() const {
    Rect r = transform()->rect();
    Matrix2D toRect;
    toRect.d = -1;  // layout y grows downwards
    toRect.tx = r.xMin();
    toRect.ty = r.yMax();
    return transform()->localToWorld() * toRect;
}

void Text::Draw(Painter& painter) {
    if (text_.empty()) return;
    const TextLayout& l = Layout();
    painter.DrawText(l, LayoutToWorld(), drawColor());
}

int Text::GetCharacterIndexFromPosition(Vector2 localPoint) const {
    const TextLayout& l = Layout();
    if (l.lines.empty()) return 0;
    Rect r = transform()->rect();
    float y = r.yMax() - localPoint.y;  // layout space
    const TextLine* line = &l.lines.front();
    for (auto& ln : l.lines)
        if (y >= ln.top) line = &ln;
    std::u32string plain = DecodeUtf8(style_.richText ? StripRichText(text_) : text_);
    float x = localPoint.x - r.xMin() - line->x;
    TextStyle s = l.style;
    s.fontSize = l.usedFontSize > 0 ? l.usedFontSize : s.fontSize;
    s.richText = false;
    int best = line->firstChar;
    float prev = 0;
    for (int k = 1; k <= line->charCount; ++k) {
        int end = line->firstChar + k;
        if (end > int(plain.size())) break;
        float w = PreferredTextWidth(s, EncodeUtf8(plain.substr(line->firstChar, k)));
        if (x >= (prev + w) / 2) best = end;
        else break;
        prev = w;
    }
    return best;
}

void Text::WriteProperties(nlohmann::json& out, const TemplateContext& ctx) const {
    Graphic::WriteProperties(out, ctx);
    out["text"] = text_;
    if (!style_.font.empty()) out["font"] = style_.font;
    out["fontSize"] = style_.fontSize;
    uiprops::WriteEnum(out, "fontStyle", style_.fontStyle, {"Normal", "Bold", "Italic", "BoldAndItalic"});
    uiprops::WriteEnum(out, "alignment", style_.alignment, kAnchors);
    out["lineSpacing"] = style_.lineSpacing;
    out["horizontalOverflow"] = style_.wrap ? "Wrap" : "Overflow";
    out["verticalOverflow"] = style_.truncate ? "Truncate" : "Overflow";
    out["bestFit"] = style_.bestFit;
    out["bestFitMin"] = style_.bestFitMin;
    out["bestFitMax"] = style_.bestFitMax;
    out["richText"] = style_.richText;
}

void Text::ReadProperties(const nlohmann::json& in, TemplateContext& ctx) {
    Graphic::ReadProperties(in, ctx);
    uiprops::Read(in, "text", text_);
    uiprops::Read(in, "font", style_.font);
    uiprops::Read(in, "fontSize", style_.fontSize);
    uiprops::ReadEnum(in, "fontStyle", style_.fontStyle, {"Normal", "Bold", "Italic", "BoldAndItalic"});
    uiprops::ReadEnum(in, "alignment", style_.alignment, kAnchors);
    uiprops::Read(in, "lineSpacing", style_.lineSpacing);
    std::string mode;
    if (uiprops::Read(in, "horizontalOverflow", mode)) style_.wrap = mode != "Overflow";
    if (uiprops::Read(in, "verticalOverflow", mode)) style_.truncate = mode == "Truncate";
    uiprops::Read(in, "bestFit", style_.bestFit);
    uiprops::Read(in, "bestFitMin", style_.bestFitMin);
    uiprops::Read(in, "bestFitMax", style_.bestFitMax);
    uiprops::Read(in, "richText", style_.richText);
    if (style_.fontSize < 0) style_.fontSize = 0;
    Changed();
}

}  // namespace engine
