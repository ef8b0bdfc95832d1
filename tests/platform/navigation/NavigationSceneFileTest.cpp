/*
 * Loads a scene file through the scene manager and checks that its navigation mesh is baked, that
 * the agent in it has the values the file gives, and that it walks with them. Loading the same
 * scene again must take the mesh from the cache of the same Navigation. The assets root and the
 * project settings are shared beyond the fixture, so SetUp points them at the fixtures and
 * TearDown puts them back.
 */
#include <gtest/gtest.h>

#include "platform/assets/Assets.h"
#include "platform/assets/ProjectSettings.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/World.h"

namespace {

class NavigationSceneFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPhysicsTypes();
        RegisterNavigationTypes();
        // Kept before SetRoot replaces it, since TearDown has to restore it for the tests that
        // follow.
        previousRoot = Assets::Root();
        Assets::SetRoot(std::filesystem::path(ISLE_TEST_DIR) / "navigation" / "fixtures");
        ProjectSettings::Reset();
        // The world owns the subsystem; this pointer is good as long as the world is.
        navigation = &world.AddSubsystem(std::make_unique<Navigation>());
    }
    void TearDown() override {
        Assets::SetRoot(previousRoot);
        ProjectSettings::Reset();
    }
    std::filesystem::path previousRoot;
    World world;
    Navigation* navigation = nullptr;
};

}  // namespace

TEST_F(NavigationSceneFileTest, ALoadedSceneIsBakedAndItsAgentsSetByName) {
    ASSERT_TRUE(world.Scenes().LoadSceneNow("Field"));
    EXPECT_TRUE(navigation->HasMesh());
    // This Navigation is new for the test, so the first bake has nothing to reuse.
    EXPECT_FALSE(navigation->LastBakeWasCached());
    NavAgent* agent = world.Find("Enemy")->GetComponent<NavAgent>();
    EXPECT_EQ(agent->Speed(), 5);
    EXPECT_EQ(agent->Acceleration(), 20);
    EXPECT_EQ(agent->AngularSpeed(), 360);
    EXPECT_EQ(agent->Radius(), 0.4f);
    EXPECT_EQ(agent->Height(), 1.8f);
    EXPECT_EQ(agent->StoppingDistance(), 1);
    EXPECT_EQ(agent->BaseOffset(), 1);
    EXPECT_FALSE(agent->UpdateRotation());
    EXPECT_EQ(agent->Avoidance(), NavAvoidance::Good);
    ASSERT_TRUE(agent->IsOnNavMesh());
    // Its object stands base offset above the mesh; around the rock to the far side.
    EXPECT_NEAR(agent->GetTransform().Position().y, 1, 0.25f);
    agent->SetDestination(glm::vec3(8, 0, 0));
    for (int i = 0; i < 300; ++i) world.Frame(1.0 / 60);
    // 300 frames are 5 s. The agent stops up to 1 m short, its stopping distance, and stands at y
    // = 1, its base offset; 1.3 leaves a little room beyond that.
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), glm::vec3(8, 1, 0)), 1.3f);
    EXPECT_EQ(agent->GetTransform().Rotation(), glm::quat(1, 0, 0, 0));  // rotation left alone

    // The same scene again comes from the cache.
    ASSERT_TRUE(world.Scenes().LoadSceneNow("Field"));
    EXPECT_TRUE(navigation->LastBakeWasCached());
    EXPECT_TRUE(world.Find("Enemy")->GetComponent<NavAgent>()->IsOnNavMesh());
}
