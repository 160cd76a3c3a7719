/*
 * Keeps the player's progress and choices: currencies, counters, switches, owned items, unlock
 * maps, gacha draws and task completion. Accessors come in pairs of one name, without an argument
 * to read and with one to write. Plain values go to the preferences, some through a cached member,
 * while the pose and face maps are encrypted JSON in the save file. Setters that announce a change
 * store first, so a listener reading back gets the new value. The new-mark lists are snapshots
 * that hold until their Init method runs again. Task rewards are noted as owed, then opened by a
 * routine on the launcher.
 */
#include "state/GameData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/SaveFile.h"
#include "engine/time/Routine.h"
#include "framework/events/EventCenter.h"
#include "framework/launcher/GameLanuch.h"
#include "framework/panels/PanelController.h"
#include "framework/storage/VessaData.h"
#include "framework/tables/CommonData.h"
#include "framework/tools/Tools.h"
#include "state/ConstClass.h"
#include "state/SavedMap.h"
#include "state/MakerCommonData.h"
#include "state/Registries.h"
#include "state/TaskData.h"

using Zelt::EventCenter;
using Zelt::VessaData;

// The pose and face maps are both written and read with these settings. They have to agree: a map
// that does not decrypt counts as absent, and the player would see the content table's unlocks
// again.
engine::SaveSettings DressEncryptSettings() { return engine::SaveSettings::Encrypted(); }

namespace {
VessaData& Prefs() { return VessaData::Instance(); }

bool Contains(const std::vector<int>& list, int v) { return std::find(list.begin(), list.end(), v) != list.end(); }

// Reads the preference once and then answers from `cache`, where -1 means not read yet. A stored
// -1 would therefore be read again at each call. The fallback is cached but not written back, so
// the preference stays unset until the setter runs.
int CachedInt(int& cache, const char* key, int fallback) {
    if (cache == -1) cache = Prefs().GetInt(key, fallback);
    return cache;
}
// Cache and preference change together; writing the preference alone would leave later reads with
// the old cached value.
void StoreCached(int& cache, const char* key, int v) {
    cache = v;
    Prefs().SetInt(key, v);
}
}  // namespace

// --- Currencies ---

int GameData::Gold() {
    // Not done through CachedInt, because the starting amount comes from the global table and is
    // looked up only on the first read. It is not stored either: until gold is first set, a new
    // run takes the table's current amount.
    if (gold == -1) {
        auto& common = MakerCommonData::Instance();
        int initial = ParseGlobalInt("InitialCoinsNumber", common.GlobalValue("InitialCoinsNumber"));
        gold = Prefs().GetInt(ConstClass::Gold, initial);
    }
    return gold;
}
void GameData::Gold(int v) {
    // Clamped before storing, so the cache, the preference and the event agree. With 30 gold,
    // Gold(30 - 50) stores and announces 0. It also keeps a balance from reaching -1, which would
    // read as an empty cache.
    v = std::max(v, 0);
    StoreCached(gold, ConstClass::Gold, v);
    EventCenter::Broadcast(EventType::OnGoldChange, v);
}
int GameData::Leaf() { return CachedInt(leaf, ConstClass::Leaf, 0); }
void GameData::Leaf(int v) {
    v = std::max(v, 0);
    StoreCached(leaf, ConstClass::Leaf, v);
    EventCenter::Broadcast(EventType::OnLeafChange, v);
}

// --- Counters and settings ---

int GameData::RoomPos() { return CachedInt(roomPosCache, ConstClass::RoomPos, -100); }
// Only values below 200 are kept: 199 is stored as it is, 200 becomes -100, the same value the
// getter gives when nothing was stored. There is no lower limit.
void GameData::RoomPos(int v) { StoreCached(roomPosCache, ConstClass::RoomPos, v < 200 ? v : -100); }
int GameData::RoomSaveDataNum() { return CachedInt(roomSaveNumCache, ConstClass::RoomSaveDataNum, 0); }
void GameData::RoomSaveDataNum(int v) { StoreCached(roomSaveNumCache, ConstClass::RoomSaveDataNum, v); }
int GameData::BodySaveDataNum() { return CachedInt(bodySaveNumCache, "BodySaveDataNum", 0); }
void GameData::BodySaveDataNum(int v) { StoreCached(bodySaveNumCache, "BodySaveDataNum", v); }

