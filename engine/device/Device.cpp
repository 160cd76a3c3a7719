/*
 * Answers a phone's service calls from configuration and keeps a list of them. Record notes a
 * call; one that is answered later also leaves a closure with Later, stamped with the current
 * frame, and Pump, hooked into the input phase, runs the closures stamped with an earlier one. All
 * of this lives in one process-wide DeviceState, so it outlasts an engine until Reset. The flag
 * functions write into the same configuration.
 */
#include "engine/device/Device.h"

#include <charconv>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/time/Engine.h"

namespace engine {
namespace {
struct Pending {
    std::int64_t frame;  // the frame in which it was asked; answered in a later one
    std::function<void()> answer;
};

struct DeviceState {
    DeviceConfig config;
    std::vector<DeviceCall> calls;
    std::vector<Pending> pending;
    std::set<std::string, std::less<>> granted;  // permissions granted by an answer this run
    std::string clipboard;
    std::int64_t pumps = 0;
};

DeviceState& State() {
    static DeviceState s;
    return s;
}

// Without an engine the number of pumps serves as the frame number, so calling Pump is what moves
// time forward.
std::int64_t Now() {
    Engine* e = Engine::Current();
    return e ? e->frame() : State().pumps;
}

void Record(std::string name, std::vector<std::string> args) { State().calls.push_back({std::move(name), std::move(args)}); }

void Later(std::function<void()> fn) { State().pending.push_back({Now(), std::move(fn)}); }
}  // namespace

DeviceConfig& Device::Config() { return State().config; }
// Requests still in the queue are dropped without their callbacks being called.
void Device::Reset() { State() = DeviceState{}; }

std::string Device::CountryCode() {
    Record("CountryCode", {});
    return State().config.countryCode;
}
int Device::ApiLevel() {
    Record("ApiLevel", {});
    return State().config.apiLevel;
}
std::string Device::ApplicationId() {
    Record("ApplicationId", {});
    return State().config.applicationId;
}

bool Device::HasPermission(std::string_view permission) {
    auto& s = State();
    Record("HasPermission", {std::string(permission)});
    if (s.granted.count(permission)) return true;
    // Only the storage permission can be refused; another name counts as granted.
    return permission == kStoragePermission ? s.config.storagePermissionGranted : true;
}

void Device::RequestPermission(std::string_view permission, std::function<void(bool)> answered) {
    std::string name(permission);
    Record("RequestPermission", {name});
    // The configuration is read when the answer is delivered, not when the question is asked, so a
    // change in between counts. With storagePermissionGranted false and storagePermissionAnswer
    // true, the result is a grant.
    Later([name, answered = std::move(answered)] {
        auto& s = State();
        bool yes = name == kStoragePermission ? (s.config.storagePermissionGranted || s.config.storagePermissionAnswer)
                                              : true;
        // Entered before the callback runs, so HasPermission already returns true inside it. The
        // entry outlives later configuration changes, until Reset.
        if (yes) s.granted.insert(name);
        Log::Info("Device: permission " + name + (yes ? " granted" : " denied"));
        if (answered) answered(yes);
    });
}

void Device::ShareImage(const std::string& path, const std::string& text, const std::string& subject) {
    Record("ShareImage", {path, text, subject});
    Log::Info("Device: share image " + path + " (" + text + ", " + subject + ")");
}

void Device::ScanMedia(const std::vector<std::string>& paths) { Record("ScanMedia", paths); }

void Device::PickImage(const std::string& title, const std::string& mimeType,
                       std::function<void(std::optional<std::string>)> picked) {
    Record("PickImage", {title, mimeType});
    Later([picked = std::move(picked)] {
        const std::string& file = State().config.galleryFile;
        std::optional<std::string> result;
        if (!file.empty()) result = file;
        if (picked) picked(result);
    });
}

std::string Device::PictureFolder() { return Paths::PicturesPath() + "/"; }

void Device::SetClipboard(const std::string& text) {
    Record("SetClipboard", {text});
    State().clipboard = text;
}
std::string Device::Clipboard() {
    Record("Clipboard", {});
    return State().clipboard;
}

void Device::OpenUrl(const std::string& url) {
    Record("OpenUrl", {url});
    Log::Info("Device: open link " + url);
}

void Device::CallStatic(const std::string& javaClass, const std::string& method,
                        const std::vector<std::string>& args) {
    std::vector<std::string> recorded{javaClass, method};
    recorded.insert(recorded.end(), args.begin(), args.end());
    Record("CallStatic", std::move(recorded));
}

const std::vector<DeviceCall>& Device::Calls() { return State().calls; }
std::size_t Device::CountCalls(std::string_view name) {
    std::size_t n = 0;
    for (auto& c : State().calls)
        if (c.name == name) ++n;
    return n;
}
// Searches backwards for the newest match. The pointer leads into the list of calls, so the next
// recorded call or ClearCalls can invalidate it.
const DeviceCall* Device::LastCall(std::string_view name) {
    auto& calls = State().calls;
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}
void Device::ClearCalls() { State().calls.clear(); }

void Device::Pump() {
    auto& s = State();
    Engine* e = Engine::Current();
    // With an engine, a request made in frame 7 is kept by a Pump in frame 7 and answered in frame
    // 8. Without one, a request stamped 0 meets now = 1 in the first Pump and is due.
    std::int64_t now = e ? e->frame() : s.pumps + 1;
    // Raised before the answers run: without an engine, a request made by an answer in that first
    // Pump is stamped 1 and waits for the second, where now is 2.
    ++s.pumps;
    // Take the due answers out first: an answer may ask again, and that waits for the next frame.
    std::vector<Pending> due, keep;
    for (auto& p : s.pending) (p.frame < now ? due : keep).push_back(std::move(p));
    // Stored back before the answers run, since an answer may add to the queue through Later or
    // clear it through Reset.
    s.pending = std::move(keep);
    for (auto& p : due) p.answer();
}

bool Device::pending() { return !State().pending.empty(); }

void InstallDevice(Engine& engine) {
    engine.AddHook(Phase::Input, [](float) { Device::Pump(); });
}

// This list, the chain in ApplyDeviceFlag and the help text name the same flags, so a new one has
// to go into all three.
bool IsDeviceFlag(std::string_view flag) {
    return flag == "--country" || flag == "--api-level" || flag == "--app-id" || flag == "--storage-permission" ||
           flag == "--gallery-file";
}

bool ApplyDeviceFlag(std::string_view flag, std::string_view value, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return false;
    };
    auto& c = Device::Config();
    if (flag == "--country") {
        if (value.empty()) return fail("--country needs a country code");
        c.countryCode = std::string(value);
    } else if (flag == "--api-level") {
        int n = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), n);
        // The whole value must be used up: "33x" parses as 33 but stops before the x, and is
        // refused just like "0" or a number too large for int.
        if (ec != std::errc() || end != value.data() + value.size() || n < 1)
            return fail("--api-level needs a positive number, not \"" + std::string(value) + "\"");
        c.apiLevel = n;
    } else if (flag == "--app-id") {
        if (value.empty()) return fail("--app-id needs an application id");
        c.applicationId = std::string(value);
    } else if (flag == "--storage-permission") {
        if (value == "granted") {
            c.storagePermissionGranted = true;
        } else if (value == "ask-grant" || value == "ask-deny") {
            // Both ask modes start from not granted and differ only in the later answer. A grant
            // already entered in the granted set stays.
            c.storagePermissionGranted = false;
            c.storagePermissionAnswer = value == "ask-grant";
        } else {
            return fail("--storage-permission takes granted, ask-grant or ask-deny");
        }
    } else if (flag == "--gallery-file") {
        c.galleryFile = std::string(value);
    } else {
        return fail("unknown device flag " + std::string(flag));
    }
    return true;
}

const char* DeviceFlagsHelp() {
    // The defaults given here repeat the initial values in DeviceConfig and have to change with
    // them.
    return "  --country CODE            device country code (default US)\n"
           "  --api-level N             Android API level (default 33)\n"
           "  --app-id ID               application id (default com.dressup.game)\n"
           "  --storage-permission M    granted | ask-grant | ask-deny (asked, then answered yes or no)\n"
           "  --gallery-file PATH       the picture the gallery picker answers with (default: cancelled)\n";
}

}  // namespace engine
