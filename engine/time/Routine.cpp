/*
 * Runs coroutines and delayed calls from the frame loop. Awaiting something resumes nothing by
 * itself: the awaiter writes the wait into the state of the routine being resumed, and the
 * scheduler's passes later decide whether that wait is over. A routine is a stack of coroutine
 * frames, and Step resumes the innermost one until it reaches a wait. Delayed calls live in a
 * separate list with their own pass. The Component methods and After look up the current engine's
 * scheduler and hand the work to it.
 */
#include "engine/time/Routine.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"

namespace engine {

namespace detail {
namespace {
RoutineState* g_current = nullptr;  // the routine being resumed (waits record themselves here)
std::string HostName(const RoutineState& s) {
    if (!s.hosted) return "an unbound routine";
    Component* h = s.host.get();
    return h && h->gameObject() ? "'" + h->gameObject()->Path() + "'" : "a freed host";
}
}  // namespace
RoutineState* CurrentRoutine() { return g_current; }
}  // namespace detail

// ------------------------------------------------------------------------------------------------ Routine
Routine::Routine(Handle h) : h_(h) {}
// The source is left empty, so just one Routine destroys the frame.
Routine::Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = std::exchange(o.h_, {});
    }
    return *this;
}
Routine::~Routine() {
    if (h_) h_.destroy();  // never started: its frame is ours
}
// The caller takes over the duty to destroy the frame.
Routine::Handle Routine::release() { return std::exchange(h_, {}); }

// An empty or finished routine does not suspend the outer one, which simply goes on.
bool Routine::await_ready() const noexcept { return !h_ || h_.done(); }

void Routine::await_suspend(std::coroutine_handle<> /*outer*/) {
    detail::RoutineState* cur = detail::CurrentRoutine();
    if (!cur) {
        Log::Error("a Routine was awaited outside a running routine; it does not run");
        return;
    }
    // The scheduler resumes the new innermost frame at once and the outer one when it ends.
    cur->stack.push_back(release());
    // Tells Step that this suspension is a nested call, so it loops to the pushed frame and does
    // not stop here.
    cur->wait = detail::WaitKind::Routine;
}

// Every coroutine frame makes a state, but only the outermost frame's becomes the state of the
// scheduled routine. A nested frame's state just carries its exception to Step.
Routine::promise_type::promise_type() : state(std::make_shared<detail::RoutineState>()) {}
Routine Routine::promise_type::get_return_object() { return Routine(Handle::from_promise(*this)); }
// Kept here so that resume() returns normally; Step then logs the exception and ends the routine.
void Routine::promise_type::unhandled_exception() { state->error = std::current_exception(); }

bool RoutineHandle::running() const { return state && state->running; }

void WaitAwaiter::await_suspend(std::coroutine_handle<>) {
    detail::RoutineState* cur = detail::CurrentRoutine();
    if (!cur) {
        Log::Error("a wait was awaited outside a running routine; it never resumes");
        return;
    }
    cur->wait = kind;
    cur->amount = amount;
    cur->predicate = std::move(predicate);
    cur->waitFrame = Time::frameCount();
    // RealSeconds is measured on unscaled game time, not on the real-time source: it still
    // advances by the frame's dt when the time scale is 0.
    cur->waitStart = kind == detail::WaitKind::RealSeconds ? Time::unscaledTimeExact() : Time::timeExact();
}

WaitAwaiter operator co_await(Seconds s) { return {detail::WaitKind::Seconds, s.seconds, {}}; }
WaitAwaiter operator co_await(RealSeconds s) { return {detail::WaitKind::RealSeconds, s.seconds, {}}; }
WaitAwaiter operator co_await(NextFrame) { return {detail::WaitKind::NextFrame, 0, {}}; }
WaitAwaiter operator co_await(EndOfFrame) { return {detail::WaitKind::EndOfFrame, 0, {}}; }
WaitAwaiter operator co_await(Until u) { return {detail::WaitKind::Until, 0, std::move(u.predicate)}; }

