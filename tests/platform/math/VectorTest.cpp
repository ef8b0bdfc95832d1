#include <gtest/gtest.h>

#include "platform/math/Vector.h"

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace

TEST(Vector, NormalizedCutsOffAtOneHundredThousandth) {
    // Exactly at the cut-off counts as zero; just above it is a direction.
    EXPECT_EQ(Normalized(Vector3(0.00001f, 0.0f, 0.0f)), Vector3Zero());
    ExpectNear(Normalized(Vector3(0.0f, 0.000011f, 0.0f)), Vector3Up());
    EXPECT_EQ(Normalized(Vector3Zero()), Vector3Zero());
    ExpectNear(Normalized(Vector3(3.0f, 0.0f, -4.0f)), Vector3(0.6f, 0.0f, -0.8f));

    EXPECT_EQ(Normalized(Vector2(0.0f, 0.00001f)), Vector2(0.0f, 0.0f));
    Vector2 flat = Normalized(Vector2(0.000008f, 0.000006f));  // length 0.00001
    EXPECT_EQ(flat, Vector2(0.0f, 0.0f));
    Vector2 unit = Normalized(Vector2(-6.0f, 8.0f));
    EXPECT_NEAR(unit.x, -0.6f, 1e-6f);
    EXPECT_NEAR(unit.y, 0.8f, 1e-6f);
}

TEST(Vector, AngleIsUnsignedAndZeroForDegenerateVectors) {
    EXPECT_NEAR(Angle(Vector3Forward(), Vector3Right()), 90.0f, 1e-5f);
    EXPECT_NEAR(Angle(Vector3Forward(), Vector3Back()), 180.0f, 1e-5f);
    EXPECT_NEAR(Angle(Vector3(2.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f)), 45.0f, 1e-5f);
    EXPECT_EQ(Angle(Vector3Forward(), Vector3Forward()), 0.0f);
    // Nearly parallel vectors keep their small angle (acos of the cosine would give 0 here).
    EXPECT_NEAR(Angle(Vector3Forward(), Vector3(0.0001f, 0.0f, 1.0f)), 0.0057296f, 1e-6f);
    EXPECT_EQ(Angle(Vector3Zero(), Vector3Right()), 0.0f);
    EXPECT_EQ(Angle(Vector3(1e-8f, 0.0f, 0.0f), Vector3(0.0f, 1e-8f, 0.0f)), 0.0f);
}

TEST(Vector, SignedAngleTakesTheSignOfTheTurnAboutTheAxis) {
    struct Case {
        Vector3 from, to, axis;
        float expected;
    };
    const Case cases[] = {
        // Turning forward to right is a positive turn about up (a clockwise turn seen from above).
        {Vector3Forward(), Vector3Right(), Vector3Up(), 90.0f},
        {Vector3Forward(), Vector3Left(), Vector3Up(), -90.0f},
        {Vector3Forward(), Vector3Right(), Vector3Down(), -90.0f},
        {Vector3Forward(), Vector3(1.0f, 0.0f, 1.0f), Vector3(0.0f, 1.0f, 1.0f), 45.0f},
        // The size is the full angle between the vectors, not the turn seen along the axis.
        {Vector3Forward(), Vector3(1.0f, 1.0f, 1.0f), Vector3Up(), 54.735610f},
        // A turn with no component about the axis counts as positive.
        {Vector3Forward(), Vector3Back(), Vector3Up(), 180.0f},
        {Vector3Forward(), Vector3Zero(), Vector3Up(), 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "to (" << c.to.x << ", " << c.to.y << ", " << c.to.z << ")");
        EXPECT_NEAR(SignedAngle(c.from, c.to, c.axis), c.expected, 1e-4f);
    }
}

TEST(Vector, ProjectionsSplitAVector) {
    const Vector3 v(3.0f, 4.0f, 5.0f);
    const Vector3 normal(0.0f, 2.0f, 0.0f);  // not unit length on purpose
    ExpectNear(Project(v, normal), Vector3(0.0f, 4.0f, 0.0f));
    ExpectNear(ProjectOnPlane(v, normal), Vector3(3.0f, 0.0f, 5.0f));
    ExpectNear(ProjectOnPlane(v, Vector3(1.0f, 1.0f, 0.0f)), Vector3(-0.5f, 0.5f, 5.0f));
    EXPECT_EQ(ProjectOnPlane(v, Vector3Zero()), v);
    EXPECT_EQ(Project(v, Vector3Zero()), Vector3Zero());
}

TEST(Vector, MoveTowardsLerpAndDistance) {
    const Vector3 target(0.0f, 0.0f, 10.0f);
    ExpectNear(MoveTowards(Vector3Zero(), target, 4.0f), Vector3(0.0f, 0.0f, 4.0f));
    EXPECT_EQ(MoveTowards(Vector3(0.0f, 0.0f, 8.0f), target, 4.0f), target);
    EXPECT_EQ(MoveTowards(target, target, 0.0f), target);

    ExpectNear(Lerp(Vector3Zero(), target, 0.25f), Vector3(0.0f, 0.0f, 2.5f));
    EXPECT_EQ(Lerp(Vector3Zero(), target, 3.0f), target);
    EXPECT_EQ(Lerp(Vector2(1.0f, 1.0f), Vector2(3.0f, 5.0f), 0.5f), Vector2(2.0f, 3.0f));

    EXPECT_FLOAT_EQ(Distance(Vector3(1.0f, 2.0f, 3.0f), Vector3(4.0f, 6.0f, 3.0f)), 5.0f);
    EXPECT_FLOAT_EQ(Distance(Vector2(1.0f, 2.0f), Vector2(4.0f, 6.0f)), 5.0f);
}

TEST(Color, ThreeChannelsGiveAnOpaqueColour) {
    Color red{1.0f, 0.0f, 0.0f};
    EXPECT_EQ(red.a, 1.0f);
    EXPECT_EQ(red, (Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(red == (Color{1.0f, 0.0f, 0.0f, 0.5f}));
}
