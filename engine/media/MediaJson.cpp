#include "engine/media/MediaJson.h"

#include <cmath>
#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine::media_detail {

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

bool ParseColor(const nlohmann::json& j, Color& out) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if (s.empty() || s[0] != '#' || (s.size() != 7 && s.size() != 9)) return false;
        float v[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            int hi = Hex(s[i + 1]), lo = Hex(s[i + 2]);
            if (hi < 0 || lo < 0) return false;
            v[i / 2] = float(hi * 16 + lo) / 255.0f;
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            v[i] = Clamp01(j[i].get<float>());
        }
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    return false;
}

nlohmann::json ColorToJson(Color c) { return {c.r, c.g, c.b, c.a}; }

nlohmann::json RangeToJson(float min, float max) {
    if (min == max) return min;
    return {min, max};
}

void JsonReader::Bad(const char* key, std::string_view why) {
    Log::Error(owner_ + ": \"" + key + "\" " + std::string(why));
}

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
    Color c;
    if (!ParseColor(*it, c)) return Bad(key, "is not a colour (\"#rrggbb[aa]\" or [r, g, b, a])");
    v = c;
}

}  // namespace engine::media_detail
