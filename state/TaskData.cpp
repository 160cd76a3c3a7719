#include "state/TaskData.h"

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
            Zelt::Helper::SetNewDay(ConstClass::DailyTaskDay);
            break;
        }
    }
    if (Zelt::Helper::IsNewDay(ConstClass::DailyTaskDay)) {
        TaskType = 1;
    } else {
        int claimDay = prefs.GetInt(ConstClass::GuideTaskComDay, -1);
        TaskType = (claimDay >= 0 && claimDay != engine::Time::LocalNow().tm_mday) ? 1 : 0;
    }
    if (!rewardListenerAdded) ListenRewardClosed();
    if (TaskType == 1) checkDailyTask();
}

void TaskData::checkDailyTask() {
    if (!Zelt::Helper::IsNewDay(ConstClass::DailyTaskDay)) return;
    auto& tasks = MakerCommonData::Instance().TaskTable;
    int count = int(tasks.size());
    for (int key = 0; key < count; ++key) {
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
    isShow = true;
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
    if (TaskType < 0) checkNewGuideTask();
    if (TaskType != 1) return;
    cache = v;
    VessaData::Instance().SetInt(key, v);
}

int TaskData::addDressTimes() { return ReadCounter(dressTimes, ConstClass::TaskDressTimes); }
void TaskData::addDressTimes(int v) { WriteCounter(dressTimes, ConstClass::TaskDressTimes, v); }
int TaskData::addADSTimes() { return ReadCounter(adsTimes, ConstClass::TaskADSTimes); }
void TaskData::addADSTimes(int v) { WriteCounter(adsTimes, ConstClass::TaskADSTimes, v); }
int TaskData::addGachaTimes() { return ReadCounter(gachaTimes, ConstClass::TaskGachaTimes); }
void TaskData::addGachaTimes(int v) { WriteCounter(gachaTimes, ConstClass::TaskGachaTimes, v); }
