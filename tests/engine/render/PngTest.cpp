#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/render/Texture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
TexturePtr Gradient(int w, int h) {
    auto t = Texture::Create(w, h, "gradient");
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = t->pixel(x, y);
            p[0] = std::uint8_t(x * 7);
            p[1] = std::uint8_t(y * 13);
            p[2] = std::uint8_t(x ^ y);
            p[3] = std::uint8_t(255 - x);
        }
    return t;
}

fs::path TempDir(const std::string& name) {
    fs::path d = fs::temp_directory_path() / ("dressup_png_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

std::vector<std::uint8_t> ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}
}  // namespace

TEST(Png, RoundTripsRgbaAndRgb) {
    auto src = Gradient(37, 21);
    std::vector<std::uint8_t> bytes;
    ASSERT_TRUE(EncodePng(*src, bytes));
    auto back = DecodePng(bytes.data(), bytes.size(), "mem");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 37);
    EXPECT_EQ(back->height, 21);
    EXPECT_EQ(back->rgba, src->rgba);

    // The RGB variant (what the game saves for the gallery) drops alpha: colour type 2 in the header.
    ASSERT_TRUE(EncodePng(*src, bytes, false));
    EXPECT_EQ(bytes[25], PNG_COLOR_TYPE_RGB);
    back = DecodePng(bytes.data(), bytes.size(), "mem");
    ASSERT_TRUE(back);
    for (int y = 0; y < 21; ++y)
        for (int x = 0; x < 37; ++x) {
            ASSERT_EQ(std::memcmp(back->pixel(x, y), src->pixel(x, y), 3), 0);
            ASSERT_EQ(back->pixel(x, y)[3], 255);
        }
}

TEST(Png, DamagedInputGivesNullWithReason) {
    auto src = Gradient(8, 8);
    std::vector<std::uint8_t> good;
    ASSERT_TRUE(EncodePng(*src, good));

    std::vector<std::uint8_t> truncated(good.begin(), good.begin() + long(good.size() / 2));
    std::vector<std::uint8_t> notPng = {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g', '!'};
    // A valid header announcing a picture far too large to allocate.
    std::vector<std::uint8_t> huge = good;
    huge[16] = 0x00; huge[17] = 0x10; huge[18] = 0x00; huge[19] = 0x00;  // width 1048576
    std::uint32_t crc = std::uint32_t(crc32(0, huge.data() + 12, 17));
    huge[29] = std::uint8_t(crc >> 24); huge[30] = std::uint8_t(crc >> 16);
    huge[31] = std::uint8_t(crc >> 8); huge[32] = std::uint8_t(crc);

    struct Case { const char* name; std::vector<std::uint8_t> bytes; };
    for (const Case& c : {Case{"truncated.png", truncated}, Case{"text.png", notPng}, Case{"huge.png", huge},
                          Case{"empty.png", {}}}) {
        Log::Clear();
        EXPECT_EQ(DecodePng(c.bytes.data(), c.bytes.size(), c.name), nullptr) << c.name;
        EXPECT_TRUE(Log::Contains(c.name, LogLevel::Error)) << c.name;
    }
    Log::Clear();
    EXPECT_EQ(LoadPngFile("/nonexistent/dir/x.png"), nullptr);
    EXPECT_TRUE(Log::Contains("/nonexistent/dir/x.png", LogLevel::Error));
}

TEST(Png, SaveCreatesFoldersReplacesAndKeepsOldFileOnFailure) {
    fs::path dir = TempDir("save");
    fs::path file = dir / "a" / "b" / "shot.png";
    ASSERT_TRUE(SavePngFile(*Gradient(5, 4), file.string()));
    auto back = LoadPngFile(file.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 5);

    // Same name again replaces the file, leaving no temporary behind.
    ASSERT_TRUE(SavePngFile(*Gradient(9, 3), file.string()));
    EXPECT_EQ(LoadPngFile(file.string())->width, 9);
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1);

    // A write that cannot happen reports failure and leaves the earlier picture as it was.
    auto before = ReadAll(file);
    fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    Log::Clear();
    bool ok = SavePngFile(*Gradient(2, 2), file.string());
    fs::permissions(file.parent_path(), fs::perms::owner_all);
    if (::geteuid() != 0) {
        EXPECT_FALSE(ok);
        EXPECT_TRUE(Log::Contains("cannot write", LogLevel::Error));
        EXPECT_EQ(ReadAll(file), before);
    }
    // An empty picture is refused rather than written as a broken file.
    EXPECT_FALSE(SavePngFile(Texture{}, (dir / "empty.png").string()));
    EXPECT_FALSE(fs::exists(dir / "empty.png"));
    fs::remove_all(dir);
}

