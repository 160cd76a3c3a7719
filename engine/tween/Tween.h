#pragma once
// Tweens: one value moved from its start to its end over a duration (elapsed -> t in [0, 1] -> ease ->
// apply), and sequences that lay tweens, pauses and callbacks on one timeline.
//
//   using namespace engine::tween;
//   DOAnchorPos(rect, {0, 0}, 0.3f).SetEase(Ease::OutBack).SetDelay(0.1f).OnComplete([] { ... });
//   Sequence s = NewSequence();
//   s.AppendInterval(0.5f).Append(DOScale(rect, 0.9f, 0.2f)).Append(DOScale(rect, 1, 0.2f));
//   s.SetLoops(-1, LoopType::Yoyo);
//
// Timing. Tweens advance in the tween phase of the frame loop (Phase::Tweens), on scaled time unless
// SetUnscaledTime. A tween begins with the first frame that starts after its creation, so one made during
// a frame does not also take that frame's step. It reads its start value when it starts (after its delay)
// and reaches its end value exactly at its duration, not a frame before; a zero duration ends on the first
// step. Time left over past the end of a sequence step flows into the next step.
//
// Life. The tween engine installs itself in the running Engine with the first tween (or Install()), and
// forgets every tween when that Engine goes away. A finished tween is killed unless SetAutoKill(false).
// A tween bound to a target (the object a DO... call animates, or SetTarget) dies silently, with no
// callback, once the target is freed; so does a sequence holding such a tween.
//
// Handles (Tween, Sequence) are values sharing one tween: copy them freely, keep them after the tween
// died (every call on a dead or empty handle is a safe no-op). A tween put in a sequence is driven by
// the sequence; calls on its own handle are ignored then.
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace engine {
class Object;
}

namespace engine::tween {

namespace detail {
class TweenCore;
}

enum class LoopType {
    Restart,  // every loop starts again from the start value
    Yoyo,     // every other loop plays backwards (a count of 2 ends where it began)
};

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    // --- Options (before the tween starts; chainable) ---
    Tween& SetDelay(float seconds);               // once, before the first loop
    Tween& SetEase(Ease ease);                    // default OutQuad (sequences: Linear)
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);  // -1: endless
    Tween& SetAutoKill(bool autoKill);            // default true: killed once complete
    Tween& SetUnscaledTime(bool unscaled = true); // ignore the time scale
    Tween& SetRelative(bool relative = true);     // the end value is an offset from the start value
    Tween& SetTarget(Object* target);             // bind to an object: dies with it, found by Kill(target)

    // --- Callbacks (each replaces the previous one of its kind) ---
    Tween& OnStart(std::function<void()> fn);         // when it starts, after its delay
    Tween& OnUpdate(std::function<void()> fn);        // after every step that moved it
    Tween& OnStepComplete(std::function<void()> fn);  // at the end of every loop
    Tween& OnComplete(std::function<void()> fn);      // at the end of the last loop

    // --- Control ---
    // Removes the tween where it stands, with no completion callback. Kill(true) completes it first
    // (when it can be completed: an endless loop cannot, and is only killed).
    void Kill(bool complete = false);
    // Jumps to the end: values at their end, every callback still ahead fired (step, nested, completion).
    // Does nothing for endless loops.
    void Complete();
    void Pause();
    void Play();
    // Back to the very start (start values applied, delay to come again), paused.
    void Rewind();
    // Rewind and play; with includeDelay false the delay is skipped.
    void Restart(bool includeDelay = true);

    // --- Queries ---
    bool IsActive() const;    // not killed (a finished tween without auto-kill is still active)
    bool IsPlaying() const;   // active, not paused, not complete
    bool IsComplete() const;
    float Duration() const;   // one loop (for a sequence: its timeline), without delay
    float Elapsed() const;    // time since the start, delay and loops included
    explicit operator bool() const { return IsActive(); }

    const std::shared_ptr<detail::TweenCore>& core() const { return core_; }

protected:
    std::shared_ptr<detail::TweenCore> core_;
};

// A timeline of tweens, pauses and callbacks, itself a tween (options, loops, control). Build it before
// it starts (in the frame it was made); it refuses changes after that.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}

    Sequence& Append(const Tween& tween);            // at the current end
    Sequence& Join(const Tween& tween);              // at the start of the last appended or inserted tween
    Sequence& Insert(float atTime, const Tween& tween);
    Sequence& AppendInterval(float seconds);         // a pause at the end
    Sequence& AppendCallback(std::function<void()> fn);
    Sequence& InsertCallback(float atTime, std::function<void()> fn);

    // The options again, returning the sequence so chains keep building it.
    Sequence& SetDelay(float s) { Tween::SetDelay(s); return *this; }
    Sequence& SetEase(Ease e) { Tween::SetEase(e); return *this; }
    Sequence& SetLoops(int n, LoopType t = LoopType::Restart) { Tween::SetLoops(n, t); return *this; }
    Sequence& SetAutoKill(bool k) { Tween::SetAutoKill(k); return *this; }
    Sequence& SetUnscaledTime(bool u = true) { Tween::SetUnscaledTime(u); return *this; }
    Sequence& SetTarget(Object* t) { Tween::SetTarget(t); return *this; }
    Sequence& OnStart(std::function<void()> f) { Tween::OnStart(std::move(f)); return *this; }
    Sequence& OnUpdate(std::function<void()> f) { Tween::OnUpdate(std::move(f)); return *this; }
    Sequence& OnStepComplete(std::function<void()> f) { Tween::OnStepComplete(std::move(f)); return *this; }
    Sequence& OnComplete(std::function<void()> f) { Tween::OnComplete(std::move(f)); return *this; }
};

// --- Making tweens that need no target ---
Sequence NewSequence();
// An empty tween that only takes time: a delay whose callbacks fire on tween time.
Tween Delay(float seconds);
// A value reached through a getter and a setter (the setter gets every step's value).
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
// Whole numbers, rounded to the nearest at each step.
Tween To(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);

// --- Acting on every tween of a target (the object given to a DO... call or to SetTarget) ---
// A sequence counts as a tween of each target its steps animate, and is acted on whole. Return the count.
int Kill(const Object* target, bool complete = false);
int Complete(const Object* target);
int Rewind(const Object* target);
// Tweens of the target still alive (all live tweens for null).
int ActiveCount(const Object* target = nullptr);

// Hooks the tween engine into the running Engine's tween phase; done by the first tween anyway.
void Install();

}  // namespace engine::tween
