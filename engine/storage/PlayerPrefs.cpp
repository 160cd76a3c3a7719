/*
 * Keeps typed values in one process-wide store and mirrors them to a JSON file. Reads, changes and
 * key checks go through Ready(), which loads the file on first use and again when its path
 * differs, trying to save pending changes before the switch. Save() and dirty() take the store as
 * it stands and never load. Loading keeps the well-formed entries of a damaged file and then tries
 * to move that file aside; when the move fails, writing stays blocked until the store is reloaded.
 * The storage_detail helpers have external linkage because the save file code uses them too.
 */
#include "engine/storage/PlayerPrefs.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/stat.h>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <variant>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/FileRead.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageFolder.h"

namespace engine {

namespace storage_detail {
// A bare file name has no parent part, so there is nothing to create and the call succeeds.
bool EnsureParentFolder(const std::string& file, std::string* error) {
    std::filesystem::path dir = std::filesystem::path(file).parent_path();
    if (dir.empty()) return true;
    return CreatePrivateFolder(dir.string(), error);
}

FileState Probe(const std::string& path, std::string* error) {
    // lstat, not std::filesystem::exists: that throws on a symlink loop.
    struct stat st {};
    // lstat does not follow a final symlink, so a dangling link counts as present and goes on to
    // the read step.
    if (::lstat(path.c_str(), &st) == 0) return FileState::Present;
    // ENOTDIR means a parent in the path is not a folder, so the file cannot exist and this is an
    // ordinary first start, not damage.
    if (errno == ENOENT || errno == ENOTDIR) return FileState::Absent;
    if (error) *error = std::string("stat: ") + std::strerror(errno);
    return FileState::Unreadable;
}

// Moves the file out of the way and builds the log text for the caller. An empty name from
// MoveAside means the move failed; keptAside carries that back so the caller can block writing
// over the original.
std::string SetAside(const std::string& path, const std::string& what, const std::string& problem,
                     const std::string& outcome, bool* keptAside) {
    std::string aside = MoveAside(path);
    if (keptAside) *keptAside = !aside.empty();
    return what + " " + path + " (" + problem + ")" +
           (aside.empty() ? std::string(", could not be moved aside") : ", kept as " + aside) + "; " + outcome;
}
}  // namespace storage_detail

namespace {
using PrefValue = std::variant<std::int32_t, float, std::string>;

struct PrefsStore {
    // Save() writes here and not to the current FilePath(), so values go back to the folder they
    // came from.
    std::string path;  // file the values were loaded from; empty until first use
    bool loaded = false;
    bool dirty = false;
    // Set when a damaged file could not be moved aside: writing would replace it, so nothing is written.
    bool keepOriginal = false;
    std::map<std::string, PrefValue> values;
    WriteFailureReport failures;
};

// A function-local static is built on first use, so other static objects may use the preferences
// during start-up.
PrefsStore& Store() {
    static PrefsStore s;
    return s;
}

// Reverses the text form Save() gives to non-finite floats; the three spellings must match the
// ones written there.
std::optional<float> NonFinite(const std::string& t) {
    if (t == "nan") return std::numeric_limits<float>::quiet_NaN();
    if (t == "inf") return std::numeric_limits<float>::infinity();
    if (t == "-inf") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// Reads one entry; false when it is not a well-formed preference.
bool ReadEntry(const nlohmann::json& entry, PrefValue& out) {
    if (!entry.is_object() || !entry.contains("type") || !entry.contains("value")) return false;
    const auto& type = entry["type"];
    const auto& v = entry["value"];
    // The range is tested on 64 bits before narrowing: 3000000000 fails here, matches no later
    // branch and makes the entry bad instead of wrapping to a negative number.
    if (type == "int" && v.is_number_integer() && v.get<std::int64_t>() >= INT32_MIN && v.get<std::int64_t>() <= INT32_MAX)
        out = std::int32_t(v.get<std::int64_t>());
    else if (type == "float" && v.is_number())
        out = v.get<float>();
    else if (type == "float" && v.is_string() && NonFinite(v.get<std::string>()))
        out = *NonFinite(v.get<std::string>());
    else if (type == "string" && v.is_string())
        out = v.get<std::string>();
    else
        return false;
    return true;
}

// Reads the file into `values`: every well-formed entry, even when others are bad. The problem found
// (empty when none) decides whether the file is set aside.
std::string ReadPrefs(const std::string& path, std::map<std::string, PrefValue>& values) {
    std::string text, error;
    if (!ReadWholeFile(path, text, &error)) return error;
    if (!JsonDepthWithin(text)) return JsonTooDeepMessage();
    // With exceptions turned off, a syntax error gives a discarded value, which the next test
    // catches.
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("values") || !j["values"].is_object())
        return "not a preferences file";
    std::string problem;
    for (auto& [key, entry] : j["values"].items()) {
        PrefValue v;
        // Only the first bad entry is named, but the loop goes on so that later good entries are
        // still kept.
        if (ReadEntry(entry, v)) values[key] = std::move(v);
        else if (problem.empty()) problem = "bad entry \"" + key + "\"";
    }
    return problem;
}

void Load(PrefsStore& s, const std::string& path) {
    // A failed read changes nothing on disk but the move aside, and the game goes on with what it could read.
    std::map<std::string, PrefValue> values;
    std::string problem;
    bool present = true;
    try {
        // For an unreadable file, Probe has already put its reason in problem, which leads to the
        // move aside below.
        switch (storage_detail::Probe(path, &problem)) {
            case storage_detail::FileState::Absent: present = false; break;
            case storage_detail::FileState::Unreadable: break;
            case storage_detail::FileState::Present: problem = ReadPrefs(path, values); break;
        }
    } catch (const std::exception& e) {
        // An exception can leave the map half filled, so the partial result is dropped.
        values.clear();
        problem = e.what();
    }
    s.values = std::move(values);
    s.dirty = false;
    s.keepOriginal = false;
    s.path = path;
    s.loaded = true;
    // A missing file is normal, and a clean read needs no report; what follows handles damage
    // only.
    if (!present || problem.empty()) return;
    bool keptAside = false;
    Log::Error(storage_detail::SetAside(path, "PlayerPrefs: damaged preferences file", problem,
                                        s.values.empty() ? "starting with defaults"
                                                         : "starting with the " + std::to_string(s.values.size()) +
                                                               " readable value(s), the rest at their defaults",
                                        &keptAside));
    s.keepOriginal = !keptAside;
    // The readable values go into a new file, so they outlive this run.
    if (keptAside && !s.values.empty()) s.dirty = true;
}

PrefsStore& Ready() {
    auto& s = Store();
    std::string path = PlayerPrefs::FilePath();
    // Comparing the path on each access is what makes a folder change take effect without an
    // explicit Reload().
    if (!s.loaded || s.path != path) {
        // The folder changed (tests, --data-dir): save what belongs to the old one first.
        if (s.loaded && s.dirty) PlayerPrefs::Save();
        Load(s, path);
    }
    return s;
}

// Returns null both for a missing key and for a value of another type. The pointer leads into the
// map, so copy the value before anything changes the store.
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
    // Storing an equal value leaves the store clean and avoids a needless write. The variant
    // compares type as well, so replacing int 1 with float 1 counts as a change. NaN equals
    // nothing, so storing it always marks the store dirty.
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

// True for a value of any type, so GetInt can still return its fallback for a key that exists.
bool PlayerPrefs::HasKey(const std::string& key) { return Ready().values.count(key) > 0; }
void PlayerPrefs::DeleteKey(const std::string& key) {
    auto& s = Ready();
    // erase returns the number removed, so deleting an unknown key causes no write.
    if (s.values.erase(key)) s.dirty = true;
}
void PlayerPrefs::DeleteAll() {
    auto& s = Ready();
    if (!s.values.empty()) s.dirty = true;
    s.values.clear();
}

bool PlayerPrefs::Save() {
    // Uses Store() because Ready() itself calls Save(); going through Ready() here would recurse
    // on a folder change.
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
    // Reports failure and leaves dirty set, so the changes remain pending in memory.
    if (s.keepOriginal) {
        s.failures.Failed("PlayerPrefs: not writing " + s.path + ": the damaged file there could not be moved aside");
        return false;
    }
    // The replace handler substitutes invalid UTF-8 in strings; the default handler would throw
    // and nothing would be saved.
    std::string text = doc.dump(1, '\t', false, nlohmann::json::error_handler_t::replace);
    if (!storage_detail::EnsureParentFolder(s.path, &error) || !WriteFileAtomic(s.path, text, &error)) {
        s.failures.Failed("PlayerPrefs: cannot write " + s.path + ": " + error);
        return false;
    }
    s.failures.Succeeded();
    // Cleared only after the write succeeded, so a failed save is tried again by the next call.
    s.dirty = false;
    return true;
}

// Can be true with no setter called, since loading a damaged file marks its recovered values for
// writing.
bool PlayerPrefs::dirty() { return Store().loaded && Store().dirty; }

std::string PlayerPrefs::FilePath() { return Paths::PersistentDataPath() + "/prefs.json"; }

void PlayerPrefs::Reload() {
    auto& s = Store();
    // Clearing this flag is enough to make Ready() load again, even though path keeps its old
    // value.
    s.loaded = false;
    s.dirty = false;
    s.keepOriginal = false;
    s.values.clear();
}

}  // namespace engine
