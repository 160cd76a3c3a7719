#pragma once
// Inside the tween engine: the shared state behind every handle, shared by the files that define tween
// kinds. Game code uses Tween.h and the kind headers.
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine::tween::detail {

// Frame steps are floats summed in double; a boundary this close counts as reached, so a duration made of
// steps that do not add up exactly in binary still ends on the frame it should.
inline constexpr double kTimeEpsilon = 1e-5;

class TweenCore {
public:
    virtual ~TweenCore() = default;

    // --- Options ---
    double delay = 0;
    double duration = 0;  // one loop
    int loops = 1;        // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    bool autoKill = true;
    bool unscaled = false;
    bool relative = false;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete;

    // --- Target: only compared and checked for life, never reached through this pointer ---
    const Object* target = nullptr;
    std::shared_ptr<engine::detail::LifeToken> life;
    void Bind(const Object* object);

    // --- State ---
    bool active = true;    // false once killed
    bool playing = true;
    bool started = false;  // start values read
    bool completed = false;
    double position = 0;   // time since the beginning, delay included, within [0, Span()]
    int loopsDone = 0;     // loops whose step-complete has passed
    std::int64_t bornFrame = 0;
    unsigned epoch = 0;    // bumped by outside control, so a step in progress stops where it is
    TweenCore* parent = nullptr;  // the sequence that drives it (owned by it)

    bool Endless() const { return loops < 0; }
    bool Nested() const { return parent != nullptr; }
    TweenCore* Root();
    double Span() const;  // delay plus every loop; infinite when endless

    // Moves to `to` (time since the beginning, delay included). Forward moves fire the callbacks they pass
    // when `fire`; backward moves (rewinds, yoyo legs of a sequence) fire none.
    void Goto(double to, bool fire);

    // --- Control of a top-level tween ---
    void Complete();
    void Kill(bool complete);
    void Rewind(bool pause);

    virtual bool TargetsAlive() const;             // this one's target and, for sequences, every step's
    virtual bool Animates(const Object* object) const;
    virtual void ReleaseCallbacks();

protected:
    virtual void Startup() {}                      // reads start values
    // Shows loop `loop` at `time` into it (0..duration).
    virtual void Render(int loop, double time, bool fire) = 0;
    virtual void OnLoopBoundary(int /*nextLoop*/) {}
    virtual void ResetState() {}                   // after a rewind
    // Runs a callback; false when the tween was killed or controlled from inside it (stop the step).
    bool Fire(const std::function<void()>& fn);

private:
    void Locate(double elapsed, bool forward, int& loop, double& time) const;
};

// A tween of one value: each step gets the eased progress, 0 at the start and exactly 1 at the end.
class LeafCore : public TweenCore {
protected:
    void Render(int loop, double time, bool fire) override;
    virtual void Apply(float eased) = 0;
};

inline float Mix(float a, float b, float t) { return a * (1 - t) + b * t; }  // exact at both ends
inline int Mix(int a, int b, float t) { return int(std::lround(a + (double(b) - a) * t)); }
inline Vector2 Mix(Vector2 a, Vector2 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t)}; }
inline Vector3 Mix(Vector3 a, Vector3 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }
inline Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
inline float Plus(float a, float b) { return a + b; }
inline int Plus(int a, int b) { return a + b; }
inline Vector2 Plus(Vector2 a, Vector2 b) { return a + b; }
inline Vector3 Plus(Vector3 a, Vector3 b) { return a + b; }
inline Color Plus(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

// A value read through `get` at the start and written through `set` at every step.
template <class T>
class ValueCore : public LeafCore {
public:
    std::function<T()> get;
    std::function<void(const T&)> set;
    T start{}, end{};
    // Adjusts the ends once they are known (a rotation picks its way round here).
    std::function<void(T& start, T& end)> prepare;

    void ReleaseCallbacks() override {
        LeafCore::ReleaseCallbacks();
        get = nullptr;
        set = nullptr;
        prepare = nullptr;
    }

protected:
    void Startup() override {
        if (get) start = get();
        if (relative) end = Plus(start, end);
        if (prepare) prepare(start, end);
    }
    void Apply(float eased) override {
        if (set) set(Mix(start, end, eased));
    }
};

template <class T>
std::shared_ptr<ValueCore<T>> MakeValue(std::function<T()> get, std::function<void(const T&)> set, T end,
                                        float duration) {
    auto core = std::make_shared<ValueCore<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->end = end;
    core->duration = std::isfinite(duration) && duration > 0 ? duration : 0;
    return core;
}

// Hands a new tween to the engine (it starts with the next frame) and returns its handle.
Tween Launch(std::shared_ptr<TweenCore> core, const Object* target);
// The handle for a kind called on a missing target: warns once per call, does nothing.
Tween Missing(std::string_view kind);

}  // namespace engine::tween::detail