// On until the player turns it off. Read from the preferences at each call, with no cached member
// to keep in step.
bool GameData::SoundState() { return Prefs().GetBool(ConstClass::SoundGameState, true); }
void GameData::SoundState(bool v) {
    Prefs().SetBool(ConstClass::SoundGameState, v);
    // Sent even when the value did not change, so listeners must cope with a repeated state.
    EventCenter::Broadcast(EventType::OnSoundStateChange, v);
}
bool GameData::NoticeState() { return Prefs().GetBool(ConstClass::NoticeGameState, true); }
void GameData::NoticeState(bool v) {
    Prefs().SetBool(ConstClass::NoticeGameState, v);
    EventCenter::Broadcast(EventType::OnNoticeStateChange, v);
}

int GameData::TotalUsedCloverCount() { return Prefs().GetInt(ConstClass::TotalUsedCloverCount, 0); }
void GameData::TotalUsedCloverCount(int v) { Prefs().SetInt(ConstClass::TotalUsedCloverCount, v); }
int GameData::TotalOpenGachaCount() { return Prefs().GetInt(ConstClass::TotalOpenGachaCount, 0); }
void GameData::TotalOpenGachaCount(int v) { Prefs().SetInt(ConstClass::TotalOpenGachaCount, v); }
int GameData::TotalOpenGameCount() { return Prefs().GetInt(ConstClass::TotalOpenGameCount, 0); }
void GameData::TotalOpenGameCount(int v) { Prefs().SetInt(ConstClass::TotalOpenGameCount, v); }

int GameData::SigninDay() { return CachedInt(signinDayCache, ConstClass::SigninDay, 0); }
void GameData::SigninDay(int v) { StoreCached(signinDayCache, ConstClass::SigninDay, v); }
int GameData::GuideStepIndex() { return CachedInt(guideStepIndex, "guideStepIndex", 0); }
void GameData::GuideStepIndex(int v) { StoreCached(guideStepIndex, "guideStepIndex", v); }
int GameData::SpendGold_Item() { return CachedInt(spendGold_Item, "spendGold_Item", 0); }
void GameData::SpendGold_Item(int v) { StoreCached(spendGold_Item, "spendGold_Item", v); }
int GameData::OpenCapsuleProperty() { return CachedInt(openCapsuleProperty, "openCapsuleProperty", 0); }
void GameData::OpenCapsuleProperty(int v) { StoreCached(openCapsuleProperty, "openCapsuleProperty", v); }

bool GameData::OpenedAgePanel() { return Prefs().GetBool("OpenedAgePanel", false); }
void GameData::OpenedAgePanel(bool v) { Prefs().SetBool("OpenedAgePanel", v); }

int GameData::Age_RewardADS() { return Prefs().GetInt("Age_RewardADS", 0); }
// Each store of 1 or more asks for the age window, not just the first one; 0 resets the counter
// silently.
void GameData::Age_RewardADS(int v) {
    Prefs().SetInt("Age_RewardADS", v);
    if (v >= 1) EventCenter::Broadcast(EventTpyeAge::openAgePanel);
}
int GameData::Age_InsertADS() { return Prefs().GetInt("Age_InsertADS", 0); }
// Works like the rewarded counter but with a threshold of 2: storing 1 only counts, storing 2 or 3
// sends the event.
void GameData::Age_InsertADS(int v) {
    Prefs().SetInt("Age_InsertADS", v);
    if (v >= 2) EventCenter::Broadcast(EventTpyeAge::openAgePanel);
}

int GameData::NPtaskCount() { return Prefs().GetInt("NPtaskCount", 0); }
void GameData::NPtaskCount(int v) { Prefs().SetInt("NPtaskCount", v); }
int GameData::DailytaskCount() { return Prefs().GetInt("DailytaskCount", 0); }
void GameData::DailytaskCount(int v) { Prefs().SetInt("DailytaskCount", v); }

// --- Ownership and unlock lists ---

