#pragma once
// The engine log: every message the game writes goes through here, so tests can read what was logged.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

namespace Log {
// Writing
void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(LogLevel level, std::string_view text);

// Capture: the entries since the last Clear() are kept (tests read them; the headless runner checks them),
// the newest kMaxEntries of them: a game that logs on and on (a data folder that cannot be written) must
// not grow without bound. HasErrors still counts errors that left the window.
inline constexpr std::size_t kMaxEntries = 20000;
const std::vector<LogEntry>& Entries();
void Clear();
bool HasErrors();
// True when an entry of at least `atLeast` level contains `part`.
bool Contains(std::string_view part, LogLevel atLeast = LogLevel::Info);
std::size_t Count(std::string_view part, LogLevel atLeast = LogLevel::Info);

// Echo to stderr (on by default in programs, off in tests unless DRESSUP_LOG_ECHO is set).
void SetEcho(bool on);

// Extra sinks (the desktop front end, a script runner).
using Sink = std::function<void(const LogEntry&)>;
int AddSink(Sink sink);
void RemoveSink(int id);
}  // namespace Log

}  // namespace engine
