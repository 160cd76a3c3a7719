#pragma once
// Listener lists for widgets (on-click, on-value-changed, on-end-edit) of the comparable engine::Action.
//
//   button->onClick.AddListener({this, &MakerPanel::OnSave});   // removable by the same pair
//   button->onClick.AddListener(&PlayClickSound);               // removable by the same function
//   button->onClick.AddListener({"sound", [] { ... }});         // removable by key
//   auto a = engine::Action<>([] { ... }); ...AddListener(a);   // removable by a copy of `a`
//
// Invoking walks the list as it was when the call began: listeners added or removed by a listener take effect
// from the next invocation. A listener bound to an engine object (or a Tracked plain object) is skipped and
// dropped once that object is freed, so destroying a panel silences its bound listeners.
#include <utility>
#include <vector>

#include "engine/core/Action.h"

namespace engine {

template <class... Args>
class UIEvent {
public:
    using Listener = Action<Args...>;

    void AddListener(Listener l) {
        if (l) list_.push_back(std::move(l));
    }
    // Removes the last listener equal to `l` (as a C# delegate removal does); false when none matched.
    bool RemoveListener(const Listener& l) {
        for (auto it = list_.rbegin(); it != list_.rend(); ++it)
            if (*it == l) {
                list_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    void RemoveAllListeners() { list_.clear(); }
    int listenerCount() const { return int(list_.size()); }
    bool Contains(const Listener& l) const {
        for (auto& x : list_)
            if (x == l) return true;
        return false;
    }

    void Invoke(Args... a) {
        if (list_.empty()) return;
        // Snapshot: changes made by a listener apply from the next invocation.
        std::vector<Listener> snapshot = list_;
        bool gone = false;
        for (auto& l : snapshot) {
            if (l.TargetGone()) { gone = true; continue; }
            l(a...);
        }
        if (gone) std::erase_if(list_, [](const Listener& l) { return l.TargetGone(); });
    }

private:
    std::vector<Listener> list_;
};

}  // namespace engine
