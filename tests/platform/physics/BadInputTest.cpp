/*
 * Feeds NaN, infinity and malformed geometry to bodies, colliders and queries, and checks that
 * each is turned away with a warning while the simulation carries on. The base fixture's log sink
 * gathers the warnings as the calls and steps produce them, and the tests then search that list by
 * object name and phrase. Bad shapes stay out of the simulation until their data is replaced.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PhysicsTestWorld.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class BadInputTest : public PhysicsTestWorld {
protected:
    // Whether some warning names the object and says `what`.
    bool Warned(const std::string& object, const std::string& what) const {
        // Both parts must occur in the same warning, so one object's name cannot pair with
        // another's complaint. The quotes keep a short name from matching inside a longer one.
        for (const std::string& w : warnings)
            if (w.find("'" + object + "'") != std::string::npos &&
                w.find(what) != std::string::npos)
                return true;
        return false;
    }
    static bool Finite(glm::vec3 v) {
        return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
    }
};

}  // namespace

TEST_F(BadInputTest, NonFiniteForcesVelocitiesAndPositionsAreRefusedByName) {
    Floor();
    SceneObject& crate = Box("Crate", glm::vec3(0, 0.5f, 0));
    auto& body = crate.AddComponent<RigidBody>();
    // The boxes are 1 m wide with centres 1.05 m apart, which leaves a gap of 0.05 m. The final
    // loop thus also checks a close body that was given no bad input itself.
    SceneObject& neighbour = Box("Neighbour", glm::vec3(1.05f, 0.5f, 0));
    neighbour.AddComponent<RigidBody>();
    body.AddForce(glm::vec3(kNaN, 0, 0));
    body.AddForce(glm::vec3(0, kInf, 0), ForceMode::Impulse);
    body.AddTorque(glm::vec3(0, 0, kNaN));
    // The force is finite here; the point it acts on is what is bad.
    body.AddForceAtPosition(glm::vec3(1, 0, 0), glm::vec3(kNaN));
    body.SetVelocity(glm::vec3(kInf, 0, 0));
    body.SetAngularVelocity(glm::vec3(kNaN));
    body.SetPosition(glm::vec3(0, kNaN, 0));
    Steps(5);
    EXPECT_TRUE(Warned("Crate", "force"));
    EXPECT_TRUE(Warned("Crate", "torque"));
    EXPECT_TRUE(Warned("Crate", "velocity"));
    EXPECT_TRUE(Warned("Crate", "position"));
    // A transform set to NaN by code is refused when the body would take it.
    crate.GetTransform().SetPosition(glm::vec3(kNaN, 0, 0));
    Steps(5);
    EXPECT_TRUE(Warned("Crate", "not finite"));
    for (SceneObject* o : {&crate, &neighbour}) {
        EXPECT_TRUE(Finite(o->GetTransform().Position())) << o->Name();
        EXPECT_TRUE(Finite(o->GetComponent<RigidBody>()->Velocity())) << o->Name();
        EXPECT_NEAR(o->GetTransform().Position().y, 0.5f, 0.01f) << o->Name();
    }
}

TEST_F(BadInputTest, ShapesThatCannotBeBuiltAreLeftOutWithAWarning) {
    SceneObject& empty = world.CreateObject("Empty mesh");
    auto& mesh = empty.AddComponent<MeshCollider>();
    SceneObject& broken = world.CreateObject("Broken mesh");
    auto& partial = broken.AddComponent<MeshCollider>();
    // Three vertices allow indices 0 to 2: the triangle 0, 2, 1 is good, 0, 5, 1 points past the
    // end, and the last 2 begins a triangle that is never completed.
    partial.SetMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 2, 1, 0, 5, 1, 2});
    SceneObject& land = world.CreateObject("Land");
    auto& terrain = land.AddComponent<TerrainCollider>();
    // A 3 by 3 grid needs nine heights and gets three.
    terrain.SetHeights(3, 3, {0, 1, 2});
    SceneObject& lost = Box("Lost", glm::vec3(kNaN, 0, 0));
    Steps(2);
    EXPECT_FALSE(mesh.IsSimulated());
    EXPECT_TRUE(Warned("Empty mesh", "no triangles"));
    EXPECT_TRUE(partial.IsSimulated());  // its one good triangle
    EXPECT_TRUE(Warned("Broken mesh", "left out"));
    EXPECT_FALSE(terrain.IsSimulated());
    EXPECT_TRUE(Warned("Land", "heights"));
    EXPECT_TRUE(Warned("Lost", "not finite"));
    // Fixing the data brings them in.
    terrain.SetHeights(3, 3, std::vector<float>(9, 0.0f));
    EXPECT_TRUE(terrain.IsSimulated());
    lost.GetTransform().SetPosition(glm::vec3(0, 0, 9));
    Steps(1);
    EXPECT_TRUE(Physics::CheckSphere(glm::vec3(0, 0, 9), 0.1f));
}

TEST_F(BadInputTest, QueriesWithNonFiniteInputFindNothing) {
    Box("Crate", glm::vec3(0));
    EXPECT_FALSE(Physics::Raycast(glm::vec3(kNaN), glm::vec3(0, 0, 1)));
    EXPECT_FALSE(Physics::Raycast(glm::vec3(0, 0, -5), glm::vec3(0, kInf, 1)));
    EXPECT_TRUE(
        Physics::Raycast(glm::vec3(0, 0, -5), glm::vec3(0, 0, 1), kInf));  // an endless ray is fine
    EXPECT_FALSE(Physics::CheckSphere(glm::vec3(0), kNaN));
    EXPECT_FALSE(Physics::CheckSphere(glm::vec3(0), -1));
    // One warning for each of the four refused queries; the endless ray adds none.
    EXPECT_EQ(warnings.size(), 4u);
    Physics::SetGravity(glm::vec3(0, kNaN, 0));
    EXPECT_EQ(Physics::Gravity(), PhysicsWorld::kDefaultGravity);
}
