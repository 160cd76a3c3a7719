// The home hub on the shipped content with 20 saved roles and 20 saved scenes: reading the files, building
// the panel and its cards, the newest scene on the stage and the first drawn frame (the loading window's
// timed waits are left out, as they wait on purpose). The game is booted the way the app boots it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/BootedGame.h"
#include "character/dress/DressPanel.h"
#include "hub/HubSamples.h"
#include "hub/MakerPanel.h"
#include "hub/RoomMoveItem.h"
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
class DirectMakerPanel : public MakerPanel {
public:
    void OnInit() override {
        MakerPanel::OnInit();
        isLoading = false;
    }
};

struct Game : benchsupport::BootedGame {
    Game() : BootedGame("hub", RegisterHubComponents, [] { hubsamples::WriteSampleSaves(20, 20, 4); }) {}
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_OpenHub20Roles20Scenes(benchmark::State& state) {
    Game& game = TheGame();
    auto& panels = Zelt::PanelController::Instance();
    for (auto _ : state) {
        panels.Open<DirectMakerPanel>({0});
        game.Frame();  // the first drawn frame
        state.PauseTiming();
        panels.Close<DirectMakerPanel>();
        game.Frame();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenHub20Roles20Scenes)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
