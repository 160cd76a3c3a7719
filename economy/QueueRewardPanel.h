#pragma once
// "Windows/QueueRewardPanel": several rewards shown one after another in one window. Each OK either brings
// the next record in after a 0.2 s pause or, with the queue empty, closes the window. It shows only a
// record's picture, count, caption and stars: no frame sizing, no star sprites, no callbacks, no task step.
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
class Routine;
class Text;
}  // namespace engine

class QueueRewardPanel : public Zelt::PanelBase {
public:
    // --- Fields, in declaration order ---
    engine::Ref<engine::Image> show;        // "Ani/BG/itemBg/show"
    engine::Ref<engine::Image> descBg;      // "Ani/BG/DesBg"
    engine::Ref<engine::Text> num;          // "Ani/BG/NumText"
    engine::Ref<engine::Text> Des;          // "Ani/BG/DesBg/Des"
    engine::Ref<engine::GameObject> glow;   // "Ani/BG/ef"
    engine::Ref<engine::GameObject> card;   // "Ani/BG", hidden between two rewards
    engine::Ref<engine::GameObject> animEffect;  // "Ani/BG/animEffect"
    RewardQueueClosed closeListener;
    engine::Ref<engine::Animator> clip;     // on "Ani"
    std::shared_ptr<QueueRewardPanelPtr> queue;  // the opener's record itself: emptied as it goes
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
    void ShowReward(const RewardPanelPtr& record);
    void ClearQueue();

    static constexpr float kPauseSeconds = 0.2f;

private:
    engine::Routine NextAfterPause();
    bool listening_ = false;
    bool pausing_ = false;
    engine::Ref<engine::GameObject> ok_;  // "Ani/BG/OK"
    void StopListening();
};
