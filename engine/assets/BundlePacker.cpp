/*
 * Builds bundle data in memory, either from entries given directly or from the files of one
 * folder. The folder path sorts the file names, turns each into an entry by its suffix, runs
 * images and materials through their decoders, and hands the entries to EncodeBundle, which sorts,
 * checks and serialises them. The file header goes in front only at the end. Each failure returns
 * false with `error` set, and `out` is written only after the checks have passed, so a failed call
 * leaves it as it was.
 */
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <tuple>

#include "engine/core/FileRead.h"
#include "engine/assets/AssetBundle.h"
#include "engine/assets/BundleFormat.h"

namespace engine {
namespace {

// Appends through resize + memcpy (vector::insert of small ranges trips a GCC 12 false warning).
void Put(std::vector<std::uint8_t>& out, const void* p, std::size_t n) {
    std::size_t old = out.size();
    out.resize(old + n);
    if (n) std::memcpy(out.data() + old, p, n);
}

// Low byte first whatever the machine's byte order: 0x01020304 is appended as 04 03 02 01.
void PutU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    std::uint8_t b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
    Put(out, b, 4);
}

// A 32-bit length, then that many bytes. Bytes must be a container of one-byte elements, since
// size() serves as the byte count. The cast would cut a longer length, so EncodeBundle checks
// sizes before calling this.
template <class Bytes>
void PutBlock(std::vector<std::uint8_t>& out, const Bytes& b) {
    PutU32(out, std::uint32_t(b.size()));
    Put(out, b.data(), b.size());
}

// Strictly longer, so a bare ".png" does not match and the stem left after cutting the suffix is
// never empty.
bool EndsWith(std::string_view s, std::string_view suffix) {
    return s.size() > suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

bool ReadFile(const std::filesystem::path& p, std::vector<std::uint8_t>& out) {
    return ReadFileChecked(p.string(), out);
}

}  // namespace

bool EncodeBundle(std::vector<BundleEntrySource> entries, std::vector<std::uint8_t>& out, std::string& error) {
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return std::tie(a.name, a.kind) < std::tie(b.name, b.kind); });
    constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (e.name.empty()) {
            error = "an asset has no name";
            return false;
        }
        // Sorting has put equal pairs side by side, so looking at the previous entry finds every
        // duplicate. An image "x" and a text "x" may share a name, as their kinds differ.
        if (i > 0 && entries[i - 1].name == e.name && entries[i - 1].kind == e.kind) {
            error = "two assets of one type are named \"" + e.name + "\"";
            return false;
        }
        if (e.name.size() > kMax || e.meta.size() > kMax || e.data.size() > kMax) {
            error = "asset \"" + e.name + "\" is too large for a bundle";
            return false;
        }
    }
    if (entries.size() > kMax) {
        error = "too many assets for a bundle";
        return false;
    }
    out.clear();
    Put(out, bundle_format::kMagic, sizeof(bundle_format::kMagic));
    PutU32(out, bundle_format::kVersion);
    PutU32(out, std::uint32_t(entries.size()));
    // An entry named "a" with no metadata and 3 data bytes takes 4+1 for the name, 1 for the kind,
    // 4+0 and 4+3: 17 bytes, after the 12 that start the data.
    for (const auto& e : entries) {
        PutBlock(out, e.name);
        out.push_back(std::uint8_t(e.kind));
        PutBlock(out, e.meta);
        PutBlock(out, e.data);
    }
    return true;
}

