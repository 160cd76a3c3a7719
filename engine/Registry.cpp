#include "engine/Registry.h"

// Each module that has template components declares its registration function here and calls it below.

namespace engine {
void RegisterMediaComponents();
void RegisterSkeletonComponents();
void RegisterUiComponents();
void RegisterEngineComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    RegisterMediaComponents();
    RegisterSkeletonComponents();
    RegisterUiComponents();
}
}  // namespace engine
