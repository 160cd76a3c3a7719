// Asset bundles: packing a folder, reading it back from byte 8, and surviving damaged files.
#include <gtest/gtest.h>

#include <tuple>

#include "AssetTestSupport.h"
#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

using namespace engine;
using namespace assets_test;

namespace {

// Returns the whole file, including the eight header bytes, so callers cut those off before
// LoadFromMemory. The check is an EXPECT because a fatal ASSERT cannot be used in a function that
// returns a value.
std::vector<std::uint8_t> PackFixture() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(PackBundleFolder(FixturePath("bundles/thumb/Hair"), bytes, error)) << error;
    return bytes;
}

// A bundle file written entry by entry as given (no sorting, no checks), to build faults the packer refuses.
std::vector<std::uint8_t> RawBundleFile(const std::vector<std::tuple<std::string, int, std::string>>& entries) {
    // The first eight bytes are the header the reader skips. The last four, DUAB, are the first it
    // looks at.
    std::vector<std::uint8_t> out = {'D', 'U', 'P', 'B', 'U', 'N', 'D', 'L', 'D', 'U', 'A', 'B'};
    // Writes the lowest byte first, so 258 becomes 02 01 00 00 whatever the machine's byte order.
    auto u32 = [&out](std::size_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t(v >> (8 * i)));
    };
    // A block is its length followed by its bytes, with no terminator. An empty string is
    // therefore four zero bytes.
    auto block = [&](const std::string& b) {
        u32(b.size());
        out.insert(out.end(), b.begin(), b.end());
    };
    // The version lands at file offset 12 and the entry count at 16. The damage tests below patch
    // the same places as 8 + 4 and 8 + 8.
    u32(1);
    u32(entries.size());
    // Each entry is a name block, one kind byte, a metadata block left empty here and a data
    // block. For example, {"a", 2, "x"} takes 5 + 1 + 4 + 5 = 15 bytes.
    for (auto& [name, kind, data] : entries) {
        block(name);
        out.push_back(std::uint8_t(kind));
        block("");
        block(data);
    }
    return out;
}

class BundleTest : public ::testing::Test {
protected:
    // Several tests assert that no error was logged, so entries left by an earlier test must go
    // first.
    void SetUp() override { Log::Clear(); }
    // One test redirects the generated and content paths, which would otherwise carry over into
    // later tests.
    void TearDown() override { Paths::ResetToDefaults(); }
    ScratchDir dir;
};

