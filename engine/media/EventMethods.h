#pragma once
// Methods that animation events can call by name. A component type registers its invokable methods once
// (usually next to its template registration):
//
//   engine::RegisterEventMethod<AniEvent>("ShowRewardOKBtn", &AniEvent::ShowRewardOKBtn);
//   engine::RegisterEventMethod<Door>("Open", &Door::Open);   // void Open(const std::string&) gets the
//                                                              // event's string argument
//
// When an event fires, every component of the animated object that has a method of that name registered for
// its type (or a base type) is called, in component order.
#include <cmath>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/media/AnimationClip.h"

namespace engine {

namespace detail {
// Calls the method when `c` is of the registering type; false when it is not.
using EventInvoker = std::function<bool(Component& c, const AnimationEvent& e)>;
void RegisterEventInvoker(std::string name, EventInvoker invoker);
}  // namespace detail

// Member functions taking nothing, the event, a string, a float or an int.
template <class T, class R>
void RegisterEventMethod(std::string name, R (T::*method)()) {
    static_assert(std::is_base_of_v<Component, T>, "event methods belong to components");
    detail::RegisterEventInvoker(std::move(name), [method](Component& c, const AnimationEvent&) {
        T* t = dynamic_cast<T*>(&c);
        if (!t) return false;
        (t->*method)();
        return true;
    });
}

template <class T, class R, class A>
void RegisterEventMethod(std::string name, R (T::*method)(A)) {
    static_assert(std::is_base_of_v<Component, T>, "event methods belong to components");
    using Arg = std::remove_cvref_t<A>;
    detail::RegisterEventInvoker(std::move(name), [method](Component& c, const AnimationEvent& e) {
        T* t = dynamic_cast<T*>(&c);
        if (!t) return false;
        if constexpr (std::is_same_v<Arg, AnimationEvent>) (t->*method)(e);
        else if constexpr (std::is_same_v<Arg, std::string>) (t->*method)(e.stringParameter);
        else if constexpr (std::is_same_v<Arg, std::string_view>) (t->*method)(std::string_view(e.stringParameter));
        else if constexpr (std::is_integral_v<Arg>) (t->*method)(Arg(std::lround(e.numberParameter)));
        else if constexpr (std::is_floating_point_v<Arg>) (t->*method)(Arg(e.numberParameter));
        else static_assert(sizeof(Arg) == 0, "unsupported event method argument");
        return true;
    });
}

// Calls `e.functionName` on every component of `object` that registered it; false when none did.
bool InvokeEventMethod(GameObject& object, const AnimationEvent& e);
bool HasEventMethod(std::string_view name);

}  // namespace engine
