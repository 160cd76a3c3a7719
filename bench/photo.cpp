// Photo mode's framed capture on a 1920 x 1080 screen, the game booted the way the app boots it: from the
// tap on the capture button to the picture written (the PNG is encoded and written off the main thread),
// and the main-thread time of the one frame the tap blocks (the frame that reads the screen).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "bench/support/BootedGame.h"
#include "engine/core/Input.h"
#include "engine/core/Paths.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/RectUtility.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/VessaData.h"
#include "hub/HubSamples.h"
#include "hub/MakerPanel.h"
#include "hub/RoomMoveItem.h"
#include "engine/storage/SaveFile.h"
#include "engine/core/GameObject.h"

namespace {

namespace fs = std::filesystem;

struct Game : benchsupport::BootedGame {
    Game()
        : BootedGame("photo", RegisterHubComponents, [this] {
              hubsamples::WriteSampleSaves(4, 2, 3);
              engine::SaveFile::Default().SetBool("GuideIsFinished", true);
              Zelt::VessaData::Instance().SetInt("GuideNextID", 0);
              engine::Paths::SetPicturesPath((data / "Pictures").string());
              Zelt::PanelController::Instance().OpenByName("MakerPanel", {0});
              for (int i = 0; i < 120; ++i) Frame();  // behind the loading window
          }) {
        hub = Zelt::PanelController::Instance().Get<MakerPanel>();
        if (!hub) return;
        hub->EnterPhotoMode();
        hub->NextFramePattern();  // 1:1
        Frame();
    }
    MakerPanel* hub = nullptr;

    void Tap(const char* path) {
        engine::GameObject* g = hub->panelObject()->Find(path);
        auto at = engine::RectTransformUtility::WorldToScreenPoint(g->transform()->position());
        engine::Input::PushPointerDown(at);
        Frame();
        engine::Input::PushPointerUp(at);
    }
};

Game& TheGame() {
    static Game game;
    return game;
}

void BM_FramedCaptureTapToFile(benchmark::State& state) {
    Game& game = TheGame();
    if (!game.hub) {
        state.SkipWithError("the hub did not open");
        return;
    }
    double worstFrame = 0, frames = 0, sumFrame = 0;
    for (auto _ : state) {
        game.Tap("ScreenPanel/ScreenShoot");
        auto start = std::chrono::steady_clock::now();
        game.Frame();  // the release: the capture starts and reads the screen at this frame's end
        double blocked = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        while (game.hub->capturing()) game.Frame();
        state.PauseTiming();
        worstFrame = std::max(worstFrame, blocked);
        sumFrame += blocked;
        frames += 1;
        std::error_code ec;
        fs::remove_all(fs::path(engine::Paths::PicturesPath()), ec);
        state.ResumeTiming();
    }
    state.counters["input_frame_ms_mean"] = sumFrame / std::max(1.0, frames);
    state.counters["input_frame_ms_worst"] = worstFrame;
}
BENCHMARK(BM_FramedCaptureTapToFile)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
