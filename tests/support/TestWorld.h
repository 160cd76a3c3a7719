#pragma once
// TestWorld: a headless engine for tests. It boots an Engine with a temporary data folder, fixed screen,
// seeded random source, controllable real and wall clocks and a clean log; steps frames with a fixed dt;
// taps objects by scene path through the input queue; and runs headless scripts.
//
//   TEST_F(TestWorldFixture, ButtonOpensShop) {
//       world.Tap("CanvasRoot/Canvas/Main/ShopButton");
//       EXPECT_TRUE(world.Find("CanvasRoot/CanvasWindows/Shop(Clone)"));
//   }
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/time/Engine.h"

namespace engine::testing {

class TestWorld {
public:
    struct Options {
        float dt = 1.0f / 60.0f;
        bool canvasRoot = true;                  // create "CanvasRoot" and its four layers
        std::int64_t wallClock = 1700000000;     // 2023-11-14 22:13:20 UTC; LocalNow uses UTC
    };
    TestWorld();
    explicit TestWorld(Options options);
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;

    Engine& engine() { return *engine_; }
    Scene& scene() { return engine_->scene(); }
    float dt() const { return options_.dt; }

    // --- Frames ---
    void Step(int frames = 1);
    // Steps the frames that cover `seconds` (at least one when > 0).
    void StepSeconds(float seconds);

    // --- Lookups and input ---
    GameObject* Find(std::string_view scenePath) const;
    // Presses and releases at the centre of the active object at `scenePath` (one frame each). Adds a test
    // failure and returns false when there is no such active object.
    bool Tap(std::string_view scenePath);
    void TapAt(Vector2 world);
    void Press(Vector2 world);    // pointer down, one frame
    void Release(Vector2 world);  // pointer up, one frame
    // Runs a headless script; 0 when it passed. Its failure text is in scriptFailure().
    int RunScript(std::string_view text);
    const std::string& scriptFailure() const { return scriptFailure_; }

    // --- Clocks ---
    double realTime() const { return realTime_; }  // advances by dt per step
    void SetRealTime(double seconds) { realTime_ = seconds; }
    void SetWallClock(std::int64_t unixSeconds) { wallClock_ = unixSeconds; }
    std::int64_t wallClock() const { return wallClock_; }

    // --- Log ---
    const std::vector<LogEntry>& log() const { return Log::Entries(); }
    std::vector<std::string> Errors() const;
    bool LogHas(std::string_view part, LogLevel atLeast = LogLevel::Info) const { return Log::Contains(part, atLeast); }

    // The temporary persistent-data folder (removed at the end).
    const std::string& dataDir() const { return dataDir_; }

private:
    Options options_;
    std::string dataDir_;
    std::unique_ptr<Engine> engine_;
    double realTime_ = 0;
    std::int64_t wallClock_ = 0;
    std::string scriptFailure_;
};

// A gtest fixture with a fresh world per test.
class TestWorldFixture : public ::testing::Test {
protected:
    TestWorld world;
};

}  // namespace engine::testing
