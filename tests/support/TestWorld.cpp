/*
 * Sets up the process-wide log, random source, screen, paths and clocks, then drives one Engine
 * over them by hand. Time moves only when a frame is stepped or a test sets a clock. Input is
 * queued first and handled by the frame stepped right after it. Because that state is static, two
 * worlds alive at once would overwrite each other's settings.
 */
#include "support/TestWorld.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/core/CanvasRoot.h"
#include "engine/core/Input.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/time/Clock.h"
#include "engine/time/Script.h"

namespace engine::testing {

namespace {
std::string MakeTempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "dressup-test-XXXXXX").string();
    // mkdtemp fills in the X's inside the string's own buffer, so `pattern` then holds the real
    // folder name.
    if (!mkdtemp(pattern.data())) {
        ADD_FAILURE() << "cannot create a temporary data folder";
        return (std::filesystem::temp_directory_path() / "dressup-test").string();
    }
    return pattern;
}
}  // namespace

TestWorld::TestWorld() : TestWorld(Options{}) {}

TestWorld::TestWorld(Options options) : options_(options) {
    Log::Clear();
    Log::SetEcho(std::getenv("DRESSUP_LOG_ECHO") != nullptr);
    Random::Seed(1);
    Random::ClearScript();
    Screen::SetSize(1920, 1080);
    Screen::SetDpi(160);
    SetWorldScreenConversion({}, {});
    Paths::ResetToDefaults();
    dataDir_ = MakeTempDir();
    Paths::SetPersistentDataPath(dataDir_);
    Paths::SetPicturesPath(dataDir_ + "/Pictures");
    engine_ = std::make_unique<Engine>();  // resets the clock and the input queue
    wallClock_ = options.wallClock;
    // Both sources read the members through `this` at each call, so a changed clock shows at once,
    // but they must not be called after the world is gone.
    Time::SetRealTimeSource([this] { return realTime_; });
    Time::SetWallClockSource([this] { return wallClock_; });
    Time::SetUtcOffsetMinutes(0);
    if (options.canvasRoot) CreateCanvasRoot();
}

TestWorld::~TestWorld() {
    // The engine goes first, while its clocks and data folder still exist.
    engine_.reset();
    Time::Reset();
    Input::Reset();
    // With an error code, a failed delete cannot throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    Paths::ResetToDefaults();
}

void TestWorld::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        realTime_ += options_.dt;
        engine_->Tick(options_.dt);
    }
}

void TestWorld::StepSeconds(float seconds) {
    // Written as a negation so that NaN returns too.
    if (!(seconds > 0)) return;
    // The small subtraction absorbs float error: 0.3f over a dt of 0.1f gives about 3.00000007,
    // which would otherwise round up to 4 frames.
    int n = int(std::ceil(double(seconds) / double(options_.dt) - 1e-6));
    Step(std::max(1, n));
}

GameObject* TestWorld::Find(std::string_view scenePath) const { return engine_->scene().FindPath(scenePath); }

bool TestWorld::Tap(std::string_view scenePath) {
    GameObject* g = Find(scenePath);
    if (!g || !g->activeInHierarchy()) {
        ADD_FAILURE() << "Tap: no active object at " << scenePath;
        return false;
    }
    // Opposite corners average to the centre. True means the tap was sent, not that the object
    // reacted.
    auto c = g->transform()->GetWorldCorners();
    TapAt((c[0] + c[2]) * 0.5f);
    return true;
}

void TestWorld::TapAt(Vector2 world) {
    Press(world);
    Release(world);
}

void TestWorld::Press(Vector2 world) {
    Input::PushPointerDown(WorldToScreen(world));
    Step();
}

void TestWorld::Release(Vector2 world) {
    Input::PushPointerUp(WorldToScreen(world));
    Step();
}

int TestWorld::RunScript(std::string_view text) {
    ScriptRunner run(*engine_, options_.dt);
    run.print = [](const std::string&) {};
    // The script's frames move this world's real clock as Step does.
    int hook = engine_->AddHook(Phase::Input, [this](float) { realTime_ += options_.dt; });
    int rc = run.RunText(text, "test-script");
    // Left in place, the hook would advance the real clock a second time in every later Step.
    engine_->RemoveHook(hook);
    scriptFailure_ = run.failure();
    return rc;
}

std::vector<std::string> TestWorld::Errors() const {
    std::vector<std::string> out;
    for (auto& e : Log::Entries())
        if (e.level == LogLevel::Error) out.push_back(e.text);
    return out;
}

}  // namespace engine::testing
