#include "engine/storage/PlayerPrefs.h"

#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/StorageFolder.h"

namespace engine {

namespace storage_detail {
bool EnsureParentFolder(const std::string& file, std::string* error) {
    std::filesystem::path dir = std::filesystem::path(file).parent_path();
    if (dir.empty()) return true;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        if (error) *error = "cannot create folder " + dir.string() + ": " + ec.message();
        return false;
    }
    return true;
}
}  // namespace storage_detail

namespace {
using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefsStore {
    std::string path;  // file the values were loaded from; empty until first use
    bool loaded = false;
    bool dirty = false;
    std::map<std::string, PrefValue> values;
};

PrefsStore& Store() {
    static PrefsStore s;
    return s;
}

std::optional<float> NonFinite(const std::string& t) {
    if (t == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (t == "inf") return std::numeric_limits<float>::infinity();
    if (t == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

void Load(PrefsStore& s, const std::string& path) {
    s.values.clear();
    s.dirty = false;
    s.path = path;
    s.loaded = true;
    std::string text, error;
    if (!std::filesystem::exists(path)) return;
    bool ok = ReadWholeFile(path, text, &error);
    std::string problem;
    if (!ok) {
        problem = error;
    } else {
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("values") || !j["values"].is_object()) {
            problem = "not a preferences file";
        } else {
            for (auto& [key, entry] : j["values"].items()) {
                if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) {
                    problem = "bad entry \"" + key + "\"";
                    break;
                }
                const auto& type = entry["type"];
                const auto& v = entry["value"];
                if (type == "int" && v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN &&
                    v.get<std::int64_t>() <= INT32_MAX)
                    s.values[key] = std::int32_t(v.get<std::int64_t>());
                else if (type == "float" && v.is_number())
                    s.values[key] = v.get<float>();
                else if (type == "float" && v.is_string() && NonFinite(v.get<std::string>()))
                    s.values[key] = *NonFinite(v.get<std::string>());
                else if (type == "string" && v.is_string())
                    s.values[key] = v.get<std::string>();
                else {
                    problem = "bad entry \"" + key + "\"";
                    break;
                }
            }
        }
    }
    if (problem.empty()) return;
    s.values.clear();
    std::string aside = MoveAside(path);
    Log::Error("PlayerPrefs: damaged preferences file " + path + " (" + problem + ")" +
               (aside.empty() ? std::string(", could not be moved aside") : ", kept as " + aside) +
               "; starting with defaults");
}

PrefsStore& Ready() {
    auto& s = Store();
    std::string path = PlayerPrefs::FilePath();
    if (!s.loaded || s.path != path) {
        // The folder changed (tests, --data-dir): save what belongs to the old one first.
        if (s.loaded && s.dirty) PlayerPrefs::Save();
        Load(s, path);
    }
    return s;
}

template <class T>
const T* Find(const std::string& key) {
    auto& s = Ready();
    auto it = s.values.find(key);
    if (it == s.values.end()) return nullptr;
    return std::get_if<T>(&it->second);
}

void Put(const std::string& key, PrefValue v) {
    auto& s = Ready();
    auto it = s.values.find(key);
    if (it != s.values.end() && it->second == v) return;
    s.values[key] = std::move(v);
    s.dirty = true;
}
}  // namespace

std::int32_t PlayerPrefs::GetInt(const std::string& key, std::int32_t fallback) {
    auto* v = Find<std::int32_t>(key);
    return v ? *v : fallback;
}
float PlayerPrefs::GetFloat(const std::string& key, float fallback) {
    auto* v = Find<float>(key);
    return v ? *v : fallback;
}
std::string PlayerPrefs::GetString(const std::string& key, const std::string& fallback) {
    auto* v = Find<std::string>(key);
    return v ? *v : fallback;
}
void PlayerPrefs::SetInt(const std::string& key, std::int32_t value) { Put(key, value); }
void PlayerPrefs::SetFloat(const std::string& key, float value) { Put(key, value); }
void PlayerPrefs::SetString(const std::string& key, const std::string& value) { Put(key, value); }

bool PlayerPrefs::HasKey(const std::string& key) { return Ready().values.count(key) > 0; }
void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& s = Ready();
    if (s.values.erase(key)) s.dirty = true;
}
void PlayerPrefs::DeleteAll() {
    auto& s = Ready();
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

bool PlayerPrefs::Save() {
    auto& s = Store();
    if (!s.loaded || !s.dirty) return true;
    nlohmann::json values = nlohmann::json::object();
    for (auto& [key, v] : s.values) {
        if (auto* i = std::get_if<std::int32_t>(&v)) values[key] = {{"type", "int"}, {"value", *i}};
        else if (auto* f = std::get_if<float>(&v)) {
            // JSON has no NaN or infinity; those go as text so the file stays readable.
            if (std::isfinite(*f)) values[key] = {{"type", "float"}, {"value", *f}};
            else values[key] = {{"type", "float"}, {"value", std::isnan(*f) ? "nan" : *f > 0 ? "inf" : "-inf"}};
        }
        else values[key] = {{"type", "string"}, {"value", std::get<std::string>(v)}};
    }
    nlohmann::json doc = {{"version", 1}, {"values", std::move(values)}};
    std::string error;
    std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    if (!storage_detail::EnsureParentFolder(s.path, &error) || !WriteFileAtomic(s.path, text, &error)) {
        Log::Error("PlayerPrefs: cannot write " + s.path + ": " + error);
        return false;
    }
    s.dirty = false;
    return true;
}

bool PlayerPrefs::dirty() { return Store().loaded && Store().dirty; }

std::string PlayerPrefs::FilePath() { return Paths::PersistentDataPath() + "/prefs.json"; }

void PlayerPrefs::Reload() {
    auto& s = Store();
    s.loaded = false;
    s.dirty = false;
    s.values.clear();
}

}  // namespace engine
