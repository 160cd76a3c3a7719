#pragma once
// A few threads kept for work that splits into independent pieces (the renderer's bands): started once, on
// first use, and asleep between jobs. One job runs at a time; a caller that finds the pool busy waits.
#include <functional>
#include <memory>

namespace engine {

class WorkerPool {
public:
    // The process's pool: as many threads as the machine has cores, the caller counted, at most kMaxThreads.
    static WorkerPool& Shared();
    static constexpr int kMaxThreads = 8;

    explicit WorkerPool(int threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Threads a job can run on, the caller's included.
    int threads() const { return threads_; }
    // Calls job(worker) once on each of `count` threads (clamped to threads()), worker 0 being the caller,
    // and returns when all have returned. The first exception a call throws is rethrown here.
    void Run(int count, const std::function<void(int worker)>& job);

private:
    struct State;
    std::unique_ptr<State> state_;
    int threads_;
};

}  // namespace engine
