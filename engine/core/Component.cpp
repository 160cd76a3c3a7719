/*
 * Links a component's enabled flag to the Lifecycle calls and forwards property reading and
 * writing to its property list. A component without an object has a null transform and an empty
 * name.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Properties.h"

namespace engine {

Component::Component() = default;
Component::~Component() { detail::Lifecycle::Forget(this); }

RectTransform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::name() const {
    // Static, so the returned reference outlives the call.
    static const std::string empty;
    return gameObject_ ? gameObject_->name() : empty;
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    // Set before Lifecycle is called, so code reached from there sees the new value. On an
    // inactive object or one pending destruction, only the flag changes.
    enabled_ = on;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || IsDestroyPending()) return;
    if (on) {
        if (!awoken_) return;  // wakes with its object (templates being built)
        detail::Lifecycle::Enable(this);
    } else {
        detail::Lifecycle::Disable(this);
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::WriteProperties(nlohmann::json& out, const TemplateContext& ctx) const {
    // A type without a property list leaves `out` untouched.
    if (const PropertyListBase* list = Properties()) list->Write(*this, out, ctx);
}
void Component::ReadProperties(const nlohmann::json& in, TemplateContext& ctx) {
    if (const PropertyListBase* list = Properties()) list->Read(*this, in, ctx);
}

}  // namespace engine
