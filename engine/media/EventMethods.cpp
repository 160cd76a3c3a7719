// The by-name registry of methods animation events call.
#include "engine/media/EventMethods.h"

#include <cmath>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

namespace {
std::map<std::string, std::vector<detail::EventInvoker>, std::less<>>& Registry() {
    static std::map<std::string, std::vector<detail::EventInvoker>, std::less<>> r;
    return r;
}
}  // namespace

void detail::RegisterEventInvoker(std::string name, EventInvoker invoker) {
    Registry()[std::move(name)].push_back(std::move(invoker));
}

bool HasEventMethod(std::string_view name) { return Registry().find(name) != Registry().end(); }

bool InvokeEventMethod(GameObject& object, const AnimationEvent& e) {
    auto it = Registry().find(e.functionName);
    if (it == Registry().end()) return false;
    // The method may add or remove components: walk a snapshot and skip the ones freed meanwhile.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components()) targets.emplace_back(c.get());
    bool any = false;
    for (auto& ref : targets) {
        Component* c = ref.get();
        if (!c) continue;
        for (const auto& invoke : it->second)
            if (invoke(*c, e)) {
                any = true;
                break;
            }
    }
    return any;
}

}  // namespace engine
