#pragma once
// Text layout through FreeType (WenQuanYi Micro Hei, DejaVu Sans as fallback). The same metrics drive the
// Text widget's preferred sizes and what the painter draws.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

struct TextStyle {
    std::string font;          // a font name; empty = the default CJK font
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;          // horizontal overflow: wrap (true) or overflow (false)
    bool truncate = false;     // vertical overflow: truncate lines that do not fit (false = overflow)
    bool bestFit = false;
    int bestFitMin = 10;
    int bestFitMax = 40;
    bool richText = true;      // <color=#rrggbb[aa]>, <size=N>, <b>, <i>
    // Outline / shadow effects drawn under the glyphs.
    bool outline = false;
    Color outlineColor{0, 0, 0, 0.5f};
    Vector2 outlineDistance{1, -1};
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vector2 shadowDistance{1, -1};
};

// One glyph placed in layout space: origin at the box's top-left, y grows downwards.
struct PlacedGlyph {
    std::uint32_t codepoint;
    Rect box;         // the glyph's bitmap rect in layout space
    Color color;      // from rich-text tags (white = use the draw colour)
    bool tinted;      // true when a colour tag applies
    int pixelSize;
    int fontIndex;    // which face (primary, fallback)
    Vector2 origin{};  // pen position on the baseline in layout space (the painter re-rasterises from here)
    bool bold = false;
    bool italic = false;
};

// One laid-out line: the characters it holds (indices into the tag-free text, in code points), its place.
struct TextLine {
    int firstChar = 0;
    int charCount = 0;
    float top = 0;       // layout space, y down
    float height = 0;
    float baseline = 0;  // layout space, y down
    float x = 0;         // left edge after alignment
    float width = 0;
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs;
    Vector2 boxSize;          // the layout box
    Vector2 contentSize;      // what the text covers
    int usedFontSize = 0;     // after best fit
    int lineCount = 0;
    TextStyle style;
    std::vector<TextLine> lines;
};

// Lays out `text` in a box of `box` size (units = canvas reference pixels).
TextLayout LayoutText(const TextStyle& style, std::string_view text, Vector2 box);
// Width of the text on one line (no wrapping), and height of the text wrapped at `width` (<= 0: no wrap).
float PreferredTextWidth(const TextStyle& style, std::string_view text);
float PreferredTextHeight(const TextStyle& style, std::string_view text, float width);
// Plain text without rich-text tags.
std::string StripRichText(std::string_view text);

}  // namespace engine
