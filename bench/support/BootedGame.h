#pragma once
// The booted game the screen benchmarks build their panels in: the content pack, a temporary data folder, a
// 1920 x 1080 screen, a renderer, and the start-up run up to the title screen. `extra` registers what a
// benchmark needs beyond the wardrobe (the hub's components, sample saves), before the start scene loads.
// The data folder is made under the system's temporary folder, or under $DRESSUP_BENCH_DATA_PARENT (e.g.
// /dev/shm, to time the frames without a disk). Frame() also tells how much of the frame was the storage
// flush at its end (`lastStorageMs`), so game logic and storage I/O can be reported apart; `lastLogicCpuMs`
// is the logic's own processor time on its thread, which a busy shared machine does not inflate.
#include <sys/vfs.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "character/dress/DressPanel.h"
#include "engine/Registry.h"
#include "engine/core/Launch.h"
#include "engine/core/Paths.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Storage.h"
#include "engine/time/Engine.h"
#include "engine/ui/Ui.h"
#include "framework/launcher/FrameworkRegistry.h"
#include "framework/tools/FrameworkServices.h"
#include "state/StateHooks.h"
#include "state/records/SavedRecords.h"
#include "state/start/StartScene.h"
#include "tutorial/guide/GuideEvent.h"
#include "tutorial/guide/GuideInfoCollect.h"
#include "engine/storage/SaveFile.h"
#include "framework/storage/VessaData.h"

namespace benchsupport {

struct BootedGame {
    std::filesystem::path data;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Renderer> renderer;
    double lastLogicMs = 0;    // the last Frame() up to the storage flush (wall clock)
    double lastLogicCpuMs = 0; // the same, processor time of this thread
    double lastStorageMs = 0;  // the storage flush that ended it (preferences and save files)

    static std::filesystem::path DataParent() {
        const char* parent = std::getenv("DRESSUP_BENCH_DATA_PARENT");
        return parent && *parent ? std::filesystem::path(parent) : std::filesystem::temp_directory_path();
    }

    BootedGame(const std::string& name, const std::function<void()>& registerMore,
               const std::function<void()>& afterStart = {})
        : data(DataParent() / ("dressup-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(data);
        engine::Paths::SetContentPath(DRESSUP_FIXTURES "/../../content");
        engine::Paths::SetPersistentDataPath(data.string());
        engine::Screen::SetSize(1920, 1080);
        engine::Launch().language = "English";
        engine = std::make_unique<engine::Engine>();
        engine::RegisterEngineComponents();
        // Runs just before the storage hook (hooks of a phase run in the order they were added).
        engine->AddHook(engine::Phase::Flush, [this](float) {
            flushStart_ = Clock::now();
            flushStartCpu_ = ThreadCpuMs();
        });
        engine::InstallStorage(*engine);
        Zelt::RegisterFrameworkComponents();
        Zelt::InstallFrameworkServices();
        InstallStateHooks();
        RegisterSavedRecordClasses();
        RegisterTutorialComponents();
        RegisterGameStart();
        RegisterCharacterPanels();
        if (registerMore) registerMore();
        // A player past the tutorial: its overlay would cover the screens being measured.
        engine::SaveFile::Default().SetBool("GuideIsFinished", true);
        Zelt::VessaData::Instance().SetInt("GuideNextID", 0);
        LoadStartScene();
        engine::SetupUi(*engine);
        renderer = std::make_unique<engine::Renderer>(*engine);
        for (int i = 0; i < 4; ++i) engine->Tick(1.0f / 60);  // start-up up to the title screen
        if (afterStart) afterStart();
    }
    ~BootedGame() {
        renderer.reset();
        engine->Shutdown();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    void Frame() {
        auto t0 = Clock::now();
        double cpu0 = ThreadCpuMs();
        flushStart_ = {};
        engine->Tick(1.0f / 60);
        auto t1 = Clock::now();
        if (flushStart_ == Clock::time_point{}) {
            flushStart_ = t1;
            flushStartCpu_ = ThreadCpuMs();
        }
        lastLogicCpuMs = flushStartCpu_ - cpu0;
        lastLogicMs = std::chrono::duration<double, std::milli>(flushStart_ - t0).count();
        lastStorageMs = std::chrono::duration<double, std::milli>(t1 - flushStart_).count();
    }
    // "tmpfs", "ext4", ... of the data folder, for the report.
    std::string DataFileSystem() const {
        struct statfs fs {};
        if (::statfs(data.c_str(), &fs) != 0) return "unknown";
        switch (static_cast<unsigned long>(fs.f_type)) {
            case 0x01021994UL: return "tmpfs";
            case 0xEF53UL: return "ext4";
            case 0x9123683EUL: return "btrfs";
            case 0x58465342UL: return "xfs";
            case 0x794C7630UL: return "overlayfs";
            default: return "other";
        }
    }

    static double ThreadCpuMs() {
        timespec ts{};
        ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point flushStart_{};
    double flushStartCpu_ = 0;
};

}  // namespace benchsupport
