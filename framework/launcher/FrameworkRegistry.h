#pragma once
namespace Zelt {
// Registers the framework's template components and panel types; the app calls it once at boot, after
// engine::RegisterEngineComponents().
void RegisterFrameworkComponents();
}  // namespace Zelt
