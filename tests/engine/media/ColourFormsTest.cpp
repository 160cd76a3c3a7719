// One colour reader, many formats: each format admits its own written forms and refuses the others.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/Material.h"
#include "engine/core/Colour.h"
#include "engine/media/MediaJson.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/ui/UiProps.h"

namespace {
using engine::Color;
using nlohmann::json;

// Starts from 0.25 in every channel so that one the reader leaves unwritten shows up: the
// three-element array below must come back with alpha 1, not 0.25.
std::optional<Color> Template(const json& j) {
    Color c{0.25f, 0.25f, 0.25f, 0.25f};
    return engine::uiprops::ParseColor(j, c) ? std::optional(c) : std::nullopt;
}
std::optional<Color> Skeleton(const std::string& s) {
    Color c;
    return engine::ParseColor(s, engine::kSkeletonColors, c) ? std::optional(c) : std::nullopt;
}
std::optional<Color> Media(const json& j) {
    Color c;
    return engine::media_detail::ParseColor(j, c) ? std::optional(c) : std::nullopt;
}
// Material::Parse takes a whole document, so the text is wrapped as the single colour "_C" and
// read back out. If the parse succeeds but lacks that entry, at() throws and the test fails
// instead of counting it as a refusal.
std::optional<Color> MaterialColour(const std::string& s) {
    std::string error;
    auto m = engine::Material::Parse(json{{"colors", {{"_C", s}}}}.dump(), "m", error);
    return m ? std::optional(m->colors.at("_C")) : std::nullopt;
}

constexpr Color kRed{1, 0, 0, 1};
// Hex 80 is 128, so alpha is 128/255, about 0.502 and not 0.5.
constexpr Color kRedHalf{1, 0, 0, float(0x80) / 255.0f};

TEST(Colour, EachFormatAdmitsItsOwnForms) {
    struct Case {
        const char* text;
        // Rows fill these by position, so their order must match the table's columns; nullopt
        // means that reader has to refuse the text.
        std::optional<Color> tmpl, skeleton, media, material;
    };
    const std::nullopt_t no = std::nullopt;
    // A short form doubles each digit: "f008" reads as ff, 00, 00, 88, giving alpha 136/255.
    const Case cases[] = {
        {"#ff0000", kRed, no, kRed, kRed},
        {"ff0000", kRed, kRed, no, no},
        {"#FF000080", kRedHalf, no, kRedHalf, kRedHalf},
        {"FF000080", kRedHalf, kRedHalf, no, no},
        {"#f00", kRed, no, no, no},
        {"f008", Color{1, 0, 0, float(0x88) / 255.0f}, no, no, no},
        {"#ff000", no, no, no, no},  // five digits: no form
        {"#gg0000", no, no, no, no},
        {"red", no, no, no, no},  // names are rich text's alone
        {"", no, no, no, no},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Template(json(c.text)), c.tmpl);
        EXPECT_EQ(Skeleton(c.text), c.skeleton);
        EXPECT_EQ(Media(json(c.text)), c.media);
        EXPECT_EQ(MaterialColour(c.text), c.material);
    }
}

TEST(Colour, ArraysAreTemplateAndMediaFormsOnlyMediaClamps) {
    EXPECT_EQ(Template(json::array({1, 0.5, 0})), (Color{1, 0.5f, 0, 1}));
    EXPECT_EQ(Template(json::array({2, -1, 0, 0.5})), (Color{2, -1, 0, 0.5f}));
    EXPECT_EQ(Media(json::array({2, -1, 0, 0.5})), (Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(Template(json::array({1, 0})), std::nullopt);
    // One element of the wrong type refuses the whole array.
    EXPECT_EQ(Template(json::array({1, "0", 0})), std::nullopt);
    Color c;
    // Default ColorForms admit no arrays, so a format has to opt in.
    EXPECT_FALSE(engine::ParseColorJson(json::array({1, 0, 0}), engine::ColorForms{}, c));
}

TEST(Colour, NamesAndARefusedTextLeaveTheValue) {
    const engine::ColorForms named{.hash = engine::ColorForms::Hash::Required, .shortHex = true, .names = true};
    Color c = Color::black();
    EXPECT_TRUE(engine::ParseColor("grey", named, c));
    EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_FALSE(engine::ParseColor("ff0000", named, c));  // "#" required
    EXPECT_FALSE(engine::ParseColor("#teal", named, c));
    EXPECT_EQ(c, (Color{0.5f, 0.5f, 0.5f, 1}));
    // json stores doubles, so the quotient is worked out in float first; a double division would
    // differ in its low digits.
    EXPECT_EQ(engine::ColorToJson(kRedHalf), json::array({1.0f, 0.0f, 0.0f, float(0x80) / 255.0f}));
}

}  // namespace
