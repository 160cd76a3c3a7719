#pragma once
// The game's read-only catalogue: every content table after loading, the global constants table and the
// attachment list of every garment, plus a few values several screens share while the app runs.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/singleton/Singleton.h"
#include "framework/tables/FrameworkRows.h"
#include "framework/tables/KeyedTable.h"
#include "state/TableRecords.h"

namespace engine {
class Sprite;
}

class MakerCommonData {
public:
    static MakerCommonData& Instance() { return SingleTon<MakerCommonData>::Instance(); }

    // Tables (all start empty; Init fills them once). Each walks its rows in file order; lookups go by key.
    Zelt::KeyedTable<std::string, Zelt::GlobalJsonObject> GlobalTable;   // "Table/global", by stringID
    bool IsChina = false;
    Zelt::KeyedTable<int, PathJsonObject> DressPath;                     // "Table/filepath", by category
    Zelt::KeyedTable<int, DressJsonObject> DressTableData;               // "Table/deploy_dressup"
    Zelt::KeyedTable<int, ColoObject> BodyColor;                         // "Table/total_color"
    Zelt::KeyedTable<int, PathJsonObject> RoomPath;                      // "Table/roomfilepath"
    Zelt::KeyedTable<std::string, ClashObject> ClashTable;               // "Table/clashEquip", by slot name
    Zelt::KeyedTable<int, ::TaskTable> TaskTable;                        // "Table/mission"
    Zelt::KeyedTable<int, ::SigninTable> SigninTable;                    // "Table/attendance"
    Zelt::KeyedTable<int, ::RoleAnimationTable> RoleAnimationTable;      // "Table/deploy_animation"
    Zelt::KeyedTable<int, ::PartnerTable> PartnerTable;                  // live partner progress (the partner screens fill it)
    Zelt::KeyedTable<int, ::DialogueTable> DialogueTable;                // "Table/dialogue"
    Zelt::KeyedTable<int, ::PoseTable> PoseTable;                        // "Table/deploy_pose"
    Zelt::KeyedTable<int, ::EffectPoint> DicEffectPoint;                 // "Table/EffectPoint"
    Zelt::KeyedTable<int, ::FaceTable> FaceTable;                        // "Table/deploy_face"
    Zelt::KeyedTable<int, RoomJsonObject> RoomTableData;                 // "Table/deploy_room"

    // Shared values of the run.
    int ExitGameID = -1;        // why the player last left the app (3 share, 4 rating, 5 contact, 6 praise, 0)
    int CreateInsertNum = 0;    // new roles and new scenes opened since the last interstitial permission
    bool isPlayFriendAni = false;

    Zelt::KeyedTable<std::string, SpineJsonData> SpineJsonDataDict;  // garment attachment lists, by id text, in list order

    // Loads every table, then the attachment lists, then the tutorial table.
    void Init();
    void LoadAllTables();
    void LoadSpineDressJson();

    // The thumbnail of garment `id` from its category's thumbnail group (through the active loader).
    std::shared_ptr<engine::Sprite> GetThumbByID(int id);

    // The tutorial's table loader (GuideCommonData::Init), registered by the tutorial; LoadAllTables runs it
    // last. Until the tutorial registers it, nothing is loaded there.
    static std::function<void()>& GuideTableLoader();

    // The global value `key` (its param1), or nothing when the table has no such row.
    const std::string* GlobalValue(const std::string& key) const;
};

// Global values: "#" lists of decimal integers and single integers. A missing key or a piece that is not a
// number is logged and gives nothing for that piece (0 for a single value).
std::vector<int> ParseGlobalIntList(const std::string& key, const std::string* text);
int ParseGlobalInt(const std::string& key, const std::string* text);

// What a role shown off with a prize wears under it so that it has hair and a face: the first free, active
// garment row of the back hair, the eyes, the brows and the mouth, in that order.
std::vector<int> BaseLookIds();
