#include <gtest/gtest.h>

#include <cmath>

#include "platform/graphics/PropMeshes.h"

namespace {

constexpr glm::vec3 kOwn{-1.0f};

// Every kind the prop maker builds, with whether its shape changes with the seed.
struct KindCase {
    MeshKind kind;
    bool seeded;
};
const KindCase kKinds[] = {
    {MeshKind::Box, false},      {MeshKind::Sphere, false},  {MeshKind::Capsule, false},
    {MeshKind::Cylinder, false}, {MeshKind::Cone, false},    {MeshKind::Plane, false},
    {MeshKind::Mushroom, true},  {MeshKind::Pile, true},     {MeshKind::Flowers, true},
    {MeshKind::Tree, true},      {MeshKind::Pine, true},     {MeshKind::Bush, true},
    {MeshKind::Rock, true},      {MeshKind::Grass, true},    {MeshKind::Stump, true},
    {MeshKind::Pier, true},      {MeshKind::Boat, false},    {MeshKind::Fence, true},
    {MeshKind::Gate, false},     {MeshKind::Door, false},    {MeshKind::Sign, false},
    {MeshKind::Screen, false},   {MeshKind::Hunter, true},   {MeshKind::Gribman, true},
    {MeshKind::Troll, false},    {MeshKind::Boss, false},    {MeshKind::Shailushay, true},
    {MeshKind::Beast, true},     {MeshKind::Hands, false},   {MeshKind::Sabre, false},
    {MeshKind::Shore, true},     {MeshKind::Wall, true},     {MeshKind::Roof, true},
    {MeshKind::Outboard, false}, {MeshKind::Crate, true},    {MeshKind::Flask, false},
    {MeshKind::Burger, true},    {MeshKind::Padlock, false},
};

bool Same(const MeshData& a, const MeshData& b) {
    return a.positions == b.positions && a.normals == b.normals && a.colors == b.colors &&
           a.indices == b.indices;
}

bool HasColor(const MeshData& m, glm::vec3 c) {
    for (glm::vec3 v : m.colors)
        if (glm::length(v - c) < 1e-5f) return true;
    return false;
}

}  // namespace

TEST(PropMeshesTest, EveryKindIsAWholeMeshAndTheSameSeedGivesTheSameMesh) {
    for (const KindCase& k : kKinds) {
        SCOPED_TRACE(EnumNames<MeshKind>::names[static_cast<size_t>(k.kind)]);
        const glm::vec3 size = k.kind == MeshKind::Pier ? glm::vec3(2, 1, 8) : glm::vec3(1);
        const MeshData a = PropMeshes::Build(k.kind, size, 7, kOwn);
        ASSERT_FALSE(a.Empty());
        ASSERT_EQ(a.normals.size(), a.positions.size());
        ASSERT_EQ(a.colors.size(), a.positions.size());
        EXPECT_EQ(a.indices.size() % 3, 0u);
        for (uint32_t i : a.indices) ASSERT_LT(i, a.positions.size());
        for (glm::vec3 n : a.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f);
        for (glm::vec3 p : a.positions) ASSERT_TRUE(std::isfinite(p.x + p.y + p.z));
        EXPECT_TRUE(Same(a, PropMeshes::Build(k.kind, size, 7, kOwn)));
        EXPECT_EQ(!Same(a, PropMeshes::Build(k.kind, size, 8, kOwn)), k.seeded);
    }
}

TEST(PropMeshesTest, TheMainColourIsTheCapsAndTheCoatsOrTheKindsOwn) {
    const glm::vec3 violet(0.56f, 0.25f, 0.82f);
    EXPECT_TRUE(HasColor(PropMeshes::Build(MeshKind::Mushroom, glm::vec3(1), 1, violet), violet));
    EXPECT_TRUE(HasColor(PropMeshes::Build(MeshKind::Hunter, glm::vec3(1), 1, violet), violet));
    const MeshData own = PropMeshes::Build(MeshKind::Mushroom, glm::vec3(1), 1, kOwn);
    EXPECT_TRUE(HasColor(own, PropMeshes::DefaultColor(MeshKind::Mushroom)));
    EXPECT_FALSE(HasColor(own, violet));
}

