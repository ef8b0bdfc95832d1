#include "water/WaveRows.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

// One clone of each loop for AVX2 and one for any x86-64, picked when the program loads.
#if defined(__x86_64__) && !defined(__SANITIZE_ADDRESS__)
#define ISLE_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define ISLE_VECTOR_CLONES
#endif

namespace {

constexpr float kPi = 3.1415927f;

// The cosine as a few plain operations that vectorise (the library's does not), within a couple
// of units in the last place for the swell's arguments: the angle less the nearest multiple of
// π/2 (π/2 in three parts, the first two short enough to multiply exactly), then the sine or
// cosine polynomial of that quadrant, picked by bits so that the loop has no branches. Past
// ±10⁷ (the swell of many hours) it is only a smooth bounded wave; a value that is not finite
// gives NaN.
inline float Cosine(float angle) {
    const float clamped = angle < -1e7f ? -1e7f : (angle > 1e7f ? 1e7f : angle);
    const float a = angle == angle ? clamped : 0.0f;
    const float k = std::floor(a * 0.63661975f + 0.5f);
    const float r = ((a - k * 1.5703125f) - k * 4.837512969970703125e-4f) - k * 7.5497899e-8f;
    const float z = r * r;
    const float cos =
        ((2.443315711809948e-5f * z - 1.388731625493765e-3f) * z + 4.166664568298827e-2f) * z * z -
        0.5f * z + 1.0f;
    const float sin =
        r + r * z * ((-1.9515295891e-4f * z + 8.3321608736e-3f) * z - 1.6666654611e-1f);
    // The quadrant, k mod 4: exact, as k is a whole number.
    const auto quadrant =
        static_cast<std::uint32_t>(static_cast<int>(k - 4.0f * std::floor(k * 0.25f)));
    const std::uint32_t pickSin = 0u - (quadrant & 1u);
    const std::uint32_t bits = (std::bit_cast<std::uint32_t>(sin) & pickSin) |
                               (std::bit_cast<std::uint32_t>(cos) & ~pickSin);
    const std::uint32_t negate = ((quadrant + 1u) & 2u) << 30;
    return std::bit_cast<float>(bits ^ negate) + (angle - angle);
}

// The two triangles of grid cell (x, z) as the sea lays them out, from its four corner heights
// h(x, z), h(x + 1, z), h(x, z + 1), h(x + 1, z + 1): their cross products have 1 as their y.
Vector3 First(float h00, float h10, float h11) {
    return Vector3(h00 - h10, 1.0f, h10 - h11);
}
Vector3 Second(float h00, float h01, float h11) {
    return Vector3(h01 - h11, 1.0f, h00 - h01);
}

Vector3 Unit(Vector3 sum) {
    const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y + sum.z * sum.z);
    return length > 0 ? Vector3(sum.x / length, sum.y / length, sum.z / length) : Vector3Zero();
}

// Any vertex, the edges included: only the triangles there are.
Vector3 EdgeNormal(const float* below, const float* row, const float* above, int z, int dim) {
    Vector3 sum(0.0f, 0.0f, 0.0f);
    if (below && z > 0)
        sum += First(below[z - 1], row[z - 1], row[z]) + Second(below[z - 1], below[z], row[z]);
    if (below && z < dim) sum += First(below[z], row[z], row[z + 1]);
    if (above && z > 0) sum += Second(row[z - 1], row[z], above[z]);
    if (above && z < dim)
        sum += First(row[z], above[z], above[z + 1]) + Second(row[z], row[z + 1], above[z + 1]);
    return Unit(sum);
}

// The inner vertices z = 1 … dim − 1 of a row with rows on both sides: six triangles each, the
// same sums as EdgeNormal's in the same order, as separate x, y and z lanes.
ISLE_VECTOR_CLONES void InnerNormals(const float* __restrict a, const float* __restrict r,
                                     const float* __restrict b, int dim, float* __restrict nx,
                                     float* __restrict ny, float* __restrict nz) {
    for (int z = 1; z < dim; ++z) {
        const float x = ((a[z - 1] - r[z - 1]) + (a[z] - r[z])) + (a[z] - r[z]) + (r[z] - b[z]) +
                        ((r[z] - b[z]) + (r[z + 1] - b[z + 1]));
        const float zz = ((r[z - 1] - r[z]) + (a[z - 1] - a[z])) + (r[z] - r[z + 1]) +
                         (r[z - 1] - r[z]) + ((b[z] - b[z + 1]) + (r[z] - r[z + 1]));
        const float y = 6.0f;
        const float length = std::sqrt(x * x + y * y + zz * zz);
        nx[z] = x / length;
        ny[z] = y / length;
        nz[z] = zz / length;
    }
}

}  // namespace

namespace waverows {

ISLE_VECTOR_CLONES void AddDrift(float* __restrict heights, const float* __restrict noise,
                                 float height, std::size_t n, bool first) {
    if (first)
        for (std::size_t z = 0; z < n; ++z) heights[z] = 0.0f + (noise[z] - 0.5f) * height;
    else
        for (std::size_t z = 0; z < n; ++z) heights[z] += (noise[z] - 0.5f) * height;
}

ISLE_VECTOR_CLONES void AddSwell(float* __restrict heights, const float* __restrict noise,
                                 float swell, float height, std::size_t n, bool first) {
    if (first)
        for (std::size_t z = 0; z < n; ++z)
            heights[z] = 0.0f + Cosine(2.0f * kPi * noise[z] + swell) * height;
    else
        for (std::size_t z = 0; z < n; ++z)
            heights[z] += Cosine(2.0f * kPi * noise[z] + swell) * height;
}

float Cos(float angle) {
    return Cosine(angle);
}

void NormalRow(const float* below, const float* row, const float* above, int dim, Vector3* out) {
    if (!below || !above || dim < 2) {
        for (int z = 0; z <= dim; ++z) out[z] = EdgeNormal(below, row, above, z, dim);
        return;
    }
    thread_local std::vector<float> lanes;
    const std::size_t n = static_cast<std::size_t>(dim) + 1;
    if (lanes.size() < 3 * n) lanes.resize(3 * n);
    float* nx = lanes.data();
    float* ny = nx + n;
    float* nz = ny + n;
    InnerNormals(below, row, above, dim, nx, ny, nz);
    out[0] = EdgeNormal(below, row, above, 0, dim);
    for (int z = 1; z < dim; ++z) out[z] = Vector3(nx[z], ny[z], nz[z]);
    out[dim] = EdgeNormal(below, row, above, dim, dim);
}

}  // namespace waverows
