#pragma once
// The one colour reader. Every format that holds colours (templates, skeleton exports, materials, media
// JSON, rich-text tags, saved records) reads them here and states which written forms it admits, so two
// formats differ only where their forms say so.
#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {

struct ColorForms {
    enum class Hash : std::uint8_t { None, Optional, Required };
    Hash hash = Hash::Optional;  // the leading "#"
    bool longHex = true;         // "rrggbb" and "rrggbbaa"
    bool shortHex = false;       // "rgb" and "rgba": one digit per channel, doubled
    bool names = false;          // the named colours ("red", "grey", ...)
    bool arrays = false;         // JSON [r, g, b] or [r, g, b, a] in 0..1 (alpha 1 when left out)
    bool clampArrays = false;    // array channels clamped to 0..1 rather than taken as they are
};

// Text in one of `forms`' hexadecimal or named forms; `out` is untouched when the text fits none.
bool ParseColor(std::string_view text, const ColorForms& forms, Color& out);
// A JSON string (as above) or, where `forms.arrays`, an array of numbers.
bool ParseColorJson(const nlohmann::json& value, const ColorForms& forms, Color& out);

// [r, g, b, a], the form every JSON writer uses.
nlohmann::json ColorToJson(Color c);

}  // namespace engine
