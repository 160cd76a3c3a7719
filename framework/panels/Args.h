#pragma once
// Untyped argument lists handed to panels and windows (each panel says what it expects at each position).
#include <any>
#include <vector>

namespace engine {
using Args = std::vector<std::any>;
}  // namespace engine
