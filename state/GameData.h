#pragma once
// The player's persistent progress: currencies, counters, settings, ownership and unlock lists, new-item
// marks, task state and a few values screens hand to each other. Every value lives in the preferences store
// (through VessaData) except the pose and face unlock maps, which live in the key-value save file.
//
// Properties are written as a getter and a setter overload of one name: Gold() reads, Gold(v) writes.
// Cached properties read their key once (-1 in the cache means not yet read); the others read the store on
// every access.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/storage/SaveFile.h"
#include "framework/singleton/Singleton.h"
#include "framework/tables/KeyedTable.h"
#include "state/GameEnums.h"
#include "state/TableRecords.h"

namespace engine {
class Routine;
}

// The encrypted settings of the dressing registry's save-file values (pose and face unlock maps, partner
// progress, motion new marks): AES under the content configuration's password. DressData carries the same.
engine::SaveSettings DressEncryptSettings();

class GameData {
public:
    static GameData& Instance() { return SingleTon<GameData>::Instance(); }

    // --- Fields, in declaration order ---
    std::vector<int> HasNewIconRoleAnimList1;
    std::vector<int> HasNewIconRoleAnimList2;
    std::vector<int> newGetDressBigType;   // new-item count per category, indexed by category
    std::vector<int> newDressIds;
    std::vector<int> touchedDressIds;
    std::vector<int> ShowGetDressItem;
    std::map<int, bool> ownedColorSet;
    std::vector<int> ownedColorList;
    bool isRareDress = false;
    bool isColorDress = false;
    int roomPosCache = -1;
    int roomSaveNumCache = -1;
    int bodySaveNumCache = -1;
    int gold = -1;
    int leaf = -1;
    // Actions waiting for the home hub, which runs and removes the first one each time it asks.
    std::vector<std::function<void()>> makerPanelShowActions;
    int signinDayCache = -1;
    int guideStepIndex = -1;
    int spendGold_Item = -1;
    int openCapsuleProperty = -1;
    bool isCreateRoleGirdItem = false;
    bool isCreateBGGirdItem = false;
    std::vector<int> list_NewHomeRole;
    std::vector<int> getNewHomeRole;
    std::vector<int> getNewHomeTouchedRole;
    std::vector<int> list_NewHomeBG;
    std::vector<int> getNewHomeBG;
    std::vector<int> getNewHomeTouchedBG;
    std::vector<BigEquipType> saveTipCategories;
    bool saveButtonEffectRead = false;
    int saveButtonEffect = 0;
    std::vector<int> dressActionID;
    bool dressActionIDRead = false;
    std::vector<BigEquipType> dressAniBigType;
    bool dressAniBigTypeRead = false;
    int workID = 1;
    std::string active;

    // --- Currencies (never negative; each write broadcasts the stored value) ---
    int Gold();                 // default: the global "InitialCoinsNumber"
    void Gold(int v);           // OnGoldChange
    int Leaf();
    void Leaf(int v);           // OnLeafChange

    // --- Counters and settings ---
    int RoomPos();              // next placement offset: -100, -90, ... 190, then -100 again
    void RoomPos(int v);
    int RoomSaveDataNum();
    void RoomSaveDataNum(int v);
    int BodySaveDataNum();      // its own preference "BodySaveDataNum"
    void BodySaveDataNum(int v);
    bool SoundState();
    void SoundState(bool v);    // OnSoundStateChange
    bool NoticeState();
    void NoticeState(bool v);   // OnNoticeStateChange
    int TotalUsedCloverCount();
    void TotalUsedCloverCount(int v);
    int TotalOpenGachaCount();
    void TotalOpenGachaCount(int v);
    int TotalOpenGameCount();
    void TotalOpenGameCount(int v);
    int SigninDay();
    void SigninDay(int v);
    int GuideStepIndex();
    void GuideStepIndex(int v);
    int SpendGold_Item();
    void SpendGold_Item(int v);
    int OpenCapsuleProperty();
    void OpenCapsuleProperty(int v);
    bool OpenedAgePanel();
    void OpenedAgePanel(bool v);
    int Age_RewardADS();
    void Age_RewardADS(int v);  // from 1 on: EventTpyeAge::openAgePanel
    int Age_InsertADS();
    void Age_InsertADS(int v);  // from 2 on: EventTpyeAge::openAgePanel
    int NPtaskCount();
    void NPtaskCount(int v);
    int DailytaskCount();
    void DailytaskCount(int v);

