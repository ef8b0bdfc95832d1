#include <cmath>
#include <vector>

#include "WaterFixture.h"
#include "platform/math/Quaternions.h"
#include "platform/particles/ParticleEffect.h"
#include "platform/physics/BoxCollider.h"
#include "player/PlayerHealth.h"
#include "water/BoatController.h"
#include "water/BoatMotion.h"
#include "water/TurnsWith.h"
#include "water/WaterBoat.h"
#include "water/WaterKiller.h"

namespace {

float MotorYaw(const Transform& boat, const Transform& motor) {
    const Vector3 f = glm::inverse(boat.Rotation()) * motor.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}

}  // namespace

class Boat : public WaterTest {
protected:
    // A hull on flat ground with no gravity and no friction, so only the motor moves it.
    void SetUp() override {
        WaterTest::SetUp();
        hull = &world.CreateObject("Boat");
        hull->GetTransform().SetPosition({0, 5, 0});
        hull->AddComponent<BoxCollider>().SetSize({1, 0.5f, 3});
        rb = &hull->AddComponent<RigidBody>();
        rb->SetUseGravity(false);
        rb->SetMass(10);
        motor = &world.CreateObject("Motor", hull);
        motor->GetTransform().SetLocalPosition({0, 0, 1.5f});  // ahead of the centre
        motor->GetTransform().SetLocalEulerAngles({0, 10, 0});
        heading = &world.CreateObject("Heading", hull);
    }
    BoatController& Controller() {
        hull->SetActive(false);
        BoatController& b = hull->AddComponent<BoatController>();
        b.motor = &motor->GetTransform();
        b.orientation = &heading->GetTransform();
        b.speed = 5;
        b.power = 200;
        b.drag = 0;
        hull->SetActive(true);
        return b;
    }
    SceneObject* hull = nullptr;
    SceneObject* motor = nullptr;
    SceneObject* heading = nullptr;
    RigidBody* rb = nullptr;
};

// The outboard drawn at the stern turns as the motor the boat is steered by, which sits ahead.
TEST_F(Boat, TheDrawnOutboardTurnsWithTheMotor) {
    SceneObject& outboard = world.CreateObject("Outboard", hull);
    outboard.GetTransform().SetLocalPosition({0, 0.5f, -1.7f});
    outboard.AddComponent<TurnsWith>().source = &motor->GetTransform();
    BoatController& b = Controller();
    b.ActivateRight(true);
    Steps(1);
    EXPECT_NEAR(MotorYaw(hull->GetTransform(), outboard.GetTransform()), 10 + 30, 1e-3);
    b.ActivateRight(false);
    b.ActivateLeft(true);
    Steps(1);
    EXPECT_NEAR(MotorYaw(hull->GetTransform(), outboard.GetTransform()), 10 - 30, 1e-3);
    EXPECT_NEAR(glm::distance(outboard.GetTransform().LocalPosition(), glm::vec3(0, 0.5f, -1.7f)),
                0, 1e-6);  // it turns in place
}

TEST_F(Boat, LeftWinsOverRightAndForwardOverBack) {
    BoatController& b = Controller();
    EXPECT_NEAR(glm::degrees(glm::angle(b.StartRotation)), 10, 1e-3);
    Steps(1);
    EXPECT_NEAR(MotorYaw(hull->GetTransform(), motor->GetTransform()), 10, 1e-3);  // no button
    EXPECT_NEAR(glm::length(rb->Velocity()), 0, 1e-6);

    b.ActivateLeft(true);
    b.ActivateRight(true);
    b.ActivateUp(true);
    b.ActivateDown(true);
    Steps(1);
    EXPECT_NEAR(MotorYaw(hull->GetTransform(), motor->GetTransform()), 10 - 30, 1e-3);
    // The push to the left ahead of the centre turns the bow left.
    EXPECT_LT(rb->AngularVelocity().y, 0);
    EXPECT_GT(rb->Velocity().z, 0);  // forward
    b.ActivateLeft(false);
    b.ActivateUp(false);
    Steps(1);
    EXPECT_NEAR(MotorYaw(hull->GetTransform(), motor->GetTransform()), 10 + 30, 1e-3);
    b.ActivateRight(false);
    const float before = rb->Velocity().z;
    Steps(20);
    EXPECT_LT(rb->Velocity().z, before);  // back
}

