#include <gtest/gtest.h>

#include "engine/render/SoftwarePainter.h"
#include "Golden.h"
#include "engine/render/Text.h"
#include "support/Repaint.h"

#include <limits>

using namespace engine;
using engine::testing::QuadAt;

namespace {
struct Canvas {
    TexturePtr fb = Texture::Create(64, 48, "fb");
    SoftwarePainter painter{*fb};
    Canvas() { painter.Begin(Color::black()); }
    // Straight RGBA of the pixel at world (x, y) with y up (the painter maps world = target pixels).
    std::array<int, 4> At(int x, int yUp) const {
        const std::uint8_t* p = fb->pixel(x, fb->height - 1 - yUp);
        return {p[0], p[1], p[2], p[3]};
    }
    void Quad(float x, float y, float w, float h, Color c, const Texture* tex = nullptr,
              const MaterialParams* mat = nullptr) {
        Vector2 corners[4] = {{x, y}, {x, y + h}, {x + w, y + h}, {x + w, y}};
        painter.DrawQuad(tex, corners, {0, 1}, {1, 0}, c, mat);
    }
};

TexturePtr Solid(int w, int h, std::array<std::uint8_t, 4> rgba) {
    auto t = Texture::Create(w, h);
    for (int i = 0; i < w * h; ++i) std::memcpy(&t->rgba[std::size_t(i) * 4], rgba.data(), 4);
    return t;
}
}  // namespace

TEST(SoftwarePainter, HalfTransparentQuadBlendsEveryPixelExactlyOnce) {
    // Any seam where the two triangles overlap (or leave a gap) shows as a different value.
    Canvas c;
    const float rects[][4] = {{3.3f, 2.7f, 40.2f, 30.9f}, {0, 0, 64, 48}, {10.5f, 10.5f, 7, 7}};
    for (const auto& r : rects) {
        c.painter.Begin(Color::black());
        c.Quad(r[0], r[1], r[2], r[3], Color{1, 1, 1, 0.5f});
        int inside = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                int v = c.At(x, y)[0];
                // A centre on the left or top edge belongs to the quad, one on the right or bottom edge does not.
                bool in = x + 0.5f >= r[0] && x + 0.5f < r[0] + r[2] && y + 0.5f > r[1] && y + 0.5f <= r[1] + r[3];
                if (in) { ++inside; EXPECT_NEAR(v, 128, 1) << x << "," << y; }
                else EXPECT_EQ(v, 0) << x << "," << y;
            }
        EXPECT_GT(inside, 0);
    }
    // A rotated quad too: no pixel is darker or brighter than one blend.
    c.painter.Begin(Color::black());
    Vector2 k[4];
    Matrix2D m = Matrix2D::TRS({32, 24}, 33, {1, 1});
    const Vector2 local[4] = {{-15, -10}, {-15, 10}, {15, 10}, {15, -10}};
    for (int i = 0; i < 4; ++i) k[i] = m.Apply(local[i]);
    c.painter.DrawQuad(nullptr, k, {0, 1}, {1, 0}, Color{1, 1, 1, 0.5f});
    int covered = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            int v = c.At(x, y)[0];
            EXPECT_TRUE(v == 0 || std::abs(v - 128) <= 1) << x << "," << y << " " << v;
            covered += v > 0;
        }
    EXPECT_NEAR(covered, 600, 12);
}

