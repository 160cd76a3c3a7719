#pragma once
// The comparable callback of the engine and the framework: widget listener lists, the event bus and the SDK
// stand-in's events all hold it.
//
//   engine::Action<>(this, &MakerPanel::OnSave)       // equal to every Action of the same target and member
//   engine::Action<>::Bind(this, &MakerPanel::OnSave)  // the same
//   engine::Action<>(&PlayClickSound)                 // equal to every Action of the same function
//   engine::Action<>("sound", [] { ... })             // equal to every Action with the same key
//   engine::Action<>::Keyed(this, "sound", [] { ... }) // equal by (owner, key)
//   engine::Action<>([] { ... })                      // equal only to its own copies
//
// An Action bound to an engine Object or a Tracked plain object (member target, or Keyed owner) carries that
// object's life token: once the object is freed the Action reads as gone and calls nothing, so a listener
// left behind by a destroyed object can be skipped instead of called through a freed pointer.
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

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
        life_ = detail::TokenOf<T>(target);
    }
    template <class T, class U, class = std::enable_if_t<std::is_base_of_v<U, T>>>
    Action(T* target, void (U::*member)(Args...) const) {
        const U* t = target;
        BindMember<U>(t, member, [t, member](Args... a) { (t->*member)(a...); });
        life_ = detail::TokenOf<T>(target);
    }
    // A keyed callable: equal to every Action with the same key.
    Action(std::string key, Fn fn) : fn_(std::move(fn)), kind_(Kind::Keyed), key_(std::move(key)) {}
    // Any other callable: equal only to its own copies.
    template <class F, class = std::enable_if_t<std::is_invocable_v<F&, Args...> &&
                                                !std::is_same_v<std::decay_t<F>, void (*)(Args...)> &&
                                                !std::is_same_v<std::decay_t<F>, Action>>>
    Action(F&& f) : fn_(std::forward<F>(f)), kind_(Kind::Unique), unique_(std::make_shared<char>()) {}

    template <class T, class U>
    static Action Bind(T* target, void (U::*member)(Args...)) {
        return Action(target, member);
    }
    // A callable with an explicit identity: two Actions made with the same (owner, key) are the same. An
    // engine or Tracked owner lends its life token.
    template <class T>
    static Action Keyed(const T* owner, std::string key, Fn fn) {
        Action a(std::move(key), std::move(fn));
        a.target_ = owner;
        if constexpr (!std::is_void_v<T>) a.life_ = detail::TokenOf<T>(owner);
        return a;
    }
    static Action Keyed(std::nullptr_t, std::string key, Fn fn) { return Action(std::move(key), std::move(fn)); }

    explicit operator bool() const { return kind_ != Kind::None && fn_ && !TargetGone(); }
    void operator()(Args... a) const {
        if (fn_ && !TargetGone()) fn_(a...);
    }
    // Bound to an engine or Tracked object that has been freed.
    bool TargetGone() const { return life_ && !life_->alive; }
    const void* target() const { return target_; }

    bool operator==(const Action& o) const {
        if (kind_ != o.kind_) return false;
        switch (kind_) {
            case Kind::None: return true;
            case Kind::Plain: return bytes_ == o.bytes_;
            case Kind::Member: return target_ == o.target_ && *type_ == *o.type_ && bytes_ == o.bytes_;
            case Kind::Keyed: return target_ == o.target_ && key_ == o.key_;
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

}  // namespace engine
