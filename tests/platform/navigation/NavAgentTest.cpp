#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace {

// A 20 × 20 m floor (its top at y = 0) with a wall across the middle, x = 0 from z = −6 to 6:
// going from x = −5 to x = 5 along z = 0 means walking round one of its ends.
class NavAgentTest : public ::testing::Test {
protected:
    NavAgentTest() {
        RegisterPhysicsTypes();
        RegisterNavigationTypes();
        world.AddSubsystem(std::make_unique<PhysicsWorld>());
        navigation = &world.AddSubsystem(std::make_unique<Navigation>());
        Log::SetStderrEnabled(false);
        sink = Log::AddSink([this](LogLevel level, std::string_view text) {
            if (level != LogLevel::Info) messages.emplace_back(text);
        });
        Block("Floor", glm::vec3(0, -0.5f, 0), glm::vec3(20, 1, 20), NavMeshArea::Walkable);
        Block("Wall", glm::vec3(0, 1, 0), glm::vec3(1, 2, 12), NavMeshArea::NotWalkable);
    }
    ~NavAgentTest() override {
        Log::RemoveSink(sink);
        Log::SetStderrEnabled(true);
    }

    SceneObject& Block(const std::string& name, glm::vec3 at, glm::vec3 size, NavMeshArea area) {
        SceneObject& o = world.CreateObject(name);
        o.GetTransform().SetPosition(at);
        auto& box = o.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetNavArea(area);
        return o;
    }
    NavAgent& Agent(glm::vec3 at) {
        SceneObject& o = world.CreateObject("Agent");
        o.GetTransform().SetPosition(at);
        return o.AddComponent<NavAgent>();
    }
    glm::vec3 At(const NavAgent& a) const { return a.GetTransform().Position(); }
    // Runs frames of 1/60 s, noting how far from z = 0 the agent strayed.
    void Run(NavAgent& a, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            world.Frame(1.0 / 60);
            widest = std::max(widest, std::abs(At(a).z));
            EXPECT_FALSE(std::abs(At(a).x) < 0.5f + a.Radius() - 0.05f && std::abs(At(a).z) < 6)
                << "through the wall";
        }
    }
    static float Flat(glm::vec3 a, glm::vec3 b) {
        return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
    }

    World world;
    Navigation* navigation = nullptr;
    std::vector<std::string> messages;
    int sink = 0;
    float widest = 0;
};

}  // namespace

TEST_F(NavAgentTest, WalksAroundTheWallToItsDestination) {
    ASSERT_TRUE(navigation->Bake());
    NavAgent& agent = Agent(glm::vec3(-5, 0, 0));
    ASSERT_TRUE(agent.IsOnNavMesh());
    ASSERT_TRUE(agent.SetDestination(glm::vec3(5, 0, 0)));
    Run(agent, 12);
    EXPECT_LT(Flat(At(agent), glm::vec3(5, 0, 0)), 0.1f);
    EXPECT_GT(widest, 6);  // round an end of the wall
    EXPECT_NEAR(At(agent).y, 0, 0.25f);
    EXPECT_TRUE(agent.HasPath());
    EXPECT_LT(agent.RemainingDistance(), 0.1f);
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
    // It faces the way it last walked, turned about the vertical only.
    EXPECT_NEAR(agent.GetTransform().Up().y, 1, 1e-4f);
    EXPECT_TRUE(messages.empty());
}

TEST_F(NavAgentTest, StopsWithinItsStoppingDistance) {
    navigation->Bake();
    NavAgent& agent = Agent(glm::vec3(-5, 0, 8));
    agent.SetStoppingDistance(2);
    agent.SetDestination(glm::vec3(5, 0, 8));
    Run(agent, 1.5);
    EXPECT_GT(agent.RemainingDistance(), 2);
    EXPECT_GT(glm::length(agent.Velocity()), 1);
    Run(agent, 6);
    const float left = Flat(At(agent), glm::vec3(5, 0, 8));
    EXPECT_LE(left, 2.0f);
    EXPECT_GT(left, 1.5f);  // it stopped, rather than walking on to the point
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
    EXPECT_TRUE(agent.HasPath());
}

TEST_F(NavAgentTest, DisablingTakesItOffAndEnablingPutsItWhereItsObjectStands) {
    navigation->Bake();
    NavAgent& agent = Agent(glm::vec3(-5, 0, 0));
    agent.SetDestination(glm::vec3(-5, 0, 8));
    Run(agent, 1);
    agent.SetEnabled(false);
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.HasPath());
    const glm::vec3 left = At(agent);
    Run(agent, 1);
    EXPECT_EQ(At(agent), left);  // a disabled agent does not move
    agent.GetTransform().SetPosition(glm::vec3(6, 0.3f, -7));
    agent.SetEnabled(true);
    EXPECT_TRUE(agent.IsOnNavMesh());
    Run(agent, 1);
    EXPECT_LT(Flat(At(agent), glm::vec3(6, 0, -7)), 1e-3f);  // placed there, and standing still
    EXPECT_NEAR(At(agent).y, 0, 0.25f);                      // on the mesh
    agent.SetDestination(glm::vec3(6, 0, 7));
    Run(agent, 6);
    EXPECT_LT(Flat(At(agent), glm::vec3(6, 0, 7)), 0.1f);
}

TEST_F(NavAgentTest, MovingTheObjectOfAnEnabledAgentPlacesItThereAndItCarriesOn) {
    navigation->Bake();
    NavAgent& agent = Agent(glm::vec3(-5, 0, 0));
    agent.SetDestination(glm::vec3(-5, 0, 8));
    Run(agent, 1);
    agent.GetTransform().SetPosition(
        glm::vec3(5, 0, 0));  // a teleport to the other side of the wall
    Run(agent, 0.1);
    EXPECT_LT(Flat(At(agent), glm::vec3(5, 0, 0)), 0.5f);
    Run(agent, 12);
    EXPECT_LT(Flat(At(agent), glm::vec3(-5, 0, 8)), 0.1f);  // round the wall again
    EXPECT_GT(widest, 6);
}

