#pragma once
// CanvasGroup: alpha, interactivity and raycast blocking for a whole subtree (multiplied down the parents
// unless a group ignores its parents).
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class CanvasGroup : public Component, public ICanvasRaycastFilter {
public:
    std::string_view TypeName() const override { return "CanvasGroup"; }

    float alpha() const { return alpha_; }
    void SetAlpha(float a);  // clamped to [0, 1]
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on);
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on);

    // The product of this group's alpha and its parents' (up to a group that ignores its parents).
    float EffectiveAlpha() const;

    bool IsRaycastLocationValid(Vector2) const override { return blocksRaycasts_; }

    // The template properties (engine/core/Properties.h).
    static const PropertyList<CanvasGroup>& Fields();
    const PropertyListBase* Properties() const override;

    // Whether the groups above `object` (itself included) allow interaction.
    static bool GroupsAllowInteraction(const GameObject* object);
    // Bumped whenever a group's interactivity could have changed (set, enabled, disabled, added, removed).
    static std::uint64_t generation();
    void Awake() override { Bump(); }
    void OnEnable() override { Bump(); }
    void OnDisable() override { Bump(); }
    void OnDestroy() override { Bump(); }

private:
    static void Bump();
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
