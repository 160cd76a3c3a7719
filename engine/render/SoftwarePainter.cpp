// The software rasterizer. Sections, in file order (each opens with a "// ---- name ----" line):
//   textures        the premultiplied copy a texture keeps, and the paint factor
//   pixel math      packed premultiplied RGBA: over, lerp, modulate, grey
//   spans           where a run starts (the anchor every pixel's value steps from)
//   runs            one pixel row of one draw: blend, grey and tint rows, the spotlight hole
//   sampling        bilinear taps, rows filtered along x, the source row of a run (exact copies,
//                   mirrored copies, filtered and turned images)
//   shading         a run's colour and blend onto the target, and mask writing into the stencil
//   frames          the painter's set-up, Begin (whole or an area) and Finish, the opaque-cover shortcut
//   state           clip rects, group alpha, stencil masks
//   rasterizing     attribute planes, triangles and upright rects, rows split into runs by the masks
//   draws           materials' holes, DrawTriangles, text and glyphs (coverage blits, merged outlines)
//   reading         the unpremultiplied copy captures read
#include "engine/render/SoftwarePainter.h"

#include <cmath>
#include <cstring>
#include <set>
#include <string>
#include <unordered_map>

#include <immintrin.h>

#include "engine/render/Font.h"

namespace engine {

// ---- textures ----
// The premultiplied copy a texture keeps for the rasterizer.
struct TextureRenderCache {
    std::uint64_t version = 0;
    int width = 0, height = 0;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    bool opaque = true;
    std::vector<std::uint32_t> pixels;  // premultiplied RGBA, little-endian R in the low byte
};

// Premultiplied colour factor in 0..256 per channel.
struct PaintFactor {
    std::uint32_t r = 256, g = 256, b = 256, a = 256;
    bool identity() const { return (r & g & b & a) == 256; }
};

namespace {

// ---- pixel math (premultiplied RGBA packed in 32 bits) ----
inline std::uint32_t Load(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// x / 255 rounded, in two 16-bit lanes holding values <= 255 * 255: the same steps as the vector blends, so a
// pixel comes out the same whichever way its run reached it (a run's tail goes this way, and where a run
// starts depends on the area repainted).
inline std::uint32_t Div255Lanes(std::uint32_t x) {
    x += 0x00800080;
    return ((x + ((x >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}

// dst = src + dst * (1 - srcAlpha)
inline std::uint32_t Over(std::uint32_t s, std::uint32_t d) {
    std::uint32_t sa = s >> 24;
    if (sa == 255) return s;
    std::uint32_t inv = 255 - sa;
    std::uint32_t rb = Div255Lanes((d & 0x00FF00FF) * inv);
    std::uint32_t ag = Div255Lanes(((d >> 8) & 0x00FF00FF) * inv);
    return s + (rb | (ag << 8));
}

inline std::uint32_t Lerp2(std::uint32_t a, std::uint32_t b, std::uint32_t f) {  // f in 0..256
    std::uint32_t g = 256 - f;
    std::uint32_t rb = (((a & 0x00FF00FF) * g + (b & 0x00FF00FF) * f) >> 8) & 0x00FF00FF;
    std::uint32_t ag = (((a >> 8) & 0x00FF00FF) * g + ((b >> 8) & 0x00FF00FF) * f) & 0xFF00FF00;
    return rb | ag;
}

using Factor = PaintFactor;

Factor MakeFactor(float r, float g, float b, float a) {
    a = Clamp01(a);
    auto q = [](float v) { return std::uint32_t(std::lround(Clamp01(v) * 256.0f)); };
    return Factor{q(Clamp01(r) * a), q(Clamp01(g) * a), q(Clamp01(b) * a), q(a)};
}

inline std::uint32_t Modulate(std::uint32_t p, const Factor& f) {
    std::uint32_t a = ((p >> 24) * f.a) >> 8;
    std::uint32_t r = std::min(((p & 0xFF) * f.r) >> 8, a);
    std::uint32_t g = std::min((((p >> 8) & 0xFF) * f.g) >> 8, a);
    std::uint32_t b = std::min((((p >> 16) & 0xFF) * f.b) >> 8, a);
    return r | (g << 8) | (b << 16) | (a << 24);
}

inline std::uint32_t Gray(std::uint32_t p) {
    std::uint32_t l = ((p & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + ((p >> 16) & 0xFF) * 29) >> 8;
    return l | (l << 8) | (l << 16) | (p & 0xFF000000u);
}

const TextureRenderCache& Premultiplied(const Texture& t) {
    const auto& c = t.renderCache;
    if (c && c->version == t.version && c->width == t.width && c->height == t.height && c->data == t.rgba.data() &&
        c->size == t.rgba.size())
        return *c;
    auto n = std::make_shared<TextureRenderCache>();
    n->version = t.version;
    n->width = t.width;
    n->height = t.height;
    n->data = t.rgba.data();
    n->size = t.rgba.size();
    std::size_t count = std::size_t(std::max(t.width, 0)) * std::size_t(std::max(t.height, 0));
    if (t.rgba.size() < count * 4) count = 0;  // a texture whose buffer does not match its size draws nothing
    n->pixels.resize(count);
    bool opaque = true;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* s = &t.rgba[i * 4];
        std::uint32_t a = s[3];
        if (a != 255) opaque = false;
        auto pm = [a](std::uint32_t v) { return (v * a + 127) / 255; };
        n->pixels[i] = pm(s[0]) | (pm(s[1]) << 8) | (pm(s[2]) << 16) | (a << 24);
    }
    if (count == 0) {
        n->width = 0;
        n->height = 0;
    }
    n->opaque = opaque;
    t.renderCache = n;
    return *n;
}

inline PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    return PixelRect{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
inline void Grow(PixelRect& r, int x0, int x1, int y) {
    if (r.empty()) {
        r = PixelRect{x0, y, x1, y + 1};
        return;
    }
    r.x0 = std::min(r.x0, x0);
    r.x1 = std::max(r.x1, x1);
    r.y0 = std::min(r.y0, y);
    r.y1 = std::max(r.y1, y + 1);
}

// Stencil scans, sixteen values at a time: the first index in [from, to) whose value is (not) `level`.
inline int FirstEqual(const std::uint8_t* s, int from, int to, std::uint8_t level) {
    const void* p = std::memchr(s + from, level, std::size_t(std::max(to - from, 0)));
    return p ? int(static_cast<const std::uint8_t*>(p) - s) : to;
}
inline int FirstNotEqual(const std::uint8_t* s, int from, int to, std::uint8_t level) {
    const __m128i l = _mm_set1_epi8(char(level));
    int i = from;
    for (; i + 16 <= to; i += 16) {
        int eq = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), l));
        if (eq != 0xFFFF) return i + __builtin_ctz(~unsigned(eq) & 0xFFFFu);
    }
    while (i < to && s[i] == level) ++i;
    return i;
}

// Pixel index of the first centre at or right of `t` (centres at i + 0.5).
inline int CeilHalf(float t) {
    // ceil without the library call: truncation is already the ceiling for negatives.
    float v = std::clamp(t - 0.5f, -1e8f, 1e8f);  // far-off geometry stays within int
    int i = int(v);
    return i + (float(i) < v);
}

// ---- spans ----
// Where a run starts. The attributes are those of the span's anchor, the pixel where the primitive's own edge
// starts the row whatever the clip; the run begins k pixels right of it and steps from the anchor in fixed
// point. So a pixel's value does not depend on where a clip or a mask cut the row, and a redraw of part of
// the screen is byte-identical to a whole one.
struct SpanState {
    float u, v;        // texel coordinates at the anchor pixel's centre
    float r, g, b, a;  // straight tint at the anchor (varying colours only)
    int k = 0;         // pixels from the anchor to the run's first pixel
};

// 16.16 fixed point of a texel coordinate less half a texel (bilinear taps sit on texel centres), and of a
// step. Far-off coordinates are limited so the products stay well inside 64 bits.
inline std::int64_t FixedCoord(float v) {
    return std::int64_t(std::llround(double(std::clamp(v - 0.5f, -1e9f, 1e9f)) * 65536.0));
}
inline std::int64_t FixedStep(float d) {
    return std::int64_t(std::llround(double(std::clamp(d, -65536.0f, 65536.0f)) * 65536.0));
}

// ---- runs: one pixel row of one draw ----
// A run is shaded in three steps over a row buffer: the source pixels (sampled), their colour (tint, group
// alpha, grey), and the blend onto the target, the last two four pixels at a time.
// What a run samples: nothing (the tint alone), a texture, or a glyph's coverage.
enum class Source : std::uint8_t { Solid, Texture, Glyph };
// The spotlight opening a material cuts from a draw.
enum class Hole : std::uint8_t { None, Circle, Rect };

struct RunShader {
    Source source;
    const std::uint32_t* tex;
    const std::uint8_t* cov;
    int tw, th;
    bool opaqueTexture, gray, varyingColor, exact, mirrored;
    Factor factor;
    float alphaMul;
    float dudx, dvdx, drdx, dgdx, dbdx, dadx;
    // Spotlight opening cut from the draw, in canvas-local units whose origin is the target's centre:
    // centre, radius or half sizes, and the pixel-to-local mapping.
    Hole hole;
    float holeX, holeY, holeR, holeW, holeH;
    Matrix2D pixelToLocal;
};

// Fades the pixels of a run by how far they lie outside the opening (a soft edge of two canvas units).
void CutHole(const RunShader& sh, std::uint32_t* s, int n, int x, int y) {
    Vector2 p = sh.pixelToLocal.Apply({float(x) + 0.5f, float(y) + 0.5f});
    Vector2 step = sh.pixelToLocal.ApplyVector({1, 0});
    constexpr float kEdge = 2.0f;
    for (int i = 0; i < n; ++i, p += step) {
        float dx = p.x - sh.holeX, dy = p.y - sh.holeY, outside;
        if (sh.hole == Hole::Circle) outside = std::sqrt(dx * dx + dy * dy) - sh.holeR;
        else outside = std::max(std::fabs(dx) - sh.holeW, std::fabs(dy) - sh.holeH);
        float k = Clamp01(outside / kEdge + 0.5f);
        if (k >= 1) continue;
        s[i] = Modulate(s[i], Factor{std::uint32_t(k * 256), std::uint32_t(k * 256), std::uint32_t(k * 256),
                                     std::uint32_t(k * 256)});
    }
}

inline void Put(std::uint32_t* d, std::uint32_t s) {
    std::uint32_t sa = s >> 24;
    if (sa == 255) *d = s;
    else if (sa) *d = Over(s, *d);
}

// d = s + d * (1 - alpha(s)) for four pixels (SSE2, every x86-64 has it): wholly opaque sources are stored,
// wholly clear ones skipped (premultiplied, their colour is nil too, so both equal the blend).
inline void Blend4(std::uint32_t* d, __m128i src) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_set1_epi32(int(0xFF000000u));
    const __m128i c255 = _mm_set1_epi16(255), c128 = _mm_set1_epi16(128);
    __m128i sa = _mm_and_si128(src, alpha);
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, alpha)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d), src);
        return;
    }
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(sa, zero)) == 0xFFFF) return;
    __m128i dst = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
    __m128i sLo = _mm_unpacklo_epi8(src, zero), sHi = _mm_unpackhi_epi8(src, zero);
    __m128i iLo = _mm_sub_epi16(c255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sLo, 0xFF), 0xFF));
    __m128i iHi = _mm_sub_epi16(c255, _mm_shufflehi_epi16(_mm_shufflelo_epi16(sHi, 0xFF), 0xFF));
    __m128i xLo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(dst, zero), iLo), c128);
    __m128i xHi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(dst, zero), iHi), c128);
    xLo = _mm_srli_epi16(_mm_add_epi16(xLo, _mm_srli_epi16(xLo, 8)), 8);
    xHi = _mm_srli_epi16(_mm_add_epi16(xHi, _mm_srli_epi16(xHi, 8)), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), _mm_adds_epu8(src, _mm_packus_epi16(xLo, xHi)));
}

