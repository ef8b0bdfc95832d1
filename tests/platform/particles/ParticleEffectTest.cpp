/*
 * Checks particle effects by stepping a world in frames of 0.1 s and looking at the live
 * particles: how many there are, where they are and how fast they move. Effects are made inactive,
 * set up, then activated, which starts them unless playOnAwake is off; such effects are fed by
 * Emit, so that a test knows exactly what is in flight. Collisions need no physics: the particle
 * system asks a query function for hits, and the fixture supplies one that knows a single flat
 * ground. HitLog components record who was told of a hit, and the last test sets the fields from
 * scene JSON.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "../media/SceneJson.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/particles/ParticleTypes.h"
#include "platform/scene/World.h"

namespace {

// Writes down the particle hits its object takes part in.
class HitLog : public Component {
public:
    // Keeps the name of the other side: the ground's log gets the effect's object and the effect's
    // log gets the ground.
    void OnParticleHit(SceneObject& other) override { hits.push_back(other.Name()); }
    std::vector<std::string> hits;
};

class ParticleEffectTest : public ::testing::Test {
protected:
    ParticleEffectTest() {
        RegisterParticleTypes();
        particles = &world.AddSubsystem(std::make_unique<ParticleSystem>());
    }
    // Frames of 0.1 s.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) world.Frame(0.1);
    }
    ParticleEffect& Make(const char* name = "Fountain") {
        SceneObject& o = world.CreateObject(name);
        // Inactive until the test has set its fields; otherwise the effect would start playing
        // with the defaults. The fixed seed makes the random directions the same on every run.
        o.SetActive(false);
        auto& e = o.AddComponent<ParticleEffect>();
        e.randomSeed = 7;
        e.startLifetime = 1;
        return e;
    }
    // The ground: the plane y = 0, on layer 0, hit by anything that crosses it going down.
    void AddGround(SceneObject& ground) {
        // The query holds the ground by reference, so the object has to outlive its use.
        particles->SetCollisionQuery([&ground](const ParticleRay& r) -> std::optional<ParticleHit> {
            // No hit when the layer is masked out, when the particle starts below touching height,
            // or when it ends at or above it. One rising from exactly touching height therefore
            // does not hit again.
            if (!r.mask.Contains(ground.Layer()) || r.from.y < r.radius || r.to.y >= r.radius)
                return std::nullopt;
            // The part of the step travelled before touching. From 0.5 to -0.5 with radius 0.1 it
            // is 0.4 / 1.0 = 0.4, which puts the centre at y = 0.1. The test above guarantees
            // from.y > to.y, so the divisor is positive.
            const float f = (r.from.y - r.radius) / (r.from.y - r.to.y);
            return ParticleHit{&ground, r.from + (r.to - r.from) * f, Vector3(0, 1, 0)};
        });
    }

    World world;
    ParticleSystem* particles = nullptr;
};

TEST_F(ParticleEffectTest, EmitsAtItsRateAndParticlesDieAtTheirLifetime) {
    ParticleEffect& e = Make();
    e.emissionRate = 10;
    e.GetObject().SetActive(true);
    EXPECT_TRUE(e.IsPlaying()) << "plays on awake";
    // 10 a second over 0.1 s is one particle a frame, ten in the first second.
    Run(10);
    EXPECT_EQ(e.Particles().size(), 10u);
    Run(10);
    EXPECT_EQ(e.Particles().size(), 10u) << "as many die as are born";
    for (const Particle& p : e.Particles()) EXPECT_LT(p.age, 1.0f);
}

TEST_F(ParticleEffectTest, BurstsComeOncePerCycleAndAOneCycleEffectEnds) {
    ParticleEffect& e = Make();
    e.emissionRate = 0;
    // Each burst is a time within the cycle and a count.
    e.bursts = {{0, 5}, {0.25f, 2}};
    e.duration = 0.5f;
    e.looping = false;
    e.startLifetime = 0.35f;
    e.GetObject().SetActive(true);
    // The burst at time 0 belongs to the first frame.
    Run(1);
    EXPECT_EQ(e.Particles().size(), 5u);
    // At 0.3 s the burst at 0.25 has come too: 5 + 2.
    Run(2);
    EXPECT_EQ(e.Particles().size(), 7u);
    // At 0.6 s the cycle of 0.5 s is over and the first five have outlived their 0.35 s; only the
    // later two remain.
    Run(3);
    EXPECT_TRUE(e.IsPlaying()) << "its last particles are still in flight";
    EXPECT_EQ(e.Particles().size(), 2u);
    Run(2);
    EXPECT_FALSE(e.IsPlaying());
    EXPECT_FALSE(e.IsAlive());

    e.looping = true;
    // Longer than the second that is run, so no particle dies and the count is a plain sum of
    // bursts: 2 × 7 + 5.
    e.startLifetime = 5;
    e.Play();
    Run(10);  // two cycles of half a second
    EXPECT_EQ(e.Particles().size(), 14u + 5u) << "the third cycle's first burst came at one second";
}

TEST_F(ParticleEffectTest, ParticlesFallUnderScaledGravity) {
    ParticleEffect& e = Make();
    e.playOnAwake = false;
    // With no starting speed and no spread, gravity alone moves the particle.
    e.startSpeed = 0;
    e.shapeRadius = 0;
    e.gravityModifier = 0.5f;
    e.GetObject().SetActive(true);
    e.GetTransform().SetPosition({0, 10, 0});
    e.Emit(1);
    Run(4);
    const Particle& p = e.Particles()[0];
    // Half gravity for four frames: 9.81 × 0.5 × 0.4 = 1.962 m/s downwards.
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f * 0.4f, 1e-4f);
    // Each step adds gravity to the velocity, then moves: 0.1² · g · (1 + 2 + 3 + 4).
    EXPECT_NEAR(p.position.y, 10 - 0.01f * 9.81f * 0.5f * 10, 1e-4f);
}

TEST_F(ParticleEffectTest, PauseFreezesAndStopLetsParticlesLiveOut) {
    ParticleEffect& e = Make();
    e.emissionRate = 20;
    e.GetObject().SetActive(true);
    Run(3);
    // A copy, taken to compare with the live particles after the pause.
    const auto before = e.Particles();
    e.Pause();
    EXPECT_FALSE(e.IsPlaying());
    Run(5);
    ASSERT_EQ(e.Particles().size(), before.size());
    EXPECT_EQ(e.Particles()[0].position, before[0].position);
    // Play after Pause goes on with the particles already in flight; the count grows from where it
    // was.
    e.Play();
    EXPECT_TRUE(e.IsPlaying());
    Run(1);
    EXPECT_GT(e.Particles().size(), before.size());
    e.Stop();
    // Stop ends playing at once, although particles still fly. An effect that runs out by itself,
    // as in the burst test, counts as playing until its last particle is gone.
    EXPECT_FALSE(e.IsPlaying());
    EXPECT_TRUE(e.IsAlive());
    const size_t flying = e.Particles().size();
    Run(1);
    EXPECT_LE(e.Particles().size(), flying) << "no more are emitted";
    // One more second, the full lifetime, so even the youngest particle has died.
    Run(10);
    EXPECT_FALSE(e.IsAlive());
}

TEST_F(ParticleEffectTest, ConeAndSphereShapesKeepTheirBounds) {
    ParticleEffect& cone = Make("Cone");
    cone.playOnAwake = false;
    cone.shapeAngle = 20;
    cone.shapeRadius = 0.5f;
    cone.GetObject().SetActive(true);
    cone.GetTransform().SetEulerAngles({-90, 0, 0});  // forward turned up
    // No frame is run after Emit, so the particles are seen exactly as they were born.
    cone.Emit(200);
    for (const Particle& p : cone.Particles()) {
        const float angle =
            glm::degrees(std::acos(glm::dot(glm::normalize(p.velocity), Vector3(0, 1, 0))));
        ASSERT_LE(angle, 20.01f);
        // 5 is the start speed of an effect that sets none.
        ASSERT_NEAR(glm::length(p.velocity), 5.0f, 1e-4f);
        ASSERT_LE(glm::length(p.position), 0.5f + 1e-5f);
        ASSERT_NEAR(p.position.y, 0.0f, 1e-5f) << "they start on the cone's base";
    }

    ParticleEffect& sphere = Make("Sphere");
    sphere.playOnAwake = false;
    sphere.shape = ParticleShape::Sphere;
    sphere.shapeRadius = 2;
    sphere.GetObject().SetActive(true);
    sphere.Emit(200);
    // Starts at the highest y a unit vector can have, so any direction lowers it.
    float lowest = 1;
    for (const Particle& p : sphere.Particles()) {
        ASSERT_LE(glm::length(p.position), 2.0f + 1e-5f);
        lowest = std::min(lowest, glm::normalize(p.velocity).y);
    }
    EXPECT_LT(lowest, -0.5f) << "a sphere emits every way";
}

TEST_F(ParticleEffectTest, SameSeedSameParticles) {
    ParticleEffect& a = Make("A");
    ParticleEffect& b = Make("B");
    // Both start before the same first frame and so go through the same steps.
    for (ParticleEffect* e : {&a, &b}) e->GetObject().SetActive(true);
    Run(5);
    ASSERT_EQ(a.Particles().size(), b.Particles().size());
    for (size_t i = 0; i < a.Particles().size(); ++i)
        EXPECT_EQ(a.Particles()[i].velocity, b.Particles()[i].velocity);
}

TEST_F(ParticleEffectTest, HitsReachBothSidesOncePerFrame) {
    SceneObject& ground = world.CreateObject("Ground");
    auto& groundLog = ground.AddComponent<HitLog>();
    AddGround(ground);
    ParticleEffect& e = Make("Fire");
    auto& fireLog = e.GetObject().AddComponent<HitLog>();
    e.collision = true;
    e.sendCollisionMessages = true;
    e.playOnAwake = false;
    e.startSpeed = 10;
    // The collision radius is half the size, 0.1.
    e.startSize = 0.2f;
    e.bounce = 0.5f;
    // Without angle or radius all three particles share one path and meet the ground in the same
    // frame, which is what the single call is checked against.
    e.shapeAngle = 0;
    e.shapeRadius = 0;
    e.GetObject().SetActive(true);
    e.GetTransform().SetPosition({0, 1.5f, 0});
    e.GetTransform().SetEulerAngles({90, 0, 0});  // pointing down
    e.Emit(3);
    Run(1);  // from 1.5 down to 0.5
    EXPECT_TRUE(groundLog.hits.empty());
    Run(1);  // meets the ground at 0.1, its radius
    EXPECT_EQ(groundLog.hits, (std::vector<std::string>{"Fire"})) << "three particles, one call";
    EXPECT_EQ(fireLog.hits, (std::vector<std::string>{"Ground"}));
    // The step ends at the point of contact; the rest of the frame's movement is not made up for.
    // The speed of 10 down becomes 5 up.
    const Particle& p = e.Particles()[0];
    EXPECT_NEAR(p.position.y, 0.1f, 1e-4f);
    EXPECT_NEAR(p.velocity.y, 5.0f, 1e-4f) << "bounced with half its speed";
    Run(1);
    EXPECT_EQ(groundLog.hits.size(), 1u) << "flying up again, no more hits";
}

TEST_F(ParticleEffectTest, MaskAndMessageSwitchDecideWhoHears) {
    SceneObject& ground = world.CreateObject("Ground");
    auto& groundLog = ground.AddComponent<HitLog>();
    AddGround(ground);
    ParticleEffect& e = Make("Fire");
    e.collision = true;
    e.playOnAwake = false;
    e.startSpeed = 10;
    e.shapeAngle = 0;
    e.shapeRadius = 0;
    e.GetObject().SetActive(true);
    e.GetTransform().SetPosition({0, 1, 0});
    e.GetTransform().SetEulerAngles({90, 0, 0});
    e.Emit(1);
    // At 10 m/s the particle covers its 1 m in the first frame, so two frames are enough to see it
    // bounce.
    Run(2);
    EXPECT_TRUE(groundLog.hits.empty())
        << "without collision messages the particle bounces silently";
    EXPECT_GT(e.Particles()[0].velocity.y, 0.0f);

    e.sendCollisionMessages = true;
    // With an empty mask the ground's layer is never contained, and the query answers with no hit.
    e.collidesWith = LayerMask::None();
    // Removes the bounced particle, so that index 0 below is the newly emitted one.
    e.Clear();
    e.Emit(1);
    Run(3);
    EXPECT_TRUE(groundLog.hits.empty());
    EXPECT_LT(e.Particles()[0].position.y, 0.0f) << "a masked-out layer is passed through";
}

TEST_F(ParticleEffectTest, SceneSetsFieldsByName) {
    auto errors =
        BuildScene(world, nlohmann::json::parse(R"({"objects": [{"name": "Wake", "components": [
        {"type": "ParticleEffect", "playOnAwake": false, "looping": false, "duration": 2, "startLifetime": 0.5,
         "startSpeed": 3, "startSize": 0.3, "gravityModifier": 1, "emissionRate": 40,
         "bursts": [{"time": 0.5, "count": 12}], "maxParticles": 50, "shape": "Sphere", "shapeAngle": 10,
         "shapeRadius": 0.2, "collision": true, "collidesWith": ["Default"], "bounce": 0.2, "lifetimeLoss": 1,
         "sendCollisionMessages": true, "randomSeed": 3}]}]})"));
    ASSERT_TRUE(errors.empty()) << JoinErrors(errors);
    auto* e = world.Find("Wake")->GetComponent<ParticleEffect>();
    EXPECT_FALSE(e->IsPlaying());
    EXPECT_EQ(e->shape, ParticleShape::Sphere);
    ASSERT_EQ(e->bursts.size(), 1u);
    EXPECT_EQ(e->bursts[0].count, 12);
    // The mask has one bit for each layer; "Default" is layer 0, hence the value 1.
    EXPECT_EQ(e->collidesWith.bits, 1u);
    EXPECT_FLOAT_EQ(e->lifetimeLoss, 1.0f);
    EXPECT_EQ(e->maxParticles, 50);

    auto bad =
        BuildScene(world, nlohmann::json::parse(R"({"objects": [{"name": "Wake", "components": [
        {"type": "ParticleEffect", "shape": "Box", "bursts": [{"time": 0, "amount": 3}]}]}]})"));
    // One bad field does not hide the other. The order is fixed as well: the burst comes first,
    // though the text gives the shape before it.
    ASSERT_EQ(bad.size(), 2u);
    EXPECT_EQ(bad[0].place, "/objects/0/components/0/bursts/0/amount");
    EXPECT_EQ(bad[1].place, "/objects/0/components/0/shape");
}

}  // namespace
