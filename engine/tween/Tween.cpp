/*
 * Moves tweens along a time axis that covers delay and loops. The manager adds the frame's time to
 * a running top-level tween's position and hands it to Goto, which handles waiting, starting, loop
 * ends and callbacks, then has Render show the values. A leaf eases and applies one value; a
 * sequence passes local times on to its steps, which run the same Goto. Complete and Rewind are
 * jumps through Goto too, and they raise the root's epoch so that a Goto already under way stops.
 * Dead tweens stay listed until no tween work is in progress.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/time/Clock.h"
#include "engine/time/Engine.h"
#include "engine/tween/TweenCore.h"

namespace engine::tween {
namespace detail {

// ---------------------------------------------------------------------------------------------------
// The core: delay, loops and callbacks, the same for single tweens and sequences
// ---------------------------------------------------------------------------------------------------

void TweenCore::Bind(const Object* object) {
    // The life token is kept beside the pointer so that a freed target is never dereferenced.
    // Binding null clears both, and the tween then counts as alive for good.
    target = object;
    life = object ? object->LifeToken() : nullptr;
}

TweenCore* TweenCore::Root() {
    TweenCore* c = this;
    while (c->parent) c = c->parent;
    return c;
}

// The delay counts once, the duration once per loop: delay 0.5, duration 2 and 3 loops give 6.5.
double TweenCore::Span() const {
    if (Endless()) return std::numeric_limits<double>::infinity();
    return delay + duration * loops;
}

bool TweenCore::TargetsAlive() const { return !life || life->alive; }

// The token is tested as well as the address, because a new object may be allocated where a freed
// target stood.
bool TweenCore::Animates(const Object* object) const {
    return object && target == object && life && life->alive;
}

// Callbacks often capture a handle to their own tween; dropping them breaks that ownership cycle.
void TweenCore::ReleaseCallbacks() {
    onStart = onUpdate = onStepComplete = onComplete = nullptr;
}

// Returns whether the caller may go on. False means that the outermost tween was killed, completed
// or rewound meanwhile, so the caller's loop and position values are out of date. An empty
// function gets the same test.
bool TweenCore::Fire(const std::function<void()>& fn) {
    TweenCore* root = Root();
    const unsigned epoch0 = root->epoch;
    if (fn) {
        auto call = fn;  // the callback may replace itself while it runs
        call();
    }
    return root->active && root->epoch == epoch0;
}

// Maps time after the delay to a loop index and a time within it. With duration 2 and 3 loops, 5
// gives loop 2 at time 1; 6 gives loop 3 at time 2, and an index equal to the loop count means
// finished.
void TweenCore::Locate(double elapsed, bool forward, int& loop, double& time) const {
    if (duration <= kTimeEpsilon) {
        // No length: a finite tween is done at once; an endless one completes one loop per forward step.
        if (Endless()) {
            // One loop per forward step, since any number of zero-length loops would fit in the
            // elapsed time.
            loop = loopsDone + (forward ? 1 : 0);
            time = 0;
        } else {
            loop = loops;
            time = duration;
        }
        return;
    }
    // The epsilon lets a time a hair short of a loop's end count as its end; the cap keeps the
    // conversion to int in range.
    const double q = std::min((elapsed + kTimeEpsilon) / duration, 1e9);
    loop = int(std::floor(q));
    if (!Endless() && loop >= loops) {
        loop = loops;
        time = duration;
        return;
    }
    // The epsilon may have picked the next loop slightly early, which would make this difference
    // negative.
    time = std::clamp(elapsed - loop * duration, 0.0, duration);
}

namespace {
class Manager;
Manager& M();
// Depth of tween work in progress (steps, callbacks, control); dead tweens are purged only at depth 0.
struct Busy {
    Busy();
    ~Busy();
    // Held by reference, so the destructor lowers the very counter that the constructor raised.
    int& depth;
};
}  // namespace

// Moves the tween to an absolute position, delay included, running whatever lies between. With
// fire false values change but no callback is called. After each call that can run outside code it
// must check for a stop before it touches its state again.
void TweenCore::Goto(double to, bool fire) {
    Busy busy;
    TweenCore* root = Root();
    const unsigned epoch0 = root->epoch;
    auto stopped = [&] { return !root->active || root->epoch != epoch0; };

    const double span = Span();
    to = std::max(0.0, to);
    // Snapping to the exact span keeps rounding in summed frame times from leaving a tween just
    // short of its end.
    if (std::isfinite(span) && to >= span - kTimeEpsilon) to = span;
    // Standing still counts as forward; otherwise a zero-length tween without delay, going from 0
    // to 0, would never finish.
    const bool forward = to >= position;

    if (to + kTimeEpsilon < delay) {
        // Still waiting: a tween moved back here shows its start again.
        if (started && position + kTimeEpsilon >= delay) Render(0, 0, false);
        position = to;
        loopsDone = 0;
        completed = false;
        return;
    }
    if (!started) {
        // Stays true when the tween is moved back, so the start value is read once and onStart is
        // not repeated by later passes.
        started = true;
        Startup();
        if (stopped()) return;
        if (fire && !Fire(onStart)) return;
    }

    int loop = 0;
    double time = 0;
    Locate(std::max(0.0, to - delay), forward, loop, time);
    const bool finished = !Endless() && loop >= loops;
    if (forward) {
        // A long step loses no loop: with duration 1, going from 0.9 to 2.3 shows the end of loop
        // 0, then of loop 1, each with its step callback, and then loop 2 at 0.3.
        while (loopsDone < loop) {  // finish every loop passed, in order
            Render(loopsDone, duration, fire);
            if (stopped()) return;
            ++loopsDone;
            // Set before the callback, so that Elapsed() read there gives the loop's end and not
            // the previous frame's position.
            position = std::min(to, delay + loopsDone * duration);
            if (fire && !Fire(onStepComplete)) return;
            // No boundary follows the last loop, since a restarting sequence would then jump back
            // to its start instead of resting on its end.
            if (Endless() || loopsDone < loops) {
                OnLoopBoundary(loopsDone);
                if (stopped()) return;
            }
        }
        // A finished tween already had its last value rendered by the loop above.
        if (!finished) {
            Render(loop, time, fire);
            if (stopped()) return;
        }
    } else {
        // Going back shows just the final place; the loops in between are skipped and no step
        // callback fires.
        Render(loop, time, false);
        if (stopped()) return;
        loopsDone = loop;
    }
    position = to;
    if (fire && !Fire(onUpdate)) return;
    if (finished && !completed) {
        // Set before the callback, and nothing is written after it, so a Restart() made inside
        // onComplete keeps its effect.
        completed = true;
        if (fire) Fire(onComplete);
    } else if (!finished) {
        completed = false;
    }
}

void TweenCore::Complete() {
    if (!active || Nested() || Endless()) return;
    // Raised before Goto reads it: an outer Goto whose callback called this stops, while the new
    // one runs.
    ++epoch;
    Goto(Span(), true);
    // onComplete may have restarted the tween, which clears completed; it then lives on.
    if (active && completed && autoKill) active = false;
}

// Only clears the flag; the list entry and the callbacks go at the next purge, as one of those
// callbacks may be running now.
void TweenCore::Kill(bool complete) {
    if (!active || Nested()) return;
    if (complete) Complete();
    active = false;
}

void TweenCore::Rewind(bool pause) {
    if (!active || Nested()) return;
    ++epoch;
    Goto(0, false);
    // The state is also reset by hand because Goto(0) leaves a zero-length tween without delay
    // finished.
    ResetState();
    position = 0;
    loopsDone = 0;
    completed = false;
    playing = !pause;
}

void LeafCore::Render(int loop, double time, bool /*fire*/) {
    double p = duration > kTimeEpsilon ? time / duration : 1.0;
    // Mirrored before easing, so the way back retraces the same curve: a quarter into loop 1 shows
    // the value of 0.75 in loop 0.
    if (loopType == LoopType::Yoyo && loop % 2 == 1) p = 1 - p;
    Apply(Evaluate(ease, float(p)));
}