// ---------------------------------------------------------------------------------------------- Scheduler
namespace detail {

Scheduler::~Scheduler() { Clear(); }

// Clears running and takes the stack out before destroying anything. A destructor in a frame that
// stops this same routine then returns early from Stop, and no frame is destroyed twice.
void Scheduler::DestroyFrames(RoutineState& s) {
    s.running = false;
    auto stack = std::move(s.stack);
    s.stack.clear();
    s.predicate = nullptr;
    // Innermost first: a frame's locals may refer to what the outer frames own.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) it->destroy();
}

// Runs the routine up to its next real wait. When an outer frame awaits an inner Routine, the
// inner one is pushed and resumed by the next turn of the loop; when it ends, it is popped and the
// outer frame continues within the same call.
void Scheduler::Step(const std::shared_ptr<RoutineState>& s) {
    // While this is set, Stop only raises stopRequested, because a frame must not be destroyed
    // while it is running.
    s->executing = true;
    while (!s->stopRequested && !s->stack.empty()) {
        Routine::Handle h = s->stack.back();
        // Cleared before resuming, so None afterwards means that none of our awaiters recorded a
        // wait.
        s->wait = WaitKind::None;
        // Saved and restored because a routine may start another one, whose first Step runs inside
        // this one.
        RoutineState* prev = g_current;
        g_current = s.get();
        h.resume();
        g_current = prev;
        if (auto err = h.promise().state->error) {
            h.promise().state->error = nullptr;
            std::string what = "unknown exception";
            try {
                std::rethrow_exception(err);
            } catch (const std::exception& e) {
                what = e.what();
            } catch (...) {
            }
            Log::Error("routine on " + HostName(*s) + " threw: " + what);
            // An exception ends the whole routine, even from a nested frame: it is not passed on
            // to the outer frames, so they cannot catch it.
            s->stopRequested = true;
            break;
        }
        if (s->stopRequested) break;
        if (h.done()) {
            s->stack.pop_back();
            h.destroy();
            continue;  // the outer frame (if any) goes on at once
        }
        if (s->wait == WaitKind::Routine) continue;  // a nested routine was pushed: run it to its first wait
        if (s->wait == WaitKind::None) {
            // Suspended on something that is not a wait of ours: nothing would ever resume it.
            Log::Error("routine on " + HostName(*s) + " awaited something the frame loop cannot resume");
            s->stopRequested = true;
        }
        break;
    }
    s->executing = false;
    // No frame of this routine is running any more, so a stop requested from inside can now be
    // carried out.
    if (s->stopRequested || s->stack.empty()) DestroyFrames(*s);
}

// Runs the routine at once up to its first wait, inside the caller's call. The handle comes back
// empty if the routine has already ended by then.
RoutineHandle Scheduler::Start(Component* host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    if (closed) {
        // release() made the frame ours, so it has to be destroyed here.
        h.destroy();
        return {};
    }
    std::shared_ptr<RoutineState> s = h.promise().state;
    s->stack.push_back(h);
    s->hosted = host != nullptr;
    s->host = host;
    s->running = true;
    routines_.push_back(s);  // before the first step, so a stop from inside it finds the routine
    Step(s);
    return s->running ? RoutineHandle{s} : RoutineHandle{};
}

// Ends a routine at once, or after the current resume if it is stopping itself. Its entry stays in
// routines_ until Compact removes it.
void Scheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || !s->running) return;
    s->stopRequested = true;
    if (!s->executing) DestroyFrames(*s);
}

void Scheduler::StopHost(const Component* host) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        // An index and a copied pointer are used because destroying frames runs destructors, which
        // may start routines and so reallocate routines_.
        auto s = routines_[i];
        if (s && s->running && s->hosted && s->host.get() == host) Stop(s);
    }
}

void Scheduler::Compact() {
    // Erasing would shift the indexes of a walk in progress, so a nested call leaves the work to
    // the outermost one.
    if (walking_ > 0) return;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                   [](const std::shared_ptr<RoutineState>& s) { return !s || !s->running; }),
                    routines_.end());
}

namespace {
// An inactive host counts as gone too. Its routines are stopped, not paused, at the next pass that
// finds it inactive, and reactivating it later does not bring them back.
bool HostGone(const RoutineState& s) {
    if (!s.hosted) return false;
    Component* h = s.host.get();
    return !h || h->IsDestroyPending() || !h->gameObject() || !h->gameObject()->activeInHierarchy();
}
}  // namespace

