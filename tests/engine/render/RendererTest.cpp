#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/time/Engine.h"
#include "support/TestWorld.h"
#include "engine/time/Script.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// A 64 x 48 screen whose scene is one red quad over the bottom-left quarter of the reference canvas
// (world units are the 1920 x 1080 reference canvas stretched to the screen).
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(64, 48);
        Renderer::SetSceneDrawer([this](Painter& p) {
            ++drawerCalls;
            Vector2 k[4] = {{0, 0}, {0, 540}, {960, 540}, {960, 0}};
            p.DrawQuad(nullptr, k, {0, 1}, {1, 0}, quadColor);
        });
    }
    void TearDown() override {
        Renderer::SetSceneDrawer({});
        Screen::SetSize(1920, 1080);
    }
    Engine engine;
    Renderer renderer{engine};
    int drawerCalls = 0;
    Color quadColor{1, 0, 0, 1};
};

std::array<int, 4> Px(const Texture& t, int x, int y) {
    const std::uint8_t* p = t.pixel(x, y);
    return {p[0], p[1], p[2], p[3]};
}
}  // namespace

TEST_F(RendererTest, DrawsOnlyWhenSomeoneLooksAndSomethingChanged) {
    // Headless with no capture: nobody looks, nothing is drawn.
    for (int i = 0; i < 5; ++i) engine.Tick(1 / 60.0f);
    EXPECT_EQ(renderer.drawCount(), 0u);

    renderer.SetPresenting(true);
    engine.Tick(1 / 60.0f);
    EXPECT_EQ(renderer.drawCount(), 1u);
    // An unchanged screen costs nothing.
    for (int i = 0; i < 5; ++i) engine.Tick(1 / 60.0f);
    EXPECT_EQ(renderer.drawCount(), 1u);
    engine.scene().MarkChanged();
    engine.Tick(1 / 60.0f);
    EXPECT_EQ(renderer.drawCount(), 2u);
    Screen::SetSize(32, 24);  // a resized window redraws at the new size
    engine.Tick(1 / 60.0f);
    EXPECT_EQ(renderer.drawCount(), 3u);
    EXPECT_EQ(renderer.screen().width, 32);
    renderer.MarkDirty();
    engine.Tick(1 / 60.0f);
    EXPECT_EQ(renderer.drawCount(), 4u);
    EXPECT_EQ(drawerCalls, 4);
}

TEST_F(RendererTest, EndOfFrameCaptureWritesAPngThatReadsBack) {
    TexturePtr whole, part;
    renderer.RequestCapture([&](TexturePtr t) { whole = t; });
    // Screen rects have their origin at the bottom-left: this one straddles the quad's top-right corner.
    renderer.RequestCapture(Rect{28, 20, 8, 8}, [&](TexturePtr t) { part = t; });
    EXPECT_FALSE(whole);  // answered at the end of the frame, not at once
    engine.Tick(1 / 60.0f);
    ASSERT_TRUE(whole && part);
    EXPECT_EQ(renderer.drawCount(), 1u);
    EXPECT_EQ(Px(*whole, 0, 47), (std::array<int, 4>{255, 0, 0, 255}));  // bottom-left: the quad
    EXPECT_EQ(Px(*whole, 40, 10), (std::array<int, 4>{0, 0, 0, 255}));   // top-right: the clear colour
    ASSERT_EQ(part->width, 8);
    EXPECT_EQ(Px(*part, 0, 7), (std::array<int, 4>{255, 0, 0, 255}));   // its bottom-left is inside the quad
    EXPECT_EQ(Px(*part, 7, 0), (std::array<int, 4>{0, 0, 0, 255}));

    fs::path file = fs::temp_directory_path() / ("dressup_capture_" + std::to_string(::getpid())) / "cap.png";
    ASSERT_TRUE(Renderer::SavePicture(*whole, file.string()));
    TexturePtr back = LoadPngFile(file.string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width, 64);
    EXPECT_EQ(back->height, 48);
    EXPECT_EQ(back->rgba, whole->rgba);
    fs::remove_all(file.parent_path());

    // A rect partly off the screen keeps its size; what lies outside reads as transparent black.
    TexturePtr edge = renderer.ReadScreen(Rect{-4, -4, 8, 8});
    ASSERT_EQ(edge->width, 8);
    EXPECT_EQ(Px(*edge, 0, 7), (std::array<int, 4>{0, 0, 0, 0}));
    EXPECT_EQ(Px(*edge, 5, 2), (std::array<int, 4>{255, 0, 0, 255}));
}

