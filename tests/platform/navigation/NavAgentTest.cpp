#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/geometric.hpp>
#include <iterator>

#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavHasher.h"
#include "platform/navigation/Navigation.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"
#include "support/TempDir.h"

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

namespace {

// The same floor and wall, for the queries and the mesh kept on disk.
class NavigationQueryTest : public NavAgentTest {
protected:
    static bool AvoidsTheWall(const NavPath& path) {
        for (glm::vec3 c : path.corners)
            if (std::abs(c.x) < 0.5f && std::abs(c.z) < 6) return false;
        return true;
    }
};

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST_F(NavigationQueryTest, NothingIsBakedUntilAnAgentOrAQueryNeedsTheMesh) {
    for (int i = 0; i < 3; ++i) world.Frame(1.0 / 60);
    EXPECT_FALSE(navigation->HasMesh());
    NavPath path;
    ASSERT_TRUE(navigation->CalculatePath(glm::vec3(-5, 0, 0), glm::vec3(5, 0, 0), path));
    EXPECT_TRUE(navigation->HasMesh());
    EXPECT_EQ(navigation->LastMeshSource(), Navigation::MeshSource::Baked);
}

TEST_F(NavigationQueryTest, AnAgentAloneHasTheMeshBakedInTheFrameItComesIn) {
    NavAgent& agent = Agent(glm::vec3(-5, 0, 0));
    EXPECT_FALSE(agent.IsOnNavMesh());
    world.Frame(1.0 / 60);
    EXPECT_TRUE(navigation->HasMesh());
    EXPECT_TRUE(agent.IsOnNavMesh());
}

TEST_F(NavigationQueryTest, PathsGoRoundTheWallAndStopShortOfWhatCannotBeReached) {
    // A walkable pad 8 m beyond the floor's edge: seen by the mesh, out of reach.
    Block("Pad", glm::vec3(0, -0.5f, 20), glm::vec3(4, 1, 4), NavMeshArea::Walkable);
    NavPath path;
    ASSERT_TRUE(navigation->CalculatePath(glm::vec3(-5, 0.5f, 0), glm::vec3(5, 0, 0), path));
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    EXPECT_LT(Flat(path.corners.front(), glm::vec3(-5, 0, 0)), 0.05f);
    EXPECT_LT(Flat(path.corners.back(), glm::vec3(5, 0, 0)), 0.05f);
    EXPECT_TRUE(AvoidsTheWall(path));
    EXPECT_GT(path.Length(), 2 * std::sqrt(25.0f + 36.0f) - 0.5f);  // round an end of the wall

    ASSERT_TRUE(navigation->CalculatePath(glm::vec3(-5, 0, 0), glm::vec3(0, 0, 20), path));
    EXPECT_EQ(path.status, NavPathStatus::Partial);
    EXPECT_GT(path.corners.back().z, 8.5f);  // as near the pad as the floor goes
    EXPECT_LT(path.corners.back().z, 10);

    for (auto [from, to] : {std::pair{glm::vec3(-5, 50, 0), glm::vec3(5, 0, 0)},
                            std::pair{glm::vec3(-5, 0, 0), glm::vec3(5, 0, 40)},
                            std::pair{glm::vec3(NAN, 0, 0), glm::vec3(5, 0, 0)}}) {
        EXPECT_FALSE(navigation->CalculatePath(from, to, path));
        EXPECT_EQ(path.status, NavPathStatus::Invalid);
        EXPECT_TRUE(path.corners.empty());
    }
}

TEST_F(NavigationQueryTest, TheNextRunReadsTheMeshFromTheCacheFolder) {
    const std::filesystem::path folder = MakeTempDir("isle-navmesh-cache") / "cache";
    // Meshes of geometry long gone, and a file that is none of the cache's business.
    std::filesystem::create_directories(folder);
    const auto now = std::filesystem::file_time_type::clock::now();
    for (int i = 0; i < 10; ++i) {
        const auto old = folder / ("navmesh-00000000000000" + std::to_string(10 + i) + ".bin");
        WriteAll(old, "old");
        std::filesystem::last_write_time(old, now - std::chrono::hours(10 - i));
    }
    WriteAll(folder / "notes.txt", "mine");
    navigation->SetCacheFolder(folder);
    ASSERT_TRUE(navigation->Bake());
    EXPECT_EQ(navigation->LastMeshSource(), Navigation::MeshSource::Baked);
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        kept.push_back(entry.path().filename().string());
    std::sort(kept.begin(), kept.end());
    ASSERT_EQ(kept.size(), 9u);                               // the eight used last, and the notes
    EXPECT_EQ(kept.front(), "navmesh-0000000000000013.bin");  // the three oldest went
    EXPECT_EQ(kept.back(), "notes.txt");
    NavPath baked;
    ASSERT_TRUE(navigation->CalculatePath(glm::vec3(-5, 0, 0), glm::vec3(5, 0, 0), baked));

    navigation->ClearCache();  // as a new run starts with nothing in memory
    ASSERT_TRUE(navigation->Bake());
    EXPECT_EQ(navigation->LastMeshSource(), Navigation::MeshSource::Disk);
    NavPath read;
    ASSERT_TRUE(navigation->CalculatePath(glm::vec3(-5, 0, 0), glm::vec3(5, 0, 0), read));
    EXPECT_EQ(read.corners, baked.corners);
    EXPECT_TRUE(messages.empty());
    std::filesystem::remove_all(folder.parent_path());
}

TEST_F(NavigationQueryTest, ADamagedOrForeignCacheFileIsBakedAgainAndReplaced) {
    const std::filesystem::path folder = MakeTempDir("isle-navmesh-cache");
    navigation->SetCacheFolder(folder);
    ASSERT_TRUE(navigation->Bake());
    std::filesystem::path file;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) file = entry.path();
    ASSERT_FALSE(file.empty());
    const std::string good = ReadAll(file);
    constexpr size_t kFirstTile = 64;  // after the file's header and the first tile's
    ASSERT_GT(good.size(), kFirstTile + 100);

