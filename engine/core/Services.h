#pragma once
// Per-run state: one object per type, created on first use and destroyed together, last created first.
// The running Engine owns one (`Engine::Service<T>()`), so each engine starts with fresh module state and
// singletons and ends with them; code running with no engine (tools, plain unit tests) gets the process's own.
//
//   struct TweenManager { ... };
//   auto& m = engine::CurrentServices().Get<TweenManager>();
//
// A service may be replaced while something on the call stack still uses the old one (a singleton dropping
// itself from its own method): `Retire` keeps the old object alive until the frame's end.
#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

namespace detail {
int NextServiceIndex();
// A small dense number per service type, so a lookup is one vector index.
template <class T>
int ServiceIndex() {
    static const int index = NextServiceIndex();
    return index;
}
}  // namespace detail

class Services {
public:
    Services() = default;
    ~Services() { Clear(); }
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    template <class T>
    T* Find() const {
        const auto i = std::size_t(detail::ServiceIndex<T>());
        return i < slots_.size() ? static_cast<T*>(slots_[i].get()) : nullptr;
    }
    template <class T>
    T& Get() {
        if (T* t = Find<T>()) return *t;
        auto made = std::make_shared<T>();  // may itself create other services
        T& ref = *made;
        Put(detail::ServiceIndex<T>(), std::move(made));
        return ref;
    }
    bool empty() const { return order_.empty(); }

    // Keeps `old` alive until ReleaseRetired (the end of the current frame, or teardown).
    void Retire(std::shared_ptr<void> old) {
        if (old) retired_.push_back(std::move(old));
    }
    void ReleaseRetired();
    // Destroys every service, the last created first. A service made by another's destructor goes too.
    void Clear();

private:
    void Put(int index, std::shared_ptr<void> service);
    std::vector<std::shared_ptr<void>> slots_;  // by service index
    std::vector<int> order_;                    // creation order
    std::vector<std::shared_ptr<void>> retired_;
};

// The running engine's services, or the process's own when no engine runs.
Services& CurrentServices();

}  // namespace engine
