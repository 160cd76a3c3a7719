#include <gtest/gtest.h>

#include "engine/render/Text.h"

using namespace engine;

namespace {
TextStyle Style(int size = 20) {
    TextStyle s;
    s.fontSize = size;
    return s;
}
float MaxRight(const TextLayout& l) {
    float r = 0;
    for (const TextLine& line : l.lines) r = std::max(r, line.x + line.width);
    return r;
}
}  // namespace

TEST(TextLayout, PreferredSizesMatchLayout) {
    TextStyle s = Style(24);
    EXPECT_EQ(PreferredTextWidth(s, ""), 0);
    float a = PreferredTextWidth(s, "a");
    float ab = PreferredTextWidth(s, "ab");
    EXPECT_GT(a, 5);
    EXPECT_GT(ab, a);
    EXPECT_GT(PreferredTextWidth(Style(48), "ab"), ab * 1.8f);

    // The same metrics drive the widget's preferred size and the layout.
    TextLayout l = LayoutText(s, "Hello 你好", {1000, 200});
    EXPECT_FLOAT_EQ(l.contentSize.x, PreferredTextWidth(s, "Hello 你好"));
    EXPECT_FLOAT_EQ(l.contentSize.y, PreferredTextHeight(s, "Hello 你好", 1000));
    EXPECT_EQ(l.lineCount, 1);
    // Every visible character has a glyph; the Chinese ones really come from a face (non-empty bitmaps).
    EXPECT_EQ(l.glyphs.size(), 7u);
    EXPECT_GT(l.glyphs.back().box.width, 10);

    // A height of text wrapped at a narrow width grows by whole lines.
    float one = PreferredTextHeight(s, "word", 0);
    float three = PreferredTextHeight(s, "word word word", PreferredTextWidth(s, "word") + 2);
    EXPECT_NEAR(three, 3 * one, 0.5f);
    EXPECT_NEAR(PreferredTextHeight(s, "a\nb\nc", 0), 3 * one, 0.5f);
}

TEST(TextLayout, WrapsAtSpacesCjkAndInsideOverlongWords) {
    TextStyle s = Style(20);
    struct Case { const char* text; float width; int lines; };
    float w = PreferredTextWidth(s, "hello world");
    const Case cases[] = {
        {"hello world foo", w + 1, 2},                // breaks at the space after "world"
        {"hello world foo", 10000, 1},
        {"你好你好你好你好", PreferredTextWidth(s, "你好你") + 1, 3},  // any two CJK characters may part
        {"abcdefghijklmnopqrstuvwxyz", PreferredTextWidth(s, "abcdefgh") + 1, 4},  // no space at all
        {"a\n\nb", 10000, 3},                         // an empty line counts
    };
    for (const Case& c : cases) {
        TextLayout l = LayoutText(s, c.text, {c.width, 1000});
        EXPECT_EQ(l.lineCount, c.lines) << c.text;
        EXPECT_LE(MaxRight(l), c.width + 0.01f) << c.text;
    }
    // With wrapping off the text overflows on one line.
    s.wrap = false;
    EXPECT_EQ(LayoutText(s, "hello world foo", {w + 1, 1000}).lineCount, 1);
    // Closing punctuation is not sent to the start of a line alone.
    s.wrap = true;
    TextLayout l = LayoutText(s, "你好你好。", {PreferredTextWidth(s, "你好你好") + 1, 1000});
    ASSERT_EQ(l.lineCount, 2);
    EXPECT_EQ(l.lines[1].charCount, 2);
}

TEST(TextLayout, AlignsLinesAndBlockInTheBox) {
    TextStyle s = Style(20);
    Vector2 box{400, 300};
    float w = PreferredTextWidth(s, "Hi");
    struct Case { TextAnchor a; float x; float yFactor; };
    const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},           {TextAnchor::MiddleCenter, (400 - w) / 2, 0.5f},
                          {TextAnchor::LowerRight, 400 - w, 1.0f}, {TextAnchor::UpperRight, 400 - w, 0}};
    for (const Case& c : cases) {
        s.alignment = c.a;
        TextLayout l = LayoutText(s, "Hi", box);
        ASSERT_EQ(l.lines.size(), 1u);
        EXPECT_NEAR(l.lines[0].x, c.x, 0.01f) << int(c.a);
        EXPECT_NEAR(l.lines[0].top, (300 - l.contentSize.y) * c.yFactor, 0.01f) << int(c.a);
        for (const PlacedGlyph& g : l.glyphs) {
            EXPECT_GE(g.box.y, l.lines[0].top - 1);
            EXPECT_LE(g.box.y + g.box.height, l.lines[0].top + l.lines[0].height + 1);
        }
    }
}

