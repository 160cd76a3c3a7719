#pragma once
// Templates: object trees as JSON, built under a parent; and the context that carries references.
//
//   { "name": "Panel", "active": true,
//     "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5], "anchoredPosition": [0, 0],
//               "sizeDelta": [0, 0], "scale": [1, 1, 1], "rotation": 0 },
//     "components": [ { "type": "Image", "sprite": "UI/panel" },
//                     { "type": "Button", "target": "Frame/Icon" } ],
//     "children": [ { "name": "Frame", "children": [ { "name": "Icon" } ] } ] }
//
// References are paths relative to the template's root ("Frame/Icon"; "." is the root itself). They are
// resolved after the whole tree exists, so a component may name an object that comes later in the file.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"

namespace engine {

class TemplateContext {
public:
    explicit TemplateContext(std::string templatePath = {});
    ~TemplateContext();
    TemplateContext(const TemplateContext&) = delete;

    // The resource path (or a description) of the template, for error messages.
    const std::string& templatePath() const { return path_; }
    // The root of the tree being read or written.
    GameObject* root() const { return root_; }
    // While reading: the object whose component properties are being read.
    GameObject* current() const { return current_; }

    // --- Reading: references resolve after the whole tree is built ---
    // `assign` gets the object at `path`; when nothing is there an error naming the template is logged and
    // `assign` is not called (the field keeps its default). An empty path is no reference.
    void ResolvePath(std::string path, std::function<void(GameObject*)> assign);
    template <class T>
    void ResolveComponent(std::string path, std::function<void(T*)> assign) {
        std::string p = path;
        ResolvePath(std::move(path), [this, p, assign = std::move(assign)](GameObject* g) {
            if (T* t = g->GetComponent<T>()) assign(t);
            else MissingComponent(p, typeid(T).name());
        });
    }
    // Fills a field (raw pointer or Ref) with the object or component at `path`.
    template <class T>
    void Resolve(std::string path, Ref<T>& field) {
        Resolve<T>(std::move(path), [&field](T* t) { field = t; });
    }
    template <class T>
    void Resolve(std::string path, T*& field) {
        Resolve<T>(std::move(path), [&field](T* t) { field = t; });
    }
    template <class T>
    void Resolve(std::string path, std::function<void(T*)> assign) {
        if constexpr (std::is_base_of_v<GameObject, T>)
            ResolvePath(std::move(path), [assign = std::move(assign)](GameObject* g) { assign(g); });
        else
            ResolveComponent<T>(std::move(path), std::move(assign));
    }
    // Logs `message` as an error naming the template (and the current object when there is one).
    void Error(std::string_view message) const;

    // --- Writing ---
    // The path of `target` relative to the root ("." for the root, "" for null). Targets outside the tree
    // are written as scene paths ("/CanvasRoot/Canvas/X"), or kept by identity while cloning.
    std::string PathOf(const GameObject* target) const;
    std::string PathOf(const Component* target) const;

    // --- Used by the builder ---
    void SetRoot(GameObject* root) { root_ = root; }
    void SetCurrent(GameObject* current) { current_ = current; }
    void KeepExternalsByIdentity();    // cloning: references leaving the tree stay on the same object
    void ShareExternals(const TemplateContext& writer);
    void ResolveAll();

private:
    void MissingComponent(const std::string& path, const char* type) const;
    GameObject* Lookup(const std::string& path) const;
    std::string path_;
    GameObject* root_ = nullptr;
    GameObject* current_ = nullptr;
    struct Pending {
        std::string path;
        std::string from;  // object path of the referencing component, for errors
        std::function<void(GameObject*)> assign;
    };
    std::vector<Pending> pending_;
    bool byIdentity_ = false;
    std::shared_ptr<std::vector<Ref<GameObject>>> externals_;
};

class Template {
public:
    // Parses template text; a malformed text logs an error naming `templatePath` and returns false.
    static bool Parse(std::string_view text, std::string_view templatePath, nlohmann::json& out);
    // Builds `tree` under `parent` (the scene root when null) as its last child named "<name>(Clone)".
    // Components read their properties, references resolve, then everything active wakes (Awake, OnEnable)
    // before this returns. An unknown component type or a failed reference is logged with the template path
    // and the rest is built. Null only when `tree` is not a template object.
    static GameObject* Instantiate(const nlohmann::json& tree, GameObject* parent, std::string_view templatePath);
    static GameObject* InstantiateText(std::string_view text, GameObject* parent, std::string_view templatePath);
    // The object tree as template JSON (components through WriteProperties).
    static void Write(const GameObject* root, nlohmann::json& out);
    static void Write(const GameObject* root, nlohmann::json& out, TemplateContext& ctx);
    // Builds with a caller's context (Instantiate of an object shares the writer's externals).
    static GameObject* Build(const nlohmann::json& tree, GameObject* parent, TemplateContext& ctx, bool cloneName);
};

}  // namespace engine
