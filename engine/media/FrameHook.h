#pragma once
// Internal to engine/media: the live components of one kind, stepped by one hook of the running Engine.
// The hook is installed when the first component appears; when the set empties (the scene went away with
// its engine) the hook's token expires, so a later engine gets a fresh hook and a stale one does nothing.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Engine.h"

namespace engine::media_detail {

template <class T>
class FrameHookedSet {
public:
    using Step = void (*)(T& item, float dt);
    FrameHookedSet(Phase phase, Step step) : phase_(phase), step_(step) {}

    void Add(T* item) {
        Engine* e = Engine::Current();
        if (e && (!token_ || engine_ != e)) {
            token_ = std::make_shared<int>(0);
            engine_ = e;
            std::weak_ptr<int> alive = token_;
            e->AddHook(phase_, [this, alive](float dt) {
                if (!alive.expired()) StepAll(dt);
            });
        }
        items_.push_back(item);
    }
    void Remove(T* item) {
        std::erase(items_, item);
        if (items_.empty()) {
            token_.reset();
            engine_ = nullptr;
        }
    }
    const std::vector<T*>& items() const { return items_; }

private:
    void StepAll(float dt) {
        // Steps may create or destroy items: walk a snapshot and skip the ones freed meanwhile.
        std::vector<Ref<T>> snapshot(items_.begin(), items_.end());
        for (auto& r : snapshot)
            if (T* t = r.get()) step_(*t, dt);
    }

    Phase phase_;
    Step step_;
    std::vector<T*> items_;
    std::shared_ptr<int> token_;
    Engine* engine_ = nullptr;
};

}  // namespace engine::media_detail
