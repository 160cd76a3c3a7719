#pragma once
// Lookups of template objects for the app screens: a missing object or component is logged with the screen's
// name and the path, and the caller goes on without it (a broken template must not stop the game).
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/panels/TemplateLookup.h"
#include "framework/tools/Tools.h"

namespace screens {

inline engine::GameObject* Child(const char* screen, engine::GameObject* root, const std::string& path) {
    return Zelt::TemplateChild(screen, root, path);
}

template <class T>
T* ComponentAt(const char* screen, engine::GameObject* root, const std::string& path) {
    return Zelt::TemplateComponentAt<T>(screen, root, path);
}

// The language text `id` written into the text at `path`.
inline void SetLanguageText(const char* screen, engine::GameObject* root, const std::string& path, int id) {
    if (auto* t = ComponentAt<engine::Text>(screen, root, path)) t->SetText(Zelt::Tools::GetLanguage(id));
}

// A click handler on the button at `path`.
template <class F>
engine::Button* OnClick(const char* screen, engine::GameObject* root, const std::string& path, F&& fn) {
    auto* b = ComponentAt<engine::Button>(screen, root, path);
    if (b) b->onClick.AddListener(std::forward<F>(fn));
    return b;
}

}  // namespace screens