bool PackBundleFolder(const std::string& folder, std::vector<std::uint8_t>& out, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = folder + ": not a folder";
        return false;
    }
    // Sorted file names make the output the same on every machine.
    std::vector<std::string> names;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string n = it->path().filename().string();
        if (n.empty() || n[0] == '.') continue;
        if (it->is_regular_file(ec)) names.push_back(std::move(n));
    }
    // A listing that fails midway also ends the loop, and only `ec` tells that from a normal end;
    // without this test a partial folder could be packed.
    if (ec) {
        error = folder + ": cannot list: " + ec.message();
        return false;
    }
    std::sort(names.begin(), names.end());

    std::map<std::string, std::string> spriteMeta;  // image name -> metadata file name
    std::vector<BundleEntrySource> entries;
    for (const auto& n : names) {
        std::string stem;
        BundleAssetKind kind;
        // Order matters: "x.sprite.json" and "x.material.json" also end in ".json", so the longer
        // suffixes must be tried before the plain text case.
        if (EndsWith(n, ".sprite.json")) {
            spriteMeta[n.substr(0, n.size() - 12)] = n;
            continue;
        } else if (EndsWith(n, ".material.json")) {
            stem = n.substr(0, n.size() - 14);
            kind = BundleAssetKind::Material;
        } else if (EndsWith(n, ".png")) {
            stem = n.substr(0, n.size() - 4);
            kind = BundleAssetKind::Image;
        } else if (EndsWith(n, ".txt") || EndsWith(n, ".json") || EndsWith(n, ".bytes")) {
            // Only the last extension goes: "a.b.txt" becomes "a.b". "x.txt" beside "x.json" gives
            // two texts named "x", which EncodeBundle rejects.
            stem = n.substr(0, n.rfind('.'));
            kind = BundleAssetKind::Text;
        } else {
            error = folder + "/" + n + ": unsupported file (bundles take .png, .sprite.json, .material.json, "
                                       ".json, .txt and .bytes)";
            return false;
        }
        BundleEntrySource e{stem, kind, {}, {}};
        if (!ReadFile(fs::path(folder) / n, e.data)) {
            error = folder + "/" + n + ": cannot read";
            return false;
        }
        entries.push_back(std::move(e));
    }

    // Check every asset as the reader will load it, so a broken file fails the build, not the game.
    for (auto& e : entries) {
        std::string where = folder + "/" + e.name;
        if (e.kind == BundleAssetKind::Image) {
            where += ".png";
            auto tex = DecodePng(e.data.data(), e.data.size(), where);
            if (!tex) {
                error = where + ": not a readable PNG";
                return false;
            }
            auto meta = spriteMeta.find(e.name);
            if (meta != spriteMeta.end()) {
                std::vector<std::uint8_t> text;
                std::string metaPath = folder + "/" + meta->second;
                if (!ReadFile(metaPath, text)) {
                    error = metaPath + ": cannot read";
                    return false;
                }
                // The bundle keeps the JSON text itself; the sprite below exists only to try it
                // against the decoded picture and is then dropped.
                e.meta.assign(text.begin(), text.end());
                Sprite s;
                s.texture = tex;
                std::string why;
                if (!ApplySpriteMetadata(s, e.meta, why)) {
                    error = metaPath + ": " + why;
                    return false;
                }
                // Claimed metadata leaves the map, so whatever remains after the loop has no
                // image.
                spriteMeta.erase(meta);
            }
        } else if (e.kind == BundleAssetKind::Material) {
            std::string why;
            std::string_view text(reinterpret_cast<const char*>(e.data.data()), e.data.size());
            if (!Material::Parse(text, e.name, why)) {
                error = where + ".material.json: " + why;
                return false;
            }
        }
    }
    if (!spriteMeta.empty()) {
        error = folder + "/" + spriteMeta.begin()->second + ": sprite metadata without its .png";
        return false;
    }

    std::vector<std::uint8_t> data;
    if (!EncodeBundle(std::move(entries), data, error)) {
        error = folder + ": " + error;
        return false;
    }
    out.clear();
    out.reserve(sizeof(bundle_format::kFileHeader) + data.size());
    Put(out, bundle_format::kFileHeader, sizeof(bundle_format::kFileHeader));
    Put(out, data.data(), data.size());
    return true;
}

}  // namespace engine
