#pragma once
// "Panel/GachaPanel": the capsule machine. One draw costs "GachaConsumeCoins" gold: the coins fly into the
// machine, the handle turns, a capsule drops and bursts open, and the prize (a garment or a colour variant
// from "Table/deploy_gacha") joins the owned gacha list with clover leaves on top. Yes draws again at once,
// No settles the leaves and brings the machine back; Close returns to the hub.
//
// The price is charged, and the first-three counter moves on, only when a drawn prize is revealed: a start
// refused for gold (or with nothing left to win) costs nothing and uses up no fixed prize. Everything a draw
// starts (delays, tweens, flights, routines) belongs to the panel and ends with it.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"
#include "state/TableRecords.h"

namespace engine {
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class Routine;
class Sprite;
class Text;
class TemplateAsset;
}  // namespace engine

class CollectFx;
class GachaColorItem;
class SpineItem;
struct GachaRewardPtr;

class GachaPanel : public Zelt::PanelBase {
public:
    GachaPanel();
    ~GachaPanel() override;

    // --- Price and rewards ("Table/global"), read once while the panel is built ---
    int GachaNeedGold = 0;             // "GachaConsumeCoins"
    int GachaRewardLeaf_Rare = 0;      // "GachaRareClover"
    int GachaRewardLeaf_Ordinary = 0;  // "GachaOrdinaryClover"
    int GachaRewardGold = 0;           // "GachaAdsCoins"
    int num = 3;                       // leaves one gift to the current partner costs

    // --- Draw state of this opening ---
    int prizeID = 0;
    bool isRock = false;     // a capsule has dropped during this opening
    int leafAddCount = 0;    // leaf icons of the next count-up
    bool dotPlay = false;
    int color = 0;           // capsule colour of this draw, 0 to 5
    int step = 0;            // steps of the opening so far
    bool isCoiinAnim = false;
    bool isLeafAnim = false;
    std::string oldID;       // garment the prize character wears
    int showColorGachaID = 0;

    // The two answers of the gold offer that nothing asks (kept, never handed to a window).
    std::function<void(bool)> adsCallBack;
    std::function<void(bool)> adsAgainCallBack;

    // --- Panel steps ---
    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;
    void Update() override;
    void OnDestroy() override;

    // --- Rules ---
    void StartGacha();
    void GachaAgain();
    void ShowReward();
    void OnRewardYes();
    void OnRewardNo();
    void CloseReward();
    void OnClose();
    void OpenFriendPanel();
    void RefreshFriendHint();

    // --- Timeline ---
    void OnFirstCoinArrived();
    void OnAllCoinsArrived();
    void ShakeMachine();
    void TurnHandle();
    void MoveMachine(bool forward);
    void SlideDressList(bool out);
    void DropCapsule();
    void PlayCapsuleDrop();
    void StartOpenAnim();
    void SetupOpenAnim();
    void StepOpenAnim();
    void ResetOpenAnim();
    void SetRewardStarSprites(bool rare);
    void PlayRewardPanel(const GachaRewardPtr& reward);
    void ShowRewardButtons();
    void CountGoldDown(int amount);
    void CountLeafUp(int count);
    void OnMachineBack();
    // Runs `action` after `seconds` as a routine of this panel (never after it has closed).
    void InvokeAfter(float seconds, std::function<void()> action);
    // The integer with group separators ("12,345").
    static std::string StringFormat(long long value);

    // --- Prize list and colour preview ---
    void ShowColorPanel(GachaTable row);
    void PreviewColor(int id);
    void CloseColorPanel();

    // --- Events heard ---
    void OnGoldChange(int gold);
    void OnLeafChange(int leaf);
    void OnGuideSetGachaFriendActive(bool shown);

    // What tests and the tutorial look at.
    CollectFx* coinFx() const { return _CollectFx.get(); }
    CollectFx* leafFx() const { return _LeafCollectFx.get(); }
    bool awaitingReveal() const { return awaitingReveal_; }

