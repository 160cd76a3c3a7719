/*
 * Shows one locked item with its price and the player's balance, and settles the purchase. Inited
 * wires the widgets and the gold listener, OnShow takes the opener's record into request and
 * okCallback, and Buy works from these two. While listening_ is set, gold changes reach the
 * balance text through the event centre; closing and both destroy paths end that, whichever comes
 * first.
 */
#include "economy/gold/GoldUnlockPanel.h"

#include <charconv>

#include "character/SpineItem.h"
#include "economy/RewardPanel.h"
#include "economy/UiFind.h"
#include "economy/gold/GetGoldPanel.h"
#include "economy/gold/GoldShared.h"
#include "engine/assets/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/ads/AdsController.h"
#include "framework/events/EventCenter.h"
#include "framework/panels/PanelController.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"

namespace {
constexpr const char* kOwner = "GoldUnlockPanel";

// The language text straight from the current language's table (an id it lacks gives the empty text).
std::string LanguageText(int id) {
    // Searched with find, so a missing id adds no empty row to the shared table.
    auto& table = Zelt::CommonData::Instance().LanguageData;
    auto it = table.find(id);
    return it == table.end() ? std::string() : it->second.text;
}

}  // namespace

void GoldUnlockPanel::OnInit() {
    path = "Windows/GoldUnlockPanel";
    panelOrder = Zelt::PanelOrder::Canvas;
    cacheType = Zelt::CacheType::RealTime;
}

void GoldUnlockPanel::Inited() {
    engine::GameObject* root = panelObject();
    roleRoot = economy::Child(kOwner, root, "BG/Role");
    Des = economy::ComponentAt<engine::Text>(kOwner, root, "BG/Des");
    balanceText = economy::ComponentAt<engine::Text>(kOwner, root, "BG/Gold/Text");
    itemPicture = economy::ComponentAt<engine::Image>(kOwner, root, "BG/RoomShow");
    if (auto* yes = economy::ComponentAt<engine::Button>(kOwner, root, "BG/YesButton"))
        yes->onClick.AddListener(engine::Action<>(this, &GoldUnlockPanel::Buy));
    if (auto* no = economy::ComponentAt<engine::Button>(kOwner, root, "BG/NoButton"))
        no->onClick.AddListener(engine::Action<>::Keyed(this, "No", [this] { Close(); }));
    auto set = [&](const char* at, int id) {
        if (auto* t = economy::ComponentAt<engine::Text>(kOwner, root, at)) t->SetText(LanguageText(id));
    };
    set("BG/YesButton/Text", 10043);
    set("BG/NoButton/Text", 10044);
    set("BG/Gold/BalanceText", 10090);
    if (const std::string* coins = MakerCommonData::Instance().GlobalValue("GachaAdsCoins")) {
        // Reads the leading number: "50" gives 50, while a text that starts with no number, or one
        // too large for an int, gives 0.
        auto [end, ec] = std::from_chars(coins->data(), coins->data() + coins->size(), adGold);
        if (ec != std::errc()) adGold = 0;
    }
    // The event reports changes only, so the balance at opening is written by hand.
    OnGoldChanged(GameData::Instance().Gold());
    Zelt::EventCenter::AddListener(EventType::OnGoldChange, Zelt::Bind(this, &GoldUnlockPanel::OnGoldChanged));
    listening_ = true;
    adAnswer = [this](bool yes) { OnAdAnswer(yes); };
}

