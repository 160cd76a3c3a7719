#pragma once
// The two tutorial windows that unveil a feature: a title and the feature's picture in the middle under
// bursting and twinkling stars; half a second later the stars stop and the picture flies to the window's own
// drawing of the feature's button in the bottom-left corner, the corner's unlock animation plays, the
// feature's real button comes back and the window ends the tutorial step itself and closes. The player does
// not tap. `GuideCapsulePanel` unveils the hub's capsule machine, `GuideFriendPanel` the gacha panel's
// partners button; they differ only where the table of their `Reveal` says.
//
// Every wait is a routine of the window and every tween is stopped with it, so nothing calls back into a
// closed window.
#include <functional>

#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class RectTransform;
class Routine;
}  // namespace engine

enum class EventType;

class GuideRevealPanel : public Zelt::PanelBase {
public:
    // What one window does its own way.
    struct Reveal {
        const char* path;            // the template
        const char* cornerIcon;      // the button as drawn in the corner
        EventType featureEvent;      // hides (false) and shows (true) the real button
        bool hideCornerAtReveal;     // every corner child hidden while the picture is shown
        float flyScale;              // the picture's scale when it lands
        bool hideItemBeforeUnlock;   // hidden as the unlock starts (else after the animation)
        bool maskEndsStep;           // "Mask" ends the step when tapped
    };

    explicit GuideRevealPanel(const Reveal& reveal) : reveal_(reveal) {}

    // --- Fields, in declaration order ---
    engine::Ref<engine::GameObject> LeftBottom;   // "LeftBottom", the corner group
    engine::Ref<engine::GameObject> titleEn;      // "Center/BG/title/en"
    engine::Ref<engine::GameObject> titleCn;      // "Center/BG/title/cn"
    engine::Ref<engine::GameObject> titleGroup;   // "Center/BG/title"
    engine::Ref<engine::Image> itemBg;            // "Center/BG/itemBg", the picture that flies
    engine::Ref<engine::Image> cornerIcon;        // "LeftBottom/CapsuleNormal" or "LeftBottom/FriendNormal"
    engine::Ref<engine::Image> ef;                // "Center/BG/ef"
    engine::Ref<engine::Image> animEffect;        // "Center/BG/animEffect"
    engine::Ref<engine::Button> Mask;             // "Mask"
    engine::Ref<engine::Animator> unlockAnimator; // on "LeftBottom"
    float unlockSeconds = 0;

    void OnInit() override;
    void Inited() override;
    void OnShowed() override;
    void Update() override;
    void OnDestroy() override;

    void StartStars();
    // Star group n is "Center/BG/star" followed by n.
    void StopStars(int group);
    void SpinEffects();
    // The picture moves to the target's world position, scales to `scale` and fades to alpha 0.2, each over
    // `seconds`; `then` runs when the scale tween completes, unless the window has gone.
    void FlyItemTo(engine::Image* item, engine::Image* target, float seconds, float scale, std::function<void()> then);
    void SetCornerChildrenActive(bool on);
    void OnClickMask();

    static void BurstStar(engine::Image* star, float factor);
    static void TwinkleStar(engine::Image* star, float factor);

    // Whether this window has ended its step (it does so once).
    bool stepEnded() const { return stepEnded_; }

    static constexpr int kTapTextId = 10202;
    static constexpr float kRevealSeconds = 0.5f;
    static constexpr float kFlySeconds = 0.8f;

private:
    engine::Routine PlayRevealAsync();
    engine::Routine PlayUnlockAsync();
    void EndStep();
    engine::GameObject* Star(int group) const;

    Reveal reveal_;
    bool stepEnded_ = false;
};

class GuideCapsulePanel : public GuideRevealPanel {
public:
    GuideCapsulePanel();
};

class GuideFriendPanel : public GuideRevealPanel {
public:
    GuideFriendPanel();
};
