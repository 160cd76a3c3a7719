#pragma once
// The key-value save file: typed values by key in one file (<persistent data folder>/SaveFile.json).
// Each value is stored plain or, with encrypted settings, sealed on its own with AES-256-GCM under a key
// derived by PBKDF2-HMAC-SHA256 from the password setting and the file's salt (derived once, cached).
// Keys stay readable, so HasKey and DeleteKey work on every key whatever settings wrote it.
// Changes are kept in memory and written atomically at the end of the frame and on focus loss, pause and
// quit (InstallStorage), or by Flush().
//
// Reads never throw: a missing key gives the fallback; a value that cannot be read (wrong password,
// changed bytes, another type, plain where the settings ask for encrypted or the other way round) gives the
// fallback and logs an error naming the key. GetJson/TryGet give the reason instead.
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SaveSettings {
    bool encrypt = false;
    // Empty: the save-file password setting of the content configuration (content/config.json,
    // "saveFile" / "password"). Never a literal in code.
    std::string password;

    static SaveSettings Default() { return {}; }
    static SaveSettings Encrypted(std::string password = {}) { return {true, std::move(password)}; }
};

class SaveFile {
public:
    // The game's save file; follows changes of the persistent data folder.
    static SaveFile& Default();
    // Writes every save file that has unsaved changes. False when one failed (logged).
    static bool FlushAll();

    explicit SaveFile(std::string path);
    ~SaveFile();
    SaveFile(const SaveFile&) = delete;
    SaveFile& operator=(const SaveFile&) = delete;

    const std::string& path() const;

    // Typed values
    void SetInt(const std::string& key, std::int32_t value, const SaveSettings& settings = {});
    void SetFloat(const std::string& key, float value, const SaveSettings& settings = {});
    void SetBool(const std::string& key, bool value, const SaveSettings& settings = {});
    void SetString(const std::string& key, const std::string& value, const SaveSettings& settings = {});
    void SetIntList(const std::string& key, const std::vector<std::int32_t>& value, const SaveSettings& settings = {});
    std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0, const SaveSettings& settings = {});
    float GetFloat(const std::string& key, float fallback = 0.0f, const SaveSettings& settings = {});
    bool GetBool(const std::string& key, bool fallback = false, const SaveSettings& settings = {});
    std::string GetString(const std::string& key, const std::string& fallback = "", const SaveSettings& settings = {});
    std::vector<std::int32_t> GetIntList(const std::string& key, const std::vector<std::int32_t>& fallback = {},
                                         const SaveSettings& settings = {});

    // Maps and records, through their to/from JSON (SaveFileJson.h has the typed Save/Load).
    void SetJson(const std::string& key, const nlohmann::json& value, const SaveSettings& settings = {});
    // The value, or nothing with the reason ("no key", "wrong password or damaged value", ...).
    std::optional<nlohmann::json> GetJson(const std::string& key, const SaveSettings& settings = {},
                                          std::string* error = nullptr);

    // Every key, whatever settings wrote it (the settings argument is accepted and ignored).
    bool HasKey(const std::string& key, const SaveSettings& settings = {});
    void DeleteKey(const std::string& key, const SaveSettings& settings = {});
    std::vector<std::string> Keys();
    void DeleteAll();

    // Writes the file when there are unsaved changes; false (logged, changes kept) on failure.
    bool Flush();
    bool dirty() const;
    // Forgets memory and reads the file again on next use, as a restart would.
    void Reload();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool Put(const std::string& key, const char* type, const nlohmann::json& value, const SaveSettings& settings);
    std::optional<nlohmann::json> Get(const std::string& key, const char* type, const SaveSettings& settings,
                                      std::string* error);
};

// The save-file password setting from the content configuration, or nothing when it is not set.
std::optional<std::string> ConfiguredSavePassword();

}  // namespace engine
