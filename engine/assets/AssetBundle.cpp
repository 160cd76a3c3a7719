#include "engine/core/FileRead.h"
#include "engine/assets/AssetBundle.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "engine/assets/BundleFormat.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"

namespace engine {
namespace {

// Reads little-endian values from a byte range, refusing to run past its end.
class Reader {
public:
    Reader(const std::uint8_t* p, std::size_t n) : p_(p), n_(n) {}
    std::size_t pos() const { return pos_; }
    std::size_t remaining() const { return n_ - pos_; }
    bool Skip(std::size_t n) {
        if (remaining() < n) return false;
        pos_ += n;
        return true;
    }
    bool U8(std::uint8_t& v) {
        if (remaining() < 1) return false;
        v = p_[pos_++];
        return true;
    }
    bool U32(std::uint32_t& v) {
        if (remaining() < 4) return false;
        v = std::uint32_t(p_[pos_]) | std::uint32_t(p_[pos_ + 1]) << 8 | std::uint32_t(p_[pos_ + 2]) << 16 |
            std::uint32_t(p_[pos_ + 3]) << 24;
        pos_ += 4;
        return true;
    }
    // A length-prefixed block: its offset and size, skipped over.
    bool Block(std::size_t& offset, std::size_t& size) {
        std::uint32_t len;
        if (!U32(len) || len > remaining()) return false;
        offset = pos_;
        size = len;
        pos_ += len;
        return true;
    }

private:
    const std::uint8_t* p_;
    std::size_t n_;
    std::size_t pos_ = 0;
};

bool IsKnownKind(std::uint8_t k) {
    return k == std::uint8_t(BundleAssetKind::Image) || k == std::uint8_t(BundleAssetKind::Text) ||
           k == std::uint8_t(BundleAssetKind::Material);
}

}  // namespace

AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, std::size_t offset) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    std::vector<std::uint8_t> bytes;
    std::string why;
    if (!ReadFileChecked(path, bytes, &why)) {
        Log::Error("AssetBundle: " + path + ": " + why);
        return nullptr;
    }
    if (bytes.size() < offset) {
        Log::Error("AssetBundle: " + path + ": file of " + std::to_string(bytes.size()) +
                   " bytes is shorter than its " + std::to_string(offset) + "-byte header; the bundle is empty");
        auto b = std::make_shared<AssetBundle>();
        b->source_ = path;
        return b;
    }
    bytes.erase(bytes.begin(), bytes.begin() + std::ptrdiff_t(offset));
    return FromBytes(std::move(bytes), path);
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::span<const std::uint8_t> data, std::string sourceForLog) {
    return FromBytes(std::vector<std::uint8_t>(data.begin(), data.end()), std::move(sourceForLog));
}

std::shared_ptr<AssetBundle> AssetBundle::FromBytes(std::vector<std::uint8_t> data, std::string source) {
    auto b = std::make_shared<AssetBundle>();
    b->source_ = std::move(source);
    b->data_ = std::move(data);
    std::string error;
    if (!b->Parse(error)) {
        Log::Error("AssetBundle: " + b->source_ + ": " + error + "; the bundle is empty");
        b->entries_.clear();
        b->data_.clear();
        b->data_.shrink_to_fit();
    }
    return b;
}

bool AssetBundle::Parse(std::string& error) {
    Reader r(data_.data(), data_.size());
    if (!r.Skip(sizeof(bundle_format::kMagic)) ||
        std::memcmp(data_.data(), bundle_format::kMagic, sizeof(bundle_format::kMagic)) != 0) {
        error = "not bundle data (bad magic)";
        return false;
    }
    std::uint32_t version = 0, count = 0;
    if (!r.U32(version) || !r.U32(count)) {
        error = "truncated bundle header";
        return false;
    }
    if (version != bundle_format::kVersion) {
        error = "unsupported bundle version " + std::to_string(version);
        return false;
    }
    // Each entry takes at least its fixed fields, so a count beyond that cannot be honest.
    if (count > r.remaining() / bundle_format::kMinEntrySize) {
        error = "entry count " + std::to_string(count) + " exceeds the data";
        return false;
    }
    entries_.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        Entry e;
        std::size_t nameOff, nameSize;
        std::uint8_t kind;
        if (!r.Block(nameOff, nameSize) || !r.U8(kind) || !r.Block(e.metaOffset, e.metaSize) ||
            !r.Block(e.dataOffset, e.dataSize)) {
            error = "entry " + std::to_string(i) + " runs past the end of the data";
            return false;
        }
        if (nameSize == 0) {
            error = "entry " + std::to_string(i) + " has no name";
            return false;
        }
        if (!IsKnownKind(kind)) {
            error = "entry " + std::to_string(i) + " has unknown kind " + std::to_string(kind);
            return false;
        }
        e.name.assign(reinterpret_cast<const char*>(data_.data() + nameOff), nameSize);
        e.kind = BundleAssetKind(kind);
        if (e.kind == BundleAssetKind::Image &&
            (e.dataSize < sizeof(bundle_format::kPngSignature) ||
             std::memcmp(data_.data() + e.dataOffset, bundle_format::kPngSignature,
                         sizeof(bundle_format::kPngSignature)) != 0)) {
            error = "image \"" + e.name + "\" is not PNG data";
            return false;
        }
        if (!entries_.empty() &&
            std::tie(entries_.back().name, entries_.back().kind) >= std::tie(e.name, e.kind)) {
            error = "entry \"" + e.name + "\" is out of order or repeated";
            return false;
        }
        entries_.push_back(std::move(e));
    }
    if (r.remaining() != 0) {
        error = std::to_string(r.remaining()) + " stray bytes after the last entry";
        return false;
    }
    return true;
}

