#pragma once
// Button: a click calls its on-click listeners, unless it is not interactable (it still takes the tap).
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    std::string_view TypeName() const override { return "Button"; }
    UIEvent<> onClick;

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
