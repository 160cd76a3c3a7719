#pragma once
// Listener lists for widgets (on-click, on-value-changed, on-end-edit) and the comparable callback they hold.
//
//   button->onClick.AddListener({this, &MakerPanel::OnSave});   // removable by the same pair
//   button->onClick.AddListener(&PlayClickSound);               // removable by the same function
//   button->onClick.AddListener({"sound", [] { ... }});         // removable by key
//   auto a = engine::Action<>([] { ... }); ...AddListener(a);   // removable by a copy of `a`
//
// Invoking walks the list as it was when the call began: listeners added or removed by a listener take effect
// from the next invocation. A listener bound to an engine object is skipped (and dropped) once that object is
// freed, so destroying a panel silences its bound listeners.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

template <class... Args>
class Action {
public:
    using Fn = std::function<void(Args...)>;

    Action() = default;
    // A plain function: equal to every other Action of the same function.
    Action(void (*fn)(Args...)) : fn_(fn), kind_(fn ? Kind::Plain : Kind::None) {
        if (fn) std::memcpy(bytes_.data(), &fn, sizeof fn);
    }
    // A member function of a target: equal to every Action of the same target and member.
    template <class T, class U, class = std::enable_if_t<std::is_base_of_v<U, T>>>
    Action(T* target, void (U::*member)(Args...)) {
        U* t = target;
        BindMember<U>(t, member, [t, member](Args... a) { (t->*member)(a...); });
    }
    template <class T, class U, class = std::enable_if_t<std::is_base_of_v<U, T>>>
    Action(T* target, void (U::*member)(Args...) const) {
        const U* t = target;
        BindMember<U>(t, member, [t, member](Args... a) { (t->*member)(a...); });
    }
    // A keyed callable: equal to every Action with the same key.
    Action(std::string key, Fn fn) : fn_(std::move(fn)), kind_(Kind::Keyed), key_(std::move(key)) {}
    // Any other callable: equal only to its own copies.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, void (*)(Args...)> &&
                                                !std::is_same_v<std::decay_t<F>, Action>>>
    Action(F&& f) : fn_(std::forward<F>(f)), kind_(Kind::Unique), unique_(std::make_shared<char>()) {}

    explicit operator bool() const { return kind_ != Kind::None && fn_ && !TargetGone(); }
    void operator()(Args... a) const {
        if (fn_ && !TargetGone()) fn_(a...);
    }
    // A member Action whose engine-object target has been freed.
    bool TargetGone() const { return life_ && !life_->alive; }

    bool operator==(const Action& o) const {
        if (kind_ != o.kind_) return false;
        switch (kind_) {
            case Kind::None: return true;
            case Kind::Plain: return bytes_ == o.bytes_;
            case Kind::Member: return target_ == o.target_ && *type_ == *o.type_ && bytes_ == o.bytes_;
            case Kind::Keyed: return key_ == o.key_;
            case Kind::Unique: return unique_ == o.unique_;
        }
        return false;
    }

private:
    enum class Kind { None, Plain, Member, Keyed, Unique };
    template <class T, class M, class F>
    void BindMember(const T* target, M member, F&& call) {
        static_assert(sizeof(M) <= sizeof(bytes_), "member pointer too large");
        kind_ = Kind::Member;
        target_ = target;
        type_ = &typeid(T);
        std::memcpy(bytes_.data(), &member, sizeof member);
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) life_ = static_cast<const Object*>(target)->LifeToken();
        }
        fn_ = std::forward<F>(call);
    }

    Fn fn_;
    Kind kind_ = Kind::None;
    const void* target_ = nullptr;
    const std::type_info* type_ = nullptr;
    std::array<unsigned char, 16> bytes_{};
    std::string key_;
    std::shared_ptr<char> unique_;
    std::shared_ptr<detail::LifeToken> life_;
};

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
