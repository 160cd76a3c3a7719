#pragma once
// The game's colour texts and colour maths, in one place: "#" + text read as an HTML colour (RGB, RGBA,
// RRGGBB or RRGGBBAA hexadecimal digits: the colour texts of saved roles and word stickers, stored without
// the "#"), the texts the colour pickers write (RGBA8, RGB6), and the HSV conversions the colour editor's
// sliders work in.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Colour.h"

// The forms those texts admit: no "#", long or short hexadecimal.
inline constexpr engine::ColorForms kSavedColors{.hash = engine::ColorForms::Hash::None, .shortHex = true};

inline bool ParseHtmlColor(const std::string& text, engine::Color& out) { return engine::ParseColor(text, kSavedColors, out); }

// One channel as a byte: round(c x 255), clamped to 0..255 (so out-of-range floats never wrap).
inline int ColorByte(float c) {
    float v = std::round(c * 255.0f);
    return int(std::clamp(v, 0.0f, 255.0f));
}

// Eight upper-case hexadecimal digits, red, green, blue, alpha, without "#".
inline std::string ToRgba8(const engine::Color& c) {
    char buf[9];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a));
    return buf;
}

// The same without alpha.
inline std::string ToRgb6(const engine::Color& c) {
    char buf[7];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", ColorByte(c.r), ColorByte(c.g), ColorByte(c.b));
    return buf;
}

struct Hsv {
    float h = 0, s = 0, v = 0;
};

// Hue, saturation and value, each 0..1 (hue wraps into [0, 1)); alpha is dropped.
inline Hsv RgbToHsv(const engine::Color& c) {
    float mx = std::max({c.r, c.g, c.b});
    float mn = std::min({c.r, c.g, c.b});
    float d = mx - mn;
    Hsv out;
    out.v = mx;
    out.s = mx > 0 ? d / mx : 0;
    if (d <= 0) return out;
    float h;
    if (mx == c.r) h = (c.g - c.b) / d;
    else if (mx == c.g) h = 2 + (c.b - c.r) / d;
    else h = 4 + (c.r - c.g) / d;
    h /= 6;
    if (h < 0) h += 1;
    out.h = h;
    return out;
}

// The colour of (h, s, v), always with alpha 1. A hue of 1 is the same as 0 (red).
inline engine::Color HsvToRgb(float h, float s, float v) {
    if (s <= 0) return {v, v, v, 1};
    float h6 = h * 6;
    float sector = std::floor(h6);
    float f = h6 - sector;
    int i = int(sector) % 6;
    if (i < 0) i += 6;
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0: return {v, t, p, 1};
        case 1: return {q, v, p, 1};
        case 2: return {p, v, t, 1};
        case 3: return {p, q, v, 1};
        case 4: return {t, p, v, 1};
        default: return {v, p, q, 1};
    }
}