// ---------------------------------------------------------------------------------------------------
// Kinds without a target: the empty delay
// ---------------------------------------------------------------------------------------------------

namespace {

// Goes through the usual delay, loops and callbacks but writes no value.
class DelayCore : public LeafCore {
protected:
    void Apply(float) override {}
};

// ---------------------------------------------------------------------------------------------------
// Sequences: a timeline of steps (tweens and callbacks), each at its own time
// ---------------------------------------------------------------------------------------------------

class SequenceCore : public TweenCore {
public:
    struct Step {
        double at = 0;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
        // Used by callback steps alone; a tween step keeps its own progress in its core.
        bool fired = false;
    };
    std::vector<Step> steps;
    double lastInsertAt = 0;  // where Join puts the next tween
    double timeline = 0;      // position on the timeline within the current loop
    // Set at the start, when the steps are sorted; a later addition would break the order that
    // Move relies on.
    bool locked = false;

    SequenceCore() { ease = Ease::Linear; }

    bool CanChange(const char* what) {
        if (locked || !active) {
            Log::Error(std::string("tween: ") + what + " on a sequence that has started or died; ignored");
            return false;
        }
        return true;
    }

    // Takes over a tween: setting its parent makes it nested, so the manager stops stepping it and
    // drops it from its list. At 0.5, a tween with delay 0.1 and duration 0.3 stretches the
    // timeline to 0.9; a shorter one leaves the length alone.
    void Add(double at, const Tween& t, bool isJoin) {
        if (!CanChange(isJoin ? "Join" : "Append/Insert")) return;
        const auto& c = t.core();
        // Refusing the root keeps the parent chain free of cycles, in which Root() would loop
        // forever.
        if (!c || !c->active || c->Nested() || c->started || c.get() == this || c.get() == Root()) {
            Log::Error("tween: a sequence takes only a fresh tween of its own (not started, not in a sequence)");
            return;
        }
        // An infinite span would make the whole timeline infinite.
        if (c->Endless()) {
            Log::Warning("tween: an endless loop inside a sequence plays once");
            c->loops = 1;
        }
        c->parent = this;
        c->position = 0;  // a delay it began to wait out on its own starts again on the timeline
        steps.push_back({at, c, nullptr, false});
        lastInsertAt = at;
        duration = std::max(duration, at + c->Span());
    }
    // May lengthen the timeline, but leaves lastInsertAt alone, so a Join after a callback still
    // lines up with the last tween.
    void AddCallback(double at, std::function<void()> fn) {
        if (!CanChange("AppendCallback/InsertCallback")) return;
        steps.push_back({at, nullptr, std::move(fn), false});
        duration = std::max(duration, at);
    }

