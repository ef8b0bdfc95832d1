#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "platform/math/Perlin.h"

TEST(Perlin, IsOneHalfOnTheLattice) {
    for (float x : {0.0f, 1.0f, -1.0f, 17.0f, 255.0f, 256.0f, -1000.0f}) {
        for (float y : {0.0f, 3.0f, -7.0f, 128.0f}) {
            EXPECT_FLOAT_EQ(PerlinNoise(x, y), 0.5f) << x << ", " << y;
        }
    }
}

TEST(Perlin, FillsZeroToOneAndVaries) {
    float lowest = 1.0f;
    float highest = 0.0f;
    double sum = 0.0;
    double sumSquares = 0.0;
    int count = 0;
    for (int i = 0; i < 400; ++i) {
        for (int j = 0; j < 400; ++j) {
            float value = PerlinNoise(-20.0f + static_cast<float>(i) * 0.1013f,
                                      5.0f + static_cast<float>(j) * 0.0987f);
            ASSERT_GE(value, 0.0f);
            ASSERT_LE(value, 1.0f);
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
            sum += value;
            sumSquares += value * value;
            ++count;
        }
    }
    double mean = sum / count;
    double deviation = std::sqrt(sumSquares / count - mean * mean);
    EXPECT_LT(lowest, 0.15f);
    EXPECT_GT(highest, 0.85f);
    EXPECT_NEAR(mean, 0.5, 0.03);
    EXPECT_GT(deviation, 0.08);
}

TEST(Perlin, ValuesArePinned) {
    // The sea's shape, and so the headless traces, depend on these exact values: a change to the
    // permutation, its shuffle or the gradient set shows here.
    EXPECT_NEAR(PerlinNoise(0.5f, 0.5f), 0.3750000f, 1e-6f);
    EXPECT_NEAR(PerlinNoise(12.3f, -4.56f), 0.2705675f, 1e-6f);
    EXPECT_NEAR(PerlinNoise(-100.25f, 7.75f), 0.6044788f, 1e-6f);
    // It repeats every 256 units.
    EXPECT_NEAR(PerlinNoise(12.3f + 256.0f, -4.56f - 512.0f), PerlinNoise(12.3f, -4.56f), 1e-4f);
}

TEST(Perlin, IsContinuousWithNoCreasesOnLatticeLines) {
    std::mt19937 random(11);
    const float h = 1e-3f;
    for (int i = 0; i < 2000; ++i) {
        float x = -50.0f + static_cast<float>(random() % 100000) / 1000.0f;
        float y = -50.0f + static_cast<float>(random() % 100000) / 1000.0f;
        float value = PerlinNoise(x, y);
        ASSERT_LT(std::fabs(PerlinNoise(x + h, y) - value), 0.01f) << x << ", " << y;
        ASSERT_LT(std::fabs(PerlinNoise(x, y + h) - value), 0.01f) << x << ", " << y;
    }
    // The slope across a lattice line is the same on both sides.
    for (int k = -5; k <= 5; ++k) {
        for (float along : {0.3f, 0.5f, 0.71f}) {
            float line = static_cast<float>(k);
            float centre = PerlinNoise(line, line + along);
            float right = (PerlinNoise(line + h, line + along) - centre) / h;
            float left = (centre - PerlinNoise(line - h, line + along)) / h;
            EXPECT_NEAR(right, left, 0.05f) << "x = " << k;
            centre = PerlinNoise(line + along, line);
            float above = (PerlinNoise(line + along, line + h) - centre) / h;
            float below = (centre - PerlinNoise(line + along, line - h)) / h;
            EXPECT_NEAR(above, below, 0.05f) << "y = " << k;
        }
    }
}