void GameData::SetDressItem(int id) { Prefs().SetIntList(ConstClass::DressItem, id); }
std::vector<int> GameData::GetDressItem() { return Prefs().GetIntList(ConstClass::DressItem); }
void GameData::SetRoomItem(int id) { Prefs().SetIntList(ConstClass::RoomItem, id); }
std::vector<int> GameData::GetRoomItem() { return Prefs().GetIntList(ConstClass::RoomItem); }
void GameData::SetRoleAnimItem1(int id) { Prefs().SetIntList(ConstClass::RoleAnimItemKey1, id); }
std::vector<int> GameData::GetUnlockRoleAnimItemList1() { return Prefs().GetIntList(ConstClass::RoleAnimItemKey1); }
// Every opening of the wardrobe records its unlocked motions again: an id already listed is not repeated.
void GameData::SetRoleAnimItem2(int id) {
    auto list = GetUnlockRoleAnimItemList2();
    if (std::find(list.begin(), list.end(), id) == list.end()) Prefs().SetIntList(ConstClass::RoleAnimItemKey2, id);
}
std::vector<int> GameData::GetUnlockRoleAnimItemList2() { return Prefs().GetIntList(ConstClass::RoleAnimItemKey2); }
void GameData::SetAdsUnlcokItem(int id) { Prefs().SetIntList(ConstClass::AdsUnlockItem, id); }
std::vector<int> GameData::GetAdsUnlcokItem() { return Prefs().GetIntList(ConstClass::AdsUnlockItem); }
void GameData::SetNewGetDressItem(int id) { Prefs().SetIntList(ConstClass::NewGetDressId, id); }
std::vector<int> GameData::GetNewGetDressItem() { return Prefs().GetIntList(ConstClass::NewGetDressId); }
void GameData::SetNewGetDressTouchedItem(int id) { Prefs().SetIntList(ConstClass::NewGetDressTouchedId, id); }
std::vector<int> GameData::GetNewGetDressTouchedItem() { return Prefs().GetIntList(ConstClass::NewGetDressTouchedId); }
void GameData::SetNewGetDressAdsItem(int id) { Prefs().SetIntList(ConstClass::NewGetDressAdsId, id); }
std::vector<int> GameData::GetNewGetDressAdsItem() { return Prefs().GetIntList(ConstClass::NewGetDressAdsId); }

// A colour item is also entered among the new garments, which is how InitDressShowNewData comes to
// see ids that have no garment row of their own.
void GameData::SetDressColorItem(int id) {
    Prefs().SetIntList(ConstClass::DressColorItem, id);
    SetNewGetDressItem(id);
}

// Rebuilds the set from the preferences and returns the member itself, so a reference held from an
// earlier call shows the refilled content. Duplicate ids in the list fall together. Presence is
// what counts: each key's value is true.
std::map<int, bool>& GameData::GetDressColorItem() {
    ownedColorSet.clear();
    ownedColorList = Prefs().GetIntList(ConstClass::DressColorItem);
    for (int id : ownedColorList) ownedColorSet[id] = true;
    return ownedColorSet;
}

// --- Pose and face unlock maps ---

namespace {
// Reads the saved map under `key` into `out`, rows in the order of the content table `table` (ids the table
// lacks follow, ascending); false when it is absent or cannot be read (a value that does not decrypt or
// parse is logged and counts as absent, so the content table applies).
template <class Row>
bool LoadSavedMap(const std::string& key, const Zelt::KeyedTable<int, Row>& table, Zelt::KeyedTable<int, Row>& out) {
    auto rows = ReadSavedMap<Row>(key, DressEncryptSettings(), table, "GameData: cannot read \"" + key + "\": ",
                                  "GameData: \"" + key + "\" does not hold a map of records: ");
    // `out` is left untouched on failure; the callers then use the content table instead of it.
    if (!rows) return false;
    out.clear();
    for (auto& [id, row] : *rows) out.emplace(id, std::move(row));
    return true;
}

// Writes the whole map, not just the changed row. The ids become text keys, which a JSON object
// sorts as text ("10" before "2"), so the row order is lost here and has to come from the content
// table on loading.
template <class Row>
void SaveMap(const std::string& key, const Zelt::KeyedTable<int, Row>& map) {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [id, row] : map) j[std::to_string(id)] = row;
    engine::SaveFile::Default().SetJson(key, j, DressEncryptSettings());
}

// `row` is copied before the map is fetched: it may point into the saved map that fetching refills.
template <class Row, class Fetch>
void ReplaceAndSave(const std::string& key, Fetch&& fetch, int id, const Row* row) {
    // A zero or negative id, a null row and an id the map lacks all end without saving; rows are
    // replaced, not added.
    if (id <= 0 || !row) return;
    Row replacement = *row;
    // Before anything has been saved, this is the content table itself: the row is then changed
    // there in memory, and the full table is written as the first saved map.
    auto& map = fetch();
    auto it = map.find(id);
    if (it == map.end()) return;
    it->second = std::move(replacement);
    SaveMap(key, map);
}
}  // namespace

