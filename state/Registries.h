#pragma once
// The live registries that screens of different subsystems share while the app runs: the hub
// (MakerData), the studio (SlideData), the dressing panel (DressData), the scene editor (RoomData), the
// gacha (GachaData) and the character cache (SpineManager). Each is a lazily created singleton; nothing here
// is saved except through the two encrypted save-file settings.
//
// The item classes belong to later folders and are only declared here. Plain item objects are shared
// (std::shared_ptr); scene components (RoomMoveItem) are held by engine::Ref, which reads empty once freed.
// Operations that call into item classes are templates, instantiated where those classes are complete.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/storage/SaveFile.h"
#include "framework/singleton/Singleton.h"
#include "framework/tables/KeyedTable.h"
#include "state/GameEnums.h"
#include "state/TableRecords.h"

namespace engine {
class GameObject;
class RectTransform;
class CanvasScaler;
class Image;
class SkeletonData;
}  // namespace engine

class MakerBGGridItem;
class SpineItem;
class SweetHeartBaby;
class RoomMoveItem;
class SlideItem;
class DressSelectItem;
class DressVerticalGroupItem;
class DressItem;
class ColorItem;
class PoseItem;
class FaceItem;
class RoomVerticalItem;
class RoomHorizontalItem;
class RoomItem;
class GachaDressItem;

// Handle of the app's bridge class on the phone's Java side. The desktop has no Java side: a static bool
// method answers from `answers` (false when not set), and every call is counted in `calls`.
class AndroidJavaClass {
public:
    explicit AndroidJavaClass(std::string className) : className_(std::move(className)) {}
    const std::string& className() const { return className_; }
    bool CallStaticBool(const std::string& method);
    std::map<std::string, bool> answers;
    std::map<std::string, int> calls;

private:
    std::string className_;
};

// The home hub.
class MakerData {
public:
    static MakerData& Instance() { return SingleTon<MakerData>::Instance(); }
    MakerData();

    std::shared_ptr<MakerBGGridItem> currentSelectBGGrid;
    int SceneRoleID = 0;
    AndroidJavaClass androidBridge;
    std::map<int, engine::Ref<engine::GameObject>> MakerGridRoleDict;
    std::map<int, std::shared_ptr<SpineItem>> MakerSceneRoleDict;
    bool splashShowed = false;

    // Whether the phone's splash screen has been shown; a true answer is remembered.
    bool isSplashShowed();
};

// The studio.
class SlideData {
public:
    static SlideData& Instance() { return SingleTon<SlideData>::Instance(); }

    bool IsInitedSweetHeart = false;
    std::vector<std::shared_ptr<SweetHeartBaby>> SweetHeartsSchemeList;
    int SlideRoleSceneID = 0;
    std::shared_ptr<SpineItem> CurrentSelectRoleSpine;
    engine::Ref<RoomMoveItem> CurrentSelectRole;
    std::map<int, std::shared_ptr<SpineItem>> SlideSceneSpineDict;
    std::map<int, int> SlideScenePoseDict;
    // Studio snapshots: AES under the content configuration's save-file password.
    engine::SaveSettings EncryptSettings = engine::SaveSettings::Encrypted();
    std::shared_ptr<SlideItem> CurSlideItem;
    bool IsStopRoleAnim = false;

    // Objects of the start scene, found once and found again when the kept one is gone. The screenshot
    // manager and the mask camera are the objects that carry those components.
    engine::GameObject* ScreenshotManager();
    engine::RectTransform* SelectAreaTrans();
    engine::GameObject* MaskCamera();
    engine::CanvasScaler* ScreenshotCanvasScaler();
    // Made opaque (red, green and blue kept) when first found.
    engine::Image* MaskImage();

    void SetMaskIamge(bool show);

    // Stops the hub stage roles: track 0 drops to the empty animation over 0.2 s.
    template <class Role = SpineItem>
    void ResetSlideAllRole();
    // Hides the selected studio role's frame and clears the selection.
    template <class Item = RoomMoveItem>
    void ResetSlideSelectRole();
    template <class Item = DressItem>
    void ResetActionItemsBG();
    template <class Item = PoseItem>
    void ResetPoseItemsBG();
    template <class Item = FaceItem>
    void ResetFaceItemsBG();
    // The pose stored with the selected studio role in its snapshot; 0 when none.
    template <class Item = RoomMoveItem>
    int GetClickBeforePoseID();

private:
    engine::Ref<engine::GameObject> screenshotManager_;
    engine::Ref<engine::RectTransform> selectAreaTrans_;
    engine::Ref<engine::GameObject> maskCamera_;
    engine::Ref<engine::CanvasScaler> screenshotCanvasScaler_;
    engine::Ref<engine::Image> maskImage_;
};

// The dressing panel.
class DressData {
public:
    static DressData& Instance() { return SingleTon<DressData>::Instance(); }

