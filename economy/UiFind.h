#pragma once
// Child lookups of the economy's windows and rows: a missing child or component is a template fault, logged
// with the owner's name, and the caller goes on without it.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/panels/Args.h"
#include "framework/panels/TemplateLookup.h"

namespace economy {

inline engine::GameObject* Child(const char* owner, engine::GameObject* root, const std::string& path) {
    return Zelt::TemplateChild(owner, root, path);
}

template <class T>
T* ComponentAt(const char* owner, engine::GameObject* root, const std::string& path) {
    return Zelt::TemplateComponentAt<T>(owner, root, path);
}

// Opens a panel of another screen by its registered type name; until that screen exists the jump is only
// logged (as a warning naming `owner`).
void OpenByName(const char* owner, const std::string& name, engine::Args args = {});

// Chinese, Simplified or Traditional Chinese: the players who see the "cn" art.
bool IsChinese(int languageCode);

}  // namespace economy
