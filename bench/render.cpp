// Rendering costs: a busy 1920 x 1080 screen (a full background, 200 images, 50 texts, one mask) painted whole
// as the renderer paints it (and on one thread), an unchanged screen through the frame loop, the game's title
// (one pulsing button) through the frame loop, and a capture from the request to the PNG file written.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <thread>

#include "app/dressup/FrontEnd.h"

#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/DisplayList.h"
#include "engine/render/Renderer.h"
#include "engine/render/SoftwarePainter.h"
#include "engine/render/Text.h"
#include "engine/time/Engine.h"
#include "engine/time/Routine.h"

using namespace engine;

namespace {
TexturePtr Art(int w, int h, int seed, bool transparentCorners) {
    auto t = Texture::Create(w, h, "art" + std::to_string(seed));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = t->pixel(x, y);
            p[0] = std::uint8_t((x * 3 + seed * 40) & 255);
            p[1] = std::uint8_t((y * 2 + seed * 90) & 255);
            p[2] = std::uint8_t(((x ^ y) + seed * 20) & 255);
            float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            float r = std::sqrt(dx * dx + dy * dy);
            p[3] = !transparentCorners ? 255 : r < 0.45f ? 255 : r < 0.5f ? std::uint8_t((0.5f - r) / 0.05f * 255) : 0;
        }
    return t;
}

struct BusyScreen {
    TexturePtr background = Art(1920, 1080, 0, false);
    std::vector<TexturePtr> icons;
    TexturePtr disc = Art(256, 256, 9, true);
    std::vector<TextLayout> texts;
    std::vector<Vector2> textPos;
    struct Item { int icon; Vector2 centre; Vector2 size; float rot; Vector2 scale; Color tint; bool gray; };
    std::vector<Item> items;
    MaterialParams gray;

    // allScaled: every image stretched (filtered); allTurned: every image turned; otherwise as a 1920 x 1080
    // canvas shows its sprites, most at their native size, a quarter stretched, a tenth turned.
    explicit BusyScreen(bool allScaled = false, bool allTurned = false) {
        gray.name = "UIGray";
        for (int i = 0; i < 8; ++i) icons.push_back(Art(64 + i * 24, 64 + i * 24, i + 1, i % 2 == 0));
        for (int i = 0; i < 200; ++i) {
            Item it;
            it.icon = i % 8;
            it.centre = {float((i * 97) % 1800 + 60), float((i * 53) % 980 + 50)};
            float native = float(icons[std::size_t(it.icon)]->width);
            float s = allScaled || i % 4 == 1 ? 60.0f + float((i * 37) % 140) : native;
            it.size = {s, s};
            it.rot = allTurned ? float(5 + (i * 29) % 80) : i % 10 == 0 ? float(i % 90) : 0;
            it.scale = {i % 13 == 0 ? -1.0f : 1.0f, 1};
            it.tint = i % 4 == 0 ? Color{1, 0.8f, 0.8f, 1} : Color::white();
            it.gray = i % 17 == 0;
            items.push_back(it);
        }
        TextStyle st;
        st.fontSize = 28;
        st.outline = true;
        st.alignment = TextAnchor::MiddleCenter;
        for (int i = 0; i < 50; ++i) {
            texts.push_back(LayoutText(st, i % 2 ? "Dress up 换装 " + std::to_string(i) : "金币 Gold x" + std::to_string(i * 10),
                                       {260, 60}));
            textPos.push_back({float((i * 131) % 1600 + 20), float((i * 71) % 1000 + 70)});
        }
    }

    void Quad(Painter& p, const Texture* t, Vector2 c, Vector2 size, float rot, Vector2 scale, Color tint,
              const MaterialParams* m = nullptr) {
        Matrix2D tr = Matrix2D::TRS(c, rot, scale);
        Vector2 k[4] = {tr.Apply({-size.x / 2, -size.y / 2}), tr.Apply({-size.x / 2, size.y / 2}),
                        tr.Apply({size.x / 2, size.y / 2}), tr.Apply({size.x / 2, -size.y / 2})};
        p.DrawQuad(t, k, {0, 1}, {1, 0}, tint, m);
    }

    void Draw(Painter& p) {
        Quad(p, background.get(), {960, 540}, {1920, 1080}, 0, {1, 1}, Color::white());
        for (std::size_t i = 0; i < items.size(); ++i) {
            const Item& it = items[i];
            if (i == 150) {  // the last fifty sit in a masked scroll view
                p.BeginMask();
                Quad(p, disc.get(), {1300, 500}, {700, 700}, 0, {1, 1}, Color::white());
                p.EndMask();
            }
            Quad(p, icons[it.icon].get(), it.centre, it.size, it.rot, it.scale, it.tint, it.gray ? &gray : nullptr);
        }
        p.PopMask();
        for (std::size_t i = 0; i < texts.size(); ++i) {
            Matrix2D m;
            m.d = -1;
            m.tx = textPos[i].x;
            m.ty = textPos[i].y;
            p.DrawText(texts[i], m, Color::white());
        }
    }
};

