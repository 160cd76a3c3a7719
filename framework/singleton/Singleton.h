#pragma once
// Lazily created singletons. `SingleTon<T>` (in Zelt for the framework's services, and a global one for the
// game's managers) can be reset to empty so the next access builds a fresh T; `SingletonBase<T>` cannot.
//
// The instance lives in the running engine's services (engine/core/Services.h): a new engine starts with
// none, and the engine's end destroys them. A dropped instance (Reset, SetInstance) is no longer reachable
// but stays alive until the frame's end, so a method that drops its own singleton returns safely.
#include <memory>

#include "engine/core/Services.h"

namespace Zelt {

namespace singleton_detail {
template <class T>
struct Slot {
    std::shared_ptr<T> instance;
};
template <class T>
struct BaseSlot {
    std::shared_ptr<T> instance;
};
template <class T>
void Replace(std::shared_ptr<T> next) {
    auto& services = engine::CurrentServices();
    auto& slot = services.template Get<Slot<T>>();
    std::shared_ptr<T> old = std::move(slot.instance);
    slot.instance = std::move(next);
    services.Retire(std::move(old));
}
}  // namespace singleton_detail

template <class T>
class SingleTon {
public:
    static T& Instance() {
        auto& slot = engine::CurrentServices().template Get<singleton_detail::Slot<T>>();
        if (!slot.instance) {
            auto made = std::make_shared<T>();  // the constructor may reach other singletons
            if (!slot.instance) slot.instance = std::move(made);
        }
        return *slot.instance;
    }
    // Replaces the stored instance; nullptr drops it (the dropped object is simply no longer reachable).
    static void SetInstance(std::unique_ptr<T> instance) {
        singleton_detail::Replace<T>(std::shared_ptr<T>(std::move(instance)));
    }
    static void Reset() { singleton_detail::Replace<T>(nullptr); }
    static bool HasInstance() {
        auto* slot = engine::CurrentServices().template Find<singleton_detail::Slot<T>>();
        return slot && slot->instance;
    }
};

}  // namespace Zelt

// The game's own base: the same behaviour outside the framework's namespace.
template <class T>
class SingleTon {
public:
    static T& Instance() { return Zelt::SingleTon<T>::Instance(); }
    static void SetInstance(std::unique_ptr<T> instance) { Zelt::SingleTon<T>::SetInstance(std::move(instance)); }
    static void Reset() { Zelt::SingleTon<T>::Reset(); }
    static bool HasInstance() { return Zelt::SingleTon<T>::HasInstance(); }
};

template <class T>
class SingletonBase {
public:
    static T& Instance() {
        auto& slot = engine::CurrentServices().template Get<Zelt::singleton_detail::BaseSlot<T>>();
        if (!slot.instance) slot.instance = std::make_shared<T>();
        return *slot.instance;
    }
};
