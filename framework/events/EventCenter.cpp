/*
 * Supplies the non-template half of the bus: the table that adding, removing and broadcasting
 * share, the warnings and the message formatter. The table is fetched from the running engine's
 * services at each use.
 */
#include "framework/events/EventCenter.h"

#include "engine/core/Log.h"
#include "engine/core/Services.h"

namespace Zelt {

namespace {
// A template because Key and Entry are private to EventCenter and can't be named here; Table()
// passes them in.
template <class Table>
struct Bus {
    Table table;
};
}  // namespace

std::map<EventCenter::Key, EventCenter::Entry>& EventCenter::Table() {
    return engine::CurrentServices().Get<Bus<std::map<Key, Entry>>>().table;
}

void EventCenter::LogFreedListener(const std::string& keyName) {
    engine::Log::Warning("EventCenter: a listener of " + keyName +
                         " belongs to a destroyed object that never removed it; skipped and dropped");
}

void EventCenter::LogRemoval(const std::string& text) { engine::Log::Warning(text); }

std::string EventCenter::Format(std::string pattern, const std::string& a0, const std::string& a1,
                                const std::string& a2) {
    const std::string* args[] = {&a0, &a1, &a2};
    for (int i = 0; i < 3; ++i) {
        std::string token = "{" + std::to_string(i) + "}";
        // The search resumes after the inserted text, so a value that itself contains "{0}" can't
        // make this loop endless.
        for (auto pos = pattern.find(token); pos != std::string::npos; pos = pattern.find(token, pos + args[i]->size()))
            pattern.replace(pos, token.size(), *args[i]);
    }
    return pattern;
}

}  // namespace Zelt
