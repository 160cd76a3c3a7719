/*
 * Converts widget values to and from template JSON. Plain values go through the property codecs,
 * and object references are stored as paths that the template context resolves. Assets are stored
 * by resource path, or by a handle looked up in a process-wide table when they have no path.
 * Readers leave a value alone when its key is missing, and report bad references and assets
 * through the context's Error.
 */
#include "engine/ui/UiProps.h"

#include <cstdio>
#include <map>

#include "engine/assets/Material.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/Texture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Layout.h"

namespace engine::uiprops {

namespace {
// Appending avoids a false -Warray-bounds of GCC 12 on chains of string operator+.
std::string Join(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (auto p : parts) out.append(p);
    return out;
}
}  // namespace

nlohmann::json ToJson(Color c) { return ColorToJson(c); }
nlohmann::json ToJson(Vector2 v) { return nlohmann::json::array({v.x, v.y}); }

bool ParseColor(const nlohmann::json& j, Color& out) { return engine::ParseColorJson(j, kTemplateColors, out); }
bool ParseHexColor(std::string_view hex, Color& out) { return engine::ParseColor(hex, kTemplateColors, out); }

namespace {
// The property lists' codecs, for helpers that read one member by hand.
template <class T>
bool ReadMember(const nlohmann::json& in, const char* key, T& v) {
    // A missing key returns false without touching v, so the caller's default stands. Otherwise
    // the codec decides whether the value is acceptable.
    auto it = in.find(key);
    return it != in.end() && PropertyCodec<T>::Read(*it, v);
}
}  // namespace

bool Read(const nlohmann::json& in, const char* key, float& v) { return ReadMember(in, key, v); }
bool Read(const nlohmann::json& in, const char* key, int& v) { return ReadMember(in, key, v); }
bool Read(const nlohmann::json& in, const char* key, bool& v) { return ReadMember(in, key, v); }
bool Read(const nlohmann::json& in, const char* key, std::string& v) { return ReadMember(in, key, v); }
bool Read(const nlohmann::json& in, const char* key, Color& v) { return ReadMember(in, key, v); }
bool Read(const nlohmann::json& in, const char* key, Vector2& v) { return ReadMember(in, key, v); }

// The target is written as a path rather than a pointer, so the tree built from this JSON can find
// its own object there.
void WriteRef(nlohmann::json& out, const char* key, const GameObject* target, const TemplateContext& ctx) {
    out[key] = ctx.PathOf(target);
}
void WriteRef(nlohmann::json& out, const char* key, const Component* target, const TemplateContext& ctx) {
    out[key] = ctx.PathOf(target);
}
// Only passes the path and callback on; per the header, assign runs once the whole tree exists, so
// whatever it captures must live until then.
void ReadObjectRef(const nlohmann::json& in, const char* key, TemplateContext& ctx,
                   std::function<void(GameObject*)> assign) {
    auto it = in.find(key);
    if (it == in.end()) return;
    if (!it->is_string()) {
        ctx.Error(Join({"property \"", key, "\" must be a path"}));
        return;
    }
    std::string path = it->get<std::string>();
    // An empty path means no reference: assign is not called and the member keeps the value it
    // had.
    if (path.empty()) return;
    ctx.ResolvePath(std::move(path), std::move(assign));
}

// --- Assets ---
namespace {
// Assets that have no resource path (from a bundle, made by code) are written as a handle, so a clone made
// through properties shares the very asset.
std::map<std::string, std::weak_ptr<void>>& Handles() {
    // Weak pointers, so the table does not keep an asset alive after its last owner lets go.
    static std::map<std::string, std::weak_ptr<void>> h;
    return h;
}
// The key is built from the kind and the address, such as "#sprite:" followed by the pointer, so
// writing the same asset again gives the same key and reuses its entry.
std::string HandleFor(const char* kind, const std::shared_ptr<void>& p) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "#%s:%p", kind, p.get());
    auto& h = Handles();
    // Expired entries are swept only once the table holds more than 256, which spares most calls
    // the scan. Live entries stay, so the table can grow past that number.
    if (h.size() > 256) std::erase_if(h, [](const auto& kv) { return kv.second.expired(); });
    h[buf] = p;
    return buf;
}
std::shared_ptr<void> FromHandle(const std::string& key) {
    auto& h = Handles();
    auto it = h.find(key);
    // An unknown handle and one whose asset has been freed both give null.
    return it == h.end() ? nullptr : it->second.lock();
}