TEST_F(BundleTest, PackedFolderReadsBackFromByteEight) {
    auto bytes = PackFixture();
    ASSERT_GT(bytes.size(), 8u);
    WriteFile(dir / "thumb/hair.bytes", bytes);
    auto bundle = AssetBundle::LoadFromFile(dir / "thumb/hair.bytes");
    ASSERT_TRUE(bundle);
    EXPECT_FALSE(bundle->empty());
    // Names come in byte order, capitals before small letters. Hair_1 is listed once although a
    // sprite and a text asset share that name.
    EXPECT_EQ(bundle->GetAllAssetNames(),
              (std::vector<std::string>{"Gray", "Hair_1", "Hair_2", "Tint", "notes"}));  // hidden file skipped

    // A sprite with metadata: rect, pivot, border, pixels per unit, native size, uvs.
    auto s = bundle->LoadAsset<Sprite>("Hair_1");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->name, "Hair_1");
    ASSERT_TRUE(s->texture);
    EXPECT_EQ(s->texture->width, 4);
    EXPECT_EQ(s->texture->height, 2);
    EXPECT_EQ(s->rect, (Rect{1, 0, 3, 2}));
    EXPECT_EQ(s->pivot, (Vector2{0.5f, 0}));
    EXPECT_EQ(s->border, (SpriteBorder{1, 0, 1, 1}));
    EXPECT_EQ(s->pixelsPerUnit, 50);
    // The size is rect size times 100 over pixels per unit: 3 x 2 pixels at 50 per unit give 6 x
    // 4.
    EXPECT_EQ(s->nativeSize(), (Vector2{6, 4}));
    // The rect starts at x = 1 of 4, hence u = 0.25, and ends at 1 + 3 = 4, hence u = 1. The rect
    // counts y upwards while v counts down from the top row, so its lower edge has v = 1 and its
    // upper edge v = 0.
    EXPECT_EQ(s->uvMin(), (Vector2{0.25f, 1}));
    EXPECT_EQ(s->uvMax(), (Vector2{1, 0}));
    // Pixels survive the trip: (x*60, y*200, 50, 255), rows from the top.
    const std::uint8_t* px = s->texture->pixel(3, 1);
    // Pixel (3, 1) is 3 * 60 = 180 and 1 * 200 = 200, which also catches swapped axes or flipped
    // rows.
    EXPECT_EQ((std::vector<int>{px[0], px[1], px[2], px[3]}), (std::vector<int>{180, 200, 50, 255}));
    // The same object again, and the Texture view shares its picture.
    EXPECT_EQ(bundle->LoadAsset<Sprite>("Hair_1"), s);
    EXPECT_EQ(bundle->LoadAsset<Texture>("Hair_1"), s->texture);

    // A sprite without metadata covers its texture.
    auto plain = bundle->LoadAsset<Sprite>("Hair_2");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->rect, (Rect{0, 0, 3, 5}));
    EXPECT_EQ(plain->pivot, (Vector2{0.5f, 0.5f}));
    EXPECT_TRUE(plain->border.empty());

    // Text assets: skeleton data shares its name with the sprite and is found by type.
    auto skel = bundle->LoadAsset<TextAsset>("Hair_1");
    ASSERT_TRUE(skel);
    EXPECT_NE(skel->text().find("\"bones\""), std::string_view::npos);
    auto notes = bundle->LoadAsset<TextAsset>("notes");
    ASSERT_TRUE(notes);
    EXPECT_EQ(notes->text(), "first line\n第二行\n");

    // Materials.
    auto gray = bundle->LoadAsset<Material>("Gray");
    ASSERT_TRUE(gray);
    // The lookup name and the material's own name are separate: the entry Gray holds a material
    // called UIGray.
    EXPECT_EQ(gray->name, "UIGray");
    EXPECT_TRUE(gray->grayscale);
    auto tint = bundle->LoadAsset<Material>("Tint");
    ASSERT_TRUE(tint);
    EXPECT_EQ(tint->name, "Tint");
    EXPECT_FALSE(tint->grayscale);
    EXPECT_FLOAT_EQ(tint->floats.at("_Amount"), 0.25f);
    EXPECT_FLOAT_EQ(tint->colors.at("_Color").r, 1.0f);
    EXPECT_FLOAT_EQ(tint->colors.at("_Color").a, 128 / 255.0f);

    // Wrong type or name gives null.
    EXPECT_FALSE(bundle->LoadAsset<Material>("Hair_1"));
    EXPECT_FALSE(bundle->LoadAsset<Sprite>("notes"));
    // Asset names are case-sensitive, unlike bundle names, which are lower-cased to find the file.
    EXPECT_FALSE(bundle->LoadAsset<TextAsset>("hair_1"));
    EXPECT_TRUE(bundle->Contains("Tint"));
    EXPECT_FALSE(bundle->Contains("Missing"));
    // The failed lookups above must also stay silent: asking for a wrong type or an absent name is
    // not logged as an error.
    EXPECT_FALSE(Log::HasErrors());
}

TEST_F(BundleTest, PackingIsDeterministicAndTheHeaderIsSkippedUnread) {
    auto a = PackFixture();
    EXPECT_EQ(PackFixture(), a);
    // Whatever the first 8 bytes hold, the reader does not look at them.
    std::fill(a.begin(), a.begin() + 8, 0xEE);
    // LoadFromMemory expects the data after the header, so the caller drops eight bytes.
    // LoadFromFile, used below, skips them itself.
    auto bundle = AssetBundle::LoadFromMemory(std::span(a).subspan(8));
    EXPECT_EQ(bundle->GetAllAssetNames().size(), 5u);
    WriteFile(dir / "x.bytes", a);
    EXPECT_EQ(AssetBundle::LoadFromFile(dir / "x.bytes")->GetAllAssetNames().size(), 5u);
}