BusyScreen& Busy() {
    static BusyScreen b;
    return b;
}
BusyScreen& BusyAllScaled() {
    static BusyScreen b(true);
    return b;
}
BusyScreen& BusyAllTurned() {
    static BusyScreen b(false, true);
    return b;
}
}  // namespace

// The busy screen painted whole as the renderer paints it: recorded, then replayed band by band over the
// worker threads. The CPU column is the whole process's (every thread's) time.
static void RepaintWhole(benchmark::State& state, BusyScreen& busy) {
    Texture fb;
    fb.width = 1920;
    fb.height = 1080;
    Repainter repainter(fb);
    const Matrix2D toPixel = SoftwarePainter::MapRectToTarget({0, 0, 1920, 1080}, 1920, 1080);
    auto draw = [&](Painter& p) { busy.Draw(p); };
    repainter.Paint(toPixel, Color::black(), draw, true);  // warm the caches (premultiplied textures, glyphs)
    for (auto _ : state) {
        repainter.Paint(toPixel, Color::black(), draw, true);
        benchmark::DoNotOptimize(fb.rgba.data());
    }
    state.counters["threads"] = double(WorkerPool::Shared().threads());
}
static void BM_BusyScreen1080p(benchmark::State& state) { RepaintWhole(state, Busy()); }
BENCHMARK(BM_BusyScreen1080p)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The hard case: every image and the background stretched from pictures of other sizes.
static void BM_BusyScreen1080pAllScaled(benchmark::State& state) {
    BusyScreen& busy = BusyAllScaled();
    TexturePtr full = busy.background;
    busy.background = Art(1280, 720, 0, false);
    RepaintWhole(state, busy);
    busy.background = full;
}
BENCHMARK(BM_BusyScreen1080pAllScaled)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// What the main thread does before the bands: the frame's draws recorded and compared with the last frame's.
static void BM_BusyScreen1080pRecord(benchmark::State& state) {
    const Matrix2D toPixel = SoftwarePainter::MapRectToTarget({0, 0, 1920, 1080}, 1920, 1080);
    for (auto _ : state) {
        DisplayList list(toPixel, 1920, 1080);
        Busy().Draw(list);
        benchmark::DoNotOptimize(list.marks().data());
    }
}
BENCHMARK(BM_BusyScreen1080pRecord)->Unit(benchmark::kMillisecond);

// The same two screens painted by one painter on one thread, straight into the framebuffer (no recording,
// no bands): the single core's cost.
static void PaintOnOneThread(benchmark::State& state, BusyScreen& busy) {
    Texture fb;
    fb.width = 1920;
    fb.height = 1080;
    fb.rgba.resize(1920 * 1080 * 4);
    SoftwarePainter painter(fb);
    busy.Draw(painter);  // warm the caches
    for (auto _ : state) {
        painter.Begin(Color::black());
        busy.Draw(painter);
        painter.Finish();
        benchmark::DoNotOptimize(fb.rgba.data());
    }
    state.counters["pixels"] = double(painter.pixelsTouched());
}
static void BM_BusyScreen1080pOneThread(benchmark::State& state) { PaintOnOneThread(state, Busy()); }
BENCHMARK(BM_BusyScreen1080pOneThread)->Unit(benchmark::kMillisecond);
static void BM_BusyScreen1080pAllScaledOneThread(benchmark::State& state) {
    BusyScreen& busy = BusyAllScaled();
    TexturePtr full = busy.background;
    busy.background = Art(1280, 720, 0, false);
    PaintOnOneThread(state, busy);
    busy.background = full;
}
BENCHMARK(BM_BusyScreen1080pAllScaledOneThread)->Unit(benchmark::kMillisecond);
// Every image turned (the background stays upright): the turned images' sampling on one core.
static void BM_BusyScreen1080pAllTurnedOneThread(benchmark::State& state) { PaintOnOneThread(state, BusyAllTurned()); }
BENCHMARK(BM_BusyScreen1080pAllTurnedOneThread)->Unit(benchmark::kMillisecond);

// A frame through the loop when nothing changed: the renderer looks and draws nothing.
static void BM_UnchangedScreenFrame(benchmark::State& state) {
    Screen::SetSize(1920, 1080);
    Engine engine;
    Renderer renderer(engine);
    renderer.SetPresenting(true);
    Renderer::SetSceneDrawer([](Painter& p) { Busy().Draw(p); });
    engine.Tick(1 / 60.0f);
    for (auto _ : state) engine.Tick(1 / 60.0f);
    state.counters["draws"] = double(renderer.drawCount());
    Renderer::SetSceneDrawer({});
}
BENCHMARK(BM_UnchangedScreenFrame)->Unit(benchmark::kMicrosecond);