    // --- Ownership and unlock lists (each setter appends one id; each getter returns a fresh list) ---
    void SetDressItem(int id);
    std::vector<int> GetDressItem();
    void SetRoomItem(int id);
    std::vector<int> GetRoomItem();
    void SetRoleAnimItem1(int id);
    std::vector<int> GetUnlockRoleAnimItemList1();
    void SetRoleAnimItem2(int id);
    std::vector<int> GetUnlockRoleAnimItemList2();
    void SetAdsUnlcokItem(int id);
    std::vector<int> GetAdsUnlcokItem();
    void SetNewGetDressItem(int id);
    std::vector<int> GetNewGetDressItem();
    void SetNewGetDressTouchedItem(int id);
    std::vector<int> GetNewGetDressTouchedItem();
    void SetNewGetDressAdsItem(int id);
    std::vector<int> GetNewGetDressAdsItem();
    // A gacha prize or colour variant won: owned and marked new.
    void SetDressColorItem(int id);
    // The owned set, refilled on every call (always the same map object).
    std::map<int, bool>& GetDressColorItem();

    // --- Pose and face unlock maps ---
    // Until the first save: the content table itself (MakerCommonData's PoseTable / FaceTable), so a change
    // made through it is a change of the table. Once saved: the saved map, loaded afresh on every call into
    // one object that the next call refills; rows keep the content table's order.
    Zelt::KeyedTable<int, PoseTable>& GetPoseSaveDataDict();
    void SetPoseItemToUnlock(int id, const PoseTable* row);
    Zelt::KeyedTable<int, FaceTable>& GetFaceSaveDataDict();
    void SetFaceItemToUnlock(int id, const FaceTable* row);

    // --- New marks ---
    void InitDressShowNewData();
    void SetNewHomeRole(int number);
    void SetNewHomeTouchedRole(int number);  // SetHomeNewRole
    std::vector<int> GetNewHomeRole();
    std::vector<int> GetNewHomeTouchedRole();
    void InitNewHomeRole();
    void SetNewHomeBG(int number);
    void SetNewHomeTouchedBG(int number);    // SetHomeNewBG
    std::vector<int> GetNewHomeBG();
    std::vector<int> GetNewHomeTouchedBG();
    void InitNewHomeBG();

    // --- Gacha ---
    // Picks the next prize into `id`; false (id 0) when nothing can be picked. The pick reads the draw
    // counter "GachaTimes" but does not move it: a pick the gacha then refuses (too little gold) must not
    // use up one of the first three fixed prizes.
    bool GetColorRandomID(int& id);
    // Counts a draw whose prize was revealed and paid for: "GachaTimes" moves on, up to 3.
    void CountGachaDraw();
    // Prize number `n` of the global "TheFirstThreeGachaRewards" (0 when the list has none there).
    int GetFixedReward(int n);

    // --- Tasks ---
    // Stores a task's state; a first completion opens its reward window one frame later (showNow) or when
    // the hub next runs its queued actions.
    void SetTaskState(int id, bool done, bool showNow, std::function<void()> callback);
    bool GetTaskState(int id);
    // The routine that waits one frame and opens the task reward window.
    static engine::Routine ShowTaskRewardLater(int id, std::function<void()> callback);
    // What the hub's queue holds for a deferred task reward: running it starts that routine on the launcher.
    struct TaskRewardDeferral {
        int id;
        std::function<void()> callback;
        void operator()() const;
    };

    // --- Save-button tip ---
    void InitSaveTipFx();
    void SetSaveTipFxCount(BigEquipType category);  // SaveTipFx once enough categories changed
    int SaveButtonEffect();

    // --- Cached global lists ---
    const std::vector<int>& DressActionID();
    const std::vector<BigEquipType>& DressAniBigType();

    // --- First reward id ---
    bool IsFirstPlayReward();
    void IsFirstPlayReward(bool v);
    int FirstRewardID();
    void FirstRewardID(int v);
    void SetFirstRewardID(int id);  // kept only while IsFirstPlayReward

    // --- Debug switches ---
    bool UnlockAllRoleAnimItem();
    void UnlockAllRoleAnimItem(bool v);
    bool UnlockAllRolePoseItem();
    void UnlockAllRolePoseItem(bool v);
    bool UnlockAllRoleFaceItem();
    void UnlockAllRoleFaceItem(bool v);

private:
    static void StartTaskRewardRoutine(int id, std::function<void()> callback);
    Zelt::KeyedTable<int, PoseTable> savedPoseDict_;
    Zelt::KeyedTable<int, FaceTable> savedFaceDict_;
};
