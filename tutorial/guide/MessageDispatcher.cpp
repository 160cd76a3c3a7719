#include "tutorial/guide/MessageDispatcher.h"

#include "engine/core/Services.h"

namespace {
// Per run, like the event bus: the running engine keeps the listeners.
struct Listeners {
    std::map<std::string, std::vector<MessageDispatcher::Listener>> table;
};
std::map<std::string, std::vector<MessageDispatcher::Listener>>& Table() {
    return engine::CurrentServices().Get<Listeners>().table;
}
}  // namespace

void MessageDispatcher::AddListener(const std::string& name, const Listener& listener) {
    Table()[name].push_back(listener);
}

void MessageDispatcher::RemoveListener(const std::string& name, const Listener& listener) {
    auto it = Table().find(name);
    if (it == Table().end()) return;
    auto& list = it->second;
    for (auto r = list.rbegin(); r != list.rend(); ++r)
        if (*r == listener) {
            list.erase(std::next(r).base());
            break;
        }
    if (list.empty()) Table().erase(it);
}

void MessageDispatcher::SendMessage(const std::string& name, const void* sender, int data) {
    auto it = Table().find(name);
    if (it == Table().end()) return;
    auto snapshot = it->second;
    DispatcherMessage message{name, sender, data};
    for (auto& l : snapshot) l(message);  // a listener of a freed object reads as gone and is not called
}

std::size_t MessageDispatcher::ListenerCount(const std::string& name) {
    auto it = Table().find(name);
    return it == Table().end() ? 0 : it->second.size();
}