static void BM_EncodeCapturePng1080p(benchmark::State& state) {
    Texture fb;
    fb.width = 1920;
    fb.height = 1080;
    fb.rgba.resize(1920 * 1080 * 4);
    SoftwarePainter painter(fb);
    painter.Begin(Color::black());
    Busy().Draw(painter);
    painter.Finish();
    TexturePtr capture = UnpremultipliedCopy(fb);
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        EncodePng(*capture, bytes, false);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_EncodeCapturePng1080p)->Unit(benchmark::kMillisecond);

static void BM_LayoutText(benchmark::State& state) {
    TextStyle st;
    st.fontSize = 28;
    for (auto _ : state) {
        TextLayout l = LayoutText(st, "换装游戏 Dress-up game: pick a garment and see the character change", {400, 200});
        benchmark::DoNotOptimize(l.glyphs.data());
    }
}
BENCHMARK(BM_LayoutText)->Unit(benchmark::kMicrosecond);

namespace {
// The game booted headless on its shipped content, showing the title, with a renderer that presents (as a
// window would). Its Start button pulses: the scale tween changes it every frame.
struct TitleGame {
    std::filesystem::path data = std::filesystem::temp_directory_path() / ("dressup-bench-" + std::to_string(::getpid()));
    std::unique_ptr<Engine> engine;
    std::unique_ptr<Renderer> renderer;
    TitleGame() {
        dressup::Options o;
        o.headless = true;
        o.dataDir = (data / "data").string();
        o.picturesDir = (data / "pictures").string();
        o.seed = 1;
        std::string error;
        if (!dressup::ApplyOptions(o, error)) std::fprintf(stderr, "bench: %s\n", error.c_str());
        engine = std::make_unique<Engine>();
        dressup::BootScene(*engine, o);
        renderer = std::make_unique<Renderer>(*engine);
        renderer->SetPresenting(true);
        for (int i = 0; i < 120; ++i) engine->Tick(1 / 60.0f);  // the title is up and its fades are over
    }
    ~TitleGame() {
        renderer.reset();
        engine->Shutdown();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};
}  // namespace

// One frame of the title through the loop: the pulse changes one button, the renderer repaints.
static void BM_TitleFrame(benchmark::State& state) {
    TitleGame game;
    std::uint64_t draws = game.renderer->drawCount();
    double drawMs = 0;
    for (auto _ : state) {
        game.engine->Tick(1 / 60.0f);
        drawMs += game.renderer->lastDrawMilliseconds();
    }
    state.counters["draws"] = double(game.renderer->drawCount() - draws);
    state.counters["draw_ms"] = drawMs / double(state.iterations());
    state.counters["pixels"] = double(game.renderer->lastRepaintedPixels());
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

// The busy screen captured to a PNG file: from the request (drawn whole in that frame) until the file is
// written, with the main thread's share of the capture (starting the writer, and any wait of a later frame
// for the writer's reading of the framebuffer) apart.
static void BM_CaptureToFile1080p(benchmark::State& state) {
    Screen::SetSize(1920, 1080);
    Engine engine;
    Renderer renderer(engine);
    Renderer::SetSceneDrawer([](Painter& p) { Busy().Draw(p); });
    engine.Tick(1 / 60.0f);
    renderer.DrawNow();  // the screen's art and glyphs are made once, before any capture
    auto dir = std::filesystem::temp_directory_path() / ("dressup-bench-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string file = (dir / "shot.png").string();
    static double firstMs = -1;  // the first capture of the process
    double heldMs = 0;
    std::uintmax_t bytes = 0;
    for (auto _ : state) {
        std::filesystem::remove(file);
        renderer.MarkDirty();
        bool written = false;
        auto t0 = std::chrono::steady_clock::now();
        renderer.CaptureToFile(file, [&](bool ok) { written = ok; });
        engine.Tick(1 / 60.0f);
        heldMs += renderer.lastCaptureMilliseconds();
        while (!written) {  // the main thread idles between frames, as a game at 60 fps does
            std::this_thread::sleep_for(std::chrono::microseconds(200));
            engine.Tick(1 / 60.0f);
        }
        auto t1 = std::chrono::steady_clock::now();
        if (firstMs < 0) firstMs = std::chrono::duration<double, std::milli>(t1 - t0).count();
        bytes = std::filesystem::file_size(file);
    }
    state.counters["held_ms"] = heldMs / double(state.iterations());
    state.counters["first_ms"] = firstMs;
    state.counters["bytes"] = double(bytes);
    Renderer::SetSceneDrawer({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CaptureToFile1080p)->Unit(benchmark::kMillisecond)->UseRealTime();
