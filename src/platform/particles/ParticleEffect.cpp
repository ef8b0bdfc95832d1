/*
 * Runs one effect's emission clock and moves its particles. Simulate is the step: it ages and
 * flies the particles already there, erases the expired, then turns the elapsed time into bursts
 * and a steady rate, both of which end in EmitOne. Fly asks the collision query and reports struck
 * objects through the caller's list. Play, Pause and Stop set the flags that Simulate reads. All
 * random draws advance one state seeded in OnCreate, so changing their order changes what a given
 * seed produces.
 */
#include "platform/particles/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/particles/ParticleSystem.h"
#include "platform/scene/Reflector.h"
#include "platform/scene/SceneObject.h"

namespace {
// Effects without a seed of their own take the next of this sequence, so every run that makes
// the same effects in the same order sees the same particles.
uint64_t nextSeed = 1;
// More cycles than this in one step means a runaway duration; the rest of its bursts are skipped.
constexpr int kMaxCyclesPerStep = 64;
}  // namespace

// Keys missing from the object leave their fields in `out` as they were.
void FieldCodec<ParticleBurst>::Read(const nlohmann::json& j, ParticleBurst& out,
                                     LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a burst {time, count}");
    for (auto it = j.begin(); it != j.end(); ++it) {
        LoadContext::Scope s(ctx, it.key());
        if (it.key() == "time")
            FieldCodec<float>::Read(it.value(), out.time, ctx);
        else if (it.key() == "count")
            FieldCodec<int>::Read(it.value(), out.count, ctx);
        else
            ctx.Fail("unknown burst key");
    }
}

void ParticleEffect::Reflect(Reflector<ParticleEffect>& r) {
    r.Field("playOnAwake", &ParticleEffect::playOnAwake)
        .Field("looping", &ParticleEffect::looping)
        .Field("duration", &ParticleEffect::duration)
        .Field("startLifetime", &ParticleEffect::startLifetime)
        .Field("startSpeed", &ParticleEffect::startSpeed)
        .Field("startSize", &ParticleEffect::startSize)
        .Field("gravityModifier", &ParticleEffect::gravityModifier)
        .Field("emissionRate", &ParticleEffect::emissionRate)
        .Field("bursts", &ParticleEffect::bursts)
        .Field("maxParticles", &ParticleEffect::maxParticles)
        .Field("shape", &ParticleEffect::shape)
        .Field("shapeAngle", &ParticleEffect::shapeAngle)
        .Field("shapeRadius", &ParticleEffect::shapeRadius)
        .Field("collision", &ParticleEffect::collision)
        .Field("collidesWith", &ParticleEffect::collidesWith)
        .Field("bounce", &ParticleEffect::bounce)
        .Field("lifetimeLoss", &ParticleEffect::lifetimeLoss)
        .Field("sendCollisionMessages", &ParticleEffect::sendCollisionMessages)
        .Field("randomSeed", &ParticleEffect::randomSeed);
    r.Method("Play", &ParticleEffect::Play)
        .Method("Pause", &ParticleEffect::Pause)
        .Method("Stop", &ParticleEffect::Stop)
        .Method("Clear", &ParticleEffect::Clear)
        .Method("Emit", &ParticleEffect::Emit);
}

void ParticleEffect::OnCreate() {
    // Going through 32 bits keeps a negative seed from being sign-extended: -1 becomes 4294967295.
    rng = randomSeed != 0 ? static_cast<uint64_t>(static_cast<uint32_t>(randomSeed)) : nextSeed++;
}

void ParticleEffect::OnEnable() {
    if (ParticleSystem* system = ParticleSystem::Current()) system->Effects().Add(*this);
    if (playOnAwake) Play();
}

// The flags, the clock and the particles are kept, so an effect enabled again while playing
// carries on mid-cycle.
void ParticleEffect::OnDisable() {
    if (ParticleSystem* system = ParticleSystem::Current()) system->Effects().Remove(*this);
}

void ParticleEffect::Play() {
    // Pause sets this only while playing, so the cycle clock and emission carry still hold and
    // must not be reset.
    if (paused) {
        paused = false;
        return;
    }
    if (playing) return;
    playing = true;
    emitting = true;
    cycleFresh = true;
    cycleTime = 0;
    emitCarry = 0;
}

void ParticleEffect::Pause() {
    if (playing) paused = true;
}

void ParticleEffect::Stop() {
    playing = false;
    // A pause left set would make Simulate return early and freeze the particles in flight.
    paused = false;
    emitting = false;
}

void ParticleEffect::Emit(int count) {
    for (int i = 0; i < count; ++i) EmitOne();
}

