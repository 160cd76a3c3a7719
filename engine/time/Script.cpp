/*
 * Turns script text into input, frame ticks and checks against an Engine. RunText trims each line,
 * splits it into words, looks the command up in one process-wide table and calls the handler
 * stored there. Handlers return nothing: they record trouble through Fail, and RunText looks at
 * that flag after each line, ahead of a quit request. The built-in commands enter the table on
 * first use, before an entry from a module can. Scripts have no clock of their own, so frames pass
 * just when a handler ticks them.
 */
#include "engine/time/Script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "engine/core/FileRead.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/time/Clock.h"
#include "engine/time/Engine.h"

namespace engine {

namespace {
// A function-local static, so the table exists even when a module registers from a static
// initialiser. The transparent std::less<> lets Has search with a string_view without building a
// string.
std::map<std::string, ScriptCommands::Handler, std::less<>>& Table() {
    static std::map<std::string, ScriptCommands::Handler, std::less<>> t;
    return t;
}

// Accepts the number just when the whole string is consumed, so "1.5x" fails, though `out` may
// have been written by then. The leading plus is skipped because from_chars refuses one.
// from_chars does read "inf" and "nan", which the isfinite test turns away.
bool ParseFloat(const std::string& s, double& out) {
    if (s.empty()) return false;
    const char* b = s.data();
    const char* e = b + s.size();
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// Whole numbers only: "1.0" and "+5" fail because characters are left over or nothing parses, and
// a value too large for long long fails through r.ec.
bool ParseInt(const std::string& s, long long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Declared ahead because the body, at the end of the file, needs the parsers and the runner.
void RegisterBuiltins();
void EnsureBuiltins() {
    static bool done = false;
    if (done) return;
    // Set before the call, so a nested EnsureBuiltins would return at once instead of registering
    // again.
    done = true;
    RegisterBuiltins();
}
}  // namespace

void ScriptCommands::Register(std::string name, Handler handler) {
    EnsureBuiltins();  // builtins first, so a module can replace one
    Table()[std::move(name)] = std::move(handler);
}
bool ScriptCommands::Has(std::string_view name) {
    EnsureBuiltins();
    return Table().find(name) != Table().end();
}
// The names come out sorted, since the table is an ordered map.
std::vector<std::string> ScriptCommands::Names() {
    EnsureBuiltins();
    std::vector<std::string> out;
    for (auto& [k, v] : Table()) out.push_back(k);
    return out;
}

// A quote groups words just at the start of a word: `a "b c"` gives a and b c, while `a"b c"`
// gives a"b and c". An empty pair of quotes yields an empty word, and a word whose quote stays
// open is still returned along with the flag.
std::vector<std::string> SplitScriptWords(std::string_view text, bool* unterminated) {
    if (unterminated) *unterminated = false;
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
        if (i >= text.size()) break;
        std::string w;
        if (text[i] == '"') {
            ++i;
            while (i < text.size() && text[i] != '"') {
                // Skips the backslash of \" so that the quote is added as text and doesn't end the
                // word. Other backslashes are kept as they are.
                if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '"') ++i;
                w += text[i++];
            }
            if (i >= text.size() && unterminated) *unterminated = true;
            ++i;  // closing quote
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t') w += text[i++];
        }
        out.push_back(std::move(w));
    }
    return out;
}

// A step that is zero, negative or NaN falls back to 1/60, because Wait and drag divide by it.
ScriptRunner::ScriptRunner(Engine& engine, float dt) : engine_(engine), dt_(dt > 0 ? dt : 1.0f / 60.0f) {
    EnsureBuiltins();
    print = [](const std::string& s) { std::fprintf(stderr, "%s\n", s.c_str()); };
}

// Stops early once the engine has been asked to quit, so a long wait doesn't tick past it.
void ScriptRunner::Frames(int n) {
    for (int i = 0; i < n && !engine_.quitRequested(); ++i) engine_.Tick(dt_);
}

void ScriptRunner::Wait(float seconds) {
    if (!(seconds > 0)) return;
    // Rounds up to whole frames. The small slack absorbs float error: with a step of 0.01, a wait
    // of 0.1 divides to about 10.0000004, which would otherwise become 11 frames rather than 10.
    int n = int(std::ceil(double(seconds) / double(dt_) - 1e-6));
    Frames(std::max(1, n));
}

// Keeps the first failure and ignores later ones. It doesn't throw, so a handler has to return by
// itself after calling it.
void ScriptRunner::Fail(std::string message) {
    if (failed_) return;
    failed_ = true;
    failure_ = std::move(message);
}

void ScriptRunner::Quit() { quit_ = true; }

// Two words count as a point just when both are numbers; a pair such as "Panel 3" falls through to
// the error. An unquoted path with a space therefore fails too, since it arrives as two words.
bool ScriptRunner::ScreenPoint(const std::vector<std::string>& words, Vector2& screen, std::string& error) const {
    if (words.size() == 2) {
        double x, y;
        if (ParseFloat(words[0], x) && ParseFloat(words[1], y)) {
            screen = WorldToScreen({float(x), float(y)});
            return true;
        }
    }
    if (words.size() != 1) {
        error = "expected PATH or X Y";
        return false;
    }
    GameObject* g = engine_.scene().FindPath(words[0]);
    if (!g || !g->activeInHierarchy()) {
        error = "no active object at " + words[0];
        return false;
    }
    auto c = g->transform()->GetWorldCorners();
    // The midpoint of two opposite corners is the centre, also for a rotated rectangle.
    Vector2 centre = (c[0] + c[2]) * 0.5f;
    screen = WorldToScreen(centre);
    return true;
}

int ScriptRunner::RunText(std::string_view text, std::string name) {
    // Reset so that one runner can run several scripts. `pointer` isn't reset and carries over
    // from the previous run.
    failed_ = quit_ = false;
    failure_.clear();
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so the printed number matches the
        // file.
        ++number;
        // getline leaves the carriage return of a Windows line ending on the line, where it would
        // become part of the last word.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::size_t b = raw.find_first_not_of(" \t");
        if (b == std::string::npos || raw[b] == '#') continue;
        std::size_t e = raw.find_last_not_of(" \t");
        ScriptLine line;
        line.file = name;
        line.number = number;
        line.text = raw.substr(b, e - b + 1);
        std::size_t sp = line.text.find_first_of(" \t");
        line.command = line.text.substr(0, sp);
        if (sp != std::string::npos) {
            std::size_t r = line.text.find_first_not_of(" \t", sp);
            line.rest = r == std::string::npos ? std::string() : line.text.substr(r);
        }
        bool open = false;
        // Split from `rest`, so the command word itself can't be quoted.
        line.args = SplitScriptWords(line.rest, &open);
        auto it = Table().find(line.command);
        // Tested before the handler is called, so a line with an open quote has no effect on the
        // engine.
        if (open) {
            Fail("unterminated quote");
        } else if (it == Table().end()) {
            Fail("unknown command \"" + line.command + "\"");
        } else {
            // An exception derived from std::exception becomes an ordinary failure, reported with
            // its line.
            try {
                it->second(*this, line);
            } catch (const std::exception& ex) {
                Fail(std::string("command threw: ") + ex.what());
            }
        }
        // Checked before the quit flags: a line that both fails and quits makes the run fail.
        if (failed_) {
            print(name + ":" + std::to_string(number) + ": " + line.text);
            print("  failed: " + failure_);
            return 1;
        }
        if (quit_ || engine_.quitRequested()) break;
    }
    return 0;
}

