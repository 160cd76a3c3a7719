#include "engine/skeleton/SkeletonFrame.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Services.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/Engine.h"

namespace engine::skeleton_frame {

namespace {

struct Lists {
    std::vector<Ref<SkeletonGraphic>> graphics;  // first enable order
    std::vector<Ref<BoneFollower>> followers;
};

void RunFrame(Lists& t, float dt) {
    std::erase_if(t.graphics, [](const Ref<SkeletonGraphic>& g) { return !g; });
    std::erase_if(t.followers, [](const Ref<BoneFollower>& f) { return !f; });
    // Walk copies: callbacks may create or destroy graphics; new ones join next frame.
    auto graphics = t.graphics;
    for (auto& g : graphics)
        if (g && g->isActiveAndEnabled()) g->UpdateAnimation(dt);
    for (auto& g : graphics)
        if (g && g->isActiveAndEnabled()) g->DeliverAnimationEvents();
    auto followers = t.followers;
    for (auto& f : followers)
        if (f && f->isActiveAndEnabled()) f->UpdatePosition();
}

// One per engine, a service of the running Engine; its hook is added with it. The service goes before the
// engine's hooks, so the hook's pointer stays valid for as long as it can run.
struct FrameLists {
    Lists lists;
    FrameLists() {
        if (Engine* e = Engine::Current()) e->AddHook(Phase::Animation, [this](float dt) { RunFrame(lists, dt); });
    }
};

Lists* ForCurrentEngine() {
    if (!Engine::Current()) return nullptr;
    return &CurrentServices().Get<FrameLists>().lists;
}

template <class T>
void Add(std::vector<Ref<T>>& list, T* item) {
    for (auto& r : list)
        if (r == item) return;
    list.emplace_back(item);
}

}  // namespace

void Track(SkeletonGraphic* graphic) {
    if (auto t = ForCurrentEngine()) Add(t->graphics, graphic);
}

void Track(BoneFollower* follower) {
    if (auto t = ForCurrentEngine()) Add(t->followers, follower);
}

}  // namespace engine::skeleton_frame
