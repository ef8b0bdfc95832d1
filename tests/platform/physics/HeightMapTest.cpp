#include <gtest/gtest.h>

#include "PhysicsTestWorld.h"
#include "platform/assets/Assets.h"
#include "platform/core/ContentError.h"
#include "platform/graphics/TerrainMesh.h"
#include "platform/physics/HeightMap.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TerrainCollider.h"

namespace {

class HeightMapTest : public PhysicsTestWorld {
protected:
    void SetUp() override { previousRoot = Assets::Root(); }
    void TearDown() override {
        Assets::SetRoot(previousRoot);
        Assets::ClearCache();
    }
    void UseFixtures() {
        Assets::SetRoot(std::filesystem::path(ISLE_TEST_DIR) / "physics" / "fixtures");
        Assets::ClearCache();
    }
    TerrainCollider& Terrain(const char* map, glm::vec2 size, glm::vec2 range, glm::vec3 corner) {
        SceneObject& o = world.CreateObject("Ground");
        o.GetTransform().SetPosition(corner);
        auto& t = o.AddComponent<TerrainCollider>();
        t.SetSize(size);
        t.SetHeightMap(HeightMapRef{&Assets::Load<HeightMap>(map)}, range);
        return t;
    }
    float Down(glm::vec3 at) {
        RaycastHit hit;
        EXPECT_TRUE(Physics::Raycast(at + glm::vec3(0, 200, 0), glm::vec3(0, -1, 0), 400,
                                     LayerMask::All(), hit));
        return hit.point.y;
    }
    std::filesystem::path previousRoot;
};

}  // namespace

TEST_F(HeightMapTest, SamplesAreScaledIntoTheRangeRowByRow) {
    UseFixtures();
    TerrainCollider& t = Terrain("Ramp", {2, 1}, {10, 20}, glm::vec3(0));
    ASSERT_EQ(t.SamplesX(), 3);
    ASSERT_EQ(t.SamplesZ(), 2);
    const std::vector<float> expected = {10, 12, 20, 20, 14, 10};  // 8-bit 51 is a fifth
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(t.Heights()[i], expected[i], 1e-4f);
    // Between the samples, on the triangles that split each cell from (x + 1, z) to (x, z + 1).
    EXPECT_NEAR(Down({0.25f, 0, 0.25f}), 13, 1e-3f);
    EXPECT_NEAR(Down({1.5f, 0, 0.5f}), 17, 1e-3f);
    EXPECT_NEAR(TerrainMesh::HeightAt(t, 1.5f, 0.5f), 17, 1e-4f);
}

TEST_F(HeightMapTest, AMissingOrBrokenMapNamesTheFile) {
    UseFixtures();
    for (const char* name : {"Broken", "Nowhere"}) {
        try {
            Assets::Load<HeightMap>(name);
            ADD_FAILURE() << name << " loaded";
        } catch (const ContentException& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("terrain/") + name + ".png"),
                      std::string::npos)
                << e.what();
        }
    }
}

// The island's ground: the physics heightfield, the drawn triangles and the height lookups the
// grass uses all agree, and the meadow the story is played on is exactly where it always was.
TEST_F(HeightMapTest, TheIslandIsDrawnWhereItIsStoodOn) {
    TerrainCollider& t = Terrain("Island", {360, 360}, {0, 65535.0f / 1024.0f}, {-90, 0, -120});
    ASSERT_EQ(t.SamplesX(), 257);
    EXPECT_EQ(Down({94, 0, 47}), 21.0f);     // the player's start
    EXPECT_EQ(Down({150, 0, 70}), 21.0f);    // the arena
    EXPECT_LT(Down({-85, 0, -115}), 18.5f);  // a corner: under the sea
    float highest = 0;
    for (glm::vec3 p : {glm::vec3(100, 0, 175), glm::vec3(36.3f, 0, 150.7f), glm::vec3(70, 0, 35),
                        glm::vec3(190.2f, 0, -29.9f), glm::vec3(-40, 0, 60)}) {
        const float drawn = TerrainMesh::HeightAt(t, p.x + 90, p.z + 120);
        EXPECT_NEAR(drawn, Down(p), 1e-3f) << p.x << ", " << p.z;
        highest = std::max(highest, drawn);
    }
    EXPECT_GT(highest, 35.0f);  // the hills rise well above the meadow

    // A chunk's corners are the collider's own triangles' corners, in the terrain's frame.
    std::vector<glm::vec3> physics;
    std::vector<int> indices;
    t.AppendTriangles(physics, indices);
    const MeshData chunk = TerrainMesh::BuildChunk(t, nullptr, 32, 64, 32);
    ASSERT_EQ(chunk.positions.size(), 33u * 33u);
    const glm::vec3 corner(-90, 0, -120);
    for (size_t i : {size_t(0), size_t(500), chunk.positions.size() - 1}) {
        const int x = 32 + static_cast<int>(i % 33), z = 64 + static_cast<int>(i / 33);
        EXPECT_EQ(chunk.positions[i] + corner, physics[static_cast<size_t>(z * 257 + x)]);
    }
}
