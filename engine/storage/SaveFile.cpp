/*
 * Holds each save file as a JSON object in memory, loaded on first access and written back whole
 * by Flush(). The typed setters go through Put(), which wraps a value with its type tag and may
 * seal it; the getters go through Get(), which undoes that, and then check the value's shape.
 * Sealed values in a file share its salt and iteration count, so these must stay with the values
 * through load, recovery and write. Derived keys and the content configuration are cached across
 * all files. Each SaveFile registers itself in a shared set so that FlushAll() can reach it.
 */
#include "engine/storage/SaveFile.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/FileRead.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/Crypto.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/StorageFolder.h"

namespace engine {
namespace {
using json = nlohmann::json;

constexpr int kDefaultIterations = 10000;
constexpr std::size_t kSaltSize = 16;

// Never destroyed: save files held by other statics unregister themselves at exit.
std::set<SaveFile*>& Live() {
    // Allocated and deliberately left alive, so the set still exists when a static SaveFile is
    // destroyed late in the program's exit.
    static auto* s = new std::set<SaveFile*>;
    return *s;
}

// Keys are derived once per password, salt and iteration count and kept for the run.
const std::string* DerivedKey(const std::string& password, const std::string& salt, int iterations) {
    // Map nodes do not move when others are inserted, so returned pointers stay valid as the cache
    // grows. Nothing is ever erased.
    static std::map<std::tuple<std::string, std::string, int>, std::string> cache;
    auto k = std::make_tuple(password, salt, iterations);
    auto it = cache.find(k);
    if (it != cache.end()) return &it->second;
    auto key = crypto::Pbkdf2Sha256(password, salt, iterations);
    // A failure is not cached, so the next call derives again.
    if (!key) return nullptr;
    return &cache.emplace(std::move(k), std::move(*key)).first->second;
}

// The settings read from one content folder, with the path kept to notice when that folder
// changes.
struct ConfigCache {
    std::string contentPath;
    bool loaded = false;
    std::optional<std::string> password;
    int iterations = kDefaultIterations;
};
ConfigCache& Config() {
    static ConfigCache c;
    const std::string& content = Paths::ContentPath();
    if (!c.loaded || c.contentPath != content) {
        // Starts from defaults, so no password or count from the previous content folder survives.
        c = ConfigCache{};
        c.contentPath = content;
        // Set before reading, so a missing or broken file is not read again on each call and its
        // error is logged once per content path.
        c.loaded = true;
        std::string text;
        std::string path = content + "/config.json";
        if (ReadWholeFile(path, text)) {
            auto j = JsonDepthWithin(text) ? json::parse(text, nullptr, false) : json(json::value_t::discarded);
            if (j.is_discarded() || !j.is_object()) {
                Log::Error("SaveFile: cannot parse " + path);
            } else if (j.contains("saveFile") && j["saveFile"].is_object()) {
                const auto& s = j["saveFile"];
                if (s.contains("password") && s["password"].is_string() && !s["password"].get<std::string>().empty())
                    c.password = s["password"].get<std::string>();
                // A count outside 1 to 1,000,000 is ignored and the default of 10000 stays.
                if (s.contains("pbkdf2Iterations") && s["pbkdf2Iterations"].is_number_integer() &&
                    s["pbkdf2Iterations"].get<std::int64_t>() >= 1 &&
                    s["pbkdf2Iterations"].get<std::int64_t>() <= 1'000'000)
                    c.iterations = int(s["pbkdf2Iterations"].get<std::int64_t>());
            }
        }
    }
    return c;
}

// JSON has no NaN or infinity: those floats go as text.
json FloatJson(float f) {
    if (std::isfinite(f)) return f;
    return std::isnan(f) ? "nan" : f > 0 ? "inf" : "-inf";
}
// True when `j` nests no deeper than `limit` levels of arrays and objects.
bool DepthWithin(const json& j, int limit) {
    // Scalars fit at any limit and each container uses up one level: [[1]] passes with limit 2,
    // but with limit 1 the inner array arrives at limit 0 and fails.
    if (!j.is_structured()) return true;
    if (limit <= 0) return false;
    for (const auto& e : j)
        if (!DepthWithin(e, limit - 1)) return false;
    return true;
}

// Accepts the text forms written by FloatJson beside plain numbers; anything else gives nothing,
// which the caller treats as damage.
std::optional<float> FloatOf(const json& j) {
    if (j.is_number()) return j.get<float>();
    if (j == "nan") return std::nanf("");
    if (j == "inf") return INFINITY;
    if (j == "-inf") return -INFINITY;
    return std::nullopt;
}
}  // namespace

std::optional<std::string> ConfiguredSavePassword() { return Config().password; }

// The state behind one save file. Members other than path have meaning only once Load() has run,
// so the public methods that use the values call it first.
struct SaveFile::Impl {
    std::string path;
    bool loaded = false;
    bool dirty = false;
    // Maps each key to its entry: an object with "type" and "value" when plain, or with "enc" when
    // sealed. Sealed entries stay sealed in memory and are opened on each read.
    json values = json::object();
    std::string salt;  // raw bytes
    // Load() sets this from the configuration, and a count stored in the file then overrides it,
    // so values sealed under an older setting still open after the configuration changes.
    int iterations = kDefaultIterations;

