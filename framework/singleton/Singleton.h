#pragma once
// Lazily created singletons. `SingleTon<T>` (in Zelt for the framework's services, and a global one for the
// game's managers) can be reset to empty so the next access builds a fresh T; `SingletonBase<T>` cannot.
#include <memory>

namespace Zelt {

template <class T>
class SingleTon {
public:
    static T& Instance() {
        if (!Slot()) Slot() = std::make_unique<T>();
        return *Slot();
    }
    // Replaces the stored instance; nullptr drops it (the dropped object is simply no longer reachable).
    static void SetInstance(std::unique_ptr<T> instance) { Slot() = std::move(instance); }
    static void Reset() { Slot().reset(); }
    static bool HasInstance() { return bool(Slot()); }

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> instance;
        return instance;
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
        static std::unique_ptr<T> instance;
        if (!instance) instance = std::make_unique<T>();
        return *instance;
    }
};
