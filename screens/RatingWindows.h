#pragma once
// The rating windows. AppraisePanel ("Windows/AppraisePanel") and RatePanel ("Prefabs/RatePanel") offer five
// stars: four or five send the player to the store page, fewer end the request. RateAwardWindow
// ("Prefabs/RateAwardWindow") is RatePanel's thank-you gift after a store visit: the garments of the global
// "PraiseReward". All three are destroyed when closed; every effect they run dies with them.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class AppraisePanel : public Zelt::PanelBase {
public:
    // --- Fields, in declaration order ---
    engine::Ref<engine::RectTransform> right;  // "Right", the decorated character
    engine::Ref<engine::RectTransform> skirt, face, crown, hairBack, hairFront, stocking, shoes;
    std::vector<engine::Ref<engine::Button>> starButtons;  // under "Left/Stars"
    std::vector<engine::Ref<engine::Image>> starFills;     // first child of each star button
    std::vector<engine::Ref<engine::Image>> twinkleImages; // active images under "Right/Stars"
    std::vector<engine::Ref<engine::Image>> meteorImages;  // active images under "Right/Meteoies"
    engine::Ref<engine::Text> desText;                     // "Left/DesText"
    int litStars = 1;
    int chosenIndex = 0;
    bool chosen = false;
    engine::tween::Sequence meteorSequence;
    engine::tween::Sequence twinkleSequence;

    static constexpr float kStepSeconds = 0.15f;
    static constexpr float kPauseSeconds = 0.1f;
    static constexpr float kBobSeconds = 0.8f;
    static constexpr float kBobHeight = 8.0f;
    static constexpr int kDrawsPerRound = 7;
    static constexpr int kExitId = 6;

    int CurStarNum() const { return chosenIndex + 1; }

    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void OnClosed() override;

    void BobPart(engine::RectTransform* part, float fromY, float toY);
    void StartTwinkle();
    void StartMeteors();
    engine::Routine ChooseStar(engine::Ref<engine::GameObject> star);
    engine::Routine Bobbing();
};

class RatePanel : public Zelt::PanelBase {
public:
    std::vector<engine::Ref<engine::RectTransform>> floatBoxes;  // children of "Google/box"
    std::vector<engine::Ref<engine::RectTransform>> popStars;    // children of "Google/star"
    bool awaitingReturn = false;

    void OnInit() override;
    void Inited() override;
    void OnClosed() override;
    void OnDestroy() override;  // a window freed without a close leaves no listener behind

    // Fills `stars` stars; after 0.5 s (on the launcher, so it outlives the window) fewer than four close the
    // window and four or five open the store page.
    void OnRate(int stars);
    // Back from the store page: the window closes, and after more than 5 s away the gift window opens.
    void OnAppBack(float secondsAway);
    void CloseAndStop();
    void FloatBox(int index);
    void PopStar(int index);

    static constexpr float kRateDelay = 0.5f;
    static constexpr float kGiftAfterSeconds = 5.0f;

private:
    static engine::Routine RateLater(engine::Ref<RatePanel> panel, int stars);
    bool listening_ = false;
};

class RateAwardWindow : public Zelt::PanelBase {
public:
    std::vector<engine::Ref<engine::RectTransform>> floatBoxes;  // children of "box"
    std::vector<engine::Ref<engine::RectTransform>> popStars;    // children of "star"

    void OnInit() override;  // gives the gift, before the window is shown
    void Inited() override;
    void OnClosed() override;
    void FloatBox(int index);
    void PopStar(int index);
};
