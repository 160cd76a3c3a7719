#pragma once
// Resources: what the game loads by path from the content pack's Resources folder, then the build's
// generated one (Paths::ResourcesPaths()). A path has no extension; the type asked for picks the file:
//   TextAsset      "<path>.txt", else "<path>.json", else "<path>.bytes" (raw bytes)
//   TemplateAsset  "<path>.json", parsed once; the caller instantiates it (core's template builder)
//   Sprite         "<path>.png" plus optional "<path>.sprite.json"
//   Texture        "<path>.png"
//   Material       "<path>.material.json"
// Other modules add types with RegisterLoader (audio clips: ".wav").
//
// Results are cached by (path, type) and shared: a second Load gives the same object. A missing resource
// gives null, also cached, until UnloadUnusedAssets. Nothing is logged for a missing file (callers decide);
// a file that exists but cannot be read as the type asked for is logged as an error naming it.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class Resources {
public:
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAny(typeid(T), path));
    }

    // Adds (or replaces) the loader of type T. The loader gets the resource path as asked for and returns
    // the asset or null; FilePath finds its file.
    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(std::string_view path)> loader) {
        RegisterLoaderAny(typeid(T), [loader = std::move(loader)](std::string_view path) -> std::shared_ptr<void> {
            return loader(path);
        });
    }
    // The file "<root>/<path><extension>" when it is a regular file; empty when it is absent or when the
    // path could leave the root (absolute, or with "." or ".." segments).
    static std::string FilePath(std::string_view path, std::string_view extension);

    // Drops cached entries nothing else holds (and the cached misses), repeating until none is left, so an
    // unused sprite releases its texture in the same call.
    static void UnloadUnusedAssets();
    // Drops the whole cache (assets already handed out stay valid where they are held).
    static void UnloadAll();
    // Number of cached entries, misses included.
    static std::size_t CachedCount();

private:
    using AnyLoader = std::function<std::shared_ptr<void>(std::string_view path)>;
    static std::shared_ptr<void> LoadAny(std::type_index type, std::string_view path);
    static void RegisterLoaderAny(std::type_index type, AnyLoader loader);
};

}  // namespace engine
