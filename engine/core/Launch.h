#pragma once
// What the program was started with that the game reads (the command line's --lang and --debug).
#include <string>

namespace engine {

struct LaunchSettings {
    std::string language;  // --lang CODE; empty: the game's own choice
    bool debug = false;    // --debug
};
// Set once by the program before the game boots; tests may set it.
LaunchSettings& Launch();

}  // namespace engine
