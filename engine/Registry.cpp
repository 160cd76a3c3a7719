#include "engine/Registry.h"

// Each module that has template components declares its registration function here and calls it below.

namespace engine {
void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
}
}  // namespace engine
