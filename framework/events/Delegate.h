#pragma once
// Comparable callbacks: a delegate remembers its target object and method, so a listener can be removed by
// handing the same (target, method) pair again, as the event bus and the widgets' listener lists need.
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

namespace Zelt {

template <class... Args>
class Action {
public:
    Action() = default;
    // A plain function.
    Action(void (*fn)(Args...)) : fn_(fn), target_(nullptr) { SetMethod(fn); }
    // A member function bound to its object.
    template <class T>
    static Action Bind(T* target, void (T::*method)(Args...)) {
        Action a;
        a.fn_ = [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); };
        a.target_ = target;
        a.SetMethod(method);
        return a;
    }
    // A callable with an explicit identity: two actions made with the same (owner, key) are the same.
    static Action Keyed(const void* owner, std::string key, std::function<void(Args...)> fn) {
        Action a;
        a.fn_ = std::move(fn);
        a.target_ = owner;
        a.key_ = std::move(key);
        return a;
    }

    void operator()(Args... args) const {
        if (fn_) fn_(std::forward<Args>(args)...);
    }
    explicit operator bool() const { return bool(fn_); }
    bool operator==(const Action& o) const {
        return target_ == o.target_ && methodSize_ == o.methodSize_ &&
               std::memcmp(method_, o.method_, methodSize_) == 0 && key_ == o.key_;
    }
    const void* target() const { return target_; }

private:
    template <class M>
    void SetMethod(M m) {
        static_assert(sizeof(M) <= sizeof(method_), "method pointer too large");
        std::memset(method_, 0, sizeof(method_));
        std::memcpy(method_, &m, sizeof(M));
        methodSize_ = sizeof(M);
    }
    std::function<void(Args...)> fn_;
    const void* target_ = nullptr;
    unsigned char method_[2 * sizeof(void*)] = {};
    std::size_t methodSize_ = 0;
    std::string key_;
};

// Shorthand for binding a member function: Zelt::Bind(this, &MakerPanel::OnGoldChange).
template <class T, class... Args>
Action<Args...> Bind(T* target, void (T::*method)(Args...)) {
    return Action<Args...>::Bind(target, method);
}

}  // namespace Zelt
