#pragma once
// The message bus: a key (an enumeration value) maps to one list of listeners of a fixed signature.
// Broadcasts are synchronous, in the order listeners were added, over the list as it was when the broadcast
// began. A signature clash raises EventCenterError with the bus's messages. The table belongs to the running
// engine (a new engine starts with an empty bus). A listener bound to an object that was freed without
// removing it is skipped with one warning naming the key, and dropped.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/events/Delegate.h"
#include "framework/events/EventTypes.h"

namespace Zelt {

class EventCenterError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EventCenter {
public:
    template <class E, class... Args>
    static void AddListener(E key, const Action<Args...>& callback) {
        auto k = MakeKey(key);
        auto& table = Table();
        auto it = table.find(k);
        if (it == table.end()) it = table.emplace(k, Entry{}).first;
        Entry& e = it->second;
        if (!e.list || e.list->Empty()) {
            e.list = std::make_shared<List<Args...>>();
        } else if (e.list->Signature() != typeid(List<Args...>)) {
            throw EventCenterError(Format("尝试为事件{0}添加不同类型的委托，当前事件所对应委托是{1}，要添加的委托类型为{2}",
                                          EnumValueName(key), e.list->SignatureName(), SignatureName<Args...>()));
        }
        // An empty callback adds nothing but leaves the key's (empty) entry, as a null delegate would.
        if (!callback) return;
        static_cast<List<Args...>&>(*e.list).items.push_back(callback);
    }
    // Plain functions convert to an Action of their own signature.
    template <class E, class... Args>
    static void AddListener(E key, void (*fn)(Args...)) { AddListener(key, Action<Args...>(fn)); }

    template <class E, class... Args>
    static void RemoveListener(E key, const Action<Args...>& callback) {
        auto k = MakeKey(key);
        auto& table = Table();
        auto it = table.find(k);
        if (it == table.end()) {
            LogRemoval(Format("移除监听错误：没有事件码{0}", EnumValueName(key)));
            return;
        }
        Entry& e = it->second;
        if (!e.list || e.list->Empty()) {
            LogRemoval(Format("移除监听错误：事件{0}没有对应的委托", EnumValueName(key)));
            // Nothing left to call: the key goes, so a later broadcast is silent.
            table.erase(it);
            return;
        }
        if (e.list->Signature() != typeid(List<Args...>)) {
            throw EventCenterError(
                Format("移除监听错误：尝试为事件{0}移除不同类型的委托，当前委托类型为{1}，要移除的委托类型为{2}",
                       EnumValueName(key), e.list->SignatureName(), SignatureName<Args...>()));
        }
        auto& items = static_cast<List<Args...>&>(*e.list).items;
        for (auto r = items.rbegin(); r != items.rend(); ++r) {
            if (*r == callback) {
                items.erase(std::next(r).base());
                break;
            }
        }
        if (items.empty()) table.erase(it);
    }
    template <class E, class... Args>
    static void RemoveListener(E key, void (*fn)(Args...)) { RemoveListener(key, Action<Args...>(fn)); }

    template <class E, class... Args>
    static void Broadcast(E key, Args... args) {
        auto& table = Table();
        auto it = table.find(MakeKey(key));
        if (it == table.end()) return;
        Entry& e = it->second;
        using L = List<std::decay_t<Args>...>;
        if (!e.list || e.list->Empty() || e.list->Signature() != typeid(L))
            throw EventCenterError(Format("广播事件错误：事件{0}对应的委托有不同类型", EnumValueName(key)));
        // The list as it was when the broadcast began: changes made by callbacks apply next time.
        auto snapshot = static_cast<L&>(*e.list).items;
        bool skipped = false;
        for (auto& cb : snapshot) {
            // A listener whose object was freed without RemoveListener: never called through, named once.
            if (cb.TargetGone()) {
                if (!skipped) LogFreedListener(EnumValueName(key));
                skipped = true;
                continue;
            }
            cb(args...);
        }
        if (skipped) DropFreedListeners<std::decay_t<Args>...>(MakeKey(key));
    }

    // Listener count of a key (0 when absent); for tests and diagnostics.
    template <class E>
    static std::size_t ListenerCount(E key) {
        auto& table = Table();
        auto it = table.find(MakeKey(key));
        return (it == table.end() || !it->second.list) ? 0 : it->second.list->Size();
    }
    template <class E>
    static bool HasKey(E key) { return Table().count(MakeKey(key)) > 0; }
    // Drops every entry (test isolation only; the game never clears the bus).
    static void ClearForTests() { Table().clear(); }

    template <class... Args>
    static std::string SignatureName() {
        if constexpr (sizeof...(Args) == 0) {
            return "Action";
        } else {
            std::string s = "Action<";
            bool first = true;
            ((s += (first ? "" : ","), s += TypeDisplayName<Args>(), first = false), ...);
            return s + ">";
        }
    }

private:
    struct ListBase {
        virtual ~ListBase() = default;
        virtual bool Empty() const = 0;
        virtual std::size_t Size() const = 0;
        virtual const std::type_info& Signature() const = 0;
        virtual std::string SignatureName() const = 0;
    };
    template <class... Args>
    struct List : ListBase {
        std::vector<Action<Args...>> items;
        bool Empty() const override { return items.empty(); }
        std::size_t Size() const override { return items.size(); }
        const std::type_info& Signature() const override { return typeid(List<Args...>); }
        std::string SignatureName() const override { return EventCenter::SignatureName<Args...>(); }
    };
    struct Entry {
        std::shared_ptr<ListBase> list;
    };
    using Key = std::pair<std::type_index, int>;

    template <class E>
    static Key MakeKey(E key) {
        static_assert(std::is_enum_v<E>, "event keys are enumeration values");
        return {std::type_index(typeid(E)), int(key)};
    }
    static std::map<Key, Entry>& Table();
    static void LogFreedListener(const std::string& keyName);
    template <class... Args>
    static void DropFreedListeners(const Key& k) {
        auto& table = Table();
        auto it = table.find(k);
        if (it == table.end() || !it->second.list || it->second.list->Signature() != typeid(List<Args...>)) return;
        auto& items = static_cast<List<Args...>&>(*it->second.list).items;
        std::erase_if(items, [](const Action<Args...>& a) { return a.TargetGone(); });
        if (items.empty()) table.erase(it);
    }
    static void LogRemoval(const std::string& text);
    static std::string Format(std::string pattern, const std::string& a0, const std::string& a1 = {},
                              const std::string& a2 = {});
};

}  // namespace Zelt