// Reads and decrypts the save file at each call and refills savedPoseDict_, so pointers and
// iterators into the saved map from an earlier call must not be used afterwards. Call it once and
// keep the reference instead of calling it in a loop.
Zelt::KeyedTable<int, PoseTable>& GameData::GetPoseSaveDataDict() {
    auto& table = MakerCommonData::Instance().PoseTable;
    return LoadSavedMap(ConstClass::PoseDataDictKey, table, savedPoseDict_) ? savedPoseDict_ : table;
}
void GameData::SetPoseItemToUnlock(int id, const PoseTable* row) {
    // The explicit auto& return type matters: without it the lambda would return a copy of the
    // map, to which the reference in ReplaceAndSave cannot bind.
    ReplaceAndSave(ConstClass::PoseDataDictKey, [this]() -> auto& { return GetPoseSaveDataDict(); }, id, row);
}
// Follows the pose map in every respect, including the refill of its own member, savedFaceDict_.
Zelt::KeyedTable<int, FaceTable>& GameData::GetFaceSaveDataDict() {
    auto& table = MakerCommonData::Instance().FaceTable;
    return LoadSavedMap(ConstClass::FaceDataDictKey, table, savedFaceDict_) ? savedFaceDict_ : table;
}
void GameData::SetFaceItemToUnlock(int id, const FaceTable* row) {
    ReplaceAndSave(ConstClass::FaceDataDictKey, [this]() -> auto& { return GetFaceSaveDataDict(); }, id, row);
}

// --- New marks ---

void GameData::InitDressShowNewData() {
    auto& common = MakerCommonData::Instance();
    newDressIds = GetNewGetDressItem();
    touchedDressIds = GetNewGetDressTouchedItem();
    ShowGetDressItem.clear();
    // Sized by the highest category any row can name, so every category has a counter.
    int highest = int(BigEquipType::Neck);
    for (auto& [category, path] : common.DressPath) highest = std::max(highest, category);
    for (auto& [id, row] : common.DressTableData) highest = std::max(highest, int(row.BigEquipTypeID));
    // One more than the highest category, because the category is itself the index: a highest of
    // 12 needs 13 counters, 0 to 12. assign also sets the old counts back to zero.
    newGetDressBigType.assign(std::size_t(highest) + 1, 0);
    auto count = [&](const DressJsonObject& row) {
        int c = int(row.BigEquipTypeID);
        // The negative test must come before the cast, which would turn -1 into a huge index.
        if (c >= 0 && std::size_t(c) < newGetDressBigType.size()) ++newGetDressBigType[std::size_t(c)];
    };

    for (int id : newDressIds) {
        if (Contains(touchedDressIds, id)) continue;
        if (auto row = common.DressTableData.find(id); row != common.DressTableData.end()) {
            count(row->second);
        } else {
            // A colour variant won from the gacha counts in its garment's category.
            for (auto& [prizeId, prize] : GachaData::Instance().GachaTable) {
                // A prize without a group has no colour variants to search.
                if (!prize.group) continue;
                bool holds = std::any_of(prize.group->begin(), prize.group->end(),
                                         [&](const GachaGroup& g) { return g.spineID == id; });
                if (!holds) continue;
                // The category is that of the prize's own garment, because the variant id has no
                // row. For a variant 503 in the group of prize 500, the row of 500 is counted.
                if (auto garment = common.DressTableData.find(prize.ID); garment != common.DressTableData.end())
                    count(garment->second);
                // One holder is enough; going on could count the same variant again under another
                // prize.
                break;
            }
        }
        // Reached even when no category was found, so an id may be listed without adding to a
        // counter.
        ShowGetDressItem.push_back(id);
    }
    for (int id : GetNewGetDressAdsItem()) {
        if (Contains(touchedDressIds, id)) continue;
        auto row = common.DressTableData.find(id);
        // Unlike the first list, ids gained through ads must have a garment row: the others are
        // dropped, neither counted nor listed.
        if (row == common.DressTableData.end()) continue;
        count(row->second);
        ShowGetDressItem.push_back(id);
    }
}