TEST_F(BundleTest, DamagedFilesGiveAnEmptyBundleWithAReason) {
    auto good = PackFixture();
    // The real header is kept, so the refusal must come from what follows byte 8. The cast wraps
    // the filler values: i = 7 gives 270, stored as 14.
    std::vector<std::uint8_t> garbage(good.begin(), good.begin() + 8);
    for (int i = 0; i < 200; ++i) garbage.push_back(std::uint8_t(i * 37 + 11));
    auto trailing = good;
    trailing.push_back(0);
    auto hugeCount = good;
    // The count is stored lowest byte first, so these four bytes read as 0x7FFFFFFF, over two
    // thousand million entries. The reader has to reject that against the bytes it really has.
    hugeCount[8 + 8] = 0xFF, hugeCount[8 + 9] = 0xFF, hugeCount[8 + 10] = 0xFF, hugeCount[8 + 11] = 0x7F;
    auto badVersion = good;
    badVersion[8 + 4] = 2;

    // The first cases cut or patch a good file. Those built with RawBundleFile have sound framing
    // and break a single rule each, so they reach the checks on order, kind, name and image data.
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty file", {}},
        {"seven bytes", std::vector<std::uint8_t>(good.begin(), good.begin() + 7)},
        {"header only", std::vector<std::uint8_t>(good.begin(), good.begin() + 8)},
        {"garbage after byte 8", garbage},
        {"a stray byte at the end", trailing},
        {"an entry count beyond the data", hugeCount},
        {"an unknown version", badVersion},
        {"a repeated entry", RawBundleFile({{"a", 2, "x"}, {"a", 2, "y"}})},
        {"entries out of order", RawBundleFile({{"b", 2, "x"}, {"a", 2, "y"}})},
        {"an unknown kind", RawBundleFile({{"a", 9, "x"}})},
        {"a nameless entry", RawBundleFile({{"", 2, "x"}})},
        {"an image that is not PNG data", RawBundleFile({{"a", 1, "GIF89a.."}})},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases write to the same file name, so without clearing, an error from an earlier
        // case would satisfy the log check at the end.
        Log::Clear();
        WriteFile(dir / "damaged.bytes", c.bytes);
        auto bundle = AssetBundle::LoadFromFile(dir / "damaged.bytes");
        // A damaged file gives a bundle that is empty but not null. Null is kept for a file that
        // cannot be read at all, as MissingFileIsNull checks.
        ASSERT_TRUE(bundle);
        EXPECT_TRUE(bundle->empty());
        EXPECT_FALSE(bundle->LoadAsset<Sprite>("Hair_1"));
        EXPECT_TRUE(bundle->GetAllAssetNames().empty());
        EXPECT_TRUE(Log::Contains("damaged.bytes", LogLevel::Error));
    }
}

TEST_F(BundleTest, EveryTruncationOrSingleByteChangeIsHandled) {
    auto good = PackFixture();
    // Offsets in both loops count from the first byte after the header.
    std::span<const std::uint8_t> data = std::span(good).subspan(8);
    // Every cut is caught by a length check: the bundle comes back empty.
    for (std::size_t n = 0; n < data.size(); ++n) {
        auto b = AssetBundle::LoadFromMemory(data.first(n));
        ASSERT_TRUE(b->empty()) << "cut at " << n;
    }
    // A changed byte may still parse (inside a payload), but loading anything never crashes.
    std::vector<std::uint8_t> bytes(data.begin(), data.end());
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        auto copy = bytes;
        // XOR with a non-zero value always changes the byte, for instance 00 to 5A. Every third
        // byte is tried, each time on a fresh copy, so changes never add up.
        copy[i] ^= 0x5A;
        auto b = AssetBundle::LoadFromMemory(copy);
        // No result is checked, since a changed byte may or may not spoil an asset. Loading each
        // name as all three types drives the decoders over the damaged data.
        for (const auto& name : b->GetAllAssetNames()) {
            b->LoadAsset<Sprite>(name);
            b->LoadAsset<TextAsset>(name);
            b->LoadAsset<Material>(name);
        }
    }
}

