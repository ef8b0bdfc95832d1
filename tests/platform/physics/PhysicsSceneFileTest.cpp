/*
 * Loads scene files from the fixtures folder and checks what reaches the physics components. A
 * good scene must set its fields, layers and gravity, and then simulate accordingly. Values out of
 * range make the load fail with errors that give the path of the field, while shapes without
 * usable geometry still load and leave a warning. The asset root and the project settings are
 * static state, so the fixture has to restore them around every test.
 */
#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "platform/assets/Assets.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/physics/Physics.h"
#include "platform/scene/SceneManager.h"

namespace {

class PhysicsSceneFileTest : public PhysicsTestWorld {
protected:
    // Remembers the root before changing it, since TearDown has to put it back for whichever test
    // runs next in the process.
    void SetUp() override {
        previousRoot = Assets::Root();
        Assets::SetRoot(std::filesystem::path(ISLE_TEST_DIR) / "physics" / "fixtures");
        ProjectSettings::Reset();
    }
    void TearDown() override {
        Assets::SetRoot(previousRoot);
        ProjectSettings::Reset();
    }
    std::filesystem::path previousRoot;
};

}  // namespace

TEST_F(PhysicsSceneFileTest, ScenesSetEveryFieldByNameAndLayersByName) {
    // The error list is checked for being empty before its first entry is read, as a load could
    // fail without leaving one.
    ASSERT_TRUE(world.Scenes().LoadSceneNow("Moon"))
        << (world.Scenes().Errors().empty() ? "" : world.Scenes().Errors()[0].ToString());
    EXPECT_EQ(Physics::Gravity(), glm::vec3(0, -1.6f, 0));
    SceneObject* rover = world.Find("Rover");
    ASSERT_NE(rover, nullptr);
    auto* body = rover->GetComponent<RigidBody>();
    EXPECT_EQ(body->Mass(), 5);
    EXPECT_EQ(body->Drag(), 0.5f);
    EXPECT_EQ(body->AngularDrag(), 1);
    EXPECT_FALSE(body->CanSleep());
    EXPECT_TRUE(body->FreezeRotationX() && !body->FreezeRotationY() && body->FreezeRotationZ());
    EXPECT_TRUE(body->FreezePositionZ());
    // No frame has run since the load, so this is still the value from the file; the drag would
    // lower it as soon as the body is stepped.
    EXPECT_EQ(body->Velocity(), glm::vec3(1, 0, 0));
    auto* capsule = rover->GetComponent<CapsuleCollider>();
    EXPECT_EQ(capsule->Radius(), 0.4f);
    EXPECT_EQ(capsule->Height(), 1.8f);
    EXPECT_EQ(world.Find("Ground")->GetComponent<Collider>()->NavArea(), NavMeshArea::Walkable);
    EXPECT_EQ(world.Find("Ground")->GetComponent<Collider>()->Friction(), 0.2f);
    EXPECT_EQ(world.Find("Walker")->GetComponent<CharacterController>()->StepOffset(), 0.25f);
    // The message is evaluated only when the check fails, so warnings[0] is read only if there is
    // one.
    EXPECT_TRUE(warnings.empty()) << warnings[0];

    // The rover stands on the ground layer and its sensor is part of it.
    RaycastHit hit;
    // The mask holds bit 8 alone, so a hit also shows that the layer named in the file became
    // number 8.
    ASSERT_TRUE(
        Physics::Raycast(glm::vec3(0, 10, 0), glm::vec3(0, -1, 0), 20, LayerMask{1u << 8}, hit));
    EXPECT_EQ(hit.collider, capsule);
    EXPECT_EQ(world.Find("Sensor")->GetComponent<Collider>()->AttachedRigidBody(), body);
    // 150 frames of 0.02 s give the rover 3 s to settle.
    for (int i = 0; i < 150; ++i) world.Frame(0.02);
    EXPECT_NEAR(rover->GetTransform().Position().y, 0.9f, 0.02f);  // on the ground: half its height
    EXPECT_NEAR(rover->GetTransform().Position().z, 0, 1e-5f);     // frozen along z

    // A scene without settings falls back to the usual gravity.
    world.Scenes().LoadSceneNow("Plain");
    EXPECT_EQ(Physics::Gravity(), PhysicsWorld::kDefaultGravity);
}

TEST_F(PhysicsSceneFileTest, ValuesOutOfRangeAreContentErrorsNamingTheField) {
    EXPECT_FALSE(world.Scenes().LoadSceneNow("Broken"));
    std::vector<std::string> errors;
    // The failed load only returns false, so the scene is checked again by name to get its errors
    // as text.
    for (const ContentError& e : SceneManager::CheckScene(world, "Broken"))
        errors.push_back(e.ToString());
    const std::string file = "assets/scenes/Broken.json: /objects/";
    // The whole list is compared, so the order counts too: by object, then component, then field.
    // An element of a vector adds its index to the path, as in velocity/0.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          file + "1/components/0/drag: must be at least 0",
                          file + "1/components/0/mass: must be at least 0",
                          file + "1/components/1/size: must be at least 0",
                          file + "2/components/0/angularDrag: must be at least 0",
                          file + "2/components/0/velocity/0: number out of range",
                          file + "2/components/1/radius: must be at least 0",
                      }));
}

TEST_F(PhysicsSceneFileTest, ShapesWithoutGeometryAreWarnedAboutByObject) {
    // Missing geometry does not fail the load, unlike a value out of range.
    ASSERT_TRUE(world.Scenes().LoadSceneNow("Hollow"));
    auto warned = [&](const std::string& object, const std::string& what) {
        for (const std::string& w : warnings)
            if (w.find("'" + object + "'") != std::string::npos &&
                w.find(what) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(warned("Hollow", "no triangles"));
    EXPECT_TRUE(warned("Patchy", "heights"));
}
