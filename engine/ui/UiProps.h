#pragma once
// Reading and writing widget properties in template JSON (internal to engine/ui).
// Colours: [r, g, b, a] floats or "#RRGGBB[AA]"; vectors: [x, y]; enums: their names; references: paths
// relative to the template root; sprites, textures and materials: resource paths (or, for assets that came
// from elsewhere such as a bundle, a handle valid while the asset lives, so clones share it).
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Colour.h"
#include "engine/core/Properties.h"
#include "engine/render/Text.h"
#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class TemplateContext;
class Sprite;
class Material;
struct Texture;
class GameObject;
class Component;
}  // namespace engine

// Names shared by several widgets' properties.
template <>
struct engine::EnumNames<engine::TextAnchor> {
    static constexpr std::array names{"UpperLeft",  "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                      "MiddleRight", "LowerLeft",  "LowerCenter", "LowerRight"};
};
template <>
struct engine::EnumNames<engine::FontStyle> {
    static constexpr std::array names{"Normal", "Bold", "Italic", "BoldAndItalic"};
};

namespace engine::uiprops {

nlohmann::json ToJson(Color c);
nlohmann::json ToJson(Vector2 v);
bool ParseColor(const nlohmann::json& j, Color& out);
bool ParseHexColor(std::string_view hex, Color& out);

bool Read(const nlohmann::json& in, const char* key, float& v);
bool Read(const nlohmann::json& in, const char* key, int& v);
bool Read(const nlohmann::json& in, const char* key, bool& v);
bool Read(const nlohmann::json& in, const char* key, std::string& v);
bool Read(const nlohmann::json& in, const char* key, Color& v);
bool Read(const nlohmann::json& in, const char* key, Vector2& v);

// Enums by name: the list gives the names in enum order.
template <class E>
void WriteEnum(nlohmann::json& out, const char* key, E value, std::initializer_list<const char*> names) {
    int i = int(value);
    int n = 0;
    for (const char* name : names) {
        if (n == i) { out[key] = name; return; }
        ++n;
    }
    out[key] = i;
}
template <class E>
bool ReadEnum(const nlohmann::json& in, const char* key, E& value, std::initializer_list<const char*> names) {
    auto it = in.find(key);
    if (it == in.end()) return false;
    if (it->is_number_integer()) {
        int i = it->get<int>();
        if (i >= 0 && i < int(names.size())) { value = E(i); return true; }
        return false;
    }
    if (!it->is_string()) return false;
    const std::string& s = it->get_ref<const std::string&>();
    int n = 0;
    for (const char* name : names) {
        if (s == name) { value = E(n); return true; }
        ++n;
    }
    return false;
}

// References to objects and components of the same tree.
void WriteRef(nlohmann::json& out, const char* key, const GameObject* target, const TemplateContext& ctx);
void WriteRef(nlohmann::json& out, const char* key, const Component* target, const TemplateContext& ctx);
// Resolves the path after the whole tree exists and hands the object (or its component T) to `assign`.
void ReadObjectRef(const nlohmann::json& in, const char* key, TemplateContext& ctx,
                   std::function<void(GameObject*)> assign);
template <class T>
void ReadRef(const nlohmann::json& in, const char* key, TemplateContext& ctx, Ref<T>& ref) {
    Ref<T>* slot = &ref;
    // The slot belongs to a component of the tree being built, which outlives reference resolution.
    ReadObjectRef(in, key, ctx, [slot](GameObject* g) {
        if constexpr (std::is_same_v<T, GameObject>) *slot = g;
        else *slot = g ? g->template GetComponent<T>() : nullptr;
    });
}

// Assets.
void WriteSprite(nlohmann::json& out, const char* key, const std::shared_ptr<Sprite>& s, const std::string& path);
bool ReadSprite(const nlohmann::json& in, const char* key, std::shared_ptr<Sprite>& s, std::string& path,
                const TemplateContext& ctx);
void WriteMaterial(nlohmann::json& out, const char* key, const std::shared_ptr<Material>& m, const std::string& path);
bool ReadMaterial(const nlohmann::json& in, const char* key, std::shared_ptr<Material>& m, std::string& path,
                  const TemplateContext& ctx);
void WriteTexture(nlohmann::json& out, const char* key, const std::shared_ptr<Texture>& t, const std::string& path);
bool ReadTexture(const nlohmann::json& in, const char* key, std::shared_ptr<Texture>& t, std::string& path,
                 const TemplateContext& ctx);

// An asset member and its resource path as one property: written when set, read when present.
inline void WriteAsset(nlohmann::json& o, const char* k, const std::shared_ptr<Sprite>& a, const std::string& p) { WriteSprite(o, k, a, p); }
inline void WriteAsset(nlohmann::json& o, const char* k, const std::shared_ptr<Material>& a, const std::string& p) { WriteMaterial(o, k, a, p); }
inline void WriteAsset(nlohmann::json& o, const char* k, const std::shared_ptr<Texture>& a, const std::string& p) { WriteTexture(o, k, a, p); }
inline void ReadAsset(const nlohmann::json& i, const char* k, std::shared_ptr<Sprite>& a, std::string& p, const TemplateContext& c) { ReadSprite(i, k, a, p, c); }
inline void ReadAsset(const nlohmann::json& i, const char* k, std::shared_ptr<Material>& a, std::string& p, const TemplateContext& c) { ReadMaterial(i, k, a, p, c); }
inline void ReadAsset(const nlohmann::json& i, const char* k, std::shared_ptr<Texture>& a, std::string& p, const TemplateContext& c) { ReadTexture(i, k, a, p, c); }
template <class C, class A>
auto Asset(const char* key, std::shared_ptr<A> C::*asset, std::string C::*path) {
    return [=](PropertyList<C>& list) {
        list.Custom(
            key,
            [=](const C& c, nlohmann::json& out, const TemplateContext&) {
                if (c.*asset) WriteAsset(out, key, c.*asset, c.*path);
            },
            [=](C& c, const nlohmann::json& in, TemplateContext& ctx) {
                if (in.contains(key)) ReadAsset(in, key, c.*asset, c.*path, ctx);
            });
    };
}

// Marks the scene of a component as changed in structure or rect (the renderer redraws, the layout pass runs,
// the raycast list is rebuilt).
void MarkChanged(const Component* c);
// A change that moves no rect (colour, alpha, fill): only the renderer redraws.
void MarkVisualChanged(const Component* c);

}  // namespace engine::uiprops
