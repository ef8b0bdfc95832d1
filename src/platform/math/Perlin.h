#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Two-dimensional gradient noise (Perlin's improved noise) in 0 … 1: smooth, 0.5 on every
// integer lattice point, repeating every 256 units along each axis. The same inputs give the same
// value on every run and every machine.
float PerlinNoise(float x, float y);

// The second arguments of a grid's rows, with what the noise needs of them worked out once and
// shared by every row.
// The last three run on to a whole number of vectors (PaddedSize), the padding marked not finite.
struct PerlinColumns {
    std::vector<float> y;
    std::vector<std::int32_t> cell;  // lattice index 0 … 255, or −1 for a value that is not finite
    std::vector<float> v;            // y − floor(y)
    std::vector<float> fade;         // the fade curve of v
    // Prepare with the same values as last time keeps what it worked out.
    // Per vector of kLanes columns whose lattice rows lie within 16 of each other: the lowest
    // of them (else −1), and per column its row above that one (0 where not finite), so that
    // the hashes come from plain loads in place of gathers.
    std::vector<std::int32_t> base;
    std::vector<std::int32_t> offset;
    // Per vector: its rows lie within 8 (kNarrow), and its columns are finite too, or padding
    // (kNarrowFinite).
    std::vector<std::uint8_t> narrow;
    static constexpr std::uint8_t kNarrow = 1, kNarrowFinite = 2;

    static constexpr std::size_t kLanes = 8;
    void Prepare(const float* ys, std::size_t n);
    std::size_t Size() const { return y.size(); }
    std::size_t PaddedSize() const { return cell.size(); }
};

// out[i] = PerlinNoise(x, columns.y[i]) for every column, bit for bit: a whole grid row at once.
// Runs eight values at a time where the processor has AVX2 (checked once, at run time).
void PerlinNoiseRow(float x, const PerlinColumns& columns, float* out);
void PerlinNoiseRow(float x, const float* ys, float* out, std::size_t n);
// The same into `out` with room for columns.PaddedSize() values, all of them written (the
// padding's values mean nothing): no short tail to go round.
void PerlinNoiseRowPadded(float x, const PerlinColumns& columns, float* out);
// PerlinNoiseRowPadded for `rows` rows at once, row r (first argument xs[r]) at out + r · stride.
void PerlinNoiseRowsPadded(const float* xs, std::size_t rows, const PerlinColumns& columns,
                           float* out, std::size_t stride);

// out[i] = PerlinNoise(xs[i], ys[i]), bit for bit: scattered points, eight at a time where the
// processor has AVX2.
void PerlinNoisePoints(const float* xs, const float* ys, float* out, std::size_t n);

// The two ways PerlinNoiseRow can go, for tests and benchmarks that compare them.
namespace perlin {
void RowScalar(float x, const PerlinColumns& columns, float* out);
bool HasAvx2();
// Only where HasAvx2() is true.
void RowAvx2(float x, const PerlinColumns& columns, float* out);
void RowAvx2Padded(float x, const PerlinColumns& columns, float* out);
// Fills everything of the columns but y (already sized for n), padding included, as the scalar
// preparation would; false, with nothing to rely on, where a finite column's row lies beyond
// the range of int (the caller then does it all).
bool PrepareAvx2(const float* ys, std::size_t n, PerlinColumns& columns);
void RowsAvx2Padded(const float* xs, std::size_t rows, const PerlinColumns& columns, float* out,
                    std::size_t stride);
void PointsAvx2(const float* xs, const float* ys, float* out, std::size_t n);
}  // namespace perlin
