/*
 * Makes a heightfield from a grid of samples, given directly or read from a height map.
 * ApplyHeightMap copies a map's samples into `heights`, and BuildShape derives from those the
 * scaled copy that Bullet reads and the height range that ShapeCenter needs. AppendTriangles works
 * from `heights` again and leaves the scale to the object's matrix. The grid starts at the
 * object's origin and extends along positive x and z.
 */
#include "platform/physics/TerrainCollider.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/ObjectPath.h"
#include "platform/scene/SceneObject.h"

TerrainCollider::TerrainCollider() = default;
TerrainCollider::~TerrainCollider() = default;

// Samples run along x first: sample (x, z) is at z · samplesX + x. Counts that do not match are
// accepted here and refused by BuildShape.
void TerrainCollider::SetHeights(int countX, int countZ, std::vector<float> values) {
    samplesX = countX;
    samplesZ = countZ;
    heights = std::move(values);
    ShapeChanged();
}

void TerrainCollider::SetSize(glm::vec2 extent) {
    size = extent;
    ShapeChanged();
}

bool TerrainCollider::ApplyHeightMap() {
    // True is returned only when samples were copied. Remembering the applied map means that
    // enabling the collider again does not overwrite heights set since with SetHeights.
    if (!heightMap || heightMap.asset == appliedMap) return false;
    appliedMap = heightMap.asset;
    samplesX = heightMap.asset->width;
    samplesZ = heightMap.asset->height;
    heights = heightMap.asset->Heights(heightRange.x, heightRange.y);
    return true;
}

void TerrainCollider::SetHeightMap(HeightMapRef map, glm::vec2 range) {
    heightMap = map;
    heightRange = range;
    // Forgetting the applied map forces a new read, so the same map can be given again with
    // another range.
    appliedMap = nullptr;
    if (ApplyHeightMap()) ShapeChanged();
}

void TerrainCollider::OnEnable() {
    // Scene files set the map as a field: its samples are read before the shape is first made.
    ApplyHeightMap();
    Collider::OnEnable();
}

// Relies on the range found by the last BuildShape. A size of (100, 50) and heights from 2 to 10
// give (50, 6, 25); size.y is the extent along z.
glm::vec3 TerrainCollider::ShapeCenter() const {
    // Bullet centres a heightfield on its grid and on the middle of its height range.
    return glm::vec3(size.x * 0.5f, (lowest + highest) * 0.5f, size.y * 0.5f);
}

std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(glm::vec3 scale,
                                                              std::string& problem) {
    if (samplesX < 2 || samplesZ < 2 ||
        heights.size() != static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ)) {
        problem = "it needs at least 2 × 2 samples and samplesX × samplesZ heights (has " +
                  std::to_string(samplesX) + " × " + std::to_string(samplesZ) + " and " +
                  std::to_string(heights.size()) + " heights)";
        return nullptr;
    }
    const glm::vec3 s = glm::abs(scale);
    if (!IsFinite(s) || !std::isfinite(size.x) || !std::isfinite(size.y)) {
        problem = "its size or scale is not finite";
        return nullptr;
    }
    // n samples span n - 1 cells: 5 samples over 100 units are 25 apart. This is why fewer than 2
    // are refused above.
    const float cellX = PositiveSize(size.x * s.x, "size") / static_cast<float>(samplesX - 1);
    const float cellZ = PositiveSize(size.y * s.z, "size") / static_cast<float>(samplesZ - 1);
    size_t bad = 0;
    // Bullet keeps a pointer to these heights instead of copying them, so they live in a member
    // and must outlast the shape.
    shapeHeights.resize(heights.size());
    lowest = INFINITY;
    highest = -INFINITY;
    for (size_t i = 0; i < heights.size(); ++i) {
        float h = heights[i];
        if (!std::isfinite(h)) {
            // `heights` keeps the bad value; AppendTriangles makes the same replacement, so both
            // surfaces agree. Counting them gives one warning rather than one for each sample.
            h = 0;
            ++bad;
        }
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
        // The vertical scale goes into the heights themselves, while the range stays unscaled for
        // ShapeCenter.
        shapeHeights[i] = h * s.y;
    }
    if (bad)
        Log::Warning(Describe(*this) + ": " + std::to_string(bad) +
                     " heights are not finite; using 0 there");
    // The 1 makes y the up axis. The limits are scaled like the data, since Bullet centres the
    // shape on them.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(
        samplesX, samplesZ, shapeHeights.data(), lowest * s.y, highest * s.y, 1, false);
    // y stays at 1 because the heights are already scaled; using s.y here would apply it twice.
    shape->setLocalScaling(btVector3(cellX, 1, cellZ));
    // Prepares the grid for faster ray casts.
    shape->buildAccelerator();
    return shape;
}

void TerrainCollider::AppendTriangles(std::vector<glm::vec3>& vertices,
                                      std::vector<int>& indices) const {
    // The same condition as in BuildShape, but silent: a grid that cannot make a shape adds no
    // triangles.
    if (samplesX < 2 || samplesZ < 2 ||
        heights.size() != static_cast<size_t>(samplesX) * static_cast<size_t>(samplesZ))
        return;
    const glm::mat4& toWorld = GetTransform().LocalToWorld();
    const float cellX = size.x / static_cast<float>(samplesX - 1);
    const float cellZ = size.y / static_cast<float>(samplesZ - 1);
    const int base = static_cast<int>(vertices.size());
    vertices.reserve(vertices.size() + heights.size());
    for (int z = 0; z < samplesZ; ++z)
        for (int x = 0; x < samplesX; ++x) {
            float h = heights[static_cast<size_t>(z) * static_cast<size_t>(samplesX) +
                              static_cast<size_t>(x)];
            if (!std::isfinite(h)) h = 0;
            const glm::vec3 p(static_cast<float>(x) * cellX, h, static_cast<float>(z) * cellZ);
            vertices.push_back(glm::vec3(toWorld * glm::vec4(p, 1)));
        }
    // Split along the same diagonal as the heightfield shape, facing up.
    indices.reserve(indices.size() + static_cast<size_t>((samplesX - 1) * (samplesZ - 1) * 6));
    for (int z = 0; z + 1 < samplesZ; ++z)
        for (int x = 0; x + 1 < samplesX; ++x) {
            // With 3 samples along x and base 0, the cell at x = 1, z = 0 has v00 = 1, v10 = 2,
            // v01 = 4 and v11 = 5.
            const int v00 = base + z * samplesX + x, v10 = v00 + 1, v01 = v00 + samplesX,
                      v11 = v01 + 1;
            // Going from v00 to v01 (along z) and then v10 (along x) gives a normal along +y, as z
            // × x = y; the second triangle is wound the same way.
            indices.insert(indices.end(), {v00, v01, v10, v10, v01, v11});
        }
}

// appliedMap, shapeHeights and the height range are left out, as they are worked out again from
// these fields.
void TerrainCollider::Reflect(Reflector<TerrainCollider>& r) {
    r.Field("samplesX", &TerrainCollider::samplesX);
    r.Field("samplesZ", &TerrainCollider::samplesZ);
    r.Field("size", &TerrainCollider::size, kNonNegative);
    r.Field("heights", &TerrainCollider::heights);
    r.Field("heightMap", &TerrainCollider::heightMap);
    r.Field("heightRange", &TerrainCollider::heightRange);
}