    // Set when a damaged file could not be moved aside: writing would replace it, so nothing is written.
    bool keepOriginal = false;
    WriteFailureReport failures;

    // Reads the file into the members; the problem found (empty when none). Well-formed entries are kept
    // even when others are bad.
    std::string ReadFile() {
        std::string text, error;
        if (!ReadWholeFile(path, text, &error)) return error;
        if (!JsonDepthWithin(text)) return JsonTooDeepMessage();
        auto j = json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("values") || !j["values"].is_object())
            return "not a save file";
        std::string problem;
        // Salt and settings are read before the entries because they decide whether sealed entries
        // can be kept.
        if (j.contains("salt") && j["salt"].is_string()) {
            auto s = crypto::Base64Decode(j["salt"].get<std::string>());
            if (s && !s->empty()) salt = *s;
            else problem = "bad salt";
        }
        if (j.contains("kdf") && j["kdf"].is_object() && j["kdf"].contains("iterations")) {
            const auto& it = j["kdf"]["iterations"];
            if (it.is_number_integer() && it.get<std::int64_t>() >= 1 && it.get<std::int64_t>() <= 1'000'000)
                iterations = int(it.get<std::int64_t>());
            else if (problem.empty()) problem = "bad key derivation settings";
        }
        // Sealed values cannot be opened without the salt and settings the file named.
        bool sealedReadable = problem.empty();
        for (auto& [k, e] : j["values"].items()) {
            // An entry can pass as plain and still carry an "enc" field that is not a string;
            // Get() deals with that case.
            bool plain = e.is_object() && e.contains("type") && e["type"].is_string() && e.contains("value");
            bool sealed = e.is_object() && e.contains("enc") && e["enc"].is_string();
            if (plain || (sealed && sealedReadable)) values[k] = std::move(e);
            else if (problem.empty()) problem = "bad entry \"" + k + "\"";
        }
        return problem;
    }

    void Load() {
        // Makes repeated calls cheap, so each access can call Load() without checking first.
        if (loaded) return;
        // A failed read changes nothing on disk but the move aside, and the game goes on with what it read.
        values = json::object();
        salt.clear();
        iterations = Config().iterations;
        keepOriginal = false;
        std::string problem;
        bool present = true;
        try {
            switch (storage_detail::Probe(path, &problem)) {
                case storage_detail::FileState::Absent: present = false; break;
                case storage_detail::FileState::Unreadable: break;
                case storage_detail::FileState::Present: problem = ReadFile(); break;
            }
        } catch (const std::exception& e) {
            // Partly read values are dropped, which also leads to the salt and iteration reset
            // below.
            values = json::object();
            problem = e.what();
        }
        loaded = true;
        dirty = false;
        if (!present || problem.empty()) return;
        // With no value left, nothing depends on the old salt, so the next encrypted write starts
        // with a fresh one and the configured count.
        if (values.empty()) {
            salt.clear();
            iterations = Config().iterations;
        }
        bool keptAside = false;
        Log::Error(storage_detail::SetAside(path, "SaveFile: damaged save file", problem,
                                            values.empty() ? "starting empty"
                                                           : "starting with the " + std::to_string(values.size()) +
                                                                 " readable value(s)",
                                            &keptAside));
        // While this is set, Flush() refuses to write, so the damaged original stays on disk.
        keepOriginal = !keptAside;
        // The readable values go into a new file; the salt they were sealed under goes with them.
        if (!values.empty() && keptAside) dirty = true;
    }

