#pragma once
// What the program was started with that the game reads (the command line's --lang and --debug).
#include <cstdint>
#include <string>

namespace engine {

struct LaunchSettings {
    std::string language;  // --lang CODE; empty: the game's own choice
    bool debug = false;    // --debug
    // --max-file-mb: the largest file read from outside (0: engine::kDefaultMaxFileBytes, FileRead.h).
    std::uint64_t maxFileBytes = 0;
};
// Set once by the program before the game boots; tests may set it.
LaunchSettings& Launch();

}  // namespace engine
