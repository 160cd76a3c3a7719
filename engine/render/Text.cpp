// Text layout: rich-text parsing, line breaking, alignment and best fit over the FreeType metrics.
#include "engine/render/Text.h"

#include <charconv>
#include <cstring>

#include "engine/core/Colour.h"
#include "engine/render/Font.h"

namespace engine {

namespace {

// Turns a string into lines and glyph boxes placed in a box whose y grows downward. ParseChars
// decodes the text and removes the tags it understands, leaving one Char per remaining code point;
// Measure gives each Char a Measured at the same index and cuts the run into lines held as index
// ranges; LayoutText then truncates, aligns and places glyphs. Both arrays must stay index for
// index in step, because placement reads them side by side. One parse can be measured repeatedly
// at different base sizes, which is how best fit searches. The preferred-size functions stop after
// measuring.
struct Char {
    std::uint32_t cp;
    Color color;
    // Set when a colour tag applies, so an explicit white can be told from the default white.
    bool tinted;
    int size;  // 0 = the base size
    bool bold;
    bool italic;
};

// ---- UTF-8 ----
// Decodes one code point; bad sequences give U+FFFD and consume one byte.
std::uint32_t DecodeUtf8(std::string_view s, std::size_t& i) {
    // Needs i < s.size(). For E2 82 AC the lead byte gives length 3 and the bits 2; two
    // continuation bytes then make 0x82 and 0x20AC.
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) { ++i; return b; }
    int len = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    // Rejecting a sequence that runs past the end here keeps the reads of s[i + k] below in
    // bounds.
    if (len == 0 || b >= 0xF8 || i + len > s.size()) { ++i; return 0xFFFD; }
    std::uint32_t cp = b & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        // Only the lead byte is consumed, so a valid character that follows a broken sequence is
        // still decoded on its own.
        if ((c & 0xC0) != 0x80) { ++i; return 0xFFFD; }
        cp = (cp << 6) | (c & 0x3F);
    }
    static const std::uint32_t minFor[] = {0, 0, 0x80, 0x800, 0x10000};
    // Rejects overlong forms, surrogates and values beyond Unicode. C0 80 decodes to 0, below the
    // two-byte minimum of 0x80, so it yields U+FFFD, and the leftover 80 yields another.
    if (cp < minFor[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) { ++i; return 0xFFFD; }
    i += len;
    return cp;
}

// ---- rich text ----
// What a colour tag holds: "#rgb", "#rgba", "#rrggbb", "#rrggbbaa" or a name, optionally quoted.
constexpr ColorForms kTagColors{.hash = ColorForms::Hash::Required, .shortHex = true, .names = true};

bool ParseTagColor(std::string_view v, Color& out) {
    // The length test keeps a lone quote from being taken as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) v = v.substr(1, v.size() - 2);
    return ParseColor(v, kTagColors, out);
}

enum class TagKind { Color, Size, Bold, Italic };

// Parses the characters of `text`, applying the tag subset when `rich`. A tag that is not understood, or a
// closing tag with nothing open, stays visible as text.
std::vector<Char> ParseChars(std::string_view text, bool rich, FontStyle base = FontStyle::Normal) {
    std::vector<Char> out;
    // A code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    std::vector<std::pair<TagKind, Color>> colorStack;
    std::vector<int> sizeStack;
    int bold = 0, italic = 0;
    // Kinds of the open tags in opening order. Each kind's count here matches its own stack or
    // counter, so every push or pop must change both.
    std::vector<TagKind> open;
    std::size_t i = 0;
    while (i < text.size()) {
        if (rich && text[i] == '<') {
            std::size_t close = text.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool understood = false;
                // Removes the most recently opened tag of kind k, wherever it sits, so tags may
                // close out of order: in <b><i></b> the bold ends and the italic stays open.
                auto closes = [&](TagKind k) {
                    for (auto it = open.rbegin(); it != open.rend(); ++it) {
                        if (*it == k) {
                            // For a reverse iterator, next(it).base() is the forward iterator to
                            // the same element, which erase needs.
                            open.erase(std::next(it).base());
                            return true;
                        }
                    }
                    return false;
                };
                if (tag.starts_with("color=")) {
                    Color c;
                    if (ParseTagColor(tag.substr(6), c)) {
                        colorStack.push_back({TagKind::Color, c});
                        open.push_back(TagKind::Color);
                        understood = true;
                    }
                } else if (tag == "/color") {
                    if (!colorStack.empty() && closes(TagKind::Color)) { colorStack.pop_back(); understood = true; }
                } else if (tag.starts_with("size=")) {
                    std::string_view v = tag.substr(5);
                    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
                        v = v.substr(1, v.size() - 2);
                    int n = 0;
                    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
                    // Parsing stops at a decimal point and ignores what follows, so 12.7 gives 12.
                    // Zero is accepted and selects the base size. The end test comes first so that
                    // *p is not read past the tag.
                    if (ec == std::errc() && (p == v.data() + v.size() || *p == '.') && n >= 0 && n <= 512) {
                        sizeStack.push_back(n);
                        open.push_back(TagKind::Size);
                        understood = true;
                    }
                } else if (tag == "/size") {
                    if (!sizeStack.empty() && closes(TagKind::Size)) { sizeStack.pop_back(); understood = true; }
                } else if (tag == "b") {
                    ++bold; open.push_back(TagKind::Bold); understood = true;
                } else if (tag == "/b") {
                    if (bold > 0 && closes(TagKind::Bold)) { --bold; understood = true; }
                } else if (tag == "i") {
                    ++italic; open.push_back(TagKind::Italic); understood = true;
                } else if (tag == "/i") {
                    if (italic > 0 && closes(TagKind::Italic)) { --italic; understood = true; }
                }
                // Otherwise control falls through and only the '<' is emitted as text. Scanning
                // resumes right after it, so in "<x <b>" the inner <b> still takes effect.
                if (understood) {
                    i = close + 1;
                    continue;
                }
            }
        }
        std::uint32_t cp = DecodeUtf8(text, i);
        // Tags only add to the base style: with a bold base, a stray </b> finds the counter at
        // zero and stays visible.
        const bool baseBold = base == FontStyle::Bold || base == FontStyle::BoldAndItalic;
        const bool baseItalic = base == FontStyle::Italic || base == FontStyle::BoldAndItalic;
        Char c{cp, Color::white(), false, 0, baseBold || bold > 0, baseItalic || italic > 0};
        if (!colorStack.empty()) { c.color = colorStack.back().second; c.tinted = true; }
        if (!sizeStack.empty()) c.size = sizeStack.back();
        out.push_back(c);
    }
    return out;
}

