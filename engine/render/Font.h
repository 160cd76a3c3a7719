#pragma once
// The font faces behind text layout and drawing: FreeType faces (the CJK font first, the Latin fallback
// second) and a cache of rasterised glyphs. Internal to the renderer and the layout.
#include <cstdint>
#include <memory>
#include <vector>

namespace engine::fonts {

// A rasterised glyph: 8-bit coverage, `left`/`top` from the pen position on the baseline (top grows upwards).
struct Glyph {
    int width = 0, height = 0;
    int left = 0, top = 0;
    float advance = 0;  // pen advance in pixels
    std::vector<std::uint8_t> coverage;  // width * height
};
using GlyphPtr = std::shared_ptr<const Glyph>;

struct Metrics {
    float ascender = 0;   // above the baseline, positive
    float descender = 0;  // below the baseline, positive
    float lineHeight = 0;
};

// Number of faces loaded (0 when no font file could be opened: text then lays out with estimated metrics
// and draws nothing).
int FaceCount();
// The face that has a glyph for `codepoint`: the first that does, else 0.
int FaceFor(std::uint32_t codepoint);
// Cached; never null. An unknown face or a pixel size outside 1..512 gives an empty glyph.
GlyphPtr GetGlyph(int face, std::uint32_t codepoint, int pixelSize, bool bold, bool italic);
Metrics GetMetrics(int face, int pixelSize);
// Drops every cached glyph (pointers handed out stay valid).
void ClearCache();
std::size_t CachedGlyphCount();

}  // namespace engine::fonts
