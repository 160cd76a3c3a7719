#pragma once
// Wires the stores of this module into the frame loop: the preferences store and every save file are
// written when dirty at the end of each frame (Phase::Flush) and at once on focus loss, pause and quit.
// The app and the TestWorld call this once per Engine.
namespace engine {
class Engine;
void InstallStorage(Engine& engine);
// Writes every store with unsaved changes now. False when one failed (logged).
bool FlushStorage();
}  // namespace engine
