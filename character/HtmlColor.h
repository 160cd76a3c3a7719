#pragma once
// "#" + text read as an HTML colour: RGB, RGBA, RRGGBB or RRGGBBAA hexadecimal digits (the colour texts of
// saved roles and word stickers, stored without the "#").
#include <string>

#include "engine/core/Colour.h"

// The forms those texts admit: no "#", long or short hexadecimal.
inline constexpr engine::ColorForms kSavedColors{.hash = engine::ColorForms::Hash::None, .shortHex = true};

inline bool ParseHtmlColor(const std::string& text, engine::Color& out) { return engine::ParseColor(text, kSavedColors, out); }