// The same for eight pixels with AVX2, lane for lane the same arithmetic.
__attribute__((target("avx2"))) inline void Blend8(std::uint32_t* d, __m256i src) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alpha = _mm256_set1_epi32(int(0xFF000000u));
    const __m256i c255 = _mm256_set1_epi16(255), c128 = _mm256_set1_epi16(128);
    __m256i sa = _mm256_and_si256(src, alpha);
    if (std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, alpha))) == 0xFFFFFFFFu) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), src);
        return;
    }
    if (std::uint32_t(_mm256_movemask_epi8(_mm256_cmpeq_epi32(sa, zero))) == 0xFFFFFFFFu) return;
    __m256i dst = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
    __m256i sLo = _mm256_unpacklo_epi8(src, zero), sHi = _mm256_unpackhi_epi8(src, zero);
    __m256i iLo = _mm256_sub_epi16(c255, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sLo, 0xFF), 0xFF));
    __m256i iHi = _mm256_sub_epi16(c255, _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(sHi, 0xFF), 0xFF));
    __m256i xLo = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(dst, zero), iLo), c128);
    __m256i xHi = _mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(dst, zero), iHi), c128);
    xLo = _mm256_srli_epi16(_mm256_add_epi16(xLo, _mm256_srli_epi16(xLo, 8)), 8);
    xHi = _mm256_srli_epi16(_mm256_add_epi16(xHi, _mm256_srli_epi16(xHi, 8)), 8);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), _mm256_adds_epu8(src, _mm256_packus_epi16(xLo, xHi)));
}

// s *= factor (premultiplied, 0..256 per channel; the factor in every 16-bit lane group), colour kept
// within alpha, four pixels.
inline __m128i Modulate4(__m128i v, __m128i fv) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, zero), fv), 8);
    __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, zero), fv), 8);
    lo = _mm_min_epi16(lo, _mm_shufflehi_epi16(_mm_shufflelo_epi16(lo, 0xFF), 0xFF));
    hi = _mm_min_epi16(hi, _mm_shufflehi_epi16(_mm_shufflelo_epi16(hi, 0xFF), 0xFF));
    return _mm_packus_epi16(lo, hi);
}
inline __m128i FactorLanes(const Factor& f) {
    return _mm_set_epi16(short(f.a), short(f.b), short(f.g), short(f.r), short(f.a), short(f.b), short(f.g),
                         short(f.r));
}

// Grey from the weighted channels (77, 150, 29 / 256), alpha kept, four pixels.
inline __m128i Gray4(__m128i p) {
    const __m128i lowByte = _mm_set1_epi32(0xFF), alpha = _mm_set1_epi32(int(0xFF000000u));
    const __m128i wr = _mm_set1_epi32(77), wg = _mm_set1_epi32(150), wb = _mm_set1_epi32(29);
    __m128i r = _mm_and_si128(p, lowByte);
    __m128i g = _mm_and_si128(_mm_srli_epi32(p, 8), lowByte);
    __m128i b = _mm_and_si128(_mm_srli_epi32(p, 16), lowByte);
    // 16-bit multiplies suffice: each product stays below 65536.
    __m128i sum = _mm_add_epi32(_mm_add_epi32(_mm_mullo_epi16(r, wr), _mm_mullo_epi16(g, wg)), _mm_mullo_epi16(b, wb));
    __m128i l = _mm_srli_epi32(sum, 8);
    __m128i grey = _mm_or_si128(l, _mm_or_si128(_mm_slli_epi32(l, 8), _mm_slli_epi32(l, 16)));
    return _mm_or_si128(_mm_and_si128(p, alpha), grey);
}

void BlendRowSse2(std::uint32_t* d, const std::uint32_t* s, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4) Blend4(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    for (; i < n; ++i) Put(d + i, s[i]);
}
__attribute__((target("avx2"))) void BlendRowAvx2(std::uint32_t* d, const std::uint32_t* s, int n) {
    int i = 0;
    for (; i + 8 <= n; i += 8) Blend8(d + i, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i)));
    for (; i + 4 <= n; i += 4) Blend4(d + i, _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)));
    for (; i < n; ++i) Put(d + i, s[i]);
}

// The widest blend the machine has, chosen once. The last n % 4 pixels go the scalar way in both, so the
// two give the same pixels.
using BlendRowFn = void (*)(std::uint32_t*, const std::uint32_t*, int);
const BlendRowFn kBlendRow = __builtin_cpu_supports("avx2") ? BlendRowAvx2 : BlendRowSse2;

// d = s + d * (1 - alpha(s)) over a row.
inline void BlendRow(std::uint32_t* d, const std::uint32_t* s, int n) { kBlendRow(d, s, n); }

// Grey over a row, four pixels at a time.
void GrayRow(std::uint32_t* s, int n) {
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(s + i), Gray4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i))));
    for (; i < n; ++i) s[i] = Gray(s[i]);
}

// s *= factor over a row, four pixels at a time.
void ModulateRow(std::uint32_t* s, int n, const Factor& f) {
    int i = 0;
    const __m128i fv = FactorLanes(f);
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(s + i),
                         Modulate4(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), fv));
    for (; i < n; ++i) s[i] = Modulate(s[i], f);
}

// Tint, grey and blend in one pass over a run, in registers (the steps of ModulateRow, GrayRow and BlendRow,
// pixel for pixel the same, the last n % 4 the scalar way as there), so the source is read once.
void TintBlendRow(std::uint32_t* d, const std::uint32_t* s, int n, const Factor& f, bool gray) {
    const bool tint = !f.identity();
    const __m128i fv = FactorLanes(f);
    int i = 0;
    for (; i + 4 <= n; i += 4) {
        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
        if (tint) v = Modulate4(v, fv);
        if (gray) v = Gray4(v);
        Blend4(d + i, v);
    }
    for (; i < n; ++i) {
        std::uint32_t v = tint ? Modulate(s[i], f) : s[i];
        Put(d + i, gray ? Gray(v) : v);
    }
}

