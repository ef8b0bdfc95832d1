/*
 * Drives rigid bodies through a small physics world and compares their motion with values worked
 * out by hand. A test places a shape, adds a RigidBody, sets forces, velocities or poses, then
 * advances the world with Steps or Seconds; the expected numbers assume a step of 0.02 s. Changes
 * to a body fall into two groups: forces and transform moves wait for the next step, while
 * SetPosition on the body shows up in queries at once. Tests that need exact arithmetic turn
 * gravity off, so nothing but the tested effect changes the velocity.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsTestWorld.h"

namespace {
class RigidBodyTest : public PhysicsTestWorld {};
}  // namespace

TEST_F(RigidBodyTest, FallingBoxComesToRestOnTheFloor) {
    Floor();
    SceneObject& crate = Box("Crate", glm::vec3(0, 3, 0));
    auto& body = crate.AddComponent<RigidBody>();
    // Free fall covers about 1.2 units in half a second, so the crate is near y = 1.8 and still
    // clear of the floor.
    Seconds(0.5);
    EXPECT_LT(crate.GetTransform().Position().y, 2.0f);
    EXPECT_LT(body.Velocity().y, -1.0f);
    Seconds(4);
    // The crate's centre rests half its height above the floor's surface at y = 0.
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_NEAR(glm::length(body.Velocity()), 0.0f, 0.01f);
    EXPECT_TRUE(body.IsSleeping());
    EXPECT_TRUE(warnings.empty());
}

namespace {
// A 2 kg ball with nothing around, no gravity and no drag.
struct Free {
    SceneObject& object;
    RigidBody& body;
};
// The result holds references, so it must not be used after the object is destroyed. Boxes are
// passed in too; the inertia of 0.2 used below holds for the ball alone.
Free FreeBall(SceneObject& o) {
    auto& body = o.AddComponent<RigidBody>();
    body.SetMass(2);
    body.SetUseGravity(false);
    body.SetAngularDrag(0);
    return {o, body};
}
}  // namespace

TEST_F(RigidBodyTest, EachForceModeChangesVelocityByTheTextbookAmount) {
    // Force and Acceleration scale with the step, Force and Impulse divide by the mass: 0.04,
    // 0.08, 2 and 4 in the order listed.
    struct Case {
        ForceMode mode;
        glm::vec3 expected;  // for (4, 0, 0) on 2 kg over one 0.02 s step
    } cases[] = {
        {ForceMode::Force, {4 * 0.02f / 2, 0, 0}},
        {ForceMode::Acceleration, {4 * 0.02f, 0, 0}},
        {ForceMode::Impulse, {4 / 2.0f, 0, 0}},
        {ForceMode::VelocityChange, {4, 0, 0}},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumNames<ForceMode>::names[static_cast<size_t>(c.mode)]);
        // Each case gets its own place, 10 units from the ball before it, so the cases cannot
        // touch.
        Free ball = FreeBall(Ball("Ball", glm::vec3(x += 10, 10, 0)));
        ball.body.AddForce(glm::vec3(4, 0, 0), c.mode);
        EXPECT_EQ(ball.body.Velocity(), glm::vec3(0));  // nothing happens before the step
        Steps(1);
        EXPECT_NEAR(ball.body.Velocity().x, c.expected.x, 1e-5f);
        Steps(1);  // gathered forces are spent in one step
        EXPECT_NEAR(ball.body.Velocity().x, c.expected.x, 1e-5f);
        world.Destroy(ball.object);
    }
}

TEST_F(RigidBodyTest, TorqueModesChangeAngularVelocityThroughTheInertia) {
    // A solid ball of 2 kg and radius 0.5 has I = 0.4 · 2 · 0.25 = 0.2.
    struct Case {
        ForceMode mode;
        float expected;  // for a torque of 1 about y over one step
    } cases[] = {
        {ForceMode::Force, 0.02f / 0.2f},
        {ForceMode::Acceleration, 0.02f},
        {ForceMode::Impulse, 1 / 0.2f},
        {ForceMode::VelocityChange, 1},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumNames<ForceMode>::names[static_cast<size_t>(c.mode)]);
        Free ball = FreeBall(Ball("Ball", glm::vec3(x += 10, 10, 0)));
        ball.body.AddTorque(glm::vec3(0, 1, 0), c.mode);
        Steps(1);
        EXPECT_NEAR(ball.body.AngularVelocity().y, c.expected, 1e-4f);
        world.Destroy(ball.object);
    }
}

TEST_F(RigidBodyTest, ForceAtAPointAlsoTurnsTheBody) {
    Free ball = FreeBall(Ball("Ball", glm::vec3(0, 10, 0)));
    // Pushing +x at the top of the ball: moves it along x and spins it about −z.
    ball.body.AddForceAtPosition(glm::vec3(1, 0, 0), glm::vec3(0, 10.5f, 0), ForceMode::Impulse);
    Steps(1);
    EXPECT_NEAR(ball.body.Velocity().x, 0.5f, 1e-5f);
    // The arm from the centre is (0, 0.5, 0); crossed with the impulse (1, 0, 0) it gives (0, 0,
    // −0.5), and dividing by the inertia gives −2.5.
    EXPECT_NEAR(ball.body.AngularVelocity().z, -0.5f / 0.2f, 1e-4f);
    EXPECT_NEAR(ball.body.AngularVelocity().x, 0, 1e-6f);
}

TEST_F(RigidBodyTest, DragSlowsByOneOverOnePlusDragTimesStepEachStep) {
    Free ball = FreeBall(Ball("Ball", glm::vec3(0, 10, 0)));
    ball.body.SetDrag(3);
    ball.body.SetAngularDrag(1.5f);
    ball.body.SetVelocity(glm::vec3(10, 0, 0));
    ball.body.SetAngularVelocity(glm::vec3(0, 4, 0));
    Steps(25);
    EXPECT_NEAR(ball.body.Velocity().x, 10 / std::pow(1 + 3 * 0.02f, 25.0f), 1e-4f);
    EXPECT_NEAR(ball.body.AngularVelocity().y, 4 / std::pow(1 + 1.5f * 0.02f, 25.0f), 1e-4f);
    // Travelled: the sum of each step's velocity times the step.
    float expected = 0, v = 10;
    // The velocity is damped before it moves the ball, so the first step covers 10 / 1.06 · 0.02 ≈
    // 0.189 rather than 0.2.
    for (int i = 0; i < 25; ++i) {
        v /= 1 + 3 * 0.02f;
        expected += v * 0.02f;
    }
    EXPECT_NEAR(ball.object.GetTransform().Position().x, expected, 1e-3f);
}

TEST_F(RigidBodyTest, DragActsAfterGravityInTheSameStep) {
    SceneObject& o = Ball("Ball", glm::vec3(0, 100, 0));
    auto& body = o.AddComponent<RigidBody>();
    body.SetDrag(1);
    Steps(1);
    // Gravity first gives −0.1962, which drag cuts to about −0.1924. In the other order drag would
    // act on a body at rest and leave −0.1962.
    EXPECT_NEAR(body.Velocity().y, -9.81f * 0.02f / (1 + 0.02f), 1e-5f);
}

TEST_F(RigidBodyTest, FrozenRotationIgnoresTorque) {
    Free all = FreeBall(Box("All", glm::vec3(0, 10, 0)));
    all.body.SetFreezeRotation(true);
    Free xz = FreeBall(Box("XZ", glm::vec3(5, 10, 0)));
    // The flags are x, y and z, so y stays free and keeps its full 3 rad/s, as FreeBall has
    // cleared the angular drag.
    xz.body.SetFreezeRotation(true, false, true);
    for (Free* f : {&all, &xz}) f->body.AddTorque(glm::vec3(3, 3, 3), ForceMode::VelocityChange);
    Steps(20);
    EXPECT_EQ(all.body.AngularVelocity(), glm::vec3(0));
    EXPECT_NEAR(glm::angle(all.object.GetTransform().Rotation()), 0, 1e-6f);
    EXPECT_NEAR(xz.body.AngularVelocity().x, 0, 1e-6f);
    EXPECT_NEAR(xz.body.AngularVelocity().z, 0, 1e-6f);
    EXPECT_NEAR(xz.body.AngularVelocity().y, 3, 1e-4f);
    const glm::vec3 up = xz.object.GetTransform().Up();
    EXPECT_NEAR(up.y, 1, 1e-5f);  // turned about y only
}

TEST_F(RigidBodyTest, ABodyMovedByItsTransformIsTeleportedAndKeepsItsVelocity) {
    SceneObject& o = Ball("Ball", glm::vec3(0, 10, 0));
    auto& body = o.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    body.SetVelocity(glm::vec3(1, 0, 0));
    Steps(5);
    EXPECT_NEAR(o.GetTransform().Position().x, 0.1f, 1e-5f);
    o.GetTransform().SetPosition(glm::vec3(20, 10, 0));
    Steps(1);
    // The step starts from the new place and adds 1 · 0.02. The jump itself must not be turned
    // into velocity.
    EXPECT_NEAR(o.GetTransform().Position().x, 20.02f, 1e-4f);
    EXPECT_NEAR(body.Velocity().x, 1, 1e-5f);
    // SetPosition on the body does the same at once, and queries see it there.
    body.SetPosition(glm::vec3(-20, 10, 0));
    // No step is run in between, so the ray finds the ball only if the teleport has already
    // reached the physics world.
    EXPECT_TRUE(physics->Raycast(glm::vec3(-20, 20, 0), glm::vec3(0, -1, 0), 20, LayerMask::All(),
                                 nullptr));
}

TEST_F(RigidBodyTest, ABodyPlacedByCodeIsWhereItWasLastPutForEveryReader) {
    SceneObject& o = Ball("Ball", glm::vec3(0, 10, 0));
    auto& body = o.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    Steps(1);
    // Several teleports before the step: each reader sees the last one.
    body.SetPosition(glm::vec3(5, 10, 0));
    // A rotation between two positions checks that setting one part of the pose does not undo the
    // other.
    body.SetRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    body.SetPosition(glm::vec3(8, 10, 0));
    EXPECT_NEAR(body.WorldCenterOfMass().x, 8, 1e-5f);
    EXPECT_NEAR(o.GetComponent<SphereCollider>()->GetBounds().Center().x, 8, 1e-5f);
    EXPECT_FALSE(
        physics->Raycast(glm::vec3(5, 20, 0), glm::vec3(0, -1, 0), 20, LayerMask::All(), nullptr));
    // A move of the transform alone after a teleport waits for the step, as any such move does.
    body.SetPosition(glm::vec3(-8, 10, 0));
    o.GetTransform().SetPosition(glm::vec3(-30, 10, 0));
    // The ray still hits at −8 because the transform's move to −30 has not been taken over yet.
    EXPECT_TRUE(
        physics->Raycast(glm::vec3(-8, 20, 0), glm::vec3(0, -1, 0), 20, LayerMask::All(), nullptr));
    Steps(1);
    EXPECT_NEAR(o.GetTransform().Position().x, -30, 1e-5f);
    EXPECT_TRUE(physics->Raycast(glm::vec3(-30, 20, 0), glm::vec3(0, -1, 0), 20, LayerMask::All(),
                                 nullptr));
    // The angle set before the later position changes survives both them and the step.
    EXPECT_NEAR(glm::angle(o.GetTransform().Rotation()), 0.5f, 1e-5f);

    // A sleeping body is woken by a teleport before anyone asks.
    body.SetVelocity(glm::vec3(0));
    Seconds(5);
    // An assertion that stops the test, since the wake-up check below means nothing if the body
    // never slept.
    ASSERT_TRUE(body.IsSleeping());
    body.SetPosition(glm::vec3(0, 12, 0));
    EXPECT_FALSE(body.IsSleeping());
}

TEST_F(RigidBodyTest, KinematicBodiesIgnoreForcesAndKeepNoneForLater) {
    SceneObject& o = Ball("Ball", glm::vec3(0, 10, 0));
    auto& body = o.AddComponent<RigidBody>();
    body.SetKinematic(true);
    body.AddForce(glm::vec3(0, 100, 0), ForceMode::VelocityChange);
    Steps(3);
    EXPECT_EQ(o.GetTransform().Position(), glm::vec3(0, 10, 0));
    body.SetKinematic(false);
    // Gravity goes off before the step, so any velocity afterwards could only come from the push
    // of 100 given while the body was kinematic.
    body.SetUseGravity(false);
    Steps(1);
    EXPECT_EQ(body.Velocity(), glm::vec3(0));
}
