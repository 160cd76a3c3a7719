// The headless script language, run against a TestWorld: input commands reach the input queue at the right
// places, expectations fail with their line, and modules can add commands.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "engine/core/CanvasRoot.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/time/Clock.h"
#include "engine/time/Script.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {
// Feeds short scripts to a test world and checks the exit code, the failure text, the frame count
// and the input events that come out. A dispatcher set up before each test appends input events to
// one list and the current frame to another, so the same index in both describes one event.
// RunScript gives 0 on success and a non-zero value when a line fails, with the reason in
// scriptFailure. Several tests run many scripts in one world, so frame count and log carry over
// from one script to the next.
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
        // With anchors and pivot at zero, the position is the rectangle's minimum corner, so the
        // centre is 100 + 50 / 2 and 200 + 40 / 2.
        rt->SetAnchorMin({0, 0});
        rt->SetAnchorMax({0, 0});
        rt->SetPivot({0, 0});
        rt->SetAnchoredPosition({100, 200});
        rt->SetSizeDelta({50, 40});  // centre (125, 220) in canvas units
    }
};
}  // namespace

TEST_F(ScriptTest, TapPressDragAndKeysGoThroughTheInputQueue) {
    // Script coordinates are canvas units, event positions are screen units. The factor of one
    // half turns the button centre (125, 220) into (62.5, 110), the literal tap at 200 100 into
    // (100, 50) and the drag target into (150, 150).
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
    // The two taps fill indices 0 to 3, a press and a release each. The drag has its press at 4,
    // its moves at 5 to 7 and its release at 8; the key follows at 9.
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
    // The text arrives as one event, with its space and non-ASCII characters intact.
    EXPECT_EQ(events.back().text, "你好 world");
}

TEST_F(ScriptTest, WaitsFramesAndClockCommands) {
    auto wall = Time::WallClockSeconds();
    ASSERT_EQ(world.RunScript("# a comment\n\nframes 3\nwait 0.1\ntime +3600\ntime -60\n"), 0) << world.scriptFailure();
    // The comment, the blank line and the two time commands cost no frame.
    EXPECT_EQ(Time::frameCount(), 3 + 6);  // 0.1 s at 60 fps
    EXPECT_EQ(Time::WallClockSeconds(), wall + 3540);
    // Shifting the wall clock leaves real time alone: it covers just the 9 frames, 9 / 60 = 0.15
    // s.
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
    // The first script has frames 1000 behind a failing expect; had it run, the count would have
    // reached at least 1000.
    EXPECT_LT(Time::frameCount(), 1000);  // nothing ran past the failed expectation

    // expect-not asks about active objects, so a deactivated button satisfies it, while expect
    // fails and says that the object is inactive.
    button->SetActive(false);
    EXPECT_EQ(world.RunScript("expect-not CanvasRoot/Canvas/Button\n"), 0);
    EXPECT_EQ(world.RunScript("expect CanvasRoot/Canvas/Button\n"), 1);
    EXPECT_NE(world.scriptFailure().find("inactive"), std::string::npos);
}

TEST_F(ScriptTest, LogCleanAppEventsQuitAndModuleCommands) {
    std::vector<std::string> heard;
    world.engine().AddAppListener([&](const std::string& k, bool v) { heard.push_back(k + (v ? "+" : "-")); });
    // args holds the split words and rest the text as written, which is why the quotes survive in
    // the logged line. Fail ends the run with the given reason.
    ScriptCommands::Register("say", [](ScriptRunner& run, const ScriptLine& line) {
        if (line.args.empty()) return run.Fail("say what?");
        Log::Info("said " + line.rest);
    });
    EXPECT_EQ(world.RunScript("focus lost\npause\nresume\nfocus gained\nsay \"two words\" x\nlog-clean\n"), 0)
        << world.scriptFailure();
    // Pause and resume are one key with true and false, and so are focus gained and lost.
    EXPECT_EQ(heard, (std::vector<std::string>{"focus-", "pause+", "pause-", "focus+"}));
    EXPECT_TRUE(Log::Contains("said \"two words\" x"));
    EXPECT_EQ(world.RunScript("say\n"), 1);
    EXPECT_EQ(world.scriptFailure(), "say what?");

    Log::Error("something broke");
    // The earlier info message let log-clean pass; an error makes it fail, and the failure quotes
    // the message.
    EXPECT_EQ(world.RunScript("log-clean\n"), 1);
    EXPECT_NE(world.scriptFailure().find("something broke"), std::string::npos);

    auto before = Time::frameCount();
    // quit ends the script as a success: the frames line after it is skipped.
    EXPECT_EQ(world.RunScript("quit\nframes 50\n"), 0);
    EXPECT_TRUE(world.engine().quitRequested());
    EXPECT_EQ(Time::frameCount(), before);
}

TEST(ScriptWords, QuotesGroupWords) {
    // Several spaces separate words just like one, quotes join words and are dropped, and a
    // backslash keeps the quote after it as a character.
    EXPECT_EQ(SplitScriptWords("a  \"b c\" \"d \\\"e\\\"\"  f"), (std::vector<std::string>{"a", "b c", "d \"e\"", "f"}));
    EXPECT_TRUE(SplitScriptWords("   ").empty());
}

// Lines a script may not run: times that would overflow or run for ever, a quote left open. Each fails with
// its reason before any frame runs (the picture-folder cases of shot and dump are with the ui's tests).
TEST_F(ScriptTest, RefusesHugeTimesAndOpenQuotes) {
    const std::pair<std::string, const char*> cases[] = {
        {"wait 1e30", "at most 86400 seconds"},
        {"wait inf", "usage: wait"},
        {"wait nan", "usage: wait"},
        {"drag 1 1 to 2 2 1e300", "at most 86400 seconds"},
        {"drag 1 1 to 2 2 inf", "usage: drag"},
        {"expect \"CanvasRoot/Canvas", "unterminated quote"},
        {"type \"half a text", "unterminated quote"},
    };
    // 1e30 and 1e300 are read as numbers and fail the upper limit, while inf and nan are turned
    // down as arguments with the usage text.
    for (const auto& [line, reason] : cases) {
        std::int64_t before = Time::frameCount();
        EXPECT_NE(world.RunScript(line), 0) << line;
        EXPECT_NE(world.scriptFailure().find(reason), std::string::npos) << line << ": " << world.scriptFailure();
        EXPECT_EQ(Time::frameCount(), before) << line;
    }
}

TEST_F(ScriptTest, AScriptMustBeARegularFile) {
    ScriptRunner run(world.engine());
    std::string printed;
    run.print = [&](const std::string& s) { printed += s + "\n"; };
    EXPECT_EQ(run.RunFile(world.dataDir()), 1);
    EXPECT_NE(run.failure().find("is a directory"), std::string::npos) << run.failure();
    const std::string fifo = world.dataDir() + "/pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // Opening a pipe for reading normally blocks until something opens it for writing, so the kind
    // of file has to be known before such an open. Otherwise this call would hang instead of
    // returning 1.
    EXPECT_EQ(run.RunFile(fifo), 1);  // refused at once, no wait for a writer
    EXPECT_NE(run.failure().find("not a regular file"), std::string::npos) << run.failure();
}
