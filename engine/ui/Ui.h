#pragma once
// The UI module's entry points for programs and tests.
namespace engine {

class Engine;
class GameObject;

// Registers the template components of this module ("Image", "Button", ...). Called by
// RegisterEngineComponents; calling it again does nothing.
void RegisterUiComponents();
// Prepares a running engine for the UI: "CanvasRoot" with its four layer canvases, an "EventSystem" object
// (the Input dispatcher), the layout pass before drawing, the renderer's scene drawer, and the script
// commands "dump" and "expect-text". Returns "CanvasRoot".
GameObject* SetupUi(Engine& engine);
// Registers "dump FILE.json" and "expect-text PATH TEXT" with the script runner (idempotent).
void RegisterUiScriptCommands();

}  // namespace engine