    // The manager asks only top-level tweens, so the question has to be passed down; one freed
    // target ends the whole sequence.
    bool TargetsAlive() const override {
        if (!TweenCore::TargetsAlive()) return false;
        for (auto& s : steps)
            if (s.tween && !s.tween->TargetsAlive()) return false;
        return true;
    }
    bool Animates(const Object* object) const override {
        if (TweenCore::Animates(object)) return true;
        for (auto& s : steps)
            if (s.tween && s.tween->Animates(object)) return true;
        return false;
    }
    void ReleaseCallbacks() override {
        TweenCore::ReleaseCallbacks();
        // Nested tweens are no longer in the manager's list, so their callbacks are reached only
        // through here.
        for (auto& s : steps) {
            s.callback = nullptr;
            if (s.tween) s.tween->ReleaseCallbacks();
        }
    }

protected:
    void Startup() override {
        locked = true;
        // Stable, so steps at the same time run in the order they were added.
        std::stable_sort(steps.begin(), steps.end(), [](const Step& a, const Step& b) { return a.at < b.at; });
    }
    void Render(int loop, double time, bool fire) override {
        // With duration 2, time 0.5 of an odd yoyo loop is 1.5 on the timeline. The sequence's
        // ease then bends the timeline itself, on top of each step's own ease.
        double t = (loopType == LoopType::Yoyo && loop % 2 == 1) ? duration - time : time;
        if (ease != Ease::Linear && duration > kTimeEpsilon) t = duration * Evaluate(ease, float(t / duration));
        Move(t, fire);
    }
    void OnLoopBoundary(int nextLoop) override {
        if (loopType == LoopType::Restart) {
            Move(0, false);  // every step back to its start, last first
            // The move back does not re-arm a callback at time 0, as 0 is not before its own time,
            // so the flags are cleared here.
            ResetState();
        } else if (nextLoop % 2 == 0) {
            ResetState();    // a forward leg again: its callbacks fire again
        }
    }
    // Leaves the tweens in the steps untouched, so it fits only when they already stand at their
    // start.
    void ResetState() override {
        for (auto& s : steps) s.fired = false;
        timeline = 0;
    }

private:
    // Brings the steps to a timeline position: forward in time order, back in reverse, so that
    // when several steps animate one property the earliest start value is the one left.
    void Move(double to, bool fire) {
        TweenCore* root = Root();
        const unsigned epoch0 = root->epoch;
        auto stopped = [&] { return !root->active || root->epoch != epoch0; };
        if (to >= timeline) {
            timeline = to;
            for (auto& s : steps) {  // in time order
                if (s.at > to + kTimeEpsilon) break;
                if (s.tween) {
                    TweenCore& c = *s.tween;
                    // Time past a step's end flows on: with steps at 0 and 0.3, moving to 0.5
                    // finishes a first tween of 0.3 and puts the second at 0.2.
                    const double local = std::max(0.0, to - s.at);
                    // Without this a finished step would fire its onUpdate on every later frame of
                    // the sequence.
                    if (c.completed && local >= c.Span()) continue;
                    c.Goto(local, fire);
                } else if (!s.fired) {
                    // Marked before the call, so a callback that re-enters the sequence is not run
                    // twice; a silent pass marks it too.
                    s.fired = true;
                    if (fire) Fire(s.callback);
                }
                if (stopped()) return;
            }
        } else {
            timeline = to;
            for (auto it = steps.rbegin(); it != steps.rend(); ++it) {  // undo, last first
                if (it->tween) {
                    // An unstarted tween is left alone, since Goto(0) would start it and read its
                    // start value too early.
                    if (it->tween->started) it->tween->Goto(std::max(0.0, to - it->at), false);
                } else if (to < it->at - kTimeEpsilon) {
                    it->fired = false;
                }
                if (stopped()) return;
            }
        }
    }
};

// ---------------------------------------------------------------------------------------------------
// The engine: the live tweens, stepped in the frame loop's tween phase
// ---------------------------------------------------------------------------------------------------

// One per engine (a service of the running Engine): a new engine starts with no tweens, and the engine's end
// kills and releases every tween it had.
class Manager {
public:
    std::vector<std::shared_ptr<TweenCore>> live;  // top-level tweens; nested and dead ones are purged
    int busy = 0;
    bool installed = false;

