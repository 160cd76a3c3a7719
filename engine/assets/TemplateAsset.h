#pragma once
// A template loaded as a resource ("Panel/MakerPanel" -> Panel/MakerPanel.json): parsed once, shared by
// everyone who loads the path, and instantiated as often as wanted (core's Template builds it).
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;

class TemplateAsset {
public:
    TemplateAsset(std::string path, nlohmann::json tree);
    ~TemplateAsset();
    TemplateAsset(const TemplateAsset&) = delete;
    TemplateAsset& operator=(const TemplateAsset&) = delete;

    // The resource path it was loaded from (named in build errors).
    const std::string& path() const { return path_; }
    const nlohmann::json& tree() const { return *tree_; }
    // Builds a copy under `parent` (scene root when null) as its last child, named "<name>(Clone)", with
    // its components awake when this returns.
    GameObject* Instantiate(GameObject* parent = nullptr) const;

    // Parses template text; null (with an error naming `path`) when it is not a template object.
    static std::shared_ptr<TemplateAsset> FromText(std::string_view text, std::string path);

private:
    std::string path_;
    std::unique_ptr<nlohmann::json> tree_;
};
using TemplateAssetPtr = std::shared_ptr<TemplateAsset>;

// The same as `asset.Instantiate(parent)`, spelled like instantiating an object.
GameObject* Instantiate(const TemplateAsset& asset, GameObject* parent = nullptr);

}  // namespace engine
