#pragma once
// The title screen "Panel/StartPanel": the title art of the player's language group, the pulsing start
// button, a tip picture that fades in and out once, a one-time entry to the debug panel, and the hand-over
// to the home hub.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "framework/panels/PanelBase.h"

namespace engine {
class GameObject;
class Image;
class Material;
class RectTransform;
}  // namespace engine

class StartPanel : public Zelt::PanelBase {
public:
    // --- Fields, in declaration order ---
    // The materials of keptImages as they were when the panel was built (null entries: no material).
    std::vector<std::shared_ptr<engine::Material>> keptMaterials;
    // Every active image under "CanvasRoot" when the panel was built (the title's and other open panels').
    std::vector<engine::Ref<engine::Image>> keptImages;
    engine::Ref<engine::RectTransform> startButton;  // "BG/StartButton", pulses
    engine::Ref<engine::GameObject> Tip;             // "Tip"
    engine::Ref<engine::Image> tipImage;             // "Tip/Image"

    void OnInit() override;
    void Inited() override;
    void OnShowed() override;
    void Destroy(Zelt::PanelBase* panel, const std::string& name) override;

    // The tip: a fade-in over 1 s, then tipEndAni 3 s later (a delayed call of that name).
    void PlayTipFadeIn();
    // A fade-out over 0.5 s, then "Tip" goes inactive.
    void tipEndAni();
    void OnGMButtonClick();
    void OnStartButtonClick();

    // Language codes whose players see "BG/INLAND" (Chinese, ChineseSimplified, ChineseTraditional).
    static bool IsChineseLanguage(int code);

    static constexpr float kPulseScale = 1.2f;
    static constexpr float kPulseSeconds = 1.0f;
    static constexpr float kTipFadeInSeconds = 1.0f;
    static constexpr float kTipShowSeconds = 3.0f;
    static constexpr float kTipFadeOutSeconds = 0.5f;
    static constexpr int kStartTextId = 10001;
};
