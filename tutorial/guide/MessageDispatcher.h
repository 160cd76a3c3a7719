#pragma once
// Named messages for the tutorial: a sender, a name and an integer datum, delivered at once to the listeners
// of that name in the order they were added (over the list as it was when the send began).
#include <map>
#include <string>
#include <vector>

#include "framework/events/Delegate.h"

struct DispatcherMessage {
    std::string Name;
    const void* Sender = nullptr;
    int Data = 0;
};

class MessageDispatcher {
public:
    using Listener = Zelt::Action<const DispatcherMessage&>;
    static void AddListener(const std::string& name, const Listener& listener);
    // Removes the last equal listener; nothing when there is none.
    static void RemoveListener(const std::string& name, const Listener& listener);
    static void SendMessage(const std::string& name, const void* sender, int data);
    static std::size_t ListenerCount(const std::string& name);
};
