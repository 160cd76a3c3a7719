/*
 * Checks how the bundle loader finds, opens, caches and releases bundles and templates, using
 * files written into the test's own data folder. Tests write or remove a file between two
 * requests, so the second answer tells whether it came from the cache or from disk. Misses are
 * cached like hits, and an unload drops both. The last test goes through the panel controller and
 * shows that destroying a panel triggers the same release on the active loader.
 */
#include <gtest/gtest.h>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/TemplateAsset.h"
#include "framework/fwsupport/FrameworkWorld.h"
#include "framework/loader/AssetBundleLoader.h"
#include "framework/loader/LoaderManager.h"

using namespace Zelt;

namespace loadertest {
class PlainPanel : public PanelBase {
public:
    // Leaves the cache type at its default, which means destruction at close.
    void OnInit() override { path = "Panel/Plain"; }
};
class KeptPanel : public PlainPanel {
public:
    // Keeps the plain panel's template path and changes only the cache policy, so the two differ
    // in nothing but when they are destroyed.
    void OnInit() override {
        PlainPanel::OnInit();
        cacheType = CacheType::Cache;
    }
};
}  // namespace loadertest

namespace {

// Bundles and templates in folders of the test's own.
class LoaderTest : public fwtest::FrameworkWorld {
protected:
    // The initialisers depend on declaration order: the world belongs to the base class and exists
    // already, and the streaming path is built from this one. The loader is constructed before the
    // constructor body sets the paths, so it must look them up when a request comes.
    std::string generated = world.dataDir() + "/generated";
    std::string streaming = generated + "/StreamingAssets";
    std::string content = world.dataDir() + "/content";
    AssetBundleLoader loader;

