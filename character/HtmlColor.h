#pragma once
// "#" + text read as an HTML colour: RGB, RGBA, RRGGBB or RRGGBBAA hexadecimal digits (the colour texts of
// saved roles and word stickers, stored without the "#").
#include <string>

#include "engine/core/Math.h"
#include "engine/skeleton/SkeletonData.h"

inline bool ParseHtmlColor(const std::string& text, engine::Color& out) {
    if (text.size() == 3 || text.size() == 4) {
        std::string wide;
        for (char c : text) wide += {c, c};
        return engine::ParseHexColor(wide, out);
    }
    return engine::ParseHexColor(text, out);
}
