#pragma once
// Wiring of the framework services at boot: the common windows' panel types, the feedback components for
// templates, the panels' click sound, and the start-up handlers of the tables, the language and the tap
// effect in their launcher slots. The app calls InstallFrameworkServices once at boot (after the engine's
// and the framework's component registration), and CreateFeedbackObjects when it builds the start scene.
namespace engine {
class GameObject;
}

namespace Zelt {

void InstallFrameworkServices();
// The start scene's sound objects under `parent` (the scene's top level when null): "AudioCtr" (effects)
// and "CommonObject" (the looping background music "Music/bgm", playing from the start when sound is on).
void CreateFeedbackObjects(engine::GameObject* parent = nullptr);

}  // namespace Zelt