TEST_F(NavAgentTest, ADestinationOffTheMeshMeansItsNearestPoint) {
    navigation->Bake();
    NavAgent& agent = Agent(glm::vec3(-5, 0, 8));
    ASSERT_TRUE(agent.SetDestination(glm::vec3(-5, 3, 30)));  // 20 m beyond the floor's edge
    glm::vec3 edge;
    ASSERT_TRUE(navigation->SamplePosition(glm::vec3(-5, 3, 30), 100, edge));
    EXPECT_GT(edge.z, 8.5f);  // the mesh ends short of the floor's edge by about the agent's radius
    Run(agent, 6);
    EXPECT_LT(Flat(At(agent), edge), 0.1f);
    EXPECT_FALSE(agent.SetDestination(glm::vec3(-5, 0, 500)));  // nowhere near
}

TEST_F(NavAgentTest, TheMeshIsBakedOnceForTheSameGeometry) {
    ASSERT_TRUE(navigation->Bake());
    EXPECT_FALSE(navigation->LastBakeWasCached());
    ASSERT_TRUE(navigation->Bake());
    EXPECT_TRUE(navigation->LastBakeWasCached());
    Block("Crate", glm::vec3(5, 0.5f, 5), glm::vec3(1), NavMeshArea::NotWalkable);
    ASSERT_TRUE(navigation->Bake());
    EXPECT_FALSE(navigation->LastBakeWasCached());
    EXPECT_EQ(navigation->CachedMeshes(), 2u);
    // The crate is an obstacle now.
    glm::vec3 onMesh;
    EXPECT_FALSE(navigation->SamplePosition(glm::vec3(5, 0, 5), 0.3f, onMesh));
    EXPECT_TRUE(navigation->SamplePosition(glm::vec3(5, 0, 7), 0.3f, onMesh));
}

TEST_F(NavAgentTest, AgentsWithoutAMeshAndMeshesThatCannotBeBuiltAreReportedByName) {
    NavMeshSettings steep = navigation->Settings();
    steep.agentMaxSlope = 0;  // nothing is flat enough
    navigation->SetSettings(steep);
    EXPECT_FALSE(navigation->Bake());
    ASSERT_FALSE(messages.empty());
    EXPECT_NE(messages.back().find("cannot be built"), std::string::npos) << messages.back();
    NavAgent& agent = Agent(glm::vec3(0, 0, 8));
    EXPECT_FALSE(agent.IsOnNavMesh());
    EXPECT_FALSE(agent.SetDestination(glm::vec3(0, 0, -8)));
    navigation->SetSettings(NavMeshSettings{});
    ASSERT_TRUE(navigation->Bake());
    EXPECT_TRUE(agent.IsOnNavMesh());  // the new mesh takes the waiting agent
    NavAgent& lost = Agent(glm::vec3(0, 50, 0));
    EXPECT_FALSE(lost.IsOnNavMesh());
    EXPECT_NE(messages.back().find("'Agent'"), std::string::npos) << messages.back();
    EXPECT_FALSE(agent.SetDestination(glm::vec3(NAN, 0, 0)));
    EXPECT_NE(messages.back().find("not finite"), std::string::npos);
    lost.GetTransform().SetPosition(glm::vec3(0, 0, -8));  // moved onto the mesh, it is placed
    world.Frame(1.0 / 60);
    EXPECT_TRUE(lost.IsOnNavMesh());
}

TEST_F(NavAgentTest, TurningTheObjectByCodeDoesNotStopTheAgent) {
    navigation->Bake();
    NavAgent& agent = Agent(glm::vec3(-5, 0, 8));
    agent.SetUpdateRotation(false);
    agent.SetDestination(glm::vec3(5, 0, 8));
    for (int i = 0; i < 120; ++i) {
        agent.GetTransform().LookAt(glm::vec3(0, 0, -100));  // as an enemy facing the player would
        world.Frame(1.0 / 60);
    }
    EXPECT_GT(At(agent).x, -5 + 3.5f * 2 - 1.5f);  // about two seconds of walking at 3.5 m/s
    EXPECT_NEAR(agent.GetTransform().Forward().z, -1, 1e-3f);
}

// As a patrol or a chase does: the same destination asked for every frame walks it there and
// holds it there; put somewhere else meanwhile, it walks back.
TEST_F(NavAgentTest, TheSameDestinationAskedEveryFrameIsReachedKeptAndWalkedBackTo) {
    navigation->Bake();
    NavAgent& agent = Agent(glm::vec3(-5, 0, 8));
    const glm::vec3 there(5, 0, 8);
    auto askFor = [&](double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            ASSERT_TRUE(agent.SetDestination(there));
            world.Frame(1.0 / 60);
        }
    };
    askFor(6);
    EXPECT_LT(Flat(At(agent), there), 0.1f);
    askFor(0.5);
    EXPECT_LT(Flat(At(agent), there), 0.1f);
    EXPECT_LT(glm::length(agent.Velocity()), 0.01f);
    agent.GetTransform().SetPosition(glm::vec3(2, 0, 8));
    askFor(0.2);
    EXPECT_GT(glm::length(agent.Velocity()), 0.5f);
    askFor(3);
    EXPECT_LT(Flat(At(agent), there), 0.1f);
    EXPECT_TRUE(messages.empty());
}