    static constexpr int kNothingLeftTextId = 10025;
    static constexpr int kYesDesTextId = 10015;
    static constexpr int kTitleTextId = 10014;
    static constexpr int kFriendTextId = 10103;

private:
    engine::GameObject* Find(const std::string& path) const;
    template <class T>
    T* At(const std::string& path) const;
    void FindParts();
    void BuildList();
    void AddListeners();
    void RemoveListeners();
    // Picks the next prize and tests the gold; false (with its toast or the gold window) when refused.
    bool PickAndTestGold();
    void OpenSeam(const std::string& panel);
    void AskInterstitialAfterRare();
    void ReadConfig();
    std::shared_ptr<engine::Sprite> GroupSprite(const char* group, const std::string& name);
    void PreloadSprites();
    void PreloadPrizes();
    static engine::Routine BlinkArrows(engine::Ref<GachaPanel> self);
    static engine::Routine SplitCapsule(engine::Ref<GachaPanel> self);
    static engine::Routine CountLeafLabel(engine::Ref<GachaPanel> self);
    static engine::Routine AfterDelay(engine::Ref<GachaPanel> self, float seconds, std::function<void()> action);
    // Kills every tween of every object under the panel, and stops every routine and flight it runs.
    void StopEverything();

    // Machine
    engine::Ref<engine::RectTransform> machine_;            // "GachaBG"
    std::vector<engine::Ref<engine::RectTransform>> ballsTr;
    std::vector<engine::Ref<engine::Image>> arrowsImg;
    engine::Ref<engine::GameObject> targetFx_;              // "GachaBG/TargetFx"
    engine::Ref<engine::RectTransform> GachaButtonTr;
    engine::Ref<engine::ParticleSystem> handleFx_;
    engine::Ref<engine::ParticleSystem> circleLine_;
    engine::Ref<engine::Image> RewardImg;
    engine::Ref<engine::ParticleSystem> rewardFx_;
    engine::Ref<engine::CanvasGroup> StartButtonFadeGroup;
    engine::Ref<engine::GameObject> startButton_;
    engine::Ref<engine::Image> mask_;                       // "Mask"
    // Left panel
    engine::Ref<engine::RectTransform> leftPanel;
    engine::Ref<engine::GameObject> coinEffect;
    engine::Ref<engine::ParticleSystem> DotFx;
    engine::Vector3 dotStart_{};
    engine::Ref<engine::GameObject> leafEffect_;
    engine::Ref<engine::GameObject> leafTarget_;
    engine::Ref<engine::Text> goldText_;
    engine::Ref<engine::Text> leafText_;
    engine::Ref<engine::GameObject> closeButton_;
    engine::Ref<engine::GameObject> friendButton_;
    engine::Ref<engine::Animator> friendEff_;
    engine::Ref<engine::RectTransform> DressVertical;
    // Opening layer
    engine::Ref<engine::CanvasGroup> animGroup_;            // "GachaAnimPanel"
    engine::Ref<engine::Image> animDim_;
    engine::Ref<engine::RectTransform> gachaHolder_;
    engine::Ref<engine::Image> gachaLeft_;
    engine::Ref<engine::Image> gachaRight_;
    engine::Ref<engine::Image> Reward;
    engine::Ref<engine::Image> light_;
    engine::Ref<engine::Image> lightRate_;
    engine::Ref<engine::Image> currentLight_;
    // Prize window
    engine::Ref<engine::CanvasGroup> rewardGroup_;          // "GachaRewardPanel"
    engine::Ref<engine::Animator> rewardAni;
    engine::Ref<engine::GameObject> rewardBg_;              // "Ani/BG"
    engine::Ref<engine::Image> circle;                      // "Ani/BG/ef"
    engine::Ref<engine::GameObject> rewardLeafIcon_;
    engine::Ref<engine::Image> titleIcon_;
    engine::Ref<engine::Text> rewardLeafText_;
    engine::Ref<engine::GameObject> colorBadge_;
    engine::Ref<engine::GameObject> rareBadge_;
    engine::Ref<engine::GameObject> yesButton_;
    engine::Ref<engine::GameObject> noButton_;
    // Colour preview
    engine::Ref<engine::CanvasGroup> ColorPanel;
    std::map<int, std::unique_ptr<GachaColorItem>> GachaColorDict;

    std::unique_ptr<SpineItem> colorSpine;
    std::unique_ptr<SpineItem> rewardSpine_;
    std::unique_ptr<CollectFx> _CollectFx;
    std::unique_ptr<CollectFx> _LeafCollectFx;
    std::shared_ptr<engine::TemplateAsset> dressItemTemplate_;
    std::shared_ptr<engine::TemplateAsset> colorItemTemplate_;

    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites_;  // by "group/name"
    int leafCounter_ = 0;
    bool awaitingReveal_ = false;  // a capsule has dropped and its prize is not revealed yet
    bool drawing_ = false;         // from a successful start until No brings the machine back
    bool closed_ = false;          // Destroy has run: nothing of a draw may act any more
    bool listening_ = false;
    bool okListening_ = false;
};
