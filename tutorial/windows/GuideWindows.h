#pragma once
// The windows the tutorial opens on its way (reward, dressing demonstration, birth year, capsule and partners
// reveals) and the legacy fixed-step tutorial, registered by type name; and how those windows end the
// tutorial's current step.
#include <functional>

namespace engine {
class GameObject;
class Image;
}  // namespace engine

namespace guidewindows {

// Ends the current tutorial step on the live overlay (the overlay's CallClickEvent). The overlay installs
// the call; until one is installed a window's call is logged and ends nothing. An empty function uninstalls.
void SetStepEnder(std::function<void()> end);
void CallClickEvent();

// Every image child of `group` (one per star).
void ForEachImageChild(engine::GameObject* group, const std::function<void(engine::Image*)>& fn);
// Stops a star where it is and shrinks it to nothing: it does not start again.
void StopStar(engine::Image* star);

}  // namespace guidewindows

// Registers the tutorial windows' panel types and the script command that opens them directly.
void RegisterGuideWindows();
