/*
 * Keeps a grid of heights over the ground plane and fills it from triangles looked at straight
 * down. Cover comes first: it sizes the grid and puts kNone at each point. Add can then take mesh
 * after mesh in whatever order, since a point keeps the highest surface found. FallAway spreads
 * the heights found so far, so it belongs after the last Add.
 */
#include "platform/graphics/HeightRaster.h"

#include <algorithm>
#include <cmath>

void HeightRaster::Cover(glm::vec2 low, glm::vec2 high, float size) {
    cell = std::max(size, 0.01f);
    corner = low;
    // Points stand on both edges, so there is one more than there are cells: 10 m with 4 m cells
    // gives ceil(2.5) + 1 = 4 points, at 0, 4, 8 and 12 m.
    columns = std::max(1, static_cast<int>(std::ceil((high.x - low.x) / cell)) + 1);
    rows = std::max(1, static_cast<int>(std::ceil((high.y - low.y) / cell)) + 1);
    heights.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), kNone);
}

void HeightRaster::Add(const MeshData& mesh, const glm::mat4& toWorld) {
    std::vector<glm::vec3> world;
    world.reserve(mesh.positions.size());
    for (const glm::vec3& p : mesh.positions) world.emplace_back(toWorld * glm::vec4(p, 1.0f));
    // Stopping at t + 2 leaves out an incomplete triangle at the end of the list.
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        if (mesh.indices[t] >= world.size() || mesh.indices[t + 1] >= world.size() ||
            mesh.indices[t + 2] >= world.size())
            continue;
        const glm::vec3 a = world[mesh.indices[t]], b = world[mesh.indices[t + 1]],
                        c = world[mesh.indices[t + 2]];
        // Twice the signed area seen from above; walls seen edge-on cover no point.
        const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        if (std::abs(area) < 1e-6f) continue;
        const auto index = [&](float v, float origin, int count) {
            return std::clamp(static_cast<int>((v - origin) / cell), 0, count - 1);
        };
        const int i0 = index(std::min({a.x, b.x, c.x}), corner.x, columns);
        // The extra cell keeps rounding from losing the last column. Points it adds outside the
        // triangle fail the weight test below, as do the border points that a triangle off the
        // grid is clamped to.
        const int i1 = index(std::max({a.x, b.x, c.x}) + cell, corner.x, columns);
        const int k0 = index(std::min({a.z, b.z, c.z}), corner.y, rows);
        const int k1 = index(std::max({a.z, b.z, c.z}) + cell, corner.y, rows);
        for (int k = k0; k <= k1; ++k)
            for (int i = i0; i <= i1; ++i) {
                const float x = corner.x + static_cast<float>(i) * cell;
                const float z = corner.y + static_cast<float>(k) * cell;
                // Barycentric weights of b and c; a point on a shared edge counts for both.
                const float wb = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / area;
                // Dividing by the signed area makes the weights positive inside the triangle
                // whichever way it is wound.
                const float wc = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / area;
                const float e = -1e-4f;
                if (wb < e || wc < e || wb + wc > 1.0f - e) continue;
                float& h = heights[static_cast<size_t>(k) * static_cast<size_t>(columns) +
                                   static_cast<size_t>(i)];
                // With corner heights 2, 4 and 6, wb = 0.5 and wc = 0.25, the surface is at 2 + 1
                // + 1 = 4.
                h = std::max(h, a.y + (b.y - a.y) * wb + (c.y - a.y) * wc);
            }
    }
}

float HeightRaster::At(float x, float z) const {
    // Rounding to the nearest point lets a position up to half a cell outside the grid still get
    // an answer: with 2 m cells, 0.9 m before the corner reads point 0, while 1.1 m before it
    // gives kNone.
    const int i = static_cast<int>(std::lround((x - corner.x) / cell));
    const int k = static_cast<int>(std::lround((z - corner.y) / cell));
    if (i < 0 || k < 0 || i >= columns || k >= rows) return kNone;
    return heights[static_cast<size_t>(k) * static_cast<size_t>(columns) + static_cast<size_t>(i)];
}

void HeightRaster::FallAway(float fall) {
    // Two chamfer sweeps (forward, then back), each point taking the best of its swept
    // neighbours less the fall over the step to them: within a few per cent of the fall over
    // the straight distance, and the points with something below keep their own height.
    std::vector<bool> covered(heights.size());
    bool any = false;
    for (size_t i = 0; i < heights.size(); ++i) any = any || (covered[i] = heights[i] > kNone);
    if (!any) return;
    const float straight = fall * cell;
    const float diagonal = straight * 1.41421356f;
    const auto at = [&](int i, int k) -> float& {
        return heights[static_cast<size_t>(k) * static_cast<size_t>(columns) +
                       static_cast<size_t>(i)];
    };
    const auto take = [&](float& h, int i, int k, float step) {
        if (i >= 0 && k >= 0 && i < columns && k < rows) h = std::max(h, at(i, k) - step);
    };
    for (int k = 0; k < rows; ++k)
        for (int i = 0; i < columns; ++i) {
            if (covered[static_cast<size_t>(k) * static_cast<size_t>(columns) +
                        static_cast<size_t>(i)])
                continue;
            float& h = at(i, k);
            // These four neighbours come earlier in the sweep, so their heights already carry what
            // reached them. With straight = 1, a height of 5 gives 4 beside it and about 3.59
            // diagonally.
            take(h, i - 1, k, straight);
            take(h, i - 1, k - 1, diagonal);
            take(h, i, k - 1, straight);
            take(h, i + 1, k - 1, diagonal);
        }
    for (int k = rows - 1; k >= 0; --k)
        for (int i = columns - 1; i >= 0; --i) {
            if (covered[static_cast<size_t>(k) * static_cast<size_t>(columns) +
                        static_cast<size_t>(i)])
                continue;
            float& h = at(i, k);
            // The mirrored neighbours carry heights towards lower rows and columns, which the
            // first sweep could not fully reach.
            take(h, i + 1, k, straight);
            take(h, i + 1, k + 1, diagonal);
            take(h, i, k + 1, straight);
            take(h, i - 1, k + 1, diagonal);
        }
}
