#pragma once
// Stand-ins for the phone's services: country code, API level, application id, runtime permissions,
// sharing an image, the media scanner, the gallery picker, the clipboard and links. Everything is
// configurable (DeviceConfig, command-line flags, tests) and every call is recorded; on the desktop,
// sharing and links log what they would do and open nothing. Answers that a phone gives later (a
// permission dialog, the gallery picker) arrive on the main thread in a later frame (InstallDevice).
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

// The permission the game asks for before writing pictures on old phones.
inline constexpr std::string_view kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

struct DeviceConfig {
    std::string countryCode = "US";
    int apiLevel = 33;
    std::string applicationId = "com.dressup.game";
    // Storage permission: whether it is granted, and what the player answers when asked.
    bool storagePermissionGranted = true;
    bool storagePermissionAnswer = true;
    // The file the gallery picker answers with; empty: the player cancels the pick.
    std::string galleryFile;
};

struct DeviceCall {
    std::string name;               // "ShareImage", "ScanMedia", "OpenUrl", ...
    std::vector<std::string> args;
};

class Device {
public:
    static DeviceConfig& Config();
    // Default configuration, no calls recorded, nothing pending, clipboard empty.
    static void Reset();

    static std::string CountryCode();
    static int ApiLevel();
    static std::string ApplicationId();

    static bool HasPermission(std::string_view permission);
    // Shows the system's permission question; the answer comes in a later frame (and, when granted,
    // HasPermission turns true from then on).
    static void RequestPermission(std::string_view permission, std::function<void(bool granted)> answered = {});

    // Hands an image file to the system's share sheet (recorded and logged).
    static void ShareImage(const std::string& path, const std::string& text, const std::string& subject);
    // Asks the media scanner to index files (recorded).
    static void ScanMedia(const std::vector<std::string>& paths);
    // The gallery picker: answers in a later frame with the configured file, or nothing when cancelled.
    static void PickImage(const std::string& title, const std::string& mimeType,
                          std::function<void(std::optional<std::string> path)> picked);
    // The device's picture folder (the pictures folder of the paths, with a trailing "/").
    static std::string PictureFolder();

    static void SetClipboard(const std::string& text);
    static std::string Clipboard();
    // Hands a link to the system (recorded and logged; opens nothing).
    static void OpenUrl(const std::string& url);
    // Calls a static method of one of the app's Java classes (the Android bridge) with text arguments.
    // Recorded as "CallStatic" with the class, the method and the arguments; nothing happens on the desktop.
    static void CallStatic(const std::string& javaClass, const std::string& method,
                           const std::vector<std::string>& args = {});

    // What was called, in order.
    static const std::vector<DeviceCall>& Calls();
    static std::size_t CountCalls(std::string_view name);
    static const DeviceCall* LastCall(std::string_view name);
    static void ClearCalls();

    // Delivers the answers that are due (InstallDevice runs this every frame).
    static void Pump();
    static bool pending();
};

// Hooks the device's answers into the frame loop (start of every frame).
void InstallDevice(Engine& engine);

// Command-line configuration: "--country CODE", "--api-level N", "--app-id ID",
// "--storage-permission granted|ask-grant|ask-deny", "--gallery-file PATH".
bool IsDeviceFlag(std::string_view flag);
// Applies one flag with its value; false with the reason for a bad value or an unknown flag.
bool ApplyDeviceFlag(std::string_view flag, std::string_view value, std::string* error = nullptr);
// One line per flag, for the program's usage text.
const char* DeviceFlagsHelp();

}  // namespace engine
