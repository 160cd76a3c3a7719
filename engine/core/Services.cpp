#include "engine/core/Services.h"

#include <atomic>

#include "engine/core/Log.h"

namespace engine {

namespace detail {
int NextServiceIndex() {
    static std::atomic<int> next{0};
    return next++;
}
}  // namespace detail

void Services::Put(int index, std::shared_ptr<void> service) {
    const auto i = std::size_t(index);
    if (slots_.size() <= i) slots_.resize(i + 1);
    slots_[i] = std::move(service);
    order_.push_back(index);
}

void Services::ReleaseRetired() {
    // Freeing one may retire another (a destructor dropping a singleton): repeat until none is left.
    for (int round = 0; round < 16 && !retired_.empty(); ++round) {
        auto list = std::move(retired_);
        retired_.clear();
        list.clear();
    }
}

void Services::Clear() {
    ReleaseRetired();
    // Bounded: a destructor that keeps making services must not hang teardown.
    for (int left = 4096; !order_.empty(); --left) {
        if (left == 0) {
            Log::Error("services: teardown kept creating services; stopped");
            break;
        }
        const auto i = std::size_t(order_.back());
        order_.pop_back();
        // Out of the slot first: the destructor asking for the same type gets a fresh one, never a dying one.
        std::shared_ptr<void> gone = std::move(slots_[i]);
        slots_[i].reset();
        gone.reset();
        ReleaseRetired();
    }
    order_.clear();
    auto rest = std::move(slots_);
    slots_.clear();
}

}  // namespace engine