// ---- layout ----
bool IsSpace(std::uint32_t cp) { return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0; }
// Scripts written without spaces: a line may break before or after any of these characters.
bool BreaksAnywhere(std::uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}
// Closing punctuation that must not start a line.
bool NoLineStart(std::uint32_t cp) {
    // This only blocks breaks allowed by script; a break after a space is still possible before
    // these characters.
    static const std::uint32_t list[] = {0x3001, 0x3002, 0xFF0C, 0xFF01, 0xFF1F, 0xFF1B, 0xFF1A, 0xFF09,
                                         0x300D, 0x300F, 0x3011, 0x2026, '!', ',', '.', '?', ';', ':', ')'};
    for (std::uint32_t c : list)
        if (c == cp) return true;
    return false;
}

// One character after size and font are resolved. The px value is the real pixel size, never 0,
// and cp keeps the original character even where another one is measured for it.
struct Measured {
    std::uint32_t cp;
    int face;
    int px;
    float advance;
    bool newline;
    bool space;
};

// Lines are consecutive ranges that together cover all of chars; a newline belongs to the line it
// ends.
struct Laid {
    std::vector<Measured> chars;
    struct Line { int first, count; float width; float ascender, descender, height; };
    std::vector<Line> lines;
    float width = 0, height = 0;
};

