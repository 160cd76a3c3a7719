#pragma once
// Internal to engine/media: the live components of one kind, stepped by one hook of the engine they run in.
// The set is a service of that engine (engine/core/Services.h), so each engine has its own; its hook is
// installed when the first component appears and retired when the last one goes.
#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Services.h"
#include "engine/time/Engine.h"

namespace engine::media_detail {

template <class T, void (*StepOne)(T& item, float dt), Phase P>
class FrameHookedSet {
public:
    static FrameHookedSet& Current() { return CurrentServices().Get<FrameHookedSet>(); }

    ~FrameHookedSet() {
        if (hook_ && engine_ == Engine::Current()) engine_->RemoveHook(hook_);
    }

    void Add(T* item) {
        Engine* e = Engine::Current();
        if (e && !hook_) {
            engine_ = e;
            // The set is the engine's own service and goes before the engine's hooks: `this` stays valid.
            hook_ = e->AddHook(P, [this](float dt) { StepAll(dt); });
        }
        items_.push_back(item);
    }
    void Remove(T* item) {
        std::erase(items_, item);
        if (items_.empty() && hook_) {
            engine_->RemoveHook(hook_);
            hook_ = 0;
        }
    }
    const std::vector<T*>& items() const { return items_; }

private:
    void StepAll(float dt) {
        // Steps may create or destroy items: walk a snapshot and skip the ones freed meanwhile.
        std::vector<Ref<T>> snapshot(items_.begin(), items_.end());
        for (auto& r : snapshot)
            if (T* t = r.get()) StepOne(*t, dt);
    }

    std::vector<T*> items_;
    Engine* engine_ = nullptr;
    int hook_ = 0;
};

}  // namespace engine::media_detail
