/*
 * Keeps log entries in memory, hands each one to the registered sinks and can echo it to stderr.
 * Info, Warning and Error all go through Write, which stores, echoes, calls the sinks and then
 * trims. The state is a function static built on first use, so code that runs during static
 * initialization can log too.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace engine {
namespace {
struct LogState {
    std::vector<LogEntry> entries;
    std::size_t droppedErrors = 0;  // errors that left the window since the last Clear()
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
    // The environment is read once, when the state is built; SetEcho overrides it afterwards.
    bool echo = std::getenv("DRESSUP_LOG_ECHO") != nullptr;
};
LogState& State() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

namespace Log {
void Info(std::string_view text) { Write(LogLevel::Info, text); }
void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Error(std::string_view text) { Write(LogLevel::Error, text); }

void Write(LogLevel level, std::string_view text) {
    auto& s = State();
    s.entries.push_back({level, std::string(text)});
    if (s.echo) std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), int(text.size()), text.data());
    // Copy: a sink may add or remove sinks while it runs.
    if (!s.sinks.empty()) {
        auto sinks = s.sinks;
        LogEntry entry = s.entries.back();  // a copy: a sink that logs moves the entries
        // A sink that logs enters Write again and is called for that entry too, so it must not log
        // on every call.
        for (auto& [id, sink] : sinks) sink(entry);
    }
    // Trim in batches, so each write stays cheap on average.
    if (s.entries.size() > Log::kMaxEntries + Log::kMaxEntries / 4) {
        auto cut = s.entries.begin() + std::ptrdiff_t(s.entries.size() - Log::kMaxEntries);
        for (auto it = s.entries.begin(); it != cut; ++it)
            if (it->level == LogLevel::Error) ++s.droppedErrors;
        s.entries.erase(s.entries.begin(), cut);
    }
}

// This is the live list: a later write may reallocate or trim it, so do not hold iterators or
// entry references across logging.
const std::vector<LogEntry>& Entries() { return State().entries; }
void Clear() {
    State().entries.clear();
    State().droppedErrors = 0;
}
bool HasErrors() {
    if (State().droppedErrors > 0) return true;
    for (auto& e : State().entries)
        if (e.level == LogLevel::Error) return true;
    return false;
}
std::size_t Count(std::string_view part, LogLevel atLeast) {
    std::size_t n = 0;
    // Searches only the entries still kept, unlike HasErrors. The level test relies on LogLevel
    // being ordered from Info up to Error.
    for (auto& e : State().entries)
        if (e.level >= atLeast && e.text.find(part) != std::string::npos) ++n;
    return n;
}
bool Contains(std::string_view part, LogLevel atLeast) { return Count(part, atLeast) > 0; }
void SetEcho(bool on) { State().echo = on; }
int AddSink(Sink sink) {
    auto& s = State();
    s.sinks[s.nextSink] = std::move(sink);
    // Ids count up from 1 and are not reused, so removing an old id twice cannot hit a newer sink.
    return s.nextSink++;
}
void RemoveSink(int id) { State().sinks.erase(id); }
}  // namespace Log
}  // namespace engine
