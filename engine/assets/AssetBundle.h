#pragma once
// Asset bundles: packed groups of sprites, textures, text assets and materials, found by asset name and
// type. A bundle file holds an 8-byte header the reader skips unread, then the bundle data to the end of
// the file; docs/content.md gives the layout. Bundles are read by the framework's loader from the
// streaming-assets folders ("<lower-case bundle name>.bytes") and packed at build time by bundle-packer.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/Material.h"
#include "engine/assets/Sprite.h"
#include "engine/assets/TextAsset.h"
#include "engine/render/Texture.h"

namespace engine {

// What an entry of a bundle holds. Stored as one byte; the values are part of the file format.
enum class BundleAssetKind : std::uint8_t {
    Image = 1,     // PNG data, with optional sprite metadata; loads as Sprite or Texture
    Text = 2,      // raw bytes; loads as TextAsset
    Material = 3,  // ".material.json" text; loads as Material
};

class AssetBundle {
public:
    // Bytes before the bundle data in a bundle file.
    static constexpr std::size_t kFileHeaderSize = 8;

    // --- Opening ---
    // Reads the file and the bundle data from `offset` on. Null when the file is missing or unreadable;
    // an empty bundle (with a logged reason) when the file is shorter than the offset or its data is
    // damaged.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, std::size_t offset = kFileHeaderSize);
    // Bundle data (no file header) held in memory; never null: damaged data gives an empty bundle with a
    // logged reason naming `sourceForLog`.
    static std::shared_ptr<AssetBundle> LoadFromMemory(std::span<const std::uint8_t> data,
                                                       std::string sourceForLog = "memory");
    // "<lower-case bundle name>.bytes" (ASCII letters lowered; '/' keeps sub-folders: "item/10001.bytes").
    // Empty for a name that could leave the folder (empty, absolute, or with "." or ".." segments).
    static std::string FileNameFor(std::string_view bundleName);
    // The first streaming-assets folder (Paths::StreamingAssetsPaths()) holding the bundle's file; empty
    // when none does.
    static std::string FindFile(std::string_view bundleName);

    // --- Assets ---
    // The asset of type T (Sprite, Texture, TextAsset or Material) named `name`; null when there is none,
    // the bundle is unloaded, or the asset's data is damaged (logged). Repeated calls give the same object.
    template <class T>
    std::shared_ptr<T> LoadAsset(std::string_view name);
    bool Contains(std::string_view name) const;
    // Asset names in stored (sorted) order, each once.
    std::vector<std::string> GetAllAssetNames() const;
    // Drops the bundle's data. With `unloadAllLoadedObjects` the assets already taken from it are released
    // too: their textures are emptied (0 x 0) so nothing draws them any more; otherwise they stay usable.
    void Unload(bool unloadAllLoadedObjects);
    bool unloaded() const { return unloaded_; }
    // True when the bundle holds no assets (damaged data, or packed from an empty folder).
    bool empty() const { return entries_.empty(); }
    const std::string& source() const { return source_; }

    AssetBundle() = default;
    ~AssetBundle();
    AssetBundle(const AssetBundle&) = delete;
    AssetBundle& operator=(const AssetBundle&) = delete;

private:
    struct Entry {
        std::string name;
        BundleAssetKind kind;
        std::size_t metaOffset = 0, metaSize = 0;
        std::size_t dataOffset = 0, dataSize = 0;
        // What has been handed out (kept so repeated loads share one object).
        TexturePtr texture;
        SpritePtr sprite;
        TextAssetPtr text;
        MaterialPtr material;
        bool failed = false;        // damaged asset data, already logged
        bool spriteFailed = false;  // damaged sprite metadata, already logged
    };
    const Entry* Find(std::string_view name, BundleAssetKind kind) const;
    Entry* Find(std::string_view name, BundleAssetKind kind);
    TexturePtr LoadTexture(std::string_view name);
    SpritePtr LoadSprite(std::string_view name);
    TextAssetPtr LoadText(std::string_view name);
    MaterialPtr LoadMaterial(std::string_view name);
    bool Parse(std::string& error);
    static std::shared_ptr<AssetBundle> FromBytes(std::vector<std::uint8_t> data, std::string source);

    std::string source_;
    std::vector<std::uint8_t> data_;
    std::vector<Entry> entries_;  // sorted by (name, kind)
    bool unloaded_ = false;
};
using AssetBundlePtr = std::shared_ptr<AssetBundle>;

template <class T>
std::shared_ptr<T> AssetBundle::LoadAsset(std::string_view name) {
    if constexpr (std::is_same_v<T, Sprite>) return LoadSprite(name);
    else if constexpr (std::is_same_v<T, Texture>) return LoadTexture(name);
    else if constexpr (std::is_same_v<T, TextAsset>) return LoadText(name);
    else if constexpr (std::is_same_v<T, Material>) return LoadMaterial(name);
    else static_assert(sizeof(T) == 0, "bundles hold Sprite, Texture, TextAsset and Material assets");
}

// --- Packing (the bundle-packer program and tests) ---
struct BundleEntrySource {
    std::string name;
    BundleAssetKind kind;
    std::string meta;                 // sprite metadata JSON for images; empty otherwise
    std::vector<std::uint8_t> data;
};
// Bundle data (no file header) for these entries, sorted by (name, kind). Duplicate (name, kind) pairs
// are an error: false with `error` set.
bool EncodeBundle(std::vector<BundleEntrySource> entries, std::vector<std::uint8_t>& out, std::string& error);
// The whole bundle file (header and data) for the files directly inside `folder`, checked as the reader
// would load them: "x.png" (+ "x.sprite.json") -> image "x"; "x.material.json" -> material "x";
// "x.txt", "x.json", "x.bytes" -> text "x". Hidden files are skipped; any other file is an error.
bool PackBundleFolder(const std::string& folder, std::vector<std::uint8_t>& out, std::string& error);

}  // namespace engine