// Measures each character, then breaks lines greedily. A wrapWidth of 0 or less breaks at newlines
// only.
Laid Measure(const TextStyle& style, const std::vector<Char>& chars, int baseSize, float wrapWidth) {
    Laid laid;
    laid.chars.reserve(chars.size());
    const bool haveFont = fonts::FaceCount() > 0;
    for (const Char& c : chars) {
        // A size tag is absolute, so tagged characters keep their size while best fit varies
        // baseSize.
        Measured m{c.cp, 0, c.size > 0 ? c.size : baseSize, 0, c.cp == '\n', IsSpace(c.cp)};
        // Both are kept with zero advance rather than dropped, so that indices still match the
        // parsed characters.
        if (m.newline || c.cp == '\r') {
            laid.chars.push_back(m);
            continue;
        }
        // A tab is measured as a space and widened to four of them below.
        std::uint32_t cp = c.cp == '\t' ? ' ' : c.cp;
        if (haveFont) {
            m.face = fonts::FaceFor(cp);
            m.advance = fonts::GetGlyph(m.face, cp, m.px, c.bold, c.italic)->advance;
        } else {
            // Without a font, widths are estimated: at 20 px a Latin letter takes 11 and an
            // ideograph 20.
            m.advance = float(m.px) * (cp < 0x2E80 ? 0.55f : 1.0f);
        }
        if (c.cp == '\t') m.advance *= 4;
        laid.chars.push_back(m);
    }
    (void)style;

    // Break into lines.
    const bool wrap = wrapWidth > 0;
    const int n = int(laid.chars.size());
    int lineStart = 0;
    auto pushLine = [&](int first, int end) {  // [first, end)
        Laid::Line line{first, end - first, 0, 0, 0, 0};
        // Trailing spaces do not take width.
        int visibleEnd = end;
        while (visibleEnd > first && (laid.chars[visibleEnd - 1].space || laid.chars[visibleEnd - 1].newline))
            --visibleEnd;
        for (int k = first; k < visibleEnd; ++k) line.width += laid.chars[k].advance;
        int maxPx = 0;
        // The tallest character sets the line's metrics, trailing spaces included. Newlines are
        // skipped, so a line holding nothing else leaves maxPx at 0 and takes the base size.
        for (int k = first; k < end; ++k) {
            const Measured& m = laid.chars[k];
            if (m.newline) continue;
            fonts::Metrics fm = fonts::GetMetrics(m.face, m.px);
            line.ascender = std::max(line.ascender, fm.ascender);
            line.descender = std::max(line.descender, fm.descender);
            line.height = std::max(line.height, fm.lineHeight);
            maxPx = std::max(maxPx, m.px);
        }
        if (maxPx == 0) {  // an empty line takes the base size
            fonts::Metrics fm = fonts::GetMetrics(0, baseSize);
            line.ascender = fm.ascender;
            line.descender = fm.descender;
            line.height = fm.lineHeight;
        }
        laid.lines.push_back(line);
    };
    // A line may break before character j when a space precedes it, or when either side is a character of
    // a script written without spaces (closing punctuation never starts a line).
    std::vector<char> breakBefore(std::size_t(n) + 1, 0);
    for (int j = 1; j < n; ++j) {
        const Measured& a = laid.chars[j - 1];
        const Measured& b = laid.chars[j];
        // In "ab cd" only index 3, the 'c', is marked. A space is never marked, so runs of spaces
        // stay with the word before them.
        breakBefore[j] = !b.space && (a.space || ((BreaksAnywhere(a.cp) || BreaksAnywhere(b.cp)) && !NoLineStart(b.cp)));
    }
    float x = 0;
    // Index of the latest allowed break on the current line, or -1 when there is none.
    int lastBreak = -1;
    for (int k = 0; k < n; ++k) {
        const Measured& m = laid.chars[k];
        if (m.newline) {
            pushLine(lineStart, k + 1);
            lineStart = k + 1;
            x = 0;
            lastBreak = -1;
            continue;
        }
        if (k > lineStart && breakBefore[k]) lastBreak = k;
        // Repeats because the characters carried to the new line may still leave no room for this
        // one. Spaces never trigger a break, and k > lineStart leaves at least one character on
        // each line, so a character wider than wrapWidth ends the loop instead of repeating it.
        // With advances of 10 and a width of 45, "ab cde" overflows at 'd' (40 + 10), breaks
        // before 'c', and continues with x = 10.
        while (wrap && !m.space && k > lineStart && x + m.advance > wrapWidth + 0.01f) {
            int breakAt = lastBreak > lineStart ? lastBreak : k;
            // A forced break keeps closing punctuation with the character before it.
            if (breakAt == k && NoLineStart(m.cp) && k - 1 > lineStart) breakAt = k - 1;
            // Spaces at the break stay at the end of the line they close (they take no width there).
            int next = breakAt;
            while (next < k && laid.chars[next].space) ++next;
            pushLine(lineStart, next);
            lineStart = next;
            x = 0;
            lastBreak = -1;
            // Rebuilds the width and the latest break for the characters before k that moved to
            // the new line.
            for (int j = lineStart; j < k; ++j) {
                if (j > lineStart && breakBefore[j]) lastBreak = j;
                x += laid.chars[j].advance;
            }
            if (k > lineStart && breakBefore[k]) lastBreak = k;
        }
        x += m.advance;
    }
    // Empty text still gets one line, and "a\n" gets a second, empty one. Testing lines.empty()
    // first keeps back() from running on an empty vector.
    if (lineStart < n || laid.lines.empty() || laid.chars.back().newline) pushLine(lineStart, n);

    for (std::size_t l = 0; l < laid.lines.size(); ++l) {
        laid.width = std::max(laid.width, laid.lines[l].width);
        // Spacing applies between lines, not after the last: three lines of 20 at 1.5 give 30 + 30
        // + 20 = 80.
        laid.height += l + 1 < laid.lines.size() ? laid.lines[l].height * style.lineSpacing : laid.lines[l].height;
    }
    return laid;
}

