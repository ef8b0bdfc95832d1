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

// The gradient of hash h (its low three bits) dotted with (x, y), as gx(h) · x + gy(h) · y with
// gx, gy in {1, −1, 0}: products by ±1 are exact, and a product by 0 adds a zero, which changes
// no nonzero sum. The x part comes from a table worked out for the row (x is fixed along it).
// permutevar reads only the low three bits of each hash.
ISLE_AVX2 inline __m256 Gradient(__m256i hash, __m256 xPart, __m256 gy, __m256 y) {
    return _mm256_add_ps(_mm256_permutevar8x32_ps(xPart, hash),
                         _mm256_mul_ps(_mm256_permutevar8x32_ps(gy, hash), y));
}

ISLE_AVX2 inline __m256 Mix(__m256 a, __m256 b, __m256 t) {
    return _mm256_add_ps(a, _mm256_mul_ps(_mm256_sub_ps(b, a), t));
}

// Eight neighbouring entries of a table from `at`, picked by offsets 0 … 7.
ISLE_AVX2 inline __m256i PickNarrow(const int* at, __m256i offsets) {
    const __m256 eight =
        _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)));
    return _mm256_castps_si256(_mm256_permutevar8x32_ps(eight, offsets));
}

// Sixteen neighbouring entries of a table from `at`, picked by offsets 0 … 15 (`high`: which are
// 8 or more).
ISLE_AVX2 inline __m256i Pick(const int* at, __m256i offsets, __m256i high) {
    const __m256 low8 =
        _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at)));
    const __m256 high8 =
        _mm256_castsi256_ps(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(at + 8)));
    return _mm256_castps_si256(_mm256_blendv_ps(_mm256_permutevar8x32_ps(low8, offsets),
                                                _mm256_permutevar8x32_ps(high8, offsets),
                                                _mm256_castsi256_ps(high)));
}

}  // namespace

namespace perlin {

namespace {

// The row at a finite x whose lattice column is latticeX, u = x − floor(x) and fu its fade, into
// `out`: whole vectors up to `whole`, then the short tail up to `n` (if any).
ISLE_AVX2 inline void RowBody(int latticeX, float u, float fadeU, const PerlinColumns& columns,
                              float* out, std::size_t whole, std::size_t n) {
    // Everything that depends on x alone is the same for the whole row, and what depends on y
    // alone was worked out once for all rows.
    // The gradients in hash order: x + y, −x + y, x − y, −x − y, x, −x, y, −y.
    const __m256 gx = _mm256_setr_ps(1, -1, 1, -1, 1, -1, 0, 0);
    const __m256 gy = _mm256_setr_ps(1, 1, -1, -1, 0, 0, 1, -1);
    const __m256 xPart0 = _mm256_mul_ps(gx, _mm256_set1_ps(u));
    const __m256 xPart1 = _mm256_mul_ps(gx, _mm256_set1_ps(u - 1.0f));
    const __m256 fu = _mm256_set1_ps(fadeU);
    const int hx0 = kPermutation[latticeX], hx1 = kPermutation[latticeX + 1];
    const __m256i px0 = _mm256_set1_epi32(hx0);
    const __m256i px1 = _mm256_set1_epi32(hx1);
    const int* paired = kPairedPermutation.data();
    const int* wide = kWidePairedPermutation.data();
    const __m256i seven = _mm256_set1_epi32(7);
    const __m256 half = _mm256_set1_ps(0.5f);
    const __m256 zero = _mm256_setzero_ps();
    const __m256 unit = _mm256_set1_ps(1.0f);

    // The eight columns from column i of the prepared arrays.
    auto eight = [&](std::size_t i, float* to) ISLE_AVX2 {
        const __m256i cell =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns.cell.data() + i));
        const __m256 v = _mm256_loadu_ps(columns.v.data() + i);
        const __m256 fv = _mm256_loadu_ps(columns.fade.data() + i);
        const __m256 v1 = _mm256_sub_ps(v, unit);
        // A column that is not finite reads row 0 (any row would do) and gives 0.5 below.
        const __m256i notFinite = _mm256_cmpgt_epi32(_mm256_setzero_si256(), cell);

