#pragma once
// Lookups of a panel's template objects: a missing object or component is a template fault, logged with the
// owner's name and the path, and the caller goes on without it (a broken template must not stop the game).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Zelt {

inline engine::GameObject* TemplateChild(const char* owner, engine::GameObject* root, const std::string& path) {
    engine::GameObject* g = root ? root->Find(path) : nullptr;
    if (!g && root) engine::Log::Error(std::string(owner) + ": the template has no \"" + path + "\"");
    return g;
}

// An empty `path` names the root itself.
template <class T>
T* TemplateComponentAt(const char* owner, engine::GameObject* root, const std::string& path) {
    engine::GameObject* g = path.empty() ? root : TemplateChild(owner, root, path);
    T* c = g ? g->GetComponent<T>() : nullptr;
    if (g && !c) engine::Log::Error(std::string(owner) + ": \"" + path + "\" lacks the component it needs");
    return c;
}

}  // namespace Zelt
