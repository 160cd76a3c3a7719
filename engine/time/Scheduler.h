#pragma once
// Engine-internal: the routine and delayed-call scheduler the frame loop runs in phases 4 and 7.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/Routine.h"

namespace engine {
class Component;

namespace detail {

struct RoutineState {
    std::vector<Routine::Handle> stack;  // outermost first; the last one is running or waiting
    Ref<Component> host;
    bool hosted = false;
    bool running = false;
    bool executing = false;      // inside Step: frames must not be destroyed yet
    bool stopRequested = false;
    WaitKind wait = WaitKind::None;
    double amount = 0;
    double waitStart = 0;
    std::int64_t waitFrame = 0;
    std::function<bool()> predicate;
    std::exception_ptr error;    // set by the coroutine's promise
};

class Scheduler {
public:
    ~Scheduler();
    RoutineHandle Start(Component* host, Routine routine);
    void Stop(const std::shared_ptr<RoutineState>& s);
    void StopHost(const Component* host);
    void RunRoutines();    // phase 4
    void RunEndOfFrame();  // phase 7
    void RunDelayed();     // phase 4, after routines

    void AddDelayed(Component* host, std::string key, float delay, float interval, bool repeating,
                    std::function<void()> fn);
    void CancelDelayed(const Component* host, std::string_view key, bool all);
    bool IsInvoking(const Component* host, std::string_view key) const;
    void Clear();  // stops everything (engine teardown)
    bool closed = false;

private:
    struct Delayed {
        Ref<Component> host;
        bool hosted = false;
        std::string key;
        double due = 0;
        double interval = 0;
        bool repeating = false;
        bool cancelled = false;
        std::int64_t addedFrame = 0;
        std::uint64_t seq = 0;
        std::function<void()> fn;
    };
    void Step(const std::shared_ptr<RoutineState>& s);
    void DestroyFrames(RoutineState& s);
    void Compact();
    std::vector<std::shared_ptr<RoutineState>> routines_;
    std::vector<std::shared_ptr<Delayed>> delayed_;
    std::uint64_t nextSeq_ = 1;
    int walking_ = 0;
};

Scheduler* CurrentScheduler();
RoutineState* CurrentRoutine();

}  // namespace detail
}  // namespace engine
