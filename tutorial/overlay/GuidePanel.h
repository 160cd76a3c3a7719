#pragma once
// The tutorial overlay: one screen object over the panels that presents a step (dark background, dialog
// bubble, the guiding role, the blinking aperture, the target as a copy or through a spotlight) with a
// transparent click area over the target that ends the step. GuideUIManager makes it once and shows and
// hides it; GuidePanel is the component on the template's root.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "framework/singleton/Singleton.h"
#include "tutorial/guide/GuideInfo.h"

namespace engine {
class Button;
class Image;
class Text;
class GameObject;
}  // namespace engine
class CircleGuidanceController;
class RectGuidanceController;

class GuideUIManager : public SingletonBase<GuideUIManager> {
public:
    // Keeps the scene object "Canvas" (the panel layer) as the overlay's parent.
    void Init();
    // First time builds the overlay from "Prefabs/GuidePanel", later activates it; either way it goes last.
    void OpenGuidePanel();
    void CloseGuidePanel();
    engine::GameObject* overlay() const { return overlay_.get(); }

private:
    engine::Ref<engine::GameObject> canvas_;
    engine::Ref<engine::GameObject> overlay_;
};

class GuidePanel : public engine::Component {
public:
    std::string_view TypeName() const override { return "GuidePanel"; }

    // The overlay that woke last (none while no overlay exists).
    static GuidePanel* Instance();

    bool IsInLoading = false;  // set on the template: hide by deactivating the own object

    void Awake() override;
    void OnDestroy() override;

    // 0 closes the overlay; otherwise shows the step and opens the overlay.
    void ShowGuideStepById(int id);
    void SetDataByID(int id);
    void CallStartEvent();
    // Ends the current step (the click area, the tutorial windows, the wardrobe's and editor's saves).
    void CallClickEvent();
    // Ends the current step by itself after `seconds`, unless another step is shown first.
    void SetClickEventDelay(float seconds);
    void CheckIsNeedUnlockModule(int id);
    engine::GameObject* CloneTarget(const GuideInfo& record);
    void StartApertureBlink();
    void ApertureBlinkStep();
    void SetSpotlightRadius(float radius);

    int currentId() const { return currentId_; }
    const GuideInfo& current() const { return current_; }
    const std::vector<int>& doneSteps() const { return done_; }
    engine::GameObject* copy() const { return copy_.get(); }
    engine::RectTransform* clickArea() const { return clickArea_.get(); }
    engine::RectTransform* dialog() const;
    int blinkIndex() const { return blinkIndex_; }

    static const engine::PropertyList<GuidePanel>& Fields();
    const engine::PropertyListBase* Properties() const override;

private:
    void LayOutDialog();
    void ShowClickAreaOver(engine::RectTransform* clickable);

    engine::Ref<engine::RectTransform> cloneContainer_, clickArea_, aperture_;
    engine::Ref<engine::GameObject> blackBg_, finger_, maskContainer_, copy_;
    std::vector<engine::Ref<engine::Image>> apertureImages_;
    engine::Ref<engine::Image> dialogBg_, leftRole_, rightRole_;
    engine::Ref<engine::Button> clickButton_;
    engine::Ref<engine::Text> dialogText_;
    int currentId_ = 0;
    int blinkIndex_ = 0;
    int blinkPause_ = 3;
    int apertureCount_ = 0;
    GuideInfo current_;
    engine::Ref<CircleGuidanceController> circle_;
    engine::Ref<RectGuidanceController> rect_;
    std::vector<int> done_;
    engine::tween::Tween blink_;
};
