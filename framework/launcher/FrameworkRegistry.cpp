/*
 * Registers the launcher component by type name; a static flag turns repeated calls into no-ops.
 */
#include "framework/launcher/FrameworkRegistry.h"

#include "engine/core/ComponentRegistry.h"
#include "framework/launcher/GameLanuch.h"

namespace Zelt {

void RegisterFrameworkComponents() {
    static bool done = false;
    if (done) return;
    done = true;
    engine::ComponentRegistry::Register<GameLanuch>("GameLanuch");
}

}  // namespace Zelt
