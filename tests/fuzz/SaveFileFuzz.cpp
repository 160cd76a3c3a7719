// The save file on arbitrary file contents: loading it and reading every key with both settings.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include "engine/core/Log.h"
#include <fstream>
#include "engine/storage/SaveFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("dressup-fuzz-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d.string();
    }();
    const std::string path = dir + "/SaveFile.json";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    engine::Log::Clear();
    engine::SaveFile file(path);
    const engine::SaveSettings plain, sealed = engine::SaveSettings::Encrypted("pelka");
    for (const auto& key : file.Keys()) {
        for (const auto* s : {&plain, &sealed}) {
            std::string error;
            file.GetJson(key, *s, &error);
            file.GetInt(key, 0, *s);
            file.GetString(key, "", *s);
            file.GetIntList(key, {}, *s);
            file.GetFloat(key, 0, *s);
        }
    }
    return 0;
}