    ~Manager() { Clear(); }

    void Add(std::shared_ptr<TweenCore> core) {
        Install();
        // A tween born in frame 10 is first stepped in frame 11; -1, used when no engine runs,
        // holds back no frame.
        core->bornFrame = Engine::Current() ? Time::frameCount() : -1;
        live.push_back(std::move(core));
    }

    void Install() {
        Engine* engine = Engine::Current();
        // Without an engine the flag stays false, so a later call tries again.
        if (!engine || installed) return;
        installed = true;
        // This manager is the engine's own service, destroyed before its hooks: the hook never outlives use.
        engine->AddHook(Phase::Tweens, [this](float dt) { Step(dt); });
    }

    void Step(float dt) {
        const std::int64_t frame = Time::frameCount();
        {
            Busy busy;  // nothing leaves the list during the walk (the purge waits), so indices hold
            const size_t count = live.size();  // tweens made during this walk wait for the next frame
            for (size_t i = 0; i < count; ++i) {
                // The core's own address is taken, as a callback that makes a tween may reallocate
                // the list.
                TweenCore* c = live[i].get();
                if (!c->active || c->Nested() || !c->playing || c->completed || c->bornFrame >= frame) continue;
                // Checked right before the step, because a callback earlier in this walk may have
                // freed the target.
                if (!c->TargetsAlive()) {  // its target was freed: die without a word
                    c->active = false;
                    continue;
                }
                const double step = c->unscaled ? Time::unscaledDeltaTime() : dt;
                c->Goto(c->position + std::max(0.0, step), true);
                // Read after the step, so a restart or a SetAutoKill made in a callback counts.
                if (c->active && c->completed && c->autoKill) c->active = false;
            }
        }
        // Outside the block above, since the purge does nothing while that Busy lives.
        Purge();
    }

    // Drops dead and nested tweens from the live list. Callbacks of the dead are released here, never
    // while a callback may be running.
    void Purge() {
        if (busy > 0) return;
        // Stable, so the survivors keep being stepped in the order they were made.
        auto dead = std::stable_partition(live.begin(), live.end(),
                                          [](const auto& c) { return c->active && !c->Nested(); });
        // Nested tweens leave the list with their callbacks intact, as their sequence still has to
        // fire them.
        for (auto it = dead; it != live.end(); ++it)
            if (!(*it)->active) (*it)->ReleaseCallbacks();
        live.erase(dead, live.end());
    }

