/*
 * Checks the scalar helpers and SmoothDamp against values worked out by hand. SmoothDamp keeps its
 * velocity in a variable owned by the caller, so the loops pass the same variable to each call
 * along with the last returned value. The long loops look for overshoot, the speed limit and
 * convergence; the single steps cover the limits, such as a zero time step.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/math/Mathf.h"

TEST(Mathf, RoundHalfToEvenTakesTheEvenNeighbourOfHalves) {
    struct Case {
        double value;
        double expected;
    };
    const Case cases[] = {
        {0.5, 0.0},
        {1.5, 2.0},
        {2.5, 2.0},
        {-0.5, 0.0},
        {-1.5, -2.0},
        {-2.5, -2.0},
        {24.5, 24.0},
        {25.5, 26.0},
        {40.5, 40.0},
        {41.5, 42.0},
        {2.4, 2.0},
        {2.6, 3.0},
        {-2.6, -3.0},
        {-2.4, -2.0},
        {7.0, 7.0},
        {-7.0, -7.0},
        // The largest double below 0.5: adding 0.5 and flooring would round it up to 1.
        {0.49999999999999994, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // This comparison treats −0.0 and 0.0 as equal, so the sign of a zero result is left open.
        EXPECT_EQ(RoundHalfToEven(c.value), c.expected);
        EXPECT_EQ(RoundToInt(c.value), static_cast<int>(c.expected));
    }
}

TEST(Mathf, RoundToIntStaysInRange) {
    // Converting a double outside the range of int is undefined in C++, so the result has to be
    // limited first. NaN has no nearest integer and gives 0.
    EXPECT_EQ(RoundToInt(1e12), INT_MAX);
    EXPECT_EQ(RoundToInt(-1e12), INT_MIN);
    EXPECT_EQ(RoundToInt(std::numeric_limits<double>::quiet_NaN()), 0);
    // Channel values as the colour code writes them.
    EXPECT_EQ(RoundToInt(0.8f * 255.0f), 204);
}

TEST(Mathf, ClampLerpAndInverseLerp) {
    EXPECT_EQ(Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Clamp(7, 0, 3), 3);
    EXPECT_EQ(Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Clamp01(-0.5f), 0.0f);

    EXPECT_FLOAT_EQ(Lerp(2.0f, 6.0f, 0.25f), 3.0f);
    // The fraction is clamped to 0..1; unclamped, 2 would give 2 + 2·4 = 10.
    EXPECT_EQ(Lerp(2.0f, 6.0f, 2.0f), 6.0f);
    EXPECT_EQ(Lerp(2.0f, 6.0f, -1.0f), 2.0f);

    EXPECT_FLOAT_EQ(InverseLerp(2.0f, 6.0f, 3.0f), 0.25f);
    // A range may run downwards: (3 − 6) / (2 − 6) = 0.75.
    EXPECT_FLOAT_EQ(InverseLerp(6.0f, 2.0f, 3.0f), 0.75f);
    EXPECT_EQ(InverseLerp(2.0f, 6.0f, 10.0f), 1.0f);
    // A range without width gives 0 instead of dividing 0 by 0.
    EXPECT_EQ(InverseLerp(4.0f, 4.0f, 4.0f), 0.0f);
}

TEST(Mathf, MoveTowardsStopsOnTheTarget) {
    EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(MoveTowards(10.0f, 0.0f, 3.0f), 7.0f);
    // Only 2 is left to go, so a step of 3 lands on the target and not beyond it.
    EXPECT_EQ(MoveTowards(0.0f, 2.0f, 3.0f), 2.0f);
    EXPECT_EQ(MoveTowards(0.0f, -2.0f, 3.0f), -2.0f);
}

TEST(Mathf, RepeatAndDeltaAngleWrap) {
    struct Case {
        float t, length, expected;
    };
    // Results lie from 0 up to but not including the length, also for negative input: −10 in 360
    // is 350. A length of 0 gives 0.
    const Case repeats[] = {
        {370.0f, 360.0f, 10.0f}, {-10.0f, 360.0f, 350.0f}, {720.0f, 360.0f, 0.0f},
        {-720.0f, 360.0f, 0.0f}, {2.5f, 1.0f, 0.5f},       {1.0f, 0.0f, 0.0f},
    };
    for (const Case& c : repeats) {
        SCOPED_TRACE(testing::Message() << c.t << " mod " << c.length);
        EXPECT_FLOAT_EQ(Repeat(c.t, c.length), c.expected);
    }
    // A remainder just below zero must not come back as the length itself.
    float tiny = Repeat(-1e-6f, 360.0f);
    // Floats near 360 are about 3e-5 apart, so −1e-6 + 360 rounds to exactly 360.
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LT(tiny, 360.0f);
    // An equality check cannot tell −0.0 from 0.0, so the sign bit is read.
    EXPECT_FALSE(std::signbit(Repeat(-0.0f, 360.0f)));

    // Here t is the starting angle and length the target angle. A half turn comes out as +180
    // whichever way it was written, and −725 to 5 is 730, less two full turns: 10.
    const Case deltas[] = {
        {10.0f, 350.0f, -20.0f}, {350.0f, 10.0f, 20.0f}, {0.0f, 180.0f, 180.0f},
        {0.0f, -180.0f, 180.0f}, {0.0f, 540.0f, 180.0f}, {-725.0f, 5.0f, 10.0f},
    };
    for (const Case& c : deltas) {
        SCOPED_TRACE(testing::Message() << c.t << " to " << c.length);
        EXPECT_NEAR(DeltaAngle(c.t, c.length), c.expected, 1e-4f);
    }
}

TEST(Mathf, ApproximatelyIsRelativeAwayFromZero) {
    EXPECT_TRUE(Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Approximately(1.0f, 1.0001f));
    // The tolerance grows with the size of the values: at a million, 0.5 is close enough and 8 is
    // not. Near zero a small fixed tolerance takes over.
    EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_FALSE(Approximately(1e6f, 1e6f + 8.0f));
    EXPECT_TRUE(Approximately(0.0f, 1e-7f));
    EXPECT_FALSE(Approximately(0.0f, 1e-4f));
}

TEST(SmoothDamp, ConvergesWithoutOvershoot) {
    // The longest step exceeds the smooth time of 0.3, where a simple integration would be likely
    // to swing past the target.
    for (float deltaTime : {0.005f, 1.0f / 60.0f, 0.1f, 0.333f}) {
        SCOPED_TRACE(deltaTime);
        float value = 0.0f;
        float velocity = 0.0f;
        for (int i = 0; i < 2000; ++i) {
            float next = SmoothDamp(value, 10.0f, velocity, 0.3f, deltaTime);
            ASSERT_GE(next, value);
            ASSERT_LE(next, 10.0f);
            value = next;
        }
        EXPECT_NEAR(value, 10.0f, 1e-3f);
    }
}

TEST(SmoothDamp, SettlesInAboutTheSmoothTime) {
    float value = 0.0f;
    float velocity = 0.0f;
    // Thirty steps of 1/60 s make up the 0.5 s used below, so ωt = 2.
    for (int i = 0; i < 30; ++i) value = SmoothDamp(value, 1.0f, velocity, 0.5f, 1.0f / 60.0f);
    // A critically damped spring with ω = 2 / 0.5 covers 1 − (1 + ωt)e^(−ωt) ≈ 0.594 of the way
    // in t = 0.5 s.
    EXPECT_NEAR(value, 0.594f, 0.01f);
}

TEST(SmoothDamp, VelocityTowardsTheTargetStopsOnIt) {
    // At this speed 0.1 s would cover 100 undamped. Stopping on the target must also clear the
    // velocity, or the next step would carry on past it.
    float velocity = 1000.0f;
    float value = SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.1f);
    EXPECT_EQ(value, 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(SmoothDamp, NeverExceedsMaxSpeed) {
    for (float smoothTime : {0.1f, 1.0f, 3.0f}) {
        SCOPED_TRACE(smoothTime);
        const float deltaTime = 0.02f;
        float value = 0.0f;
        float velocity = 0.0f;
        float fastest = 0.0f;
        for (int i = 0; i < 3000; ++i) {
            float next = SmoothDamp(value, 100.0f, velocity, smoothTime, deltaTime, 5.0f);
            // Speed is taken from the distance really covered, not from the velocity variable.
            fastest = std::max(fastest, (next - value) / deltaTime);
            value = next;
        }
        EXPECT_LE(fastest, 5.0f + 1e-3f);
        EXPECT_GT(fastest, 4.0f);  // the limit binds, it does not just slow everything down
        EXPECT_NEAR(value, 100.0f, 1e-2f);
    }
}

TEST(SmoothDamp, ZeroStepAndZeroSmoothTimeStayFinite) {
    float velocity = 3.0f;
    // No time has passed, so the velocity must come back unchanged; dividing by the step would
    // spoil it.
    EXPECT_EQ(SmoothDamp(4.0f, 4.0f, velocity, 0.3f, 0.0f), 4.0f);
    EXPECT_EQ(velocity, 3.0f);

    velocity = 0.0f;
    // A smooth time of 0 must not be divided by as it stands; the value gets to the target within
    // this one step.
    float value = SmoothDamp(0.0f, 10.0f, velocity, 0.0f, 1.0f / 60.0f);
    EXPECT_TRUE(std::isfinite(velocity));
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(SmoothDamp, VectorFollowsAStraightLineUnderMaxSpeed) {
    const Vector3 target(3.0f, -4.0f, 12.0f);  // 13 away from the origin
    const float deltaTime = 0.02f;
    Vector3 value = Vector3Zero();
    Vector3 velocity = Vector3Zero();
    float lastDistance = glm::length(target);
    for (int i = 0; i < 3000; ++i) {
        Vector3 next = SmoothDamp(value, target, velocity, 0.5f, deltaTime, 4.0f);
        // The limit applies to the length of the movement as a whole. Limiting each axis to 4 by
        // itself would slow the long z axis more than x and bend the path.
        ASSERT_LE(glm::length(next - value) / deltaTime, 4.0f + 1e-3f);
        float distance = glm::length(target - next);
        ASSERT_LE(distance, lastDistance);
        // Starting from rest, the path never leaves the line to the target.
        ASSERT_LT(glm::length(glm::cross(next, target)), 1e-3f);
        lastDistance = distance;
        value = next;
    }
    EXPECT_LT(glm::length(target - value), 1e-3f);

    velocity = Vector3(0.0f, 0.0f, 1000.0f);
    // The velocity points along z, not at the target, yet the step must end exactly on the target
    // with no velocity left.
    EXPECT_EQ(SmoothDamp(Vector3Zero(), target, velocity, 1.0f, 0.1f), target);
    EXPECT_EQ(velocity, Vector3Zero());
}
