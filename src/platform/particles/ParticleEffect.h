#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/particles/ParticleCollisionQuery.h"
#include "platform/scene/Component.h"
#include "platform/scene/FieldCodec.h"
#include "platform/scene/LayerMask.h"

template <class T>
class Reflector;

enum class ParticleShape { Cone, Sphere };

template <>
struct EnumNames<ParticleShape> {
    static constexpr std::array<std::string_view, 2> names{"Cone", "Sphere"};
};

// A number of particles emitted at once, `time` seconds into each cycle.
struct ParticleBurst {
    float time = 0;
    int count = 0;
};

template <>
struct FieldCodec<ParticleBurst> {
    static void Read(const nlohmann::json& j, ParticleBurst& out, LoadContext& ctx);
};

struct Particle {
    Vector3 position = Vector3Zero();
    Vector3 velocity = Vector3Zero();
    float age = 0;
    float lifetime = 1;
    float size = 1;
};

// A particle effect: simple particles emitted from a cone around the object's forward axis or
// from a sphere, flying with their start speed under gravity until their lifetime ends, in
// world space. Stepped once a frame by the ParticleSystem on the scaled frame time. With
// collision on, particles bounce off colliders of `collidesWith`; with sendCollisionMessages,
// each step that a particle of this effect hits an object calls OnParticleHit once on both
// sides: on the hit object's components with this effect's object, and on this effect's
// components with the hit object.
class ParticleEffect : public Component {
public:
    static void Reflect(Reflector<ParticleEffect>& r);

    bool playOnAwake = true;
    bool looping = true;
    float duration = 5;  // seconds of one emission cycle
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    float gravityModifier = 0;
    float emissionRate = 10;  // particles per second
    std::vector<ParticleBurst> bursts;
    int maxParticles = 1000;
    ParticleShape shape = ParticleShape::Cone;
    float shapeAngle = 25;  // the cone's half-angle, degrees
    float shapeRadius = 1;  // the cone's base or the sphere
    bool collision = false;
    LayerMask collidesWith = LayerMask::All();
    float bounce = 1;        // share of the speed into the surface kept, reversed
    float lifetimeLoss = 0;  // share of its lifetime a particle loses per hit
    bool sendCollisionMessages = false;
    int randomSeed = 0;  // 0: each effect draws its own seed, in the order effects are made

    // Starts a new cycle, or goes on after Pause. Does nothing while playing.
    void Play();
    // Freezes emission and every particle where it is.
    void Pause();
    // Ends emission; the particles in flight live out their lifetime.
    void Stop();
    void Clear() { particles.clear(); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return playing && !paused; }
    bool IsPaused() const { return paused; }
    // Playing, or with particles still in flight.
    bool IsAlive() const { return playing || !particles.empty(); }
    const std::vector<Particle>& Particles() const { return particles; }

    // One step of the ParticleSystem: emission and flight over `seconds`; hit objects are
    // appended to `hits` once each.
    void Simulate(double seconds, Vector3 gravity, const ParticleCollisionQuery& query,
                  std::vector<Ref<SceneObject>>& hits);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    float Random01();
    void EmitOne();
    void EmitBursts(double from, double to, bool inclusive);
    void Fly(Particle& p, float dt, Vector3 gravity, const ParticleCollisionQuery& query,
             std::vector<Ref<SceneObject>>& hits);

    std::vector<Particle> particles;
    bool playing = false;
    bool paused = false;
    bool emitting = false;
    bool cycleFresh = true;
    double cycleTime = 0;
    double emitCarry = 0;
    uint64_t rng = 0;
};