    void Clear() {
        // Emptied before any callback is released, so code run by a captured object's destructor
        // finds no tweens here.
        auto all = std::move(live);
        live.clear();
        for (auto& c : all) {
            c->active = false;
            c->ReleaseCallbacks();
        }
    }

    // Runs fn on the top-level tweens that animate the target and returns how many. It walks a
    // copy, because callbacks may add tweens to the list, and tests each one when its turn comes,
    // because an earlier one may have killed it.
    template <class Fn>
    int ForTarget(const Object* target, Fn fn) {
        if (!target) return 0;
        auto snapshot = live;
        int n = 0;
        {
            Busy busy;
            for (auto& c : snapshot)
                if (c->active && !c->Nested() && c->Animates(target)) {
                    fn(*c);
                    ++n;
                }
        }
        Purge();
        return n;
    }
};

Manager& M() { return CurrentServices().Get<Manager>(); }
Busy::Busy() : depth(M().busy) { ++depth; }
Busy::~Busy() { --depth; }

}  // namespace

// The manager shares ownership, so a tween runs on even if the caller drops the handle.
Tween Launch(std::shared_ptr<TweenCore> core, const Object* target) {
    if (target) core->Bind(target);
    M().Add(core);
    return Tween(std::move(core));
}

// The handle is empty, so options chained onto it find no core and do nothing.
Tween Missing(std::string_view kind) {
    Log::Warning(std::string("tween: ") + std::string(kind) + " on a missing target does nothing");
    return Tween();
}

}  // namespace detail

using detail::M;
using detail::TweenCore;

// ---------------------------------------------------------------------------------------------------
// Handles
// ---------------------------------------------------------------------------------------------------

namespace {
// Options are fixed once a tween is in a sequence (its place on the timeline depends on them).
TweenCore* Settable(const std::shared_ptr<TweenCore>& c) {
    // Null tells the setter to leave things as they are. A nested tween's span was already counted
    // into its sequence's length, so a new delay or loop count would no longer fit.
    if (!c) return nullptr;
    if (c->Nested()) {
        Log::Warning("tween: options of a tween in a sequence are fixed when it is added; ignored");
        return nullptr;
    }
    return c.get();
}
// Negative, infinite and NaN values become 0, which keeps spans finite.
float NonNegative(float v) { return std::isfinite(v) && v > 0 ? v : 0; }
}  // namespace

Tween& Tween::SetDelay(float seconds) {
    if (auto* c = Settable(core_)) c->delay = NonNegative(seconds);
    return *this;
}
Tween& Tween::SetEase(Ease ease) {
    if (auto* c = Settable(core_)) c->ease = ease;
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto* c = Settable(core_)) {
        // Any negative count means endless, and 0 becomes one loop.
        c->loops = loops < 0 ? -1 : std::max(1, loops);
        c->loopType = type;
    }
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    // Needs no nested check: the manager reads this flag from top-level tweens, so on a nested one
    // it has no effect.
    if (core_) core_->autoKill = autoKill;
    return *this;
}
Tween& Tween::SetUnscaledTime(bool unscaled) {
    if (core_) core_->unscaled = unscaled;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (auto* c = Settable(core_)) c->relative = relative;
    return *this;
}
Tween& Tween::SetTarget(Object* target) {
    // A tween has one binding: after this, Kill() on the former target no longer finds it, and
    // null unbinds it.
    if (core_) core_->Bind(target);
    return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
    // Refused on a dead tween, whose callbacks may have been released already; a new one would be
    // held for nothing.
    if (core_ && core_->active) core_->onStart = std::move(fn);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (core_ && core_->active) core_->onUpdate = std::move(fn);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> fn) {
    if (core_ && core_->active) core_->onStepComplete = std::move(fn);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
    if (core_ && core_->active) core_->onComplete = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) {
    if (auto c = core_) c->Kill(complete);  // a local copy: a callback may drop this very handle
}
void Tween::Complete() {
    if (auto c = core_) c->Complete();
}
void Tween::Pause() {
    if (core_ && !core_->Nested()) core_->playing = false;
}
void Tween::Play() {
    if (core_ && !core_->Nested()) core_->playing = true;
}
void Tween::Rewind() {
    if (auto c = core_) c->Rewind(true);
}
void Tween::Restart(bool includeDelay) {
    auto c = core_;
    if (!c || !c->active || c->Nested()) return;
    c->Rewind(false);
    // Starts at the end of the delay: with a delay of 0.5, the next step of 0.02 goes to 0.52,
    // past the waiting branch.
    if (!includeDelay) c->position = c->delay;
}