        // Bits 0 … 7: the hash of row yi; bits 8 … 15: of row yi + 1.
        __m256i left, right;
        const std::int32_t rowBase = columns.base[i / 8];
        if (rowBase >= 0) {
            const __m256i offsets =
                _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns.offset.data() + i));
            if (columns.narrow[i / 8]) {
                left = PickNarrow(wide + hx0 + rowBase, offsets);
                right = PickNarrow(wide + hx1 + rowBase, offsets);
            } else {
                const __m256i high = _mm256_cmpgt_epi32(offsets, seven);
                left = Pick(wide + hx0 + rowBase, offsets, high);
                right = Pick(wide + hx1 + rowBase, offsets, high);
            }
        } else {
            const __m256i yi = _mm256_andnot_si256(notFinite, cell);
            left = _mm256_i32gather_epi32(paired, _mm256_add_epi32(px0, yi), 4);
            right = _mm256_i32gather_epi32(paired, _mm256_add_epi32(px1, yi), 4);
        }
        const __m256i h00 = left, h01 = _mm256_srli_epi32(left, 8);
        const __m256i h10 = right, h11 = _mm256_srli_epi32(right, 8);

        const __m256 bottom = Mix(Gradient(h00, xPart0, gy, v), Gradient(h10, xPart1, gy, v), fu);
        const __m256 top = Mix(Gradient(h01, xPart0, gy, v1), Gradient(h11, xPart1, gy, v1), fu);
        const __m256 raw = Mix(bottom, top, fv);
        __m256 value = _mm256_add_ps(half, _mm256_mul_ps(half, raw));
        // The clamp: the value is never NaN here, nor −0 (a sum that is exactly 0 is +0).
        value = _mm256_min_ps(_mm256_max_ps(value, zero), unit);
        value = _mm256_blendv_ps(value, half, _mm256_castsi256_ps(notFinite));
        _mm256_storeu_ps(to, value);
    };
    // The common vector: its rows within 8 and every column finite (or padding, whose values
    // mean nothing).
    auto narrowFinite = [&](std::size_t i, float* to) ISLE_AVX2 {
        const __m256 v = _mm256_loadu_ps(columns.v.data() + i);
        const __m256 fv = _mm256_loadu_ps(columns.fade.data() + i);
        const __m256 v1 = _mm256_sub_ps(v, unit);
        const std::int32_t rowBase = columns.base[i / 8];
        const __m256i offsets =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns.offset.data() + i));
        const __m256i left = PickNarrow(wide + hx0 + rowBase, offsets);
        const __m256i right = PickNarrow(wide + hx1 + rowBase, offsets);
        const __m256i h00 = left, h01 = _mm256_srli_epi32(left, 8);
        const __m256i h10 = right, h11 = _mm256_srli_epi32(right, 8);
        const __m256 bottom = Mix(Gradient(h00, xPart0, gy, v), Gradient(h10, xPart1, gy, v), fu);
        const __m256 top = Mix(Gradient(h01, xPart0, gy, v1), Gradient(h11, xPart1, gy, v1), fu);
        const __m256 raw = Mix(bottom, top, fv);
        const __m256 value = _mm256_add_ps(half, _mm256_mul_ps(half, raw));
        _mm256_storeu_ps(to, _mm256_min_ps(_mm256_max_ps(value, zero), unit));
    };
    std::size_t i = 0;
    for (; i + 8 <= whole; i += 8) {
        if (columns.narrow[i / 8] == PerlinColumns::kNarrowFinite)
            narrowFinite(i, out + i);
        else
            eight(i, out + i);
    }
    if (i >= n) return;
    // The last few columns: the prepared arrays run on to a whole vector.
    float values[8];
    eight(i, values);
    for (std::size_t k = 0; i + k < n; ++k) out[i + k] = values[k];
}

