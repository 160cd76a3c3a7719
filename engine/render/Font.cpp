/*
 * Rasterises glyphs and reads line metrics with FreeType, keeping both in caches. A single
 * Library, built on first use, holds the open faces and the caches; callers pick a face with
 * FaceFor and pass its index to GetGlyph or GetMetrics. Its mutex covers each cache lookup
 * together with the FreeType work behind it, because a face has one current size and one glyph
 * slot, which the next load overwrites.
 */
#include "engine/render/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"

namespace engine::fonts {

namespace {
// The order is the fallback order, as FaceFor returns the first face that has the character. A
// file that does not open is skipped, so a face index is not an index into this list.
const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
};
// Glyph bitmaps are small, but best fit and many sizes add up; past this the cache starts again.
constexpr std::size_t kMaxCachedBytes = 48u << 20;

struct Key {
    std::uint64_t v;
    bool operator==(const Key&) const = default;
};
struct KeyHash {
    std::size_t operator()(Key k) const { return std::hash<std::uint64_t>()(k.v); }
};
Key MakeKey(int face, std::uint32_t cp, int px, bool bold, bool italic) {
    // Code point from bit 24 up, size in bits 8 to 23, face in 2 to 7, bold in 1, italic in 0:
    // U+0041 at 16 px, face 1, bold, gives 0x41001006.
    return Key{(std::uint64_t(cp) << 24) | (std::uint64_t(px & 0xffff) << 8) | (std::uint64_t(face & 0x3f) << 2) |
               (bold ? 2u : 0u) | (italic ? 1u : 0u)};
}

struct Library {
    std::mutex mutex;
    FT_Library ft = nullptr;
    std::vector<FT_Face> faces;
    std::unordered_map<Key, GlyphPtr, KeyHash> glyphs;
    std::unordered_map<std::uint64_t, Metrics> metrics;
    std::size_t bytes = 0;
    // Size last set on each face, 0 before the first. Sizes must be changed through SetSize alone
    // or this goes stale; the constructor stops at 8 faces to match.
    int currentSize[8] = {};

    Library() {
        if (FT_Init_FreeType(&ft) != 0) {
            Log::Error("font: FreeType did not start");
            ft = nullptr;
            return;
        }
        for (const char* path : kFontFiles) {
            FT_Face face = nullptr;
            if (FT_New_Face(ft, path, 0, &face) == 0) {
                faces.push_back(face);
            } else {
                Log::Warning(std::string("font: cannot open ") + path);
            }
            if (faces.size() == 8) break;
        }
        if (faces.empty()) Log::Error("font: no font could be opened; text will not be drawn");
    }
    ~Library() {
        for (FT_Face f : faces) FT_Done_Face(f);
        if (ft) FT_Done_FreeType(ft);
    }
    bool SetSize(int face, int px) {
        if (currentSize[face] == px) return true;
        if (FT_Set_Pixel_Sizes(faces[face], 0, FT_UInt(px)) != 0) return false;
        currentSize[face] = px;
        return true;
    }
};

Library& Lib() {
    static Library lib;
    return lib;
}

const GlyphPtr& EmptyGlyph() {
    static const GlyphPtr g = std::make_shared<const Glyph>();
    return g;
}
}  // namespace

int FaceCount() { return int(Lib().faces.size()); }

int FaceFor(std::uint32_t codepoint) {
    Library& lib = Lib();
    std::lock_guard lock(lib.mutex);
    for (std::size_t i = 0; i < lib.faces.size(); ++i)
        if (FT_Get_Char_Index(lib.faces[i], codepoint) != 0) return int(i);
    // A character no face has falls back to face 0, where GetGlyph loads index 0, the font's
    // missing-glyph shape.
    return 0;
}

GlyphPtr GetGlyph(int face, std::uint32_t codepoint, int pixelSize, bool bold, bool italic) {
    Library& lib = Lib();
    if (face < 0 || face >= int(lib.faces.size()) || pixelSize < 1 || pixelSize > 512) return EmptyGlyph();
    std::lock_guard lock(lib.mutex);
    Key key = MakeKey(face, codepoint, pixelSize, bold, italic);
    if (auto it = lib.glyphs.find(key); it != lib.glyphs.end()) return it->second;

    // If FreeType fails at a step, the glyph keeps what it has so far and is cached all the same,
    // so it is not tried again until the cache is cleared.
    auto g = std::make_shared<Glyph>();
    FT_Face f = lib.faces[face];
    if (lib.SetSize(face, pixelSize)) {
        FT_UInt index = FT_Get_Char_Index(f, codepoint);
        if (FT_Load_Glyph(f, index, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) == 0) {
            if (bold) FT_GlyphSlot_Embolden(f->glyph);
            if (italic) FT_GlyphSlot_Oblique(f->glyph);
            // FreeType counts in 1/64 pixel, so 640 is 10 pixels. Read after emboldening, which
            // widens the advance.
            g->advance = float(f->glyph->advance.x) / 64.0f;
            if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) == 0) {
                const FT_Bitmap& bm = f->glyph->bitmap;
                g->width = int(bm.width);
                g->height = int(bm.rows);
                g->left = f->glyph->bitmap_left;
                g->top = f->glyph->bitmap_top;
                g->coverage.resize(std::size_t(g->width) * g->height);
                for (int y = 0; y < g->height; ++y) {
                    // Rows may be padded in FreeType's buffer (pitch above width), so they are
                    // copied one by one into a tightly packed array.
                    const unsigned char* src = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
                    std::copy(src, src + g->width, g->coverage.begin() + std::ptrdiff_t(y) * g->width);
                }
            }
        }
    }
    // Glyphs already handed out survive the clearing, since GlyphPtr shares ownership.
    if (lib.bytes > kMaxCachedBytes) {
        lib.glyphs.clear();
        lib.bytes = 0;
    }
    lib.bytes += g->coverage.size() + sizeof(Glyph) + 32;
    lib.glyphs.emplace(key, g);
    return g;
}

Metrics GetMetrics(int face, int pixelSize) {
    Library& lib = Lib();
    Metrics m;
    if (face < 0 || face >= int(lib.faces.size()) || pixelSize < 1 || pixelSize > 512) {
        // No font: estimate so that layout and preferred sizes stay sensible.
        float px = float(std::max(pixelSize, 1));
        return Metrics{px * 0.8f, px * 0.2f, px * 1.2f};
    }
    std::lock_guard lock(lib.mutex);
    std::uint64_t key = (std::uint64_t(face) << 32) | std::uint32_t(pixelSize);
    if (auto it = lib.metrics.find(key); it != lib.metrics.end()) return it->second;
    if (lib.SetSize(face, pixelSize)) {
        const FT_Size_Metrics& sm = lib.faces[face]->size->metrics;
        m.ascender = float(sm.ascender) / 64.0f;
        // FreeType's descender is negative below the baseline; here it becomes a positive depth.
        m.descender = float(-sm.descender) / 64.0f;
        m.lineHeight = float(sm.height) / 64.0f;
    } else {
        m = Metrics{pixelSize * 0.8f, pixelSize * 0.2f, pixelSize * 1.2f};
    }
    lib.metrics.emplace(key, m);
    return m;
}

void ClearCache() {
    Library& lib = Lib();
    std::lock_guard lock(lib.mutex);
    lib.glyphs.clear();
    lib.bytes = 0;
}

std::size_t CachedGlyphCount() {
    Library& lib = Lib();
    std::lock_guard lock(lib.mutex);
    return lib.glyphs.size();
}

}  // namespace engine::fonts