// The walk keys and the left stick stand for the four buttons while the player sails; a stick
// leaning only a little holds nothing. The wake runs while the motor drives, whatever holds it.
TEST_F(Boat, TheWalkKeysAndTheLeftStickDriveItAsTheButtonsDo) {
    ParticleEffect& wake = world.CreateObject("Wake", hull).AddComponent<ParticleEffect>();
    wake.playOnAwake = false;
    BoatController& b = Controller();
    ASSERT_EQ(b.wake.Get(), &wake);
    struct Case {
        const char* what;
        std::vector<Key> keys;
        glm::vec2 stick;
        float motorYaw;  // 10 is straight
        int turn;        // sign of the hull's turn: − to the left
        int drive;       // sign of the push along z: + ahead
    } cases[] = {
        {"W", {Key::W}, {0, 0}, 10, 0, 1},
        {"S", {Key::S}, {0, 0}, 10, 0, -1},
        {"A", {Key::A}, {0, 0}, 10 - 30, -1, 0},
        {"D", {Key::D}, {0, 0}, 10 + 30, 1, 0},
        {"arrows", {Key::UpArrow, Key::LeftArrow}, {0, 0}, 10 - 30, -1, 1},
        {"W and D", {Key::W, Key::D}, {0, 0}, 10 + 30, 1, 1},
        {"stick ahead", {}, {0.2f, 0.9f}, 10, 0, 1},
        {"stick right and back", {}, {0.8f, -0.6f}, 10 + 30, 1, -1},
        {"stick leaning a little", {}, {0.35f, -0.35f}, 10, 0, 0},
    };
    for (const Case& c : cases) {
        rb->SetVelocity({0, 0, 0});
        rb->SetAngularVelocity({0, 0, 0});
        hull->GetTransform().SetRotation(Quaternion(1, 0, 0, 0));
        for (Key k : c.keys) input.KeyDown(k);
        input.PadStick(PadStickId::Left, c.stick);
        Steps(1);
        EXPECT_NEAR(MotorYaw(hull->GetTransform(), motor->GetTransform()), c.motorYaw, 1e-3)
            << c.what;
        const float turn = rb->AngularVelocity().y, drive = rb->Velocity().z;
        EXPECT_EQ((turn > 1e-4f) - (turn < -1e-4f), c.turn) << c.what << " " << turn;
        EXPECT_EQ((drive > 1e-4f) - (drive < -1e-4f), c.drive) << c.what << " " << drive;
        EXPECT_EQ(wake.IsPlaying(), c.drive != 0) << c.what;
        for (Key k : c.keys) input.KeyUp(k);
        input.PadStick(PadStickId::Left, {0, 0});
    }
    for (void (BoatController::*button)(bool) :
         {&BoatController::ActivateUp, &BoatController::ActivateDown}) {
        (b.*button)(true);
        Steps(1);
        EXPECT_TRUE(wake.IsPlaying());
        (b.*button)(false);
        Steps(1);
        EXPECT_FALSE(wake.IsPlaying());
    }
    // With the buttons as with the keys, left wins over right, whichever device holds which.
    b.ActivateLeft(true);
    input.KeyDown(Key::D);
    Steps(1);
    EXPECT_NEAR(MotorYaw(hull->GetTransform(), motor->GetTransform()), 10 - 30, 1e-3);
    input.KeyUp(Key::D);
    b.ActivateLeft(false);
    b.SetEnabled(false);  // ashore the walk keys walk, and the motor does nothing
    rb->SetVelocity({0, 0, 0});
    input.KeyDown(Key::W);
    Steps(3);
    EXPECT_NEAR(glm::length(rb->Velocity()), 0, 1e-6);
}

TEST_F(Boat, AFullThrottleSettlesAtTheWantedSpeed) {
    BoatController& b = Controller();
    b.ActivateUp(true);
    Steps(200);
    EXPECT_NEAR(rb->Velocity().z, 5, 0.05f);
    b.SetEnabled(false);  // the player stepped out: the motor stops, the hull coasts
    rb->SetVelocity({0, 0, 0});
    Steps(5);
    EXPECT_NEAR(glm::length(rb->Velocity()), 0, 1e-6);
}

