#pragma once
// Internal to engine/media: reading and writing the template property forms of the media components.
//   colour: "#rrggbb" / "#rrggbbaa" or [r, g, b] / [r, g, b, a] with components 0..1
//   range:  a number (a constant) or [min, max]
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Colour.h"
#include "engine/core/Math.h"

namespace engine::media_detail {

// How media JSON holds colours: "#rrggbb[aa]", or [r, g, b(, a)] clamped to 0..1.
inline constexpr ColorForms kMediaColors{.hash = ColorForms::Hash::Required, .arrays = true, .clampArrays = true};

bool ParseColor(const nlohmann::json& j, Color& out);
nlohmann::json ColorToJson(Color c);
nlohmann::json RangeToJson(float min, float max);

// Reads optional properties, keeping the current value and logging one error naming the owner and the key
// when a value has the wrong form.
class JsonReader {
public:
    JsonReader(const nlohmann::json& in, std::string owner) : in_(in), owner_(std::move(owner)) {}
    void Number(const char* key, float& v, float lo = -1e30f, float hi = 1e30f);
    void Bool(const char* key, bool& v);
    void Range(const char* key, float& min, float& max);
    void ColorValue(const char* key, Color& v);
    void Bad(const char* key, std::string_view why);

private:
    const nlohmann::json& in_;
    std::string owner_;
};

}  // namespace engine::media_detail