TEST(SoftwarePainter, ClipAlphaAndMaskStacksNestAndUnwind) {
    Canvas c;
    auto white = Color::white();
    c.painter.PushClipRect({10, 10, 20, 20});
    c.painter.PushClipRect({20, 0, 30, 25});  // intersection: x 20..30, y 10..25
    c.Quad(0, 0, 64, 48, white);
    c.painter.PopClipRect();
    c.painter.PushAlpha(0.5f);
    c.painter.PushAlpha(0.5f);
    c.Quad(0, 40, 8, 8, white);  // outside the remaining clip: nothing
    c.painter.PopClipRect();
    c.Quad(40, 0, 8, 8, white);  // a quarter
    c.painter.PopAlpha();
    c.Quad(50, 0, 8, 8, white);  // a half
    c.painter.PopAlpha();
    c.painter.PopAlpha();  // one too many is ignored

    EXPECT_EQ(c.At(25, 15)[0], 255);
    EXPECT_EQ(c.At(15, 15)[0], 0);
    EXPECT_EQ(c.At(25, 27)[0], 0);
    EXPECT_EQ(c.At(4, 44)[0], 0);
    EXPECT_NEAR(c.At(44, 4)[0], 64, 1);
    EXPECT_NEAR(c.At(54, 4)[0], 128, 1);

    // Stencil: the second mask shows only where both masks cover, and each pop restores the one before.
    c.painter.Begin(Color::black());
    c.painter.BeginMask();
    c.Quad(0, 0, 32, 48, white);
    c.painter.EndMask();
    c.painter.BeginMask();
    c.Quad(16, 0, 48, 24, white);
    c.painter.EndMask();
    c.Quad(0, 0, 64, 48, Color{1, 0, 0, 1});  // only x 16..32, y 0..24
    c.painter.PopMask();
    c.Quad(0, 0, 64, 48, Color{0, 1, 0, 1});  // only x 0..32
    c.painter.PopMask();
    c.Quad(60, 40, 4, 8, Color{0, 0, 1, 1});  // everywhere again
    EXPECT_EQ(c.At(20, 10), (std::array<int, 4>{0, 255, 0, 255}));  // green over red
    EXPECT_EQ(c.At(40, 10), (std::array<int, 4>{0, 0, 0, 255}));
    EXPECT_EQ(c.At(10, 30), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(c.At(62, 44), (std::array<int, 4>{0, 0, 255, 255}));

    // A mask takes the shape of its texture's alpha, not of its quad.
    c.painter.Begin(Color::black());
    auto shape = Texture::Create(2, 1);
    shape->rgba = {255, 255, 255, 255, 255, 255, 255, 0};
    c.painter.BeginMask();
    Vector2 corners[4] = {{0, 0}, {0, 48}, {64, 48}, {64, 0}};
    c.painter.DrawQuad(shape.get(), corners, {0, 1}, {1, 0}, white);
    c.painter.EndMask();
    c.Quad(0, 0, 64, 48, white);
    c.painter.PopMask();
    EXPECT_EQ(c.At(5, 5)[0], 255);
    EXPECT_EQ(c.At(60, 5)[0], 0);
}

TEST(SoftwarePainter, TexturesFilterTintAndGreyPremultiplied) {
    Canvas c;
    // Two texels stretched over 64 pixels: a smooth ramp between them, clamped at the ends.
    auto ramp = Texture::Create(2, 1);
    ramp->rgba = {0, 0, 0, 255, 255, 255, 255, 255};
    c.Quad(0, 0, 64, 48, Color::white(), ramp.get());
    EXPECT_EQ(c.At(0, 10)[0], 0);
    EXPECT_EQ(c.At(63, 10)[0], 255);
    EXPECT_NEAR(c.At(32, 10)[0], 128, 6);
    for (int x = 1; x < 64; ++x) EXPECT_GE(c.At(x, 10)[0], c.At(x - 1, 10)[0]);

    // A transparent texel next to an opaque one does not bleed its (black) colour into the edge.
    auto edge = Texture::Create(2, 1);
    edge->rgba = {255, 0, 0, 255, 0, 0, 0, 0};
    c.painter.Begin(Color::white());
    c.Quad(0, 0, 64, 48, Color::white(), edge.get());
    auto mid = c.At(32, 10);
    EXPECT_EQ(mid[0], 255);
    EXPECT_NEAR(mid[1], 127, 8);  // white showing through, never darker

    // Tint multiplies; the grey materials draw the luminance.
    auto orange = Solid(4, 4, {255, 128, 0, 255});
    c.painter.Begin(Color::black());
    c.Quad(0, 0, 10, 10, Color{1, 0.5f, 1, 1}, orange.get());
    MaterialParams gray;
    gray.name = "UIGray";
    c.Quad(20, 0, 10, 10, Color::white(), orange.get(), &gray);
    MaterialParams other;
    other.name = "Spotlight";
    c.Quad(40, 0, 10, 10, Color::white(), orange.get(), &other);
    EXPECT_EQ(c.At(5, 5), (std::array<int, 4>{255, 64, 0, 255}));
    auto g = c.At(25, 5);
    EXPECT_EQ(g[0], g[1]);
    EXPECT_EQ(g[1], g[2]);
    EXPECT_NEAR(g[0], 151, 2);
    EXPECT_EQ(c.At(45, 5), (std::array<int, 4>{255, 128, 0, 255}));

    // Mirrored (negative scale) shows the texture flipped; exact 1:1 placement copies texels unfiltered.
    auto two = Texture::Create(2, 1);
    two->rgba = {255, 0, 0, 255, 0, 0, 255, 255};
    c.painter.Begin(Color::black());
    Vector2 mirrored[4] = {{12, 0}, {12, 1}, {10, 1}, {10, 0}};
    c.painter.DrawQuad(two.get(), mirrored, {0, 1}, {1, 0}, Color::white());
    EXPECT_EQ(c.At(10, 0), (std::array<int, 4>{0, 0, 255, 255}));
    EXPECT_EQ(c.At(11, 0), (std::array<int, 4>{255, 0, 0, 255}));
}

namespace {
TexturePtr Checker(int n, int cell) {
    auto t = Texture::Create(n, n, "checker");
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            bool on = ((x / cell) + (y / cell)) % 2 == 0;
            std::uint8_t* p = t->pixel(x, y);
            p[0] = on ? 240 : 40;
            p[1] = on ? 200 : 90;
            p[2] = on ? 60 : 220;
            p[3] = (x == 0 || y == 0 || x == n - 1 || y == n - 1) ? 0 : 255;
        }
    return t;
}
TexturePtr Disc(int n) {
    auto t = Texture::Create(n, n, "disc");
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = x + 0.5f - n / 2.0f, dy = y + 0.5f - n / 2.0f;
            float a = std::clamp(n / 2.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::uint8_t* p = t->pixel(x, y);
            p[0] = p[1] = p[2] = 255;
            p[3] = std::uint8_t(a * 255);
        }
    return t;
}
}  // namespace

