/*
 * Implements hit testing for both mask components by checking the screen point against the
 * object's own rect, and reports enabling, disabling and changes to graphic visibility through
 * uiprops::MarkChanged.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiProps.h"

namespace engine {

Rect RectMask2D::WorldClipRect() const { return RectTransformUtility::WorldBounds(transform()); }

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
    // A disabled mask has to accept the point; returning false would refuse hits on children it no
    // longer clips.
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(transform(), screenPoint);
}
void RectMask2D::OnEnable() { uiprops::MarkChanged(this); }
void RectMask2D::OnDisable() { uiprops::MarkChanged(this); }

void Mask::SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; uiprops::MarkChanged(this); }

bool Mask::IsRaycastLocationValid(Vector2 screenPoint) const {
    // Without a graphic there is no mask shape, so nothing is masked.
    if (!isActiveAndEnabled() || !gameObject()->GetComponent<Graphic>()) return true;
    // Tests the whole rect, not the graphic's drawn shape, so a point over a transparent corner
    // still passes.
    return RectTransformUtility::RectangleContainsScreenPoint(transform(), screenPoint);
}
void Mask::OnEnable() { uiprops::MarkChanged(this); }
void Mask::OnDisable() { uiprops::MarkChanged(this); }

const PropertyList<Mask>& Mask::Fields() {
    static const PropertyList<Mask> list = PropertyList<Mask>().Field("showMaskGraphic", &Mask::showMaskGraphic_);
    return list;
}
const PropertyListBase* Mask::Properties() const { return &Fields(); }

}  // namespace engine
