/*
 * Serves integer and real draws from one process-wide generator with a fixed starting seed, so
 * unseeded runs repeat the same sequence. Both Range overloads take from the script queue first
 * and leave the generator untouched while it holds values.
 */
#include "engine/core/Random.h"

#include <algorithm>
#include <random>

namespace engine {
namespace {
struct RandomState {
    std::mt19937_64 gen{0x5eed};
    std::deque<double> script;
};
RandomState& State() {
    static RandomState s;
    return s;
}
}  // namespace

void Random::Seed(std::uint64_t seed) { State().gen.seed(seed); }

int Random::Range(int a, int b) {
    if (b <= a) return a;
    auto& s = State();
    if (!s.script.empty()) {
        double v = s.script.front();
        s.script.pop_front();
        // Truncated, then clamped: for Range(0, 5) a queued 7.9 becomes 7 and returns 4.
        return std::clamp(int(v), a, b - 1);
    }
    std::uniform_int_distribution<long long> d(a, (long long)b - 1);
    return int(d(s.gen));
}

float Random::Range(float a, float b) {
    auto& s = State();
    // Scripted values are consumed even when b <= a; the integer draw returns before touching the
    // queue.
    if (!s.script.empty()) {
        double f = std::clamp(s.script.front(), 0.0, 1.0);
        s.script.pop_front();
        return float(a + (b - a) * f);
    }
    if (b <= a) return a;
    // Closed interval: draw on [0, 1] inclusive with 24 bits of precision.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    return a + (b - a) * (float(d(s.gen)) / float(1u << 24));
}

float Random::Value() { return Range(0.0f, 1.0f); }

void Random::Script(std::deque<double> values) { State().script = std::move(values); }
void Random::ClearScript() { State().script.clear(); }

}  // namespace engine
