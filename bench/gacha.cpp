// The capsule machine: one whole draw (the coins, the handle, the drop, the opening and the prize window up to
// its buttons) ticked at 60 fps on the shipped content, game logic only (nothing is drawn headless). The
// figure that matters is the time of one frame: the mean and the slowest frame of the draw are reported.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>

#include "bench/support/BootedGame.h"
#include "economy/Economy.h"
#include "economy/gacha/GachaPanel.h"
#include "engine/core/GameObject.h"
#include "engine/storage/SaveFile.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/VessaData.h"
#include "hub/MakerPanel.h"
#include "hub/RoomMoveItem.h"
#include "state/GameData.h"

namespace {

struct Game : benchsupport::BootedGame {
    Game() : BootedGame("gacha", [] {
        RegisterHubComponents();
        RegisterEconomy();
    }) {
        engine::SaveFile::Default().SetBool("GuideIsFinished", true);
        Zelt::VessaData::Instance().SetInt("GuideNextID", 0);
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

bool ButtonsShown(GachaPanel* panel) {
    engine::GameObject* yes = panel ? panel->panelObject()->Find("GachaRewardPanel/Ani/BG/YesButton") : nullptr;
    return yes && yes->activeSelf();
}

void BM_GachaWholeDrawPerFrame(benchmark::State& state) {
    Game& game = TheGame();
    auto& panels = Zelt::PanelController::Instance();
    double worst = 0, total = 0, worstWarm = 0;
    long frames = 0;
    int worstAt = -1;
    long slow = 0;
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        GameData::Instance().Gold(1000);
        panels.Open<GachaPanel>();
        game.Frame();
        GachaPanel* panel = panels.Get<GachaPanel>();
        state.ResumeTiming();
        panel->StartGacha();
        for (int i = 0; i < 600 && !ButtonsShown(panel); ++i) {
            auto t0 = std::chrono::steady_clock::now();
            game.Frame();
            double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            if (ms > worst) {
                worst = ms;
                worstAt = i;
            }
            if (!first) worstWarm = std::max(worstWarm, ms);
            if (ms > 1.0) ++slow;
            total += ms;
            ++frames;
        }
        first = false;
        state.PauseTiming();
        panels.Close<GachaPanel>();
        game.Frame();
        state.ResumeTiming();
    }
    state.counters["frames_per_draw"] = double(frames) / double(state.iterations());
    state.counters["mean_frame_ms"] = frames ? total / double(frames) : 0;
    state.counters["worst_frame_ms"] = worst;
    state.counters["worst_frame_at"] = worstAt;
    state.counters["frames_over_1ms_per_draw"] = double(slow) / double(state.iterations());
    // The first draw also loads what the prize and the sounds need from disk; the later ones find it cached.
    state.counters["worst_warm_frame_ms"] = worstWarm;
}
BENCHMARK(BM_GachaWholeDrawPerFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
