/*
 * Wraps one parsed JSON tree with its path and passes both to Template on each instantiation, so
 * the text is parsed only once.
 */
#include "engine/assets/TemplateAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace engine {

TemplateAsset::TemplateAsset(std::string path, nlohmann::json tree)
    : path_(std::move(path)), tree_(std::make_unique<nlohmann::json>(std::move(tree))) {}

// Defined here because the header only forward-declares the JSON type, and deleting the tree needs
// the complete one.
TemplateAsset::~TemplateAsset() = default;

GameObject* TemplateAsset::Instantiate(GameObject* parent) const {
    return Template::Instantiate(*tree_, parent, path_);
}

std::shared_ptr<TemplateAsset> TemplateAsset::FromText(std::string_view text, std::string path) {
    nlohmann::json tree;
    if (!Template::Parse(text, path, tree)) return nullptr;  // logged by the parser
    // Valid JSON such as an array parses but is still refused.
    if (!tree.is_object()) {
        Log::Error("Template " + path + ": the top level is not an object");
        return nullptr;
    }
    return std::make_shared<TemplateAsset>(std::move(path), std::move(tree));
}

GameObject* Instantiate(const TemplateAsset& asset, GameObject* parent) { return asset.Instantiate(parent); }

}  // namespace engine