TEST_F(Boat, DriftOnOneSideOfTheHeadingIsBentTowardTheBow) {
    SceneObject& o = world.CreateObject("Hull");
    RigidBody& body = o.AddComponent<RigidBody>();
    body.SetUseGravity(false);
    Frame(kStep);
    struct Case {
        Vector3 v;
        float turnedDegrees;  // toward +z, the bow
    } cases[] = {{{-1, 0, 1}, 22.5f}, {{1, 0, 1}, 0}, {{0, 0, 2}, 0}, {{-2, 0, 0}, 45}};
    for (const Case& c : cases) {
        body.SetVelocity(c.v);
        BoatMotion::CorrectDrift(body, {0, 0, 1}, {0, 0, 1}, 0.5f);
        const Vector3 after = body.Velocity();
        EXPECT_NEAR(glm::length(after), glm::length(c.v), 1e-5);
        EXPECT_NEAR(Angle(c.v, after), c.turnedDegrees, 1e-3) << c.v.x << " " << c.v.z;
        EXPECT_LE(Angle(after, {0, 0, 1}), Angle(c.v, {0, 0, 1}) + 1e-4);
    }
}

TEST_F(Boat, TheKeyboardMotorSteersWithDAndAAndDrivesWithBothKeys) {
    hull->SetActive(false);
    WaterBoat& w = hull->AddComponent<WaterBoat>();
    w.Motor = &motor->GetTransform();
    hull->SetActive(true);
    input.KeyDown(Key::D);
    input.KeyDown(Key::A);
    Steps(1);
    EXPECT_NEAR(MotorYaw(hull->GetTransform(), motor->GetTransform()), 10 - 30, 1e-3);
    input.KeyUp(Key::D);
    Steps(1);
    EXPECT_NEAR(MotorYaw(hull->GetTransform(), motor->GetTransform()), 10 + 30, 1e-3);
    input.KeyUp(Key::A);
    input.KeyDown(Key::W);
    Steps(30);
    const float forward = rb->Velocity().z;
    EXPECT_GT(forward, 0);
    input.KeyDown(Key::S);  // both: the pushes toward +10 and −10 both act
    Steps(30);
    EXPECT_LT(std::abs(rb->Velocity().z), forward);
}

class DangerousWater : public WaterTest {
protected:
    void SetUp() override {
        WaterTest::SetUp();
        player = &Ball("Player", {0, 10, 0});
        player->SetTag("Player");
        player->GetComponent<RigidBody>()->SetUseGravity(false);
        health = &player->AddComponent<PlayerHealth>();
        health->healCooldownAfterDamage = 100;
        SceneObject& pool = world.CreateObject("Pool");
        pool.AddComponent<BoxCollider>().SetSize({4, 4, 4});
        pool.GetComponent<BoxCollider>()->SetTrigger(true);
        killer = &pool.AddComponent<WaterKiller>();
        killer->damage = 10;
        killer->player = health;
        Frame();
    }
    SceneObject* player = nullptr;
    PlayerHealth* health = nullptr;
    WaterKiller* killer = nullptr;
};

TEST_F(DangerousWater, HurtsEveryQuarterSecondAndATouchIsPaidForAfterLeaving) {
    Run(0.5);  // the first countdown runs out with nobody inside
    EXPECT_EQ(health->currentHealth, 100);
    player->GetTransform().SetPosition({0, 0, 0});
    Frame(kStep);
    Frame(kStep);
    EXPECT_EQ(health->currentHealth, 90);  // at once: the countdown was over
    Run(1.0, kStep);
    EXPECT_NEAR(health->currentHealth, 50, 10.01f);  // about four more, one each 0.25 s
    // Wait for a hit, stay one more step (a touch during the countdown), then leave: the hit
    // still comes when the countdown ends, and no other after it.
    const float before = health->currentHealth;
    while (health->currentHealth == before) Frame(kStep);
    Frame(kStep);
    ASSERT_TRUE(killer->shouldKill);
    player->GetTransform().SetPosition({0, 30, 0});
    const float left = health->currentHealth;
    Run(0.3, kStep);
    EXPECT_EQ(health->currentHealth, left - 10);
    Run(1, kStep);
    EXPECT_EQ(health->currentHealth, left - 10);
}

TEST_F(DangerousWater, OnlyThePlayersOwnBodyCounts) {
    SceneObject& crate = Ball("Crate", {0, 0, 0});
    crate.GetComponent<RigidBody>()->SetUseGravity(false);
    // The player riding in the boat: its collider's root is the boat.
    SceneObject& boat = world.CreateObject("Boat");
    player->GetTransform().SetParent(&boat.GetTransform());
    player->GetComponent<RigidBody>()->SetKinematic(true);
    boat.GetTransform().SetPosition({0, 0, 0});
    player->GetTransform().SetLocalPosition({0, 0, 0});
    Run(1, kStep);
    EXPECT_EQ(health->currentHealth, 100);
    EXPECT_FALSE(killer->shouldKill);
}
