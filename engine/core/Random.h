#pragma once
// The one random source of the game. Seedable, and scriptable so tests can dictate the next draws.
#include <cstdint>
#include <deque>

namespace engine {

class Random {
public:
    static void Seed(std::uint64_t seed);
    // Integer draw over [a, b); an empty range [a, a) (or b < a) gives a.
    static int Range(int a, int b);
    // Real draw over [a, b].
    static float Range(float a, float b);
    // Real draw over [0, 1].
    static float Value();

    // Scripted draws: while the queue is not empty, the next integer draw returns the next queued value
    // (clamped into its range) and the next real draw returns the next queued value as a fraction of its range.
    static void Script(std::deque<double> values);
    static void ClearScript();
};

}  // namespace engine
