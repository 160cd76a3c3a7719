/*
 * Keeps the launch settings in one static, built on first use.
 */
#include "engine/core/Launch.h"

namespace engine {
LaunchSettings& Launch() {
    static LaunchSettings s;
    return s;
}
}  // namespace engine
