/*
 * Saves the rendering, then either stores it as the reference too or loads the reference and
 * compares the two channel by channel. The outcome is a gtest AssertionResult, so a caller wraps
 * it in EXPECT_TRUE and a failure prints its details.
 */
#pragma once
// Compares a rendered picture with a committed reference under tests/fixtures/render/. The rendering is
// always written to <build>/golden/<name>.png for a look; DRESSUP_UPDATE_GOLDEN=1 makes it the reference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Texture.h"

namespace golden {

inline ::testing::AssertionResult Matches(const engine::Texture& actual, const std::string& name, int tolerance = 6) {
    namespace fs = std::filesystem;
    fs::path out = fs::path(DRESSUP_BINARY_DIR) / "golden" / (name + ".png");
    fs::path ref = fs::path(DRESSUP_FIXTURES) / "render" / (name + ".png");
    engine::SavePngFile(actual, out.string());
    // Only the exact value "1" counts. This path returns before any comparison, so the test passes
    // whatever was drawn.
    if (const char* u = std::getenv("DRESSUP_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        engine::SavePngFile(actual, ref.string());
        return ::testing::AssertionSuccess() << "reference updated";
    }
    engine::TexturePtr expected = engine::LoadPngFile(ref.string());
    if (!expected) return ::testing::AssertionFailure() << "no reference " << ref << " (rendering in " << out << ")";
    // Sizes must agree before the loop, which indexes both pictures by the actual one's width and
    // height.
    if (expected->width != actual.width || expected->height != actual.height)
        return ::testing::AssertionFailure() << "size " << actual.width << "x" << actual.height << " vs reference "
                                             << expected->width << "x" << expected->height;
    // bad counts channels, not pixels: a pixel off in all four adds 4.
    int worst = 0, bad = 0, wx = 0, wy = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int d = std::abs(int(actual.pixel(x, y)[c]) - int(expected->pixel(x, y)[c]));
                // With tolerance 6, 100 against 106 passes and 100 against 107 counts.
                if (d > tolerance) ++bad;
                if (d > worst) { worst = d; wx = x; wy = y; }
            }
    if (bad == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << bad << " channel values differ by more than " << tolerance
                                         << " from " << ref << " (worst " << worst << " at " << wx << "," << wy
                                         << "); rendering in " << out;
}

}  // namespace golden
