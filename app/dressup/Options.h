#pragma once
// The command line of `dressup`.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dressup {

struct Options {
    bool headless = false;
    std::string script;            // --script FILE (headless)
    std::string dataDir;           // --data-dir DIR
    std::string picturesDir;       // --pictures-dir DIR
    std::string contentDir;        // --content DIR
    std::optional<std::uint64_t> seed;  // --seed N
    std::string lang;              // --lang CODE
    // The desktop build runs the debug ad simulator (a simulated ad window) unless --no-debug.
    bool debug = true;             // --debug / --no-debug
    std::optional<int> screenWidth, screenHeight;  // --screen WxH
    std::optional<float> dpi;      // --dpi N
    std::optional<int> frames;     // --frames N
    int fps = 60;                  // --fps N
    std::optional<int> maxFileMb;  // --max-file-mb N: the largest file read from outside

    // The screen size: --screen, else 1920 x 1080 headless and 1280 x 720 in a window.
    int width() const { return screenWidth.value_or(headless ? 1920 : 1280); }
    int height() const { return screenHeight.value_or(headless ? 1080 : 720); }
    float dt() const { return 1.0f / float(fps); }
};

enum class ParseResult { Run, Help, Error };

// Parses argv (flags as "--flag VALUE" or "--flag=VALUE"). On Error, `error` says what was wrong.
ParseResult ParseOptions(const std::vector<std::string>& args, Options& out, std::string& error);
const char* Usage();

}  // namespace dressup
