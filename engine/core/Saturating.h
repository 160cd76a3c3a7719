#pragma once
// Long-lived counters (opens, play time, ads watched) are stored as int32 and only ever grow: they stop at
// the int range instead of wrapping round to a negative count.
#include <cstdint>
#include <limits>

namespace engine {

constexpr std::int32_t SaturatingAdd(std::int32_t value, std::int64_t add) {
    std::int64_t sum = std::int64_t(value) + add;
    if (sum > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (sum < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return std::int32_t(sum);
}

}  // namespace engine
