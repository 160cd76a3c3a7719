/*
 * Keeps a value within its limits and mirrors it in the anchors or fill amount of the fill and
 * handle rects. A pointer position becomes a fraction of the track in UpdateDrag, then a value in
 * SetNormalizedValue, and Set clamps, stores, redraws and notifies in that order. OnPointerDown
 * must run before OnDrag, because it sets the offset_ that the drag subtracts.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiProps.h"

namespace engine {

float Slider::ClampValue(float v) const {
    // std::clamp needs its bounds in order, and min may be above max: with min 10 and max 0, 12
    // becomes 10.
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

void Slider::Set(float v, bool notify) {
    float nv = ClampValue(v);
    // Compared after clamping, so dragging on past an end fires no further events.
    if (nv == value_) return;
    value_ = nv;
    UpdateVisuals();
    // Comes last, so a listener finds the new value stored and the rects already moved.
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetMinValue(float v) {
    min_ = v;
    Set(value_, true);
    // Set redraws only when the value changes, yet new limits move the handle anyway: value 5 with
    // max raised from 10 to 20 goes from 0.5 to 0.25.
    UpdateVisuals();
}
void Slider::SetMaxValue(float v) {
    max_ = v;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    Set(value_, true);
    UpdateVisuals();
}
void Slider::SetDirection(Direction d) { direction_ = d; UpdateVisuals(); }
void Slider::SetFillRect(RectTransform* r) { fillRect_ = r; UpdateVisuals(); }
void Slider::SetHandleRect(RectTransform* r) { handleRect_ = r; UpdateVisuals(); }

float Slider::normalizedValue() const {
    if (std::fabs(max_ - min_) < 1e-12f) return 0;
    // Also holds for reversed limits: min 10, max 0 and value 8 give -2 / -10 = 0.2.
    return Clamp01((value_ - min_) / (max_ - min_));
}

void Slider::SetNormalizedValue(float n) { SetValue(Lerp(min_, max_, Clamp01(n))); }

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int ax = axis();
    if (RectTransform* fill = fillRect_.get()) {
        Image* img = fill->gameObject()->GetComponent<Image>();
        if (img && img->type() == Image::Type::Filled) {
            img->SetFillAmount(n);
        } else {
            Vector2 amin{0, 0}, amax{1, 1};
            // The fill spans from the minimum's end to the value: 0.3 gives anchors 0 to 0.3, or
            // 0.7 to 1 when reversed. The other axis is reset to its full 0 to 1.
            if (reverse()) (ax == 0 ? amin.x : amin.y) = 1 - n;
            else (ax == 0 ? amax.x : amax.y) = n;
            if (!(fill->anchorMin() == amin)) fill->SetAnchorMin(amin);
            if (!(fill->anchorMax() == amax)) fill->SetAnchorMax(amax);
        }
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 amin{0, 0}, amax{1, 1};
        // Both anchors get the same place on the axis, so the handle's anchors follow the value
        // without stretching along it.
        float a = reverse() ? 1 - n : n;
        (ax == 0 ? amin.x : amin.y) = a;
        (ax == 0 ? amax.x : amax.y) = a;
        if (!(handle->anchorMin() == amin)) handle->SetAnchorMin(amin);
        if (!(handle->anchorMax() == amax)) handle->SetAnchorMax(amax);
    }
}

void Slider::UpdateDrag(const PointerEventData& e) {
    // The anchors set in UpdateVisuals are fractions of the parent, so the pointer is measured in
    // that same rect.
    RectTransform* area = handleRect_ ? handleRect_->parent() : (fillRect_ ? fillRect_->parent() : nullptr);
    if (!area) area = transform();
    Rect r = area->rect();
    int ax = axis();
    float size = ax == 0 ? r.width : r.height;
    if (size <= 0) return;
    auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position);
    if (!local) return;
    // Subtracting r.min() turns a pivot-relative point into a distance from the lower edge: width
    // 200, centred pivot and local x 50 give 150, so 0.75.
    Vector2 p = *local - r.min() - offset_;
    float v = Clamp01((ax == 0 ? p.x : p.y) / size);
    SetNormalizedValue(reverse() ? 1 - v : v);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    Selectable::OnPointerDown(e);
    offset_ = {};
    // Pressing the handle keeps the finger's offset from its centre, so the value does not jump.
    RectTransform* handle = handleRect_.get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(handle, e.pressPosition)) {
        if (auto local = RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, e.pressPosition))
            offset_ = *local - handle->rect().center();
        // A press on the handle leaves the value alone until the first drag.
        return;
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != 0 || !isActiveAndEnabled() || !IsInteractable()) return;
    UpdateDrag(e);
}

namespace {
}

}  // namespace engine

template <>
struct engine::EnumNames<engine::Slider::Direction> {
    static constexpr std::array names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};

namespace engine {

const PropertyList<Slider>& Slider::Fields() {
    static const PropertyList<Slider> list = PropertyList<Slider>(Selectable::Fields())
        .Field("minValue", &Slider::min_)
        .Field("maxValue", &Slider::max_)
        .Field("wholeNumbers", &Slider::wholeNumbers_)
        .Field("value", &Slider::value_)
        .Then([](Slider& s) { s.value_ = s.ClampValue(s.value_); })
        .Field("direction", &Slider::direction_)
        .Field("fillRect", &Slider::fillRect_)
        .Field("handleRect", &Slider::handleRect_);
    return list;
}
const PropertyListBase* Slider::Properties() const { return &Fields(); }


}  // namespace engine