// ---- sampling ----
// Bilinear sample in 16.16 texel coordinates already offset by half a texel, clamped to the edges.
inline std::uint32_t SampleFixed(const RunShader& sh, std::int32_t su, std::int32_t sv) {
    su = std::clamp(su, 0, (sh.tw - 1) << 16);
    sv = std::clamp(sv, 0, (sh.th - 1) << 16);
    int x0 = su >> 16, y0 = sv >> 16;
    std::uint32_t fx = std::uint32_t(su >> 8) & 0xFF, fy = std::uint32_t(sv >> 8) & 0xFF;
    int x1 = std::min(x0 + 1, sh.tw - 1), y1 = std::min(y0 + 1, sh.th - 1);
    if (sh.source == Source::Texture) {
        const std::uint32_t* r0 = sh.tex + std::size_t(y0) * sh.tw;
        const std::uint32_t* r1 = sh.tex + std::size_t(y1) * sh.tw;
        return Lerp2(Lerp2(r0[x0], r0[x1], fx), Lerp2(r1[x0], r1[x1], fx), fy);
    }
    const std::uint8_t* r0 = sh.cov + std::size_t(y0) * sh.tw;
    const std::uint8_t* r1 = sh.cov + std::size_t(y1) * sh.tw;
    std::uint32_t top = r0[x0] * (256 - fx) + r0[x1] * fx;
    std::uint32_t bot = r1[x0] * (256 - fx) + r1[x1] * fx;
    return ((top * (256 - fy) + bot * fy) >> 16) * 0x01010101u;
}

// Weights of a texel pair for each fraction f of the first one's step: 256 - f in lanes 0..3, f in 4..7.
struct PairWeights {
    __m128i w[256];
};
const PairWeights& PairWeightTable() {
    static const PairWeights table = [] {
        PairWeights t;
        for (int f = 0; f < 256; ++f) t.w[f] = _mm_set_epi16(short(f), short(f), short(f), short(f), short(256 - f),
                                                             short(256 - f), short(256 - f), short(256 - f));
        return t;
    }();
    return table;
}

// Every lane the same weight: w[k] = k for k in 0..256.
struct SplatWeights {
    __m128i w[257];
};
const SplatWeights& SplatWeightTable() {
    static const SplatWeights table = [] {
        SplatWeights t;
        for (int k = 0; k <= 256; ++k) t.w[k] = _mm_set1_epi16(short(k));
        return t;
    }();
    return table;
}

// Narrows [i0, i1) to the steps i of a run of n whose coordinate start + step * i lies in [0, last].
inline void InsideRange(std::int64_t start, std::int64_t step, std::int64_t last, int n, int& i0, int& i1) {
    std::int64_t lo = 0, hi = n;  // [lo, hi)
    if (last < 0) {
        hi = 0;
    } else if (step > 0) {
        if (start < 0) lo = (-start + step - 1) / step;
        hi = start <= last ? (last - start) / step + 1 : 0;
    } else if (step < 0) {
        if (start > last) lo = (start - last - step - 1) / -step;
        hi = start >= 0 ? start / -step + 1 : 0;
    } else if (start < 0 || start > last) {
        hi = 0;
    }
    i0 = int(std::clamp<std::int64_t>(std::max<std::int64_t>(lo, i0), 0, n));
    i1 = int(std::clamp<std::int64_t>(std::min<std::int64_t>(hi, i1), 0, n));
    if (i1 < i0) i1 = i0;
}

// out[c - c0] = the texels c0..c1 of rows r0 and r1 blended by fy / 256 (r1's share), four texels a step.
// (An eight-texel AVX2 step measured no faster here.)
void BlendRows(const std::uint32_t* r0, const std::uint32_t* r1, std::uint32_t fy, int c0, int c1, std::uint32_t* out) {
    const __m128i z = _mm_setzero_si128();
    const __m128i wt = _mm_set1_epi16(short(256 - fy)), wb = _mm_set1_epi16(short(fy));
    int c = c0;
    for (; c + 4 <= c1 + 1; c += 4) {
        __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r0 + c));
        __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(r1 + c));
        __m128i lo = _mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(t, z), wt), _mm_mullo_epi16(_mm_unpacklo_epi8(b, z), wb));
        __m128i hi = _mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(t, z), wt), _mm_mullo_epi16(_mm_unpackhi_epi8(b, z), wb));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + (c - c0)), _mm_packus_epi16(_mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8)));
    }
    for (; c <= c1; ++c) out[c - c0] = Lerp2(r0[c], r1[c], fy);
}
// Texture rows filtered along x only (the texture is not turned): the two source rows are blended once per
// texel, then each pixel blends two neighbours of that row.
void FilteredRow(const RunShader& sh, const SpanState& at, std::uint32_t* out, int n) {
    // Rows do not turn (dv/dx is nil), so the row pair is the anchor's.
    float sv = std::clamp(at.v - 0.5f, 0.0f, float(sh.th - 1));
    int fyi = int(sv * 256.0f);
    int y0 = fyi >> 8;
    std::uint32_t fy = std::uint32_t(fyi & 0xFF);
    int y1 = std::min(y0 + 1, sh.th - 1);
    const std::uint32_t* r0 = sh.tex + std::size_t(y0) * sh.tw;
    const std::uint32_t* r1 = sh.tex + std::size_t(y1) * sh.tw;

    const std::int64_t du = FixedStep(sh.dudx);
    std::int64_t su = FixedCoord(at.u) + du * at.k;
    const std::int64_t maxSu = std::int64_t(sh.tw - 1) << 16;
    std::int64_t suEnd = su + du * (n - 1);
    int c0 = int(std::clamp<std::int64_t>(std::min(su, suEnd), 0, maxSu) >> 16);
    int c1 = std::min(int(std::clamp<std::int64_t>(std::max(su, suEnd), 0, maxSu) >> 16) + 1, sh.tw - 1);
    // The texel row the run reads: the two source rows blended, with one texel of padding so a pair load at
    // the last column stays inside (its second texel weighs nothing). A single source row is read in place
    // unless that pair load would leave the texture.
    const std::uint32_t* row;
    if (fy != 0 && y0 != y1) {
        thread_local std::vector<std::uint32_t> blended;
        blended.resize(std::size_t(c1 - c0 + 2));
        BlendRows(r0, r1, fy, c0, c1, blended.data());
        blended[std::size_t(c1 - c0 + 1)] = blended[std::size_t(c1 - c0)];
        row = blended.data() - c0;
    } else if (y0 < sh.th - 1 || c1 < sh.tw - 1) {
        row = r0;
    } else {
        thread_local std::vector<std::uint32_t> copied;
        copied.resize(std::size_t(c1 - c0 + 2));
        std::memcpy(copied.data(), r0 + c0, std::size_t(c1 - c0 + 1) * 4);
        copied[std::size_t(c1 - c0 + 1)] = copied[std::size_t(c1 - c0)];
        row = copied.data() - c0;
    }
    // A row whose texels are all one colour (a gradient stretched across it) filters to that colour at every
    // pixel, whatever the weights: filled.
    if (std::all_of(row + c0 + 1, row + c1 + 1, [&](std::uint32_t t) { return t == row[c0]; })) {
        std::fill(out, out + n, row[c0]);
        return;
    }
    const __m128i zero = _mm_setzero_si128();
    const PairWeights& weights = PairWeightTable();
    auto clamped = [&](int i) {
        std::int64_t c = std::clamp<std::int64_t>(su + du * i, 0, maxSu);
        int x0 = int(c >> 16);
        out[i] = Lerp2(row[x0], row[x0 + 1], std::uint32_t((c >> 8) & 0xFF));
    };
    // Only the pixels past the texture's ends need their coordinate clamped: [mid0, mid1) do not.
    int mid0 = 0, mid1 = n;
    if (du > 0) {
        if (su < 0) mid0 = int(std::min<std::int64_t>((-su + du - 1) / du, n));
        mid1 = maxSu >= su ? int(std::min<std::int64_t>((maxSu - su) / du + 1, n)) : 0;
    } else if (du < 0) {
        if (su > maxSu) mid0 = int(std::min<std::int64_t>((su - maxSu - du - 1) / -du, n));
        mid1 = su >= 0 ? int(std::min<std::int64_t>(su / -du + 1, n)) : 0;
    } else if (su < 0 || su > maxSu) {
        mid1 = 0;
    }
    mid1 = std::max(mid1, mid0);
    for (int i = 0; i < mid0; ++i) clamped(i);
    int i = mid0;
    std::int64_t pos = su + du * i;
    // Four pixels a step: each pixel's texel pair weighted, then the pairs' halves added across registers.
    for (; i + 4 <= mid1; i += 4, pos += 4 * du) {
        const std::int64_t c0 = pos, c1 = pos + du, c2 = pos + 2 * du, c3 = pos + 3 * du;
        auto pair = [&](std::int64_t c) { return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + (c >> 16))); };
        __m128i p01 = _mm_unpacklo_epi64(pair(c0), pair(c1)), p23 = _mm_unpacklo_epi64(pair(c2), pair(c3));
        __m128i m0 = _mm_mullo_epi16(_mm_unpacklo_epi8(p01, zero), weights.w[(c0 >> 8) & 0xFF]);
        __m128i m1 = _mm_mullo_epi16(_mm_unpackhi_epi8(p01, zero), weights.w[(c1 >> 8) & 0xFF]);
        __m128i m2 = _mm_mullo_epi16(_mm_unpacklo_epi8(p23, zero), weights.w[(c2 >> 8) & 0xFF]);
        __m128i m3 = _mm_mullo_epi16(_mm_unpackhi_epi8(p23, zero), weights.w[(c3 >> 8) & 0xFF]);
        __m128i s01 = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(m0, m1), _mm_unpackhi_epi64(m0, m1)), 8);
        __m128i s23 = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(m2, m3), _mm_unpackhi_epi64(m2, m3)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(s01, s23));
    }
    for (; i + 2 <= mid1; i += 2, pos += 2 * du) {
        const std::int64_t ca = pos, cb = pos + du;
        __m128i pa = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + (ca >> 16)));
        __m128i pb = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + (cb >> 16)));
        __m128i lo = _mm_mullo_epi16(_mm_unpacklo_epi8(pa, zero), weights.w[(ca >> 8) & 0xFF]);
        __m128i hi = _mm_mullo_epi16(_mm_unpacklo_epi8(pb, zero), weights.w[(cb >> 8) & 0xFF]);
        lo = _mm_srli_epi16(_mm_add_epi16(lo, _mm_srli_si128(lo, 8)), 8);
        hi = _mm_srli_epi16(_mm_add_epi16(hi, _mm_srli_si128(hi, 8)), 8);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(_mm_unpacklo_epi64(lo, hi), zero));
    }
    for (; i < n; ++i) clamped(i);
}

