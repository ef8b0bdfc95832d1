#include <gtest/gtest.h>

#include "platform/graphics/Mesh.h"
#include "platform/graphics/MeshData.h"

// A game mesh comes over in its own vertices, normals and triangles, in the renderer's colour;
// a triangle naming a vertex past the end is dropped rather than read out of bounds, and
// vertices the game gave no normal face up.
TEST(MeshDataTest, AGameMeshKeepsItsTrianglesAndDropsBrokenOnes) {
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {1, 0, 1}};
    mesh.normals = {{0, 0, 1}, {0, 0, 1}};
    mesh.triangles = {0, 2, 1, 1, 2, 9, 1, 2, 3, 0};  // the middle one is broken, the tail short
    const MeshData data = MeshData::FromMesh(mesh, {0.2f, 0.4f, 0.6f});
    EXPECT_EQ(data.indices, (std::vector<uint32_t>{0, 2, 1, 1, 2, 3}));
    ASSERT_EQ(data.VertexCount(), 4u);
    ASSERT_EQ(data.normals.size(), 4u);
    EXPECT_EQ(data.normals[1], glm::vec3(0, 0, 1));
    EXPECT_EQ(data.normals[3], glm::vec3(0, 1, 0));
    EXPECT_EQ(data.positions[3], glm::vec3(1, 0, 1));
    for (const glm::vec3& c : data.colors) EXPECT_EQ(c, glm::vec3(0.2f, 0.4f, 0.6f));
}
