#pragma once
// "Windows/RewardPanel": one won item or amount, in a frame sized to its picture, with a count, a caption, a
// spinning glow and three families of twinkling stars; its OK shows when the opening clip ends (event 32) and
// every close runs the dress and ad task checks and completes task 8.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "framework/panels/PanelBase.h"
#include "state/start/RewardPtrs.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

class RewardPanel : public Zelt::PanelBase {
public:
    // --- Fields, in declaration order ---
    engine::Ref<engine::Image> show;        // "Ani/BG/itemBg/show"
    engine::Ref<engine::Image> descBg;      // "Ani/BG/DesBg"
    engine::Ref<engine::Text> num;          // "Ani/BG/NumText"
    engine::Ref<engine::Text> Des;          // "Ani/BG/DesBg/Des"
    engine::Ref<engine::Image> glow;        // "Ani/BG/ef"
    engine::Ref<engine::RectTransform> animEffect;  // "Ani/BG/animEffect"
    engine::Ref<engine::RectTransform> itemFrame;   // "Ani/BG/itemBg"
    RewardQueueClosed closeListener;
    engine::Ref<engine::Animator> clip;     // on "Ani"
    bool unlockRoleAnimOnClose = false;
    bool fromSignIn = false;
    int roleAnimID = 0;
    std::function<void()> okCallback;
    engine::tween::Sequence okPulse;

    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void OnClosing() override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;
    void Update() override;
    void OnDestroy() override;

    void OnOk();
    void ShowOkButton();
    void SetStarSprites(bool isRoleAnim);
    // Shows the glow (true) or "animEffect" (false) and hides the other.
    void SwitchGlow(bool glowOn);

    // --- The star effects, shared with the queued reward window ---
    static void BurstStar(engine::Image* star, float factor);
    static void TwinkleStar(engine::Image* star, float factor);
    static void TwinkleRareStar(engine::Image* star);
    // Starts every star of the three groups under `bg` ("star3" only for the special look).
    static void StartStars(engine::GameObject* bg, bool isRoleAnim);
    // Stops every star under `bg` the way a closing window does.
    static void StopStars(engine::GameObject* bg);
    // The OK pulse: 0.5 s pause, scale 0.9 in 0.2 s, scale 1 in 0.2 s (Flash), back and forth forever.
    static engine::tween::Sequence MakeOkPulse(engine::RectTransform* ok);
    // Turns the glow and the second effect by -1 degree (a step per frame).
    static void SpinGlows(engine::GameObject* glowObject, engine::GameObject* effectObject);
    // The "Ani/BG/title" texts and art of the current language.
    static void SetTitle(const char* owner, engine::GameObject* root);

    static constexpr int kTitleTextId = 10014;
    static constexpr float kFrameMargin = 50;

private:
    bool listening_ = false;
    engine::Ref<engine::GameObject> bg_;  // "Ani/BG"
    engine::Ref<engine::GameObject> ok_;  // "Ani/BG/OK"
};
