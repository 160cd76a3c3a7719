#pragma once
// Toggle (an on/off switch whose graphic shows when on) and ToggleGroup (at most one toggle of the group on).
// on-value-changed fires only when the value really changes.
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
public:
    std::string_view TypeName() const override { return "Toggle"; }

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.get(); }
    void SetGroup(ToggleGroup* g);
    // Shown (alpha 1) when on, hidden (alpha 0) when off.
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* g);
    UIEvent<bool> onValueChanged;

    void OnPointerClick(PointerEventData& e) override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Start() override;

    // The template properties (engine/core/Properties.h).
    static const PropertyList<Toggle>& Fields();
    const PropertyListBase* Properties() const override;

private:
    friend class ToggleGroup;
    void Set(bool on, bool notify);
    void ShowGraphic();
    bool isOn_ = false;
    Ref<ToggleGroup> group_;
    Ref<Graphic> graphic_;
};

class ToggleGroup : public Component {
public:
    std::string_view TypeName() const override { return "ToggleGroup"; }

    bool allowSwitchOff = false;
    void RegisterToggle(Toggle* t);
    void UnregisterToggle(Toggle* t);
    // Turns the other toggles off (with their callbacks).
    void NotifyToggleOn(Toggle* t, bool notify = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Ref<Toggle>>& toggles() const { return toggles_; }

    // The template properties (engine/core/Properties.h).
    static const PropertyList<ToggleGroup>& Fields();
    const PropertyListBase* Properties() const override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