TEST(PropMeshesTest, PrimitivesTakeTheirMeasuresAndPropsTheirScale) {
    glm::vec3 low, high;
    PropMeshes::Build(MeshKind::Box, {2, 4, 6}, 0, kOwn).Bounds(low, high);
    EXPECT_EQ(low, glm::vec3(-1, -2, -3));
    EXPECT_EQ(high, glm::vec3(1, 2, 3));
    PropMeshes::Build(MeshKind::Cylinder, {2, 3, 2}, 0, kOwn).Bounds(low, high);
    EXPECT_NEAR(high.y - low.y, 3.0f, 1e-5f);
    EXPECT_NEAR(high.x, 1.0f, 1e-5f);

    // A mushroom stands on its origin; twice the scale is twice as tall.
    glm::vec3 low2, high2;
    PropMeshes::Build(MeshKind::Mushroom, glm::vec3(1), 3, kOwn).Bounds(low, high);
    PropMeshes::Build(MeshKind::Mushroom, glm::vec3(2), 3, kOwn).Bounds(low2, high2);
    EXPECT_NEAR(low.y, 0.0f, 1e-5f);
    EXPECT_GT(high.y, 0.3f);
    EXPECT_NEAR(high2.y, 2.0f * high.y, 1e-4f);
}

// A crate fills the box it is given, so it covers its collider and no more.
TEST(PropMeshesTest, ACrateFillsItsMeasures) {
    for (glm::vec3 size : {glm::vec3(0.8f), glm::vec3(1.2f, 0.5f, 0.7f)}) {
        glm::vec3 low, high;
        PropMeshes::Build(MeshKind::Crate, size, 4, kOwn).Bounds(low, high);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(high[axis], size[axis] * 0.5f, 0.01f) << axis;
            EXPECT_NEAR(low[axis], -size[axis] * 0.5f, 0.01f) << axis;
        }
    }
}

// A shore 20 m wide and 1 m above the sea: it starts flat at its object's height, is never
// lower than that inland (a prop set on it does not float), comes down within a pier's step of
// the top two metres from the water line, meets the water at its width and runs on under it;
// its ends go under the water.
TEST(PropMeshesTest, AShoreStartsFlatRisesInDunesAndRunsUnderTheWater) {
    const MeshData shore = PropMeshes::Build(MeshKind::Shore, {20, 1, 80}, 5, kOwn);
    glm::vec3 low, high;
    shore.Bounds(low, high);
    EXPECT_NEAR(low.y, -5.5f, 1e-4f);
    EXPECT_GT(high.y, 0.15f);  // dunes
    EXPECT_LT(high.y, 0.7f);
    EXPECT_GT(high.x, 24.0f);
    EXPECT_NEAR(low.z, -40.0f, 1e-4f);
    EXPECT_NEAR(high.z, 40.0f, 1e-4f);
    int atWater = 0;
    for (size_t i = 0; i < shore.positions.size(); ++i) {
        const glm::vec3 p = shore.positions[i];
        if (shore.normals[i].y < 0.5f) continue;  // the skirts' walls
        if (std::abs(p.z) > 39.9f) {
            EXPECT_LT(p.y, -1.0f) << p.x;  // both ends go under the water
            continue;
        }
        if (std::abs(p.z) > 36.0f) continue;  // on their way down
        if (p.x == 0.0f) {
            EXPECT_EQ(p.y, 0.0f);
        }
        if (p.x <= 14.0f) {
            EXPECT_GE(p.y, -1e-5f) << p.x << " " << p.z;
        }
        if (std::abs(p.x - 18.0f) < 1e-4f) {
            EXPECT_GT(p.y, -0.3f) << p.z;
        }
        if (std::abs(p.x - 20.0f) < 1e-4f) {
            EXPECT_LE(p.y, -0.99f) << p.z;
            EXPECT_GT(p.y, -1.3f) << p.z;
            ++atWater;
        }
    }
    EXPECT_EQ(atWater, 73);
}