namespace {

// Inputs that reach every lattice case: negatives, exact lattice points, fractions just below a
// lattice line, values past the int range, and the non-finite ones.
std::vector<float> HardInputs() {
    std::vector<float> v;
    v.reserve(4000 + 20);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> wide(-3000.0f, 3000.0f);
    for (int i = 0; i < 4000; ++i) v.push_back(wide(random));
    for (float f : {0.0f, -0.0f, 1.0f, -1.0f, 255.0f, 256.0f, -256.0f, 0.99999994f, -0.99999994f,
                    1e-40f, 3e9f, -3e9f, 2147483648.0f, 1e30f, -1e30f})
        v.push_back(f);
    v.push_back(std::nextafter(256.0f, 0.0f));
    v.push_back(std::numeric_limits<float>::infinity());
    v.push_back(-std::numeric_limits<float>::infinity());
    v.push_back(std::numeric_limits<float>::quiet_NaN());
    return v;
}

bool SameBits(float a, float b) {
    return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

TEST(PerlinRow, EveryPathGivesTheScalarBits) {
    const std::vector<float> ys = HardInputs();
    std::vector<float> xs = {
        0.37f, -12.5f, 255.5f, 3e9f, -0.0f, 1e30f, std::numeric_limits<float>::quiet_NaN()};
    for (int i = 0; i < 40; ++i) xs.push_back(ys[static_cast<size_t>(i) * 97]);
    std::vector<float> scalar(ys.size()), dispatched(ys.size()), vector(ys.size());
    PerlinColumns all;
    all.Prepare(ys.data(), ys.size());
    for (float x : xs) {
        perlin::RowScalar(x, all, scalar.data());
        PerlinNoiseRow(x, ys.data(), dispatched.data(), ys.size());
        for (size_t i = 0; i < ys.size(); ++i) {
            ASSERT_TRUE(SameBits(scalar[i], PerlinNoise(x, ys[i]))) << x << ", " << ys[i];
            ASSERT_TRUE(SameBits(dispatched[i], scalar[i])) << x << ", " << ys[i];
        }
        if (!perlin::HasAvx2()) continue;
        // Short rows leave a tail that is not a whole vector.
        for (size_t n : {ys.size(), size_t{13}, size_t{7}, size_t{0}}) {
            PerlinColumns some;
            some.Prepare(ys.data(), n);
            perlin::RowAvx2(x, some, vector.data());
            for (size_t i = 0; i < n; ++i)
                ASSERT_TRUE(SameBits(vector[i], scalar[i]))
                    << x << ", " << ys[i] << ": " << vector[i] << " vs " << scalar[i];
        }
    }
}

// A sea's columns lie close together, so their hashes come from plain loads: ramps of every
// steepness (a vector's rows within 16 and past it), across the wrap at 256 and below zero, two
// with a NaN; whole rows, padded rows and many rows at once.
TEST(PerlinRow, CloseColumnsGiveTheScalarBitsOnEveryPath) {
    std::vector<std::vector<float>> ramps;
    for (float step : {0.01f, 0.4f, 1.9f, 2.3f, 7.0f})
        for (float from : {0.0f, 250.3f, -3.7f, 1e6f}) {
            std::vector<float> ys;
            ys.reserve(37);
            for (int z = 0; z < 37; ++z) ys.push_back(from + step * static_cast<float>(z));
            ramps.push_back(ys);
        }
    ramps.front()[3] = std::numeric_limits<float>::quiet_NaN();  // among near neighbours
    ramps.back()[5] = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> xs = {0.37f, -12.5f, 255.5f, 3e9f, 100.25f};
    for (const std::vector<float>& ys : ramps) {
        PerlinColumns columns;
        columns.Prepare(ys.data(), ys.size());
        ASSERT_EQ(columns.PaddedSize() % PerlinColumns::kLanes, 0u);
        const size_t stride = columns.PaddedSize();
        std::vector<float> row(stride), rows(xs.size() * stride);
        PerlinNoiseRowsPadded(xs.data(), xs.size(), columns, rows.data(), stride);
        for (size_t r = 0; r < xs.size(); ++r) {
            PerlinNoiseRowPadded(xs[r], columns, row.data());
            for (size_t i = 0; i < ys.size(); ++i) {
                const float expected = PerlinNoise(xs[r], ys[i]);
                ASSERT_TRUE(SameBits(row[i], expected)) << xs[r] << ", " << ys[i];
                ASSERT_TRUE(SameBits(rows[r * stride + i], expected)) << xs[r] << ", " << ys[i];
            }
        }
    }
}

// A sea prepares the same columns object every frame: whatever it held before (longer, shorter,
// with NaNs or rows too far apart) leaves nothing behind, padding included.
TEST(PerlinRow, PreparingAgainGivesWhatAFreshPreparationGives) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<std::vector<float>> inputs = {
        {0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f, 9.5f, 10.5f},
        {nan, 0.25f, 40.0f, -3.0f, 3e9f, 7.75f, 1.0f, 2.0f, 3.0f},
        {0.1f, 0.2f, 0.3f},
        {250.5f, 251.5f, 252.5f, 253.5f, 254.5f, 255.5f, 256.5f, 257.5f, 258.5f, 259.5f, 260.5f},
        {0.5f, 1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f, 9.5f, 10.5f},
        {},
        {1.0f, 17.0f, nan},
    };
    PerlinColumns reused;
    for (const std::vector<float>& ys : inputs) {
        reused.Prepare(ys.data(), ys.size());
        PerlinColumns fresh;
        fresh.Prepare(ys.data(), ys.size());
        ASSERT_EQ(reused.y.size(), fresh.y.size());
        for (size_t i = 0; i < fresh.y.size(); ++i) EXPECT_TRUE(SameBits(reused.y[i], fresh.y[i]));
        EXPECT_EQ(reused.cell, fresh.cell);
        EXPECT_EQ(reused.offset, fresh.offset);
        EXPECT_EQ(reused.base, fresh.base);
        EXPECT_EQ(reused.narrow, fresh.narrow);
        ASSERT_EQ(reused.v.size(), fresh.v.size());
        for (size_t i = 0; i < fresh.v.size(); ++i) {
            EXPECT_TRUE(SameBits(reused.v[i], fresh.v[i])) << i;
            EXPECT_TRUE(SameBits(reused.fade[i], fresh.fade[i])) << i;
        }
        // Padding is marked not finite.
        for (size_t i = ys.size(); i < fresh.PaddedSize(); ++i) EXPECT_EQ(fresh.cell[i], -1);
    }
}

// Scattered points, as a height query asks for them, on every path: the hard inputs paired in
// both orders and with themselves, in batches with and without a tail.
TEST(PerlinPoints, EveryPathGivesTheScalarBits) {
    const std::vector<float> v = HardInputs();
    std::vector<float> xs, ys;
    for (size_t i = 0; i < v.size(); ++i) {
        const float other = v[(i * 131 + 17) % v.size()];
        for (auto [x, y] :
             {std::pair{v[i], other}, std::pair{other, v[i]}, std::pair{v[i], v[i]}}) {
            xs.push_back(x);
            ys.push_back(y);
        }
    }
    for (size_t n : {xs.size(), size_t{12}, size_t{5}, size_t{1}, size_t{0}}) {
        std::vector<float> out(n + 1, -1.0f), vector(n + 1, -1.0f);
        PerlinNoisePoints(xs.data(), ys.data(), out.data(), n);
        for (size_t i = 0; i < n; ++i)
            ASSERT_TRUE(SameBits(out[i], PerlinNoise(xs[i], ys[i]))) << xs[i] << ", " << ys[i];
        EXPECT_EQ(out[n], -1.0f);  // nothing written past the points
        if (!perlin::HasAvx2()) continue;
        perlin::PointsAvx2(xs.data(), ys.data(), vector.data(), n);
        for (size_t i = 0; i < n; ++i)
            ASSERT_TRUE(SameBits(vector[i], PerlinNoise(xs[i], ys[i]))) << xs[i] << ", " << ys[i];
    }
}
