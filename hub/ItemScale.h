#pragma once
// ItemScale: the scale handle on an element's corner ("Btn/rightdown"). Dragging it down enlarges the element
// and dragging it up shrinks it, by 0.0016 per screen pixel of vertical movement, within 0.2 of its base scale
// (1, or 0.8 for the hub's role elements named "RoomRole(Clone)"); a flipped element stays flipped.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class RectTransform;
}
class RoomMoveItem;

class ItemScale : public engine::Component, public engine::IDragHandler {
public:
    std::string_view TypeName() const override { return "ItemScale"; }

    engine::Ref<engine::RectTransform> targetTrans;  // the element root (handle -> "Btn" -> element)
    float baseScale = 1;
    float scaleRange = 0.2f;
    float scaleRate = 0.0016f;
    engine::Ref<RoomMoveItem> targetItem;
    float minScale = 0.8f;
    float maxScale = 1.2f;

    void Awake() override;
    void OnDrag(engine::PointerEventData& e) override;

private:
    void ClampScale();
};