// An upright quad is filled as one rectangle; it must show what its two triangles drawn apart show.
TEST(SoftwarePainter, UprightQuadsMatchTheirTwoTrianglesDrawnApart) {
    auto tex = Checker(16, 3);
    MaterialParams gray;
    gray.name = "UIGray";
    struct Case {
        const char* name;
        float x0, y0, x1, y1;       // pixels; x1 < x0 mirrors
        std::uint32_t idx[6];
        Color color;
        const MaterialParams* material;
        bool textured = true;
    } cases[] = {
        {"stretched", 3.3f, 2.7f, 60.2f, 40.9f, {0, 1, 2, 2, 3, 0}, Color::white(), nullptr},
        {"texel for texel", 5, 7, 21, 23, {0, 1, 2, 2, 3, 0}, Color::white(), nullptr},
        {"mirrored texel for texel", 37, 7, 21, 23, {0, 1, 2, 2, 3, 0}, Color::white(), nullptr},
        {"shrunk, tinted, grey", 10.5f, 4.25f, 19.75f, 44, {1, 2, 3, 3, 0, 1}, Color{1, 0.6f, 0.3f, 0.7f}, &gray},
        // Triangles sharing a side instead of a diagonal overlap: both halves blend where they meet.
        {"overlapping halves", 4, 4, 50, 40, {0, 1, 2, 1, 2, 3}, Color{1, 1, 1, 0.5f}, nullptr, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        const Vertex v[4] = {{{k.x0, k.y0}, {0, 1}, k.color}, {{k.x0, k.y1}, {0, 0}, k.color},
                             {{k.x1, k.y1}, {1, 0}, k.color}, {{k.x1, k.y0}, {1, 1}, k.color}};
        Canvas whole, apart;
        whole.painter.Begin(Color{0.2f, 0.3f, 0.4f, 1});
        apart.painter.Begin(Color{0.2f, 0.3f, 0.4f, 1});
        const Texture* t = k.textured ? tex.get() : nullptr;
        whole.painter.DrawTriangles(t, v, k.idx, k.material);
        apart.painter.DrawTriangles(t, v, std::span(k.idx, 3), k.material);
        apart.painter.DrawTriangles(t, v, std::span(k.idx + 3, 3), k.material);
        int worst = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x)
                for (int ch = 0; ch < 4; ++ch) worst = std::max(worst, std::abs(whole.At(x, y)[ch] - apart.At(x, y)[ch]));
        EXPECT_LE(worst, 1);
    }
}

