/*
 * Turns the interactable switch, the canvas groups above and the press state into one tint for the
 * target graphic. Each change of state ends in ApplyTransition, which works the tint out afresh
 * and sends it only if it differs from the last one sent. LateUpdate catches the changes that
 * reach this object without a call. tintApplied_ tells whether the current target has received a
 * tint from here.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiProps.h"

namespace engine {

void Selectable::SetInteractable(bool on) {
    if (interactable_ == on) return;
    interactable_ = on;
    // Forgets the press, so switching back on later does not show the pressed colour.
    if (!on) pointerDown_ = false;
    ApplyTransition();
}

bool Selectable::IsInteractable() const {
    return interactable_ && gameObject() && CanvasGroup::GroupsAllowInteraction(gameObject());
}

void Selectable::SetTargetGraphic(Graphic* g) {
    // The old graphic goes back to white, but only if a tint was sent to it from here.
    if (Graphic* old = targetGraphic_.get(); old && tintApplied_) old->SetTint(Color::white());
    targetGraphic_ = g;
    // Makes ApplyTransition send the tint even when it equals the one the old graphic had.
    tintApplied_ = false;
    ApplyTransition();
}

void Selectable::Awake() {
    // Like the editor does when a button is added next to an image: the object's graphic is the target.
    if (!targetGraphic_) targetGraphic_ = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyTransition(); }

void Selectable::OnDisable() {
    pointerDown_ = false;
    ApplyTransition();
}

// Canvas groups above may change interactivity without telling us: re-check when a group changed or this
// object moved in the hierarchy (its rect version then changes).
void Selectable::LateUpdate() {
    std::uint64_t groups = CanvasGroup::generation(), rect = transform()->version();
    // Without an applied tint the check goes on each frame, so a target that appears later still
    // gets its colour.
    if (groups == checkedGroups_ && rect == checkedRect_ && tintApplied_) return;
    checkedGroups_ = groups;
    checkedRect_ = rect;
    ApplyTransition();
}

void Selectable::ApplyTransition() {
    Graphic* g = targetGraphic_.get();
    if (!g) return;
    Color tint = Color::white();
    if (transition == Transition::ColorTint) {
        // Disabled wins over pressed: a press held while a group blocks interaction shows the
        // disabled colour.
        if (!IsInteractable()) tint = colors.disabledColor;
        else if (pointerDown_) tint = colors.pressedColor;
        else tint = colors.normalColor;
        // The multiplier fills all four components, so it scales alpha along with the colour.
        tint = tint * Color(colors.colorMultiplier, colors.colorMultiplier, colors.colorMultiplier, colors.colorMultiplier);
    }
    if (tintApplied_ && tint == appliedTint_) return;
    appliedTint_ = tint;
    tintApplied_ = true;
    g->SetTint(tint);
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != 0) return;
    if (IsInteractable()) {
        if (auto* es = EventSystem::current()) es->SetSelectedGameObject(gameObject());
    }
    // Recorded even when not interactable; if interaction is allowed again during the press,
    // LateUpdate brings up the pressed colour.
    pointerDown_ = true;
    ApplyTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    if (e.button != 0) return;
    // No interactable test here, so a press is also cleared on a widget that was blocked
    // meanwhile.
    pointerDown_ = false;
    ApplyTransition();
}

namespace {
}

}  // namespace engine

template <>
struct engine::EnumNames<engine::Selectable::Transition> {
    static constexpr std::array names{"None", "ColorTint"};
};

namespace engine {

const PropertyList<Selectable>& Selectable::Fields() {
    static const PropertyList<Selectable> list = PropertyList<Selectable>()
        .Field("interactable", &Selectable::interactable_)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic_)
        .Custom(
            "colors",
            [](const Selectable& s, nlohmann::json& out, const TemplateContext&) {
                out["colors"] = {{"normal", ColorToJson(s.colors.normalColor)},
                                 {"pressed", ColorToJson(s.colors.pressedColor)},
                                 {"disabled", ColorToJson(s.colors.disabledColor)},
                                 {"multiplier", s.colors.colorMultiplier}};
            },
            [](Selectable& s, const nlohmann::json& in, TemplateContext&) {
                auto it = in.find("colors");
                // A template without a "colors" object leaves the current colours as they are.
                if (it == in.end() || !it->is_object()) return;
                uiprops::Read(*it, "normal", s.colors.normalColor);
                uiprops::Read(*it, "pressed", s.colors.pressedColor);
                uiprops::Read(*it, "disabled", s.colors.disabledColor);
                uiprops::Read(*it, "multiplier", s.colors.colorMultiplier);
            });
    return list;
}
const PropertyListBase* Selectable::Properties() const { return &Fields(); }


}  // namespace engine
