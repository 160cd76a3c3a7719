#pragma once
// Base of every engine object (GameObject and Component) and the weak reference that outlives it safely.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace engine {

namespace detail {
// Shared between an object and every Ref to it; `alive` turns false when the object is freed.
struct LifeToken {
    bool alive = true;
};
struct Lifecycle;  // the engine's lifecycle walks (core/Lifecycle.h)
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t InstanceId() const { return id_; }
    // Marked by Destroy(); the object stays usable until the end of the frame.
    bool IsDestroyPending() const { return destroyPending_; }

    const std::shared_ptr<detail::LifeToken>& LifeToken() const { return life_; }

private:
    friend class Scene;
    friend struct detail::Lifecycle;
    friend void Destroy(Object* object);
    std::uint64_t id_;
    bool destroyPending_ = false;
    std::shared_ptr<detail::LifeToken> life_;
};

// The same life token for a plain object (one the scene does not own: a character, a manager): derive from
// Tracked and Ref<T> and bound Actions read it as gone once the object is destroyed. A copy is a new object
// with its own token.
class Tracked {
public:
    Tracked() : life_(std::make_shared<detail::LifeToken>()) {}
    Tracked(const Tracked&) : Tracked() {}
    Tracked& operator=(const Tracked&) { return *this; }
    ~Tracked() { life_->alive = false; }
    const std::shared_ptr<detail::LifeToken>& LifeToken() const { return life_; }

private:
    std::shared_ptr<detail::LifeToken> life_;
};

namespace detail {
// The life token of an engine object or a Tracked plain object; null for anything else.
template <class T>
std::shared_ptr<LifeToken> TokenOf(const T* p) {
    if (!p) return nullptr;
    if constexpr (std::is_base_of_v<Object, T>) return static_cast<const Object*>(p)->LifeToken();
    else if constexpr (std::is_base_of_v<Tracked, T>) return static_cast<const Tracked*>(p)->LifeToken();
    else return nullptr;
}
}  // namespace detail

// Deferred destruction of a GameObject (with its children and components) or of a single Component.
// Null is ignored. Safe to call twice.
void Destroy(Object* object);
// Immediate destruction, for tear-down paths that must not wait for the frame's end (tests, quitting).
void DestroyImmediate(Object* object);

// The only way to keep a pointer to an object across frames: reads as empty once the target is freed.
// T is an engine Object or a Tracked plain object.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        static_assert(std::is_base_of_v<Object, T> || std::is_base_of_v<Tracked, T>,
                      "Ref needs an engine Object or a Tracked object");
        life_ = detail::TokenOf(p);
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}

    T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    void reset() { life_.reset(); ptr_ = nullptr; }

private:
    std::shared_ptr<detail::LifeToken> life_;
    T* ptr_ = nullptr;
};

}  // namespace engine