TEST(TextLayout, BestFitPicksTheLargestSizeThatFitsAndTruncateDropsLines) {
    TextStyle s = Style(14);
    s.bestFit = true;
    s.bestFitMin = 10;
    s.bestFitMax = 80;
    TextLayout small = LayoutText(s, "Best fit text", {120, 40});
    TextLayout large = LayoutText(s, "Best fit text", {600, 200});
    EXPECT_GT(large.usedFontSize, small.usedFontSize);
    EXPECT_LE(small.contentSize.y, 40.01f);
    EXPECT_LE(small.contentSize.x, 120.01f);
    // One size larger would not fit.
    TextStyle bigger = s;
    bigger.bestFit = false;
    bigger.fontSize = small.usedFontSize + 1;
    TextLayout over = LayoutText(bigger, "Best fit text", {120, 40});
    EXPECT_TRUE(over.contentSize.y > 40 || over.contentSize.x > 120);
    // Nothing fits: the smallest size.
    EXPECT_EQ(LayoutText(s, "Best fit text that is far too long", {5, 5}).usedFontSize, 10);

    TextStyle t = Style(20);
    t.truncate = true;
    float lineH = PreferredTextHeight(t, "a", 0);
    TextLayout cut = LayoutText(t, "a\nb\nc\nd", {100, lineH * 2.5f});
    EXPECT_EQ(cut.lineCount, 2);
    t.truncate = false;
    EXPECT_EQ(LayoutText(t, "a\nb\nc\nd", {100, lineH * 2.5f}).lineCount, 4);
}

TEST(TextLayout, RichTextTagsColourSizeAndStayLiteralWhenUnknown) {
    TextStyle s = Style(20);
    TextLayout l = LayoutText(s, "a<color=#ff000080>b<size=40>c</size></color><color=blue>d</color>e", {1000, 200});
    ASSERT_EQ(l.glyphs.size(), 5u);
    EXPECT_FALSE(l.glyphs[0].tinted);
    EXPECT_TRUE(l.glyphs[1].tinted);
    EXPECT_NEAR(l.glyphs[1].color.r, 1, 1e-4);
    EXPECT_NEAR(l.glyphs[1].color.a, 128 / 255.0f, 1e-4);
    EXPECT_EQ(l.glyphs[2].pixelSize, 40);
    EXPECT_TRUE(l.glyphs[2].tinted);
    EXPECT_EQ(l.glyphs[3].color, (Color{0, 0, 1, 1}));
    EXPECT_FALSE(l.glyphs[4].tinted);
    EXPECT_EQ(l.glyphs[4].pixelSize, 20);

    struct Case { const char* in; const char* plain; };
    const Case cases[] = {
        {"<b>bold</b> <i>it</i>", "bold it"},
        {"<color=#zzz>x</color>", "<color=#zzz>x</color>"},  // bad colour: both tags shown
        {"a</b>c", "a</b>c"},                                // nothing open
        {"1 < 2 > 0", "1 < 2 > 0"},
        {"<size=30>big", "big"},                             // left open to the end
        {"x<y", "x<y"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripRichText(c.in), c.plain) << c.in;
    s.richText = false;
    EXPECT_EQ(LayoutText(s, "<b>x</b>", {1000, 100}).glyphs.size(), 8u);

    // The style's font style applies to all of the text, and a bold face is wider.
    TextStyle bold = Style(20);
    bold.fontStyle = FontStyle::Bold;
    TextLayout b = LayoutText(bold, "wide", {1000, 100});
    ASSERT_FALSE(b.glyphs.empty());
    EXPECT_TRUE(b.glyphs[0].bold);
    EXPECT_FALSE(b.glyphs[0].italic);
    EXPECT_GT(PreferredTextWidth(bold, "wide"), PreferredTextWidth(Style(20), "wide"));
}

TEST(TextLayout, OddInputDoesNotBreakLayout) {
    TextStyle s = Style(20);
    const std::string bad[] = {std::string("\xff\xfe\x80 ok"), std::string("\xe4\xbd"), std::string(1, '\0'),
                               "\t\r\n", std::string(5000, 'x')};
    for (const std::string& t : bad) {
        TextLayout l = LayoutText(s, t, {300, 100});
        EXPECT_GE(l.lineCount, 1);
    }
    s.fontSize = 0;  // sizes are clamped to a drawable range
    EXPECT_GE(LayoutText(s, "x", {10, 10}).usedFontSize, 1);
    s.fontSize = 100000;
    EXPECT_LE(LayoutText(s, "x", {10, 10}).usedFontSize, 512);
}
