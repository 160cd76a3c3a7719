/*
 * Loads the gold rows once and ties one row to one tile, from filling its widgets to paying the
 * free gift. Create copies the row, finds the button and calls Fill, which hooks up ClaimFree if
 * today's gift is still open. The day mark under kDayKey is common to all tiles, so a claim
 * through one of them closes the gift for the others too.
 */
#include "economy/gold/GoldShopItem.h"

#include <exception>

#include "economy/RewardPanel.h"
#include "economy/UiFind.h"
#include "economy/gold/GoldShared.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/panels/PanelController.h"
#include "framework/singleton/Singleton.h"
#include "framework/storage/Helper.h"
#include "framework/tables/TableManager.h"
#include "framework/tools/Tools.h"
#include "framework/windows/ToastTip.h"
#include "state/GameData.h"

namespace {
constexpr const char* kOwner = "GoldShopItem";

struct ShopGoldRows {
    bool loaded = false;
    std::vector<ShopGoldTable> rows;
};

}  // namespace

const Zelt::JsonFields<ShopGoldTable>& ShopGoldTable::Fields() {
    // Starts from the base row's fields, so the columns common to all tables are read along with
    // these.
    static const Zelt::JsonFields<ShopGoldTable> f = Zelt::JsonFields<ShopGoldTable>(Zelt::JsonBase::Fields())
        .Add("goldType", &ShopGoldTable::goldType)
        .Add("priceLang", &ShopGoldTable::priceLang)
        .Add("goldBase", &ShopGoldTable::goldBase)
        .Add("extraGold", &ShopGoldTable::extraGold)
        .Add("goldSum", &ShopGoldTable::goldSum)
        .Add("icon", &ShopGoldTable::icon);
    return f;
}

const std::vector<ShopGoldTable>& GoldShopItem::Rows() {
    ShopGoldRows& data = SingleTon<ShopGoldRows>::Instance();
    if (!data.loaded) {
        // Set before the load, so a table that throws is tried once and not again at each call.
        data.loaded = true;
        try {
            Zelt::TableManager::Instance().LoadTable(kTable, data.rows);
        } catch (const std::exception& e) {
            engine::Log::Error(e.what());
        }
    }
    return data.rows;
}

std::shared_ptr<GoldShopItem> GoldShopItem::Create(engine::GameObject* t, const ShopGoldTable& r) {
    // The item must be owned by a shared_ptr, because Fill calls weak_from_this. The caller has to
    // keep the result: the button holds it only weakly, and a tap after its release does nothing.
    auto item = std::make_shared<GoldShopItem>();
    item->row = r;
    item->tile = t;
    item->button = economy::ComponentAt<engine::Button>(kOwner, t, "Buy");
    item->Fill();
    return item;
}

void GoldShopItem::Fill() {
    engine::GameObject* root = tile.get();
    if (!root || row.goldType != 0) return;  // only the free gift is sold here
    auto text = [&](const char* path, const std::string& value) {
        if (auto* t = economy::ComponentAt<engine::Text>(kOwner, root, path)) t->SetText(value);
    };
    auto* show = economy::ComponentAt<engine::Image>(kOwner, root, "show");
    if (show) show->SetSprite(gold::IconSprite(row.icon));
    text("goldBase", std::to_string(row.goldBase));
    text("Buy/Text", Zelt::Tools::GetLanguage(10054) + Zelt::Tools::GetLanguage(row.priceLang));
    if (row.extraGold != 0) {
        if (auto* extra = economy::Child(kOwner, root, "extraGold")) extra->SetActive(true);
        text("extraGold/Text", "+" + std::to_string(row.extraGold));
        text("extraGold/tip", Zelt::Tools::GetLanguage(10072));
    }
    // Comes after SetSprite, since the native size is taken from the sprite.
    if (show) show->SetNativeSize();
    if (auto* free = economy::Child(kOwner, root, "Free")) free->SetActive(true);
    text("Free/Text", Zelt::Tools::GetLanguage(10069));
    engine::Button* buy = button.get();
    if (!buy) return;
    // Filling the same tile again would otherwise leave the earlier listener in place beside the
    // new one.
    buy->onClick.RemoveAllListeners();
    if (Zelt::Helper::IsNewDay(kDayKey)) {
        buy->SetInteractable(true);
        std::weak_ptr<GoldShopItem> weak = weak_from_this();
        buy->onClick.AddListener(engine::Action<>([weak] {
            if (auto self = weak.lock()) self->ClaimFree();
        }));
    } else {
        buy->SetInteractable(false);
    }
}

void GoldShopItem::ClaimFree() {
    engine::Button* buy = button.get();
    // A second tap in the same frame, or a tile claimed elsewhere today, pays nothing more.
    if ((buy && !buy->interactable()) || !Zelt::Helper::IsNewDay(kDayKey)) return;
    if (buy) buy->SetInteractable(false);
    // The day is marked before the gold is added, so code that reacts to the new balance already
    // finds the gift taken.
    Zelt::Helper::SetNewDay(kDayKey);
    GameData& data = GameData::Instance();
    // The grant is goldSum alone. The goldBase and extraGold on the tile are display values and
    // are not added up here.
    data.Gold(data.Gold() + row.goldSum);
    auto record = std::make_shared<RewardPanelPtr>();
    record->num = row.goldSum;
    record->show = gold::IconSprite("gold1");
    record->showDesBg = false;
    auto& panels = Zelt::PanelController::Instance();
    panels.Open<RewardPanel>({record});
    panels.Open<Zelt::ToastTip>({Zelt::ToastType::LangID, 10074});
}
