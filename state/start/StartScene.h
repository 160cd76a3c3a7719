#pragma once
// The start scene: the one scene the app runs, built from the scene template "Scene/Start". A scene
// template is an ordinary template whose root only groups the scene's top-level objects: each child is
// built at the scene's top level under its own name (no "(Clone)"), in file order, and wakes before the
// next is built, so an object may rely in Awake on those listed before it.
#include <string>

namespace engine {
class GameObject;
}

// Registers the game's start class ("GameInit") with the launcher and the title screen's panel type
// ("StartPanel"); repeating is harmless.
void RegisterGameStart();

// Builds the scene template at `path` (a resource path). Returns "CanvasRoot", or null (logged) when the
// template is missing, is not a scene template, or has no "CanvasRoot". The background music starts when the
// player's sound switch is on.
engine::GameObject* LoadStartScene(const std::string& path = "Scene/Start");
