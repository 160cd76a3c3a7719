// The capsule machine: one whole draw (the coins, the handle, the drop, the opening and the prize window up to
// its buttons) ticked at 60 fps on the shipped content (nothing is drawn headless). The figure that matters is
// the time of one frame: the mean and the slowest frame of a draw, of game logic alone and with the storage
// flush that ends the frames which change the player's state. The storage figures are those of the data
// folder's file system (in the label); DRESSUP_BENCH_DATA_PARENT=/dev/shm puts it on tmpfs.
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

// Per-frame figures of a set of frames, in milliseconds.
struct FrameStats {
    double total = 0, max = 0;
    long frames = 0, over1ms = 0;
    void Add(double ms) {
        total += ms;
        max = std::max(max, ms);
        ++frames;
        if (ms > 1.0) ++over1ms;
    }
    double Mean() const { return frames ? total / double(frames) : 0; }
};

// One draw from the tap on the start button to the prize window's buttons. The tap's own work (the pick,
// the gold test, the coins set off) belongs to the draw's first frame, as it would in the game.
// `logic`: each frame up to the storage flush at its end; `storage`: that flush (the preferences and save
// files written atomically with fsync, when the frame changed them); `whole`: the two together.
void BM_GachaWholeDrawPerFrame(benchmark::State& state) {
    Game& game = TheGame();
    auto& panels = Zelt::PanelController::Instance();
    FrameStats logic, logicCpu, storage, whole, firstDrawLogic, firstDrawLogicCpu;
    int slowestLogicAt = -1;
    double firstOpeningMs = 0, openingMs = 0;
    bool first = true;
    for (auto _ : state) {
        state.PauseTiming();
        GameData::Instance().Gold(1000);
        auto opening = std::chrono::steady_clock::now();
        panels.Open<GachaPanel>();
        game.Frame();
        // Opening the machine (not a frame of the draw): it reads what the draw will need.
        double openMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - opening).count();
        (first ? firstOpeningMs : openingMs) += openMs;
        GachaPanel* panel = panels.Get<GachaPanel>();
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        double cpu0 = benchsupport::BootedGame::ThreadCpuMs();
        panel->StartGacha();
        double tapMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        double tapCpuMs = benchsupport::BootedGame::ThreadCpuMs() - cpu0;
        for (int i = 0; i < 600 && !ButtonsShown(panel); ++i) {
            game.Frame();
            double logicMs = game.lastLogicMs + (i == 0 ? tapMs : 0);
            double logicCpuMs = game.lastLogicCpuMs + (i == 0 ? tapCpuMs : 0);
            // The first draw of the run also reads what the prize and the sounds need from the content
            // pack; it is reported on its own, the rest are the draws a child makes after it.
            if (first) {
                firstDrawLogic.Add(logicMs);
                firstDrawLogicCpu.Add(logicCpuMs);
                continue;
            }
            if (logicMs > logic.max) slowestLogicAt = i;
            logic.Add(logicMs);
            logicCpu.Add(logicCpuMs);
            storage.Add(game.lastStorageMs);
            whole.Add(logicMs + game.lastStorageMs);
        }
        first = false;
        state.PauseTiming();
        panels.Close<GachaPanel>();
        game.Frame();
        state.ResumeTiming();
    }
    long draws = std::max<long>(1, long(state.iterations()) - 1);
    state.SetLabel("data folder on " + game.DataFileSystem() + "; figures of the warm draws unless named first_");
    state.counters["frames_per_draw"] = double(logic.frames) / double(draws);
    state.counters["logic_mean_ms"] = logic.Mean();
    state.counters["logic_max_ms"] = logic.max;
    state.counters["logic_max_at_frame"] = slowestLogicAt;
    state.counters["logic_frames_over_1ms"] = double(logic.over1ms);
    // Processor time of the logic on the game's thread: what the frame costs on one core, without the time
    // a busy machine's other processes take from it.
    state.counters["logic_cpu_mean_ms"] = logicCpu.Mean();
    state.counters["logic_cpu_max_ms"] = logicCpu.max;
    state.counters["logic_cpu_frames_over_1ms"] = double(logicCpu.over1ms);
    state.counters["storage_mean_ms"] = storage.Mean();
    state.counters["storage_max_ms"] = storage.max;
    state.counters["with_storage_mean_ms"] = whole.Mean();
    state.counters["with_storage_max_ms"] = whole.max;
    state.counters["with_storage_frames_over_1ms"] = double(whole.over1ms);
    state.counters["first_draw_logic_mean_ms"] = firstDrawLogic.Mean();
    state.counters["first_draw_logic_max_ms"] = firstDrawLogic.max;
    state.counters["first_draw_logic_cpu_max_ms"] = firstDrawLogicCpu.max;
    state.counters["first_opening_ms"] = firstOpeningMs;
    state.counters["opening_ms"] = openingMs / double(draws);
}
BENCHMARK(BM_GachaWholeDrawPerFrame)->Unit(benchmark::kMillisecond)->Iterations(11);

}  // namespace