void Scheduler::RunRoutines() {
    ++walking_;
    const std::size_t n = routines_.size();  // routines started during the walk resume from the next frame
    const std::int64_t frame = Time::frameCount();
    for (std::size_t i = 0; i < n; ++i) {
        auto s = routines_[i];
        if (!s || !s->running || s->executing) continue;
        if (HostGone(*s)) {
            Stop(s);
            continue;
        }
        if (frame <= s->waitFrame) continue;  // no wait ends in the frame it began
        bool due = false;
        switch (s->wait) {
            // The small tolerance absorbs rounding in the summed steps: for a wait of 1 second,
            // 0.9999995 elapsed already counts as due.
            case WaitKind::Seconds: due = Time::timeExact() - s->waitStart + 1e-6 >= s->amount; break;
            case WaitKind::RealSeconds: due = Time::unscaledTimeExact() - s->waitStart + 1e-6 >= s->amount; break;
            case WaitKind::NextFrame: due = true; break;
            case WaitKind::Until:
                try {
                    // An empty predicate counts as true, so such a wait ends at the next frame's
                    // pass.
                    due = !s->predicate || s->predicate();
                } catch (const std::exception& e) {
                    Log::Error("routine on " + HostName(*s) + ": Until predicate threw: " + e.what());
                    Stop(s);
                } catch (...) {
                    Log::Error("routine on " + HostName(*s) + ": Until predicate threw");
                    Stop(s);
                }
                break;
            // EndOfFrame waits land here and stay not due; RunEndOfFrame resumes them.
            default: break;
        }
        // The predicate may itself have stopped the routine, hence the second look at running.
        if (due && s->running) Step(s);
    }
    --walking_;
    Compact();
}

// There is no waitFrame check here, so a wait begun earlier in this frame ends in this frame. The
// list is collected first, so a routine that waits for EndOfFrame again during the pass resumes in
// the next one.
void Scheduler::RunEndOfFrame() {
    std::vector<std::shared_ptr<RoutineState>> waiting;
    for (auto& s : routines_)
        if (s && s->running && s->wait == WaitKind::EndOfFrame) waiting.push_back(s);
    if (waiting.empty()) return;
    ++walking_;
    for (auto& s : waiting) {
        // A routine resumed earlier in this pass may have stopped this one.
        if (!s->running || s->wait != WaitKind::EndOfFrame || s->executing) continue;
        if (HostGone(*s)) {
            Stop(s);
            continue;
        }
        Step(s);
    }
    --walking_;
    Compact();
}

void Scheduler::AddDelayed(Component* host, std::string key, float delay, float interval, bool repeating,
                           std::function<void()> fn) {
    if (closed || !fn) return;
    auto d = std::make_shared<Delayed>();
    d->host = host;
    d->hosted = host != nullptr;
    d->key = std::move(key);
    // Due in scaled time, so a time scale of 0 holds delayed calls back. A negative delay counts
    // as 0.
    d->due = Time::timeExact() + std::max(0.0f, delay);
    d->interval = interval;
    d->repeating = repeating;
    d->addedFrame = Time::frameCount();
    d->seq = nextSeq_++;
    d->fn = std::move(fn);
    delayed_.push_back(std::move(d));
}

// Only marks the calls, since a callback may cancel while RunDelayed is working; that pass erases
// them at its end. Calls without a host are not matched.
void Scheduler::CancelDelayed(const Component* host, std::string_view key, bool all) {
    for (auto& d : delayed_)
        if (d->hosted && d->host.get() == host && (all || d->key == key)) d->cancelled = true;
}

bool Scheduler::IsInvoking(const Component* host, std::string_view key) const {
    for (auto& d : delayed_)
        if (!d->cancelled && d->hosted && d->host.get() == host && d->key == key) return true;
    return false;
}

