/*
 * Keeps one process-wide record of time behind static calls. Advance moves the frame count and the
 * scaled and unscaled sums, which the getters read back. Real time and the wall clock are worked
 * out on demand instead, from an injected source if one is set.
 */
#include "engine/time/Clock.h"

#include <optional>

namespace engine {

namespace {
double SteadyNow() {
    // The origin is fixed at the first call, so a reading only has meaning as a difference from
    // another.
    static const auto start = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
std::int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}
struct ClockState {
    double time = 0, unscaled = 0;
    float dt = 0, unscaledDt = 0;
    std::int64_t frames = 0;
    float scale = 1;
    std::function<double()> real;
    double realBase = SteadyNow();  // the default real clock counts from the last Reset
    std::function<std::int64_t()> wall;
    std::int64_t wallOffset = 0;
    std::optional<int> utcOffsetMinutes;
};
ClockState& S() {
    static ClockState s;
    return s;
}
}  // namespace

float Time::time() { return float(S().time); }
float Time::unscaledTime() { return float(S().unscaled); }
double Time::timeExact() { return S().time; }
double Time::unscaledTimeExact() { return S().unscaled; }
float Time::deltaTime() { return S().dt; }
float Time::unscaledDeltaTime() { return S().unscaledDt; }
std::int64_t Time::frameCount() { return S().frames; }
float Time::timeScale() { return S().scale; }
// NaN fails the comparison too and becomes 0, so scaled time cannot run backwards.
void Time::SetTimeScale(float s) { S().scale = s > 0 ? s : 0; }

double Time::realtimeSinceStartup() {
    auto& s = S();
    // An injected source is returned as it is; realBase applies to the default clock only.
    return s.real ? s.real() : SteadyNow() - s.realBase;
}
void Time::SetRealTimeSource(std::function<double()> source) { S().real = std::move(source); }
void Time::SetWallClockSource(std::function<std::int64_t()> source) { S().wall = std::move(source); }
std::int64_t Time::WallClockSeconds() {
    auto& s = S();
    return (s.wall ? s.wall() : SystemNow()) + s.wallOffset;
}
void Time::MoveWallClock(std::int64_t seconds) { S().wallOffset += seconds; }

std::tm Time::LocalNow() {
    std::time_t t = std::time_t(WallClockSeconds());
    std::tm out{};
    if (auto off = S().utcOffsetMinutes) {
        // An offset of 120 adds 7200 seconds, and gmtime_r then applies no zone of its own.
        t += std::time_t(*off) * 60;
        gmtime_r(&t, &out);
    } else {
        localtime_r(&t, &out);
    }
    return out;
}
void Time::SetUtcOffsetMinutes(int minutes) { S().utcOffsetMinutes = minutes; }

void Time::Advance(float dt) {
    auto& s = S();
    if (!(dt > 0)) dt = 0;  // negative or NaN steps do not move time backwards
    ++s.frames;
    s.unscaledDt = dt;
    s.dt = dt * s.scale;
    s.unscaled += dt;
    s.time += double(s.dt);
}

// Injected sources, the wall offset and the forced zone go too. The Engine constructor calls this,
// so set them after creating the Engine.
void Time::Reset() { S() = ClockState{}; }

}  // namespace engine
