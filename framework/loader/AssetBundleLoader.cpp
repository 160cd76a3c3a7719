/*
 * Answers requests from three maps, each filled the first time a key is asked for. SkeletonOf goes
 * through OpenBundle, so parsing several skeletons of one bundle opens its file once. A failed
 * lookup is stored as null and not tried again until UnloadUnUsedAtlas empties the maps.
 */
#include "framework/loader/AssetBundleLoader.h"

#include <cctype>

#include "engine/assets/Resources.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/time/Routine.h"

namespace Zelt {

AssetBundleLoader::AssetBundleLoader() = default;
AssetBundleLoader::~AssetBundleLoader() = default;

engine::Routine AssetBundleLoader::Init() { co_await engine::NextFrame{}; }

std::shared_ptr<engine::TemplateAsset> AssetBundleLoader::LoadPrefab(const std::string& path) {
    auto it = templates_.find(path);
    if (it != templates_.end()) return it->second;
    auto asset = engine::Resources::Load<engine::TemplateAsset>(path);
    templates_.emplace(path, asset);
    return asset;
}

engine::AssetBundlePtr AssetBundleLoader::OpenBundle(const std::string& bundleName) {
    std::string key = bundleName;
    for (char& c : key) c = char(std::tolower((unsigned char)c));
    auto it = bundles_.find(key);
    if (it != bundles_.end()) return it->second;
    engine::AssetBundlePtr bundle;
    // FindFile refuses names that could leave the streaming-assets folders (names come from saved records).
    std::string file = engine::AssetBundle::FindFile(key);
    if (!file.empty()) {
        // Counts attempts, so a file that is found but fails to load is included.
        ++opened_;
        bundle = engine::AssetBundle::LoadFromFile(file, engine::AssetBundle::kFileHeaderSize);
    }
    bundles_.emplace(key, bundle);
    return bundle;
}

std::shared_ptr<const engine::SkeletonData> AssetBundleLoader::SkeletonOf(const std::string& bundleName,
                                                                          const std::string& assetName) {
    std::string key = bundleName;
    for (char& c : key) c = char(std::tolower((unsigned char)c));
    // Only the bundle part is lowered; the asset name keeps its case, so ("Item/Hero", "Hero") is
    // stored as ("item/hero", "Hero").
    auto k = std::make_pair(key, assetName);
    auto it = skeletons_.find(k);
    if (it != skeletons_.end()) return it->second;
    engine::AssetBundlePtr bundle = OpenBundle(bundleName);
    std::shared_ptr<const engine::SkeletonData> data;
    if (bundle) data = engine::SkeletonData::LoadFromBundle(*bundle, assetName);
    skeletons_.emplace(k, data);
    return data;
}

void AssetBundleLoader::UnloadUnUsedAtlas(bool unloadAll) {
    for (auto& [name, bundle] : bundles_)
        if (bundle) bundle->Unload(unloadAll);
    // The maps are emptied before UnloadUnusedAssets, since pointers still held here would keep
    // their assets in use.
    bundles_.clear();
    templates_.clear();
    skeletons_.clear();
    engine::Resources::UnloadUnusedAssets();
}

}  // namespace Zelt