void Scheduler::RunDelayed() {
    if (delayed_.empty()) return;
    const double now = Time::timeExact();
    const std::int64_t frame = Time::frameCount();
    const std::uint64_t passStart = nextSeq_;  // calls added by these callbacks wait for the next pass
    std::vector<std::shared_ptr<Delayed>> due;
    for (auto& d : delayed_) {
        if (d->cancelled || d->seq >= passStart) continue;
        // A hosted call with delay 0 made in an Update still runs in the same frame, while one
        // without a host is held back.
        if (!d->hosted && frame <= d->addedFrame) continue;  // After: always a later frame
        if (d->due <= now + 1e-6) due.push_back(d);
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) {
        return a->due != b->due ? a->due < b->due : a->seq < b->seq;
    });
    // A repeating call counts its next due time from the last one, not from now, so lateness does
    // not add up: due at 2.0 and run at 2.3 with interval 1, it is next due at 3.0.
    for (auto& d : due) {
        if (d->cancelled) continue;
        if (d->hosted) {
            Component* h = d->host.get();
            // Unlike routines, delayed calls still run while their host is merely inactive.
            if (!h || h->IsDestroyPending()) {
                d->cancelled = true;
                continue;
            }
        }
        // A one-shot call is over before it runs, so IsInvoking reads false inside it.
        if (!d->repeating) d->cancelled = true;
        else d->due = d->interval > 0 ? d->due + d->interval : now;  // at most once per frame
        // The next due time is already set, so a repeating call that throws stays scheduled.
        try {
            d->fn();
        } catch (const std::exception& e) {
            Log::Error("delayed call \"" + d->key + "\" threw: " + e.what());
        } catch (...) {
            Log::Error("delayed call \"" + d->key + "\" threw");
        }
    }
    delayed_.erase(std::remove_if(delayed_.begin(), delayed_.end(), [](const auto& d) { return d->cancelled; }),
                   delayed_.end());
}

void Scheduler::Clear() {
    // Set before the stops, so destructors in the frames cannot start or schedule new work.
    closed = true;
    for (std::size_t i = 0; i < routines_.size(); ++i)
        if (auto s = routines_[i]) Stop(s);
    routines_.clear();
    delayed_.clear();
}

void StopHostRoutines(const Component* host) {
    if (auto* s = CurrentScheduler()) s->StopHost(host);
}
void CancelHostInvokes(const Component* host) {
    if (auto* s = CurrentScheduler()) s->CancelDelayed(host, {}, true);
}

}  // namespace detail

// ------------------------------------------------------------------------------ Component's timed work
namespace {
detail::Scheduler* SchedulerFor(const Component* c, const char* what) {
    auto* s = detail::CurrentScheduler();
    if (!s) {
        Log::Error(std::string(what) + ": no running Engine");
        return nullptr;
    }
    if (c->IsDestroyPending()) return nullptr;  // destroyed hosts start nothing
    return s;
}
}  // namespace

RoutineHandle Component::StartRoutine(Routine routine) {
    auto* s = SchedulerFor(this, "StartRoutine");
    // On the early returns the parameter still owns the frame and destroys it, so the body does
    // not run.
    if (!s) return {};
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Warning("StartRoutine: '" + (gameObject() ? gameObject()->Path() : std::string("?")) +
                     "' is inactive, so the routine does not start");
        return {};
    }
    return s->Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    auto* s = detail::CurrentScheduler();
    // A handle to another component's routine, or to one without a host, is ignored.
    if (!s || !handle.state || !handle.state->hosted || handle.state->host.get() != this) return;
    s->Stop(handle.state);
}

void Component::StopAllRoutines() {
    if (auto* s = detail::CurrentScheduler()) s->StopHost(this);
}

// An inactive host is accepted here, unlike in StartRoutine.
void Component::Invoke(std::string key, float delay, std::function<void()> fn) {
    if (auto* s = SchedulerFor(this, "Invoke")) s->AddDelayed(this, std::move(key), delay, 0, false, std::move(fn));
}
// With an interval of 0 or less, the call runs once in each delayed pass after it first falls due.
void Component::InvokeRepeating(std::string key, float first, float interval, std::function<void()> fn) {
    if (auto* s = SchedulerFor(this, "InvokeRepeating"))
        s->AddDelayed(this, std::move(key), first, interval, true, std::move(fn));
}
void Component::CancelInvoke(std::string_view key) {
    if (auto* s = detail::CurrentScheduler()) s->CancelDelayed(this, key, false);
}
void Component::CancelInvoke() {
    if (auto* s = detail::CurrentScheduler()) s->CancelDelayed(this, {}, true);
}
bool Component::IsInvoking(std::string_view key) const {
    auto* s = detail::CurrentScheduler();
    return s && s->IsInvoking(this, key);
}

// With no host, the call outlives any component and CancelInvoke cannot reach it; the key only
// serves the error log.
void After(float seconds, std::function<void()> fn) {
    if (auto* s = detail::CurrentScheduler()) s->AddDelayed(nullptr, "After", seconds, 0, false, std::move(fn));
    else Log::Error("After: no running Engine");
}

}  // namespace engine
