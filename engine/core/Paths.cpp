/*
 * Keeps the game's folder settings in one process-wide state, built on first use from the
 * environment and the build's defines, and derives the Resources and StreamingAssets folders from
 * it on each call. The setters replace single entries at once, so lists asked for later already
 * use the new roots.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <filesystem>

#ifndef DRESSUP_CONTENT_DIR
#define DRESSUP_CONTENT_DIR "content"
#endif
#ifndef DRESSUP_GENERATED_DIR
#define DRESSUP_GENERATED_DIR "generated"
#endif

namespace engine {

namespace {
std::string Home() {
    const char* h = std::getenv("HOME");
    return h && *h ? h : ".";
}
std::string DefaultData() {
    const char* x = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset; otherwise the data would land in /dressup at the file
    // system root.
    if (x && *x) return std::string(x) + "/dressup";
    return Home() + "/.local/share/dressup";
}
struct PathState {
    std::string data = DefaultData();
    std::string pictures = Home() + "/Pictures/dressup";
    std::string content = DRESSUP_CONTENT_DIR;
    std::string generated = DRESSUP_GENERATED_DIR;
};
PathState& S() {
    static PathState s;
    return s;
}
}  // namespace

const std::string& Paths::PersistentDataPath() { return S().data; }
void Paths::SetPersistentDataPath(std::string dir) { S().data = std::move(dir); }
const std::string& Paths::PicturesPath() { return S().pictures; }
void Paths::SetPicturesPath(std::string dir) { S().pictures = std::move(dir); }
const std::string& Paths::ContentPath() { return S().content; }
void Paths::SetContentPath(std::string dir) { S().content = std::move(dir); }
std::string Paths::ResourcesPath() { return S().content + "/Resources"; }
std::vector<std::string> Paths::ResourcesPaths() { return {S().content + "/Resources", S().generated + "/Resources"}; }
void Paths::SetGeneratedPath(std::string dir) { S().generated = std::move(dir); }
const std::string& Paths::GeneratedPath() { return S().generated; }

std::vector<std::string> Paths::StreamingAssetsPaths() {
    return {S().generated + "/StreamingAssets", S().content + "/StreamingAssets"};
}

std::string Paths::FindStreamingAsset(const std::string& relative) {
    // Names come from content tables and saved data: only plain relative paths inside the folders are looked up.
    std::filesystem::path rel(relative);
    // An absolute path must stop here, because joining it to a folder with / would discard the
    // folder.
    if (relative.empty() || rel.is_absolute()) return {};
    // Compared part by part: "a/../b" is refused, while a name such as "a..b" passes.
    for (const auto& part : rel)
        if (part == "..") return {};
    std::error_code ec;
    for (const auto& dir : StreamingAssetsPaths()) {
        std::filesystem::path p = std::filesystem::path(dir) / rel;
        // The error code overload turns a failed check into false instead of an exception, so the
        // search moves on to the next folder.
        if (std::filesystem::is_regular_file(p, ec)) return p.string();
    }
    return {};
}

// Builds a fresh state, so the environment is read again.
void Paths::ResetToDefaults() { S() = PathState{}; }

}  // namespace engine
