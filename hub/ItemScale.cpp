#include "hub/ItemScale.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "hub/RoomMoveItem.h"

void ItemScale::Awake() {
    engine::RectTransform* btn = transform()->parent();
    engine::RectTransform* root = btn ? btn->parent() : nullptr;
    targetTrans = root;
    targetItem = root ? root->gameObject()->GetComponent<RoomMoveItem>() : nullptr;
    baseScale = root && root->gameObject()->name() == "RoomRole(Clone)" ? 0.8f : 1.0f;
    minScale = baseScale - scaleRange;
    maxScale = baseScale + scaleRange;
}

void ItemScale::OnDrag(engine::PointerEventData& e) {
    engine::RectTransform* target = targetTrans.get();
    if (!target) return;
    float d = e.delta.y;  // screen pixels, up is positive; sideways movement does not count
    engine::Vector3 s = target->localScale();
    RoomMoveItem* item = targetItem.get();
    bool flipped = item ? item->isTurn : s.x < 0;
    if (!flipped) {
        if ((d > 0 && s.x < minScale) || (d < 0 && s.x > maxScale)) return;
        float grow = -d * scaleRate;
        s = {s.x + grow, s.y + grow, s.z + grow};
    } else {
        if ((d > 0 && s.x > -minScale) || (d < 0 && s.x < -maxScale)) return;
        s.x += d * scaleRate;
        s.y += -d * scaleRate;
    }
    target->SetLocalScale(s);
    ClampScale();
}

void ItemScale::ClampScale() {
    engine::RectTransform* target = targetTrans.get();
    if (!target) return;
    engine::Vector3 s = target->localScale();
    RoomMoveItem* item = targetItem.get();
    bool flipped = item ? item->isTurn : s.x < 0;
    s.x = flipped ? std::clamp(s.x, -maxScale, -minScale) : std::clamp(s.x, minScale, maxScale);
    s.y = std::clamp(s.y, minScale, maxScale);
    target->SetLocalScale(s);
}
