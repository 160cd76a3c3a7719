#pragma once
// The live registries the game state itself reads, shared by screens of different subsystems: the gacha's
// (GachaData) and the partner table holder (PartnerData). Each is a lazily created singleton;
// nothing here is saved except through the encrypted save-file settings.
//
// The other registries live beside what they hold: the character cache (SpineManager) and the dressing
// panel's (DressData) in character/; the hub's, the scene editor's and the studio's (MakerData, RoomData,
// SlideData) in hub/; the start scene's screenshot objects in state/ScreenshotObjects.h.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/storage/SaveFile.h"
#include "framework/singleton/Singleton.h"
#include "framework/tables/KeyedTable.h"
#include "state/GameEnums.h"
#include "state/TableRecords.h"

class GachaDressItem;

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
