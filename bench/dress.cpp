// The dressing panel on the shipped content: opening it with the whole wardrobe (its build, its showing and
// the first drawn frame; the loading window's timed waits are left out, as they wait on purpose) and a
// garment tap up to the redrawn frame. The game is booted the way the app boots it, on the content pack.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "character/DressData.h"
#include "character/SpineItem.h"
#include "character/dress/DressItem.h"
#include "character/dress/DressPanel.h"
#include "engine/Registry.h"
#include "engine/core/Launch.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/storage/Storage.h"
#include "engine/time/Engine.h"
#include "engine/ui/Ui.h"
#include "framework/launcher/FrameworkRegistry.h"
#include "framework/panels/PanelController.h"
#include "framework/tools/FrameworkServices.h"
#include "state/MakerCommonData.h"
#include "state/StateHooks.h"
#include "state/records/SavedRecords.h"
#include "state/start/StartScene.h"
#include "tutorial/guide/GuideInfoCollect.h"

namespace {

namespace fs = std::filesystem;

// The same panel built without the loading window, so one call builds and shows it.
class DirectDressPanel : public DressPanel {
public:
    void OnInit() override {
        DressPanel::OnInit();
        isLoading = false;
    }
};

struct Game {
    fs::path data = fs::temp_directory_path() / ("dressup-bench-dress-" + std::to_string(::getpid()));
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::Renderer> renderer;
    Game() {
        fs::create_directories(data);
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
        LoadStartScene();
        engine::SetupUi(*engine);
        renderer = std::make_unique<engine::Renderer>(*engine);
        for (int i = 0; i < 4; ++i) engine->Tick(1.0f / 60);  // start-up up to the title screen
    }
    ~Game() {
        renderer.reset();
        engine->Shutdown();
        engine.reset();
        std::error_code ec;
        fs::remove_all(data, ec);
    }
    void Frame() { engine->Tick(1.0f / 60); }
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_OpenDressPanel(benchmark::State& state) {
    Game& game = TheGame();
    auto& panels = Zelt::PanelController::Instance();
    for (auto _ : state) {
        panels.Open<DirectDressPanel>({PanelOpenType::Create});
        game.Frame();  // the first drawn frame
        state.PauseTiming();
        panels.Close<DirectDressPanel>();
        game.Frame();
        state.ResumeTiming();
    }
    state.counters["buttons"] = double(MakerCommonData::Instance().DressTableData.size());
}
BENCHMARK(BM_OpenDressPanel)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_GarmentTapToRedrawnFrame(benchmark::State& state) {
    Game& game = TheGame();
    auto& panels = Zelt::PanelController::Instance();
    panels.Open<DirectDressPanel>({PanelOpenType::Create});
    for (int i = 0; i < 30; ++i) game.Frame();
    auto& all = DressData::Instance().DressAllGridItem;
    std::shared_ptr<DressItem> tops[2] = {all.at(109002), all.at(109005)};
    int k = 0;
    for (auto _ : state) {
        tops[k++ & 1]->OnClickItem();  // one top replaces the other, as a tap does
        game.Frame();
    }
    panels.Close<DirectDressPanel>();
    game.Frame();
}
BENCHMARK(BM_GarmentTapToRedrawnFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