    const std::string& Salt() {
        // Created only when a key is first needed, so a file with plain values alone never gets a
        // salt. It marks the file dirty because values sealed under this salt cannot be opened
        // again unless it is saved.
        if (salt.empty()) {
            salt = crypto::RandomBytes(kSaltSize);
            dirty = true;
        }
        return salt;
    }

    // The key for the settings, or nothing with the reason.
    const std::string* Key(const SaveSettings& s, std::string* error) {
        std::string password = s.password;
        // A password in the settings wins over the configured one.
        if (password.empty()) {
            auto configured = Config().password;
            if (!configured) {
                if (error) *error = "no save-file password in the content configuration";
                return nullptr;
            }
            password = *configured;
        }
        // The returned pointer belongs to the shared key cache, not to this object.
        const std::string* key = DerivedKey(password, Salt(), iterations);
        if (!key && error) *error = "key derivation failed";
        return key;
    }
};

SaveFile& SaveFile::Default() {
    static std::unique_ptr<SaveFile> file;
    std::string path = Paths::PersistentDataPath() + "/SaveFile.json";
    // On a folder change the old file is flushed and then destroyed, so callers should call
    // Default() each time and not hold the reference across such a change.
    if (!file || file->path() != path) {
        if (file) file->Flush();
        file = std::make_unique<SaveFile>(path);
    }
    return *file;
}

bool SaveFile::FlushAll() {
    bool ok = true;
    // Flush() stands on the left of && so that it runs for every file, even after an earlier one
    // failed.
    for (SaveFile* f : Live()) ok = f->Flush() && ok;
    return ok;
}

SaveFile::SaveFile(std::string path) : impl_(std::make_unique<Impl>()) {
    // Only the path is stored here; the file is not read until the first access.
    impl_->path = std::move(path);
    Live().insert(this);
}
// Unregisters without flushing, so changes still pending at this point are lost unless Flush() ran
// before.
SaveFile::~SaveFile() { Live().erase(this); }

const std::string& SaveFile::path() const { return impl_->path; }

// Stores one entry in memory, replacing whatever the key held, of any type and sealed or not. On
// failure it logs, returns false and leaves the previous entry in place.
bool SaveFile::Put(const std::string& key, const char* type, const json& value, const SaveSettings& settings) {
    impl_->Load();
    // The reader refuses deeper files, so such a value could never be read back.
    if (!DepthWithin(value, kMaxJsonDepth - 4)) {
        // The document, its "values" object and the entry each wrap the value in one more level,
        // which is why the limit lies below the reader's own.
        Log::Error("SaveFile: cannot save \"" + key + "\": the value nests deeper than " +
                   std::to_string(kMaxJsonDepth - 4) + " levels");
        return false;
    }
    json entry = {{"type", type}, {"value", value}};
    if (settings.encrypt) {
        std::string error;
        const std::string* k = impl_->Key(settings, &error);
        if (!k) {
            Log::Error("SaveFile: cannot save \"" + key + "\": " + error);
            return false;
        }
        // A new nonce for each seal, since AES-GCM loses its protection when a nonce repeats under
        // the same key.
        std::string nonce = crypto::RandomBytes(crypto::kNonceSize);
        // The whole entry is sealed, so the type tag is hidden along with the value. The key name
        // is passed in too, and Get() must pass the same name to open it.
        auto sealed = crypto::AesGcmEncrypt(*k, nonce, key, entry.dump(-1, ' ', false, json::error_handler_t::replace));
        if (!sealed) {
            Log::Error("SaveFile: cannot save \"" + key + "\": encryption failed");
            return false;
        }
        // The nonce goes in front of the sealed bytes, where Get() cuts it off again. Base64 is
        // needed because JSON strings cannot carry raw bytes.
        entry = {{"enc", crypto::Base64Encode(nonce + *sealed)}};
    }
    impl_->values[key] = std::move(entry);
    // Set even when the value is unchanged; unlike the preferences store, there is no comparison
    // here.
    impl_->dirty = true;
    return true;
}

