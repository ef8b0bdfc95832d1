#include "platform/math/Perlin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/math/PerlinTables.h"

namespace {

// Every operation below is written out in the order the vector path repeats it, and the file is
// built without floating-point contraction, so that both give the same bits.

// The dot product of (x, y) with one of eight gradients (the four diagonals and the four axes),
// as gx · x + gy · y with gx, gy in {1, −1, 0}, without a branch on the hash (which is as good as
// random, so a branch would mostly be guessed wrong). The products by ±1 are exact and a product
// by 0 adds a zero, which changes no nonzero sum: the value is that of x + y, −x + y, x − y,
// −x − y, x, −x, y, −y but for the sign of a zero, which the noise's last step (0.5 + 0.5 · raw)
// does not keep. The vector path takes its gradients the same way.
float Gradient(std::uint8_t hash, float x, float y) {
    static constexpr float gx[8] = {1, -1, 1, -1, 1, -1, 0, 0};
    static constexpr float gy[8] = {1, 1, -1, -1, 0, 0, 1, -1};
    return gx[hash & 7] * x + gy[hash & 7] * y;
}

float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}

}  // namespace

float PerlinNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    float cellX = std::floor(x);
    float cellY = std::floor(y);
    int xi = perlin::LatticeIndex(cellX);
    int yi = perlin::LatticeIndex(cellY);
    float u = x - cellX;
    float v = y - cellY;

    const auto& p = perlin::kPermutation;
    std::uint8_t h00 = p[p[xi] + yi];
    std::uint8_t h10 = p[p[xi + 1] + yi];
    std::uint8_t h01 = p[p[xi] + yi + 1];
    std::uint8_t h11 = p[p[xi + 1] + yi + 1];

    float fu = perlin::Fade(u);
    float bottom = Mix(Gradient(h00, u, v), Gradient(h10, u - 1.0f, v), fu);
    float top = Mix(Gradient(h01, u, v - 1.0f), Gradient(h11, u - 1.0f, v - 1.0f), fu);
    float raw = Mix(bottom, top, perlin::Fade(v));

    // In two dimensions the raw noise is bounded by √2/2 times the longest gradient, here a
    // diagonal of length √2: it lies within ±1, so halving it fills 0 … 1. The clamp only
    // catches rounding.
    float value = 0.5f + 0.5f * raw;
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

void PerlinColumns::Prepare(const float* ys, std::size_t n) {
    if (y.size() == n && n > 0 && std::memcmp(y.data(), ys, n * sizeof(float)) == 0) return;
    // A sea prepares its columns every frame with the same count: the arrays keep their size and
    // every entry, padding included, is written again below.
    const std::size_t padded = (n + kLanes - 1) / kLanes * kLanes;
    y.resize(n);
    if (n > 0) std::memcpy(y.data(), ys, n * sizeof(float));
    if (cell.size() != padded) {
        cell.resize(padded);
        v.resize(padded);
        fade.resize(padded);
        offset.resize(padded);
        base.resize(padded / kLanes);
        narrow.resize(padded / kLanes);
    }
    if (perlin::HasAvx2() && perlin::PrepareAvx2(ys, n, *this)) return;
    for (std::size_t i = 0; i < padded; ++i) {
        if (i >= n || !std::isfinite(ys[i])) {
            cell[i] = -1;
            v[i] = fade[i] = 0;
            continue;
        }
        const float cellY = std::floor(ys[i]);
        cell[i] = perlin::LatticeIndex(cellY);
        v[i] = ys[i] - cellY;
        fade[i] = perlin::Fade(v[i]);
    }
    std::fill(offset.begin(), offset.end(), 0);
    for (std::size_t b = 0; b < base.size(); ++b) {
        base[b] = -1;
        narrow[b] = 0;
        std::int32_t low = 256, high = -1;
        for (std::size_t i = b * kLanes; i < (b + 1) * kLanes; ++i)
            if (cell[i] >= 0) {
                low = std::min(low, cell[i]);
                high = std::max(high, cell[i]);
            }
        if (high < 0 || high - low >= 16) continue;
        base[b] = low;
        bool finite = true;
        for (std::size_t i = b * kLanes; i < std::min((b + 1) * kLanes, n); ++i)
            finite = finite && cell[i] >= 0;
        narrow[b] = high - low >= 8 ? 0 : (finite ? kNarrowFinite : kNarrow);
        for (std::size_t i = b * kLanes; i < (b + 1) * kLanes; ++i)
            if (cell[i] >= 0) offset[i] = cell[i] - low;
    }
}

namespace perlin {

void RowScalar(float x, const PerlinColumns& columns, float* out) {
    for (std::size_t i = 0; i < columns.Size(); ++i) out[i] = PerlinNoise(x, columns.y[i]);
}

bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

}  // namespace perlin

void PerlinNoiseRow(float x, const PerlinColumns& columns, float* out) {
    if (perlin::HasAvx2())
        perlin::RowAvx2(x, columns, out);
    else
        perlin::RowScalar(x, columns, out);
}

void PerlinNoiseRowPadded(float x, const PerlinColumns& columns, float* out) {
    if (perlin::HasAvx2()) {
        perlin::RowAvx2Padded(x, columns, out);
        return;
    }
    perlin::RowScalar(x, columns, out);
    for (std::size_t i = columns.Size(); i < columns.PaddedSize(); ++i) out[i] = 0.5f;
}

void PerlinNoiseRowsPadded(const float* xs, std::size_t rows, const PerlinColumns& columns,
                           float* out, std::size_t stride) {
    if (perlin::HasAvx2()) {
        perlin::RowsAvx2Padded(xs, rows, columns, out, stride);
        return;
    }
    for (std::size_t r = 0; r < rows; ++r) PerlinNoiseRowPadded(xs[r], columns, out + r * stride);
}

void PerlinNoisePoints(const float* xs, const float* ys, float* out, std::size_t n) {
    if (perlin::HasAvx2()) {
        perlin::PointsAvx2(xs, ys, out, n);
        return;
    }
    for (std::size_t i = 0; i < n; ++i) out[i] = PerlinNoise(xs[i], ys[i]);
}

void PerlinNoiseRow(float x, const float* ys, float* out, std::size_t n) {
    PerlinColumns columns;
    columns.Prepare(ys, n);
    PerlinNoiseRow(x, columns, out);
}