TEST(SoftwarePainter, DrawsTheReferenceScene) {
    auto fb = Texture::Create(320, 200, "scene");
    SoftwarePainter p(*fb);
    p.Begin(Color{0.1f, 0.1f, 0.15f, 1});
    // A vertex-colour gradient band.
    const Vertex band[4] = {{{0, 170}, {0, 0}, {1, 0, 0, 1}}, {{0, 200}, {0, 0}, {1, 1, 0, 1}},
                            {{320, 200}, {0, 0}, {0, 1, 1, 1}}, {{320, 170}, {0, 0}, {0, 0, 1, 1}}};
    const std::uint32_t bandIdx[6] = {0, 1, 2, 2, 3, 0};
    p.DrawTriangles(nullptr, band, bandIdx);

    auto checker = Checker(16, 4);
    auto disc = Disc(64);
    QuadAt(p, checker.get(), {40, 130}, {64, 64}, 0, {1, 1}, Color::white());            // upscaled, filtered
    QuadAt(p, checker.get(), {115, 130}, {56, 56}, 30, {1, 1}, Color{1, 0.6f, 0.6f, 1});  // rotated and tinted
    QuadAt(p, checker.get(), {185, 130}, {56, 56}, 0, {-1, 1}, Color::white());           // mirrored
    MaterialParams gray;
    gray.name = "BtnGrayMat";
    QuadAt(p, checker.get(), {255, 130}, {56, 56}, 0, {1, 1}, Color::white(), &gray);

    // Half alpha over a clipped quad.
    p.PushClipRect({10, 20, 70, 60});
    QuadAt(p, nullptr, {45, 50}, {120, 120}, 15, {1, 1}, Color{0.2f, 0.8f, 0.3f, 1});
    p.PopClipRect();
    p.PushAlpha(0.5f);
    QuadAt(p, nullptr, {75, 50}, {50, 50}, 0, {1, 1}, Color{1, 1, 1, 1});
    p.PopAlpha();

    // A disc-shaped stencil over stripes.
    p.BeginMask();
    QuadAt(p, disc.get(), {140, 50}, {70, 70}, 0, {1, 1}, Color::white());
    p.EndMask();
    for (int i = 0; i < 8; ++i)
        QuadAt(p, nullptr, {105.0f + i * 10, 50}, {5, 80}, 0, {1, 1}, Color{1, 0.4f + i * 0.07f, 0.2f, 1});
    p.PopMask();

    // English and Chinese text with an outline, rich colour and a shadow.
    TextStyle st;
    st.fontSize = 18;
    st.outline = true;
    st.outlineColor = Color{0, 0, 0, 1};
    TextLayout hello = LayoutText(st, "Hello <color=#ffd040>你好</color>", {140, 30});
    // Layout space has y down from the box's top-left: place the box's top-left at world (185, 85).
    Matrix2D toWorld;
    toWorld.d = -1;
    toWorld.tx = 185;
    toWorld.ty = 85;
    p.DrawText(hello, toWorld, Color::white());
    TextStyle sh;
    sh.fontSize = 14;
    sh.shadow = true;
    sh.shadowDistance = {2, -2};
    sh.shadowColor = Color{0, 0, 0, 0.8f};
    sh.alignment = TextAnchor::MiddleCenter;
    TextLayout wrapped = LayoutText(sh, "换行的中文文字 and words", {120, 50});
    toWorld.tx = 190;
    toWorld.ty = 60;
    p.DrawText(wrapped, toWorld, Color{0.6f, 0.9f, 1, 1});
    // Rotated text goes through the filtered path.
    Matrix2D rot = Matrix2D::TRS({20, 100}, 20, {1, -1});
    p.DrawText(LayoutText(st, "Tilt", {80, 30}), rot, Color{1, 0.8f, 0.9f, 1});

    EXPECT_TRUE(golden::Matches(*UnpremultipliedCopy(*fb), "painter_scene"));
}

