// The dressing panel on the shipped content: opening it with the whole wardrobe (its build, its showing and
// the first drawn frame; the loading window's timed waits are left out, as they wait on purpose) and a
// garment tap up to the redrawn frame. The game is booted the way the app boots it, on the content pack.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/support/BootedGame.h"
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

struct Game : benchsupport::BootedGame {
    Game() : BootedGame("dress", {}, {}) {}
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
