#pragma once
// The folders the game reads and writes. Defaults follow the desktop conventions; flags and tests override.
#include <string>
#include <vector>

namespace engine {

class Paths {
public:
    // Persistent data: $XDG_DATA_HOME/dressup, else ~/.local/share/dressup.
    static const std::string& PersistentDataPath();
    static void SetPersistentDataPath(std::string dir);
    // Pictures: ~/Pictures/dressup.
    static const std::string& PicturesPath();
    static void SetPicturesPath(std::string dir);
    // The content pack root (holds Resources/ and StreamingAssets/); default DRESSUP_CONTENT_DIR.
    static const std::string& ContentPath();
    static void SetContentPath(std::string dir);
    // content/Resources.
    static std::string ResourcesPath();
    // Resource folders searched in order: the content pack's, then the build's generated one (art the build
    // draws, such as the title screen's and the scene elements' sprites).
    static std::vector<std::string> ResourcesPaths();
    // Streaming-assets folders searched in order: the build's generated one (packed bundles, generated
    // attachment lists), then the content pack's. StreamingAssetsPath() is the first that exists for display.
    static std::vector<std::string> StreamingAssetsPaths();
    static void SetGeneratedPath(std::string dir);  // default DRESSUP_GENERATED_DIR
    static const std::string& GeneratedPath();
    // Finds a file below the streaming-assets folders ("SpineDressJson/SpineFileList"); empty when absent.
    static std::string FindStreamingAsset(const std::string& relative);
    static void ResetToDefaults();
};

}  // namespace engine
