#pragma once
// The tap effect shared by CommonObject and ClickEffect: the template "Effect/clickPtc" (children "img_1",
// "img_2", then any number of sparks, each with an image), parked off screen until a tap plays it at the
// pointer: the two rings grow, the sparks fly out, then everything fades.
#include <vector>

#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Routine;
}  // namespace engine

namespace Zelt {

struct TapEffect {
    engine::Ref<engine::GameObject> effectRoot;
    engine::Ref<engine::Image> firstImage;   // "img_1"
    engine::Ref<engine::Image> secondImage;  // "img_2"
    std::vector<engine::Ref<engine::Image>> sparkImages;

    // Builds the template under `parent` (the scene's top level when null) and parks it at the world point
    // (screen height, screen height). False (logged) when the template is missing.
    bool Build(engine::GameObject* parent);
    void SetActive(bool show);

    // The tap animation at the current pointer position; ends at once while nothing is built. `realTime`
    // runs its waits and tweens on unscaled time.
    static engine::Routine Play(TapEffect* effect, bool realTime);
};

}  // namespace Zelt
