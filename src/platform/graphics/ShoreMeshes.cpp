#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/graphics/PropMeshes.h"
#include "platform/graphics/PropRandom.h"

namespace {

constexpr float kStepX = 0.5f;     // across the shore, where the bank needs the detail
constexpr float kStepZ = 1.0f;     // along it
constexpr float kBank = 6.0f;      // metres from the water line up to the flat top
constexpr float kDepth = 4.5f;     // how far below the water line the slope runs on
constexpr float kEnd = 3.0f;       // metres along the shore over which each end goes under
constexpr float kSkirt = 2.0f;     // how deep the sides reach below the top, in rises
constexpr float kFlatBack = 5.0f;  // metres along the back edge kept flat
constexpr float kDunes = 12.0f;    // metres from the back edge that dunes reach

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Smooth value noise in [-1, 1] on a lattice of unit cells.
float Noise(float x, float z, uint32_t seed) {
    const float fx = std::floor(x), fz = std::floor(z);
    const int ix = static_cast<int>(fx), iz = static_cast<int>(fz);
    const float u = Smooth(0.0f, 1.0f, x - fx), v = Smooth(0.0f, 1.0f, z - fz);
    const float a = PropRandom::Hash(ix, 0, iz, seed), b = PropRandom::Hash(ix + 1, 0, iz, seed);
    const float c = PropRandom::Hash(ix, 0, iz + 1, seed),
                d = PropRandom::Hash(ix + 1, 0, iz + 1, seed);
    return glm::mix(glm::mix(a, b, u), glm::mix(c, d, u), v);
}

// The shore's surface: flat at y = 0 from the back edge (x = 0) with dunes along it, a bank
// falling to the water line (y = −rise) at about x = width, and a slope on under the water.
struct ShoreShape {
    float width, rise, length;
    uint32_t seed;

    // Where the water line meets the sand at `z`: a little in and out along the shore, never
    // beyond `width`, so what stands at the edge of the shore stays dry.
    float WaterLine(float z) const {
        const float n = Noise(z / 23.0f, 0.5f, seed) * 0.7f + Noise(z / 7.0f, 3.5f, seed) * 0.3f;
        return width - 0.15f * (1.0f + n);
    }

    float Height(float x, float z) const {
        const float d = WaterLine(z) - x;  // how far inland from the water line
        if (d < 0.0f) {
            // On at the bank's own steepness, to a floor the seabed hides.
            return EndsDown(std::max(-rise + d * 4.0f * rise / kBank, -rise - kDepth), z);
        }
        const float bank = d >= kBank ? 1.0f : 1.0f - std::pow(1.0f - d / kBank, 4.0f);
        float h = -rise * (1.0f - bank);
        // Dunes along the back only rise above the flat top, so nothing set on it floats.
        const float dune = std::max(0.0f, Noise(x / 5.0f, z / 9.0f, seed + 1) * 0.8f +
                                              Noise(x / 2.0f, z / 3.0f, seed + 2) * 0.35f);
        // The back strip stays flat, to meet the ground behind at the object's height.
        const float field =
            Smooth(kFlatBack, kFlatBack + 2.5f, x) * (1.0f - Smooth(kDunes * 0.6f, kDunes, x));
        h += dune * field * rise * 0.55f;
        return EndsDown(h, z);
    }

    // Both ends round off under the water line, so the shore ends as a spit and not a wall.
    float EndsDown(float h, float z) const {
        const float end = Smooth(0.0f, kEnd, length * 0.5f - std::abs(z));
        return std::min(h, glm::mix(-rise - 0.6f, h, end));
    }
};

}  // namespace

// A shore of sand: `size` is the width from the back edge to the water line, the height of the
// land above the water line and the length along the shore (centred on z = 0); the sea lies
// towards +x. The surface runs on under the water to kDepth below the line, and skirts close
// the back edge and both ends, so it can stand on lower ground.
MeshData PropMeshes::Shore(glm::vec3 size, uint32_t seed, glm::vec3 color) {
    const ShoreShape shape{std::max(size.x, kBank), std::max(size.y, 0.1f),
                           std::max(size.z, kStepZ), seed};
    const float reach = shape.width + kDepth * kBank / (4.0f * shape.rise) + kStepX;
    const int nx = static_cast<int>(std::ceil(reach / kStepX)) + 1;
    const int nz = static_cast<int>(std::ceil(shape.length / kStepZ)) + 1;
    const float stepZ = shape.length / static_cast<float>(nz - 1);
    const float z0 = -shape.length * 0.5f;
    MeshData mesh;
    auto at = [&](int i, int k) {
        const float x = static_cast<float>(i) * kStepX, z = z0 + static_cast<float>(k) * stepZ;
        return glm::vec3(x, shape.Height(x, z), z);
    };
    for (int k = 0; k < nz; ++k)
        for (int i = 0; i < nx; ++i) {
            const glm::vec3 p = at(i, k);
            const float e = 0.25f;
            const float dx = (shape.Height(p.x + e, p.z) - shape.Height(p.x - e, p.z)) / (2 * e);
            const float dz = (shape.Height(p.x, p.z + e) - shape.Height(p.x, p.z - e)) / (2 * e);
            mesh.positions.push_back(p);
            mesh.normals.push_back(glm::normalize(glm::vec3(-dx, 1.0f, -dz)));
            mesh.colors.push_back(color);
        }
    for (int k = 0; k + 1 < nz; ++k)
        for (int i = 0; i + 1 < nx; ++i) {
            const auto v00 = static_cast<uint32_t>(k * nx + i), v10 = v00 + 1,
                       v01 = v00 + static_cast<uint32_t>(nx), v11 = v01 + 1;
            mesh.indices.insert(mesh.indices.end(), {v00, v01, v10, v10, v01, v11});
        }
    // The skirts: a strip from each outline point of the surface straight down, as deep as a
    // ground box's side would be; where the surface is deeper still, none.
    const float floor = -kSkirt * shape.rise;
    auto skirt = [&](int count, auto point, glm::vec3 outward) {
        const auto base = static_cast<uint32_t>(mesh.positions.size());
        for (int j = 0; j < count; ++j) {
            const glm::vec3 p = point(j);
            for (float y : {p.y, std::min(p.y, floor)}) {
                mesh.positions.emplace_back(p.x, y, p.z);
                mesh.normals.push_back(outward);
                mesh.colors.push_back(color);
            }
        }
        for (int j = 0; j + 1 < count; ++j) {
            if (point(j).y <= floor && point(j + 1).y <= floor) continue;
            const auto a = base + static_cast<uint32_t>(2 * j);
            mesh.indices.insert(mesh.indices.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
        }
    };
    skirt(
        nz, [&](int k) { return at(0, k); }, glm::vec3(-1, 0, 0));
    skirt(
        nx, [&](int i) { return at(i, 0); }, glm::vec3(0, 0, -1));
    skirt(
        nx, [&](int i) { return at(i, nz - 1); }, glm::vec3(0, 0, 1));
    return mesh;
}