TEST(SoftwarePainter, BadGeometryDrawsNothingAndNeverCrashes) {
    Canvas c;
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const Vector2 cases[][3] = {
        {{0, 0}, {10, 10}, {20, 20}},           // zero area
        {{nan, 0}, {10, 10}, {0, 20}},
        {{0, 0}, {inf, 10}, {0, 20}},
        {{-1e30f, -1e30f}, {1e30f, 0}, {0, 1e30f}},  // far outside, covering everything
        {{-500, -500}, {-400, -500}, {-450, -400}},  // entirely off the target
    };
    auto tex = Solid(3, 3, {255, 255, 255, 255});
    for (const auto& tri : cases) {
        const Vertex v[3] = {{tri[0], {0, 0}, Color::white()}, {tri[1], {1, 0}, Color::white()},
                             {tri[2], {0, 1}, Color::white()}};
        const std::uint32_t idx[3] = {0, 1, 2};
        c.painter.DrawTriangles(tex.get(), v, idx);
    }
    // Indices past the vertices are skipped; a texture whose buffer is short draws nothing.
    const Vertex v[3] = {{{0, 0}, {0, 0}, Color::white()}, {{60, 0}, {1, 0}, Color::white()},
                         {{0, 40}, {0, 1}, Color::white()}};
    const std::uint32_t badIdx[6] = {0, 1, 7, 0, 1, 2};
    Texture broken;
    broken.width = 100;
    broken.height = 100;
    broken.rgba.resize(16);
    c.painter.DrawTriangles(&broken, v, badIdx);
    EXPECT_EQ(c.At(5, 5)[0], 0);
    c.painter.DrawTriangles(nullptr, v, std::span<const std::uint32_t>(badIdx, 6));
    EXPECT_EQ(c.At(5, 5)[0], 255);  // only the valid triangle drew
    // Unbalanced stacks are tolerated.
    c.painter.PopMask();
    c.painter.EndMask();
    c.painter.PopClipRect();
    c.painter.BeginMask();
    c.painter.Begin(Color::black());
    EXPECT_EQ(c.painter.maskDepth(), 0);
}

TEST(SoftwarePainter, TextFollowsAlphaTagsAndTransforms) {
    Canvas c;
    TextStyle st;
    st.fontSize = 30;
    TextLayout l = LayoutText(st, "<color=#ff0000>H</color>H", {64, 48});
    Matrix2D toWorld;
    toWorld.d = -1;
    toWorld.ty = 48;
    auto covered = [&](int x0, int x1, int channel) {
        int n = 0;
        for (int y = 0; y < 48; ++y)
            for (int x = x0; x < x1; ++x) n += c.At(x, y)[channel] > 128;
        return n;
    };
    c.painter.DrawText(l, toWorld, Color{0, 1, 0, 1});
    float split = l.glyphs[1].box.x;
    int redFirst = covered(0, int(split), 0), greenSecond = covered(int(split), 64, 1);
    EXPECT_GT(redFirst, 30);    // the tag colour replaces the draw colour...
    EXPECT_GT(greenSecond, 30); // ...and the rest keeps it
    EXPECT_EQ(covered(0, int(split), 1), 0);

    // Under a zero alpha nothing shows; at half alpha nothing reaches full strength.
    c.painter.Begin(Color::black());
    c.painter.PushAlpha(0);
    c.painter.DrawText(l, toWorld, Color::white());
    c.painter.PopAlpha();
    EXPECT_EQ(covered(0, 64, 1), 0);
    c.painter.PushAlpha(0.5f);
    c.painter.DrawText(l, toWorld, Color{0, 1, 0, 1});
    c.painter.PopAlpha();
    EXPECT_EQ(covered(0, 64, 1), 0);
    int some = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) some += c.At(x, y)[1] > 100;
    EXPECT_GT(some, 20);

    // Turned a quarter, the text's ink moves from a wide box to a tall one.
    c.painter.Begin(Color::black());
    TextLayout wide = LayoutText(st, "HHH", {64, 48});
    Matrix2D turn = Matrix2D::TRS({8, 0}, 90, {1, -1});
    c.painter.DrawText(wide, turn, Color::white());
    int minX = 64, maxX = 0, minY = 48, maxY = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            if (c.At(x, y)[0] > 128) {
                minX = std::min(minX, x); maxX = std::max(maxX, x);
                minY = std::min(minY, y); maxY = std::max(maxY, y);
            }
    EXPECT_GT(maxY - minY, maxX - minX);
}