std::string AssetBundle::FileNameFor(std::string_view bundleName) {
    if (bundleName.empty() || bundleName.front() == '/' || bundleName.find('\0') != std::string_view::npos)
        return {};
    std::size_t start = 0;
    while (start <= bundleName.size()) {
        std::size_t end = bundleName.find('/', start);
        if (end == std::string_view::npos) end = bundleName.size();
        auto seg = bundleName.substr(start, end - start);
        if (seg.empty() || seg == "." || seg == "..") return {};
        start = end + 1;
    }
    std::string out(bundleName);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return out + ".bytes";
}

std::string AssetBundle::FindFile(std::string_view bundleName) {
    std::string file = FileNameFor(bundleName);
    if (file.empty()) return {};
    for (const auto& dir : Paths::StreamingAssetsPaths()) {
        std::string p = dir + "/" + file;
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return {};
}

const AssetBundle::Entry* AssetBundle::Find(std::string_view name, BundleAssetKind kind) const {
    auto it = std::lower_bound(entries_.begin(), entries_.end(), std::make_pair(name, kind),
                               [](const Entry& e, const std::pair<std::string_view, BundleAssetKind>& k) {
                                   // Compared as views on both sides: libstdc++'s tuple ordering of string against
                                   // string_view does not compile with clang.
                                   return std::pair<std::string_view, BundleAssetKind>(e.name, e.kind) < k;
                               });
    if (it == entries_.end() || it->name != name || it->kind != kind) return nullptr;
    return &*it;
}

AssetBundle::Entry* AssetBundle::Find(std::string_view name, BundleAssetKind kind) {
    return const_cast<Entry*>(std::as_const(*this).Find(name, kind));
}

TexturePtr AssetBundle::LoadTexture(std::string_view name) {
    if (unloaded_) return nullptr;
    Entry* e = Find(name, BundleAssetKind::Image);
    if (!e || e->failed) return nullptr;
    if (!e->texture) {
        e->texture = DecodePng(data_.data() + e->dataOffset, e->dataSize, source_ + ":" + e->name);
        if (!e->texture) {
            e->failed = true;
            return nullptr;
        }
        e->texture->name = e->name;
    }
    return e->texture;
}

SpritePtr AssetBundle::LoadSprite(std::string_view name) {
    if (unloaded_) return nullptr;
    Entry* e = Find(name, BundleAssetKind::Image);
    if (!e || e->spriteFailed) return nullptr;
    if (e->sprite) return e->sprite;
    auto tex = LoadTexture(name);
    if (!tex) return nullptr;
    auto sprite = Sprite::Create(tex, e->name);
    if (e->metaSize > 0) {
        std::string error;
        std::string_view meta(reinterpret_cast<const char*>(data_.data() + e->metaOffset), e->metaSize);
        if (!ApplySpriteMetadata(*sprite, meta, error)) {
            Log::Error("AssetBundle: " + source_ + ": sprite \"" + e->name + "\": " + error);
            e->spriteFailed = true;
            return nullptr;
        }
    }
    e->sprite = std::move(sprite);
    return e->sprite;
}

TextAssetPtr AssetBundle::LoadText(std::string_view name) {
    if (unloaded_) return nullptr;
    Entry* e = Find(name, BundleAssetKind::Text);
    if (!e) return nullptr;
    if (!e->text) {
        e->text = std::make_shared<TextAsset>();
        e->text->name = e->name;
        e->text->bytes.assign(reinterpret_cast<const char*>(data_.data() + e->dataOffset), e->dataSize);
    }
    return e->text;
}

MaterialPtr AssetBundle::LoadMaterial(std::string_view name) {
    if (unloaded_) return nullptr;
    Entry* e = Find(name, BundleAssetKind::Material);
    if (!e || e->failed) return nullptr;
    if (!e->material) {
        std::string error;
        std::string_view text(reinterpret_cast<const char*>(data_.data() + e->dataOffset), e->dataSize);
        e->material = Material::Parse(text, e->name, error);
        if (!e->material) {
            Log::Error("AssetBundle: " + source_ + ": material \"" + e->name + "\": " + error);
            e->failed = true;
        }
    }
    return e->material;
}

bool AssetBundle::Contains(std::string_view name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (out.empty() || out.back() != e.name) out.push_back(e.name);
    return out;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (unloadAllLoadedObjects) {
        for (auto& e : entries_) {
            if (e.texture) {
                e.texture->width = e.texture->height = 0;
                e.texture->rgba.clear();
                e.texture->rgba.shrink_to_fit();
                ++e.texture->version;
            }
        }
    }
    entries_.clear();
    data_.clear();
    data_.shrink_to_fit();
    unloaded_ = true;
}

}  // namespace engine
