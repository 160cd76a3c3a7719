// Resources: loading by path and type from the content pack's Resources folder, the cache and its release.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

using namespace engine;
using namespace assets_test;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::Clear();
        Paths::SetContentPath(FixturePath("content"));
        Resources::UnloadAll();
    }
    void TearDown() override {
        Resources::UnloadAll();
        Paths::ResetToDefaults();
    }
};

TEST_F(ResourcesTest, LoadsByPathAndType) {
    // Text assets: .txt, then .json, then .bytes, read as stored.
    auto table = Resources::Load<TextAsset>("Table/sample");
    ASSERT_TRUE(table);
    EXPECT_EQ(table->name, "sample");
    EXPECT_EQ(table->text(), "first\n{\"ID\": 1}\nlast\n");
    auto doc = Resources::Load<TextAsset>("Data/doc");
    ASSERT_TRUE(doc);
    EXPECT_EQ(doc->text(), "{\"k\": 1}\n");
    auto blob = Resources::Load<TextAsset>("Data/blob");
    ASSERT_TRUE(blob);
    EXPECT_EQ(blob->bytes, std::string("\x00\x01\x02" "binary", 9));

    // A sprite with metadata beside it, sharing its picture with the Texture of the same path.
    auto star = Resources::Load<Sprite>("Icons/star");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->name, "star");
    EXPECT_EQ(star->rect, (Rect{0, 1, 2, 1}));
    EXPECT_EQ(star->pivot, (Vector2{0, 1}));
    EXPECT_EQ(star->border, (SpriteBorder{0, 0, 1, 0}));
    EXPECT_EQ(star->pixelsPerUnit, 200);
    EXPECT_EQ(star->nativeSize(), (Vector2{1, 0.5f}));
    EXPECT_EQ(star->uvMin(), (Vector2{0, 0.5f}));
    EXPECT_EQ(star->uvMax(), (Vector2{0.5f, 0}));
    auto tex = Resources::Load<Texture>("Icons/star");
    EXPECT_EQ(tex, star->texture);
    EXPECT_EQ(tex->width, 4);

    // A sprite without metadata covers its texture.
    auto plain = Resources::Load<Sprite>("Icons/plain");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->rect, (Rect{0, 0, 2, 2}));

    // Materials: the grey-scale names switch grey-scale on.
    auto gray = Resources::Load<Material>("Materials/BtnGrayMat");
    ASSERT_TRUE(gray);
    EXPECT_EQ(gray->name, "BtnGrayMat");
    EXPECT_TRUE(gray->grayscale);

    // The same path as another type is another asset (or none).
    EXPECT_FALSE(Resources::Load<Sprite>("Table/sample"));
    EXPECT_FALSE(Resources::Load<Material>("Icons/star"));
    EXPECT_FALSE(Log::HasErrors());
}

TEST_F(ResourcesTest, ResultsAndMissesAreCachedUntilUnloadUnusedAssets) {
    auto a = Resources::Load<TextAsset>("Table/sample");
    EXPECT_EQ(Resources::Load<TextAsset>("Table/sample"), a);

    // A miss stays a miss, even once the file appears, until the unused assets are released.
    ScratchDir dir;
    Paths::SetContentPath(dir.path().string());
    EXPECT_FALSE(Resources::Load<TextAsset>("Late/file"));
    WriteFile(dir / "Resources/Late/file.txt", std::string("here"));
    EXPECT_FALSE(Resources::Load<TextAsset>("Late/file"));
    Resources::UnloadUnusedAssets();
    auto late = Resources::Load<TextAsset>("Late/file");
    ASSERT_TRUE(late);
    EXPECT_EQ(late->text(), "here");
    EXPECT_FALSE(Log::HasErrors());  // a missing resource is the caller's to report
}

