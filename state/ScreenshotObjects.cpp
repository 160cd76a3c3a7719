/*
 * Looks up the screenshot objects by path in whichever scene is current and keeps what it finds. A
 * missing scene, path or component gives null, which is not remembered: the next call searches
 * again, so a call made too early does no lasting harm.
 */
#include "state/ScreenshotObjects.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace {
engine::GameObject* FindInScene(const char* path) {
    engine::Scene* scene = engine::CurrentScene();
    return scene ? scene->FindPath(path) : nullptr;
}

// Both steps may come up empty, and either way the caller sees the same null.
template <class T>
T* FindComponentAt(const char* path) {
    engine::GameObject* g = FindInScene(path);
    return g ? g->GetComponent<T>() : nullptr;
}
}  // namespace

engine::GameObject* ScreenshotObjects::ScreenshotManager() {
    if (!screenshotManager_) screenshotManager_ = FindInScene("Screenshot/ScreenshotManager");
    return screenshotManager_.get();
}

engine::RectTransform* ScreenshotObjects::SelectAreaTrans() {
    if (!selectAreaTrans_) selectAreaTrans_ = FindComponentAt<engine::RectTransform>("Screenshot/ScreenshotCutterCanvas/SelectionArea");
    return selectAreaTrans_.get();
}

engine::GameObject* ScreenshotObjects::MaskCamera() {
    if (!maskCamera_) maskCamera_ = FindInScene("Screenshot/Camera");
    return maskCamera_.get();
}

engine::CanvasScaler* ScreenshotObjects::ScreenshotCanvasScaler() {
    if (!screenshotCanvasScaler_)
        screenshotCanvasScaler_ = FindComponentAt<engine::CanvasScaler>("Screenshot/ScreenshotCutterCanvas");
    return screenshotCanvasScaler_.get();
}

engine::Image* ScreenshotObjects::MaskImage() {
    if (!maskImage_) {
        maskImage_ = FindComponentAt<engine::Image>("Screenshot/MaskCanvas/Mask");
        // Runs only after a fresh lookup, so an alpha changed later survives further calls.
        if (engine::Image* img = maskImage_.get()) {
            auto c = img->color();
            c.a = 1;
            img->SetColor(c);
        }
    }
    return maskImage_.get();
}

void ScreenshotObjects::SetMaskIamge(bool show) {
    // Switches the whole game object, not just the image; without a mask the request is dropped.
    if (engine::Image* img = MaskImage()) img->gameObject()->SetActive(show);
}
