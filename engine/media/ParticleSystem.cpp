// ParticleSystem: emission, simulation and the particle mesh.
#include "engine/media/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/Sprite.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Properties.h"
#include "engine/core/Random.h"
#include "engine/media/FrameHook.h"
#include "engine/media/MediaJson.h"
#include "engine/ui/UiProps.h"

namespace engine {

namespace {

// A frame (or a Simulate) never runs more emission cycles than this, nor steps longer than kMaxStep.
constexpr int kMaxCycles = 1000;
constexpr float kMaxStep = 1.0f / 30.0f;
// Nothing the game shows needs more; it keeps a bad template from exhausting memory.
constexpr int kParticleCap = 100000;

// Systems stay in the set while disabled, so this check is what keeps inactive ones from being
// stepped.
void StepSystem(ParticleSystem& p, float dt) {
    if (p.isActiveAndEnabled()) p.Step(dt);
}

using ParticleSystemSet = media_detail::FrameHookedSet<ParticleSystem, &StepSystem, Phase::Animation>;
// The set belongs to the current engine, so this looks it up on each call rather than keeping a
// reference.
ParticleSystemSet& Systems() { return ParticleSystemSet::Current(); }

// A soft round dot, white with alpha falling off to the edge, drawn when a system has no sprite.
const Texture& DefaultDot() {
    // Built on first use and then shared by the systems that lack a sprite texture.
    static TexturePtr dot = [] {
        const int n = 32;
        auto t = Texture::Create(n, n, "ParticleDot");
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Pixel centres are mapped to -1..1, so the dot is symmetric: column 0 gives
                // -0.96875 and column 31 gives 0.96875.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float a = Clamp01(1 - std::sqrt(dx * dx + dy * dy));
                auto* p = t->pixel(x, y);
                p[0] = p[1] = p[2] = 255;
                // The smoothstep curve a*a*(3-2a) flattens the falloff at the centre and the rim:
                // a = 0.25 gives alpha 40 and a = 0.5 gives 128.
                p[3] = std::uint8_t(std::lround(255 * a * a * (3 - 2 * a)));
            }
        return t;
    }();
    return *dot;
}

}  // namespace

ParticleSystem::ParticleSystem() { SetRaycastTarget(false); }

// The set holds raw pointers, so a registered system has to take itself out before its memory
// goes.
ParticleSystem::~ParticleSystem() {
    if (registered_) Systems().Remove(this);
}

// The flag keeps the system from entering the set twice, which would step it twice per frame.
// Awake, OnEnable and PlaySelf all come through here, so whichever runs first does the
// registering.
void ParticleSystem::Register() {
    if (registered_) return;
    registered_ = true;
    Systems().Add(this);
}

void ParticleSystem::Awake() { Register(); }

