/*
 * Fires one particle along +z through a trigger box and on to a solid box, then compares the names
 * that each box's Struck component recorded. The solid box must list the emitter once and the
 * trigger must list nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "platform/scene/World.h"

namespace {

class Struck : public Component {
public:
    void OnParticleHit(SceneObject& other) override { hits.push_back(other.Name()); }
    std::vector<std::string> hits;
};

}  // namespace

// Particles of the running game collide with physics colliders and pass through volumes.
TEST(ParticlePhysics, ParticlesHitSolidCollidersThroughVolumes) {
    RegisterEngineTypes();
    World world;
    InstallEngineSubsystems(world);
    SceneObject& wall = world.CreateObject("Wall");
    wall.GetTransform().SetPosition({0, 0, 5});
    wall.AddComponent<BoxCollider>();
    auto& wallLog = wall.AddComponent<Struck>();
    SceneObject& fog = world.CreateObject("Fog");
    fog.GetTransform().SetPosition({0, 0, 2.5f});
    auto& fogBox = fog.AddComponent<BoxCollider>();
    fogBox.SetTrigger(true);
    auto& fogLog = fog.AddComponent<Struck>();

    SceneObject& gun = world.CreateObject("Sparks");
    // The object stays inactive while the fields are set, so it comes alive fully configured; with
    // playOnAwake off, the particle comes from Emit.
    gun.SetActive(false);
    auto& e = gun.AddComponent<ParticleEffect>();
    e.collision = true;
    e.sendCollisionMessages = true;
    e.playOnAwake = false;
    e.startSpeed = 20;
    e.startSize = 0.1f;
    e.startLifetime = 2;
    e.shapeAngle = 0;
    e.shapeRadius = 0;
    gun.SetActive(true);
    e.Emit(1);
    // Half a second at speed 20 covers 10 m, twice the way to the wall, within the 2 s lifetime.
    for (int i = 0; i < 30; ++i) world.Frame(1.0 / 60);
    EXPECT_EQ(wallLog.hits, (std::vector<std::string>{"Sparks"}));
    EXPECT_TRUE(fogLog.hits.empty());
}
