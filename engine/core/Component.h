#pragma once
// Components: the behaviour attached to a GameObject, with the lifecycle hooks the frame loop calls.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"
#include <nlohmann/json_fwd.hpp>

namespace engine {

class GameObject;
class RectTransform;
class Routine;
struct RoutineHandle;
class TemplateContext;
class PropertyListBase;
template <class C>
class PropertyList;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    RectTransform* transform() const;
    const std::string& name() const;

    // Behaviours with enabled == false get no Update/LateUpdate; OnEnable/OnDisable follow it.
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // enabled and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // --- Lifecycle hooks (all optional) ---
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}

    // --- Timed routines hosted by this component (stop when it is destroyed or its object deactivated) ---
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // --- Delayed calls, keyed by a name; they die with the component ---
    void Invoke(std::string key, float delay, std::function<void()> fn);
    void InvokeRepeating(std::string key, float first, float interval, std::function<void()> fn);
    void CancelInvoke(std::string_view key);
    void CancelInvoke();  // all of this component's
    bool IsInvoking(std::string_view key) const;

    // --- Templates and cloning ---
    // The registered type name ("Image", "Button", "MakerPanel"); empty for unregistered types.
    virtual std::string_view TypeName() const { return {}; }
    // The component's property list (engine/core/Properties.h), which the two below walk; null for none.
    virtual const PropertyListBase* Properties() const { return nullptr; }
    // Properties as template JSON; references to objects are written as paths relative to `ctx`'s root.
    virtual void WriteProperties(nlohmann::json& out, const TemplateContext& ctx) const;
    // Reads properties written by WriteProperties or by hand in a template. References are resolved through
    // `ctx` after the whole tree exists (ctx.Resolve...), so forward references work.
    virtual void ReadProperties(const nlohmann::json& in, TemplateContext& ctx);

private:
    friend class GameObject;
    friend class Scene;
    friend struct detail::Lifecycle;
    GameObject* gameObject_ = nullptr;
    std::size_t sceneSlot_ = std::size_t(-1);  // index in the scene's creation-order list
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable has run and no OnDisable since
};

// Plain alias kept for readability where the game's classes are behaviours.
using Behaviour = Component;

}  // namespace engine
