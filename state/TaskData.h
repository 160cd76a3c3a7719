#pragma once
// The task registry: which task set is current (new-player tasks 0-7, or the daily set), the daily reset
// and the three daily counters. The threshold checks and the red point come with the task screens.
#include <functional>
#include <vector>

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

    // Runs the first queued completion (nothing when the queue is empty).
    void RunNextQueued();

private:
    void ResetGuideTaskStates();
    void ListenRewardClosed();
    void WriteCounter(int& cache, const char* key, int v);
};
