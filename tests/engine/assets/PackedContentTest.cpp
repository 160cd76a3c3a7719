// The bundles the build packs from content/bundles/ open and every asset in them loads.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetBundle.h"
#include "engine/core/Log.h"

using namespace engine;

TEST(PackedContent, EveryBuiltBundleLoadsWhole) {
    namespace fs = std::filesystem;
    // The source tree decides which bundles must exist, and the generated tree is where they are
    // looked up. A bundle the build left out therefore fails the test.
    fs::path root = fs::path(DRESSUP_GENERATED_DIR) / "StreamingAssets";
    fs::path sources = fs::path(DRESSUP_CONTENT_DIR) / "bundles";
    Log::Clear();
    int bundles = 0;
    std::error_code ec;
    // With the error_code forms, a missing source folder ends the loop without an exception.
    for (auto it = fs::recursive_directory_iterator(sources, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_directory()) continue;
        bool hasFiles = false;
        for (auto& f : fs::directory_iterator(it->path()))
            if (f.is_regular_file() && f.path().filename().string()[0] != '.') hasFiles = true;
        // A folder with only subfolders or dot files is no bundle of its own; the recursion still
        // visits its subfolders.
        if (!hasFiles) continue;
        // The path below bundles is the bundle name: thumb/Hair is looked up as thumb/hair.bytes.
        std::string name = fs::relative(it->path(), sources).generic_string();
        SCOPED_TRACE(name);
        ++bundles;
        auto file = root / AssetBundle::FileNameFor(name);
        ASSERT_TRUE(fs::is_regular_file(file)) << file << " was not built";
        auto bundle = AssetBundle::LoadFromFile(file.string());
        ASSERT_TRUE(bundle);
        for (const auto& asset : bundle->GetAllAssetNames()) {
            // A name does not tell its type, so types are tried until one loads.
            bool any = bundle->LoadAsset<Sprite>(asset) || bundle->LoadAsset<TextAsset>(asset) ||
                       bundle->LoadAsset<Material>(asset);
            EXPECT_TRUE(any) << asset;
        }
    }
    EXPECT_FALSE(Log::HasErrors());
    RecordProperty("bundles", bundles);
}
