#pragma once
// The headless script interpreter: one command a line, run against the Engine's frame loop.
//
//   frames 10
//   tap CanvasRoot/Canvas/MainPanel/StartButton
//   wait 0.5
//   expect CanvasRoot/CanvasWindows/ShopWindow(Clone)
//   log-clean
//
// Modules add commands (`shot`, `dump`, `expect-text`) through ScriptCommands::Register. The language is
// documented in docs/scripting.md.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Engine;
class ScriptRunner;

// One parsed line. `args` are the words after the command ("quoted words" keep their spaces); `rest` is the
// raw text after the command (for commands that take free text).
struct ScriptLine {
    std::string file;
    int number = 0;
    std::string text;
    std::string command;
    std::vector<std::string> args;
    std::string rest;
};

class ScriptCommands {
public:
    // A handler runs its line; it reports a failure through run.Fail(message). Registering a name again
    // replaces the handler.
    using Handler = std::function<void(ScriptRunner& run, const ScriptLine& line)>;
    static void Register(std::string name, Handler handler);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

class ScriptRunner {
public:
    explicit ScriptRunner(Engine& engine, float dt = 1.0f / 60.0f);

    // Runs the lines in order. 0 when every line passed (or `quit` was reached); 1 at the first failure,
    // which is printed with its line. Frames are ticked only by the commands.
    int RunText(std::string_view text, std::string name = "script");
    int RunFile(const std::string& path);

    // --- For command handlers ---
    Engine& engine() { return engine_; }
    float dt() const { return dt_; }
    void Frames(int n);            // ticks n frames of dt
    void Wait(float seconds);      // ticks the frames that cover `seconds` (at least one when > 0)
    void Fail(std::string message);
    bool failed() const { return failed_; }
    const std::string& failure() const { return failure_; }
    void Quit();                   // stops the script after this line (the run passes)
    // A point given as "PATH" (the centre of the active object there) or "X Y" (world units), in screen
    // pixels. False with `error` set when it names no active object or is malformed.
    bool ScreenPoint(const std::vector<std::string>& words, Vector2& screen, std::string& error) const;
    Vector2 pointer{};             // last pointer position (screen pixels)

    // Where failures are printed (stderr by default).
    std::function<void(const std::string&)> print;

private:
    Engine& engine_;
    float dt_;
    bool failed_ = false, quit_ = false;
    std::string failure_;
};

// Splits a line into words; "double quotes" group words with spaces (\" inside them is a quote). A quote
// left open sets `unterminated` (the runner fails such a line).
std::vector<std::string> SplitScriptWords(std::string_view text, bool* unterminated = nullptr);

// The longest `wait` or `drag` a script may ask for, in seconds (a day of frames).
inline constexpr double kMaxScriptSeconds = 86400;

// Where `shot` and `dump` write `name`: relative names below the picture folder, absolute ones only when
// they lie inside it. False with `error` for a name with ".." or a place outside the picture folder.
bool ScriptOutputPath(const std::string& name, std::string& path, std::string& error);

}  // namespace engine
