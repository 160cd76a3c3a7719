#pragma once
namespace engine {
// Registers the template components of every engine module (Image, Button, SkeletonGraphic, ...).
// Programs and whole-game tests call it once at start; calling it again does nothing.
void RegisterEngineComponents();
}  // namespace engine
