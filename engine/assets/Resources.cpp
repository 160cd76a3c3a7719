/*
 * Finds assets by path and type under the resource folders, loads them and caches the results in
 * one process-wide state. LoadAny looks in the cache, then calls the loader registered for the
 * type; the built-in loaders ask FilePath for a file with their extension and read it. A sprite
 * load comes back through the cache for its texture, so loading can nest. UnloadUnusedAssets and
 * UnloadAll drop cached references, while objects held elsewhere live on.
 */
#include "engine/core/FileRead.h"
#include "engine/assets/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <unordered_map>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TemplateAsset.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

bool ReadText(const std::string& file, std::string& out) {
    std::string why;
    if (ReadFileChecked(file, out, &why)) return true;
    Log::Error("Resources: " + file + ": " + why);
    return false;
}

std::string LastSegment(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<TextAsset> LoadTextAsset(std::string_view path) {
    // The first extension that exists wins: with both "x.txt" and "x.json" the .txt is loaded. If
    // that file cannot be read the load fails rather than trying the next.
    for (const char* ext : {".txt", ".json", ".bytes"}) {
        std::string file = Resources::FilePath(path, ext);
        if (file.empty()) continue;
        auto t = std::make_shared<TextAsset>();
        t->name = LastSegment(path);
        if (!ReadText(file, t->bytes)) {
            Log::Error("Resources: cannot read " + file);
            return nullptr;
        }
        return t;
    }
    return nullptr;
}

std::shared_ptr<Texture> LoadTexture(std::string_view path) {
    std::string file = Resources::FilePath(path, ".png");
    if (file.empty()) return nullptr;
    auto tex = LoadPngFile(file);  // logs why it failed
    if (tex) tex->name = LastSegment(path);
    return tex;
}

std::shared_ptr<Sprite> LoadSprite(std::string_view path) {
    // Through the cache, so the sprite and a Texture load of the same path share one picture.
    auto tex = Resources::Load<Texture>(path);
    if (!tex) return nullptr;
    auto sprite = Sprite::Create(tex, LastSegment(path));
    std::string metaFile = Resources::FilePath(path, ".sprite.json");
    if (!metaFile.empty()) {
        std::string text, error;
        if (!ReadText(metaFile, text)) error = "cannot read";
        // Read and metadata failures both end up in `error`, so one test below covers them. A
        // sprite with bad metadata is refused, while one with no metadata file is kept as created.
        if (error.empty() && !ApplySpriteMetadata(*sprite, text, error)) {}
        if (!error.empty()) {
            Log::Error("Resources: " + metaFile + ": " + error);
            return nullptr;
        }
    }
    return sprite;
}

std::shared_ptr<Material> LoadMaterial(std::string_view path) {
    std::string file = Resources::FilePath(path, ".material.json");
    if (file.empty()) return nullptr;
    std::string text, error;
    if (!ReadText(file, text)) {
        Log::Error("Resources: cannot read " + file);
        return nullptr;
    }
    auto m = Material::Parse(text, LastSegment(path), error);
    if (!m) Log::Error("Resources: " + file + ": " + error);
    return m;
}

std::shared_ptr<TemplateAsset> LoadTemplate(std::string_view path) {
    std::string file = Resources::FilePath(path, ".json");
    if (file.empty()) return nullptr;
    std::string text;
    if (!ReadText(file, text)) {
        Log::Error("Resources: cannot read " + file);
        return nullptr;
    }
    return TemplateAsset::FromText(text, std::string(path));
}

// The type is part of the key, so one path can hold a Texture and a Sprite side by side.
struct CacheKey {
    std::string path;
    std::type_index type;
    bool operator<(const CacheKey& o) const {
        if (type != o.type) return type < o.type;
        return path < o.path;
    }
};

struct ResourceState {
    std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(std::string_view)>> loaders;
    std::map<CacheKey, std::shared_ptr<void>, std::less<>> cache;
    std::string root;  // the Resources folder the cache was filled from

    ResourceState() {
        auto add = [this](std::type_index t, auto fn) {
            // Wraps a typed loader so its result converts to shared_ptr<void>; the control block
            // still destroys the real type.
            loaders[t] = [fn](std::string_view p) -> std::shared_ptr<void> { return fn(p); };
        };
        add(typeid(TextAsset), LoadTextAsset);
        add(typeid(Texture), LoadTexture);
        add(typeid(Sprite), LoadSprite);
        add(typeid(Material), LoadMaterial);
        add(typeid(TemplateAsset), LoadTemplate);
    }
};

ResourceState& State() {
    static ResourceState s;
    return s;
}

}  // namespace

std::string Resources::FilePath(std::string_view path, std::string_view extension) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos) return {};
    // Running to start == size gives a trailing slash its own empty segment, so "a/" is refused
    // like "a//b" and "../a".
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        auto seg = path.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return {};
        start = end + 1;
    }
    std::error_code ec;
    for (const std::string& root : Paths::ResourcesPaths()) {
        std::string file = root;
        file += '/';
        file += path;
        file += extension;
        // Roots are tried in order, so an earlier folder hides the same file in a later one.
        if (std::filesystem::is_regular_file(file, ec)) return file;
    }
    return {};
}

std::shared_ptr<void> Resources::LoadAny(std::type_index type, std::string_view path) {
    auto& s = State();
    // A new content folder (tests, --content) makes every cached entry stale.
    std::string root;
    // Order counts too: the same folders listed differently give another string and clear the
    // cache.
    for (const std::string& r : Paths::ResourcesPaths()) root += r + '\n';
    if (root != s.root) {
        s.cache.clear();
        s.root = std::move(root);
    }
    CacheKey key{std::string(path), type};
    // A null from an earlier failed load is a hit as well, so a missing file is not searched for
    // again until its entry is dropped.
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    auto loader = s.loaders.find(type);
    if (loader == s.loaders.end()) {
        Log::Error(std::string("Resources: no loader for type ") + type.name() + " (asked for \"" +
                   std::string(path) + "\")");
        return nullptr;
    }
    auto value = loader->second(path);
    // The loader may have filled the cache itself (a sprite loads its texture); insert after it.
    s.cache[std::move(key)] = value;
    return value;
}

void Resources::RegisterLoaderAny(std::type_index type, AnyLoader loader) {
    // Replaces an existing loader for the type; values it already cached stay.
    State().loaders[type] = std::move(loader);
}

void Resources::UnloadUnusedAssets() {
    auto& cache = State().cache;
    // Passes repeat because a sprite holds its texture. If the texture is visited first its count
    // is 2 and it stays; erasing the sprite lowers it to 1, and the next pass removes it. A count
    // of 1 means the cache is the sole owner. Null entries go too, which lets a failed path be
    // tried again.
    for (bool removed = true; removed;) {
        removed = false;
        for (auto it = cache.begin(); it != cache.end();) {
            if (!it->second || it->second.use_count() == 1) {
                it = cache.erase(it);
                removed = true;
            } else {
                ++it;
            }
        }
    }
}

void Resources::UnloadAll() { State().cache.clear(); }

// Counts remembered failures as well as objects.
std::size_t Resources::CachedCount() { return State().cache.size(); }

}  // namespace engine
