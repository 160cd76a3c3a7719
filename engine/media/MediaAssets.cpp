// Resource loaders of the media module.
#include "engine/core/FileRead.h"
#include "engine/media/MediaAssets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/media/Animator.h"

namespace engine {

namespace {

// A path without a slash is returned whole; "Sound/click" gives "click".
std::string LastSegment(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// An empty file path ends the load quietly with null, while a file that fails to parse is logged
// by the WAV reader itself. The clip is named after the last path segment, without folder or
// extension.
std::shared_ptr<AudioClip> LoadWav(std::string_view path) {
    std::string file = Resources::FilePath(path, ".wav");
    if (file.empty()) return nullptr;
    auto clip = AudioClip::LoadWavFile(file);  // logs why it failed
    if (clip) clip->name = LastSegment(path);
    return clip;
}

// Unlike the WAV loader, this one does its own logging, because both the file read and the JSON
// parser only hand back an error text.
std::shared_ptr<AnimationClip> LoadClip(std::string_view path) {
    std::string file = Resources::FilePath(path, ".anim");
    if (file.empty()) return nullptr;
    std::string text, error;
    if (!ReadFileChecked(file, text, &error)) {
        Log::Error("Resources: cannot read " + file + ": " + error);
        return nullptr;
    }
    auto clip = AnimationClip::FromJsonText(text, LastSegment(path), &error);
    if (!clip) Log::Error("Resources: " + file + ": " + error);
    return clip;
}

}  // namespace

// The flag is set on the first call, so later calls return at once. The load functions below call
// this first and therefore work even before the media components are registered.
void RegisterMediaLoaders() {
    static bool done = false;
    if (done) return;
    done = true;
    Resources::RegisterLoader<AudioClip>(&LoadWav);
    Resources::RegisterLoader<AnimationClip>(&LoadClip);
}

std::shared_ptr<AudioClip> LoadAudioClip(std::string_view resourcePath) {
    RegisterMediaLoaders();
    return Resources::Load<AudioClip>(resourcePath);
}

std::vector<std::shared_ptr<AudioClip>> LoadAllAudioClips(std::string_view folder) {
    RegisterMediaLoaders();
    std::vector<std::shared_ptr<AudioClip>> out;
    // The same rule as for any resource path: relative, no "." or ".." segments, so it stays in the root.
    std::filesystem::path rel{std::string(folder)};
    if (folder.empty() || rel.is_absolute()) return out;
    for (const auto& part : rel)
        if (part == "." || part == "..") return out;
    // With an error code passed in, the directory check reports a missing folder as false instead
    // of throwing, and the result is an empty list.
    std::error_code ec;
    std::filesystem::path dir = std::filesystem::path(Paths::ResourcesPath()) / rel;
    if (!std::filesystem::is_directory(dir, ec)) return out;
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == ".wav") names.push_back(entry.path().stem().string());
    // Directory iteration has no defined order, so sorting makes the result the same from run to
    // run.
    std::sort(names.begin(), names.end());
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    // The names are stems because the loader adds ".wav" itself: "Sound" and "click" become the
    // resource path "Sound/click". A clip that fails to load is left out, so the result holds no
    // nulls.
    for (const auto& n : names)
        if (auto clip = Resources::Load<AudioClip>(prefix + n)) out.push_back(std::move(clip));
    return out;
}

AnimationClipPtr LoadAnimationClip(const std::string& resourcePath) {
    RegisterMediaLoaders();
    return Resources::Load<AnimationClip>(resourcePath);
}

}  // namespace engine