int ScriptRunner::RunFile(const std::string& path) {
    std::string text, why;
    // A directory, a pipe or a device is refused before anything runs.
    if (!ReadFileChecked(path, text, &why)) {
        print("script " + path + ": cannot be read: " + why);
        // Set directly because Fail would keep the old message if an earlier run on this runner
        // had failed.
        failed_ = true;
        failure_ = "cannot read " + path + ": " + why;
        return 1;
    }
    return RunText(text, path);
}

bool ScriptOutputPath(const std::string& name, std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    if (name.empty()) {
        error = "no file name";
        return false;
    }
    fs::path p(name);
    // Looks at the name as written. Normalising first would fold "a/../b" into "b" and hide the
    // dots.
    for (const auto& part : p)
        if (part == "..") {
            error = "\"" + name + "\" may not climb out with \"..\"";
            return false;
        }
    fs::path pictures = fs::path(Paths::PicturesPath()).lexically_normal();
    if (p.is_absolute()) {
        // The relative path shows on which side the file lies. Below /pics, /pics/ui/a.png gives
        // ui/a.png and passes; /tmp/a.png gives ../tmp/a.png and is refused. An empty result means
        // that no relative path exists between the two.
        fs::path rel = p.lexically_normal().lexically_relative(pictures);
        if (rel.empty() || *rel.begin() == "..") {
            error = name + " is outside the picture folder " + pictures.string();
            return false;
        }
        path = p.lexically_normal().string();
        return true;
    }
    path = (pictures / p).lexically_normal().string();
    return true;
}

