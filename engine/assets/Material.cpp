#include "engine/core/FileRead.h"
#include "engine/assets/Material.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#rrggbb" or "#rrggbbaa".
bool ParseHexColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        c[k] = float(hi * 16 + lo) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

}  // namespace

std::shared_ptr<Material> Material::Parse(std::string_view json, std::string_view defaultName, std::string& error) {
    if (!JsonDepthWithin(json)) {
        error = "material is " + JsonTooDeepMessage();
        return nullptr;
    }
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
            if (!v.is_string() || !ParseHexColor(v.get<std::string>(), c)) {
                error = "colour \"" + k + "\" is not \"#rrggbb\" or \"#rrggbbaa\"";
                return nullptr;
            }
            m->colors[k] = c;
        }
    }
    return m;
}

}  // namespace engine