TEST(Png, GalleryPictureIsScaledDownToItsMaximumSize) {
    fs::path dir = TempDir("gallery");
    // 40 x 30: left half red, right half transparent.
    auto src = Texture::Create(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 20; ++x) std::memcpy(src->pixel(x, y), "\xff\x00\x00\xff", 4);
    ASSERT_TRUE(SavePngFile(*src, (dir / "pick.png").string()));

    struct Case { int max; int w, h; };
    for (Case c : {Case{-1, 40, 30}, Case{100, 40, 30}, Case{20, 20, 15}, Case{4, 4, 3}}) {
        TexturePtr t = LoadPngFile((dir / "pick.png").string(), c.max);
        ASSERT_TRUE(t) << c.max;
        EXPECT_EQ(t->width, c.w) << c.max;
        EXPECT_EQ(t->height, c.h) << c.max;
        // Proportions and content survive: red opaque on the left, clear (not darkened red) on the right.
        EXPECT_EQ(t->pixel(0, 0)[0], 255);
        EXPECT_EQ(t->pixel(0, 0)[3], 255);
        EXPECT_EQ(t->pixel(t->width - 1, 0)[3], 0);
    }
    EXPECT_EQ(LoadPngFile((dir / "missing.png").string(), 10), nullptr);
    fs::remove_all(dir);
}

