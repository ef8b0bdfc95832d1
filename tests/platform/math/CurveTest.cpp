/*
 * Checks how Curve finds a value between its keys. A key is written as time, value, incoming
 * tangent, outgoing tangent; a segment uses the outgoing tangent of its left key and the incoming
 * one of its right key. Outside the keys the nearest end value holds. The expected numbers are
 * worked out by hand, so a change to the key layout or the blending shows up here.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/math/Curve.h"

TEST(Curve, HermiteSegmentUsesTangentsScaledBySegmentLength) {
    // From (0, 0) leaving with slope 1 to (2, 4) arriving with slope −2. At t = 0.5, u = 0.25:
    // h00 = 0.84375, h10 = 0.140625, h01 = 0.15625, h11 = −0.046875, so the value is
    // 0.140625·2·1 + 0.15625·4 + (−0.046875)·2·(−2) = 1.09375.
    const Curve curve({{0.0f, 0.0f, 0.0f, 1.0f}, {2.0f, 4.0f, -2.0f, 0.0f}});
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 1.09375f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.0f), 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 4.0f);
    // The slopes at the ends are the tangents.
    const float h = 1e-3f;
    EXPECT_NEAR((curve.Evaluate(h) - curve.Evaluate(0.0f)) / h, 1.0f, 1e-2f);
    EXPECT_NEAR((curve.Evaluate(2.0f) - curve.Evaluate(2.0f - h)) / h, -2.0f, 1e-2f);
}

TEST(Curve, HoldsEndValuesBeyondTheKeys) {
    // The steep tangents would show if the curve carried on past its ends: at time 0 the line
    // would have fallen to 3 − 5 = −2.
    const Curve curve({{1.0f, 3.0f, 5.0f, 5.0f}, {2.0f, 7.0f, 5.0f, 5.0f}});
    EXPECT_EQ(curve.Evaluate(0.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(-100.0f), 3.0f);
    EXPECT_EQ(curve.Evaluate(2.5f), 7.0f);
    EXPECT_EQ(curve.Evaluate(1e9f), 7.0f);
    // NaN compares false with every time, so no segment fits; the first key's value is the agreed
    // answer.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
}

TEST(Curve, EmptySingleConstantAndLinear) {
    EXPECT_EQ(Curve().Evaluate(3.0f), 0.0f);

    const Curve single({{2.0f, 6.0f, 1.0f, 1.0f}});
    EXPECT_EQ(single.Evaluate(0.0f), 6.0f);
    EXPECT_EQ(single.Evaluate(2.0f), 6.0f);
    EXPECT_EQ(single.Evaluate(9.0f), 6.0f);

    const Curve constant = Curve::Constant(0.0f, 10.0f, 2.5f);
    for (float t : {-1.0f, 0.0f, 3.3f, 10.0f, 12.0f}) EXPECT_EQ(constant.Evaluate(t), 2.5f) << t;

    const Curve ramp = Curve::Linear(0.0f, 10.0f, 2.0f, 20.0f);
    // The slope is (20 − 10) / 2 = 5, which gives 10 + 0.5·5 = 12.5.
    EXPECT_FLOAT_EQ(ramp.Evaluate(0.5f), 12.5f);
    EXPECT_FLOAT_EQ(ramp.Evaluate(1.7f), 18.5f);
    EXPECT_EQ(ramp.Evaluate(-1.0f), 10.0f);
    EXPECT_EQ(ramp.Evaluate(3.0f), 20.0f);
}

TEST(Curve, KeysStaySortedAndEachSegmentUsesItsOwnKeys) {
    // Keys are given out of order on purpose. In time order their values end up as 2, 10, 0, 4, so
    // the midpoints are 6, 5 and 2.
    Curve curve({{2.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 2.0f, 0.0f, 0.0f}});
    curve.AddKey({1.0f, 10.0f, 0.0f, 0.0f});
    curve.AddKey({3.0f, 4.0f, 0.0f, 0.0f});
    ASSERT_EQ(curve.Keys().size(), 4u);
    for (size_t i = 1; i < curve.Keys().size(); ++i) {
        EXPECT_LT(curve.Keys()[i - 1].time, curve.Keys()[i].time);
    }
    EXPECT_EQ(curve.Evaluate(1.0f), 10.0f);
    // Flat tangents make each segment an ease between its two values: the midpoint is their mean.
    EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 6.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(1.5f), 5.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(2.5f), 2.0f);
}

TEST(Curve, SharedTimesStepAndInfiniteTangentsHold) {
    // Two keys share time 1: the ramp arrives at the first, and from time 1 on the second applies.
    const Curve step({{0.0f, 0.0f, 1.0f, 1.0f},
                      {1.0f, 1.0f, 1.0f, 1.0f},
                      {1.0f, 5.0f, 0.0f, 0.0f},
                      {2.0f, 5.0f, 0.0f, 0.0f}});
    EXPECT_NEAR(step.Evaluate(0.999f), 0.999f, 1e-4f);
    EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
    EXPECT_EQ(step.Evaluate(1.5f), 5.0f);

    const float inf = std::numeric_limits<float>::infinity();
    // An infinite outgoing tangent would ruin the Hermite sum, so the segment keeps its left value
    // until the next key is reached.
    const Curve held({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 3.0f, 0.0f, 0.0f}});
    EXPECT_EQ(held.Evaluate(0.9f), 1.0f);
    EXPECT_EQ(held.Evaluate(1.0f), 3.0f);
}
