#pragma once
// The studio's registry: its preset scenes, the role being edited and the studio's characters, and the
// encrypted settings its snapshots are saved with. The screenshot objects of the start scene are looked up
// through ScreenshotObjects (state/), which the title screen uses too.
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/storage/SaveFile.h"
#include "framework/singleton/Singleton.h"
#include "character/DressData.h"
#include "state/Registries.h"
#include "state/ScreenshotObjects.h"

class SweetHeartBaby;
class SlideItem;
class SpineItem;
class RoomMoveItem;

class SlideData {
public:
    static SlideData& Instance() { return SingleTon<SlideData>::Instance(); }

    bool IsInitedSweetHeart = false;
    std::vector<std::shared_ptr<SweetHeartBaby>> SweetHeartsSchemeList;
    int SlideRoleSceneID = 0;
    std::shared_ptr<SpineItem> CurrentSelectRoleSpine;
    // The element clicked last; reads empty once it is destroyed.
    engine::Ref<RoomMoveItem> CurrentSelectRole;
    std::map<int, std::shared_ptr<SpineItem>> SlideSceneSpineDict;
    std::map<int, int> SlideScenePoseDict;
    // Studio snapshots: AES under the content configuration's save-file password.
    engine::SaveSettings EncryptSettings = engine::SaveSettings::Encrypted();
    std::shared_ptr<SlideItem> CurSlideItem;
    bool IsStopRoleAnim = false;

    engine::GameObject* ScreenshotManager() { return ScreenshotObjects::Instance().ScreenshotManager(); }
    engine::RectTransform* SelectAreaTrans() { return ScreenshotObjects::Instance().SelectAreaTrans(); }
    engine::GameObject* MaskCamera() { return ScreenshotObjects::Instance().MaskCamera(); }
    engine::CanvasScaler* ScreenshotCanvasScaler() { return ScreenshotObjects::Instance().ScreenshotCanvasScaler(); }
    engine::Image* MaskImage() { return ScreenshotObjects::Instance().MaskImage(); }
    void SetMaskIamge(bool show) { ScreenshotObjects::Instance().SetMaskIamge(show); }

    // Stops the hub stage roles: track 0 drops to the empty animation over 0.2 s.
    void ResetSlideAllRole();
    // Hides the selected studio role's frame and clears the selection.
    void ResetSlideSelectRole();
    // The pose stored with the selected studio role in its snapshot; 0 when none.
    int GetClickBeforePoseID();

    // The side panel's buttons lose their selected mark. The button classes come with the dressing screens,
    // so these are instantiated where they are complete.
    template <class Item = DressItem>
    void ResetActionItemsBG();
    template <class Item = PoseItem>
    void ResetPoseItemsBG();
    template <class Item = FaceItem>
    void ResetFaceItemsBG();
};

template <class Item>
void SlideData::ResetActionItemsBG() {
    for (auto& item : DressData::Instance().ScreenActionItemList) {
        Item* i = item.get();
        if (i) i->SetSelectBG(false);
    }
}

template <class Item>
void SlideData::ResetPoseItemsBG() {
    for (auto& item : DressData::Instance().ScreenPoseItemList) {
        Item* i = item.get();
        if (i) i->SetSelectBg(false);
    }
}

template <class Item>
void SlideData::ResetFaceItemsBG() {
    for (auto& item : DressData::Instance().ScreenFaceItemList) {
        Item* i = item.get();
        if (i) i->SetSelectedBg(false);
    }
}
