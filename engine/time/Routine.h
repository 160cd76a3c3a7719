#pragma once
// Timed routines: C++20 coroutines hosted by a component and resumed by the frame loop.
//
//   engine::Routine Blink(engine::Ref<Image> img) {
//       co_await engine::Seconds{0.5f};
//       if (!img) co_return;          // always check Refs after a wait
//       img->SetEnabled(false);
//   }
//   host->StartRoutine(Blink(image));
//
// Parameters are taken by value; never capture a reference that can dangle across a wait.
#include <coroutine>
#include <functional>
#include <memory>

namespace engine {

namespace detail {
struct RoutineState;  // shared between the coroutine, its handle and the scheduler
enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, Until, Routine };
}  // namespace detail

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h);
    Routine(Routine&& o) noexcept;
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine from another runs it nested: the outer one resumes when the inner one ends.
    bool await_ready() const noexcept;
    void await_suspend(std::coroutine_handle<> outer);
    void await_resume() const noexcept {}

    Handle release();
    struct promise_type {
        std::shared_ptr<detail::RoutineState> state;
        promise_type();
        Routine get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

private:
    Handle h_{};
};

// Identifies a started routine, for StopRoutine. Empty when the routine ended at once.
struct RoutineHandle {
    std::shared_ptr<detail::RoutineState> state;
    bool running() const;
    explicit operator bool() const { return running(); }
};

// --- Waits ---
// Constructors rather than aggregates, so Seconds(0.5f) also builds with clang 14 (no parenthesised
// aggregate initialisation there).
struct Seconds {                            // scaled time
    explicit constexpr Seconds(float s) : seconds(s) {}
    float seconds;
};
struct RealSeconds {                        // unscaled (real) time
    explicit constexpr RealSeconds(float s) : seconds(s) {}
    float seconds;
};
struct NextFrame {};
struct EndOfFrame {};                       // after rendering, before destruction
struct Until { std::function<bool()> predicate; };  // checked each frame in the routine phase

// Awaitable adaptors (found by argument-dependent lookup through these overloads).
struct WaitAwaiter {
    detail::WaitKind kind;
    double amount = 0;
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
WaitAwaiter operator co_await(Seconds s);
WaitAwaiter operator co_await(RealSeconds s);
WaitAwaiter operator co_await(NextFrame);
WaitAwaiter operator co_await(EndOfFrame);
WaitAwaiter operator co_await(Until u);

// A main-thread continuation not bound to any object: runs `fn` in a later frame once `seconds` of scaled
// time have passed. The callback must check the Refs it uses.
void After(float seconds, std::function<void()> fn);

}  // namespace engine
