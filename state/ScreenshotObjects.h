#pragma once
// The screenshot objects of the start scene, which the studio, the hub's photo mode and the title screen use.
// Each is found by its scene path on first use and found again once the kept one is gone; the screenshot
// manager and the mask camera are returned as the objects that carry those components.
#include "engine/core/Object.h"
#include "framework/singleton/Singleton.h"

namespace engine {
class GameObject;
class RectTransform;
class CanvasScaler;
class Image;
}  // namespace engine

class ScreenshotObjects {
public:
    static ScreenshotObjects& Instance() { return SingleTon<ScreenshotObjects>::Instance(); }

    engine::GameObject* ScreenshotManager();
    engine::RectTransform* SelectAreaTrans();
    engine::GameObject* MaskCamera();
    engine::CanvasScaler* ScreenshotCanvasScaler();
    // Made opaque (red, green and blue kept) when first found.
    engine::Image* MaskImage();
    void SetMaskIamge(bool show);

private:
    engine::Ref<engine::GameObject> screenshotManager_;
    engine::Ref<engine::RectTransform> selectAreaTrans_;
    engine::Ref<engine::GameObject> maskCamera_;
    engine::Ref<engine::CanvasScaler> screenshotCanvasScaler_;
    engine::Ref<engine::Image> maskImage_;
};