ISLE_AVX2 inline void Row(float x, const PerlinColumns& columns, float* out, std::size_t whole,
                          std::size_t n) {
    if (!std::isfinite(x)) {
        for (std::size_t i = 0; i < n; ++i) out[i] = 0.5f;
        return;
    }
    const float cellX = std::floor(x);
    const float u = x - cellX;
    RowBody(LatticeIndex(cellX), u, Fade(u), columns, out, whole, n);
}

}  // namespace

ISLE_AVX2 void RowAvx2(float x, const PerlinColumns& columns, float* out) {
    Row(x, columns, out, columns.Size(), columns.Size());
}

ISLE_AVX2 void RowAvx2Padded(float x, const PerlinColumns& columns, float* out) {
    Row(x, columns, out, columns.PaddedSize(), columns.PaddedSize());
}

ISLE_AVX2 bool PrepareAvx2(const float* ys, std::size_t n, PerlinColumns& columns) {
    const __m256 six = _mm256_set1_ps(6.0f), fifteen = _mm256_set1_ps(15.0f);
    const __m256 ten = _mm256_set1_ps(10.0f), limit = _mm256_set1_ps(2147483648.0f);
    const __m256 infinity = _mm256_set1_ps(INFINITY);
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256i none = _mm256_set1_epi32(-1);
    const std::size_t padded = columns.PaddedSize();
    for (std::size_t i = 0; i < padded; i += 8) {
        // The last vector reads only the columns there are: the rest is padding, not finite.
        const __m256i real =
            _mm256_cmpgt_epi32(_mm256_set1_epi32(static_cast<int>(n - i < 8 ? n - i : 8)), lanes);
        const __m256 y = _mm256_maskload_ps(ys + i, real);
        const __m256 finite =
            _mm256_and_ps(_mm256_castsi256_ps(real),
                          _mm256_cmp_ps(_mm256_and_ps(y, magnitude), infinity, _CMP_LT_OQ));
        const __m256 cell = _mm256_floor_ps(y);
        const __m256 inRange = _mm256_cmp_ps(_mm256_and_ps(cell, magnitude), limit, _CMP_LT_OQ);
        if (_mm256_movemask_ps(_mm256_andnot_ps(inRange, finite)) != 0) return false;
        const __m256 v = _mm256_and_ps(finite, _mm256_sub_ps(y, cell));
        const __m256 inner =
            _mm256_add_ps(_mm256_mul_ps(v, _mm256_sub_ps(_mm256_mul_ps(v, six), fifteen)), ten);
        const __m256 fade = _mm256_mul_ps(_mm256_mul_ps(_mm256_mul_ps(v, v), v), inner);
        const __m256i lattice = _mm256_and_si256(_mm256_cvttps_epi32(_mm256_and_ps(finite, cell)),
                                                 _mm256_set1_epi32(255));
        const __m256i valid = _mm256_castps_si256(finite);
        const __m256i cells = _mm256_blendv_epi8(none, lattice, valid);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(columns.cell.data() + i), cells);
        _mm256_storeu_ps(columns.v.data() + i, v);
        _mm256_storeu_ps(columns.fade.data() + i, _mm256_and_ps(finite, fade));

        // The vector's lowest and highest lattice rows among its finite columns.
        alignas(32) std::int32_t c[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(c), cells);
        std::int32_t low = 256, high = -1;
        for (int k = 0; k < 8; ++k)
            if (c[k] >= 0) {
                low = c[k] < low ? c[k] : low;
                high = c[k] > high ? c[k] : high;
            }
        const std::size_t b = i / 8;
        __m256i offsets = _mm256_setzero_si256();
        if (high < 0 || high - low >= 16) {
            columns.base[b] = -1;
            columns.narrow[b] = 0;
        } else {
            columns.base[b] = low;
            // Every real column finite (padding does not count).
            const bool allFinite =
                _mm256_movemask_ps(_mm256_xor_ps(finite, _mm256_castsi256_ps(real))) == 0;
            columns.narrow[b] = high - low >= 8 ? 0
                                                : (allFinite ? PerlinColumns::kNarrowFinite
                                                             : PerlinColumns::kNarrow);
            offsets = _mm256_and_si256(valid, _mm256_sub_epi32(cells, _mm256_set1_epi32(low)));
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(columns.offset.data() + i), offsets);
    }
    return true;
}