// Since OnDisable stops and clears the system, playOnAwake starts a new run on every enable, not
// just the first. With it off, the system stays stopped until something plays it.
void ParticleSystem::OnEnable() {
    Graphic::OnEnable();
    Register();
    if (playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
    Graphic::OnDisable();
    // An effect switched off starts afresh when it comes back.
    StopSelf();
    ClearSelf();
}

// The stored path described the previous sprite. It is cleared so that saving a template does not
// pair the new sprite with the old path.
void ParticleSystem::SetSprite(std::shared_ptr<Sprite> s) {
    sprite_ = std::move(s);
    spritePath_.clear();
    SetVerticesDirty();
}

// --- Control ---

template <class F>
void ParticleSystem::ForEach(bool withChildren, F f) {
    // Without a game object there is no subtree to search, so the call applies to this system
    // alone.
    if (!withChildren || !gameObject()) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject()->GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

// With a fixed seed, each new run starts from the same generator state and repeats its random
// sequence. Multiplying by an odd constant is one-to-one in 64 bits, so different seeds always
// give different states.
void ParticleSystem::Reseed() {
    std::uint32_t seed = autoRandomSeed ? std::uint32_t(Random::Range(0, 0x7FFFFFFF)) : randomSeed;
    rng_ = 0x9E3779B97F4A7C15ull ^ (std::uint64_t(seed) * 0xBF58476D1CE4E5B9ull);
}

float ParticleSystem::Rand01() {
    // splitmix64: small, fast and the same on every platform.
    std::uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result runs from 0 up to 1 - 2^-24 and never
    // rounds up to 1.
    return float(z >> 40) / float(1ull << 24);
}

// What happens depends on the state: a paused system resumes with its clock, carry and random
// state intact, a playing one is left alone, and a stopped one begins a new run at time 0.
// Particles still alive from an earlier run are kept.
void ParticleSystem::PlaySelf() {
    Register();
    if (state_ == State::Paused) {
        state_ = State::Playing;
        return;
    }
    if (state_ == State::Playing) return;
    state_ = State::Playing;
    emitting_ = true;
    time_ = 0;
    emitCarry_ = 0;
    Reseed();
}

// Live particles are left in place. Step keeps advancing a stopped system until they have died
// out; ClearSelf is what removes them at once.
void ParticleSystem::StopSelf() {
    state_ = State::Stopped;
    emitting_ = false;
}

void ParticleSystem::ClearSelf() {
    // The mesh needs rebuilding only if there was something to remove.
    if (!particles_.empty()) SetVerticesDirty();
    particles_.clear();
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.StopSelf(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // Only a playing system can be paused. Marking a stopped one as paused would make the next
        // PlaySelf resume it without resetting the clock or setting emitting_.
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { p.ClearSelf(); });
}

// PlaySelf does nothing on a playing system, so Play alone could not restart it. Simulate with
// zero time clears the particles, resets the run and leaves it paused, and Play then resumes it
// from time 0.
void ParticleSystem::Restart(bool withChildren) {
    Simulate(0, withChildren, true);
    Play(withChildren);
}

// Without restart, t is added to the current run, so two calls of 0.5 move it on by one second.
// Afterwards the system is paused, and Step leaves it alone until it is played.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart) {
    ForEach(withChildren, [&](ParticleSystem& p) {
        if (restart) {
            p.ClearSelf();
            p.state_ = State::Stopped;
        }
        if (p.state_ == State::Stopped) {
            p.PlaySelf();
        } else {
            // Advance emits only in the Playing state, so a paused system has to be switched over
            // for the length of the loop.
            p.state_ = State::Playing;
        }
        // A negative or non-finite time counts as 0, which also guarantees that the loop below can
        // finish.
        float left = std::isfinite(t) ? std::max(0.0f, t) : 0.0f;
        int steps = 0;
        // Time is consumed in slices of at most kMaxStep: 0.05 s runs as about 0.0333 and then
        // 0.0167. The step limit bounds the work to roughly 3333 simulated seconds.
        while (left > 0 && steps++ < 100000) {
            float dt = std::min(left, kMaxStep);
            p.Advance(dt);
            left -= dt;
        }
        // A preview holds still; Play goes on from here.
        if (p.state_ == State::Playing) p.state_ = State::Paused;
        // Marked dirty even for zero time, so the drawn mesh matches the state after the call.
        p.SetVerticesDirty();
    });
}

void ParticleSystem::Emit(int count) {
    // Room is what the limit leaves after the live particles: with a limit of 100 and 95 alive,
    // Emit(10) adds 5. If maxParticles was lowered below the live count, room is negative, and
    // then nothing is added or removed.
    int room = std::min(std::max(0, maxParticles), kParticleCap) - int(particles_.size());
    count = std::min(count, room);
    for (int i = 0; i < count; ++i) {
        Particle p;
        // The square root spreads particles evenly over the disc's area; a plain random radius
        // would crowd the centre. A zero radius skips this draw, which shifts the random numbers
        // that follow, so with a fixed seed the order and number of draws here decide the look of
        // the effect.
        float r = shapeRadius > 0 ? shapeRadius * std::sqrt(Rand01()) : 0.0f;
        float at = Rand01() * 360.0f * Deg2Rad;
        p.position = {r * std::cos(at), r * std::sin(at)};
        float half = std::clamp(shapeAngle, 0.0f, 180.0f);
        // 90 degrees is straight up and half is the spread to either side: shapeAngle 25 gives
        // directions from 65 to 115 degrees, and 180 covers the full circle.
        float dir = (90.0f + (Rand01() * 2 - 1) * half) * Deg2Rad;
        float speed = Pick(startSpeed);
        p.velocity = {speed * std::cos(dir), speed * std::sin(dir)};
        p.rotation = Pick(startRotation);
        p.size = Pick(startSize);
        p.color = startColor;
        // The lower bound keeps lifetime above zero, because OnPopulateMesh divides age by it.
        p.lifetime = std::max(1e-4f, Pick(startLifetime));
        particles_.push_back(p);
    }
    if (count > 0) SetVerticesDirty();
}

// --- Simulation ---

void ParticleSystem::Step(float dt) {
    // Paused freezes everything, while a stopped system still goes on as long as it has live
    // particles, so they fade out naturally.
    if (state_ == State::Paused) return;
    if (state_ == State::Stopped && particles_.empty()) return;
    Advance(std::isfinite(dt) ? std::max(0.0f, dt) : 0.0f);
}

// The span includes from but not to, so that a burst on a frame boundary fires once: with frames
// 0..0.5 and 0.5..1, a burst at 0.5 belongs to the second. includeTo closes the span at the end of
// a one-shot run, where no later frame would pick up a burst at exactly that time.
void ParticleSystem::EmitOver(float from, float to, bool includeTo) {
    for (const auto& b : bursts)
        if (b.time >= from && (b.time < to || (includeTo && b.time <= to))) Emit(b.count);
}

void ParticleSystem::Advance(float dt) {
    // Existing particles age and move first, in short steps so gravity and lifetimes stay close to a smooth
    // run on long frames; those born in this frame start at age 0.
    if (!particles_.empty()) {
        // The frame is split into equal steps: 0.05 s gives ceil(1.5) = 2 steps of 0.025 s. Even a
        // zero dt gives one step, which keeps the division below valid.
        int n = std::clamp(int(std::ceil(dt / kMaxStep)), 1, kMaxCycles);
        float step = dt / float(n);
        for (int i = 0; i < n && !particles_.empty(); ++i) {
            for (auto& p : particles_) {
                p.age += step;
                // Velocity changes before position, so each move already uses the step's new
                // speed. Swapping the two lines would alter every trajectory.
                p.velocity.y -= gravity * step;
                p.position += p.velocity * step;
            }
            // Removal happens inside the step loop, so a particle stops moving in the step where
            // it expires, and the loop ends early once none are left.
            std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
        }
        SetVerticesDirty();
    }
    // A stopped system gets this far only to age its remaining particles; it must not emit or move
    // its clock.
    if (state_ != State::Playing) return;
    if (emitting_) {
        // The lower bound keeps the cycle length above zero, since the loop below subtracts it and
        // fmod divides by it.
        float d = std::max(duration, 1e-3f);
        float from = time_, to = time_ + dt;
        float rateTime = dt;
        if (looping) {
            int cycles = 0;
            // Each pass finishes one cycle. With duration 1, time 0.9 and dt 0.3, the bursts in
            // 0.9..1 fire first, then those in 0..0.2, and the clock ends at 0.2.
            while (to >= d && cycles++ < kMaxCycles) {
                EmitOver(from, d, false);
                from = 0;
                to -= d;
            }
            // Reached only when the cycle limit cut the loop short. The bursts of the cycles left
            // over are dropped, and the clock is brought back inside the duration.
            if (to >= d) to = std::fmod(to, d);
            EmitOver(from, to, false);
            time_ = to;
        } else {
            bool ends = to >= d;
            if (ends) {
                // Continuous emission stops at the end of the run: with duration 1, time 0.9 and
                // dt 0.3, only 0.1 s counts towards the rate.
                rateTime = std::max(0.0f, d - from);
                to = d;
            }
            EmitOver(from, to, ends);
            time_ = to;
            // The state stays Playing after emission ends, so the last particles live out their
            // time before the system stops.
            if (ends) emitting_ = false;
        }
        // Capped, so an absurd rate or frame cannot overflow the count (Emit caps it further).
        emitCarry_ = std::min(emitCarry_ + std::max(0.0f, rateOverTime) * rateTime, float(kParticleCap));
        // A hair of slack, so 20 a second for half a second gives 10 despite float sums.
        int n = int(emitCarry_ + 1e-4f);
        if (n > 0) {
            // The fraction carries over to later frames: 20 a second at 60 frames a second adds
            // about 0.333 per frame, so one particle appears every third frame. The slack can
            // round n up past the carry, hence the floor at 0. Particles that Emit has no room for
            // are lost, not postponed, because the carry has already been reduced.
            emitCarry_ = std::max(0.0f, emitCarry_ - float(n));
            Emit(n);
        }
    }
    // A finished one-shot effect stops once its last particle is gone.
    if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

// --- Drawing ---

const Texture* ParticleSystem::mainTexture() const {
    // A sprite without a texture falls back to the dot. OnPopulateMesh tests the same condition,
    // so the UV rectangle always fits the texture returned here.
    if (sprite_ && sprite_->texture) return sprite_->texture.get();
    return &DefaultDot();
}

// Draws from the particle list as it stands, so code that changes particles has to call
// SetVerticesDirty for the change to show.
void ParticleSystem::OnPopulateMesh(UIMesh& mesh) const {
    mesh.Clear();
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    if (sprite_ && sprite_->texture) {
        uvMin = sprite_->uvMin();
        uvMax = sprite_->uvMax();
    }
    const Color tint = drawColor();
    for (const auto& p : particles_) {
        float t = Clamp01(p.age / p.lifetime);
        // This is half the side length: size 10 with a lifetime scale going from 1 to 0 gives 2.5
        // at mid-life. Particles scaled to zero or below are skipped.
        float half = p.size * Lerp(sizeOverLifetimeStart, sizeOverLifetimeEnd, t) * 0.5f;
        if (half <= 0) continue;
        // The graphic's tint, the particle's own colour and the lifetime colour multiply, so a
        // zero alpha in one of them hides the particle.
        Color c = tint * p.color * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
        if (c.a <= 0) continue;
        float r = p.rotation * Deg2Rad;
        // Both values are already scaled by the half size, so the corners need only sums. At
        // rotation 0, sn is 0 and the first corner is (-half, -half) from the centre; positive
        // angles turn counter-clockwise with y up.
        float cs = std::cos(r) * half, sn = std::sin(r) * half;
        // Corners bottom-left, top-left, top-right, bottom-right of the rotated square.
        Vector2 corners[4] = {
            {p.position.x - cs + sn, p.position.y - sn - cs},
            {p.position.x - cs - sn, p.position.y - sn + cs},
            {p.position.x + cs - sn, p.position.y + sn + cs},
            {p.position.x + cs + sn, p.position.y + sn - cs},
        };
        mesh.AddQuad(corners, uvMin, uvMax, c);
    }
}

// --- Templates ---

namespace {
using PS = ParticleSystem;
// Each entry reports a bad value through the media reader, which names the system.
media_detail::JsonReader ReaderOf(const PS& p, const nlohmann::json& in) {
    // The reader keeps a reference to the JSON, so it is made for a single call and must not
    // outlive it.
    return media_detail::JsonReader(in, "ParticleSystem on \"" + (p.gameObject() ? p.gameObject()->Path() : std::string()) + "\"");
}
// The lambdas keep the key as a bare pointer and live in a static list, so keys must be string
// literals or otherwise last as long as the program. The same holds for Flag and Range.
void Number(PropertyList<PS>& list, const char* key, float PS::*field, float lo = -1e30f, float hi = 1e30f) {
    list.Custom(
        key, [key, field](const PS& p, nlohmann::json& out, const TemplateContext&) { out[key] = p.*field; },
        [key, field, lo, hi](PS& p, const nlohmann::json& in, TemplateContext&) { ReaderOf(p, in).Number(key, p.*field, lo, hi); });
}
void Flag(PropertyList<PS>& list, const char* key, bool PS::*field) {
    list.Custom(
        key, [key, field](const PS& p, nlohmann::json& out, const TemplateContext&) { out[key] = p.*field; },
        [key, field](PS& p, const nlohmann::json& in, TemplateContext&) { ReaderOf(p, in).Bool(key, p.*field); });
}
void Range(PropertyList<PS>& list, const char* key, ParticleRange PS::*field) {
    list.Custom(
        key,
        [key, field](const PS& p, nlohmann::json& out, const TemplateContext&) {
            // A range with equal ends is written as a single number, which the reader below turns
            // back into two equal ends.
            out[key] = media_detail::RangeToJson((p.*field).min, (p.*field).max);
        },
        [key, field](PS& p, const nlohmann::json& in, TemplateContext&) {
            ReaderOf(p, in).Range(key, (p.*field).min, (p.*field).max);
        });
}
}  // namespace

const PropertyList<ParticleSystem>& ParticleSystem::Fields() {
    // Built once and shared by all systems. The entries take the system as a parameter and must
    // not hold state of their own.
    static const PropertyList<PS> list =
        PropertyList<PS>(Graphic::Fields())
            // A particle system never catches a tap unless the template asks for it.
            .Custom("", nullptr,
                    [](PS& p, const nlohmann::json& in, TemplateContext&) {
                        if (!in.contains("raycastTarget")) p.SetRaycastTarget(false);
                    })
            .With([](auto& l) { Number(l, "duration", &PS::duration, 0.001f); })
            .With([](auto& l) { Flag(l, "looping", &PS::looping); })
            .With([](auto& l) { Flag(l, "playOnAwake", &PS::playOnAwake); })
            .With([](auto& l) { Range(l, "startLifetime", &PS::startLifetime); })
            .With([](auto& l) { Range(l, "startSpeed", &PS::startSpeed); })
            .With([](auto& l) { Range(l, "startSize", &PS::startSize); })
            .With([](auto& l) { Range(l, "startRotation", &PS::startRotation); })
            .Custom("startColor",
                    [](const PS& p, nlohmann::json& out, const TemplateContext&) {
                        out["startColor"] = media_detail::ColorToJson(p.startColor);
                    },
                    [](PS& p, const nlohmann::json& in, TemplateContext&) { ReaderOf(p, in).ColorValue("startColor", p.startColor); })
            .With([](auto& l) { Number(l, "gravity", &PS::gravity); })
            .Custom("maxParticles",
                    [](const PS& p, nlohmann::json& out, const TemplateContext&) { out["maxParticles"] = p.maxParticles; },
                    [](PS& p, const nlohmann::json& in, TemplateContext&) {
                        // The reader works on floats, so the count makes a detour through one.
                        // Capping before the cast keeps a huge value from overflowing int, and
                        // fractions are cut off: 12.7 becomes 12.
                        float maxP = float(p.maxParticles);
                        ReaderOf(p, in).Number("maxParticles", maxP, 0);
                        p.maxParticles = int(std::min(maxP, float(kParticleCap)));
                    })
            .With([](auto& l) { Number(l, "rateOverTime", &PS::rateOverTime, 0); })
            .Custom("bursts",
                    [](const PS& p, nlohmann::json& out, const TemplateContext&) {
                        auto& bs = out["bursts"] = nlohmann::json::array();
                        for (const auto& b : p.bursts) bs.push_back({{"time", b.time}, {"count", b.count}});
                    },
                    [](PS& p, const nlohmann::json& in, TemplateContext&) {
                        auto b = in.find("bursts");
                        if (b == in.end()) return;
                        // The template's list replaces the current bursts instead of adding to
                        // them. Clearing comes before the form check, so a value that is not an
                        // array leaves the system with no bursts.
                        p.bursts.clear();
                        if (!b->is_array()) {
                            ReaderOf(p, in).Bad("bursts", "is not an array");
                            return;
                        }
                        for (const auto& bj : *b) {
                            if (!bj.is_object() || !bj.contains("time") || !bj["time"].is_number() || !bj.contains("count") ||
                                !bj["count"].is_number()) {
                                ReaderOf(p, in).Bad("bursts", "holds an entry without a numeric \"time\" and \"count\"");
                                // Only the faulty entry is skipped; valid ones before and after it
                                // are kept.
                                continue;
                            }
                            ParticleBurst pb;
                            // A negative time becomes 0, so the burst fires at the start of the
                            // run, and a negative count becomes 0.
                            pb.time = std::max(0.0f, bj["time"].get<float>());
                            pb.count = std::clamp(bj["count"].get<int>(), 0, kParticleCap);
                            p.bursts.push_back(pb);
                        }
                    })
            .With([](auto& l) { Number(l, "shapeAngle", &PS::shapeAngle, 0, 180); })
            .With([](auto& l) { Number(l, "shapeRadius", &PS::shapeRadius, 0); })
            .Custom("sizeOverLifetime",
                    [](const PS& p, nlohmann::json& out, const TemplateContext&) {
                        out["sizeOverLifetime"] = {p.sizeOverLifetimeStart, p.sizeOverLifetimeEnd};
                    },
                    [](PS& p, const nlohmann::json& in, TemplateContext&) {
                        // A single number sets both ends, which keeps the scale constant over the
                        // lifetime.
                        ReaderOf(p, in).Range("sizeOverLifetime", p.sizeOverLifetimeStart, p.sizeOverLifetimeEnd);
                    })
            .Custom("colorOverLifetime",
                    [](const PS& p, nlohmann::json& out, const TemplateContext&) {
                        out["colorOverLifetime"] = {media_detail::ColorToJson(p.colorOverLifetimeStart),
                                                    media_detail::ColorToJson(p.colorOverLifetimeEnd)};
                    },
                    [](PS& p, const nlohmann::json& in, TemplateContext&) {
                        auto c = in.find("colorOverLifetime");
                        if (c == in.end()) return;
                        // Both colours are parsed into temporaries first, so the gradient changes
                        // as a pair or not at all.
                        Color a, b;
                        if (c->is_array() && c->size() == 2 && media_detail::ParseColor((*c)[0], a) &&
                            media_detail::ParseColor((*c)[1], b)) {
                            p.colorOverLifetimeStart = a;
                            p.colorOverLifetimeEnd = b;
                        } else {
                            ReaderOf(p, in).Bad("colorOverLifetime", "is not [start colour, end colour]");
                        }
                    })
            .Custom("randomSeed",
                    [](const PS& p, nlohmann::json& out, const TemplateContext&) {
                        // The seed is written only when it is fixed, so a template without the key
                        // leaves automatic seeding as it is.
                        if (!p.autoRandomSeed) out["randomSeed"] = p.randomSeed;
                    },
                    [](PS& p, const nlohmann::json& in, TemplateContext&) {
                        auto s = in.find("randomSeed");
                        if (s == in.end()) return;
                        // The type test comes first, so the integer reads run only on whole
                        // numbers; 1.5 or "7" is reported instead. An accepted seed also turns
                        // automatic seeding off, as Reseed would otherwise ignore it.
                        if (s->is_number_integer() && s->get<std::int64_t>() >= 0 && s->get<std::int64_t>() <= 0xFFFFFFFFll) {
                            p.autoRandomSeed = false;
                            p.randomSeed = std::uint32_t(s->get<std::int64_t>());
                        } else {
                            ReaderOf(p, in).Bad("randomSeed", "is not a whole number from 0 to 4294967295");
                        }
                    })
            .Custom("sprite",
                    [](const PS& p, nlohmann::json& out, const TemplateContext&) {
                        if (p.sprite_) uiprops::WriteSprite(out, "sprite", p.sprite_, p.spritePath_);
                    },
                    [](PS& p, const nlohmann::json& in, TemplateContext& ctx) {
                        if (!in.contains("sprite")) return;
                        std::shared_ptr<Sprite> sp;
                        std::string path;
                        // The sprite and its path are replaced together, and only when a sprite
                        // was really found. An explicit null keeps the current sprite without an
                        // error.
                        if (uiprops::ReadSprite(in, "sprite", sp, path, ctx) && sp) {
                            p.sprite_ = std::move(sp);
                            p.spritePath_ = std::move(path);
                            p.SetVerticesDirty();
                        } else if (!in["sprite"].is_null()) {
                            ReaderOf(p, in).Bad("sprite", "names no sprite");
                        }
                    });
    return list;
}
const PropertyListBase* ParticleSystem::Properties() const { return &Fields(); }

}  // namespace engine