// The run's source pixels, premultiplied, before colour. May point into the texture itself.
const std::uint32_t* SourceRow(const RunShader& sh, const SpanState& at, std::uint32_t* buf, int n) {
    if (sh.source == Source::Solid) {
        std::fill(buf, buf + n, 0xFFFFFFFFu);
        return buf;
    }
    if (sh.exact) {
        // Whole texels a pixel: the anchor's texel, one further for each pixel (back when mirrored).
        int tx = int(std::floor(std::clamp(at.u, -1e9f, 1e9f))) + (sh.mirrored ? -at.k : at.k);
        int ty = std::clamp(int(std::floor(at.v)), 0, sh.th - 1);
        if (sh.mirrored) {
            if (tx < sh.tw && tx - (n - 1) >= 0) {
                if (sh.source == Source::Texture) {
                    const std::uint32_t* t = sh.tex + std::size_t(ty) * sh.tw + tx;
                    int i = 0;
                    for (; i + 4 <= n; i += 4) {  // four texels read forwards, stored reversed
                        __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t - i - 3));
                        _mm_storeu_si128(reinterpret_cast<__m128i*>(buf + i), _mm_shuffle_epi32(v, 0x1B));
                    }
                    for (; i < n; ++i) buf[i] = t[-i];
                } else {
                    const std::uint8_t* c = sh.cov + std::size_t(ty) * sh.tw + tx;
                    for (int i = 0; i < n; ++i) buf[i] = std::uint32_t(c[-i]) * 0x01010101u;
                }
                return buf;
            }
        } else if (tx >= 0 && tx + n <= sh.tw) {
            if (sh.source == Source::Texture) return sh.tex + std::size_t(ty) * sh.tw + tx;
            const std::uint8_t* c = sh.cov + std::size_t(ty) * sh.tw + tx;
            for (int i = 0; i < n; ++i) buf[i] = std::uint32_t(c[i]) * 0x01010101u;
            return buf;
        }
    }
    if (sh.source == Source::Texture && std::fabs(sh.dvdx) < 1e-6f) {
        FilteredRow(sh, at, buf, n);
        return buf;
    }
    const std::int64_t du = FixedStep(sh.dudx), dv = FixedStep(sh.dvdx);
    const std::int64_t su = FixedCoord(at.u) + du * at.k, sv = FixedCoord(at.v) + dv * at.k;
    if (sh.source == Source::Texture && sh.tw >= 2 && sh.th >= 2) {
        // Four texels by two pair loads; at the last column or row the pair starts one earlier with the
        // whole weight on its second texel.
        const __m128i zero = _mm_setzero_si128();
        const std::int64_t maxU = std::int64_t(sh.tw - 1) << 16, maxV = std::int64_t(sh.th - 1) << 16;
        // Where both coordinates stay inside (short of the last column and row) nothing needs clamping:
        // [mid0, mid1) takes the short way, with the weights from tables.
        int mid0 = 0, mid1 = n;
        InsideRange(su, du, maxU - 1, n, mid0, mid1);
        InsideRange(sv, dv, maxV - 1, n, mid0, mid1);
        const PairWeights& pair = PairWeightTable();
        const SplatWeights& splat = SplatWeightTable();
        std::int64_t uf = su + du * mid0, vf = sv + dv * mid0;
        for (int i = mid0; i < mid1; ++i, uf += du, vf += dv) {
            const std::uint32_t fx = std::uint32_t(uf >> 8) & 0xFF, fy = std::uint32_t(vf >> 8) & 0xFF;
            const std::uint32_t* r0 = sh.tex + std::size_t(vf >> 16) * sh.tw + (uf >> 16);
            __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)), zero);
            __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + sh.tw)), zero);
            // Vertical first (both columns at once), then horizontal.
            __m128i c = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t, splat.w[256 - fy]), _mm_mullo_epi16(b, splat.w[fy])), 8);
            c = _mm_mullo_epi16(c, pair.w[fx]);
            c = _mm_srli_epi16(_mm_add_epi16(c, _mm_srli_si128(c, 8)), 8);
            buf[i] = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(c, zero)));
        }
        // The rest, clamped: at the last column or row the pair starts one earlier with the whole weight on
        // its second texel.
        auto clamped = [&](int i) {
            std::int64_t uu = std::clamp<std::int64_t>(su + du * i, 0, maxU);
            std::int64_t vv = std::clamp<std::int64_t>(sv + dv * i, 0, maxV);
            int x0 = int(uu >> 16), y0 = int(vv >> 16);
            std::uint32_t fx = std::uint32_t(uu >> 8) & 0xFF, fy = std::uint32_t(vv >> 8) & 0xFF;
            if (x0 == sh.tw - 1) { --x0; fx = 256; }
            if (y0 == sh.th - 1) { --y0; fy = 256; }
            const std::uint32_t* r0 = sh.tex + std::size_t(y0) * sh.tw + x0;
            __m128i t = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0)), zero);
            __m128i b = _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + sh.tw)), zero);
            __m128i c = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(t, splat.w[256 - fy]), _mm_mullo_epi16(b, splat.w[fy])), 8);
            __m128i w = _mm_cvtsi32_si128(int((256 - fx) | (fx << 16)));
            w = _mm_unpacklo_epi16(w, w);
            w = _mm_unpacklo_epi32(w, w);
            c = _mm_mullo_epi16(c, w);
            c = _mm_srli_epi16(_mm_add_epi16(c, _mm_srli_si128(c, 8)), 8);
            buf[i] = std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(c, zero)));
        };
        for (int i = 0; i < mid0; ++i) clamped(i);
        for (int i = mid1; i < n; ++i) clamped(i);
        return buf;
    }
    for (int i = 0; i < n; ++i) {
        std::int64_t uu = su + du * i, vv = sv + dv * i;
        buf[i] = SampleFixed(sh, std::int32_t(std::clamp<std::int64_t>(uu, -(1 << 20), std::int64_t(sh.tw + 2) << 16)),
                             std::int32_t(std::clamp<std::int64_t>(vv, -(1 << 20), std::int64_t(sh.th + 2) << 16)));
    }
    return buf;
}

// ---- shading ----
std::uint32_t* RowBuffer(int n) {
    thread_local std::vector<std::uint32_t> buf;
    if (buf.size() < std::size_t(n)) buf.resize(std::size_t(n));
    return buf.data();
}

// Colour per pixel from interpolated vertex colours.
void VaryingColorRow(const RunShader& sh, const SpanState& at, std::uint32_t* s, int n) {
    for (int i = 0; i < n; ++i) {
        float fi = float(at.k + i);
        s[i] = Modulate(s[i], MakeFactor(at.r + sh.drdx * fi, at.g + sh.dgdx * fi, at.b + sh.dbdx * fi,
                                         (at.a + sh.dadx * fi) * sh.alphaMul));
    }
}

void ShadeRun(const RunShader& sh, const SpanState& at, std::uint32_t* d, int n, int x, int y) {
    if (sh.source == Source::Solid && !sh.varyingColor && sh.hole == Hole::None) {
        std::uint32_t s = Modulate(0xFFFFFFFFu, sh.factor);
        if (sh.gray) s = Gray(s);
        if ((s >> 24) == 255) std::fill(d, d + n, s);
        else if (s != 0)
            for (int i = 0; i < n; ++i) d[i] = Over(s, d[i]);
        return;
    }
    std::uint32_t* buf = RowBuffer(n);
    const std::uint32_t* src = SourceRow(sh, at, buf, n);
    const bool plain = !sh.varyingColor && sh.factor.identity() && !sh.gray && sh.hole == Hole::None;
    if (plain) {
        if (sh.opaqueTexture && sh.source == Source::Texture) std::memcpy(d, src, std::size_t(n) * 4);
        else BlendRow(d, src, n);
        return;
    }
    if (!sh.varyingColor && sh.hole == Hole::None) {
        TintBlendRow(d, src, n, sh.factor, sh.gray);
        return;
    }
    if (src != buf) std::memcpy(buf, src, std::size_t(n) * 4);
    if (sh.varyingColor) VaryingColorRow(sh, at, buf, n);
    else if (!sh.factor.identity()) ModulateRow(buf, n, sh.factor);
    if (sh.gray) GrayRow(buf, n);
    if (sh.hole != Hole::None) CutHole(sh, buf, n, x, y);
    BlendRow(d, buf, n);
}

