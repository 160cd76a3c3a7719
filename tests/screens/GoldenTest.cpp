// Golden pictures of every app screen over the title, drawn headless through the frame loop at half size and
// compared with tests/fixtures/screens (DRESSUP_UPDATE_GOLDEN=1 rewrites them; look at them by eye).
#include <filesystem>

#include "engine/core/Random.h"
#include "engine/render/Renderer.h"
#include "framework/tables/CommonData.h"
#include "screens/ScreensWorld.h"
#include "support/Golden.h"

using namespace screenstest;

namespace {
// Draws each listed screen over the title, halves the picture and compares it with a stored PNG.
// Language and random seed are set before Boot and the stepped times are fixed, so that animations
// and random draws reach the same state on each run. The name of a shot serves as fixture file,
// output file and test name, so it must be unique and use only letters, digits and underscores.
struct Shot {
    const char* panel;
    const char* language;
    int group;  // A/B group, for the age window
    const char* name;
};

// Averages each 2x2 block per channel. Adding 2 rounds to nearest: a sum of 2 gives (2 + 2) / 4 =
// 1, a sum of 1 gives 0, and four times 255 stays 255. An odd last row or column is dropped.
engine::TexturePtr Half(const engine::Texture& full) {
    auto out = engine::Texture::Create(full.width / 2, full.height / 2, "half");
    for (int y = 0; y < out->height; ++y)
        for (int x = 0; x < out->width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = full.pixel(2 * x, 2 * y)[c] + full.pixel(2 * x + 1, 2 * y)[c] + full.pixel(2 * x, 2 * y + 1)[c] +
                          full.pixel(2 * x + 1, 2 * y + 1)[c];
                out->pixel(x, y)[c] = std::uint8_t((sum + 2) / 4);
            }
    return out;
}
}  // namespace

class ScreenPictures : public ScreensWorld, public ::testing::WithParamInterface<Shot> {};

TEST_P(ScreenPictures, LookAsReviewed) {
    const Shot& s = GetParam();
    engine::Launch().language = s.language;
    engine::Random::Seed(7);
    Boot();
    world.StepSeconds(5.0f);  // the title's tip has come and gone
    // Set after Boot, so nothing in the start-up can replace it before the panel opens.
    Zelt::CommonData::Instance().ABTest = s.group;
    ASSERT_TRUE(Open(s.panel));
    world.StepSeconds(0.5f);
    engine::Renderer renderer(world.engine());
    engine::TexturePtr picture;
    // The picture arrives through the callback during the next stepped frame, so the renderer and
    // the captured variable must both outlive that step.
    renderer.RequestCapture([&](engine::TexturePtr p) { picture = std::move(p); });
    world.Step(1);
    ASSERT_TRUE(picture);
    engine::testing::ExpectMatchesGolden(*Half(*picture),
                                         std::filesystem::path(DRESSUP_FIXTURES) / "screens" / (std::string(s.name) + ".png"),
                                         std::string("screens_") + s.name + ".png", 12);
}
INSTANTIATE_TEST_SUITE_P(Screens, ScreenPictures,
                         ::testing::Values(Shot{"SetPanel", "English", 0, "settings_en"},
                                           Shot{"SetPanel", "ChineseSimplified", 0, "settings_cn"},
                                           Shot{"GMPanel", "English", 0, "gm"},
                                           Shot{"AgePanel", "English", 0, "age_a"},
                                           Shot{"AgePanel", "ChineseTraditional", 1, "age_b_tc"},
                                           Shot{"ContactPanel", "English", 0, "contact_en"},
                                           Shot{"AppraisePanel", "English", 0, "appraise"},
                                           Shot{"RatePanel", "English", 0, "rate"},
                                           Shot{"RateAwardWindow", "ChineseSimplified", 0, "award"}),
                         [](const auto& info) { return std::string(info.param.name); });