TEST(SoftwarePainter, SpotlightMaterialsOpenAHoleInTheirDraw) {
    // A dark layer over white: the opening around "_Center" (canvas-local, origin at the centre) shows white.
    struct Case { const char* name; std::map<std::string, float> floats; Vector2 inside, outside; };
    const Case cases[] = {
        // Points as local canvas positions: the centre (8, 4) plus an offset.
        {"circle", {{"_Slider", 10}}, {8 + 3, 4 + 3}, {8 + 13, 4 + 1}},
        {"rect", {{"_SliderX", 14}, {"_SliderY", 4}}, {8 + 10, 4 + 1}, {8 + 1, 4 + 6}},
    };
    for (const Case& k : cases) {
        Canvas c;
        c.painter.Begin(Color::white());
        MaterialParams m;
        m.name = "Spotlight";
        m.floats = k.floats;
        m.colors["_Center"] = Color{8, 4, 0, 0};  // world (40, 28)
        c.Quad(0, 0, 64, 48, Color{0, 0, 0, 0.8f}, nullptr, &m);
        auto at = [&](Vector2 local) { return c.At(int(32 + local.x), int(24 + local.y))[0]; };
        EXPECT_EQ(at(k.inside), 255) << k.name;
        EXPECT_NEAR(at(k.outside), 51, 2) << k.name;
        EXPECT_NEAR(c.At(0, 0)[0], 51, 2) << k.name;
    }
    // Without "_Center" the parameters mean nothing: the layer draws plainly.
    Canvas c;
    c.painter.Begin(Color::white());
    MaterialParams m;
    m.floats["_Slider"] = 100;
    c.Quad(0, 0, 64, 48, Color{0, 0, 0, 0.8f}, nullptr, &m);
    EXPECT_NEAR(c.At(32, 24)[0], 51, 2);
}

TEST(SoftwarePainter, TheClearShowsUnlessAnOpaqueBackgroundCoversIt) {
    Canvas c;
    // Nothing drawn: the frame is the clear colour once finished.
    c.painter.Begin(Color{1, 0, 0, 1});
    EXPECT_EQ(c.painter.target().pixel(3, 3)[0], 255);
    // A translucent full-screen picture shows the clear colour through it; an opaque one replaces it.
    auto half = Solid(4, 4, {0, 0, 255, 128});
    auto full = Solid(4, 4, {0, 255, 0, 255});
    c.painter.Begin(Color{1, 0, 0, 1});
    c.Quad(0, 0, 64, 48, Color::white(), half.get());
    EXPECT_NEAR(c.At(10, 10)[0], 127, 2);
    EXPECT_NEAR(c.At(10, 10)[2], 128, 2);
    c.painter.Begin(Color{1, 0, 0, 1});
    c.Quad(0, 0, 64, 48, Color::white(), full.get());
    c.painter.Finish();
    EXPECT_EQ(c.At(0, 0), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(c.At(63, 47), (std::array<int, 4>{0, 255, 0, 255}));
    // An opaque picture that leaves an edge uncovered does not skip the clear.
    c.painter.Begin(Color{1, 0, 0, 1});
    c.Quad(1, 0, 63, 48, Color::white(), full.get());
    EXPECT_EQ(c.At(0, 10), (std::array<int, 4>{255, 0, 0, 255}));
}
