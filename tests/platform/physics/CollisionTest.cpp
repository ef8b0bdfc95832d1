/*
 * Checks which collision callbacks arrive, in what order and with what contact data. Each object
 * under test gets an EventLog that writes to the fixture's journal and keeps its own collision
 * records. The tests then step the world and compare the whole journal, so an extra or repeated
 * callback fails as surely as a lost one.
 */
#include <gtest/gtest.h>

#include "EventLog.h"
#include "PhysicsTestWorld.h"

namespace {

using Journal = std::vector<std::string>;

class CollisionTest : public PhysicsTestWorld {
protected:
    // Every log shares one journal, which makes the order of callbacks across objects visible.
    EventLog& Log(SceneObject& o) {
        auto& log = o.AddComponent<EventLog>();
        log.journal = &journal;
        return log;
    }
};

}  // namespace

TEST_F(CollisionTest, ALandingIsOneCollisionForBothSides) {
    EventLog& floorLog = Log(Floor());
    SceneObject& ball = Ball("Ball", glm::vec3(0, 2, 0));
    ball.AddComponent<RigidBody>();
    EventLog& ballLog = Log(ball);
    Seconds(3);  // falls, lands, rests
    EXPECT_EQ(journal, (Journal{"Floor Collision Ball", "Ball Collision Floor"}));
    ASSERT_EQ(ballLog.collisions.size(), 1u);
    const Collision& hit = ballLog.collisions[0];
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);    // from the floor towards the ball
    EXPECT_LT(hit.relativeVelocity.y, -5);  // fell about 1.5 m
    EXPECT_NEAR(hit.point.y, 0, 0.05f);
    // Each side is told of the other's body: the floor has none, so the ball gets null.
    EXPECT_EQ(hit.rigidBody, nullptr);
    ASSERT_EQ(floorLog.collisions.size(), 1u);
    EXPECT_NEAR(floorLog.collisions[0].normal.y, -1, 1e-3f);
    EXPECT_EQ(floorLog.collisions[0].rigidBody, ball.GetComponent<RigidBody>());
}

TEST_F(CollisionTest, ChildCollidersReportToTheirObjectAndToTheBody) {
    Floor();
    SceneObject& cart = world.CreateObject("Cart");
    cart.GetTransform().SetPosition(glm::vec3(0, 1, 0));
    cart.AddComponent<RigidBody>();
    Log(cart);
    SceneObject& wheel = world.CreateObject("Wheel", &cart);
    wheel.GetTransform().SetLocalPosition(glm::vec3(0, -0.5f, 0));
    wheel.AddComponent<SphereCollider>().SetRadius(0.25f);
    Log(wheel);
    Seconds(2);
    EXPECT_EQ(journal, (Journal{"Wheel Collision Floor", "Cart Collision Floor"}));
    // The cart has no collider of its own, so it is carried by the wheel, whose centre rests one
    // radius above the floor.
    EXPECT_NEAR(wheel.GetTransform().Position().y, 0.25f, 0.02f);
}

TEST_F(CollisionTest, KinematicBodyPushesDynamicOnesButNotStaticOnes) {
    Floor();
    SceneObject& pusher = Box("Pusher", glm::vec3(-2, 0.5f, 0));
    auto& body = pusher.AddComponent<RigidBody>();
    body.SetKinematic(true);
    Log(pusher);
    SceneObject& crate = Box("Crate", glm::vec3(0, 0.5f, 0), glm::vec3(0.9f));
    crate.AddComponent<RigidBody>();
    for (int i = 0; i < 50; ++i) {
        body.MovePosition(pusher.GetTransform().Position() + glm::vec3(0.05f, 0, 0));
        Steps(1);
    }
    // 50 steps of 0.05 m lead from -2 to 0.5, which puts the pusher's front face at x = 1. A crate
    // 0.9 m wide ahead of it has its centre near 1.45, so the bound of 1.2 leaves some slack.
    EXPECT_NEAR(pusher.GetTransform().Position().x, 0.5f, 1e-4f);
    EXPECT_GT(crate.GetTransform().Position().x, 1.2f);  // pushed ahead of the pusher
    // The pusher slides on the floor all along: that is no collision; meeting the crate is.
    EXPECT_EQ(journal, (Journal{"Pusher Collision Crate"}));
}