void GameData::SetNewHomeRole(int number) { Prefs().SetIntList("GetNewHomeRole", number); }
// A touched id is recorded once: appending it at every tap would grow the stored list without end.
void GameData::SetNewHomeTouchedRole(int number) {
    std::vector<int> touched = GetNewHomeTouchedRole();
    if (std::find(touched.begin(), touched.end(), number) == touched.end()) Prefs().SetIntList("GetNewHomeTouchedRole", number);
    // Sent for an already touched role too, so the mark can be cleared again on screen; only the
    // storing is skipped.
    EventCenter::Broadcast(EventType::SetHomeNewRole, number);
}
std::vector<int> GameData::GetNewHomeRole() { return Prefs().GetIntList("GetNewHomeRole"); }
std::vector<int> GameData::GetNewHomeTouchedRole() { return Prefs().GetIntList("GetNewHomeTouchedRole"); }
// list_NewHomeRole becomes the new ids minus the touched ones, in stored order: new 3, 5, 8 with 5
// touched gives 3, 8. The setters above change only the preferences, so the list stays as it was
// until this runs.
void GameData::InitNewHomeRole() {
    list_NewHomeRole.clear();
    getNewHomeRole = GetNewHomeRole();
    getNewHomeTouchedRole = GetNewHomeTouchedRole();
    for (int n : getNewHomeRole)
        if (!Contains(getNewHomeTouchedRole, n)) list_NewHomeRole.push_back(n);
}

void GameData::SetNewHomeBG(int number) { Prefs().SetIntList("GetNewHomeBG", number); }
// The background marks follow the role marks step for step, with their own keys and event; a
// change to one rule belongs in both.
void GameData::SetNewHomeTouchedBG(int number) {
    std::vector<int> touched = GetNewHomeTouchedBG();
    if (std::find(touched.begin(), touched.end(), number) == touched.end()) Prefs().SetIntList("GetNewHomeTouchedBG", number);
    EventCenter::Broadcast(EventType::SetHomeNewBG, number);
}
std::vector<int> GameData::GetNewHomeBG() { return Prefs().GetIntList("GetNewHomeBG"); }
std::vector<int> GameData::GetNewHomeTouchedBG() { return Prefs().GetIntList("GetNewHomeTouchedBG"); }
void GameData::InitNewHomeBG() {
    list_NewHomeBG.clear();
    getNewHomeBG = GetNewHomeBG();
    getNewHomeTouchedBG = GetNewHomeTouchedBG();
    for (int n : getNewHomeBG)
        if (!Contains(getNewHomeTouchedBG, n)) list_NewHomeBG.push_back(n);
}

// --- Gacha ---

int GameData::GetFixedReward(int n) {
    auto& table = Zelt::CommonData::Instance().GlobalTable;
    auto it = table.find("TheFirstThreeGachaRewards");
    auto prizes = ParseGlobalIntList("TheFirstThreeGachaRewards", it == table.end() ? nullptr : &it->second.param1);
    if (n < 0 || std::size_t(n) >= prizes.size()) {
        engine::Log::Error("TheFirstThreeGachaRewards has no prize " + std::to_string(n));
        return 0;
    }
    return prizes[std::size_t(n)];
}