// Mask writing: where the source shows (alpha above zero) inside the current masks, the stencil moves up
// one level.
void WriteMaskRun(const RunShader& sh, const SpanState& at, std::uint8_t* m, int n, std::uint8_t level) {
    std::uint32_t* buf = RowBuffer(n);
    const std::uint32_t* src = SourceRow(sh, at, buf, n);
    std::uint32_t fa = sh.varyingColor ? 256 : sh.factor.a;
    int i = 0;
    if (!sh.varyingColor && fa > 0) {
        // Sixteen at a time: a pixel shows when its alpha reaches the smallest value the tint keeps.
        const std::uint32_t threshold = (256 + fa - 1) / fa;
        if (threshold > 255) return;
        const __m128i t = _mm_set1_epi8(char(threshold)), l = _mm_set1_epi8(char(level)), one = _mm_set1_epi8(1);
        for (; i + 16 <= n; i += 16) {
            auto alphas = [&](int k) {
                return _mm_srli_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i + k)), 24);
            };
            __m128i a = _mm_packus_epi16(_mm_packs_epi32(alphas(0), alphas(4)), _mm_packs_epi32(alphas(8), alphas(12)));
            __m128i shows = _mm_cmpeq_epi8(_mm_max_epu8(a, t), a);
            __m128i mv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + i));
            __m128i inc = _mm_and_si128(_mm_and_si128(shows, _mm_cmpeq_epi8(mv, l)), one);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(m + i), _mm_add_epi8(mv, inc));
        }
    }
    for (; i < n; ++i) {
        std::uint32_t a = sh.varyingColor ? std::uint32_t(Clamp01(at.a + sh.dadx * float(at.k + i)) * 256.0f) : fa;
        bool shows = (((src[i] >> 24) * a) >> 8) != 0;
        m[i] = std::uint8_t(m[i] + (m[i] == level && shows));
    }
}
}  // namespace

struct SoftwarePainter::PV {
    float x, y;        // pixels
    float u, v;        // texels
    float r, g, b, a;  // straight tint
};
struct SoftwarePainter::Planes {
    PV p0;  // the attributes at one vertex; the x gradients live in the shader
    float dudy, dvdy, drdy, dgdy, dbdy, dady;
};

// What a span writes: chosen once per draw, so the inner loops carry no per-pixel decisions.
// What a span writes: chosen once per draw, so the inner loops carry no per-pixel decisions.
struct SoftwarePainter::Shader : RunShader {
    Shader() : RunShader{} { alphaMul = 1; }
};

struct SoftwarePainter::EffectCache {
    struct Entry {
        fonts::GlyphPtr source;  // keeps the glyph (and so the key's address) alive
        int dx = 0, dy = 0, w = 0, h = 0;
        std::vector<std::uint8_t> coverage;
    };
    std::unordered_map<std::string, Entry> entries;
    // The glyphs this painter drew, so painters on several threads seldom meet at the font cache's lock
    // (a glyph is rasterised the same whoever asks, so a kept one never goes stale).
    std::unordered_map<std::uint64_t, fonts::GlyphPtr> glyphs;
    const fonts::GlyphPtr& Glyph(const PlacedGlyph& pg, int px) {
        const std::uint64_t key = (std::uint64_t(pg.codepoint) << 32) | (std::uint64_t(px & 0xffff) << 16) |
                                  (std::uint64_t(pg.fontIndex & 0x3fff) << 2) | (pg.bold ? 2u : 0u) |
                                  (pg.italic ? 1u : 0u);
        auto it = glyphs.find(key);
        if (it != glyphs.end()) return it->second;
        if (glyphs.size() > 4096) glyphs.clear();
        return glyphs.emplace(key, fonts::GetGlyph(pg.fontIndex, pg.codepoint, px, pg.bold, pg.italic)).first->second;
    }
};

// ---- frames ----
SoftwarePainter::~SoftwarePainter() = default;

SoftwarePainter::SoftwarePainter(Texture& target) : target_(target), effects_(std::make_unique<EffectCache>()) {
    worldToPixel_ = MapRectToTarget(Rect{0, 0, float(target.width), float(target.height)}, target.width, target.height);
    clip_ = PixelRect{0, 0, target.width, target.height};
}

Matrix2D SoftwarePainter::MapRectToTarget(const Rect& r, int width, int height) {
    Matrix2D m;
    float sx = r.width != 0 ? float(width) / r.width : 1.0f;
    float sy = r.height != 0 ? float(height) / r.height : 1.0f;
    m.a = sx;
    m.d = -sy;
    m.tx = -r.x * sx;
    m.ty = float(height) + r.y * sy;
    return m;
}

void SoftwarePainter::SetWorldToPixel(const Matrix2D& m) { worldToPixel_ = m; }

void SoftwarePainter::Begin(Color bg) {
    std::size_t count = std::size_t(std::max(target_.width, 0)) * std::max(target_.height, 0);
    if (target_.rgba.size() != count * 4) target_.rgba.assign(count * 4, 0);
    Reset(bg, PixelRect{0, 0, target_.width, target_.height});
    ++target_.version;
}

void SoftwarePainter::Begin(Color bg, PixelRect area) {
    // Every draw stays inside the area: clips pushed by the drawer intersect it, and PopClipRect never
    // returns beyond it. The pending clear covers the area only.
    const std::size_t count = std::size_t(std::max(target_.width, 0)) * std::max(target_.height, 0);
    // A target not sized for its width and height takes nothing (the caller sizes it).
    const bool sized = target_.rgba.size() == count * 4;
    Reset(bg, sized ? Intersect(area, PixelRect{0, 0, target_.width, target_.height}) : PixelRect{});
}

void SoftwarePainter::Reset(Color bg, PixelRect area) {
    clipStack_.clear();
    alphaStack_.clear();
    maskBounds_.clear();
    alpha_ = 1;
    writingMask_ = false;
    area_ = clip_ = area;
    std::size_t count = std::size_t(std::max(target_.width, 0)) * std::max(target_.height, 0);
    auto q = [](float v) { return std::uint32_t(std::lround(Clamp01(v) * 255.0f)); };
    float a = Clamp01(bg.a);
    std::uint32_t px = q(bg.r * a) | (q(bg.g * a) << 8) | (q(bg.b * a) << 16) | (q(a) << 24);
    // The clear waits for the first draw: a background that covers the whole target opaquely makes it moot.
    clearPixel_ = px;
    clearPending_ = true;
    if (!stencil_.empty() && (maskLevel_ != 0 || stencil_.size() != count)) stencil_.assign(count, 0);
    maskLevel_ = 0;
    pixelsTouched_ = 0;
}

void SoftwarePainter::PrepareTexture(const Texture& texture) {
    if (!texture.empty()) Premultiplied(texture);
}

void SoftwarePainter::Finish() {
    if (!clearPending_) return;
    clearPending_ = false;
    std::uint32_t* dst = reinterpret_cast<std::uint32_t*>(target_.rgba.data());
    for (int y = area_.y0; y < area_.y1; ++y)
        std::fill(dst + std::size_t(y) * target_.width + area_.x0, dst + std::size_t(y) * target_.width + area_.x1,
                  clearPixel_);
}

bool SoftwarePainter::CoversTargetOpaquely(const Shader& sh, std::span<const Vertex> v,
                                           std::span<const std::uint32_t> idx) const {
    if (sh.source != Source::Texture || !sh.opaqueTexture || sh.varyingColor || sh.factor.a != 256 || sh.gray || sh.hole != Hole::None ||
        maskLevel_ != 0 || writingMask_ || !(clip_ == area_) ||
        v.size() != 4 || idx.size() != 6)
        return false;
    Vector2 p[4];
    for (int i = 0; i < 4; ++i) p[i] = worldToPixel_.Apply(v[i].position);
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const Vector2& q : p) {
        x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
    }
    if (x0 > float(area_.x0) || y0 > float(area_.y0) || x1 < float(area_.x1) || y1 < float(area_.y1)) return false;
    // The two triangles must tile the axis-aligned rectangle of the four corners.
    for (const Vector2& q : p)
        if ((q.x != x0 && q.x != x1) || (q.y != y0 && q.y != y1)) return false;
    auto area = [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        if (a > 3 || b > 3 || c > 3) return 0.0f;
        return std::fabs((p[b].x - p[a].x) * (p[c].y - p[a].y) - (p[c].x - p[a].x) * (p[b].y - p[a].y)) / 2;
    };
    float rect = (x1 - x0) * (y1 - y0);
    float a1 = area(idx[0], idx[1], idx[2]), a2 = area(idx[3], idx[4], idx[5]);
    return std::fabs(a1 - rect / 2) <= rect * 1e-5f && std::fabs(a2 - rect / 2) <= rect * 1e-5f &&
           !(std::set<std::uint32_t>{idx[0], idx[1], idx[2]} == std::set<std::uint32_t>{idx[3], idx[4], idx[5]});
}

void SoftwarePainter::EnsureStencil() {
    std::size_t count = std::size_t(std::max(target_.width, 0)) * std::max(target_.height, 0);
    if (stencil_.size() != count) stencil_.assign(count, 0);
}