// Finds the entry, opens it if sealed and hands back the bare value. A null type accepts whatever
// type the entry holds. Failures come back as text in error, and only the damaged "enc" case logs
// here.
std::optional<json> SaveFile::Get(const std::string& key, const char* type, const SaveSettings& settings,
                                  std::string* error) {
    impl_->Load();
    auto set = [&](std::string text) {
        if (error) *error = std::move(text);
        return std::nullopt;
    };
    auto it = impl_->values.find(key);
    // This exact text is what the typed getters compare against to stay quiet about a missing key,
    // so both places must change together.
    if (it == impl_->values.end()) return set("no key");
    json entry;
    if (it->contains("enc") && !(*it)["enc"].is_string()) {
        Log::Warning("SaveFile: \"" + key + "\" has a damaged \"enc\" field; read as absent");
        return set("no key");
    }
    if (it->contains("enc")) {
        // Plain and sealed entries are never substituted for each other: the settings must match
        // how the value was written.
        if (!settings.encrypt) return set("the value is encrypted; read it with encrypted settings");
        std::string why;
        const std::string* k = impl_->Key(settings, &why);
        if (!k) return set(why);
        auto raw = crypto::Base64Decode((*it)["enc"].get<std::string>());
        // Even an empty text has a nonce and a tag, so anything shorter is damaged. The check also
        // keeps the substr calls below within range.
        if (!raw || raw->size() < crypto::kNonceSize + crypto::kTagSize) return set("damaged value");
        auto plain = crypto::AesGcmDecrypt(*k, std::string_view(*raw).substr(0, crypto::kNonceSize), key,
                                           std::string_view(*raw).substr(crypto::kNonceSize));
        // A wrong password and altered bytes fail the same tag check, so the message has to name
        // both.
        if (!plain) return set("wrong password or damaged value");
        entry = json::parse(*plain, nullptr, false);
        if (entry.is_discarded() || !entry.is_object() || !entry.contains("type") || !entry.contains("value"))
            return set("damaged value");
    } else {
        if (settings.encrypt) return set("the value is not encrypted, but the settings ask for encryption");
        // A copy, so moving the value out at the end leaves the stored entry whole.
        entry = *it;
    }
    if (type && entry["type"] != type)
        return set("holds a " + entry["type"].dump() + " value, not " + type);
    return std::move(entry["value"]);
}

namespace {
// A typed read: a missing key gives the fallback quietly, an unreadable value gives it with an error.
template <class T, class Conv>
T Read(const std::string& key, T fallback, const std::optional<json>& got, const std::string& error, bool present,
       Conv conv) {
    if (!got) {
        // Here present is false only when the error was "no key"; every other failure is logged
        // before the fallback is returned.
        if (present) Log::Error("SaveFile: cannot read \"" + key + "\": " + error);
        return fallback;
    }
    auto v = conv(*got);
    // The type tag can match while the value does not, as in an entry tagged "int" that holds a
    // string; conv catches that.
    if (!v) {
        Log::Error("SaveFile: cannot read \"" + key + "\": damaged value");
        return fallback;
    }
    return *v;
}
}  // namespace

void SaveFile::SetInt(const std::string& key, std::int32_t value, const SaveSettings& s) { Put(key, "int", value, s); }
void SaveFile::SetFloat(const std::string& key, float value, const SaveSettings& s) {
    Put(key, "float", FloatJson(value), s);
}
void SaveFile::SetBool(const std::string& key, bool value, const SaveSettings& s) { Put(key, "bool", value, s); }
void SaveFile::SetString(const std::string& key, const std::string& value, const SaveSettings& s) {
    Put(key, "string", value, s);
}
void SaveFile::SetIntList(const std::string& key, const std::vector<std::int32_t>& value, const SaveSettings& s) {
    Put(key, "intlist", value, s);
}
void SaveFile::SetJson(const std::string& key, const json& value, const SaveSettings& s) { Put(key, "json", value, s); }

// Expands to the body of a typed getter and relies on the names key, fallback and s in that
// method. CONV is a macro argument, so a lambda passed there must have no comma outside
// parentheses.
#define DRESSUP_SAVE_READ(T, TYPE, CONV)                                                   \
    std::string error;                                                                     \
    auto got = Get(key, TYPE, s, &error);                                                  \
    return Read<T>(key, fallback, got, error, error != "no key", CONV)

