// The headless script language, run against a TestWorld: input commands reach the input queue at the right
// places, expectations fail with their line, and modules can add commands.
#include <gtest/gtest.h>

#include "engine/core/CanvasRoot.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/time/Clock.h"
#include "engine/time/Script.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
struct ScriptTest : engine::testing::TestWorldFixture {
    std::vector<InputEvent> events;
    std::vector<std::int64_t> frames;
    GameObject* button = nullptr;
    void SetUp() override {
        Input::SetDispatcher([this](const InputEvent& e) {
            events.push_back(e);
            frames.push_back(Time::frameCount());
        });
        button = GameObject::Create("Button", world.Find("CanvasRoot/Canvas"));
        auto* rt = button->transform();
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({100, 200});
        rt->SetSizeDelta({50, 40});  // centre (125, 220) in canvas units
    }
};
}  // namespace

TEST_F(ScriptTest, TapPressDragAndKeysGoThroughTheInputQueue) {
    Screen::SetSize(960, 540);  // half the reference: screen = world / 2
    ASSERT_EQ(world.RunScript("tap CanvasRoot/Canvas/Button\n"
                              "tap 200 100\n"
                              "drag CanvasRoot/Canvas/Button to 300 300 0.05\n"
                              "key escape\n"
                              "type 你好 world\n"),
              0)
        << world.scriptFailure();
    using T = InputEvent::Type;
    ASSERT_GE(events.size(), 9u);
    EXPECT_EQ(events[0].type, T::PointerDown);
    EXPECT_EQ(events[0].position, Vector2(62.5f, 110));
    EXPECT_EQ(events[1].type, T::PointerUp);
    EXPECT_GT(frames[1], frames[0]);  // press and release in separate frames
    EXPECT_EQ(events[2].position, Vector2(100, 50));
    EXPECT_EQ(events[4].type, T::PointerDown);
    EXPECT_EQ(events[4].position, Vector2(62.5f, 110));
    // 0.05 s at 60 fps: three moves ending at the target.
    EXPECT_EQ(events[7].type, T::PointerMove);
    EXPECT_EQ(events[7].position, Vector2(150, 150));
    EXPECT_EQ(events[8].type, T::PointerUp);
    EXPECT_EQ(events[9].type, T::KeyDown);
    EXPECT_EQ(events[9].key, Key::Escape);
    EXPECT_EQ(events.back().type, T::Text);
    EXPECT_EQ(events.back().text, "你好 world");
}

TEST_F(ScriptTest, WaitsFramesAndClockCommands) {
    auto wall = Time::WallClockSeconds();
    ASSERT_EQ(world.RunScript("# a comment\n\nframes 3\nwait 0.1\ntime +3600\ntime -60\n"), 0) << world.scriptFailure();
    EXPECT_EQ(Time::frameCount(), 3 + 6);  // 0.1 s at 60 fps
    EXPECT_EQ(Time::WallClockSeconds(), wall + 3540);
    EXPECT_NEAR(world.realTime(), 9 * world.dt(), 1e-6);
}

TEST_F(ScriptTest, FailuresStopTheRunAndNameTheLine) {
    struct Case {
        const char* script;
        const char* failure;
    };
    const Case cases[] = {
        {"expect CanvasRoot/Canvas/Button\nexpect CanvasRoot/Canvas/Nope\nframes 1000\n", "nothing at CanvasRoot/Canvas/Nope"},
        {"expect-not CanvasRoot/Canvas/Button\n", "an active object is at"},
        {"tap CanvasRoot/Canvas/Missing\n", "no active object at CanvasRoot/Canvas/Missing"},
        {"frobnicate\n", "unknown command \"frobnicate\""},
        {"frames -1\n", "usage: frames"},
        {"wait soon\n", "usage: wait"},
        {"key hyper\n", "unknown key"},
        {"focus sideways\n", "usage: focus"},
        {"drag 1 2 3 4\n", "usage: drag"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(world.RunScript(c.script), 1) << c.script;
        EXPECT_NE(world.scriptFailure().find(c.failure), std::string::npos) << c.script << " -> " << world.scriptFailure();
    }
    EXPECT_LT(Time::frameCount(), 1000);  // nothing ran past the failed expectation

    button->SetActive(false);
    EXPECT_EQ(world.RunScript("expect-not CanvasRoot/Canvas/Button\n"), 0);
    EXPECT_EQ(world.RunScript("expect CanvasRoot/Canvas/Button\n"), 1);
    EXPECT_NE(world.scriptFailure().find("inactive"), std::string::npos);
}

TEST_F(ScriptTest, LogCleanAppEventsQuitAndModuleCommands) {
    std::vector<std::string> heard;
    world.engine().AddAppListener([&](const std::string& k, bool v) { heard.push_back(k + (v ? "+" : "-")); });
    ScriptCommands::Register("say", [](ScriptRunner& run, const ScriptLine& line) {
        if (line.args.empty()) return run.Fail("say what?");
        Log::Info("said " + line.rest);
    });
    EXPECT_EQ(world.RunScript("focus lost\npause\nresume\nfocus gained\nsay \"two words\" x\nlog-clean\n"), 0)
        << world.scriptFailure();
    EXPECT_EQ(heard, (std::vector<std::string>{"focus-", "pause+", "pause-", "focus+"}));
    EXPECT_TRUE(Log::Contains("said \"two words\" x"));
    EXPECT_EQ(world.RunScript("say\n"), 1);
    EXPECT_EQ(world.scriptFailure(), "say what?");

    Log::Error("something broke");
    EXPECT_EQ(world.RunScript("log-clean\n"), 1);
    EXPECT_NE(world.scriptFailure().find("something broke"), std::string::npos);

    auto before = Time::frameCount();
    EXPECT_EQ(world.RunScript("quit\nframes 50\n"), 0);
    EXPECT_TRUE(world.engine().quitRequested());
    EXPECT_EQ(Time::frameCount(), before);
}

TEST(ScriptWords, QuotesGroupWords) {
    EXPECT_EQ(SplitScriptWords("a  \"b c\" \"d \\\"e\\\"\"  f"), (std::vector<std::string>{"a", "b c", "d \"e\"", "f"}));
    EXPECT_TRUE(SplitScriptWords("   ").empty());
}
