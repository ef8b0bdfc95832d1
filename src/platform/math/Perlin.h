#pragma once

#include <cstddef>

// Two-dimensional gradient noise (Perlin's improved noise) in 0 … 1: smooth, 0.5 on every
// integer lattice point, repeating every 256 units along each axis. The same inputs give the same
// value on every run and every machine.
float PerlinNoise(float x, float y);

// out[i] = PerlinNoise(x, ys[i]) for i < n, bit for bit: a whole grid row at once. Runs eight
// values at a time where the processor has AVX2 (checked once, at run time).
void PerlinNoiseRow(float x, const float* ys, float* out, std::size_t n);

// The two ways PerlinNoiseRow can go, for tests and benchmarks that compare them.
namespace perlin {
void RowScalar(float x, const float* ys, float* out, std::size_t n);
bool HasAvx2();
// Only where HasAvx2() is true.
void RowAvx2(float x, const float* ys, float* out, std::size_t n);
}  // namespace perlin
