#include "engine/skeleton/SkeletonFrame.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/time/Engine.h"

namespace engine::skeleton_frame {

namespace {

struct Tracked {
    std::vector<Ref<SkeletonGraphic>> graphics;  // first enable order
    std::vector<Ref<BoneFollower>> followers;
};

void RunFrame(Tracked& t, float dt) {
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

// One hook per engine. The hook's closure owns the tracking lists, so they die with the engine's hooks;
// the weak pointer tells a live engine from a new one at the same address.
struct Installed {
    Engine* engine;
    std::weak_ptr<Tracked> tracked;
};
std::vector<Installed>& Installs() {
    static std::vector<Installed> installs;
    return installs;
}

std::shared_ptr<Tracked> ForCurrentEngine() {
    Engine* e = Engine::Current();
    if (!e) return nullptr;
    auto& all = Installs();
    std::erase_if(all, [](const Installed& i) { return i.tracked.expired(); });
    for (auto& i : all)
        if (i.engine == e) return i.tracked.lock();
    auto t = std::make_shared<Tracked>();
    e->AddHook(Phase::Animation, [t](float dt) { RunFrame(*t, dt); });
    all.push_back({e, t});
    return t;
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
