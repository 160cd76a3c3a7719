#pragma once
// ParticleSystem: a small emitter of sprite particles drawn among the UI graphics (in hierarchy order, like
// any Graphic). Particles live in the system's local space, in canvas units. The simulation steps after
// LateUpdate on scaled time and draws its randoms from a private generator seeded from engine::Random at each
// start (one draw), or from `randomSeed` when autoRandomSeed is off, so runs are repeatable.
//
// States: stopped -> Play -> playing (emitting; a non-looping system stops emitting after `duration` and
// stays playing until its last particle dies) -> Stop -> stopped (live particles finish their lives).
// Clear removes the particles at once; Restart clears, rewinds to time 0 and plays.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

// A value drawn uniformly between two constants (equal for a constant).
struct ParticleRange {
    float min = 0, max = 0;
    constexpr ParticleRange() = default;
    constexpr ParticleRange(float v) : min(v), max(v) {}
    constexpr ParticleRange(float a, float b) : min(a), max(b) {}
};

struct ParticleBurst {
    float time = 0;  // seconds into each cycle
    int count = 10;
};

struct Particle {
    Vector2 position;  // local space
    Vector2 velocity;  // units per second
    float rotation = 0;  // degrees
    float size = 1;      // start size, units
    Color color;         // start colour
    float age = 0;
    float lifetime = 1;
};

class ParticleSystem : public Graphic {
public:
    ParticleSystem();
    ~ParticleSystem() override;
    std::string_view TypeName() const override { return "ParticleSystem"; }

    // --- Main ---
    float duration = 1;            // seconds of one emission cycle
    bool looping = true;
    bool playOnAwake = true;       // plays when enabled
    ParticleRange startLifetime{1};
    ParticleRange startSpeed{100};   // units per second
    ParticleRange startSize{20};     // units
    ParticleRange startRotation{0};  // degrees
    Color startColor = Color::white();
    float gravity = 0;             // units per second squared, towards the system's local -y
    int maxParticles = 1000;

    // --- Emission ---
    float rateOverTime = 10;       // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // --- Shape: particles start in a disc of `shapeRadius` and fly within `shapeAngle` degrees of local +y ---
    float shapeAngle = 25;         // half-angle; 180 sends them every way
    float shapeRadius = 0;

    // --- Over the lifetime: multipliers from birth to death ---
    float sizeOverLifetimeStart = 1, sizeOverLifetimeEnd = 1;
    Color colorOverLifetimeStart = Color::white(), colorOverLifetimeEnd = Color::white();

    // --- Randoms ---
    bool autoRandomSeed = true;
    std::uint32_t randomSeed = 0;

    // --- Look: the sprite each particle shows; none draws a soft round dot ---
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> s);

    // --- Control (withChildren: the particle systems of the whole subtree, as effect templates nest them) ---
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Clears, rewinds to time 0 and plays.
    void Restart(bool withChildren = true);
    // Runs the simulation `t` seconds ahead at once (from time 0 with nothing alive when `restart`), then
    // leaves the system paused, as a preview would.
    void Simulate(float t, bool withChildren = true, bool restart = true);
    // Emits `count` particles now, whatever the state.
    void Emit(int count);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    bool isEmitting() const { return state_ == State::Playing && emitting_; }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Seconds into the current cycle.
    float time() const { return time_; }

    // --- Frame loop ---
    void Step(float dt);

    const Texture* mainTexture() const override;
    void OnPopulateMesh(UIMesh& mesh) const override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The template properties (engine/core/Properties.h).
    static const PropertyList<ParticleSystem>& Fields();
    const PropertyListBase* Properties() const override;

private:
    enum class State { Stopped, Playing, Paused };
    template <class F>
    void ForEach(bool withChildren, F f);
    void PlaySelf();
    void StopSelf();
    void ClearSelf();
    void Reseed();
    void Advance(float dt);  // one simulation step, whatever the state
    void EmitOver(float from, float to, bool includeTo);
    float Rand01();
    float Pick(const ParticleRange& r) { return r.min + (r.max - r.min) * Rand01(); }
    void Register();

    State state_ = State::Stopped;
    bool emitting_ = false;
    float time_ = 0;
    float emitCarry_ = 0;  // fractional particles owed by the rate
    std::uint64_t rng_ = 0x9E3779B97F4A7C15ull;
    std::vector<Particle> particles_;
    std::shared_ptr<Sprite> sprite_;
    std::string spritePath_;
    bool registered_ = false;
};

}  // namespace engine
