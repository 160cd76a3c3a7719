#pragma once
// The scene's UI root: "CanvasRoot" with its four layers "Canvas", "CanvasEffect", "CanvasWindows" and
// "CanvasTips", drawn in that order. Every screen, window and tip of the game lives below one of them.
namespace engine {

class GameObject;

// Creates the root and its layers in the current scene (or returns the existing root). The root covers the
// 1920 x 1080 reference canvas with its lower-left corner at the world origin; each layer stretches over it.
// The UI module's SetupUi adds the Canvas components to these layers.
GameObject* CreateCanvasRoot();

}  // namespace engine
