#pragma once
// The loader interface every template, sprite, skeleton and material of the game comes through: templates
// from the packaged resources, single-item assets from the bundles "item/<name>" and grouped assets from
// "thumb/<group>". Results, empty ones included, are cached until UnloadUnUsedAtlas.
#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/AssetBundle.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {
class Routine;
class TemplateAsset;
}  // namespace engine

namespace Zelt {

// What a bundle request gives for each asset type: sprites, textures, texts and materials as the bundle
// holds them, skeleton data parsed from its export text (shared, read-only).
template <class T>
struct LoaderAsset {
    using Ptr = std::shared_ptr<T>;
};
template <>
struct LoaderAsset<engine::SkeletonData> {
    using Ptr = std::shared_ptr<const engine::SkeletonData>;
};

class ILoader {
public:
    virtual ~ILoader() = default;

    // --- In slot order ---
    virtual engine::Routine Init() = 0;
    virtual std::shared_ptr<engine::TemplateAsset> LoadPrefab(const std::string& path) = 0;
    // An asset named `name` from the bundle "thumb/" + group.
    template <class T>
    typename LoaderAsset<T>::Ptr GetGroupAssetsFromAB(const std::string& group, const std::string& name) {
        return Take<T>("thumb/" + group, name);
    }
    // The asset named `name` from the bundle "item/" + name.
    template <class T>
    typename LoaderAsset<T>::Ptr GetABAsset(const std::string& name) {
        return Take<T>("item/" + name, name);
    }
    virtual void UnloadUnUsedAtlas(bool unloadAll) = 0;

    // The bundle of that name (opened, or from the cache); null when it could not be opened.
    virtual engine::AssetBundlePtr OpenBundle(const std::string& bundleName) = 0;
    // Skeleton data of a bundle asset, parsed once per bundle and name until the next unload.
    virtual std::shared_ptr<const engine::SkeletonData> SkeletonOf(const std::string& bundleName,
                                                                   const std::string& assetName) = 0;

private:
    template <class T>
    typename LoaderAsset<T>::Ptr Take(const std::string& bundleName, const std::string& assetName) {
        if constexpr (std::is_same_v<T, engine::SkeletonData>) {
            return SkeletonOf(bundleName, assetName);
        } else {
            engine::AssetBundlePtr bundle = OpenBundle(bundleName);
            if (!bundle) return nullptr;
            return bundle->LoadAsset<T>(assetName);
        }
    }
};

}  // namespace Zelt