ISLE_AVX2 void RowsAvx2Padded(const float* xs, std::size_t rows, const PerlinColumns& columns,
                              float* out, std::size_t stride) {
    const std::size_t n = columns.PaddedSize();
    // What each row needs of its x, eight rows at a time, in PerlinNoise's order of operations.
    const __m256 six = _mm256_set1_ps(6.0f), fifteen = _mm256_set1_ps(15.0f);
    const __m256 ten = _mm256_set1_ps(10.0f), limit = _mm256_set1_ps(2147483648.0f);
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    for (std::size_t r0 = 0; r0 < rows; r0 += 8) {
        const std::size_t count = rows - r0 < 8 ? rows - r0 : 8;
        float x8[8] = {}, u8[8], fade8[8];
        std::int32_t lattice8[8];
        for (std::size_t k = 0; k < count; ++k) x8[k] = xs[r0 + k];
        const __m256 x = _mm256_loadu_ps(x8);
        const __m256 cell = _mm256_floor_ps(x);
        const __m256 u = _mm256_sub_ps(x, cell);
        const __m256 uuu = _mm256_mul_ps(_mm256_mul_ps(u, u), u);
        const __m256 inner =
            _mm256_add_ps(_mm256_mul_ps(u, _mm256_sub_ps(_mm256_mul_ps(u, six), fifteen)), ten);
        _mm256_storeu_ps(u8, u);
        _mm256_storeu_ps(fade8, _mm256_mul_ps(uuu, inner));
        // Within the range of int the low byte is the lattice column; the rest (and the rows
        // that are not finite) go the scalar way.
        const __m256 inRange = _mm256_cmp_ps(_mm256_and_ps(cell, magnitude), limit, _CMP_LT_OQ);
        const int usable = _mm256_movemask_ps(inRange);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lattice8),
                            _mm256_and_si256(_mm256_cvttps_epi32(cell), _mm256_set1_epi32(255)));
        for (std::size_t k = 0; k < count; ++k) {
            float* to = out + (r0 + k) * stride;
            if (usable & (1 << k))
                RowBody(lattice8[k], u8[k], fade8[k], columns, to, n, n);
            else
                Row(x8[k], columns, to, n, n);
        }
    }
}

