#pragma once
// Golden-image checks: a rendering is written to <build>/golden/<outName> for people to look at and compared
// with the committed reference within a per-channel tolerance. DRESSUP_UPDATE_GOLDEN=1 rewrites the reference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/render/Texture.h"

namespace engine::testing {

inline void ExpectMatchesGolden(const Texture& picture, const std::filesystem::path& reference,
                                const std::string& outName, int tolerance = 6) {
    namespace fs = std::filesystem;
    fs::path out = fs::path(DRESSUP_BINARY_DIR) / "golden" / outName;
    fs::create_directories(out.parent_path());
    SavePngFile(picture, out.string());
    if (const char* u = std::getenv("DRESSUP_UPDATE_GOLDEN"); u && std::string(u) == "1")
        SavePngFile(picture, reference.string());
    auto expected = LoadPngFile(reference.string());
    ASSERT_TRUE(expected) << "no reference " << reference << "; rendering in " << out;
    ASSERT_EQ(expected->width, picture.width);
    ASSERT_EQ(expected->height, picture.height);
    int bad = 0;
    for (std::size_t i = 0; i < picture.rgba.size(); ++i)
        if (std::abs(int(picture.rgba[i]) - int(expected->rgba[i])) > tolerance) ++bad;
    EXPECT_EQ(bad, 0) << "rendering in " << out;
}

}  // namespace engine::testing