// Pictures big enough to be cut into several strips come back exactly, straight or from premultiplied rows,
// with and without alpha, and the joined stream is one valid zlib stream (its checksum over all rows holds).
TEST(Png, StripsJoinIntoOneValidPicture) {
    const int w = 900, h = 700;
    auto straight = Texture::Create(w, h, "noise");
    std::uint32_t seed = 12345;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            seed = seed * 1664525u + 1013904223u;
            std::uint8_t* p = straight->pixel(x, y);
            // Flat areas, gradients and noise, so that matches reach across strip boundaries.
            const bool noisy = (y / 50) % 3 == 0;
            p[0] = noisy ? std::uint8_t(seed >> 24) : std::uint8_t(x / 4);
            p[1] = noisy ? std::uint8_t(seed >> 16) : std::uint8_t(y / 3);
            p[2] = std::uint8_t((x + y) / 7);
            p[3] = x % 5 == 0 ? std::uint8_t(seed >> 8) : 255;
        }
    // The same picture premultiplied, as the framebuffer holds it; its straight form is what captures read.
    auto premultiplied = Texture::Create(w, h, "premultiplied");
    for (std::size_t i = 0; i < straight->rgba.size(); i += 4) {
        const std::uint8_t* s = &straight->rgba[i];
        for (int k = 0; k < 3; ++k) premultiplied->rgba[i + k] = std::uint8_t((s[k] * s[3] + 127) / 255);
        premultiplied->rgba[i + 3] = s[3];
    }
    TexturePtr expectedFromPremultiplied = UnpremultipliedCopy(*premultiplied);

    for (bool fromPremultiplied : {false, true})
        for (bool alpha : {true, false}) {
            SCOPED_TRACE(std::string(fromPremultiplied ? "premultiplied" : "straight") + (alpha ? " RGBA" : " RGB"));
            const Texture& src = fromPremultiplied ? *premultiplied : *straight;
            std::vector<std::uint8_t> png;
            ASSERT_TRUE(EncodePngRows(src.rgba.data(), std::size_t(w) * 4, w, h, fromPremultiplied, alpha, png));
            TexturePtr back = DecodePng(png.data(), png.size(), "strips");
            ASSERT_TRUE(back);
            const Texture& want = fromPremultiplied ? *expectedFromPremultiplied : *straight;
            ASSERT_EQ(back->rgba.size(), want.rgba.size());
            std::size_t bad = 0;
            for (std::size_t i = 0; i < want.rgba.size(); i += 4)
                for (int k = 0; k < 4; ++k)
                    if (back->rgba[i + std::size_t(k)] != (alpha || k < 3 ? want.rgba[i + std::size_t(k)] : 255)) ++bad;
            EXPECT_EQ(bad, 0u);
            // The IDAT data inflates whole, the Adler-32 at its end included.
            std::vector<std::uint8_t> idat;
            for (std::size_t at = 8; at + 12 <= png.size();) {
                std::uint32_t len = std::uint32_t(png[at]) << 24 | std::uint32_t(png[at + 1]) << 16 |
                                    std::uint32_t(png[at + 2]) << 8 | png[at + 3];
                if (std::memcmp(&png[at + 4], "IDAT", 4) == 0)
                    idat.insert(idat.end(), png.begin() + std::ptrdiff_t(at + 8), png.begin() + std::ptrdiff_t(at + 8 + len));
                at += 12 + len;
            }
            uLongf rawSize = uLongf(h) * (1 + uLongf(w) * (alpha ? 4 : 3));
            std::vector<std::uint8_t> raw(rawSize);
            EXPECT_EQ(uncompress(raw.data(), &rawSize, idat.data(), uLong(idat.size())), Z_OK);
            EXPECT_EQ(rawSize, raw.size());
        }
}

namespace {
// libpng's own reader, without the game's size limit: the pictures below are wider than any texture.
bool DecodeWide(const std::vector<std::uint8_t>& png, int& w, int& h, std::vector<std::uint8_t>& rgba) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return false;
    image.format = PNG_FORMAT_RGBA;
    w = int(image.width);
    h = int(image.height);
    rgba.assign(PNG_IMAGE_SIZE(image), 0);
    const bool ok = png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}
}  // namespace

