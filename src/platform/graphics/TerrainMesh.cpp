#include "platform/graphics/TerrainMesh.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/physics/HeightMap.h"
#include "platform/physics/TerrainCollider.h"

namespace {

float Sample(const TerrainCollider& t, int x, int z) {
    x = std::clamp(x, 0, t.SamplesX() - 1);
    z = std::clamp(z, 0, t.SamplesZ() - 1);
    const float h = t.Heights()[static_cast<size_t>(z) * static_cast<size_t>(t.SamplesX()) +
                                static_cast<size_t>(x)];
    return std::isfinite(h) ? h : 0.0f;
}

bool Valid(const TerrainCollider& t) {
    return t.SamplesX() >= 2 && t.SamplesZ() >= 2 &&
           t.Heights().size() ==
               static_cast<size_t>(t.SamplesX()) * static_cast<size_t>(t.SamplesZ());
}

}  // namespace

MeshData TerrainMesh::BuildChunk(const TerrainCollider& terrain, const HeightMap* paths, int x0,
                                 int z0, int cells) {
    MeshData mesh;
    if (!Valid(terrain) || cells < 1) return mesh;
    const int nx = terrain.SamplesX(), nz = terrain.SamplesZ();
    const int x1 = std::min(x0 + cells, nx - 1), z1 = std::min(z0 + cells, nz - 1);
    if (x0 < 0 || z0 < 0 || x0 >= x1 || z0 >= z1) return mesh;
    const float cellX = terrain.Size().x / static_cast<float>(nx - 1);
    const float cellZ = terrain.Size().y / static_cast<float>(nz - 1);
    const int width = x1 - x0 + 1;
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            mesh.positions.emplace_back(static_cast<float>(x) * cellX, Sample(terrain, x, z),
                                        static_cast<float>(z) * cellZ);
            // Central differences over the neighbours, as smooth as the samples allow.
            const float dx = (Sample(terrain, x + 1, z) - Sample(terrain, x - 1, z)) / (2 * cellX);
            const float dz = (Sample(terrain, x, z + 1) - Sample(terrain, x, z - 1)) / (2 * cellZ);
            mesh.normals.push_back(glm::normalize(glm::vec3(-dx, 1.0f, -dz)));
            float trodden = 0.0f;
            if (paths && paths->width == nx && paths->height == nz)
                trodden = static_cast<float>(
                              paths->samples[static_cast<size_t>(z) * static_cast<size_t>(nx) +
                                             static_cast<size_t>(x)]) /
                          65535.0f;
            mesh.colors.emplace_back(trodden, 0.0f, 0.0f);
        }
    // The same diagonal as the physics heightfield, so what is drawn is what is stood on.
    for (int z = 0; z + 1 < z1 - z0 + 1; ++z)
        for (int x = 0; x + 1 < width; ++x) {
            const auto v00 = static_cast<uint32_t>(z * width + x), v10 = v00 + 1,
                       v01 = v00 + static_cast<uint32_t>(width), v11 = v01 + 1;
            mesh.indices.insert(mesh.indices.end(), {v00, v01, v10, v10, v01, v11});
        }
    return mesh;
}

float TerrainMesh::HeightAt(const TerrainCollider& terrain, float x, float z) {
    if (!Valid(terrain)) return 0.0f;
    const float fx =
        std::clamp(x / terrain.Size().x, 0.0f, 1.0f) * static_cast<float>(terrain.SamplesX() - 1);
    const float fz =
        std::clamp(z / terrain.Size().y, 0.0f, 1.0f) * static_cast<float>(terrain.SamplesZ() - 1);
    const int ix = std::min(static_cast<int>(fx), terrain.SamplesX() - 2);
    const int iz = std::min(static_cast<int>(fz), terrain.SamplesZ() - 2);
    const float u = fx - static_cast<float>(ix), v = fz - static_cast<float>(iz);
    const float h00 = Sample(terrain, ix, iz), h10 = Sample(terrain, ix + 1, iz),
                h01 = Sample(terrain, ix, iz + 1), h11 = Sample(terrain, ix + 1, iz + 1);
    // Two triangles per cell, split from (x + 1, z) to (x, z + 1).
    if (u + v <= 1.0f) return h00 + (h10 - h00) * u + (h01 - h00) * v;
    return h11 + (h01 - h11) * (1.0f - u) + (h10 - h11) * (1.0f - v);
}

float TerrainMesh::PathAt(const TerrainCollider& terrain, const HeightMap* paths, float x,
                          float z) {
    if (!paths || paths->width < 2 || paths->height < 2) return 0.0f;
    const int px = std::clamp(
        static_cast<int>(std::lround(x / terrain.Size().x * static_cast<float>(paths->width - 1))),
        0, paths->width - 1);
    const int pz = std::clamp(
        static_cast<int>(std::lround(z / terrain.Size().y * static_cast<float>(paths->height - 1))),
        0, paths->height - 1);
    return static_cast<float>(
               paths->samples[static_cast<size_t>(pz) * static_cast<size_t>(paths->width) +
                              static_cast<size_t>(px)]) /
           65535.0f;
}
