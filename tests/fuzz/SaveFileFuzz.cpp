// The save file on arbitrary file contents: loading it, reading every key with both settings, then writing
// a value and reading the written file back, which must hold that value and every key that was kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "FuzzSupport.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/SaveFile.h"

DRESSUP_FUZZ_DEFAULTS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Quiet();
    const std::string& dir = fuzz::Scratch("save");
    fuzz::Fresh(dir);
    const std::string path = dir + "/SaveFile.json";
    if (!engine::WriteFileAtomic(path, fuzz::Text(data, size))) std::abort();
    engine::SaveFile file(path);
    const engine::SaveSettings plain, sealed = engine::SaveSettings::Encrypted("pelka");
    auto keys = file.Keys();
    for (const auto& key : keys) {
        for (const auto* s : {&plain, &sealed}) {
            std::string error;
            file.GetJson(key, *s, &error);
            file.GetInt(key, 0, *s);
            file.GetString(key, "", *s);
            file.GetIntList(key, {}, *s);
            file.GetFloat(key, 0, *s);
            file.GetBool(key, false, *s);
        }
    }
    file.SetInt("fuzz-written", 12345);
    if (!file.Flush()) std::abort();  // the folder is writable: a write must succeed
    file.Reload();
    if (file.GetInt("fuzz-written", 0) != 12345) std::abort();
    for (const auto& key : keys)
        if (!file.HasKey(key)) std::abort();  // what was kept is written and read back
    return 0;
}
