#pragma once
// The booted game the screen benchmarks build their panels in: the content pack, a temporary data folder, a
// 1920 x 1080 screen, a renderer, and the start-up run up to the title screen. `extra` registers what a
// benchmark needs beyond the wardrobe (the hub's components, sample saves), before the start scene loads.
#include <unistd.h>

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

    BootedGame(const std::string& name, const std::function<void()>& registerMore,
               const std::function<void()>& afterStart = {})
        : data(std::filesystem::temp_directory_path() /
               ("dressup-bench-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(data);
        engine::Paths::SetContentPath(DRESSUP_FIXTURES "/../../content");
        engine::Paths::SetPersistentDataPath(data.string());
        engine::Screen::SetSize(1920, 1080);
        engine::Launch().language = "English";
        engine = std::make_unique<engine::Engine>();
        engine::RegisterEngineComponents();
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
    void Frame() { engine->Tick(1.0f / 60); }
};

}  // namespace benchsupport
