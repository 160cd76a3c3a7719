// The preferences file on arbitrary contents: loading, reading, then a write and a reload that must give
// back what was written.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "engine/core/Paths.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PlayerPrefs.h"

// Each input becomes the preferences file of an emptied scratch folder. A failed write, or a value
// that does not survive the reload, aborts the process, which the fuzzer reports as a crash.
DRESSUP_FUZZ_DEFAULTS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using engine::PlayerPrefs;
    fuzz::Quiet();
    const std::string& dir = fuzz::Scratch("prefs");
    fuzz::Fresh(dir);
    engine::Paths::SetPersistentDataPath(dir);
    if (!engine::WriteFileAtomic(PlayerPrefs::FilePath(), fuzz::Text(data, size))) std::abort();
    PlayerPrefs::Reload();
    for (const char* key : {"Language", "TotalOpenGameCount", "Gold", "Volume", "Name", ""}) {
        PlayerPrefs::HasKey(key);
        PlayerPrefs::GetInt(key, 0);
        PlayerPrefs::GetFloat(key, 0);
        PlayerPrefs::GetString(key, "");
    }
    PlayerPrefs::SetInt("fuzz-written", 77);
    PlayerPrefs::SetString("fuzz-text", "小红");
    if (!PlayerPrefs::Save()) std::abort();
    // Without this reload the two reads below could be answered from the values just set in
    // memory, and the written file would go untested.
    PlayerPrefs::Reload();
    if (PlayerPrefs::GetInt("fuzz-written") != 77 || PlayerPrefs::GetString("fuzz-text") != "小红") std::abort();
    return 0;
}
