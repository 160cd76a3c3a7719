#pragma once
// "Windows/GuideDressPanel", the tutorial's dressing demonstration over the dressing panel: a picture story of
// about two seconds (a finger taps a garment, the dressed role, the undressed role with the reset button
// pressed, the save button); one second later a routine on the launcher closes the window and ends the step.
// The player only watches.
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Routine;
}  // namespace engine

class GuideDressPanel : public Zelt::PanelBase {
public:
    // --- Fields, in declaration order ---
    engine::Ref<engine::RectTransform> DressFinger;  // "Bg/DressFinger"
    engine::Ref<engine::GameObject> Arrow1;          // "Bg/Arrow1"
    engine::Ref<engine::GameObject> RoleHasDress;    // "Bg/RoleHasDress"
    engine::Ref<engine::GameObject> Arrow2;          // "Bg/Arrow2"
    engine::Ref<engine::Image> RoleNaked;            // "Bg/RoleNaked"
    engine::Ref<engine::RectTransform> Reset;        // "Bg/Reset"
    engine::Ref<engine::RectTransform> ResetFinger;  // "Bg/ResetFinger"
    engine::Ref<engine::GameObject> Arrow3;          // "Bg/Arrow3"
    engine::Ref<engine::GameObject> Save;            // "Bg/Save"
    engine::tween::Sequence demo;

    void OnInit() override;
    void Inited() override;
    void OnShowed() override;
    void OnDestroy() override;

    void PlayDemoSequence();

    static constexpr const char* kSecondRolePicture = "Tolvo UI/ui_guide_tips_2";
    static constexpr float kStorySeconds = 1.8f;   // from the show to the save button
    static constexpr float kLingerSeconds = 1.0f;  // the save button stays before the window goes

private:
    static engine::Routine CloseThenEndStep();
};
