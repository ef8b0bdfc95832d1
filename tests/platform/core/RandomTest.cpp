/*
 * Checks that Random repeats its sequence for a seed and keeps to its ranges. The generator's
 * state is shared by its static calls, so each test seeds it first and gets the same draws on
 * every run.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/core/Random.h"

TEST(Random, SameSeedSameSequence) {
    Random::Seed(42);
    std::vector<uint32_t> a;
    a.reserve(5);
    for (int i = 0; i < 5; ++i) a.push_back(Random::Next());
    Random::Seed(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Random::Next(), a[static_cast<size_t>(i)]);
    Random::Seed(43);
    EXPECT_NE(Random::Next(), a[0]);
}

TEST(Random, IntegerRangeExcludesUpperBoundAndCoversTheRest) {
    Random::Seed(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    // An empty or reversed range gives back its first argument.
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatRangeStaysWithinBothEnds) {
    Random::Seed(7);
    // Each starts at the opposite end, so the draws must pull them apart to within 0.001 of 0 and
    // 1.
    float lo = 1, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        float v = Random::Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float r = Random::Range(-3.0f, 3.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, 3.0f);
    }
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}
