#pragma once
// "Windows/GoldUnlockPanel": asks whether to spend gold on one locked item, a garment shown worn by a
// preview character or a scene item shown by its picture. Yes with enough gold runs the opener's unlock,
// then takes the gold, then closes; with too little it opens the gold-for-ad window on top and waits.
#include <functional>
#include <memory>
#include <string>

#include "character/dress/DressItem.h"
#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class SpineItem;

class GoldUnlockPanel : public Zelt::PanelBase {
public:
    // --- Fields, in declaration order ---
    engine::Ref<engine::GameObject> roleRoot;  // "BG/Role"
    engine::Ref<engine::Text> Des;             // "BG/Des"
    engine::Ref<engine::Text> balanceText;     // "BG/Gold/Text"
    std::function<void()> okCallback;
    std::shared_ptr<SpineItem> previewRole;
    engine::Ref<engine::Image> itemPicture;    // "BG/RoomShow"
    std::function<void(bool)> adAnswer;
    int adGold = 0;                            // global "GachaAdsCoins"
    std::shared_ptr<UnlockDressGoldPtr> request;

    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void OnClosing() override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;
    void OnDestroy() override;

    void Buy();
    void OnGoldChanged(int gold);
    // The answer to a yes/no offer of gold for an ad; kept for that offer, which nothing shows.
    void OnAdAnswer(bool yes);

private:
    void StopListening();
    bool listening_ = false;
};
