/*
 * Converts colours and number ranges between JSON and engine values, and reads optional properties
 * into variables the caller owns. The reader methods look up their key, leave the variable alone
 * when it is absent, and pass a value of the wrong form to one shared error logger. A variable is
 * assigned only after its value has passed the checks.
 */
#include "engine/media/MediaJson.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine::media_detail {

bool ParseColor(const nlohmann::json& j, Color& out) { return engine::ParseColorJson(j, kMediaColors, out); }

nlohmann::json ColorToJson(Color c) { return engine::ColorToJson(c); }

// Equal ends collapse to one number, so 2 and 2 give 2 while 1 and 3 give [1, 3]; Range reads both
// forms.
nlohmann::json RangeToJson(float min, float max) {
    if (min == max) return min;
    return {min, max};
}

void JsonReader::Bad(const char* key, std::string_view why) {
    Log::Error(owner_ + ": \"" + key + "\" " + std::string(why));
}

// Out-of-range numbers are clamped without an error: with lo 0, a value of -5 becomes 0.
void JsonReader::Number(const char* key, float& v, float lo, float hi) {
    auto it = in_.find(key);
    if (it == in_.end()) return;
    if (!it->is_number() || !std::isfinite(it->get<float>())) return Bad(key, "is not a number");
    v = std::clamp(it->get<float>(), lo, hi);
}

void JsonReader::Bool(const char* key, bool& v) {
    auto it = in_.find(key);
    if (it == in_.end()) return;
    if (!it->is_boolean()) return Bad(key, "is not true or false");
    v = it->get<bool>();
}

void JsonReader::Range(const char* key, float& min, float& max) {
    auto it = in_.find(key);
    if (it == in_.end()) return;
    if (it->is_number()) {
        min = max = it->get<float>();
        return;
    }
    if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        min = (*it)[0].get<float>();
        max = (*it)[1].get<float>();
        return;
    }
    Bad(key, "is neither a number nor [min, max]");
}

void JsonReader::ColorValue(const char* key, Color& v) {
    auto it = in_.find(key);
    if (it == in_.end()) return;
    // Parsing goes into a temporary so that a failed parse cannot leave v half changed.
    Color c;
    if (!ParseColor(*it, c)) return Bad(key, "is not a colour (\"#rrggbb[aa]\" or [r, g, b, a])");
    v = c;
}

}  // namespace engine::media_detail
