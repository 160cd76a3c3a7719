#pragma once
// The preferences store: small typed values (int32, float, string) by key, kept in one file
// ("prefs.json") in the persistent data folder. Writes go to memory and mark the store dirty; the file is
// written atomically at the end of the frame and on focus loss, pause and quit (InstallStorage), or by Save().
// A damaged file is reported, moved aside as "prefs.json.damaged-<n>" and the game starts with defaults.
#include <cstdint>
#include <string>

namespace engine {

class PlayerPrefs {
public:
    // Reads give the default when the key is missing or holds a value of another type.
    static std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static void SetInt(const std::string& key, std::int32_t value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the file now when there are unsaved changes. False (and an error logged) when the write
    // failed; the changes stay pending and the previous file stays intact.
    static bool Save();
    static bool dirty();

    // The file behind the store: <persistent data folder>/prefs.json.
    static std::string FilePath();
    // Forgets what is in memory (unsaved changes included) and reads the file again on next use, as a
    // restart of the game would. Also happens by itself when the persistent data folder changes.
    static void Reload();
};

}  // namespace engine