    // Detour's own header of the first tile made wrong, the file's checksum made right again:
    // only Detour can tell.
    std::string badTile = good;
    badTile[kFirstTile] ^= 0x55;
    NavHasher h;
    h.Add(badTile.data(), badTile.size() - 8);
    const uint64_t sum = h.Value();
    std::memcpy(badTile.data() + badTile.size() - 8, &sum, 8);

    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"cut short", good.substr(0, good.size() / 2)},
        {"a byte changed",
         [&] {
             std::string b = good;
             b[good.size() / 2] ^= 1;
             return b;
         }()},
        {"another version",
         [&] {
             std::string b = good;
             b[8] = 99;
             return b;
         }()},
        {"baked from other geometry",
         [&] {
             std::string b = good;
             b[16] ^= 1;
             return b;
         }()},
        {"not a cache file", "a text file that happens to have this name"},
        {"bytes after the last tile", good + "x"},
        {"a tile Detour refuses", badTile},
    };
    for (const Case& c : cases) {
        WriteAll(file, c.bytes);
        messages.clear();
        navigation->ClearCache();
        ASSERT_TRUE(navigation->Bake()) << c.what;
        EXPECT_EQ(navigation->LastMeshSource(), Navigation::MeshSource::Baked) << c.what;
        ASSERT_EQ(messages.size(), 1u) << c.what;
        EXPECT_NE(messages[0].find("baked again"), std::string::npos) << messages[0];
        EXPECT_EQ(ReadAll(file), good) << c.what;  // replaced by a sound one
        NavPath path;
        EXPECT_TRUE(navigation->CalculatePath(glm::vec3(-5, 0, 0), glm::vec3(5, 0, 0), path));
        EXPECT_TRUE(AvoidsTheWall(path)) << c.what;
    }
    std::filesystem::remove_all(folder);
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
