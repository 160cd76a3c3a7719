#pragma once
// "Windows/GetMotionPanel": the tips window about a new motion. Five pictures slide and fade in one after
// another (left, arrow, centre, plus, right), the figure on the left picture pulses, and OK becomes usable
// after a three-second countdown. Registered by type name; nothing in the game opens it yet.
#include <string>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class GetMotionPanel : public Zelt::PanelBase {
public:
    static constexpr float kLeftStep = 0.5f;
    static constexpr float kStep = 0.3f;
    static constexpr float kOffset = -30;
    static constexpr float kPulseScale = 1.5f;
    static constexpr float kPulsePhase = 0.17f;

    // --- Fields ---
    engine::Ref<engine::Button> btnOK;
    engine::Ref<engine::Text> btnText;  // the text inside OK
    engine::Ref<engine::Image> itemLeft, itemCenter, itemRight, person, symbolArrow, symbolAdd;
    engine::Ref<engine::Text> title;
    int countdown = 3;  // not reset when shown again: a cached window enables OK at once
    engine::tween::Sequence pulse;
    engine::RoutineHandle timer;

    void OnInit() override;
    void Inited() override;
    void OnShow(const engine::Args& para) override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;

    void PlayIntro();
    void OnClickOK();
    void Cleanup();

    static void SlideIn(engine::Image* target, float offset, float duration);
    // Fades the target in from transparent white; the fade is returned so a step can follow it.
    static engine::tween::Tween FadeIn(engine::Image* target, float duration);

private:
    engine::Routine StartOKBtnTimer();
    void Step(int index);
};