PixelRect SoftwarePainter::WorldRectToPixels(const Rect& r) const {
    Vector2 c[4] = {worldToPixel_.Apply(r.min()), worldToPixel_.Apply({r.xMax(), r.y}),
                    worldToPixel_.Apply(r.max()), worldToPixel_.Apply({r.x, r.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vector2& p : c) {
        x0 = std::min(x0, p.x); x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y); y1 = std::max(y1, p.y);
    }
    auto edge = [](float v) { return CeilHalf(std::isnan(v) ? 0.0f : std::clamp(v, -1e7f, 1e7f)); };
    return PixelRect{edge(x0), edge(y0), edge(x1), edge(y1)};
}

// ---- state ----
void SoftwarePainter::PushClipRect(const Rect& worldRect) {
    clipStack_.push_back(clip_);
    clip_ = Intersect(clip_, WorldRectToPixels(worldRect));
}
void SoftwarePainter::PopClipRect() {
    if (clipStack_.empty()) return;
    clip_ = clipStack_.back();
    clipStack_.pop_back();
}

void SoftwarePainter::PushAlpha(float alpha) {
    alphaStack_.push_back(alpha_);
    alpha_ *= Clamp01(alpha);
}
void SoftwarePainter::PopAlpha() {
    if (alphaStack_.empty()) return;
    alpha_ = alphaStack_.back();
    alphaStack_.pop_back();
}

void SoftwarePainter::BeginMask() {
    Finish();
    if (writingMask_ || maskLevel_ >= 254) return;
    EnsureStencil();
    writingMask_ = true;
    maskBounds_.push_back(PixelRect{});
}
void SoftwarePainter::EndMask() {
    if (!writingMask_) return;
    writingMask_ = false;
    ++maskLevel_;
}
void SoftwarePainter::PopMask() {
    if (writingMask_) EndMask();
    if (maskLevel_ == 0 || maskBounds_.empty()) return;
    PixelRect b = Intersect(maskBounds_.back(), PixelRect{0, 0, target_.width, target_.height});
    maskBounds_.pop_back();
    const std::uint8_t level = std::uint8_t(maskLevel_);
    const __m128i l = _mm_set1_epi8(char(level)), one = _mm_set1_epi8(1);
    for (int y = b.y0; y < b.y1; ++y) {
        std::uint8_t* s = &stencil_[std::size_t(y) * target_.width];
        int x = b.x0;
        for (; x + 16 <= b.x1; x += 16) {  // sixteen at a time: level -> level - 1
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
            v = _mm_sub_epi8(v, _mm_and_si128(_mm_cmpeq_epi8(v, l), one));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(s + x), v);
        }
        for (; x < b.x1; ++x)
            if (s[x] == level) s[x] = level - 1;
    }
    --maskLevel_;
}


// ---- rasterizing ----
bool SoftwarePainter::SetUpPlanes(const PV& p0, const PV& p1, const PV& p2, Shader& sh, Planes& pl) const {
    float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (!(std::fabs(area) > 1e-8f)) return false;
    // Attribute planes: f(x, y) = f0 + dfdx (x - x0) + dfdy (y - y0).
    const float ex1 = p1.x - p0.x, ey1 = p1.y - p0.y, ex2 = p2.x - p0.x, ey2 = p2.y - p0.y;
    auto grad = [&](float f0, float f1, float f2, float& dx, float& dy) {
        dx = ((f1 - f0) * ey2 - (f2 - f0) * ey1) / area;
        dy = ((f2 - f0) * ex1 - (f1 - f0) * ex2) / area;
    };
    pl.p0 = p0;
    pl.drdy = pl.dgdy = pl.dbdy = pl.dady = 0;
    grad(p0.u, p1.u, p2.u, sh.dudx, pl.dudy);
    grad(p0.v, p1.v, p2.v, sh.dvdx, pl.dvdy);
    if (sh.varyingColor) {
        grad(p0.r, p1.r, p2.r, sh.drdx, pl.drdy);
        grad(p0.g, p1.g, p2.g, sh.dgdx, pl.dgdy);
        grad(p0.b, p1.b, p2.b, sh.dbdx, pl.dbdy);
        grad(p0.a, p1.a, p2.a, sh.dadx, pl.dady);
    }
    // Texels landing one per pixel, on texel centres: copy instead of filtering; mirrored along x the same.
    sh.exact = false;
    sh.mirrored = false;
    if (sh.source != Source::Solid && (std::fabs(sh.dudx - 1) < 1e-4f || std::fabs(sh.dudx + 1) < 1e-4f) &&
        std::fabs(pl.dvdy - 1) < 1e-4f && std::fabs(sh.dvdx) < 1e-4f && std::fabs(pl.dudy) < 1e-4f) {
        float u00 = p0.u + sh.dudx * (0.5f - p0.x) + pl.dudy * (0.5f - p0.y);
        float v00 = p0.v + sh.dvdx * (0.5f - p0.x) + pl.dvdy * (0.5f - p0.y);
        float fu = u00 - 0.5f - std::floor(u00 - 0.5f), fv = v00 - 0.5f - std::floor(v00 - 0.5f);
        sh.exact = (fu < 2e-3f || fu > 1 - 2e-3f) && (fv < 2e-3f || fv > 1 - 2e-3f);
        sh.mirrored = sh.exact && sh.dudx < 0;
    }
    return true;
}

void SoftwarePainter::Rasterize(const PV& p0, const PV& p1, const PV& p2, Shader& sh) {
    float minY = std::min({p0.y, p1.y, p2.y}), maxY = std::max({p0.y, p1.y, p2.y});
    float minX = std::min({p0.x, p1.x, p2.x}), maxX = std::max({p0.x, p1.x, p2.x});
    if (!std::isfinite(minX + maxX + minY + maxY)) return;
    int rowBegin = std::max(clip_.y0, CeilHalf(std::max(minY, -1e7f)));
    int rowEnd = std::min(clip_.y1, CeilHalf(std::min(maxY, 1e7f)));
    int colBegin = std::max(clip_.x0, CeilHalf(std::max(minX, -1e7f)));
    int colEnd = std::min(clip_.x1, CeilHalf(std::min(maxX, 1e7f)));
    if (rowBegin >= rowEnd || colBegin >= colEnd) return;
    Planes pl;
    if (!SetUpPlanes(p0, p1, p2, sh, pl)) return;
    const bool ccw = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y) > 0;

    // Edges with their x at a row: canonical endpoint order, so an edge shared by two triangles gives both
    // the same x, and the pixel on it goes to exactly one of them.
    struct Edge { float ux, uy, ly, slope; bool leftBound; };
    Edge edges[3];
    int edgeCount = 0;
    const PV* v[3] = {&p0, &p1, &p2};
    for (int i = 0; i < 3; ++i) {
        const PV* a = v[i];
        const PV* b = v[(i + 1) % 3];
        if (a->y == b->y) continue;
        bool down = b->y > a->y;
        const PV* up = down ? a : b;
        const PV* lo = down ? b : a;
        Edge e{up->x, up->y, lo->y, (lo->x - up->x) / (lo->y - up->y), false};
        // Interior is to the right of an edge that goes up in a positive-area triangle (y down).
        e.leftBound = ccw ? !down : down;
        edges[edgeCount++] = e;
    }

    const int firstCol = CeilHalf(std::max(minX, -1e7f));
    for (int y = rowBegin; y < rowEnd; ++y) {
        float yc = float(y) + 0.5f;
        int anchor = firstCol, right = colEnd;
        bool haveL = false, haveR = false;
        for (int i = 0; i < edgeCount; ++i) {
            const Edge& e = edges[i];
            if (yc < e.uy || yc > e.ly) continue;
            int xi = CeilHalf(e.ux + (yc - e.uy) * e.slope);
            if (e.leftBound) { anchor = std::max(anchor, xi); haveL = true; }
            else { right = std::min(right, xi); haveR = true; }
        }
        const int left = std::max(colBegin, anchor);
        if (!haveL || !haveR || left >= right) continue;
        FillRow(y, left, right, anchor, pl, sh);
    }
}

// An upright rectangle (both triangles of a quad at once): the same pixels and planes as the two
// triangles, one span per row.
void SoftwarePainter::RasterizeRect(const PV& p0, const PV& p1, const PV& p2, float x0, float y0, float x1,
                                    float y1, Shader& sh) {
    if (!std::isfinite(x0 + x1 + y0 + y1)) return;
    int rowBegin = std::max(clip_.y0, CeilHalf(std::max(y0, -1e7f)));
    int rowEnd = std::min(clip_.y1, CeilHalf(std::min(y1, 1e7f)));
    int colBegin = std::max(clip_.x0, CeilHalf(std::max(x0, -1e7f)));
    int colEnd = std::min(clip_.x1, CeilHalf(std::min(x1, 1e7f)));
    if (rowBegin >= rowEnd || colBegin >= colEnd) return;
    Planes pl;
    if (!SetUpPlanes(p0, p1, p2, sh, pl)) return;
    const int anchor = CeilHalf(std::max(x0, -1e7f));
    for (int y = rowBegin; y < rowEnd; ++y) FillRow(y, colBegin, colEnd, anchor, pl, sh);
}