// Asks the root, as a nested tween lives and dies with its outermost sequence.
bool Tween::IsActive() const { return core_ && core_->Root()->active; }
bool Tween::IsPlaying() const {
    if (!core_) return false;
    const TweenCore* r = core_->Root();
    return r->active && r->playing && !r->completed;
}
// Read from the tween itself, so a nested one can be complete while its sequence still plays.
bool Tween::IsComplete() const { return core_ && core_->completed; }
float Tween::Duration() const { return core_ ? float(core_->duration) : 0.0f; }
float Tween::Elapsed() const { return core_ ? float(core_->position) : 0.0f; }

namespace {
// An unchecked cast: a Sequence must hold a SequenceCore or nothing, as NewSequence() ensures.
// Null stays null.
detail::SequenceCore* SeqOf(const std::shared_ptr<TweenCore>& c) {
    return static_cast<detail::SequenceCore*>(c.get());
}
}  // namespace

Sequence& Sequence::Append(const Tween& tween) {
    // The end is that of the longest step, not of the last one added: after a tween of 1 joined by
    // one of 2, the next starts at 2.
    if (auto* s = SeqOf(core_)) s->Add(s->duration, tween, false);
    return *this;
}
Sequence& Sequence::Join(const Tween& tween) {
    if (auto* s = SeqOf(core_)) s->Add(s->lastInsertAt, tween, true);
    return *this;
}
Sequence& Sequence::Insert(float atTime, const Tween& tween) {
    if (auto* s = SeqOf(core_)) s->Add(NonNegative(atTime), tween, false);
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    // Adds no step, only length, so a pause at the very end still delays the next loop or
    // completion.
    if (auto* s = SeqOf(core_))
        if (s->CanChange("AppendInterval")) s->duration += NonNegative(seconds);
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (auto* s = SeqOf(core_)) s->AddCallback(s->duration, std::move(fn));
    return *this;
}
Sequence& Sequence::InsertCallback(float atTime, std::function<void()> fn) {
    if (auto* s = SeqOf(core_)) s->AddCallback(NonNegative(atTime), std::move(fn));
    return *this;
}

// ---------------------------------------------------------------------------------------------------
// Making tweens; acting on targets
// ---------------------------------------------------------------------------------------------------

Sequence NewSequence() {
    auto core = std::make_shared<detail::SequenceCore>();
    // Launched while still empty; its first step comes in a later frame, which leaves the current
    // one for building it.
    detail::Launch(core, nullptr);
    return Sequence(core);
}

Tween Delay(float seconds) {
    auto core = std::make_shared<detail::DelayCore>();
    core->duration = NonNegative(seconds);
    return detail::Launch(core, nullptr);
}

// Bound to no object, so whatever the two functions capture must outlive the tween unless
// SetTarget() ties it to an owner.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration) {
    if (!getter || !setter) return detail::Missing("To");
    return detail::Launch(detail::MakeValue<float>(std::move(getter),
                                                   [s = std::move(setter)](const float& v) { s(v); }, end,
                                                   duration),
                          nullptr);
}

Tween To(std::function<int()> getter, std::function<void(int)> setter, int end, float duration) {
    if (!getter || !setter) return detail::Missing("To");
    return detail::Launch(detail::MakeValue<int>(std::move(getter), [s = std::move(setter)](const int& v) { s(v); },
                                                 end, duration),
                          nullptr);
}

int Kill(const Object* target, bool complete) {
    return M().ForTarget(target, [complete](TweenCore& c) { c.Kill(complete); });
}
int Complete(const Object* target) {
    // Endless tweens are counted although Complete() leaves them running.
    return M().ForTarget(target, [](TweenCore& c) { c.Complete(); });
}
int Rewind(const Object* target) {
    return M().ForTarget(target, [](TweenCore& c) { c.Rewind(true); });
}

int ActiveCount(const Object* target) {
    int n = 0;
    // Walks the list without a copy, since nothing here runs a callback.
    for (auto& c : M().live)
        if (c->active && !c->Nested() && (!target || c->Animates(target))) ++n;
    return n;
}

void Install() { M().Install(); }

}  // namespace engine::tween
