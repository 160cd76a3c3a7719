#pragma once
// The live registries the game state itself reads, shared by screens of different subsystems: the dressing
// panel's (DressData), the gacha's (GachaData) and the partner table holder (PartnerData). Each is a lazily
// created singleton; nothing here is saved except through the encrypted save-file settings.
//
// The other registries live beside what they hold: the character cache (SpineManager) in character/, the
// hub's, the scene editor's and the studio's (MakerData, RoomData, SlideData) in hub/; the start scene's
// screenshot objects in state/ScreenshotObjects.h.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/SaveFile.h"
#include "framework/singleton/Singleton.h"
#include "framework/tables/KeyedTable.h"
#include "state/GameEnums.h"
#include "state/TableRecords.h"

// The dressing panel's item classes come with that panel; until then they are only declared.
class DressSelectItem;
class DressVerticalGroupItem;
class DressItem;
class ColorItem;
class PoseItem;
class FaceItem;
class GachaDressItem;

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

// The gacha. GachaTable walks its rows in file order (candidates are built in table order).
class GachaData {
public:
    static GachaData& Instance() { return SingleTon<GachaData>::Instance(); }

    Zelt::KeyedTable<int, ::GachaTable> GachaTable;
    std::shared_ptr<GachaDressItem> currentSelect;
    std::vector<int> UnLockColorList;
    std::map<int, std::shared_ptr<GachaDressItem>> GachaDressItemesDic;
};

// The partner registry's pristine table, as "Table/deploy_partner" reads at start; never changed afterwards.
class PartnerData {
public:
    static PartnerData& Instance() { return SingleTon<PartnerData>::Instance(); }

    int costNum = 3;
    Zelt::KeyedTable<int, ::PartnerTable> PartnerTable;
};
