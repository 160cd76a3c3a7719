#pragma once
// The one loader: templates from the packaged resources and assets from bundle files
// "<streaming assets>/<lower-case bundle name>.bytes" (data from byte 8). Both caches keep misses too.
#include <map>
#include <string>

#include "framework/loader/ILoader.h"

namespace Zelt {

class AssetBundleLoader : public ILoader {
public:
    AssetBundleLoader();
    ~AssetBundleLoader() override;

    // Waits one frame; there is nothing to prepare.
    engine::Routine Init() override;
    // The template at a resource path exactly as given ("prefabs/X" and "Prefabs/X" are two keys).
    std::shared_ptr<engine::TemplateAsset> LoadPrefab(const std::string& path) override;
    // Unloads every cached bundle (with `unloadAll` the assets taken from them are released too), clears
    // both caches and releases every loaded asset nothing uses.
    void UnloadUnUsedAtlas(bool unloadAll) override;

    // Cached under the lower-cased name, so two spellings of one bundle open its file once.
    engine::AssetBundlePtr OpenBundle(const std::string& bundleName) override;
    std::shared_ptr<const engine::SkeletonData> SkeletonOf(const std::string& bundleName,
                                                           const std::string& assetName) override;

    // Files opened since the loader was made (for tests and the log).
    int bundleFilesOpened() const { return opened_; }
    std::size_t cachedBundles() const { return bundles_.size(); }
    std::size_t cachedTemplates() const { return templates_.size(); }

private:
    std::map<std::string, engine::AssetBundlePtr> bundles_;
    std::map<std::string, std::shared_ptr<engine::TemplateAsset>> templates_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<const engine::SkeletonData>> skeletons_;
    int opened_ = 0;
};

}  // namespace Zelt