void SoftwarePainter::FillRow(int y, int left, int right, int anchor, const Planes& pl, Shader& sh) {
    std::uint32_t* fb = reinterpret_cast<std::uint32_t*>(target_.rgba.data());
    const int W = target_.width;
    const bool testStencil = maskLevel_ > 0 && !writingMask_;
    const std::uint8_t level = std::uint8_t(maskLevel_);
    const PV& p0 = pl.p0;
    const float yc = float(y) + 0.5f;
    float xc = float(anchor) + 0.5f;
    SpanState st;
    st.u = p0.u + sh.dudx * (xc - p0.x) + pl.dudy * (yc - p0.y);
    st.v = p0.v + sh.dvdx * (xc - p0.x) + pl.dvdy * (yc - p0.y);
    if (sh.varyingColor) {
        st.r = p0.r + sh.drdx * (xc - p0.x) + pl.drdy * (yc - p0.y);
        st.g = p0.g + sh.dgdx * (xc - p0.x) + pl.dgdy * (yc - p0.y);
        st.b = p0.b + sh.dbdx * (xc - p0.x) + pl.dbdy * (yc - p0.y);
        st.a = p0.a + sh.dadx * (xc - p0.x) + pl.dady * (yc - p0.y);
    } else {
        st.r = st.g = st.b = st.a = 0;
    }
    std::uint32_t* row = fb + std::size_t(y) * W;
    std::uint8_t* srow = stencil_.empty() ? nullptr : &stencil_[std::size_t(y) * W];

    // Split the span into runs inside the current mask.
    int x = left;
    while (x < right) {
        int runBegin = x, runEnd = right;
        if (testStencil) {
            runBegin = FirstEqual(srow, runBegin, right, level);
            if (runBegin >= right) break;
            runEnd = FirstNotEqual(srow, runBegin, right, level);
        }
        x = runEnd;
        const int n = runEnd - runBegin;
        pixelsTouched_ += std::uint64_t(n);
        SpanState at = st;
        at.k = runBegin - anchor;
        if (writingMask_) {
            WriteMaskRun(sh, at, srow + runBegin, n, level);
            Grow(maskBounds_.back(), runBegin, runEnd, y);
        } else {
            ShadeRun(sh, at, row + runBegin, n, runBegin, y);
        }
    }
}

// ---- draws ----
void SoftwarePainter::SetUpHole(Shader& sh, const MaterialParams& m) const {
    // The spotlight materials: "_Center" (x, y in its first two components) with "_Slider" (a circle's
    // radius) or "_SliderX" and "_SliderY" (a rectangle's half sizes), all in canvas-local units.
    auto centre = m.colors.find("_Center");
    if (centre == m.colors.end()) return;
    auto r = m.floats.find("_Slider"), hx = m.floats.find("_SliderX"), hy = m.floats.find("_SliderY");
    if (hx != m.floats.end() && hy != m.floats.end()) {
        sh.hole = Hole::Rect;
        sh.holeW = hx->second;
        sh.holeH = hy->second;
    } else if (r != m.floats.end()) {
        sh.hole = Hole::Circle;
        sh.holeR = r->second;
    } else {
        return;
    }
    sh.holeX = centre->second.r;
    sh.holeY = centre->second.g;
    // Canvas-local space: world units with the origin at the target's centre (where a screen-covering
    // canvas has its pivot).
    Matrix2D toWorld = worldToPixel_.Inverse();
    Vector2 origin = toWorld.Apply({float(target_.width) / 2, float(target_.height) / 2});
    Matrix2D shift;
    shift.tx = -origin.x;
    shift.ty = -origin.y;
    sh.pixelToLocal = shift * toWorld;
    if (!toWorld.invertible) sh.hole = Hole::None;
}

void SoftwarePainter::DrawTriangles(const Texture* texture, std::span<const Vertex> vertices,
                                    std::span<const std::uint32_t> indices, const MaterialParams* material) {
    if (vertices.empty() || indices.size() < 3 || target_.empty()) {
        Finish();
        return;
    }
    if (alpha_ <= 0 && !writingMask_) {
        Finish();
        return;
    }
    Shader sh;
    if (texture && !texture->empty()) {
        const TextureRenderCache& cache = Premultiplied(*texture);
        if (cache.pixels.empty()) {
            Finish();
            return;
        }
        sh.source = Source::Texture;
        sh.tex = cache.pixels.data();
        sh.tw = cache.width;
        sh.th = cache.height;
        sh.opaqueTexture = cache.opaque;
    }
    sh.gray = material && (material->grayscale || material->name == "UIGray" || material->name == "BtnGrayMat");
    if (material) SetUpHole(sh, *material);
    // Masks take the graphic's own shape: the group alpha does not thin them.
    sh.alphaMul = writingMask_ ? 1.0f : alpha_;

    const Color c0 = vertices[0].color;
    for (const Vertex& vx : vertices)
        if (!(vx.color == c0)) { sh.varyingColor = true; break; }
    if (!sh.varyingColor) {
        sh.factor = MakeFactor(c0.r, c0.g, c0.b, c0.a * sh.alphaMul);
        if (sh.factor.a == 0 && !writingMask_) {
            Finish();
            return;
        }
    }
    if (sh.opaqueTexture && !sh.varyingColor && sh.factor.a < 256) sh.opaqueTexture = false;
    if (clearPending_ && !CoversTargetOpaquely(sh, vertices, indices)) Finish();
    clearPending_ = false;

    auto toPixel = [&](const Vertex& vx) {
        Vector2 p = worldToPixel_.Apply(vx.position);
        return PV{p.x, p.y, vx.uv.x * float(sh.tw), vx.uv.y * float(sh.th), vx.color.r, vx.color.g, vx.color.b,
                  vx.color.a};
    };
    const std::size_t n = vertices.size();
    if (n == 4 && indices.size() == 6 && !sh.varyingColor) {
        // Most draws are quads standing upright, cut along a diagonal: filled as one rectangle.
        PV q[4];
        for (int i = 0; i < 4; ++i) q[i] = toPixel(vertices[std::size_t(i)]);
        float x0 = std::min({q[0].x, q[1].x, q[2].x, q[3].x}), x1 = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
        float y0 = std::min({q[0].y, q[1].y, q[2].y, q[3].y}), y1 = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
        bool rect = x0 < x1 && y0 < y1;
        int corners = 0;  // one bit per corner (left/right, top/bottom) met
        for (int i = 0; i < 4 && rect; ++i) {
            if ((q[i].x != x0 && q[i].x != x1) || (q[i].y != y0 && q[i].y != y1)) rect = false;
            corners |= 1 << ((q[i].x == x1 ? 1 : 0) + (q[i].y == y1 ? 2 : 0));
        }
        rect = rect && corners == 15;
        // Two different triangles sharing a diagonal of the rectangle tile it exactly once.
        int shared[2], sharedCount = 0;
        for (int i = 0; i < 3 && rect; ++i) {
            if (indices[std::size_t(i)] > 3 || indices[std::size_t(i) + 3] > 3) rect = false;
            for (int j = 3; j < 6 && rect; ++j)
                if (indices[std::size_t(i)] == indices[std::size_t(j)] && sharedCount < 2)
                    shared[sharedCount++] = int(indices[std::size_t(i)]);
        }
        const auto& t = indices;
        rect = rect && sharedCount == 2 && t[0] != t[1] && t[1] != t[2] && t[0] != t[2] && t[3] != t[4] &&
               t[4] != t[5] && t[3] != t[5] && q[shared[0]].x != q[shared[1]].x && q[shared[0]].y != q[shared[1]].y;
        if (rect) {
            // Texture coordinates must be one plane over the rectangle (the diagonals' ends sum alike).
            int a = shared[0], c = shared[1], b = -1, d = -1;
            for (int i = 0; i < 4; ++i)
                if (i != a && i != c) (b < 0 ? b : d) = i;
            rect = std::fabs(q[a].u + q[c].u - q[b].u - q[d].u) <= 1e-3f &&
                   std::fabs(q[a].v + q[c].v - q[b].v - q[d].v) <= 1e-3f;
        }
        if (rect) {
            RasterizeRect(q[t[0]], q[t[1]], q[t[2]], x0, y0, x1, y1, sh);
            return;
        }
    }
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        if (indices[i] >= n || indices[i + 1] >= n || indices[i + 2] >= n) continue;
        PV a = toPixel(vertices[indices[i]]), b = toPixel(vertices[indices[i + 1]]), c = toPixel(vertices[indices[i + 2]]);
        Rasterize(a, b, c, sh);
    }
}

void SoftwarePainter::DrawText(const TextLayout& layout, const Matrix2D& toWorld, Color color) {
    Finish();
    if (layout.glyphs.empty() || target_.empty()) return;
    Matrix2D m = worldToPixel_ * toWorld;
    const TextStyle& st = layout.style;
    // Effects sit under the glyphs: the shadow first, then the four outline copies. Their distances are in
    // canvas units with y up, as the effect components give them.
    if (st.shadow) {
        Color c = st.shadowColor;
        c.a *= color.a;
        const Vector2 o{st.shadowDistance.x, -st.shadowDistance.y};
        DrawGlyphs(layout, m, c, &o, 1, true);
    }
    if (st.outline) {
        Color c = st.outlineColor;
        c.a *= color.a;
        const Vector2 d = st.outlineDistance;
        const Vector2 offsets[4] = {{d.x, -d.y}, {d.x, d.y}, {-d.x, -d.y}, {-d.x, d.y}};
        DrawGlyphs(layout, m, c, offsets, 4, true);
    }
    const Vector2 none{0, 0};
    DrawGlyphs(layout, m, color, &none, 1, false);
}

