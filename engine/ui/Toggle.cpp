/*
 * Keeps a switch's on state, its graphic's alpha and its group's list in step. Clicks and the
 * on/off setters go through Set, which stores the state, has the group turn its other toggles off,
 * then fires the callback. A toggle joins its group's list in OnEnable or Start and leaves it in
 * OnDisable or OnDestroy, and the group works from that list alone.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/UiProps.h"

namespace engine {

// The old group is left before the new one is joined, so the toggle does not stay listed in both.
// An inactive toggle only stores the reference, and OnEnable registers it later.
void Toggle::SetGroup(ToggleGroup* g) {
    if (ToggleGroup* old = group_.get()) old->UnregisterToggle(this);
    group_ = g;
    if (g && isActiveAndEnabled()) {
        g->RegisterToggle(this);
        // Joining while on turns the group's other toggles off.
        if (isOn_ && g->isActiveAndEnabled()) g->NotifyToggleOn(this);
    }
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.get()) {
        // Only the alpha is replaced, so the graphic keeps its own red, green and blue.
        Color t = g->tint();
        t.a = isOn_ ? 1.0f : 0.0f;
        g->SetTint(t);
    }
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    ToggleGroup* g = group_.get();
    // In a group that allows no switch-off, the last toggle on stays on (and nothing changed).
    if (!on && g && g->isActiveAndEnabled() && isActiveAndEnabled() && !g->allowSwitchOff) {
        bool othersOn = false;
        for (Toggle* t : g->ActiveToggles())
            if (t != this) othersOn = true;
        if (!othersOn) return;
    }
    // The state is stored before the group or a listener hears of it. With A on and B clicked, B
    // is on first, then A goes off and fires false, then B fires true.
    isOn_ = on;
    ShowGraphic();
    if (on && g && g->isActiveAndEnabled() && isActiveAndEnabled()) g->NotifyToggleOn(this, notify);
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.get()) g->RegisterToggle(this);
    ShowGraphic();
}
void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}
void Toggle::OnDestroy() {
    if (ToggleGroup* g = group_.get()) g->UnregisterToggle(this);
}
void Toggle::Start() {
    // References from a template are resolved by now.
    if (ToggleGroup* g = group_.get(); g && isActiveAndEnabled()) g->RegisterToggle(this);
    ShowGraphic();
}

const PropertyList<Toggle>& Toggle::Fields() {
    static const PropertyList<Toggle> list = PropertyList<Toggle>(Selectable::Fields())
        .Field("isOn", &Toggle::isOn_)
        .Field("graphic", &Toggle::graphic_)
        .Field("group", &Toggle::group_);
    return list;
}
const PropertyListBase* Toggle::Properties() const { return &Fields(); }


// --- ToggleGroup ---
void ToggleGroup::RegisterToggle(Toggle* t) {
    // OnEnable and Start may both register the same toggle, so a second entry is refused.
    for (auto& r : toggles_)
        if (r.get() == t) return;
    toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    // References whose toggle no longer exists are swept out in the same pass.
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return !r || r.get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    auto list = toggles_;  // callbacks may change the group
    for (auto& r : list) {
        Toggle* t = r.get();
        if (!t || t == on || !t->isOn()) continue;
        // Written directly rather than through Set, which would run the no-switch-off check and
        // notify by itself.
        t->isOn_ = false;
        t->ShowGraphic();
        if (notify) t->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (r && r->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (r && r->isOn()) out.push_back(r.get());
    return out;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    bool old = allowSwitchOff;
    // Lifted for the loop, as Set would otherwise refuse to turn off the last toggle that is on.
    allowSwitchOff = true;
    auto list = toggles_;
    for (auto& r : list)
        if (Toggle* t = r.get()) t->Set(false, notify);
    allowSwitchOff = old;
}

const PropertyList<ToggleGroup>& ToggleGroup::Fields() {
    static const PropertyList<ToggleGroup> list = PropertyList<ToggleGroup>().Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    return list;
}
const PropertyListBase* ToggleGroup::Properties() const { return &Fields(); }

}  // namespace engine