TEST_F(RendererTest, ReadScreenAndOffscreenTargetsSeeTheCurrentScene) {
    engine.Tick(1 / 60.0f);
    quadColor = Color{0, 1, 0, 1};
    engine.scene().MarkChanged();
    // An end-of-frame reader gets the scene as it stands, drawn on demand.
    TexturePtr now = renderer.ReadScreen();
    EXPECT_EQ(Px(*now, 0, 47), (std::array<int, 4>{0, 255, 0, 255}));
    std::uint64_t draws = renderer.drawCount();
    renderer.ReadScreen();
    EXPECT_EQ(renderer.drawCount(), draws);  // current: not drawn again

    TexturePtr half = renderer.RenderScene(32, 24);
    ASSERT_TRUE(half);
    EXPECT_EQ(half->width, 32);
    EXPECT_EQ(Px(*half, 0, 23), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(Px(*half, 15, 12), (std::array<int, 4>{0, 255, 0, 255}));
    EXPECT_EQ(Px(*half, 16, 11), (std::array<int, 4>{0, 0, 0, 255}));
    Log::Clear();
    EXPECT_EQ(renderer.RenderScene(0, 10), nullptr);
    EXPECT_EQ(renderer.RenderScene(100000, 10), nullptr);
    EXPECT_TRUE(Log::Contains("refused", LogLevel::Error));
}

TEST_F(RendererTest, ShotCommandWritesTheScreenIntoThePictureFolder) {
    fs::path dir = fs::temp_directory_path() / ("dressup_shot_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Paths::SetPicturesPath(dir.string());
    ScriptRunner run(engine);
    std::string printed;
    run.print = [&](const std::string& s) { printed += s; };
    EXPECT_EQ(run.RunText("frames 2\nshot tour/first.png\n"), 0) << printed;
    TexturePtr pic = LoadPngFile((dir / "tour" / "first.png").string());
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->width, 64);
    EXPECT_EQ(Px(*pic, 0, 47), (std::array<int, 4>{255, 0, 0, 255}));

    ScriptRunner bad(engine);
    bad.print = [&](const std::string& s) { printed += s; };
    EXPECT_NE(bad.RunText("shot\n"), 0);
    EXPECT_NE(printed.find("shot"), std::string::npos);
    fs::remove_all(dir);
    Paths::ResetToDefaults();
}

// A capture's writer reads the framebuffer itself: a frame drawn straight after the one that took the picture
// (a new colour, drawn at once) waits for that reading, so the file holds the captured frame, not the next.
TEST_F(RendererTest, AFrameDrawnRightAfterACaptureDoesNotChangeTheFile) {
    fs::path dir = fs::temp_directory_path() / ("dressup_capnext_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    std::optional<bool> ok;
    renderer.CaptureToFile((dir / "shot.png").string(), [&](bool r) { ok = r; });
    engine.Tick(1 / 60.0f);
    TexturePtr captured = renderer.ReadScreen();
    quadColor = Color{0, 0, 1, 1};
    renderer.DrawNow();
    EXPECT_EQ(Px(*renderer.ReadScreen(), 2, 45), (std::array<int, 4>{0, 0, 255, 255}));
    for (int i = 0; i < 500 && !ok; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine.Tick(1 / 60.0f);
    }
    ASSERT_TRUE(ok && *ok);
    TexturePtr back = LoadPngFile((dir / "shot.png").string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, captured->rgba);
    EXPECT_EQ(Px(*back, 2, 45), (std::array<int, 4>{255, 0, 0, 255}));
    fs::remove_all(dir);
}

// A capture to a file reads the pixels at the frame's end and is written off the main thread; its callback
// comes on the main thread in a later frame, with false (and a logged reason) when the file cannot be written.
// A renderer that goes away waits for the writes it started.
TEST_F(RendererTest, CaptureToFileWritesInTheBackgroundAndReportsOnTheMainThread) {
    fs::path dir = fs::temp_directory_path() / ("dressup_capfile_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::thread::id main = std::this_thread::get_id();
    std::optional<bool> ok, bad;
    bool onMain = false;
    renderer.CaptureToFile((dir / "a" / "shot.png").string(), [&](bool r) {
        ok = r;
        onMain = std::this_thread::get_id() == main;
    });
    fs::create_directories(dir);
    { std::ofstream(dir / "file") << "x"; }
    renderer.CaptureToFile((dir / "file" / "under-a-file.png").string(), [&](bool r) { bad = r; });
    Log::Clear();
    engine.Tick(1 / 60.0f);
    EXPECT_FALSE(ok.has_value());  // not in the frame that took the picture
    for (int i = 0; i < 500 && !(ok && bad); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        engine.Tick(1 / 60.0f);
    }
    ASSERT_TRUE(ok && bad);
    EXPECT_TRUE(*ok);
    EXPECT_TRUE(onMain);
    EXPECT_FALSE(*bad);
    EXPECT_TRUE(Log::Contains("cannot write", LogLevel::Error));
    TexturePtr back = LoadPngFile((dir / "a" / "shot.png").string());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rgba, renderer.ReadScreen()->rgba);

    {
        Engine other;
        Renderer quick(other);
        bool called = false;
        quick.CaptureToFile((dir / "last.png").string(), [&](bool) { called = true; });
        other.Tick(1 / 60.0f);
        // Destroyed at once: the file is complete all the same, and nobody is called back.
        (void)called;
    }
    EXPECT_TRUE(LoadPngFile((dir / "last.png").string()));
    fs::remove_all(dir);
}

// Engines one after the other: the renderer list and the installed drawer belong to the engine they were
// made in.
TEST(RendererEngines, ASecondEngineHasNoRendererAndNoDrawerOfTheFirst) {
    int calls[2] = {0, 0};
    for (int run = 0; run < 2; ++run) {
        engine::testing::TestWorld world;
        EXPECT_EQ(Renderer::Current(), nullptr) << "run " << run;
        Renderer renderer(world.engine());
        EXPECT_EQ(Renderer::Current(), &renderer);
        renderer.DrawNow();
        EXPECT_EQ(calls[0], run == 0 ? 0 : 1) << "the first run's drawer is not reached from the second";
        Renderer::SetSceneDrawer([&calls, run](Painter&) { ++calls[run]; });
        renderer.DrawNow();
        EXPECT_EQ(calls[run], 1) << "run " << run;
    }
}