// A null asset writes no key at all, and ReadAsset takes a missing key as "leave unchanged". A
// resource path is preferred to a handle because it still means something after the asset is
// freed.
template <class T>
void WriteAsset(nlohmann::json& out, const char* key, const std::shared_ptr<T>& a, const std::string& path,
                const char* kind) {
    if (!a) return;
    out[key] = path.empty() ? HandleFor(kind, a) : path;
}

// Returns true when the member was set or deliberately cleared. A missing key or a value of the
// wrong type returns false and changes nothing; an asset that cannot be found returns false with
// both the pointer and the path emptied.
template <class T>
bool ReadAsset(const nlohmann::json& in, const char* key, std::shared_ptr<T>& a, std::string& path,
               const TemplateContext& ctx, const char* kind) {
    auto it = in.find(key);
    if (it == in.end()) return false;
    // Null, like the empty string further down, clears the asset and counts as success.
    if (it->is_null()) {
        a.reset();
        path.clear();
        return true;
    }
    if (!it->is_string()) {
        ctx.Error(Join({"property \"", key, "\" must be a resource path"}));
        return false;
    }
    std::string p = it->get<std::string>();
    if (p.empty()) {
        a.reset();
        path.clear();
        return true;
    }
    if (p[0] == '#') {
        a = std::static_pointer_cast<T>(FromHandle(p));
        // With the path empty, a later WriteAsset writes a handle again.
        path.clear();
        if (!a) ctx.Error(Join({kind, " no longer exists: ", p}));
        return bool(a);
    }
    a = Resources::Load<T>(p);
    if (!a) {
        ctx.Error(Join({kind, " not found: \"", p, "\""}));
        path.clear();
        return false;
    }
    // Stored only after the load succeeded, so a non-empty path goes with a loaded asset.
    path = p;
    return true;
}
}  // namespace

void WriteSprite(nlohmann::json& out, const char* key, const std::shared_ptr<Sprite>& s, const std::string& path) {
    WriteAsset(out, key, s, path, "sprite");
}
bool ReadSprite(const nlohmann::json& in, const char* key, std::shared_ptr<Sprite>& s, std::string& path,
                const TemplateContext& ctx) {
    return ReadAsset(in, key, s, path, ctx, "sprite");
}
void WriteMaterial(nlohmann::json& out, const char* key, const std::shared_ptr<Material>& m, const std::string& path) {
    WriteAsset(out, key, m, path, "material");
}
bool ReadMaterial(const nlohmann::json& in, const char* key, std::shared_ptr<Material>& m, std::string& path,
                  const TemplateContext& ctx) {
    return ReadAsset(in, key, m, path, ctx, "material");
}
void WriteTexture(nlohmann::json& out, const char* key, const std::shared_ptr<Texture>& t, const std::string& path) {
    WriteAsset(out, key, t, path, "texture");
}
bool ReadTexture(const nlohmann::json& in, const char* key, std::shared_ptr<Texture>& t, std::string& path,
                 const TemplateContext& ctx) {
    return ReadAsset(in, key, t, path, ctx, "texture");
}

// Does nothing for a null component or one that is not in a scene, so setters can call it while an
// object is still being built.
void MarkChanged(const Component* c) {
    if (c && c->gameObject() && c->gameObject()->scene()) c->gameObject()->scene()->MarkChanged();
}

void MarkVisualChanged(const Component* c) {
    if (c && c->gameObject() && c->gameObject()->scene()) c->gameObject()->scene()->MarkVisualChanged();
}

}  // namespace engine::uiprops
