/*
 * Settles which task set is current, resets the daily set and turns three stored counters into
 * completed tasks. checkNewGuideTask must have run first, so counter writes and updateRedPoint
 * call it while TaskType is -1. Dress and ad completions wait in pendingTaskActions and move on
 * with each UpdateTaskReward event, while gacha completions go straight to GameData. Owed rewards
 * are a separate stored list, copied once per run into GameData's show queue.
 */
#include "state/TaskData.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "framework/events/EventCenter.h"
#include "framework/storage/Helper.h"
#include "framework/storage/VessaData.h"
#include "state/ConstClass.h"
#include "state/GameData.h"
#include "state/MakerCommonData.h"

using Zelt::VessaData;

void TaskData::checkNewGuideTask() {
    auto& prefs = VessaData::Instance();
    auto& game = GameData::Instance();
    newTaskSeen = prefs.GetBool(ConstClass::isNewTask, false);
    if (!newTaskSeen) {
        newTaskSeen = true;
        prefs.SetBool(ConstClass::isNewTask, true);
        ResetGuideTaskStates();
    }
    for (int i = 0; i <= 7; ++i) {
        if (!game.GetTaskState(i)) {
            TaskType = 0;
            // The day is marked while a new-player task is open, so that the IsNewDay test below
            // does not move this player to the daily set.
            Zelt::Helper::SetNewDay(ConstClass::DailyTaskDay);
            break;
        }
    }
    if (Zelt::Helper::IsNewDay(ConstClass::DailyTaskDay)) {
        TaskType = 1;
    } else {
        // The claim day is a whole date, so the same day of a later month is not "today"; a value kept by
        // older builds (a day of the month, 1-31) never equals a date and reads as an earlier day.
        int claimDay = prefs.GetInt(ConstClass::GuideTaskComDay, -1);
        // With no claim stored, -1 keeps the new-player set. A claim stamped 20240305 gives 0 for
        // the rest of that day and 1 on 20240306.
        TaskType = (claimDay >= 0 && claimDay != TodayStamp()) ? 1 : 0;
    }
    if (!rewardListenerAdded) ListenRewardClosed();
    if (TaskType == 1) checkDailyTask();
}

void TaskData::checkDailyTask() {
    if (!Zelt::Helper::IsNewDay(ConstClass::DailyTaskDay)) return;
    auto& tasks = MakerCommonData::Instance().TaskTable;
    int count = int(tasks.size());
    for (int key = 0; key < count; ++key) {
        // Looked up by key, so a gap in the numbering is skipped; the state is reset under the
        // row's ID, not the key.
        auto it = tasks.find(key);
        if (it != tasks.end() && it->second.taskType == 1) GameData::Instance().SetTaskState(it->second.ID, false, true, {});
    }
    addDressTimes(0);
    addGachaTimes(0);
    addADSTimes(0);
    Zelt::Helper::SetNewDay(ConstClass::DailyTaskDay);
}

void TaskData::ResetGuideTaskStates() {
    for (int i = 0; i <= 7; ++i) GameData::Instance().SetTaskState(i, false, true, {});
}

void TaskData::ListenRewardClosed() {
    // The registry lives for the run, so the listener is never removed.
    Zelt::EventCenter::AddListener(EventType::UpdateTaskReward, Zelt::Bind(this, &TaskData::RunNextQueued));
    rewardListenerAdded = true;
}

void TaskData::RunNextQueued() {
    if (pendingTaskActions.empty()) return;
    // Set before the call: a check made inside the entry, such as checkADSTask, then just appends
    // and does not start the front entry again.
    isShow = true;
    // A copy, because the entry may append to the vector, and a reallocation would destroy the
    // function while it runs.
    auto first = pendingTaskActions.front();
    first();
    // The entry may have queued more; remove the one that ran.
    if (!pendingTaskActions.empty()) pendingTaskActions.erase(pendingTaskActions.begin());
}

namespace {
int ReadCounter(int& cache, const char* key) {
    if (cache < 0) cache = VessaData::Instance().GetInt(key, 0);
    return cache;
}
}  // namespace

void TaskData::WriteCounter(int& cache, const char* key, int v) {
    // Settling may run the daily reset, which writes zeros through this same method. It comes
    // before v is stored, so v survives the reset.
    if (TaskType < 0) checkNewGuideTask();
    if (TaskType != 1) return;
    // v replaces the old count; callers pass the new total, not an amount to add.
    cache = v;
    VessaData::Instance().SetInt(key, v);
}

