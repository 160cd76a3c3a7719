#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiProps.h"

namespace engine {

void CanvasGroup::SetAlpha(float a) {
    a = Clamp01(a);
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
            if (!cg->interactable_) return false;
            stop = stop || cg->ignoreParentGroups_;
        }
        if (stop) break;
    }
    return true;
}

void CanvasGroup::WriteProperties(nlohmann::json& out, const TemplateContext&) const {
    out["alpha"] = alpha_;
    out["interactable"] = interactable_;
    out["blocksRaycasts"] = blocksRaycasts_;
    out["ignoreParentGroups"] = ignoreParentGroups_;
}

void CanvasGroup::ReadProperties(const nlohmann::json& in, TemplateContext&) {
    if (uiprops::Read(in, "alpha", alpha_)) alpha_ = Clamp01(alpha_);
    uiprops::Read(in, "interactable", interactable_);
    Bump();
    uiprops::Read(in, "blocksRaycasts", blocksRaycasts_);
    uiprops::Read(in, "ignoreParentGroups", ignoreParentGroups_);
    uiprops::MarkChanged(this);
}

}  // namespace engine