    std::map<BigEquipType, std::shared_ptr<DressSelectItem>> DressHorizontal;
    std::map<BigEquipType, std::shared_ptr<DressVerticalGroupItem>> DressVerticalGroup;
    BigEquipType currentOpenGroup = BigEquipType::Anim;
    std::map<int, std::shared_ptr<DressItem>> DressAllGridItem;
    std::map<int, std::shared_ptr<DressItem>> DressAllLockItem;
    std::map<BigEquipType, std::vector<int>> AllUnlockItem;
    std::map<BigEquipType, std::map<int, std::shared_ptr<DressItem>>> DressThumbItemDict;
    std::map<int, std::shared_ptr<ColorItem>> DressColorDict;
    bool currentIsColor = false;
    std::vector<std::shared_ptr<DressItem>> DressAllAnimItemList;
    std::vector<std::shared_ptr<PoseItem>> DressAllPoseItemList;
    // Pose and face unlock maps, partner progress, motion new marks: AES under the configured password.
    engine::SaveSettings EncryptSettings = engine::SaveSettings::Encrypted();
    std::map<BigEquipType, bool> DressSelectItemWithAnim;
    std::vector<std::shared_ptr<DressItem>> ScreenActionItemList;
    std::vector<std::shared_ptr<PoseItem>> ScreenPoseItemList;
    std::vector<std::shared_ptr<FaceItem>> ScreenFaceItemList;
};

// The scene editor.
class RoomData {
public:
    static RoomData& Instance() { return SingleTon<RoomData>::Instance(); }

    // Created empty on first read; the setters replace them.
    std::map<RoomMoveType, std::shared_ptr<RoomVerticalItem>>& RoomVerticalGroup();
    void SetRoomVerticalGroup(std::map<RoomMoveType, std::shared_ptr<RoomVerticalItem>> v);
    std::map<RoomMoveType, std::shared_ptr<RoomHorizontalItem>>& RoomHorizontal();
    void SetRoomHorizontal(std::map<RoomMoveType, std::shared_ptr<RoomHorizontalItem>> v);
    std::map<int, std::shared_ptr<RoomItem>>& RoomAllGridItem();
    void SetRoomAllGridItem(std::map<int, std::shared_ptr<RoomItem>> v);

    RoomMoveType currentOpenGroup = RoomMoveType::Bg;
    std::map<int, std::shared_ptr<RoomItem>> RoomAllGridLockItem;
    engine::Ref<RoomMoveItem> CurrentMoveItem;
    engine::Ref<RoomMoveItem> CurrentColorMoveItem;
    std::shared_ptr<RoomItem> CurrentSelectBGGrid;
    std::shared_ptr<SpineItem> CurrentSelectRoleSpine;

private:
    std::unique_ptr<std::map<RoomMoveType, std::shared_ptr<RoomVerticalItem>>> roomVerticalGroup_;
    std::unique_ptr<std::map<RoomMoveType, std::shared_ptr<RoomHorizontalItem>>> roomHorizontal_;
    std::unique_ptr<std::map<int, std::shared_ptr<RoomItem>>> roomAllGridItem_;
};

// The gacha. GachaTable walks its rows in file order (candidates are built in table order).
class GachaData {
public:
    static GachaData& Instance() { return SingleTon<GachaData>::Instance(); }

    Zelt::KeyedTable<int, ::GachaTable> GachaTable;
    std::shared_ptr<GachaDressItem> currentSelect;
    std::vector<int> UnLockColorList;
    std::map<int, std::shared_ptr<GachaDressItem>> GachaDressItemesDic;
};

// Characters.
class SpineManager {
public:
    static SpineManager& Instance() { return SingleTon<SpineManager>::Instance(); }

    // A garment's skeleton data by its id text, loaded once from its bundle by the wear operation.
    std::map<std::string, std::shared_ptr<const engine::SkeletonData>> skeletonDict;
    std::shared_ptr<SpineItem> DressRole;
};

// The partner registry's pristine table, as "Table/deploy_partner" reads at start; never changed afterwards.
class PartnerData {
public:
    static PartnerData& Instance() { return SingleTon<PartnerData>::Instance(); }

    int costNum = 3;
    Zelt::KeyedTable<int, ::PartnerTable> PartnerTable;
};

// --- Template operations of SlideData ---

template <class Role>
void SlideData::ResetSlideAllRole() {
    IsStopRoleAnim = true;
    for (auto& [id, role] : MakerData::Instance().MakerSceneRoleDict) {
        Role* r = role.get();
        if (r && r->_SkeletonGraphic) r->_SkeletonGraphic->animationState()->SetEmptyAnimation(0, 0.2f);
    }
}

template <class Item>
void SlideData::ResetSlideSelectRole() {
    if (Item* r = CurrentSelectRole.get()) {
        r->DisAssist();
        CurrentSelectRole = nullptr;
    }
    CurrentSelectRoleSpine.reset();
}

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

template <class Item>
int SlideData::GetClickBeforePoseID() {
    Item* r = CurrentSelectRole.get();
    if (!r) return 0;
    auto it = SlideScenePoseDict.find(r->SlideSceneID);
    return it == SlideScenePoseDict.end() ? 0 : it->second;
}
