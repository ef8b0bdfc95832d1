#pragma once

#include <cstddef>

#include "platform/math/Vector.h"

// The per-row arithmetic of the sea's grid, in loops the compiler turns into vector code (AVX2
// where the processor has it, chosen at run time). The file is built without fused multiply-adds
// and every lane rounds each step as plain code would, so a row has the same bits on any machine
// path and any thread.
namespace waverows {

// heights[z] += (noise[z] − 0.5) · height: a drifting octave, centred on 0. `first` takes the
// heights as 0 (without reading them), the same as clearing them first.
void AddDrift(float* heights, const float* noise, float height, std::size_t n, bool first);

// heights[z] += Cos(2π · noise[z] + swell) · height: a swelling octave.
void AddSwell(float* heights, const float* noise, float swell, float height, std::size_t n,
              bool first);

// The cosine the swell uses: the library's to a couple of units in the last place, the same
// bits on every path.
float Cos(float angle);

// The normals of grid row x (0 … dim) from the heights of rows x − 1, x and x + 1 (`below` and
// `above` are null past the edge): the sum of the normals of the up to six triangles around
// each vertex, normalised. `row` holds dim + 1 heights.
void NormalRow(const float* below, const float* row, const float* above, int dim, Vector3* out);

}  // namespace waverows
