/*
 * Turns material JSON into a Material, checking each field it reads and stopping at the first bad
 * one. The object is built locally and returned only when complete, so a caller gets either a
 * whole material or null with `error` set. Keys it does not look for are ignored.
 */
#include "engine/core/FileRead.h"
#include "engine/assets/Material.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Colour.h"

namespace engine {
namespace {

// How a material holds colours: "#rrggbb" or "#rrggbbaa".
constexpr ColorForms kMaterialColors{.hash = ColorForms::Hash::Required};

}  // namespace

std::shared_ptr<Material> Material::Parse(std::string_view json, std::string_view defaultName, std::string& error) {
    // Nesting depth is measured on the raw text, so overly deep input is turned away before the
    // parser sees it.
    if (!JsonDepthWithin(json)) {
        error = "material is " + JsonTooDeepMessage();
        return nullptr;
    }
    // The last argument turns exceptions off: bad syntax comes back as a discarded value, which
    // the next test catches.
    auto j = nlohmann::json::parse(json, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        error = "material is not a JSON object";
        return nullptr;
    }
    auto m = std::make_shared<Material>();
    m->name = std::string(defaultName);
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) {
            error = "\"name\" must be a string";
            return nullptr;
        }
        m->name = it->get<std::string>();
    }
    // Must follow the name, which sets the default: "UIGray" starts out grey, and an explicit
    // "grayscale": false still overrides it.
    m->grayscale = IsGrayscaleName(m->name);
    if (auto it = j.find("grayscale"); it != j.end()) {
        if (!it->is_boolean()) {
            error = "\"grayscale\" must be true or false";
            return nullptr;
        }
        m->grayscale = it->get<bool>();
    }
    if (auto it = j.find("floats"); it != j.end()) {
        if (!it->is_object()) {
            error = "\"floats\" must be an object of numbers";
            return nullptr;
        }
        for (auto& [k, v] : it->items()) {
            if (!v.is_number() || !std::isfinite(v.get<double>())) {
                error = "float \"" + k + "\" is not a number";
                return nullptr;
            }
            m->floats[k] = v.get<float>();
        }
    }
    if (auto it = j.find("colors"); it != j.end()) {
        if (!it->is_object()) {
            error = "\"colors\" must be an object of \"#rrggbb[aa]\" strings";
            return nullptr;
        }
        for (auto& [k, v] : it->items()) {
            Color c;
            if (!v.is_string() || !ParseColor(std::string_view(v.get_ref<const std::string&>()), kMaterialColors, c)) {
                error = "colour \"" + k + "\" is not \"#rrggbb\" or \"#rrggbbaa\"";
                return nullptr;
            }
            m->colors[k] = c;
        }
    }
    return m;
}

}  // namespace engine