namespace {
// Only records the failure. The caller still runs on, so it must test run.failed() before it acts.
void NeedArgs(ScriptRunner& run, const ScriptLine& l, std::size_t n, const char* usage) {
    if (l.args.size() != n) run.Fail(std::string("usage: ") + usage);
}

void RegisterBuiltins() {
    auto& t = Table();
    t["frames"] = [](ScriptRunner& run, const ScriptLine& l) {
        long long n;
        if (l.args.size() != 1 || !ParseInt(l.args[0], n) || n < 0) return run.Fail("usage: frames N (N >= 0)");
        // Capped before the cast, since a long long may not fit the int that Frames takes.
        run.Frames(int(std::min<long long>(n, 1 << 30)));
    };
    t["wait"] = [](ScriptRunner& run, const ScriptLine& l) {
        double s;
        if (l.args.size() != 1 || !ParseFloat(l.args[0], s) || s < 0) return run.Fail("usage: wait SECONDS");
        // Checked before the conversion to a frame count; at 1/60 the limit comes to about 5.2
        // million frames. The message spells the number out, so it has to change together with
        // kMaxScriptSeconds.
        if (s > kMaxScriptSeconds) return run.Fail("wait: at most 86400 seconds, not " + l.args[0]);
        run.Wait(float(s));
    };
    t["tap"] = [](ScriptRunner& run, const ScriptLine& l) {
        Vector2 p;
        std::string err;
        if (l.args.empty()) return run.Fail("usage: tap PATH | tap X Y");
        // The point is found once, so press and release hit the same spot even if the object moves
        // in the frame between them.
        if (!run.ScreenPoint(l.args, p, err)) return run.Fail(err);
        run.pointer = p;
        Input::PushPointerDown(p);
        run.Frames(1);
        Input::PushPointerUp(p);
        run.Frames(1);
    };
    // With no arguments the last pointer position is used, so `release` alone lets go where
    // `press` or `drag` left off. The handlers below capture this lambda by copy because they
    // outlive this function.
    auto pointerAt = [](ScriptRunner& run, const ScriptLine& l, Vector2& p) {
        p = run.pointer;
        if (l.args.empty()) return true;
        std::string err;
        if (!run.ScreenPoint(l.args, p, err)) {
            run.Fail(err);
            return false;
        }
        return true;
    };
    t["press"] = [pointerAt](ScriptRunner& run, const ScriptLine& l) {
        Vector2 p;
        if (!pointerAt(run, l, p)) return;
        run.pointer = p;
        Input::PushPointerDown(p);
        run.Frames(1);
    };
    t["release"] = [pointerAt](ScriptRunner& run, const ScriptLine& l) {
        Vector2 p;
        if (!pointerAt(run, l, p)) return;
        run.pointer = p;
        Input::PushPointerUp(p);
        run.Frames(1);
    };
    t["drag"] = [](ScriptRunner& run, const ScriptLine& l) {
        const char* usage = "usage: drag FROM to TO [SECONDS] (FROM, TO: PATH or X Y)";
        auto toIt = std::find(l.args.begin(), l.args.end(), "to");
        if (toIt == l.args.end()) return run.Fail(usage);
        std::vector<std::string> from(l.args.begin(), toIt), to(toIt + 1, l.args.end());
        // `drag A to B 0.5` has two words after "to" that aren't both numbers, so 0.5 is the
        // duration. `drag A to 3 4` is a point and keeps the default 0.2, and `drag A to 3 4 0.5`
        // has both.
        double seconds = 0.2, v;
        // A trailing number is the duration when what is left still names a point.
        if (to.size() == 3 || (to.size() == 2 && !(ParseFloat(to[0], v) && ParseFloat(to[1], v)))) {
            if (!ParseFloat(to.back(), seconds) || seconds < 0) return run.Fail(usage);
            if (seconds > kMaxScriptSeconds) return run.Fail("drag: at most 86400 seconds, not " + to.back());
            to.pop_back();
        }
        Vector2 a, b;
        std::string err;
        if (from.empty() || to.empty()) return run.Fail(usage);
        // Both ends are resolved before the press, so a bad target fails without leaving the
        // pointer down.
        if (!run.ScreenPoint(from, a, err) || !run.ScreenPoint(to, b, err)) return run.Fail(err);
        // At 1/60 the default 0.2 seconds gives 12 moves, 14 frames with press and release. A
        // duration of 0 still makes one move, which lands on the target before the release.
        int steps = std::max(1, int(std::lround(seconds / run.dt())));
        Input::PushPointerDown(a);
        run.Frames(1);
        for (int i = 1; i <= steps; ++i) {
            Input::PushPointerMove(Vector2::Lerp(a, b, float(i) / float(steps)));
            run.Frames(1);
        }
        Input::PushPointerUp(b);
        run.pointer = b;
        run.Frames(1);
    };
    t["key"] = [](ScriptRunner& run, const ScriptLine& l) {
        if (l.args.size() != 1) return run.Fail("usage: key NAME");
        Key k = KeyFromName(l.args[0]);
        if (k == Key::Unknown) return run.Fail("unknown key \"" + l.args[0] + "\"");
        Input::PushKey(k);
        run.Frames(1);
    };
    t["type"] = [](ScriptRunner& run, const ScriptLine& l) {
        // Free text comes from `rest`, which keeps runs of spaces that the word split would lose.
        // Quotes around the whole text are removed, which allows spaces at its ends.
        std::string text = l.rest;
        if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
            auto w = SplitScriptWords(text);
            text = w.empty() ? std::string() : w[0];
        }
        Input::PushText(text);
        run.Frames(1);
    };
    // Changes the focus without ticking a frame; `pause`, `resume` and `time` don't tick either.
    t["focus"] = [](ScriptRunner& run, const ScriptLine& l) {
        if (l.args.size() == 1 && l.args[0] == "lost") return run.engine().SetFocus(false);
        if (l.args.size() == 1 && l.args[0] == "gained") return run.engine().SetFocus(true);
        run.Fail("usage: focus lost | focus gained");
    };
    t["pause"] = [](ScriptRunner& run, const ScriptLine& l) {
        NeedArgs(run, l, 0, "pause");
        if (!run.failed()) run.engine().SetPaused(true);
    };
    t["resume"] = [](ScriptRunner& run, const ScriptLine& l) {
        NeedArgs(run, l, 0, "resume");
        if (!run.failed()) run.engine().SetPaused(false);
    };
    t["time"] = [](ScriptRunner& run, const ScriptLine& l) {
        double s;
        if (l.args.size() != 1 || !ParseFloat(l.args[0], s) || std::fabs(s) > 1e12)
            return run.Fail("usage: time +SECONDS");
        // Rounded to whole seconds, so 1.5 moves the clock by 2. The bound of 1e12 above keeps
        // llround within range.
        Time::MoveWallClock(std::int64_t(std::llround(s)));
    };
    t["expect"] = [](ScriptRunner& run, const ScriptLine& l) {
        if (l.args.size() != 1) return run.Fail("usage: expect PATH");
        GameObject* g = run.engine().scene().FindPath(l.args[0]);
        if (!g) return run.Fail("nothing at " + l.args[0]);
        if (!g->activeInHierarchy()) return run.Fail(l.args[0] + " exists but is inactive");
    };
    // Passes when nothing is at the path and also when the object there is inactive, the reverse
    // of `expect`.
    t["expect-not"] = [](ScriptRunner& run, const ScriptLine& l) {
        if (l.args.size() != 1) return run.Fail("usage: expect-not PATH");
        GameObject* g = run.engine().scene().FindPath(l.args[0]);
        if (g && g->activeInHierarchy()) run.Fail("an active object is at " + l.args[0]);
    };
    t["log-clean"] = [](ScriptRunner& run, const ScriptLine& l) {
        NeedArgs(run, l, 0, "log-clean");
        if (run.failed()) return;
        // Goes through the log from its first entry, so an error logged before this script began
        // counts if it is still there.
        for (auto& e : Log::Entries())
            if (e.level == LogLevel::Error) return run.Fail("an error was logged: " + e.text);
    };
    t["quit"] = [](ScriptRunner& run, const ScriptLine&) {
        run.engine().RequestQuit();
        // Ends the script through the runner's own flag as well as the engine's; RunText then
        // returns 0.
        run.Quit();
    };
}
}  // namespace

}  // namespace engine