    LoaderTest() {
        std::filesystem::create_directories(streaming);
        engine::Paths::SetGeneratedPath(generated);
        engine::Paths::SetContentPath(content);
    }
    // A bundle file of text assets, with the 8 bytes the reader skips.
    void Bundle(const std::string& fileName, std::vector<std::pair<std::string, std::string>> texts) {
        std::vector<engine::BundleEntrySource> entries;
        for (auto& [name, text] : texts)
            entries.push_back({name, engine::BundleAssetKind::Text, "", std::vector<std::uint8_t>(text.begin(), text.end())});
        std::vector<std::uint8_t> data;
        std::string error;
        // A failed assertion leaves only this helper, not the test that called it, so the test
        // would go on without its bundle file.
        ASSERT_TRUE(engine::EncodeBundle(entries, data, error)) << error;
        fwtest::WriteFile(streaming + "/" + fileName, "HEADER!!" + std::string(data.begin(), data.end()));
    }
    // A missing asset becomes a visible text, so a failed comparison prints it instead of
    // dereferencing null.
    std::string TextOf(const std::shared_ptr<engine::TextAsset>& t) { return t ? t->bytes : "<none>"; }
};

TEST_F(LoaderTest, OneBundleFileIsOpenedOnceForEveryRequestAndSpelling) {
    Bundle("thumb/hair.bytes", {{"short", "S"}, {"long", "L"}});
    EXPECT_EQ(TextOf(loader.GetGroupAssetsFromAB<engine::TextAsset>("Hair", "short")), "S");
    // With the file gone, the second request can succeed only from the cached bundle. It also
    // spells the group in lower case, so both spellings must lead to one cache entry.
    std::filesystem::remove(streaming + "/thumb/hair.bytes");
    EXPECT_EQ(TextOf(loader.GetGroupAssetsFromAB<engine::TextAsset>("hair", "long")), "L") << "served from the cache";
    EXPECT_EQ(loader.bundleFilesOpened(), 1);
    EXPECT_EQ(loader.cachedBundles(), 1u);
    EXPECT_FALSE(loader.GetGroupAssetsFromAB<engine::TextAsset>("Hair", "absent"));

    loader.UnloadUnUsedAtlas(false);
    EXPECT_EQ(loader.cachedBundles(), 0u);
    EXPECT_FALSE(loader.GetGroupAssetsFromAB<engine::TextAsset>("Hair", "short")) << "opened again: the file is gone";
}

TEST_F(LoaderTest, AMissingBundleGivesEmptyUntilTheNextUnload) {
    EXPECT_FALSE(loader.GetABAsset<engine::TextAsset>("Star"));
    // The file name is in lower case, while the asset inside keeps the spelling of the request.
    Bundle("item/star.bytes", {{"Star", "*"}});
    EXPECT_FALSE(loader.GetABAsset<engine::TextAsset>("Star")) << "the miss is cached";
    loader.UnloadUnUsedAtlas(false);
    EXPECT_EQ(TextOf(loader.GetABAsset<engine::TextAsset>("Star")), "*");
}

TEST_F(LoaderTest, ShortOrForeignBundleFilesGiveAnEmptyBundle) {
    // Seven bytes are one fewer than the reader skips. The second file is long enough, but what
    // follows its first eight bytes is no bundle.
    fwtest::WriteFile(streaming + "/item/tiny.bytes", "1234567");
    fwtest::WriteFile(streaming + "/item/foreign.bytes", "12345678this is no bundle at all");
    for (const char* name : {"tiny", "foreign"}) {
        EXPECT_FALSE(loader.GetABAsset<engine::TextAsset>(name)) << name;
        engine::AssetBundlePtr b = loader.OpenBundle(std::string("item/") + name);
        ASSERT_TRUE(b) << name;
        EXPECT_TRUE(b->empty()) << name;
    }
    // Each file was asked for twice, by asset name and by bundle path, yet opened once. The empty
    // result is cached under a key that both calls share.
    EXPECT_EQ(loader.bundleFilesOpened(), 2);
}

TEST_F(LoaderTest, AMissingTemplateIsCachedAsEmptyUntilTheNextUnload) {
    EXPECT_FALSE(loader.LoadPrefab("prefabs/Card"));
    fwtest::WriteFile(content + "/Resources/prefabs/Card.json", R"({"name": "Card"})");
    EXPECT_FALSE(loader.LoadPrefab("prefabs/Card")) << "no new load";
    EXPECT_FALSE(loader.LoadPrefab("Prefabs/Card")) << "the path is used as given";
    loader.UnloadUnUsedAtlas(false);
    auto card = loader.LoadPrefab("prefabs/Card");
    ASSERT_TRUE(card);
    EXPECT_EQ(loader.LoadPrefab("prefabs/Card"), card);
}

TEST_F(LoaderTest, NamesThatWouldLeaveTheFolderOpenNothing) {
    // The file exists exactly where "../secret" would lead from the streaming folder, so the
    // refusal comes from the name and not from a missing file.
    fwtest::WriteFile(generated + "/secret.bytes", "12345678");
    EXPECT_FALSE(loader.OpenBundle("../secret"));
    EXPECT_EQ(loader.bundleFilesOpened(), 0);
}

TEST_F(LoaderTest, TheManagerKeepsTheLoaderItIsGiven) {
    LoaderManager::Instance().Init(std::make_unique<AssetBundleLoader>());
    ASSERT_TRUE(LoaderManager::Instance().loader);
    EXPECT_FALSE(LoaderManager::Instance().loader->LoadPrefab("prefabs/None"));
}

// A panel's destruction gives back what the active loader keeps: its bundles and its cached templates. A
// kept panel's close does not; its destruction five seconds later does.
TEST_F(LoaderTest, DestroyingAPanelReleasesTheLoadersBundlesAndCaches) {
    Bundle("thumb/hair.bytes", {{"short", "S"}});
    fwtest::WriteFile(content + "/Resources/Panel/Plain.json", R"({"name":"Plain","components":[{"type":"CanvasGroup"}]})");
    fwtest::WriteFile(content + "/Resources/Panel/Thing.json", R"({"name":"Thing"})");
    LoaderManager::Instance().loader = std::make_unique<AssetBundleLoader>();
    // The cast is valid because the line above has just stored this type. The reference lasts only
    // as long as the manager keeps that loader.
    auto& active = static_cast<AssetBundleLoader&>(*LoaderManager::Instance().loader);
    // Puts one bundle and one template into the active loader, so the zeros checked later show a
    // real release. The lookups also prove that both can be loaded again after the first release.
    auto fill = [&] {
        ASSERT_EQ(TextOf(active.GetGroupAssetsFromAB<engine::TextAsset>("Hair", "short")), "S");
        ASSERT_TRUE(active.LoadPrefab("Panel/Thing"));
        ASSERT_EQ(active.cachedBundles(), 1u);
        ASSERT_EQ(active.cachedTemplates(), 1u);
    };

    fill();
    auto* plain = PanelController::Instance().Open<loadertest::PlainPanel>();
    ASSERT_TRUE(plain);
    plain->Close();  // destroyed at its close
    world.Step();
    EXPECT_EQ(active.cachedBundles(), 0u);
    EXPECT_EQ(active.cachedTemplates(), 0u);

    fill();
    PanelController::Instance().Open<loadertest::KeptPanel>()->Close();
    world.StepSeconds(1.0f);
    EXPECT_EQ(active.cachedBundles(), 1u) << "a kept panel holds on";
    // Together with the second above, 5.5 seconds have passed since the close, which is beyond the
    // five-second delay.
    world.StepSeconds(4.5f);
    EXPECT_FALSE(PanelController::Instance().Get("loadertest.KeptPanel"));
    EXPECT_EQ(active.cachedBundles(), 0u);
    EXPECT_EQ(active.cachedTemplates(), 0u);
    // One opening for each fill: nothing opened the bundle again in between.
    EXPECT_EQ(active.bundleFilesOpened(), 2);
}

}  // namespace
