#pragma once
// The capsule machine's prize list: one tile per gacha row (thumbnail, badges for colours, rare and owned),
// the eight colour swatches of the colour preview, the prize record handed to the prize window, and the
// empty component the preview carries.
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "state/TableRecords.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine

// What the prize window shows: the gacha fills only wearID.
struct GachaRewardPtr {
    std::shared_ptr<engine::Sprite> icon;
    std::string wearID;
    bool isColor = false;
};

// One tile of the prize list, beside its object made from "prefabs/GachaDressItem".
class GachaDressItem : public std::enable_shared_from_this<GachaDressItem> {
public:
    GachaDressItem(engine::GameObject* tile, const GachaTable& row);
    // Wires the tile's button and fills its badges (needs a shared owner for the button's callback).
    // `ownedIds`: GameData's owned gacha prizes, read once for the whole list.
    void Build(const std::map<int, bool>& ownedIds);

    // Shows the owned badge once the tile's prize is among `ownedIds`.
    void RushItem(const std::map<int, bool>& ownedIds);
    void OnSelect();
    void OnDisSelect();
    void MoveToEndIfOwned();

    engine::Ref<engine::GameObject> tile;
    GachaTable row;
    engine::Ref<engine::GameObject> SelectBG;  // "SelectBG"
    engine::Ref<engine::GameObject> ownedMark;  // "got"
    bool owned = false;  // latched once the owned badge has shown
};

// One swatch of the colour preview, beside its object made from "prefabs/GachaColorItem".
class GachaColorItem {
public:
    explicit GachaColorItem(engine::GameObject* swatch);
    void Init(const GachaGroup& variant);
    void OnSelect();
    void SetActive(bool shown);

    engine::Ref<engine::GameObject> swatch;
    engine::Ref<engine::Image> color;          // "color"
    GachaGroup variant;
    engine::Ref<engine::GameObject> ownedMark;  // "got"
};

// Sits on the colour preview in the template; it holds and does nothing.
class GachaColorPanel : public engine::Component {
public:
    std::string_view TypeName() const override { return "GachaColorPanel"; }
};