void SoftwarePainter::BlitCoverage(int gx, int gy, const std::uint8_t* cov, int w, int h, const Factor& f,
                                   const std::uint32_t* colors) {
    PixelRect r = Intersect(clip_, PixelRect{gx, gy, gx + w, gy + h});
    if (r.empty()) return;
    std::uint32_t* fb = reinterpret_cast<std::uint32_t*>(target_.rgba.data());
    const bool testStencil = maskLevel_ > 0 && !writingMask_;
    const std::uint8_t level = std::uint8_t(maskLevel_);
    for (int y = r.y0; y < r.y1; ++y) {
        const std::uint8_t* c = cov + std::size_t(y - gy) * w + (r.x0 - gx);
        const std::size_t rowStart = std::size_t(y) * target_.width;
        if (writingMask_) {
            std::uint8_t* m = &stencil_[rowStart];
            for (int x = r.x0; x < r.x1; ++x, ++c)
                if (*c && ((std::uint32_t(*c) * f.a) >> 8) && m[x] == level) m[x] = std::uint8_t(level + 1);
            Grow(maskBounds_.back(), r.x0, r.x1, y);
            continue;
        }
        std::uint32_t* d = fb + rowStart;
        const int n = r.x1 - r.x0;
        pixelsTouched_ += std::uint64_t(n);
        if (testStencil) {
            const std::uint8_t* m = &stencil_[rowStart];
            for (int x = r.x0; x < r.x1; ++x, ++c)
                if (*c && m[x] == level) Put(d + x, colors[*c]);
            continue;
        }
        std::uint32_t* buf = RowBuffer(n);
        for (int i = 0; i < n; ++i) buf[i] = colors[c[i]];
        BlendRow(d + r.x0, buf, n);
    }
}

void SoftwarePainter::DrawGlyphs(const TextLayout& layout, const Matrix2D& m, Color color, const Vector2* offsets,
                                 int offsetCount, bool isEffect) {
    if (alpha_ <= 0 && !writingMask_) return;
    const float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
    const bool upright = std::fabs(m.b) < 1e-5f && std::fabs(m.c) < 1e-5f && m.a > 0 && m.d > 0 &&
                         std::fabs(m.a - m.d) <= 1e-4f * m.a;
    const float scale = std::max(sx, sy);
    if (!(scale > 1e-4f) || !std::isfinite(scale)) return;
    const float alphaMul = writingMask_ ? 1.0f : alpha_;
    std::uint32_t table[256];
    Factor tableFor{0, 0, 0, 0};

    for (const PlacedGlyph& pg : layout.glyphs) {
        Color c = color;
        if (pg.tinted && !isEffect) c = Color{pg.color.r, pg.color.g, pg.color.b, pg.color.a * color.a};
        Factor f = MakeFactor(c.r, c.g, c.b, c.a * alphaMul);
        if (f.a == 0) continue;
        // The colour at each coverage value, premultiplied, rebuilt when the colour changes.
        if (!(f.r == tableFor.r && f.g == tableFor.g && f.b == tableFor.b && f.a == tableFor.a)) {
            tableFor = f;
            for (std::uint32_t k = 0; k < 256; ++k)
                table[k] = ((k * f.r) >> 8) | (((k * f.g) >> 8) << 8) | (((k * f.b) >> 8) << 16) | (((k * f.a) >> 8) << 24);
        }
        int px = std::clamp(int(std::lround(float(pg.pixelSize) * scale)), 1, 512);
        const fonts::GlyphPtr& g = effects_->Glyph(pg, px);
        if (g->width == 0 || g->height == 0) continue;
        if (upright) {
            // Pixel for pixel: the glyph rasterised at the screen size lands on whole pixels. Copies in one
            // colour (the outline) merge into one coverage first: blending a colour n times over the same
            // pixel equals blending it once with the combined coverage.
            int gx[4], gy[4];
            const int count = std::min(offsetCount, 4);
            for (int i = 0; i < count; ++i) {
                Vector2 po = m.Apply(pg.origin + offsets[i]);
                gx[i] = int(std::floor(std::clamp(po.x, -1e7f, 1e7f) + 0.5f)) + g->left;
                gy[i] = int(std::floor(std::clamp(po.y, -1e7f, 1e7f) + 0.5f)) - g->top;
            }
            if (count == 1) {
                BlitCoverage(gx[0], gy[0], g->coverage.data(), g->width, g->height, f, table);
                continue;
            }
            int x0 = *std::min_element(gx, gx + count), y0 = *std::min_element(gy, gy + count);
            char keyBytes[sizeof(void*) + 8 * sizeof(int)];
            const fonts::Glyph* gp = g.get();
            std::memcpy(keyBytes, &gp, sizeof gp);
            int rel[8];
            for (int i = 0; i < 4; ++i) {
                rel[2 * i] = i < count ? gx[i] - x0 : 0;
                rel[2 * i + 1] = i < count ? gy[i] - y0 : 0;
            }
            std::memcpy(keyBytes + sizeof gp, rel, sizeof rel);
            std::string key(keyBytes, sizeof keyBytes);
            auto it = effects_->entries.find(key);
            if (it == effects_->entries.end()) {
                EffectCache::Entry e;
                e.source = g;
                e.w = *std::max_element(gx, gx + count) - x0 + g->width;
                e.h = *std::max_element(gy, gy + count) - y0 + g->height;
                if (e.w > 4096 || e.h > 4096) continue;
                e.coverage.assign(std::size_t(e.w) * e.h, 0);
                for (int i = 0; i < count; ++i) {
                    for (int y = 0; y < g->height; ++y) {
                        const std::uint8_t* src = &g->coverage[std::size_t(y) * g->width];
                        std::uint8_t* dst = &e.coverage[std::size_t(y + rel[2 * i + 1]) * e.w + rel[2 * i]];
                        for (int x = 0; x < g->width; ++x)
                            dst[x] = std::uint8_t(255 - ((255 - dst[x]) * (255 - src[x]) + 127) / 255);
                    }
                }
                if (effects_->entries.size() > 4096) effects_->entries.clear();
                it = effects_->entries.emplace(std::move(key), std::move(e)).first;
            }
            const EffectCache::Entry& e = it->second;
            BlitCoverage(x0, y0, e.coverage.data(), e.w, e.h, f, table);
            continue;
        }
        // Any other transform: the glyph's quad in layout space, filtered.
        Shader sh;
        sh.source = Source::Glyph;
        sh.factor = f;
        sh.alphaMul = alphaMul;
        sh.cov = g->coverage.data();
        sh.tw = g->width;
        sh.th = g->height;
        float q = float(pg.pixelSize) / float(px);
        for (int i = 0; i < offsetCount; ++i) {
            Vector2 o = pg.origin + offsets[i];
            float l = o.x + float(g->left) * q, t = o.y - float(g->top) * q;
            float r = l + float(g->width) * q, bt = t + float(g->height) * q;
            Vector2 c0 = m.Apply({l, t}), c1 = m.Apply({r, t}), c2 = m.Apply({r, bt}), c3 = m.Apply({l, bt});
            PV a{c0.x, c0.y, 0, 0, c.r, c.g, c.b, c.a};
            PV b{c1.x, c1.y, float(g->width), 0, c.r, c.g, c.b, c.a};
            PV cc{c2.x, c2.y, float(g->width), float(g->height), c.r, c.g, c.b, c.a};
            PV dd{c3.x, c3.y, 0, float(g->height), c.r, c.g, c.b, c.a};
            Rasterize(a, b, cc, sh);
            Rasterize(a, cc, dd, sh);
        }
    }
}

// ---- reading ----
TexturePtr UnpremultipliedCopy(const Texture& src, PixelRect area) {
    if (area.empty()) area = PixelRect{0, 0, src.width, src.height};
    area = Intersect(area, PixelRect{0, 0, src.width, src.height});
    auto out = Texture::Create(std::max(0, area.x1 - area.x0), std::max(0, area.y1 - area.y0), src.name);
    if (src.rgba.size() < std::size_t(src.width) * src.height * 4) return out;
    for (int y = area.y0; y < area.y1; ++y) {
        const std::uint8_t* s = src.pixel(area.x0, y);
        std::uint8_t* d = out->pixel(0, y - area.y0);
        for (int x = 0; x < area.x1 - area.x0; ++x, s += 4, d += 4) {
            std::uint32_t a = s[3];
            if (a == 255 || a == 0) {
                std::memcpy(d, s, 4);
                if (a == 0) d[0] = d[1] = d[2] = 0;
            } else {
                for (int k = 0; k < 3; ++k) d[k] = std::uint8_t(std::min<std::uint32_t>(255, (s[k] * 255 + a / 2) / a));
                d[3] = std::uint8_t(a);
            }
        }
    }
    return out;
}

}  // namespace engine
