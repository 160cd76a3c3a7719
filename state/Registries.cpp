/*
 * Resolves shared state on first use and keeps it. The splash answer comes from a bridge object
 * that replies out of a map in memory, the screenshot objects from path lookups in the current
 * scene, and the room registries from maps allocated at first access. A scene lookup that finds
 * nothing yields null and is tried again on the next call, so callers have to check the pointer.
 */
#include "state/Registries.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/device/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

// No Java is reached here: the call is counted and the reply is read from answers. A method not
// counted before starts at 0, so its first call leaves 1; one without an entry in answers gives
// false.
bool AndroidJavaClass::CallStaticBool(const std::string& method) {
    ++calls[method];
    auto it = answers.find(method);
    return it != answers.end() && it->second;
}

MakerData::MakerData() : androidBridge(engine::Device::ApplicationId() + ".VessaCallAndroid") {}

bool MakerData::isSplashShowed() {
    engine::Log::Info("获取开屏状态");
    // Only a true answer is kept. While the bridge says false it is asked again on each call;
    // after the first true this returns before reaching it.
    if (splashShowed) return true;
    bool answer = androidBridge.CallStaticBool("checkSplashShowed");
    if (answer) splashShowed = true;
    engine::Log::Info(std::string("获取开屏状态") + (answer ? "True" : "False"));
    return answer;
}

namespace {
engine::GameObject* FindInScene(const char* path) {
    engine::Scene* scene = engine::CurrentScene();
    return scene ? scene->FindPath(path) : nullptr;
}

template <class T>
T* FindComponentAt(const char* path) {
    engine::GameObject* g = FindInScene(path);
    return g ? g->GetComponent<T>() : nullptr;
}
}  // namespace

engine::GameObject* SlideData::ScreenshotManager() {
    if (!screenshotManager_) screenshotManager_ = FindInScene("Screenshot/ScreenshotManager");
    return screenshotManager_.get();
}

engine::RectTransform* SlideData::SelectAreaTrans() {
    if (!selectAreaTrans_) selectAreaTrans_ = FindComponentAt<engine::RectTransform>("Screenshot/ScreenshotCutterCanvas/SelectionArea");
    return selectAreaTrans_.get();
}

engine::GameObject* SlideData::MaskCamera() {
    if (!maskCamera_) maskCamera_ = FindInScene("Screenshot/Camera");
    return maskCamera_.get();
}

engine::CanvasScaler* SlideData::ScreenshotCanvasScaler() {
    if (!screenshotCanvasScaler_)
        screenshotCanvasScaler_ = FindComponentAt<engine::CanvasScaler>("Screenshot/ScreenshotCutterCanvas");
    return screenshotCanvasScaler_.get();
}

engine::Image* SlideData::MaskImage() {
    if (!maskImage_) {
        maskImage_ = FindComponentAt<engine::Image>("Screenshot/MaskCanvas/Mask");
        // Alpha is set only right after a lookup that found the image, so later calls leave a
        // changed alpha alone.
        if (engine::Image* img = maskImage_.get()) {
            auto c = img->color();
            c.a = 1;
            img->SetColor(c);
        }
    }
    return maskImage_.get();
}

void SlideData::SetMaskIamge(bool show) {
    if (engine::Image* img = MaskImage()) img->gameObject()->SetActive(show);
}

std::map<RoomMoveType, std::shared_ptr<RoomVerticalItem>>& RoomData::RoomVerticalGroup() {
    if (!roomVerticalGroup_) roomVerticalGroup_ = std::make_unique<std::map<RoomMoveType, std::shared_ptr<RoomVerticalItem>>>();
    return *roomVerticalGroup_;
}
void RoomData::SetRoomVerticalGroup(std::map<RoomMoveType, std::shared_ptr<RoomVerticalItem>> v) {
    // The old map is destroyed here, so a reference taken earlier from RoomVerticalGroup() must be
    // fetched again. The other two setters work the same way.
    roomVerticalGroup_ = std::make_unique<std::map<RoomMoveType, std::shared_ptr<RoomVerticalItem>>>(std::move(v));
}
std::map<RoomMoveType, std::shared_ptr<RoomHorizontalItem>>& RoomData::RoomHorizontal() {
    if (!roomHorizontal_) roomHorizontal_ = std::make_unique<std::map<RoomMoveType, std::shared_ptr<RoomHorizontalItem>>>();
    return *roomHorizontal_;
}
void RoomData::SetRoomHorizontal(std::map<RoomMoveType, std::shared_ptr<RoomHorizontalItem>> v) {
    roomHorizontal_ = std::make_unique<std::map<RoomMoveType, std::shared_ptr<RoomHorizontalItem>>>(std::move(v));
}
std::map<int, std::shared_ptr<RoomItem>>& RoomData::RoomAllGridItem() {
    if (!roomAllGridItem_) roomAllGridItem_ = std::make_unique<std::map<int, std::shared_ptr<RoomItem>>>();
    return *roomAllGridItem_;
}
void RoomData::SetRoomAllGridItem(std::map<int, std::shared_ptr<RoomItem>> v) {
    roomAllGridItem_ = std::make_unique<std::map<int, std::shared_ptr<RoomItem>>>(std::move(v));
}
