/*
 * Reads colours from text or JSON under the caller's ColorForms, and writes them back as arrays.
 * ParseColorJson passes strings to ParseColor, which tries names and then ParseHex. Each reader
 * assigns `out` only after the whole value has been accepted.
 */
#include "engine/core/Colour.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct Named {
    std::string_view name;
    Color c;
};
// Matching is exact and case-sensitive. "green" is half intensity; full green is "lime".
constexpr Named kNames[] = {
    {"black", {0, 0, 0, 1}},       {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
    {"green", {0, 0.5f, 0, 1}},    {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
    {"yellow", {1, 1, 0, 1}},      {"cyan", {0, 1, 1, 1}},          {"aqua", {0, 1, 1, 1}},
    {"magenta", {1, 0, 1, 1}},     {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
    {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.647f, 0.165f, 0.165f, 1}},
};

// The digit count picks the form: 3 or 4 is short, 6 or 8 is long, and other lengths fail.
bool ParseHex(std::string_view hex, const ColorForms& forms, Color& out) {
    const std::size_t n = hex.size();
    const bool isShort = n == 3 || n == 4, isLong = n == 6 || n == 8;
    if (!(isShort && forms.shortHex) && !(isLong && forms.longHex)) return false;
    int d[8];
    for (std::size_t k = 0; k < n; ++k)
        if ((d[k] = HexDigit(hex[k])) < 0) return false;
    // Alpha stays 1 when the text has only three channels.
    float c[4] = {1, 1, 1, 1};
    if (isShort) {
        // Times 17 doubles the digit: "8" gives 136, the same as "88", and "f" gives 255.
        for (std::size_t k = 0; k < n; ++k) c[k] = float(d[k] * 17) / 255.0f;
    } else {
        for (std::size_t k = 0; k < n / 2; ++k) c[k] = float(d[2 * k] * 16 + d[2 * k + 1]) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}
}  // namespace

bool ParseColor(std::string_view text, const ColorForms& forms, Color& out) {
    const bool hashed = !text.empty() && text.front() == '#';
    // Hashed text goes straight to the hex reader, so "#red" never matches a name.
    if (hashed) {
        if (forms.hash == ColorForms::Hash::None) return false;
        return ParseHex(text.substr(1), forms, out);
    }
    if (forms.names)
        for (const Named& n : kNames)
            if (text == n.name) {
                out = n.c;
                return true;
            }
    // Tested after the names, so a named colour needs no "#" even when hex does.
    if (forms.hash == ColorForms::Hash::Required) return false;
    return ParseHex(text, forms, out);
}

bool ParseColorJson(const nlohmann::json& value, const ColorForms& forms, Color& out) {
    if (value.is_string()) return ParseColor(std::string_view(value.get_ref<const std::string&>()), forms, out);
    if (!forms.arrays || !value.is_array() || (value.size() != 3 && value.size() != 4)) return false;
    float c[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        c[i] = value[i].get<float>();
        // Without clamping, a channel such as 1.5 is kept.
        if (forms.clampArrays) c[i] = std::clamp(c[i], 0.0f, 1.0f);
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

nlohmann::json ColorToJson(Color c) { return nlohmann::json::array({c.r, c.g, c.b, c.a}); }

}  // namespace engine
