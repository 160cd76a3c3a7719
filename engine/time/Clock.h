#pragma once
// The one owner of time. Scaled and unscaled game time advance by the frame's dt; real time and the wall
// clock come from injectable sources so tests can move them.
#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>

namespace engine {

class Time {
public:
    static float time();                 // scaled seconds since start
    static float unscaledTime();         // unscaled seconds since start
    static float deltaTime();            // scaled dt of this frame
    static float unscaledDeltaTime();
    static double realtimeSinceStartup();
    static std::int64_t frameCount();
    static float timeScale();
    static void SetTimeScale(float s);

    // Real-time source (seconds since start); default is a steady clock.
    static void SetRealTimeSource(std::function<double()> source);
    // Wall clock, as seconds since the Unix epoch (UTC); default is the system clock.
    static void SetWallClockSource(std::function<std::int64_t()> source);
    static std::int64_t WallClockSeconds();
    // Local date/time broken down (uses the wall clock source and the local time zone, or UTC when the
    // zone is forced by SetUtcOffsetMinutes).
    static std::tm LocalNow();
    static void SetUtcOffsetMinutes(int minutes);  // tests fix the zone; default: the system's

    // The same clocks in double precision (waits compare these, so sums of small steps do not drift).
    static double timeExact();
    static double unscaledTimeExact();
    // Moves the wall clock by `seconds` on top of its source (the script command "time +S").
    static void MoveWallClock(std::int64_t seconds);

    // Called by the Engine at the start of each frame.
    static void Advance(float dt);
    static void Reset();
};

}  // namespace engine
