#pragma once
// ColorItem: one swatch of a gacha garment's colour variants (child "color" tinted with the variant's icon
// colour, child "isunlock" the lock mark). Selecting an unlocked swatch dresses the role in that variant and
// takes its sister variants off. The hair strip fills eight of them when the wardrobe asks for a garment's
// colours (OnClickDressColorItem); no screen of the game asks yet.
#include <optional>

#include "engine/core/Object.h"
#include "state/TableRecords.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class ColorItem : public engine::Tracked {
public:
    // --- Fields, in declaration order ---
    engine::Ref<engine::GameObject> lockMark;  // "isunlock"
    engine::Ref<engine::Image> color;          // "color"
    GachaGroup group;
    engine::Ref<engine::GameObject> transform;
    std::optional<GachaTable> gachaRow;

    explicit ColorItem(engine::GameObject* swatch);
    void Init(const GachaGroup& variant, const GachaTable& row);
    void OnSelect();
    // Shows or hides the lock mark.
    void SetActive(bool locked);
};