// The strip joins at their edges: fewer rows than strips (one row each), a single row, rows longer than the
// deflate window (a strip's dictionary is then part of one row), and a plain small picture. Each comes back
// with the same pixels, with and without alpha, straight or premultiplied, and tells once that its rows
// have been read.
TEST(Png, StripEdgesKeepEveryPixel) {
    struct Size { int w, h; };
    for (Size size : {Size{140000, 2}, Size{140000, 1}, Size{10000, 300}, Size{3, 1}, Size{1, 5}}) {
        const int w = size.w, h = size.h;
        auto straight = Texture::Create(w, h, "edges");
        std::uint32_t seed = 99;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                seed = seed * 1664525u + 1013904223u;
                std::uint8_t* p = straight->pixel(x, y);
                // Repeats at a distance a little under the window, so matches cross the strip joins.
                const int k = (x + y * w) % 8000;
                p[0] = std::uint8_t(k * 3);
                p[1] = (x / 64) % 2 ? std::uint8_t(seed >> 24) : std::uint8_t(k >> 5);
                p[2] = std::uint8_t(y * 17 + k);
                p[3] = x % 7 == 0 ? std::uint8_t(seed >> 8) : 255;
            }
        auto premultiplied = Texture::Create(w, h, "edges premultiplied");
        for (std::size_t i = 0; i < straight->rgba.size(); i += 4) {
            const std::uint8_t* s = &straight->rgba[i];
            for (int c = 0; c < 3; ++c) premultiplied->rgba[i + c] = std::uint8_t((s[c] * s[3] + 127) / 255);
            premultiplied->rgba[i + 3] = s[3];
        }
        TexturePtr fromPremultiplied = UnpremultipliedCopy(*premultiplied);

        for (bool premult : {false, true})
            for (bool alpha : {true, false}) {
                SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (premult ? " premultiplied" : " straight") +
                             (alpha ? " RGBA" : " RGB"));
                const Texture& src = premult ? *premultiplied : *straight;
                const Texture& want = premult ? *fromPremultiplied : *straight;
                std::vector<std::uint8_t> png;
                int reads = 0;
                ASSERT_TRUE(EncodePngRows(src.rgba.data(), std::size_t(w) * 4, w, h, premult, alpha, png,
                                          [](void* c) { ++*static_cast<int*>(c); }, &reads));
                EXPECT_EQ(reads, 1);
                int bw = 0, bh = 0;
                std::vector<std::uint8_t> back;
                ASSERT_TRUE(DecodeWide(png, bw, bh, back));
                ASSERT_EQ(bw, w);
                ASSERT_EQ(bh, h);
                ASSERT_EQ(back.size(), want.rgba.size());
                std::size_t bad = 0;
                for (std::size_t i = 0; i < back.size(); ++i)
                    if (back[i] != (alpha || i % 4 != 3 ? want.rgba[i] : 255)) ++bad;
                EXPECT_EQ(bad, 0u);
            }
    }
    // A picture that cannot be encoded still lets its caller go on.
    int reads = 0;
    std::vector<std::uint8_t> png;
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_FALSE(EncodePngRows(pixel, 4, 0, 1, true, false, png, [](void* c) { ++*static_cast<int*>(c); }, &reads));
    EXPECT_EQ(reads, 1);
    EXPECT_TRUE(png.empty());
}

// Rows written straight to a file (the capture's way: the strips' pieces go to the file as they lie) give the
// bytes an encode into memory gives, picture after picture; the rows are let go once; a failure says why and
// leaves the earlier file.
TEST(Png, RowsWrittenToAFileAreTheEncodedBytes) {
    fs::path dir = TempDir("rows");
    const fs::path file = dir / "pictures" / "capture.png";
    for (auto [w, h] : {std::pair{1280, 720}, std::pair{640, 3}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto pic = Gradient(w, h);
        std::vector<std::uint8_t> bytes;
        ASSERT_TRUE(EncodePngRows(pic->rgba.data(), std::size_t(w) * 4, w, h, true, false, bytes));
        std::string reason;
        int reads = 0;
        ASSERT_TRUE(WritePngRowsToFile(file.string(), pic->rgba.data(), std::size_t(w) * 4, w, h, true, false, reason,
                                       [](void* c) { ++*static_cast<int*>(c); }, &reads))
            << reason;
        EXPECT_EQ(reads, 1);
        EXPECT_EQ(ReadAll(file), bytes);
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()), 1)
        << "no temporary file is left";
    const auto before = ReadAll(file);
    auto pic = Gradient(8, 8);
    std::string reason;
    fs::permissions(file.parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    const bool ok = WritePngRowsToFile(file.string(), pic->rgba.data(), 32, 8, 8, false, true, reason);
    fs::permissions(file.parent_path(), fs::perms::owner_all);
    if (::geteuid() != 0) {
        EXPECT_FALSE(ok);
        EXPECT_NE(reason.find("cannot write"), std::string::npos) << reason;
        EXPECT_EQ(ReadAll(file), before);
    }
    reason.clear();
    EXPECT_FALSE(WritePngRowsToFile((dir / "none.png").string(), nullptr, 0, 0, 0, false, false, reason));
    EXPECT_FALSE(reason.empty());
    EXPECT_FALSE(fs::exists(dir / "none.png"));
    fs::remove_all(dir);
}
