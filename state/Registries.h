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
// Its operations work on the live table (MakerCommonData::PartnerTable) and are defined with the partner
// screens (economy/partner/PartnerData.cpp), which link after this folder.
class PartnerData {
public:
    static PartnerData& Instance() { return SingleTon<PartnerData>::Instance(); }

    int costNum = 3;
    Zelt::KeyedTable<int, ::PartnerTable> PartnerTable;

    // Brings the next partner who is not befriended (she becomes the visitor) and saves the live table;
    // with every partner befriended, the last one; none with an empty table.
    ::PartnerTable* getNewPartner();
    // The whole live table under "PartnerDataDictKey", encrypted with the dressing data's settings.
    void SavePartnerProgress();
    // The preference "isNewData": partner data has been loaded on this device before.
    bool checkUser();
    // The favour maximum and the clover cost of one gift at the record's level (the last level's once all
    // are done); getCostNum also keeps it in costNum.
    int getMaxNum(const ::PartnerTable& record);
    int getCostNum(const ::PartnerTable& record);
};
