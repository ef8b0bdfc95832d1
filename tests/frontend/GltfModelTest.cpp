/*
 * Loads a known barrel model and checks its geometry, scale and colours, then checks that paths
 * which give no model yield an empty mesh and an error naming the path.
 */
#include "frontend/GltfModel.h"

#include <gtest/gtest.h>

#include "support/LogCapture.h"

// The barrel made by tools/make_barrel_gltf.py: a wooden body and two iron hoops.
TEST(GltfModelTest, AModelComesInWithItsShapeAndItsMaterialsColours) {
    // The negative colour leaves the materials' own colours in place; the load further down passes
    // a real colour, which replaces them all.
    const MeshData barrel =
        GltfModel::Load("models/Barrel.gltf", glm::vec3(2.0f), glm::vec3(-1.0f));
    ASSERT_FALSE(barrel.Empty());
    ASSERT_EQ(barrel.normals.size(), barrel.positions.size());
    // An index equal to the number of positions would already point past the last vertex.
    for (uint32_t i : barrel.indices) ASSERT_LT(i, barrel.positions.size());
    glm::vec3 low, high;
    barrel.Bounds(low, high);
    EXPECT_NEAR(low.y, 0.0f, 1e-4f);
    EXPECT_NEAR(high.y, 1.8f, 1e-3f);  // 0.9 m tall, scaled twice
    bool wood = false, iron = false;
    // Each part needs only one vertex of its colour to be found, so this shows that both materials
    // came through, not that every vertex is right.
    for (glm::vec3 c : barrel.colors) {
        wood = wood || glm::length(c - glm::vec3(0.55f, 0.36f, 0.2f)) < 1e-4f;
        iron = iron || glm::length(c - glm::vec3(0.25f, 0.25f, 0.27f)) < 1e-4f;
    }
    EXPECT_TRUE(wood && iron);

    const MeshData red = GltfModel::Load("models/Barrel.gltf", glm::vec3(1.0f), glm::vec3(1, 0, 0));
    for (glm::vec3 c : red.colors) ASSERT_EQ(c, glm::vec3(1, 0, 0));
}

TEST(GltfModelTest, AMissingOrBrokenModelIsNamedAndDrawsNothing) {
    // One path has no file, one names a scene rather than a model, and one climbs out of the
    // folder with "..".
    for (const char* path : {"models/Nowhere.gltf", "scenes/Island.json", "../outside.gltf"}) {
        // A fresh capture for each path, so an error logged for an earlier one cannot satisfy the
        // check.
        LogCapture log;
        EXPECT_TRUE(GltfModel::Load(path, glm::vec3(1.0f), glm::vec3(-1.0f)).Empty()) << path;
        const std::string errors = log.Text(LogLevel::Error);
        EXPECT_NE(errors.find(path), std::string::npos) << errors;
    }
}