ISLE_AVX2 void PointsAvx2(const float* xs, const float* ys, float* out, std::size_t n) {
    const __m256 six = _mm256_set1_ps(6.0f), fifteen = _mm256_set1_ps(15.0f);
    const __m256 ten = _mm256_set1_ps(10.0f), limit = _mm256_set1_ps(2147483648.0f);
    const __m256 infinity = _mm256_set1_ps(INFINITY);
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7fffffff));
    const __m256 half = _mm256_set1_ps(0.5f), zero = _mm256_setzero_ps();
    const __m256 unit = _mm256_set1_ps(1.0f);
    const __m256 gx = _mm256_setr_ps(1, -1, 1, -1, 1, -1, 0, 0);
    const __m256 gy = _mm256_setr_ps(1, 1, -1, -1, 0, 0, 1, -1);
    const __m256i low = _mm256_set1_epi32(255);
    const int* paired = kPairedPermutation.data();
    auto fade = [&](__m256 t) ISLE_AVX2 {
        const __m256 inner =
            _mm256_add_ps(_mm256_mul_ps(t, _mm256_sub_ps(_mm256_mul_ps(t, six), fifteen)), ten);
        return _mm256_mul_ps(_mm256_mul_ps(_mm256_mul_ps(t, t), t), inner);
    };
    // gx(h) · x + gy(h) · y, as PerlinNoise's gradient.
    auto gradient = [&](__m256i hash, __m256 x, __m256 y) ISLE_AVX2 {
        return _mm256_add_ps(_mm256_mul_ps(_mm256_permutevar8x32_ps(gx, hash), x),
                             _mm256_mul_ps(_mm256_permutevar8x32_ps(gy, hash), y));
    };
    for (std::size_t i = 0; i < n; i += 8) {
        const std::size_t count = n - i < 8 ? n - i : 8;
        float x8[8] = {}, y8[8] = {}, value8[8];
        for (std::size_t k = 0; k < count; ++k) {
            x8[k] = xs[i + k];
            y8[k] = ys[i + k];
        }
        const __m256 x = _mm256_loadu_ps(x8), y = _mm256_loadu_ps(y8);
        const __m256 cellX = _mm256_floor_ps(x), cellY = _mm256_floor_ps(y);
        // Lanes with a value that is not finite, or a lattice cell beyond the range of int, go
        // the scalar way.
        const __m256 finite =
            _mm256_and_ps(_mm256_cmp_ps(_mm256_and_ps(x, magnitude), infinity, _CMP_LT_OQ),
                          _mm256_cmp_ps(_mm256_and_ps(y, magnitude), infinity, _CMP_LT_OQ));
        const __m256 inRange =
            _mm256_and_ps(_mm256_cmp_ps(_mm256_and_ps(cellX, magnitude), limit, _CMP_LT_OQ),
                          _mm256_cmp_ps(_mm256_and_ps(cellY, magnitude), limit, _CMP_LT_OQ));
        const int usable = _mm256_movemask_ps(_mm256_and_ps(finite, inRange));
        const __m256i xi = _mm256_and_si256(_mm256_cvttps_epi32(cellX), low);
        const __m256i yi = _mm256_and_si256(_mm256_cvttps_epi32(cellY), low);
        const __m256 u = _mm256_sub_ps(x, cellX), v = _mm256_sub_ps(y, cellY);
        const __m256 u1 = _mm256_sub_ps(u, unit), v1 = _mm256_sub_ps(v, unit);
        // p[xi] and p[xi + 1] in one gather, then the two pairs of rows from each.
        const __m256i px = _mm256_i32gather_epi32(paired, xi, 4);
        const __m256i left =
            _mm256_i32gather_epi32(paired, _mm256_add_epi32(_mm256_and_si256(px, low), yi), 4);
        const __m256i right = _mm256_i32gather_epi32(
            paired, _mm256_add_epi32(_mm256_and_si256(_mm256_srli_epi32(px, 8), low), yi), 4);
        const __m256i h00 = left, h01 = _mm256_srli_epi32(left, 8);
        const __m256i h10 = right, h11 = _mm256_srli_epi32(right, 8);
        const __m256 fu = fade(u);
        const __m256 bottom = Mix(gradient(h00, u, v), gradient(h10, u1, v), fu);
        const __m256 top = Mix(gradient(h01, u, v1), gradient(h11, u1, v1), fu);
        const __m256 raw = Mix(bottom, top, fade(v));
        const __m256 value = _mm256_add_ps(half, _mm256_mul_ps(half, raw));
        // The clamp: the value is never NaN here, nor −0 (a sum that is exactly 0 is +0).
        _mm256_storeu_ps(value8, _mm256_min_ps(_mm256_max_ps(value, zero), unit));
        for (std::size_t k = 0; k < count; ++k)
            out[i + k] = (usable & (1 << k)) ? value8[k] : PerlinNoise(x8[k], y8[k]);
    }
}

}  // namespace perlin
