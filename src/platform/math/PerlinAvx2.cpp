// The noise eight values at a time. Each step repeats PerlinNoise's arithmetic in the same order,
// and the file is built without floating-point contraction (no fused multiply-adds), so every
// value is the scalar one to the last bit.
#include <immintrin.h>

#include <cmath>
#include <cstdint>

#include "platform/math/Perlin.h"
#include "platform/math/PerlinTables.h"

#define ISLE_AVX2 __attribute__((target("avx2")))

namespace {

ISLE_AVX2 inline __m256 Fade8(__m256 t) {
    const __m256 t3 = _mm256_mul_ps(_mm256_mul_ps(t, t), t);
    const __m256 inner =
        _mm256_sub_ps(_mm256_mul_ps(t, _mm256_set1_ps(6.0f)), _mm256_set1_ps(15.0f));
    const __m256 poly = _mm256_add_ps(_mm256_mul_ps(t, inner), _mm256_set1_ps(10.0f));
    return _mm256_mul_ps(t3, poly);
}

// Hash bits 0 and 1 are the signs of x and y (bit 1 also picks y for the axis gradients), bit 2
// tells the four axes from the four diagonals.
ISLE_AVX2 inline __m256 Gradient(__m256i hash, __m256 x, __m256 y) {
    const __m256 signX =
        _mm256_castsi256_ps(_mm256_slli_epi32(_mm256_and_si256(hash, _mm256_set1_epi32(1)), 31));
    const __m256 signY =
        _mm256_castsi256_ps(_mm256_slli_epi32(_mm256_and_si256(hash, _mm256_set1_epi32(2)), 30));
    const __m256 diagonal = _mm256_add_ps(_mm256_xor_ps(x, signX), _mm256_xor_ps(y, signY));
    const __m256 pickY = _mm256_castsi256_ps(_mm256_slli_epi32(hash, 30));
    const __m256 axis = _mm256_xor_ps(_mm256_blendv_ps(x, y, pickY), signX);
    const __m256 isAxis = _mm256_castsi256_ps(_mm256_slli_epi32(hash, 29));
    return _mm256_blendv_ps(diagonal, axis, isAxis);
}

ISLE_AVX2 inline __m256 Mix(__m256 a, __m256 b, __m256 t) {
    return _mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(b, a), t));
}

}  // namespace

namespace perlin {

ISLE_AVX2 void RowAvx2(float x, const float* ys, float* out, std::size_t n) {
    if (!std::isfinite(x)) {
        for (std::size_t i = 0; i < n; ++i) out[i] = 0.5f;
        return;
    }
    // Everything that depends on x alone is the same for the whole row.
    const float cellX = std::floor(x);
    const int latticeX = LatticeIndex(cellX);
    const float u = x - cellX;
    const __m256 vu = _mm256_set1_ps(u);
    const __m256 vu1 = _mm256_set1_ps(u - 1.0f);
    const __m256 fu = _mm256_set1_ps(Fade(u));
    const __m256i px0 = _mm256_set1_epi32(kPermutation[latticeX]);
    const __m256i px1 = _mm256_set1_epi32(kPermutation[latticeX + 1]);
    const int* table = kWidePermutation.data();
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i low8 = _mm256_set1_epi32(255);
    const __m256i exponent = _mm256_set1_epi32(0x7f800000);
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 zero = _mm256_setzero_ps();
    const __m256 unit = _mm256_set1_ps(1.0f);

    std::size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256 y = _mm256_loadu_ps(ys + i);
        const __m256 cellY = _mm256_round_ps(y, _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
        // A float of 2³¹ or more is a multiple of 256, and the conversion's out-of-range answer
        // (0x80000000) also wraps to 0: the same lattice row the scalar path finds.
        const __m256i yi = _mm256_and_si256(_mm256_cvttps_epi32(cellY), low8);
        const __m256 v = _mm256_sub_ps(y, cellY);
        const __m256 v1 = _mm256_sub_ps(v, unit);

        const __m256i h00 = _mm256_i32gather_epi32(table, _mm256_add_epi32(px0, yi), 4);
        const __m256i h10 = _mm256_i32gather_epi32(table, _mm256_add_epi32(px1, yi), 4);
        const __m256i yi1 = _mm256_add_epi32(yi, one);
        const __m256i h01 = _mm256_i32gather_epi32(table, _mm256_add_epi32(px0, yi1), 4);
        const __m256i h11 = _mm256_i32gather_epi32(table, _mm256_add_epi32(px1, yi1), 4);

        const __m256 bottom = Mix(Gradient(h00, vu, v), Gradient(h10, vu1, v), fu);
        const __m256 top = Mix(Gradient(h01, vu, v1), Gradient(h11, vu1, v1), fu);
        const __m256 raw = Mix(bottom, top, Fade8(v));
        __m256 value = _mm256_add_ps(half, _mm256_mul_ps(half, raw));
        value = _mm256_blendv_ps(value, zero, _mm256_cmp_ps(value, zero, _CMP_LT_OQ));
        value = _mm256_blendv_ps(value, unit, _mm256_cmp_ps(value, unit, _CMP_GT_OQ));

        const __m256i bits = _mm256_castps_si256(y);
        const __m256i notFinite = _mm256_cmpeq_epi32(_mm256_and_si256(bits, exponent), exponent);
        value = _mm256_blendv_ps(value, half, _mm256_castsi256_ps(notFinite));
        _mm256_storeu_ps(out + i, value);
    }
    for (; i < n; ++i) out[i] = PerlinNoise(x, ys[i]);
}

}  // namespace perlin