float ParticleEffect::Random01() {
    // splitmix64: small, fast and the same on every platform.
    uint64_t z = (rng += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(z >> 40) * (1.0f / 16777216.0f);
}

void ParticleEffect::EmitOne() {
    if (static_cast<int>(particles.size()) >= maxParticles) return;
    constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
    Vector3 offset, direction;
    if (shape == ParticleShape::Cone) {
        // Directions spread evenly over the cap of the cone; start points over its base disc.
        const float cosMax = std::cos(glm::radians(std::clamp(shapeAngle, 0.0f, 90.0f)));
        // An even draw of the cosine gives equal areas of the cap equal chances: at 60 degrees
        // cosMax is 0.5, and a draw of 0.5 gives cosA 0.75.
        const float cosA = 1.0f - Random01() * (1.0f - cosMax);
        const float sinA = std::sqrt(std::max(0.0f, 1.0f - cosA * cosA));
        const float phi = kTau * Random01();
        direction = Vector3(sinA * std::cos(phi), sinA * std::sin(phi), cosA);
        // Area grows with the radius squared, hence the root: a draw of 0.25 lands at half the
        // radius.
        const float rho = shapeRadius * std::sqrt(Random01());
        const float psi = kTau * Random01();
        offset = Vector3(rho * std::cos(psi), rho * std::sin(psi), 0.0f);
    } else {
        const float z = 2.0f * Random01() - 1.0f;
        const float phi = kTau * Random01();
        const float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
        direction = Vector3(s * std::cos(phi), s * std::sin(phi), z);
        // Volume grows with the cube, so here a draw of 0.125 lands at half the radius.
        offset = direction * (shapeRadius * std::cbrt(Random01()));
    }
    const Transform& t = GetTransform();
    Particle p;
    p.position = t.TransformPoint(offset);
    p.velocity = glm::normalize(t.TransformDirection(direction)) * startSpeed;
    p.lifetime = startLifetime;
    p.size = startSize;
    particles.push_back(p);
}

void ParticleEffect::EmitBursts(double from, double to, bool inclusive) {
    for (const ParticleBurst& b : bursts)
        if ((b.time > from || (inclusive && b.time == from)) && b.time <= to) Emit(b.count);
}

void ParticleEffect::Fly(Particle& p, float dt, Vector3 gravity,
                         const ParticleCollisionQuery& query, std::vector<Ref<SceneObject>>& hits) {
    p.velocity += gravity * (gravityModifier * dt);
    const Vector3 to = p.position + p.velocity * dt;
    if (collision && query) {
        if (auto hit = query({p.position, to, p.size * 0.5f, collidesWith})) {
            p.position = hit->point;
            const float into = glm::dot(p.velocity, hit->normal);
            // Only motion into the surface is turned back. Falling at 4 onto a floor with bounce
            // 0.5, `into` is -4 and 6 is added upwards, leaving 2 away from the floor.
            if (into < 0) p.velocity -= hit->normal * (into * (1.0f + bounce));
            p.age += lifetimeLoss * p.lifetime;
            if (sendCollisionMessages && hit->object &&
                std::none_of(hits.begin(), hits.end(),
                             [&](const Ref<SceneObject>& h) { return h == hit->object; }))
                hits.emplace_back(hit->object);
            return;
        }
    }
    p.position = to;
}

void ParticleEffect::Simulate(double seconds, Vector3 gravity, const ParticleCollisionQuery& query,
                              std::vector<Ref<SceneObject>>& hits) {
    if (paused) return;
    const float dt = static_cast<float>(seconds);
    for (Particle& p : particles) {
        p.age += dt;
        if (p.age < p.lifetime) Fly(p, dt, gravity, query, hits);
    }
    // Erasing after the flight lets a hit's lifetime loss count in this same step, and frees room
    // under maxParticles before new particles are emitted.
    std::erase_if(particles, [](const Particle& p) { return p.age >= p.lifetime; });

    // New particles start where they are emitted and fly from the next step.
    if (playing && emitting) {
        double emitSeconds = seconds;
        double from = cycleTime, to = cycleTime + seconds;
        for (int cycles = 0;; ++cycles) {
            // The span excludes its start unless the cycle is fresh, so a burst on a step boundary
            // fires once, while one at time 0 still fires.
            EmitBursts(from, std::min(to, static_cast<double>(duration)), cycleFresh);
            cycleFresh = false;
            if (to < duration || duration <= 0 || cycles >= kMaxCyclesPerStep) break;
            if (!looping) {
                // Only the time up to the cycle's end emits: from 4.75 with a step of 0.5 and
                // duration 5, that is 0.25 seconds.
                emitSeconds -= to - duration;
                emitting = false;
                break;
            }
            // The overshoot opens the next cycle, so looping does not drift with the step length.
            to -= duration;
            from = 0;
            cycleFresh = true;
        }
        cycleTime = to;
        // The fraction carries over: at rate 10 and steps of 0.25 seconds, 2.5 gives 2 particles
        // now and 3 next step. Particles refused at maxParticles are not owed later.
        emitCarry += std::max(0.0f, emissionRate) * emitSeconds;
        const int count = static_cast<int>(std::floor(emitCarry));
        emitCarry -= count;
        Emit(count);
    }
    if (playing && !emitting && particles.empty()) playing = false;
}
