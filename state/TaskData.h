#pragma once
// The task registry: which task set is current (new-player tasks 0-7, or the daily set), the daily reset,
// the three daily counters, the threshold checks that turn counters into completions, the queue that shows
// those completions one window at a time, the red point of the hub's task button, and the task rewards
// still owed to the player.
#include <deque>
#include <functional>
#include <vector>

#include "framework/panels/Args.h"
#include "framework/singleton/Singleton.h"
#include "engine/core/Object.h"

// Tracked: its bus listeners read as gone once it is dropped.
class TaskData : public engine::Tracked {
public:
    static TaskData& Instance() { return SingleTon<TaskData>::Instance(); }

    int TaskType = -1;          // -1 not decided yet, 0 new-player set, 1 daily set
    int gachaTimes = -1;        // cache of "TaskGachaTimes"
    int dressTimes = -1;        // cache of "TaskDressTimes"
    int adsTimes = -1;          // cache of "TaskADSTimes"
    bool rewardListenerAdded = false;
    bool isShow = false;        // a queued completion is on screen, so the next one waits
    bool newTaskSeen = false;   // cache of "isNewTask"
    std::vector<std::function<void()>> pendingTaskActions;
    // Task reward windows asked for while one is on screen, opened in turn after its OK (memory only).
    std::deque<engine::Args> waitingRewardWindows;
    bool owedRewardsQueued = false;  // the owed rewards of an earlier run are in the hub's queue

    // Decides the current set (and resets the daily set on a new day).
    void checkNewGuideTask();
    void checkDailyTask();

    // Daily counters. A write settles the set first; it is kept only while the daily set is current.
    int addDressTimes();
    void addDressTimes(int v);
    int addADSTimes();
    void addADSTimes(int v);
    int addGachaTimes();
    void addGachaTimes(int v);

    // Threshold checks on the cached counters (a counter not read yet holds -1 and matches nothing).
    void checkGachaTask();
    void checkDressTask();
    void checkADSTask();
    // Broadcasts UpdateTaskRedPoint with whether a task of the current set is open.
    void updateRedPoint();

    // Runs the first queued completion (nothing when the queue is empty).
    void RunNextQueued();

    // The claim day of the new-player big reward, as the date number yyyymmdd of the local day.
    static int TodayStamp();

    // --- Owed rewards: a task is owed from its first completion until its reward window pays it ---
    void OweReward(int id);
    void PaidReward(int id);
    bool IsOwed(int id);
    // Appends a reward window for every task still owed from an earlier run to the hub's show queue (once
    // per run; a task paid meanwhile is skipped when its turn comes).
    void QueueOwedRewards();

    void CompleteGachaThriceTask();
    void CompleteDressOnceTask();
    void CompleteDressThriceTask();
    void CompleteAdsOnceTask();
    void CompleteAdsThriceTask();

private:
    void ResetGuideTaskStates();
    void ListenRewardClosed();
    void WriteCounter(int& cache, const char* key, int v);
};