// Picks a prize into `id` and sets isRareDress and isColorDress for it; false with `id` 0 means
// nothing could be drawn. Neither the prize nor the draw is stored here: until CountGachaDraw
// runs, a repeated call in the first three draws starts from the same fixed prize. Ownership is
// judged by the colour-item list alone.
bool GameData::GetColorRandomID(int& id) {
    auto& owned = GetDressColorItem();
    auto& table = GachaData::Instance().GachaTable;
    auto isOwned = [&](int v) { return owned.count(v) > 0; };
    id = 0;
    isRareDress = false;
    isColorDress = false;
    int n = Prefs().GetInt("GachaTimes", 0);
    if (n < 3) {
        // The first three draws give fixed prizes, whatever is owned.
        Zelt::Tools::Log(std::string("前三次扭蛋"));
        id = GetFixedReward(n);
        Zelt::Tools::Log("GaChaId:" + std::to_string(id));
        if (auto row = table.find(id); row != table.end()) isRareDress = row->second.isRare;
        else engine::Log::Error("GaChaId:" + std::to_string(id) + " has no row in the gacha table");
    } else {
        // A candidate's share of the number line, from `from` up to but not including `to`. The
        // row pointer refers into the gacha table, which stays unchanged during the draw.
        struct Range { int from, to; const GachaTable* row; };
        std::vector<Range> candidates;
        int total = 0;
        for (auto& [key, row] : table) {
            bool candidate;
            if (row.group) {
                // A named copy: lambdas may not capture structured bindings before clang 16.
                const int rowId = row.ID;
                // A grouped prize stays in the draw while at least one variant other than the
                // garment itself is missing; owning or lacking the garment's own id makes no
                // difference here.
                candidate = std::any_of(row.group->begin(), row.group->end(), [&](const GachaGroup& g) {
                    return !isOwned(g.spineID) && g.spineID != rowId;
                });
            } else {
                candidate = !isOwned(row.ID);
            }
            if (!candidate) continue;
            // Weights 50, 30 and 20 give 0-50, 50-80 and 80-100, so r = 65 falls to the second
            // row. The weights need not add up to 100, as the draw runs over their sum, and a row
            // of weight 0 has an empty range that no number can hit.
            candidates.push_back({total, total + row.percentGacha, &row});
            total += row.percentGacha;
        }
        // With everything owned there are no candidates and total is 0; the loop below finds
        // nothing and `id` stays 0.
        int r = engine::Random::Range(0, total);
        for (auto& c : candidates) {
            if (r >= c.from && r < c.to) {
                id = c.row->ID;
                isRareDress = c.row->isRare;
                break;
            }
        }
    }
    Zelt::Tools::Log("GaChaTimes:" + std::to_string(n));
    // Turns the prize row into the item actually given: the first group member, in table order,
    // that is not owned. Prize 500 with 501 owned and 502 missing becomes 502 if those are its
    // members. This covers the fixed prizes too; if such a group is fully owned, `id` remains the
    // row's own and isColorDress stays false.
    if (id != 0) {
        auto row = table.find(id);
        if (row != table.end() && row->second.group) {
            for (auto& g : *row->second.group) {
                if (!isOwned(g.spineID)) {
                    id = g.spineID;
                    isColorDress = true;
                    break;
                }
            }
        }
    }
    return id != 0;
}

// Stops at 3, because the count is only compared with 3: it tells the fixed draws from the random
// ones and is no total of draws.
void GameData::CountGachaDraw() {
    int n = Prefs().GetInt("GachaTimes", 0);
    if (n < 3) Prefs().SetInt("GachaTimes", n + 1);
}

// --- Tasks ---

bool GameData::GetTaskState(int id) { return Prefs().GetBool(ConstClass::TaskState + std::to_string(id), false); }

// Stores the completion and, on the step from open to done, starts the reward. Reporting a done
// task again gives no second reward. Storing `done` as false opens the task again, so its next
// completion is rewarded anew. `showNow` chooses between opening the window on the next frame and
// leaving it to makerPanelShowActions.
void GameData::SetTaskState(int id, bool done, bool showNow, std::function<void()> callback) {
    auto& tasks = TaskData::Instance();
    // A negative TaskType means the current set is not known yet; it must be settled before the
    // test below relies on it.
    if (tasks.TaskType < 0) tasks.checkNewGuideTask();
    // Daily tasks count for nothing while the new-player set is current.
    if (id > 7 && tasks.TaskType == 0) return;
    bool before = GetTaskState(id);
    if (!before && done) {
        // Owed until its window pays, so a game ended before the window shows still pays it next time.
        tasks.OweReward(id);
        if (showNow) StartTaskRewardRoutine(id, callback);
        else makerPanelShowActions.push_back(TaskRewardDeferral{id, callback});
    }
    if (before) tasks.isShow = false;
    Prefs().SetBool(ConstClass::TaskState + std::to_string(id), done);
}

// Opens the held-back window by the same route as an immediate one, including the wait for the
// next frame.
void GameData::TaskRewardDeferral::operator()() const { StartTaskRewardRoutine(id, callback); }

// The routine runs on the launcher, so it does not depend on the screen that reported the task.
// Without a launcher only the window is lost: the reward was already noted as owed.
void GameData::StartTaskRewardRoutine(int id, std::function<void()> callback) {
    Zelt::GameLanuch* launcher = Zelt::GameLanuch::_instance.get();
    if (!launcher) {
        engine::Log::Error("SetTaskState: no launcher to open the reward of task " + std::to_string(id));
        return;
    }
    launcher->StartRoutine(ShowTaskRewardLater(id, std::move(callback)));
}

