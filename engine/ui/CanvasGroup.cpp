/*
 * Combines the settings of nested groups by walking from an object up through its parents. Both
 * walks skip disabled groups and end at an object with a group that ignores its parents. Changes
 * of interactivity raise a shared counter, so that results can be kept until it moves.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiProps.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    a = Clamp01(a);
    // Compared after clamping, so SetAlpha(2) on a group already at 1 marks nothing.
    if (a == alpha_) return;
    alpha_ = a;
    uiprops::MarkVisualChanged(this);
}
namespace {
std::uint64_t g_generation = 1;
}
std::uint64_t CanvasGroup::generation() { return g_generation; }
void CanvasGroup::Bump() { ++g_generation; }

void CanvasGroup::SetInteractable(bool on) {
    interactable_ = on;
    Bump();
    uiprops::MarkVisualChanged(this);
}
// Nothing to bump or mark: IsRaycastLocationValid reads the flag at the time of the call.
void CanvasGroup::SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
void CanvasGroup::SetIgnoreParentGroups(bool on) {
    ignoreParentGroups_ = on;
    Bump();
    uiprops::MarkChanged(this);
}

float CanvasGroup::EffectiveAlpha() const {
    float a = 1;
    for (const GameObject* g = gameObject(); g; g = g->parent()) {
        bool stop = false;
        for (auto* cg : g->GetComponents<CanvasGroup>()) {
            if (!cg->enabled()) continue;
            a *= cg->alpha_;
            // Only noted here, so other groups on the same object still count; 0.5 under a parent
            // at 0.5 gives 0.25, or 0.5 if the inner one ignores parents.
            stop = stop || cg->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* object) {
    for (const GameObject* g = object; g; g = g->parent()) {
        bool stop = false;
        for (auto& c : g->components()) {
            auto* cg = dynamic_cast<CanvasGroup*>(c.get());
            if (!cg || !cg->enabled()) continue;
            // One refusal settles it, even if a group on the same object ignores its parents.
            if (!cg->interactable_) return false;
            stop = stop || cg->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return true;
}

const PropertyList<CanvasGroup>& CanvasGroup::Fields() {
    static const PropertyList<CanvasGroup> list = PropertyList<CanvasGroup>()
        .Field("alpha", &CanvasGroup::alpha_, Clamp01)
        .Field("interactable", &CanvasGroup::interactable_)
        .Then([](CanvasGroup&) { Bump(); })
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts_)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups_)
        .Then([](CanvasGroup& g) { uiprops::MarkChanged(&g); });
    return list;
}
const PropertyListBase* CanvasGroup::Properties() const { return &Fields(); }


}  // namespace engine
