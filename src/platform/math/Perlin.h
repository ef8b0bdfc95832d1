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
struct PerlinColumns {
    std::vector<float> y;
    std::vector<std::int32_t> cell;  // lattice index 0 … 255, or −1 for a value that is not finite
    std::vector<float> v;            // y − floor(y)
    std::vector<float> fade;         // the fade curve of v

    void Prepare(const float* ys, std::size_t n);
    std::size_t Size() const { return y.size(); }
};

// out[i] = PerlinNoise(x, columns.y[i]) for every column, bit for bit: a whole grid row at once.
// Runs eight values at a time where the processor has AVX2 (checked once, at run time).
void PerlinNoiseRow(float x, const PerlinColumns& columns, float* out);
void PerlinNoiseRow(float x, const float* ys, float* out, std::size_t n);

// The two ways PerlinNoiseRow can go, for tests and benchmarks that compare them.
namespace perlin {
void RowScalar(float x, const PerlinColumns& columns, float* out);
bool HasAvx2();
// Only where HasAvx2() is true.
void RowAvx2(float x, const PerlinColumns& columns, float* out);
}  // namespace perlin
