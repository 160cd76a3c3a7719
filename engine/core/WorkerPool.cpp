/*
 * Runs one callable on several threads at once and waits for them all. Run publishes the job under
 * the mutex by raising the generation; each wanted worker in Loop wakes, calls it once and counts
 * running down, while the caller acts as worker 0 and then waits for zero. The destructor sets
 * stopping and joins the threads.
 */
#include "engine/core/WorkerPool.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace engine {

struct WorkerPool::State {
    std::mutex runMutex;  // one job at a time
    std::mutex mutex;
    std::condition_variable wake, finished;
    const std::function<void(int)>* job = nullptr;
    std::uint64_t generation = 0;
    int wanted = 0;   // workers 1..wanted-1 take part in the current job
    int running = 0;  // of those, still at it
    bool stopping = false;
    std::exception_ptr failure;
    std::vector<std::thread> threads;

    void Loop(int worker) {
        std::uint64_t seen = 0;
        for (;;) {
            const std::function<void(int)>* current;
            {
                std::unique_lock lock(mutex);
                // With wanted at 3, workers 1 and 2 run and worker 3 sleeps on. Comparing with
                // seen keeps a finished worker from running the same job twice.
                wake.wait(lock, [&] { return stopping || (generation != seen && worker < wanted); });
                if (stopping) return;
                seen = generation;
                current = job;
            }
            std::exception_ptr thrown;
            try {
                (*current)(worker);
            } catch (...) {
                thrown = std::current_exception();
            }
            std::lock_guard lock(mutex);
            if (thrown && !failure) failure = thrown;
            if (--running == 0) finished.notify_one();
        }
    }
};

WorkerPool& WorkerPool::Shared() {
    // hardware_concurrency may report 0, which the clamp turns into 1.
    static WorkerPool pool(int(std::clamp(std::thread::hardware_concurrency(), 1u, unsigned(kMaxThreads))));
    return pool;
}

WorkerPool::WorkerPool(int threads) : state_(std::make_unique<State>()), threads_(std::max(1, threads)) {}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(state_->mutex);
        state_->stopping = true;
    }
    state_->wake.notify_all();
    for (std::thread& t : state_->threads) t.join();
}

void WorkerPool::Run(int count, const std::function<void(int)>& job) {
    count = std::clamp(count, 1, threads_);
    // A job for one thread runs directly on the caller, without taking runMutex or starting
    // threads.
    if (count == 1) {
        job(0);
        return;
    }
    State& s = *state_;
    // Held until Run returns, so a job must not itself call Run on this pool for more than one
    // thread.
    std::lock_guard run(s.runMutex);
    {
        std::lock_guard lock(s.mutex);
        // The threads start on the first job that wants them.
        while (int(s.threads.size()) < threads_ - 1) {
            const int worker = int(s.threads.size()) + 1;
            s.threads.emplace_back([&s, worker] { s.Loop(worker); });
        }
        s.job = &job;
        s.wanted = count;
        s.running = count - 1;
        s.failure = nullptr;
        ++s.generation;
    }
    s.wake.notify_all();
    std::exception_ptr mine;
    try {
        job(0);
    } catch (...) {
        mine = std::current_exception();
    }
    std::unique_lock lock(s.mutex);
    // Waits even when job(0) threw, because the workers reach the caller's function through a
    // pointer. The caller's own exception then goes before a worker's.
    s.finished.wait(lock, [&] { return s.running == 0; });
    s.job = nullptr;
    if (mine) std::rethrow_exception(mine);
    if (s.failure) std::rethrow_exception(std::exchange(s.failure, nullptr));
}

}  // namespace engine
