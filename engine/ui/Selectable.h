#pragma once
// Selectable: the base of widgets the player presses (Button, Toggle, Slider, InputField): the interactable
// switch (also through canvas groups above) and the colour-tint transition of its target graphic.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"

namespace engine {

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.784f, 0.784f, 0.784f, 1};
    Color selectedColor{0.96f, 0.96f, 0.96f, 1};
    Color disabledColor{0.784f, 0.784f, 0.784f, 0.502f};
    float colorMultiplier = 1;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    enum class Transition { None, ColorTint };

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Interactable, and every canvas group above allows interaction.
    bool IsInteractable() const;

    Graphic* targetGraphic() const { return targetGraphic_.get(); }
    void SetTargetGraphic(Graphic* g);
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    bool isPointerDown() const { return pointerDown_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    void OnPointerDown(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnSelect() override {}
    void OnDeselect() override {}

    // The template properties (engine/core/Properties.h).
    static const PropertyList<Selectable>& Fields();
    const PropertyListBase* Properties() const override;

protected:
    void ApplyTransition();

private:
    bool interactable_ = true;
    bool pointerDown_ = false;
    Ref<Graphic> targetGraphic_;
    Color appliedTint_ = Color::white();
    bool tintApplied_ = false;
    std::uint64_t checkedGroups_ = 0, checkedRect_ = 0;
};

}  // namespace engine
