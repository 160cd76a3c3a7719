#pragma once
// GameObjects: named, activatable nodes of the scene tree; each carries a RectTransform and components.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"

namespace engine {

class Scene;

class GameObject : public Object {
public:
    // Creates an object under `parent` (last child), or at the scene root when parent is null.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::string tag = "Untagged";
    int layer = 5;  // the UI layer

    // --- Activation ---
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // --- Hierarchy ---
    RectTransform* transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    void SetParent(GameObject* parent, bool keepWorld = true);
    const std::vector<GameObject*>& children() const { return children_; }
    int childCount() const { return int(children_.size()); }
    GameObject* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    // Relative path lookup "a/b/c" (inactive objects included, as the engine's transform lookups do).
    GameObject* Find(std::string_view path) const;
    // "Root/child/grandchild" from the scene root.
    std::string Path() const;
    Scene* scene() const { return scene_; }

    // --- Components ---
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Through the component registry ("Image", "Button", a game type name); null (logged) when unknown.
    Component* AddComponentByName(std::string_view typeName);
    // Attaches a component made elsewhere (the template builder, a registry factory).
    Component* AddComponentInstance(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Self first, then up the parents.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* g = this; g; g = g->parent_)
            if (includeInactive || g->activeInHierarchy())
                if (auto* t = g->GetComponent<T>()) return t;
        return nullptr;
    }
    // Depth-first pre-order, this object included.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(this, includeInactive, out);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    friend class RectTransform;
    friend struct detail::Lifecycle;
    friend void Destroy(Object*);
    friend void DestroyImmediate(Object*);
    GameObject(std::string name, Scene* scene);
    void Attach(std::unique_ptr<Component> c);
    template <class T>
    static void CollectInChildren(const GameObject* g, bool includeInactive, std::vector<T*>& out) {
        if (!includeInactive && !g->activeInHierarchy()) return;
        for (auto& c : g->components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (auto* ch : g->children_) CollectInChildren<T>(ch, includeInactive, out);
    }

    std::string name_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;  // cached; kept up to date by SetActive and SetParent
    Scene* scene_ = nullptr;
    GameObject* parent_ = nullptr;
    RectTransform* transform_ = nullptr;
    std::vector<GameObject*> children_;  // owned through the scene (freed by destruction)
    std::vector<std::unique_ptr<Component>> components_;
};

// A copy of `original` (components through their properties, internal references remapped), named
// "<name>(Clone)" and placed as the last child of `parent` (scene root when null). Components wake during
// the call, so listeners added in Awake exist when it returns.
GameObject* Instantiate(const GameObject* original, GameObject* parent = nullptr, bool keepWorld = false);
// First active object with this name, or a path "A/B/C" from the scene root ("/A/B" also accepted).
GameObject* FindObject(std::string_view nameOrPath);
// The one scene component of type T (active objects), or null.
template <class T>
T* FindObjectOfType();

}  // namespace engine
