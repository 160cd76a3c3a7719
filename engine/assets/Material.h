#pragma once
// Materials: a named shading choice with parameters, read from ".material.json". A Material is the
// MaterialParams a draw takes, so widgets pass it to the painter as it is.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Painter.h"

namespace engine {

class Material : public MaterialParams {
public:
    // Parses ".material.json" text. `defaultName` (the file's name) is used when the JSON names none.
    // Null with `error` set when the text is not a valid material.
    static std::shared_ptr<Material> Parse(std::string_view json, std::string_view defaultName, std::string& error);
    // The grey-scale materials the game's disabled images use.
    static bool IsGrayscaleName(std::string_view name) { return name == "UIGray" || name == "BtnGrayMat"; }
};
using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