std::int32_t SaveFile::GetInt(const std::string& key, std::int32_t fallback, const SaveSettings& s) {
    DRESSUP_SAVE_READ(std::int32_t, "int", [](const json& j) -> std::optional<std::int32_t> {
        if (!j.is_number_integer()) return std::nullopt;
        auto v = j.get<std::int64_t>();
        // Checked before narrowing: 3000000000 gives the fallback and a logged error, not a
        // wrapped number.
        if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
        return std::int32_t(v);
    });
}
float SaveFile::GetFloat(const std::string& key, float fallback, const SaveSettings& s) {
    DRESSUP_SAVE_READ(float, "float", FloatOf);
}
bool SaveFile::GetBool(const std::string& key, bool fallback, const SaveSettings& s) {
    DRESSUP_SAVE_READ(bool, "bool", [](const json& j) -> std::optional<bool> {
        if (!j.is_boolean()) return std::nullopt;
        return j.get<bool>();
    });
}
std::string SaveFile::GetString(const std::string& key, const std::string& fallback, const SaveSettings& s) {
    DRESSUP_SAVE_READ(std::string, "string", [](const json& j) -> std::optional<std::string> {
        if (!j.is_string()) return std::nullopt;
        return j.get<std::string>();
    });
}
std::vector<std::int32_t> SaveFile::GetIntList(const std::string& key, const std::vector<std::int32_t>& fallback,
                                               const SaveSettings& s) {
    DRESSUP_SAVE_READ(std::vector<std::int32_t>, "intlist",
                      [](const json& j) -> std::optional<std::vector<std::int32_t>> {
                          if (!j.is_array()) return std::nullopt;
                          std::vector<std::int32_t> out;
                          out.reserve(j.size());
                          for (auto& e : j) {
                              // One bad element rejects the whole list, so a caller never gets a
                              // shortened one.
                              if (!e.is_number_integer()) return std::nullopt;
                              auto v = e.get<std::int64_t>();
                              if (v < INT32_MIN || v > INT32_MAX) return std::nullopt;
                              out.push_back(std::int32_t(v));
                          }
                          return out;
                      });
}
#undef DRESSUP_SAVE_READ

std::optional<json> SaveFile::GetJson(const std::string& key, const SaveSettings& s, std::string* error) {
    // The null type skips the tag check, so this also reads values written by the other setters,
    // such as an "int".
    return Get(key, nullptr, s, error);
}

bool SaveFile::HasKey(const std::string& key, const SaveSettings&) {
    impl_->Load();
    // Names are stored unsealed, so no password is needed, and true does not promise that the
    // value can be opened.
    return impl_->values.contains(key);
}
void SaveFile::DeleteKey(const std::string& key, const SaveSettings&) {
    impl_->Load();
    if (impl_->values.erase(key)) impl_->dirty = true;
}
std::vector<std::string> SaveFile::Keys() {
    impl_->Load();
    std::vector<std::string> out;
    for (auto& [k, v] : impl_->values.items()) out.push_back(k);
    return out;
}
void SaveFile::DeleteAll() {
    impl_->Load();
    if (!impl_->values.empty()) impl_->dirty = true;
    // The salt and iteration count stay, so values sealed later still use the key already derived
    // for this file.
    impl_->values = json::object();
}

bool SaveFile::Flush() {
    Impl& m = *impl_;
    // A file that was never loaded has nothing to write, so flushing does not trigger a read.
    if (!m.loaded || !m.dirty) return true;
    json doc = {{"format", "dressup-save"}, {"version", 1}, {"values", m.values}};
    // The salt and count are written together, because ReadFile() needs both to derive the same
    // key on the next run. A file that never needed a key has neither.
    if (!m.salt.empty()) {
        doc["salt"] = crypto::Base64Encode(m.salt);
        doc["kdf"] = {{"name", "PBKDF2-HMAC-SHA256"}, {"iterations", m.iterations}};
    }
    std::string error;
    // Returns with dirty still set, so the changes stay in memory and each later flush reports
    // failure again.
    if (m.keepOriginal) {
        m.failures.Failed("SaveFile: not writing " + m.path + ": the damaged file there could not be moved aside");
        return false;
    }
    // Invalid UTF-8 in a string is replaced, where the default handler would throw and stop the
    // save.
    std::string text = doc.dump(1, '\t', false, json::error_handler_t::replace);
    if (!storage_detail::EnsureParentFolder(m.path, &error) || !WriteFileAtomic(m.path, text, &error)) {
        m.failures.Failed("SaveFile: cannot write " + m.path + ": " + error);
        return false;
    }
    m.failures.Succeeded();
    // Reached only after a successful write; until then the next Flush() tries again.
    m.dirty = false;
    return true;
}

bool SaveFile::dirty() const { return impl_->loaded && impl_->dirty; }

void SaveFile::Reload() {
    impl_->loaded = false;
    impl_->dirty = false;
    impl_->keepOriginal = false;
    impl_->values = json::object();
    // The salt goes together with the values sealed under it. The iteration count needs no reset,
    // since Load() sets it again.
    impl_->salt.clear();
}

}  // namespace engine
