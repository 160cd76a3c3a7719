#pragma once
// Two finished reward windows that no screen of the game opens; they are registered by type name for a
// feature that wants them. GachaAnimPanel ("Prefabs/GachaAnimPanel"): a capsule drops in, bounces, opens in
// a burst of light and broadcasts GachaAnimOver (12) before it fades out. RoleRewardPanel
// ("Windows/RoleRewardPanel"): a plain reward window with an owned badge whose close has no side effects.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class GachaAnimPanel : public Zelt::PanelBase {
public:
    engine::Ref<engine::Image> mask;
    engine::Ref<engine::Image> bottomHalf;  // "gacha/gachaDown"
    engine::Ref<engine::Image> topHalf;     // "gacha/gachaUp"
    engine::Ref<engine::Image> light;       // "gacha/light" or "gacha/light_rate"
    engine::Ref<engine::RectTransform> gacha;
    int step = 0;
    engine::Color maskColour{0, 0, 0, 0};
    engine::Vector2 dropStart;
    engine::Vector2 dropCentre;

    // The capsule sprites of "CapsuleToyBalls": top and bottom halves of six pairs.
    static constexpr const char* kPairs[6][2] = {{"maker_UI_a0045", "maker_UI_a0046"}, {"maker_UI_a0047", "maker_UI_a0048"},
                                                 {"maker_UI_a0049", "maker_UI_a0050"}, {"maker_UI_a0056", "maker_UI_a0057"},
                                                 {"maker_UI_a0058", "maker_UI_a0059"}, {"maker_UI_a0060", "maker_UI_a0061"}};

    void OnInit() override;
    void Inited() override;
    void OnShowed() override;
    void OnDestroy() override;

    // Runs the step in `step` and moves on.
    void NextStep();

private:
    void Reset();
    void KillTweens();
};

class RoleRewardPanel : public Zelt::PanelBase {
public:
    engine::Ref<engine::Image> show;        // "BG/show"
    engine::Ref<engine::Image> descBg;      // "BG/DesBg"
    engine::Ref<engine::Text> num;          // "BG/NumText"
    engine::Ref<engine::Text> Des;          // "BG/DesBg/Des"
    engine::Ref<engine::Text> ownedLabel;   // "BG/GetItemIcon/Text"
    engine::Ref<engine::Image> glow;        // "BG/ef"
    engine::Ref<engine::GameObject> animEffect;  // "BG/animEffect"
    engine::Ref<engine::GameObject> ownedBadge;  // "BG/GetItemIcon"

    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void Update() override;
};
