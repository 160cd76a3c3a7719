#pragma once
// One tile of "Table/deploy_gold" over an instance of "prefabs/ShopGoldItem". The tile of a row whose
// goldType is 0 is the free gift of gold: claimable once per calendar day ("ShopGoldFreeDay"), then inert
// until it is filled again on a later day.
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "framework/tables/JsonBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

// "Table/deploy_gold": one gold tile.
class ShopGoldTable : public Zelt::JsonRow<ShopGoldTable> {
public:
    static const Zelt::JsonFields<ShopGoldTable>& Fields();
    int goldType = 0;   // 0: the free daily gift
    int priceLang = 0;  // language id of the button's second text
    int goldBase = 0;   // the number shown
    int extraGold = 0;  // bonus shown; 0 = none
    int goldSum = 0;    // gold granted
    std::string icon;   // sprite of the bundle group "Icon"
};

class GoldShopItem : public std::enable_shared_from_this<GoldShopItem> {
public:
    static std::shared_ptr<GoldShopItem> Create(engine::GameObject* tile, const ShopGoldTable& row);

    ShopGoldTable row;
    engine::Ref<engine::GameObject> tile;
    engine::Ref<engine::Button> button;  // "Buy"

    void Fill();
    void ClaimFree();

    // The rows of "Table/deploy_gold" in table order (loaded on first use; a table that fails is logged and
    // gives what it read).
    static const std::vector<ShopGoldTable>& Rows();

    static constexpr const char* kDayKey = "ShopGoldFreeDay";
    static constexpr const char* kTable = "Table/deploy_gold";
    static constexpr const char* kTemplate = "prefabs/ShopGoldItem";
};
