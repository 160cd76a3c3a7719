#pragma once
// "Windows/GuideRewardPanel", the window of the tutorial's last step: a gift package over spinning glows and
// bursting stars stops after 1 s; the first tap opens it (GuideOver), 1.55 s later a role dressed in the
// global "newReward" garments shows; the second tap gives the player those garments, ends the step (which
// finishes the tutorial), closes the window and broadcasts GuideOver again.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Routine;
class Text;
}  // namespace engine

class SpineItem;

class GuideRewardPanel : public Zelt::PanelBase {
public:
    // --- Fields, in declaration order ---
    engine::Ref<engine::GameObject> SpineParent;  // "SpineParent"
    engine::Ref<engine::GameObject> titleEn;      // "Ani/BG/title/en"
    engine::Ref<engine::GameObject> titleCn;      // "Ani/BG/title/cn"
    engine::Ref<engine::Image> ef;                // "Ani/BG/ef"
    engine::Ref<engine::Image> animEffect;        // "Ani/BG/animEffect"
    engine::Ref<engine::Text> tapText;            // "Ani/tapText"
    engine::Ref<engine::Button> mask;             // "mask"
    engine::Ref<engine::Animator> package;        // "Ani/Package"
    std::shared_ptr<SpineItem> role;
    std::vector<int> rewardIds;

    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void Update() override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;
    void OnDestroy() override;

    // The "#"-separated ids of `value`, empty pieces skipped, in order.
    static std::vector<int> ParseRewardIds(const std::string& value);
    void CreateRewardRole();
    void OnFirstTap();
    void OnSecondTap();
    void OnContinueRewardAnim();
    // Gives every reward id above 0 that the player does not own yet, then forgets the ids.
    void UnlockRewardItems();

    // The reward window's star loops (the burst with the factor 1.25 on "star1", the twinkle on "star2").
    static void PlayStarBurst(engine::Image* star, float factor);
    static void PlayStarTwinkle(engine::Image* star, float factor);

    static constexpr int kTapTextId = 10202;
    static constexpr float kReadySeconds = 1.0f;
    static constexpr float kOpeningSeconds = 1.55f;

private:
    engine::Routine ReadyAfterShow();
    engine::Routine ContinuePackageAnim();
    void ShowPromptAndTapArea();
    void StopListening();
    bool listening_ = false;
};