// Both parameters are taken by value because the coroutine resumes after its caller has returned;
// a reference to the caller's callback would dangle by then.
engine::Routine GameData::ShowTaskRewardLater(int id, std::function<void()> callback) {
    // The wait lets SetTaskState finish first, so the task is already stored as done when the
    // window opens.
    co_await engine::NextFrame();
    auto& tasks = MakerCommonData::Instance().TaskTable;
    auto row = tasks.find(id);
    if (row == tasks.end()) {
        engine::Log::Error("TaskRewardPanel: no task " + std::to_string(id) + " in \"Table/mission\"");
        co_return;
    }
    // The reward window is registered by the task screens under its type name; until they are built, the
    // controller logs the unknown name and opens nothing.
    Zelt::PanelController::Instance().OpenByName("TaskRewardPanel", {row->second, callback});
}

// --- Save-button tip ---

void GameData::InitSaveTipFx() { saveTipCategories.clear(); }

// Counts distinct categories, not changes: a second change in the same category returns at once.
// With a threshold of 3, the third category sends the event, and so does each further new one
// until InitSaveTipFx clears the list.
void GameData::SetSaveTipFxCount(BigEquipType category) {
    if (std::find(saveTipCategories.begin(), saveTipCategories.end(), category) != saveTipCategories.end()) return;
    saveTipCategories.push_back(category);
    if (int(saveTipCategories.size()) >= SaveButtonEffect()) EventCenter::Broadcast(EventType::SaveTipFx);
}

int GameData::SaveButtonEffect() {
    // A separate flag marks the value as read, so any number, 0 included, can be cached. What the
    // first call finds stays in use, so the global table must be loaded before it.
    if (!saveButtonEffectRead) {
        saveButtonEffect = ParseGlobalInt("saveButtonEffect", MakerCommonData::Instance().GlobalValue("saveButtonEffect"));
        saveButtonEffectRead = true;
    }
    return saveButtonEffect;
}

// --- Cached global lists ---

const std::vector<int>& GameData::DressActionID() {
    if (!dressActionIDRead) {
        dressActionID = ParseGlobalIntList("dressActionID", MakerCommonData::Instance().GlobalValue("dressActionID"));
        dressActionIDRead = true;
    }
    return dressActionID;
}

const std::vector<BigEquipType>& GameData::DressAniBigType() {
    if (!dressAniBigTypeRead) {
        dressAniBigType.clear();
        // The numbers are cast to categories without a range check, so users of the list must
        // allow for values outside the named ones.
        for (int c : ParseGlobalIntList("dressEffectType", MakerCommonData::Instance().GlobalValue("dressEffectType")))
            dressAniBigType.push_back(BigEquipType(c));
        dressAniBigTypeRead = true;
    }
    return dressAniBigType;
}

// --- First reward id ---

bool GameData::IsFirstPlayReward() { return Prefs().GetBool("IsFirstPlayReward", true); }
void GameData::IsFirstPlayReward(bool v) { Prefs().SetBool("IsFirstPlayReward", v); }
int GameData::FirstRewardID() { return Prefs().GetInt("FirstRewardID", 0); }
void GameData::FirstRewardID(int v) { Prefs().SetInt("FirstRewardID", v); }
// Overwrites the stored id as long as the first-reward flag holds, so the last id before the flag
// is cleared remains. Clearing the flag is a separate call to IsFirstPlayReward(false).
void GameData::SetFirstRewardID(int id) {
    if (IsFirstPlayReward()) FirstRewardID(id);
}

// --- Debug switches ---

bool GameData::UnlockAllRoleAnimItem() { return Prefs().GetBool("UnlockAllRoleAnimItem", false); }
// These switches are ordinary preferences, so one left on is still on in the next run.
void GameData::UnlockAllRoleAnimItem(bool v) { Prefs().SetBool("UnlockAllRoleAnimItem", v); }
bool GameData::UnlockAllRolePoseItem() { return Prefs().GetBool("UnlockAllRolePoseItem", false); }
void GameData::UnlockAllRolePoseItem(bool v) { Prefs().SetBool("UnlockAllRolePoseItem", v); }
bool GameData::UnlockAllRoleFaceItem() { return Prefs().GetBool("UnlockAllRoleFaceItem", false); }
void GameData::UnlockAllRoleFaceItem(bool v) { Prefs().SetBool("UnlockAllRoleFaceItem", v); }
