#include "engine/storage/Storage.h"

#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Engine.h"

namespace engine {

bool FlushStorage() {
    bool ok = PlayerPrefs::Save();
    return SaveFile::FlushAll() && ok;
}

void InstallStorage(Engine& engine) {
    engine.AddHook(Phase::Flush, [](float) {
        if (PlayerPrefs::dirty()) PlayerPrefs::Save();
        SaveFile::FlushAll();
    });
    engine.AddAppListener([](const std::string& kind, bool value) {
        // Losing focus or being paused may be the last thing the process sees on a phone.
        if ((kind == "focus" && !value) || (kind == "pause" && value) || kind == "quit") FlushStorage();
    });
}

}  // namespace engine