TEST_F(BundleTest, DamagedAssetInsideASoundBundleIsNullAndLogged) {
    auto png = ReadFile(FixturePath("bundles/thumb/Hair/Hair_2.png"));  // 3 x 5
    // The eight PNG signature bytes are kept and 32 filler bytes follow. The entry thus gets past
    // the check that refuses the GIF data above when a bundle is opened, and fails only when the
    // picture is decoded.
    std::vector<std::uint8_t> brokenPng(png.begin(), png.begin() + 8);
    brokenPng.resize(40, 0xAB);
    // EncodeBundle accepts these contents, which lets broken assets into a well-formed bundle.
    // They are not listed in name order, yet the result opens, and the reader refuses unsorted
    // entries, so the encoder puts them in order.
    std::vector<BundleEntrySource> entries = {
        {"badmeta", BundleAssetKind::Image, R"({"rect": [0, 0, 9, 9]})", png},
        {"badpng", BundleAssetKind::Image, "", brokenPng},
        {"badmat", BundleAssetKind::Material, "", {'{', '"', 'c', 'o', 'l', 'o', 'r', 's', '"', ':', '1', '}'}},
        {"ok", BundleAssetKind::Text, "", {'h', 'i'}},
    };
    std::vector<std::uint8_t> data;
    std::string error;
    ASSERT_TRUE(EncodeBundle(entries, data, error)) << error;
    // EncodeBundle writes no eight-byte header, so nothing is cut off here. The second argument is
    // the name that log messages start with.
    auto b = AssetBundle::LoadFromMemory(data, "test-bundle");
    ASSERT_EQ(b->GetAllAssetNames().size(), 4u);

    // The metadata asks for a 9 x 9 rect in a 3 x 5 picture.
    EXPECT_FALSE(b->LoadAsset<Sprite>("badmeta"));
    EXPECT_TRUE(Log::Contains("test-bundle: sprite \"badmeta\": \"rect\" lies outside", LogLevel::Error));
    EXPECT_TRUE(b->LoadAsset<Texture>("badmeta"));  // the picture itself is fine
    EXPECT_FALSE(b->LoadAsset<Sprite>("badpng"));
    EXPECT_FALSE(b->LoadAsset<Texture>("badpng"));
    EXPECT_FALSE(b->LoadAsset<Material>("badmat"));
    EXPECT_TRUE(Log::Contains("material \"badmat\"", LogLevel::Error));
    // Asking again neither decodes again nor logs again.
    auto errors = Log::Count("test-bundle", LogLevel::Error);
    b->LoadAsset<Sprite>("badmeta");
    b->LoadAsset<Material>("badmat");
    b->LoadAsset<Texture>("badpng");
    EXPECT_EQ(Log::Count("test-bundle", LogLevel::Error), errors);
    EXPECT_EQ(b->LoadAsset<TextAsset>("ok")->text(), "hi");
}

TEST_F(BundleTest, MissingFileIsNull) {
    EXPECT_FALSE(AssetBundle::LoadFromFile(dir / "nothing.bytes"));
    EXPECT_FALSE(AssetBundle::LoadFromFile(dir.path().string()));  // a folder is no bundle file
}

TEST_F(BundleTest, UnloadKeepsOrReleasesWhatWasTaken) {
    auto bytes = PackFixture();
    auto keep = AssetBundle::LoadFromMemory(std::span(bytes).subspan(8));
    auto kept = keep->LoadAsset<Sprite>("Hair_1");
    // Unload(false) closes the bundle to further lookups but leaves assets already handed out
    // intact.
    keep->Unload(false);
    EXPECT_TRUE(keep->unloaded());
    EXPECT_FALSE(keep->LoadAsset<Sprite>("Hair_1"));
    EXPECT_FALSE(keep->Contains("Hair_1"));
    EXPECT_EQ(kept->texture->width, 4);  // still usable

    auto all = AssetBundle::LoadFromMemory(std::span(bytes).subspan(8));
    auto released = all->LoadAsset<Sprite>("Hair_1");
    // Taken before the unload, because the texture is emptied in place and its version has to rise
    // with that change.
    auto version = released->texture->version;
    all->Unload(true);
    // The pointer held here stays valid, but Unload(true) has taken the pixels out of the texture
    // it shares with the bundle.
    EXPECT_TRUE(released->texture->empty());
    EXPECT_GT(released->texture->version, version);
}

TEST_F(BundleTest, FileNamesAreLowerCaseNamesInSubFolders) {
    // An empty file name means the bundle name was refused. Any empty, "." or ".." segment is
    // enough for that, as is a leading or trailing slash.
    struct Case {
        std::string name, file;
    } cases[] = {
        {"item/10001", "item/10001.bytes"},
        {"thumb/Hair", "thumb/hair.bytes"},
        {"Thumb/BODY_Color", "thumb/body_color.bytes"},
        {"plain", "plain.bytes"},
        // Names from saved records must not reach outside the streaming-assets folders.
        {"", ""},
        {"/etc/passwd", ""},
        {"item/../../secret", ""},
        {"..", ""},
        {"item//x", ""},
        {"item/./x", ""},
        {"item/", ""},
    };
    for (auto& c : cases) EXPECT_EQ(AssetBundle::FileNameFor(c.name), c.file) << c.name;
}