TEST_F(ResourcesTest, UnloadUnusedAssetsKeepsWhatIsHeld) {
    auto held = Resources::Load<Sprite>("Icons/star");
    Resources::Load<Sprite>("Icons/plain");  // dropped at once: no one holds it
    Resources::Load<TextAsset>("No/such");
    EXPECT_EQ(Resources::CachedCount(), 5u);  // two sprites, their textures, one miss
    Resources::UnloadUnusedAssets();
    // The held sprite and its texture stay; the unused sprite goes and its texture with it.
    EXPECT_EQ(Resources::CachedCount(), 2u);
    EXPECT_EQ(Resources::Load<Sprite>("Icons/star"), held);
    EXPECT_EQ(Resources::Load<Texture>("Icons/star"), held->texture);
    held.reset();
    Resources::UnloadUnusedAssets();
    EXPECT_EQ(Resources::CachedCount(), 0u);
}

TEST_F(ResourcesTest, DamagedFilesGiveNullWithAnErrorNamingThem) {
    struct Case {
        const char* path;
        std::function<bool()> load;
        const char* logged;
    } cases[] = {
        {"Broken/bad", [] { return bool(Resources::Load<Sprite>("Broken/bad")); }, "bad.png"},
        {"Broken/badmeta", [] { return bool(Resources::Load<Sprite>("Broken/badmeta")); },
         "badmeta.sprite.json: \"rect\" lies outside"},
        {"Broken/badcolor", [] { return bool(Resources::Load<Material>("Broken/badcolor")); },
         "badcolor.material.json: colour \"_Color\""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.path);
        Log::Clear();
        EXPECT_FALSE(c.load());
        EXPECT_TRUE(Log::Contains(c.logged, LogLevel::Error));
    }
}

TEST_F(ResourcesTest, PathsThatCouldLeaveTheFolderFindNothing) {
    // Resource paths can come from saved records; "..", ".", empty segments and a leading '/' are refused.
    for (const char* p : {"../Resources/Table/sample", "Table/../Table/sample", "/Table/sample", "Table//sample",
                          "./Table/sample", ""}) {
        EXPECT_FALSE(Resources::Load<TextAsset>(p)) << p;
        EXPECT_EQ(Resources::FilePath(p, ".txt"), "") << p;
    }
    EXPECT_EQ(Resources::FilePath("Table/sample", ".txt"), FixturePath("content/Resources/Table/sample.txt"));
}

struct Custom {
    std::string from;
};

TEST_F(ResourcesTest, OtherModulesAddTypes) {
    int calls = 0;
    Resources::RegisterLoader<Custom>([&calls](std::string_view path) -> std::shared_ptr<Custom> {
        ++calls;
        std::string file = Resources::FilePath(path, ".txt");
        if (file.empty()) return nullptr;
        return std::make_shared<Custom>(Custom{file});
    });
    auto c = Resources::Load<Custom>("Table/sample");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->from, FixturePath("content/Resources/Table/sample.txt"));
    EXPECT_EQ(Resources::Load<Custom>("Table/sample"), c);
    EXPECT_FALSE(Resources::Load<Custom>("Table/none"));
    EXPECT_FALSE(Resources::Load<Custom>("Table/none"));
    EXPECT_EQ(calls, 2);

    // A type nobody registered is an error, not a crash.
    struct Unknown {};
    EXPECT_FALSE(Resources::Load<Unknown>("Table/sample"));
    EXPECT_TRUE(Log::HasErrors());
}

}  // namespace

TEST_F(ResourcesTest, WhatTheBuildDrawsIsFoundWhereTheContentPackHasNothing) {
    ScratchDir content, generated;
    Paths::SetContentPath(content.path().string());
    Paths::SetGeneratedPath(generated.path().string());
    WriteFile(content / "Resources/Both/file.txt", std::string("content"));
    WriteFile(generated / "Resources/Both/file.txt", std::string("generated"));
    WriteFile(generated / "Resources/Drawn/file.txt", std::string("drawn"));
    ASSERT_TRUE(Resources::Load<TextAsset>("Drawn/file"));
    EXPECT_EQ(Resources::Load<TextAsset>("Drawn/file")->text(), "drawn");
    EXPECT_EQ(Resources::Load<TextAsset>("Both/file")->text(), "content");  // the pack's own file wins
    EXPECT_TRUE(Resources::FilePath("../Resources/Both/file", ".txt").empty());
}