void GoldUnlockPanel::OnShow(const engine::Args& para) {
    PanelBase::OnShow(para);
    std::shared_ptr<UnlockDressGoldPtr> record;
    if (!para.empty())
        if (auto* p = std::any_cast<std::shared_ptr<UnlockDressGoldPtr>>(&para[0])) record = *p;
    if (!record || !record->callBack) {
        // Both openers always pass a record with its unlock step; without one there is nothing to buy.
        engine::Log::Error("GoldUnlockPanel: opened without an UnlockDressGoldPtr and its callBack");
        // Both are cleared so that Buy does nothing, rather than selling the item of an earlier
        // showing.
        request = nullptr;
        okCallback = nullptr;
        return;
    }
    request = record;
    if (record->isRole) {
        if (engine::GameObject* parent = roleRoot.get()) {
            // The old preview is let go before the children of its parent are destroyed and a new
            // figure is built there.
            previewRole.reset();
            for (engine::GameObject* old : parent->children()) engine::Destroy(old);
            previewRole = std::make_shared<SpineItem>(ConstClass::DefaultRole, parent, false);
            previewRole->WearOn(record->wearID);
        }
        if (auto* picture = itemPicture.get()) picture->gameObject()->SetActive(false);
    } else if (auto* picture = itemPicture.get()) {
        picture->gameObject()->SetActive(true);
        picture->SetSprite(record->roomShow);
        picture->SetPreserveAspect(true);
    }
    if (auto* d = Des.get()) d->SetText(gold::FormatText(10035, std::to_string(record->GoldNum)));
    // Set last, once the item and its price are on screen; this also arms Buy again after an
    // earlier purchase cleared it.
    okCallback = record->callBack;
}

void GoldUnlockPanel::Buy() {
    if (!request || !okCallback) return;
    GameData& data = GameData::Instance();
    // A balance equal to the price is enough. With too little, okCallback stays set, so Yes can be
    // pressed again once the player has earned more.
    if (data.Gold() < request->GoldNum) {
        Zelt::PanelController::Instance().Open<GetGoldPanel>();
        return;
    }
    // Price and callback are copied first, because the unlock step may change the panel's fields
    // while it runs.
    const int price = request->GoldNum;
    auto callback = okCallback;
    okCallback = nullptr;  // one payment per window, even for a quick second tap
    callback();
    // The balance is read again after the callback, so gold that the unlock itself adds or takes
    // is kept. With 500 gold and a price of 300, 200 remain.
    data.Gold(data.Gold() - price);
    Close();
}

void GoldUnlockPanel::OnGoldChanged(int gold) {
    if (auto* t = balanceText.get()) t->SetText(std::to_string(gold));
}

void GoldUnlockPanel::OnAdAnswer(bool yes) {
    auto& panels = Zelt::PanelController::Instance();
    if (yes) {
        GameData& data = GameData::Instance();
        if (data.IsFirstPlayReward()) data.FirstRewardID(888);
        Zelt::IAds* ads = Zelt::AdsController::Instance().AdsInstance();
        const int coins = adGold;
        auto paid = [coins] {
            auto record = gold::GoldRecord(coins);
            record->Des = Zelt::Tools::GetLanguage(10014);
            Zelt::PanelController::Instance().Open<RewardPanel>({record});
            GameData::Instance().Gold(GameData::Instance().Gold() + coins);
        };
        if (!ads || !ads->PlayStimulateAds(paid, "", DontRequireLocation::CoinAds)) return;
    }
    panels.Close("AskPanel");
}

void GoldUnlockPanel::StopListening() {
    // The flag lets every closing path call this without removing the listener twice. The removal
    // must name the same object and method as the registration in Inited.
    if (!listening_) return;
    Zelt::EventCenter::RemoveListener(EventType::OnGoldChange, Zelt::Bind(this, &GoldUnlockPanel::OnGoldChanged));
    listening_ = false;
}

void GoldUnlockPanel::OnClosing() {
    PanelBase::OnClosing();
    StopListening();
}

void GoldUnlockPanel::Destroy(Zelt::PanelBase* panel, const std::string& name) {
    PanelBase::Destroy(panel, name);
    StopListening();
    previewRole.reset();
    adAnswer = nullptr;
}

void GoldUnlockPanel::OnDestroy() {
    StopListening();
    previewRole.reset();
    adAnswer = nullptr;
    PanelBase::OnDestroy();
}