TEST_F(BundleTest, FindFileSearchesTheStreamingAssetsFolders) {
    // Generated folder first, then the content pack's.
    Paths::SetGeneratedPath((dir / "gen"));
    Paths::SetContentPath((dir / "content"));
    // The hair bundle exists only in the content folder, so finding it proves the fallback.
    // item/a.bytes exists in both folders, so it shows which is searched first.
    WriteFile(dir / "content/StreamingAssets/thumb/hair.bytes", PackFixture());
    WriteFile(dir / "content/StreamingAssets/item/a.bytes", std::string("12345678"));
    WriteFile(dir / "gen/StreamingAssets/item/a.bytes", std::string("12345678"));
    EXPECT_EQ(AssetBundle::FindFile("thumb/Hair"), dir / "content/StreamingAssets/thumb/hair.bytes");
    // The capital A is lower-cased before the search, so the file a.bytes is found.
    EXPECT_EQ(AssetBundle::FindFile("item/A"), dir / "gen/StreamingAssets/item/a.bytes");
    EXPECT_EQ(AssetBundle::FindFile("item/missing"), "");
    // The path would resolve to the existing hair file, so the empty result comes from refusing
    // the name and not from a missing file.
    EXPECT_EQ(AssetBundle::FindFile("thumb/../thumb/Hair"), "");
    auto b = AssetBundle::LoadFromFile(AssetBundle::FindFile("thumb/Hair"));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->LoadAsset<Sprite>("Hair_2"));
}

// Packing checks what the reader will need, so a broken file fails the build instead of the game.
TEST_F(BundleTest, PackerRefusesBrokenFolders) {
    // A valid 3 x 5 picture, so in the cases using it only the metadata is at fault: a rect 4 wide
    // does not fit, nor do borders of 2 + 2 = 4 pixels.
    auto png = ReadFile(FixturePath("bundles/thumb/Hair/Hair_2.png"));
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> files;
        const char* expect;  // part of the error
    } cases[] = {
        {"metadata without its png", {{"a.sprite.json", "{}"}}, "a.sprite.json: sprite metadata without its .png"},
        {"unsupported file", {{"a.wav", "RIFF"}}, "a.wav: unsupported file"},
        {"unreadable png", {{"a.png", "\x89PNG\r\n\x1a\nnope"}}, "a.png: not a readable PNG"},
        {"rect outside the texture", {{"a.png", std::string(png.begin(), png.end())}, {"a.sprite.json", R"({"rect": [0, 0, 4, 5]})"}},
         "a.sprite.json: \"rect\" lies outside the 3x5 texture"},
        {"border wider than the rect", {{"a.png", std::string(png.begin(), png.end())}, {"a.sprite.json", R"({"border": [2, 0, 2, 0]})"}},
         "\"border\" does not fit"},
        {"zero pixels per unit", {{"a.png", std::string(png.begin(), png.end())}, {"a.sprite.json", R"({"pixelsPerUnit": 0})"}},
         "\"pixelsPerUnit\" must be a number above 0"},
        {"metadata not JSON", {{"a.png", std::string(png.begin(), png.end())}, {"a.sprite.json", "{"}},
         "not a JSON object"},
        {"bad material colour", {{"m.material.json", R"({"colors": {"_Color": "#12345"}})"}}, "colour \"_Color\""},
        {"two texts of one name", {{"a.txt", "x"}, {"a.json", "{}"}}, "two assets of one type are named \"a\""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, since files left from the one before would change which
        // error is found.
        ScratchDir folder;
        for (auto& [name, content] : c.files) WriteFile(folder / name, content);
        std::vector<std::uint8_t> out;
        std::string error;
        EXPECT_FALSE(PackBundleFolder(folder.path().string(), out, error));
        EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
    std::vector<std::uint8_t> out;
    std::string error;
    // A missing source folder is a failure, whereas an existing but empty one packs without error,
    // as the next test shows.
    EXPECT_FALSE(PackBundleFolder(dir / "no-such-folder", out, error));
}

TEST_F(BundleTest, EmptyFolderPacksToAnEmptyBundleWithoutError) {
    std::vector<std::uint8_t> out;
    std::string error;
    ASSERT_TRUE(PackBundleFolder(dir.path().string(), out, error)) << error;
    // The eight header bytes are written even with no entries; subspan(8) needs at least that
    // many.
    auto b = AssetBundle::LoadFromMemory(std::span(out).subspan(8));
    EXPECT_TRUE(b->empty());
    // A damaged bundle is empty as well, so only the clean log shows that this one was read
    // correctly.
    EXPECT_FALSE(Log::HasErrors());
}

}  // namespace
