#include <gtest/gtest.h>

#include <cmath>
#include <glm/trigonometric.hpp>

#include "PhysicsTestWorld.h"
#include "platform/physics/MeshCollider.h"

namespace {

class CharacterControllerTest : public PhysicsTestWorld {
protected:
    // A walker 2 m tall standing with its feet at `feet` (its object's origin is its centre).
    CharacterController& Walker(glm::vec3 feet) {
        SceneObject& o = world.CreateObject("Walker");
        o.GetTransform().SetPosition(feet + glm::vec3(0, 1, 0));
        return o.AddComponent<CharacterController>();
    }
    glm::vec3 Feet(const CharacterController& cc) {
        return cc.GetTransform().Position() - glm::vec3(0, 1, 0);
    }
    // Walks `steps` frames at `velocity` with a steady pull down, as a walker script does.
    void Walk(CharacterController& cc, glm::vec3 velocity, int steps) {
        for (int i = 0; i < steps; ++i) {
            cc.Move((velocity + glm::vec3(0, -2, 0)) * 0.02f);
            Steps(1);
        }
    }
    // A ramp rising along +x at `degrees` from x = 1, 10 m wide around z.
    void Ramp(float degrees, float z) {
        const float rise = std::tan(glm::radians(degrees)) * 10;
        SceneObject& o = world.CreateObject("Ramp");
        o.AddComponent<MeshCollider>().SetMesh(
            {{1, 0, z - 5}, {11, rise, z - 5}, {11, rise, z + 5}, {1, 0, z + 5}},
            {0, 3, 2, 0, 2, 1});
    }
};

}  // namespace

TEST_F(CharacterControllerTest, FallsOntoTheFloorAndStandsOnIt) {
    Floor();
    CharacterController& cc = Walker(glm::vec3(0, 1, 0));
    EXPECT_EQ(cc.Move(glm::vec3(0, -0.5f, 0)), CollisionNone);
    EXPECT_FALSE(cc.IsGrounded());
    EXPECT_NEAR(Feet(cc).y, 0.5f, 1e-4f);
    EXPECT_EQ(cc.Move(glm::vec3(0, -2, 0)), CollisionBelow);
    EXPECT_TRUE(cc.IsGrounded());
    EXPECT_NEAR(Feet(cc).y, 0, 0.01f);
    EXPECT_GE(Feet(cc).y, 0);
}

TEST_F(CharacterControllerTest, SlidesAlongAWallItRunsInto) {
    Floor();
    Box("Wall", glm::vec3(2, 1, 0), glm::vec3(1, 2, 20));  // its face at x = 1.5
    CharacterController& cc = Walker(glm::vec3(0));
    Walk(cc, glm::vec3(5, 0, 5), 50);  // 5 m towards the wall and 5 m along it
    EXPECT_NEAR(cc.GetTransform().Position().x, 1.0f, 0.02f);  // its radius from the face
    EXPECT_NEAR(cc.GetTransform().Position().z, 5.0f, 0.05f);
    EXPECT_TRUE(cc.Flags() & CollisionBelow);
    EXPECT_NEAR(Feet(cc).y, 0, 0.01f);
}

TEST_F(CharacterControllerTest, StepsUpLowLedgesButNotHighOnes) {
    Floor();
    Box("Kerb", glm::vec3(3, 0.1f, 0), glm::vec3(2, 0.2f, 8));   // 0.2 m high: climbed
    Box("Wall", glm::vec3(3, 0.3f, 10), glm::vec3(2, 0.6f, 8));  // 0.6 m high: not
    CharacterController& cc = Walker(glm::vec3(0));
    Walk(cc, glm::vec3(4, 0, 0), 50);
    EXPECT_GT(cc.GetTransform().Position().x, 3.5f);
    EXPECT_NEAR(Feet(cc).y, 0.2f, 0.02f);
    CharacterController& other = Walker(glm::vec3(0, 0, 10));
    Walk(other, glm::vec3(4, 0, 0), 50);
    EXPECT_NEAR(other.GetTransform().Position().x, 1.5f, 0.02f);
    EXPECT_NEAR(Feet(other).y, 0, 0.02f);
}

TEST_F(CharacterControllerTest, ClimbsGentleSlopesAndIsHeldBySteepOnes) {
    struct Case {
        float degrees;
        bool climbs;
    } cases[] = {{30, true}, {60, false}};
    Floor();
    float z = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        Ramp(c.degrees, z);
        CharacterController& cc = Walker(glm::vec3(0, 0, z));
        z += 20;
        Walk(cc, glm::vec3(3, 0, 0), 100);  // 6 m of walking
        if (c.climbs) {
            EXPECT_GT(cc.GetTransform().Position().x, 4.5f);
            EXPECT_TRUE(cc.IsGrounded());
            EXPECT_NEAR(Feet(cc).y, std::tan(glm::radians(c.degrees)) * (Feet(cc).x - 1), 0.1f);
        } else {
            EXPECT_LT(cc.GetTransform().Position().x, 2.0f);
            EXPECT_LT(Feet(cc).y, 0.6f);
        }
    }
}