int TaskData::addDressTimes() { return ReadCounter(dressTimes, ConstClass::TaskDressTimes); }
void TaskData::addDressTimes(int v) { WriteCounter(dressTimes, ConstClass::TaskDressTimes, v); }
int TaskData::addADSTimes() { return ReadCounter(adsTimes, ConstClass::TaskADSTimes); }
void TaskData::addADSTimes(int v) { WriteCounter(adsTimes, ConstClass::TaskADSTimes, v); }
int TaskData::addGachaTimes() { return ReadCounter(gachaTimes, ConstClass::TaskGachaTimes); }
void TaskData::addGachaTimes(int v) { WriteCounter(gachaTimes, ConstClass::TaskGachaTimes, v); }

int TaskData::TodayStamp() {
    std::tm now = engine::Time::LocalNow();
    // tm_year counts from 1900 and tm_mon from 0: 5 March 2024 is 124, 2 and 5, which gives
    // 20240000 + 300 + 5 = 20240305.
    return (now.tm_year + 1900) * 10000 + (now.tm_mon + 1) * 100 + now.tm_mday;
}

// --- Threshold checks ---

void TaskData::checkGachaTask() {
    auto& game = GameData::Instance();
    if (game.GetTaskState(11)) {
        if (gachaTimes == 3) game.SetTaskState(12, true, true, {});
        return;
    }
    // While task 11 is open, a count of 3 or more completes 11 and leaves 12 to the callback, 1
    // completes 11 alone, and 2 does nothing. Once 11 is done, exactly 3 completes 12.
    if (gachaTimes > 2) game.SetTaskState(11, true, true, [this] { CompleteGachaThriceTask(); });
    else if (gachaTimes == 1) game.SetTaskState(11, true, true, {});
}

void TaskData::checkDressTask() {
    if (dressTimes == 3) pendingTaskActions.push_back([this] { CompleteDressThriceTask(); });
    else if (dressTimes == 1) pendingTaskActions.push_back([this] { CompleteDressOnceTask(); });
    if (!isShow) RunNextQueued();
}

void TaskData::checkADSTask() {
    if (adsTimes == 3) pendingTaskActions.push_back([this] { CompleteAdsThriceTask(); });
    else if (adsTimes == 1) pendingTaskActions.push_back([this] { CompleteAdsOnceTask(); });
    if (!isShow) RunNextQueued();
}

void TaskData::CompleteGachaThriceTask() { GameData::Instance().SetTaskState(12, true, true, {}); }
// The ad check is the callback of both dress tasks, so an ad completion that is due joins the
// queue behind the dress one.
void TaskData::CompleteDressOnceTask() { GameData::Instance().SetTaskState(13, true, true, [this] { checkADSTask(); }); }
void TaskData::CompleteDressThriceTask() { GameData::Instance().SetTaskState(14, true, true, [this] { checkADSTask(); }); }
void TaskData::CompleteAdsOnceTask() { GameData::Instance().SetTaskState(15, true, true, {}); }
void TaskData::CompleteAdsThriceTask() { GameData::Instance().SetTaskState(16, true, true, {}); }

void TaskData::updateRedPoint() {
    if (TaskType < 0) checkNewGuideTask();
    auto& game = GameData::Instance();
    bool open = false;
    if (TaskType == 0) {
        for (int i = 0; i <= 7 && !open; ++i) open = !game.GetTaskState(i);
    } else {
        int rows = int(MakerCommonData::Instance().TaskTable.size());
        // Tasks from 8 up count as the daily set: 17 rows check 8 to 16, while 8 rows or fewer
        // leave the red point off.
        for (int i = 8; rows >= 9 && i < rows && !open; ++i) open = !game.GetTaskState(i);
    }
    Zelt::EventCenter::Broadcast(EventType::UpdateTaskRedPoint, open);
}

// --- Owed rewards ---

void TaskData::OweReward(int id) {
    if (!IsOwed(id)) VessaData::Instance().SetIntList(ConstClass::TaskRewardOwed, id);
}

void TaskData::PaidReward(int id) { VessaData::Instance().DeleteFormIntList(ConstClass::TaskRewardOwed, id); }

bool TaskData::IsOwed(int id) {
    auto owed = VessaData::Instance().GetIntList(ConstClass::TaskRewardOwed);
    return std::find(owed.begin(), owed.end(), id) != owed.end();
}

void TaskData::QueueOwedRewards() {
    if (owedRewardsQueued) return;
    // Set even when the list is empty, so a reward that becomes owed later in this run is not
    // queued here.
    owedRewardsQueued = true;
    auto& game = GameData::Instance();
    for (int id : VessaData::Instance().GetIntList(ConstClass::TaskRewardOwed)) {
        engine::Log::Info("TaskData: the reward of task " + std::to_string(id) + " is still owed; it waits for the hub");
        game.makerPanelShowActions.push_back([id] {
            if (TaskData::Instance().IsOwed(id)) GameData::TaskRewardDeferral{id, {}}();
        });
    }
}
