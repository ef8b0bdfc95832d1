/*
 * Scatters grass over a world-space grid, one candidate per cell, and keeps those whose ground
 * passes the tests for bounds, shore, slope and path. Update returns the same pointer while the
 * last scatter serves, which lets GrassField::Show recognise it and do nothing.
 */
#include "frontend/GrassScatter.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "platform/graphics/PropRandom.h"
#include "platform/graphics/TerrainMesh.h"
#include "platform/physics/TerrainCollider.h"

std::shared_ptr<const GrassScatter::Tufts> GrassScatter::Update(const TerrainCollider& terrain,
                                                                const HeightMap* paths,
                                                                const glm::mat4& toWorld,
                                                                glm::vec3 eye, float density,
                                                                float radius, float shoreHeight) {
    // At radius 30 the eye may move 4.5 before a new scatter. Paths, transform and shore height
    // are not compared, so a change in those alone shows only at the next scatter or after Clear.
    if (scatteredOn == &terrain && density == scatteredDensity && radius == scatteredRadius &&
        glm::length(glm::vec2(eye.x - scatteredAt.x, eye.z - scatteredAt.z)) < radius * 0.15f)
        return tufts;
    scatteredOn = &terrain;
    scatteredDensity = density;
    scatteredRadius = radius;
    scatteredAt = eye;
    auto instances = std::make_shared<Tufts>();
    if (density > 0.0f && radius > 0.0f) {
        const glm::mat4 toLocal = glm::inverse(toWorld);
        // One tuft per cell gives the density: 4 per unit area makes cells 0.5 wide, and radius 30
        // then reaches 60 cells each way.
        const float spacing = 1.0f / std::sqrt(density);
        const int reach = static_cast<int>(std::ceil(radius / spacing));
        const int cx = static_cast<int>(std::floor(eye.x / spacing));
        const int cz = static_cast<int>(std::floor(eye.z / spacing));
        // Distance between height samples, used below as the slope test's step; the inner max
        // avoids dividing by zero on a single-sample terrain.
        const float cellX =
            terrain.Size().x / static_cast<float>(std::max(terrain.SamplesX() - 1, 1));
        for (int gz = cz - reach; gz <= cz + reach; ++gz)
            for (int gx = cx - reach; gx <= cx + reach; ++gx) {
                // Jitter within the grid cell, keyed on the cell: the same tuft every time.
                const float jx = PropRandom::Hash(gx, gz, 0, 7u) * 0.5f + 0.5f;
                const float jz = PropRandom::Hash(gx, gz, 0, 8u) * 0.5f + 0.5f;
                const glm::vec3 world((static_cast<float>(gx) + jx) * spacing, 0.0f,
                                      (static_cast<float>(gz) + jz) * spacing);
                if (glm::length(glm::vec2(world.x - eye.x, world.z - eye.z)) > radius) continue;
                const glm::vec3 local(toLocal * glm::vec4(world, 1.0f));
                if (local.x < 0 || local.z < 0 || local.x > terrain.Size().x ||
                    local.z > terrain.Size().y)
                    continue;
                const float h = TerrainMesh::HeightAt(terrain, local.x, local.z);
                const float slope =
                    std::abs(TerrainMesh::HeightAt(terrain, local.x + cellX, local.z) - h) +
                    std::abs(TerrainMesh::HeightAt(terrain, local.x, local.z + cellX) - h);
                const glm::vec3 ground(toWorld * glm::vec4(local.x, h, local.z, 1.0f));
                // `slope` sums the height changes along both axes, so with samples 2 apart a total
                // above 1 is too steep.
                if (ground.y < shoreHeight + 2.0f || slope > cellX * 0.5f ||
                    TerrainMesh::PathAt(terrain, paths, local.x, local.z) > 0.25f)
                    continue;
                const float scale = 0.8f + 0.5f * (PropRandom::Hash(gx, gz, 1, 9u) * 0.5f + 0.5f);
                // Cast to unsigned before the remainder, since cells may be negative: gx = -1, gz
                // = 0 gives -7 and variant 1, where a signed remainder would give -3.
                const auto variant =
                    static_cast<size_t>(static_cast<uint32_t>(gx * 7 + gz * 13) % kVariants);
                (*instances)[variant].emplace_back(ground, scale);
            }
    }
    tufts = std::move(instances);
    return tufts;
}

// Holders of the old list keep it; the null terrain makes the next Update scatter afresh.
void GrassScatter::Clear() {
    tufts.reset();
    scatteredOn = nullptr;
}