// The lower bound keeps pixel sizes above 0, which Measure relies on to recognise empty lines.
int ClampSize(int px) { return std::clamp(px, 1, 512); }

}  // namespace

// Re-encodes the parsed characters as UTF-8. Tags that were not understood remain, and an invalid
// byte becomes the three-byte U+FFFD, so the result can be longer than the input.
std::string StripRichText(std::string_view text) {
    std::vector<Char> chars = ParseChars(text, true);
    std::string out;
    out.reserve(text.size());
    for (const Char& c : chars) {
        std::uint32_t cp = c.cp;
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            // For example, 0xE9 becomes C3 A9.
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

TextLayout LayoutText(const TextStyle& style, std::string_view text, Vector2 box) {
    TextLayout layout;
    layout.style = style;
    layout.boxSize = box;
    std::vector<Char> chars = ParseChars(text, style.richText, style.fontStyle);
    // A box with zero or negative width turns wrapping off, since Measure takes 0 as no limit.
    const float wrapWidth = style.wrap ? std::max(box.x, 0.0f) : 0.0f;
    int size = ClampSize(style.fontSize);
    Laid laid;
    if (style.bestFit) {
        // The largest size in the range whose text fits the box; the smallest when none does.
        int lo = ClampSize(std::min(style.bestFitMin, style.bestFitMax));
        int hi = ClampSize(std::max(style.bestFitMin, style.bestFitMax));
        auto fits = [&](const Laid& l) { return l.height <= box.y + 0.01f && l.width <= box.x + 0.01f; };
        // Throughout the search, laid is the measurement at size lo. Measuring lo first also
        // supplies the result when no larger size fits.
        laid = Measure(style, chars, lo, wrapWidth);
        while (lo < hi) {
            // Rounding up is needed to finish: with lo = 10 and hi = 11, rounding down would try
            // 10 again and never advance.
            int mid = (lo + hi + 1) / 2;
            Laid l = Measure(style, chars, mid, wrapWidth);
            if (fits(l)) {
                lo = mid;
                laid = std::move(l);
            } else {
                hi = mid - 1;
            }
        }
        size = lo;
    } else {
        laid = Measure(style, chars, size, wrapWidth);
    }
    layout.usedFontSize = size;

    // Vertical truncation drops the lines that do not fit whole.
    std::size_t keep = laid.lines.size();
    float contentHeight = laid.height;
    if (style.truncate) {
        float h = 0;
        keep = 0;
        for (std::size_t l = 0; l < laid.lines.size(); ++l) {
            float bottom = h + laid.lines[l].height;
            // A line's own height decides, without the spacing after it. Lines of 20 at spacing 1
            // in a box of 50 end at 20, 40 and 60, so two are kept; if even the first is too tall,
            // none is.
            if (bottom > box.y + 0.01f) break;
            h += laid.lines[l].height * style.lineSpacing;
            keep = l + 1;
        }
        // Summed again because the last kept line no longer carries spacing after it.
        contentHeight = 0;
        for (std::size_t l = 0; l < keep; ++l)
            contentHeight += l + 1 < keep ? laid.lines[l].height * style.lineSpacing : laid.lines[l].height;
    }

    // The alignment value counts row by row: 5 gives column 2 and row 1, which is right and
    // middle.
    int col = int(style.alignment) % 3;  // left, centre, right
    int row = int(style.alignment) / 3;  // upper, middle, lower
    float hFactor = col * 0.5f;
    float vFactor = row * 0.5f;
    // Negative when the content is taller than the box, so middle alignment overflows equally
    // above and below.
    float top = (box.y - contentHeight) * vFactor;
    float contentWidth = 0;

    // Glyph attributes come from the parsed characters; tabs and line feeds have no glyph.
    layout.glyphs.reserve(chars.size());
    float y = top;
    for (std::size_t l = 0; l < keep; ++l) {
        const Laid::Line& line = laid.lines[l];
        float x0 = (box.x - line.width) * hFactor;
        float baseline = y + line.ascender;
        // The first and count values index the parsed characters, not bytes of the source text.
        TextLine tl{line.first, line.count, y, line.height, baseline, x0, line.width};
        layout.lines.push_back(tl);
        contentWidth = std::max(contentWidth, line.width);
        float x = x0;
        for (int k = line.first; k < line.first + line.count; ++k) {
            const Measured& m = laid.chars[k];
            const Char& c = chars[k];
            if (m.newline || c.cp == '\r') continue;
            if (!m.space && fonts::FaceCount() > 0) {
                // Must use the same face, size and style as Measure, or the glyph would not match
                // its advance.
                fonts::GlyphPtr g = fonts::GetGlyph(m.face, m.cp, m.px, c.bold, c.italic);
                if (g->width > 0 && g->height > 0) {
                    PlacedGlyph pg;
                    pg.codepoint = m.cp;
                    // The box is snapped to whole pixels while x keeps its fraction, so rounding
                    // does not build up along the line: positions 10.4 and 20.8 land on 10 and 21.
                    float ox = std::floor(x + 0.5f);
                    float oy = std::floor(baseline + 0.5f);
                    pg.box = Rect{ox + float(g->left), oy - float(g->top), float(g->width), float(g->height)};
                    pg.color = c.color;
                    pg.tinted = c.tinted;
                    pg.pixelSize = m.px;
                    pg.fontIndex = m.face;
                    pg.origin = Vector2{x, baseline};
                    pg.bold = c.bold;
                    pg.italic = c.italic;
                    layout.glyphs.push_back(pg);
                }
            }
            x += m.advance;
        }
        y += line.height * style.lineSpacing;
    }
    layout.lineCount = int(keep);
    layout.contentSize = Vector2{contentWidth, contentHeight};
    return layout;
}

// Width of the widest line when only newlines break it, at the style's fontSize even if best fit
// is on.
float PreferredTextWidth(const TextStyle& style, std::string_view text) {
    TextStyle s = style;
    s.bestFit = false;
    s.wrap = false;
    s.truncate = false;
    std::vector<Char> chars = ParseChars(text, s.richText, s.fontStyle);
    return Measure(s, chars, ClampSize(s.fontSize), 0).width;
}

float PreferredTextHeight(const TextStyle& style, std::string_view text, float width) {
    TextStyle s = style;
    s.bestFit = false;
    s.truncate = false;
    std::vector<Char> chars = ParseChars(text, s.richText, s.fontStyle);
    // Counts all lines, including those truncation would drop; empty text gives the height of one
    // line.
    return Measure(s, chars, ClampSize(s.fontSize), style.wrap && width > 0 ? width : 0).height;
}

}  // namespace engine
