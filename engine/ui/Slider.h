/*
 * Declares the slider's state and the small helpers that let one code path serve all four
 * directions: axis() picks x or y, and reverse() flips the fraction. Public value setters go
 * through Set, which differs only in whether listeners are told. Fill and handle are optional, and
 * without them the value still works.
 */
#pragma once
// Slider: a value between min and max set by pressing or dragging along its track, shown by a fill rect and a
// handle rect. on-value-changed fires only when the value changes.
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    // The first word names the end where min lies.
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    std::string_view TypeName() const override { return "Slider"; }

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    // For syncing the slider from code without setting off its own listeners.
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float n);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);
    RectTransform* fillRect() const { return fillRect_.get(); }
    void SetFillRect(RectTransform* r);
    RectTransform* handleRect() const { return handleRect_.get(); }
    void SetHandleRect(RectTransform* r);
    UIEvent<float> onValueChanged;

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    // Dropping the threshold lets small movements on the track count as a drag.
    void OnInitializePotentialDrag(PointerEventData& e) override { e.useDragThreshold = false; }
    // Template loading fills the members without redrawing, so the rects are brought in line here.
    void Start() override { UpdateVisuals(); }

    // The template properties (engine/core/Properties.h).
    static const PropertyList<Slider>& Fields();
    const PropertyListBase* Properties() const override;

private:
    void Set(float v, bool notify);
    float ClampValue(float v) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& e);
    int axis() const { return (direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft) ? 0 : 1; }
    bool reverse() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fillRect_, handleRect_;
    // Pointer distance from the handle's centre at the press; zero after a press on the track.
    Vector2 offset_{};
};

}  // namespace engine
