/*
 * Checks the quaternion, Euler-angle and TRS functions by where they send known directions and by
 * the angle left between two rotations. The helpers at the top set what counts as equal: vectors
 * by component, rotations regardless of the quaternion's sign, Euler angles around the circle.
 * Expected values come from half-angle quaternions built by hand, from direction vectors, or from
 * a trip to a quaternion and back. Exact equality is kept for results that must be a given value,
 * such as the identity for a zero vector. The tests share no state, so their order does not
 * matter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "platform/math/Mathf.h"
#include "platform/math/Matrix.h"
#include "platform/math/Quaternions.h"

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The same rotation, whichever of its two quaternions (q or −q) each side holds.
void ExpectSameRotation(Quaternion actual, Quaternion expected, float degrees = 1e-3f) {
    EXPECT_LT(QuaternionAngle(actual, expected), degrees);
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so q and −q give 1 and −1 and fabs accepts both. It also fails when a quaternion's length
    // has drifted from 1.
    EXPECT_NEAR(std::fabs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

// Built from the half-angle formula, independent of the code under test.
Quaternion HandAxisRotation(float degrees, Vector3 unitAxis) {
    // Dividing by 360 instead of 180 halves the angle while converting to radians: 90 degrees
    // gives π/4.
    float half = degrees * 3.14159265358979f / 360.0f;
    // The scalar part (the cosine) comes first. The axis must already have length 1, or the result
    // is not a unit quaternion.
    return Quaternion(std::cos(half), std::sin(half) * unitAxis.x, std::sin(half) * unitAxis.y,
                      std::sin(half) * unitAxis.z);
}

// Compares through DeltaAngle so that 359.9999 against 0 is a tiny error, not a whole turn.
void ExpectEulerNear(Vector3 actual, Vector3 expected, float degrees = 1e-3f) {
    EXPECT_LT(std::fabs(DeltaAngle(actual.x, expected.x)), degrees) << actual.x;
    EXPECT_LT(std::fabs(DeltaAngle(actual.y, expected.y)), degrees) << actual.y;
    EXPECT_LT(std::fabs(DeltaAngle(actual.z, expected.z)), degrees) << actual.z;
}

// Canonical means every angle in [0, 360) and a pitch within 90 of level. Without the pitch limit
// one rotation would have two forms: (100, 0, 0) is the same as (80, 180, 180).
void ExpectCanonicalEuler(Vector3 e) {
    for (float angle : {e.x, e.y, e.z}) {
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 360.0f);
    }
    EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e.x;
}

}  // namespace

TEST(Euler, SingleAxesTurnTheWorldAxes) {
    // Positive pitch looks down, positive yaw turns forward to the right.
    ExpectNear(EulerToQuaternion(Vector3(90.0f, 0.0f, 0.0f)) * Vector3Forward(), Vector3Down());
    ExpectNear(EulerToQuaternion(Vector3(-90.0f, 0.0f, 0.0f)) * Vector3Forward(), Vector3Up());
    ExpectNear(EulerToQuaternion(Vector3(0.0f, 90.0f, 0.0f)) * Vector3Forward(), Vector3Right());
    ExpectNear(EulerToQuaternion(Vector3(0.0f, 90.0f, 0.0f)) * Vector3Right(), Vector3Back());
    ExpectNear(EulerToQuaternion(Vector3(0.0f, 0.0f, 90.0f)) * Vector3Right(), Vector3Up());
    // Roll turns about the forward axis, so forward itself must not move.
    ExpectNear(EulerToQuaternion(Vector3(0.0f, 0.0f, 90.0f)) * Vector3Forward(), Vector3Forward());
}

TEST(Euler, AppliesRollThenPitchThenYaw) {
    const Quaternion qx = HandAxisRotation(30.0f, Vector3Right());
    const Quaternion qy = HandAxisRotation(45.0f, Vector3Up());
    const Quaternion qz = HandAxisRotation(60.0f, Vector3Forward());
    const Quaternion composite = EulerToQuaternion(Vector3(30.0f, 45.0f, 60.0f));
    // In a quaternion product the right-hand factor acts first, so this is roll, then pitch, then
    // yaw.
    ExpectSameRotation(composite, qy * qx * qz);
    // The angles are far enough apart for any other order to be told apart.
    EXPECT_GT(QuaternionAngle(composite, qz * qx * qy), 10.0f);
    EXPECT_GT(QuaternionAngle(composite, qy * qz * qx), 10.0f);

    // Looking with pitch 30 and yaw 45: forward drops by sin 30 and turns right by 45.
    const float c = std::cos(glm::radians(30.0f));
    // cos 30 is 0.866, which yaw 45 splits evenly: the expected direction is about (0.612, −0.5,
    // 0.612).
    ExpectNear(composite * Vector3Forward(),
               Vector3(c * std::sqrt(0.5f), -0.5f, c * std::sqrt(0.5f)));
}

TEST(Euler, RoundTripsCanonicalAngles) {
    // Angles can be compared one by one only where a rotation has a single canonical form, so the
    // table stays off pitch 90 and 270, with 89.9 the closest.
    const Vector3 table[] = {
        {0.0f, 0.0f, 0.0f},      {10.0f, 20.0f, 30.0f},  {45.0f, 200.0f, 300.0f},
        {300.0f, 10.0f, 100.0f}, {89.0f, 45.0f, 45.0f},  {271.0f, 350.0f, 5.0f},
        {0.0f, 359.5f, 0.0f},    {60.0f, 0.0f, 180.0f},  {330.0f, 180.0f, 90.0f},
        {0.0f, 90.0f, 0.0f},     {5.0f, 270.0f, 359.0f}, {89.9f, 123.0f, 321.0f},
    };
    for (const Vector3& e : table) {
        SCOPED_TRACE(testing::Message() << "(" << e.x << ", " << e.y << ", " << e.z << ")");
        Vector3 back = QuaternionToEuler(EulerToQuaternion(e));
        ExpectCanonicalEuler(back);
        ExpectEulerNear(back, e);
    }
}

TEST(Euler, OtherAnglesComeBackAsTheSameRotation) {
    // The fixed seed and the plain modulo give the same numbers with every standard library; the
    // standard's distributions may differ between them.
    std::mt19937 random(7);
    auto draw = [&](float low, float high) {
        return low + (high - low) * static_cast<float>(random() % 100000) / 100000.0f;
    };
    for (int i = 0; i < 500; ++i) {
        // Beyond ±90 pitch, negative and beyond 360, and near-vertical pitches.
        float pitch = i % 5 == 0 ? 90.0f - draw(0.0f, 0.001f) : draw(-400.0f, 400.0f);
        Vector3 e(pitch, draw(-720.0f, 720.0f), draw(-720.0f, 720.0f));
        SCOPED_TRACE(testing::Message() << "(" << e.x << ", " << e.y << ", " << e.z << ")");
        Quaternion q = EulerToQuaternion(e);
        Vector3 back = QuaternionToEuler(q);
        ExpectCanonicalEuler(back);
        // Compares rotations, not angles, since the input need not be canonical: pitch 100 rightly
        // comes back as 80 with yaw and roll turned by 180.
        ExpectSameRotation(EulerToQuaternion(back), q, 0.01f);
    }
}

TEST(Euler, StraightUpOrDownFoldsRollIntoYaw) {
    ExpectEulerNear(QuaternionToEuler(EulerToQuaternion(Vector3(90.0f, 30.0f, 0.0f))),
                    Vector3(90.0f, 30.0f, 0.0f));
    ExpectEulerNear(QuaternionToEuler(EulerToQuaternion(Vector3(-90.0f, 30.0f, 0.0f))),
                    Vector3(270.0f, 30.0f, 0.0f));
    // At vertical pitch yaw and roll turn about the same line. Looking down, roll counts against
    // yaw, so (90, 30, 20) folds to yaw 10; looking up they add, so (270, 100, 40) folds to yaw
    // 140.
    for (Vector3 e : {Vector3(90.0f, 30.0f, 20.0f), Vector3(270.0f, 100.0f, 40.0f)}) {
        Quaternion q = EulerToQuaternion(e);
        Vector3 back = QuaternionToEuler(q);
        EXPECT_NEAR(DeltaAngle(back.x, e.x), 0.0f, 1e-3f);
        EXPECT_EQ(back.z, 0.0f);
        ExpectSameRotation(EulerToQuaternion(back), q);
    }
}

TEST(Rotation, AngleAxisNormalisesItsAxis) {
    ExpectNear(AngleAxis(90.0f, Vector3(0.0f, 2.0f, 0.0f)) * Vector3Forward(), Vector3Right());
    ExpectSameRotation(AngleAxis(-40.0f, Vector3(1.0f, 1.0f, 0.0f)),
                       HandAxisRotation(-40.0f, Vector3(std::sqrt(0.5f), std::sqrt(0.5f), 0.0f)));
    EXPECT_EQ(AngleAxis(90.0f, Vector3Zero()), QuaternionIdentity());
}

TEST(Rotation, FromToTurnsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from, to;
    };
    // Exactly opposite pairs have a zero cross product and so no unique axis; any perpendicular
    // one will do. The checks therefore look at where the direction lands, not at the quaternion.
    // The pair with 0.0001 is just short of opposite, where the cross product is tiny but not
    // zero.
    const Case cases[] = {
        {Vector3Forward(), Vector3Right()},
        {Vector3Up(), Vector3(1.0f, 1.0f, 0.0f)},
        {Vector3(2.0f, -1.0f, 0.5f), Vector3(-3.0f, 0.2f, 4.0f)},
        {Vector3Up(), Vector3Down()},
        {Vector3Forward(), Vector3Back()},
        {Vector3Right(), Vector3(-5.0f, 0.0f, 0.0f)},
        {Vector3Forward(), Vector3(0.0001f, 0.0f, -1.0f)},
        {Vector3(1.0f, 2.0f, 3.0f), Vector3(-1.0f, -2.0f, -3.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "to (" << c.to.x << ", " << c.to.y << ", " << c.to.z << ")");
        Quaternion q = FromToRotation(c.from, c.to);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
        ExpectNear(q * Normalized(c.from), Normalized(c.to), 1e-4f);
        // The shortest rotation turns by exactly the angle between the two.
        EXPECT_NEAR(QuaternionAngle(QuaternionIdentity(), q), Angle(c.from, c.to), 1e-2f);
    }
    EXPECT_EQ(FromToRotation(Vector3Forward(), Vector3Forward()), QuaternionIdentity());
    EXPECT_EQ(FromToRotation(Vector3Zero(), Vector3Forward()), QuaternionIdentity());
}

TEST(Rotation, LookRotationPointsForwardAndKeepsUpUp) {
    for (Vector3 forward :
         {Vector3Right(), Vector3Back(), Vector3(1.0f, 1.0f, 0.0f), Vector3(-2.0f, -3.0f, 0.5f)}) {
        SCOPED_TRACE(testing::Message()
                     << "(" << forward.x << ", " << forward.y << ", " << forward.z << ")");
        Quaternion q = LookRotation(forward);
        ExpectNear(q * Vector3Forward(), Normalized(forward));
        // No roll: the right axis stays level and the up axis stays on the upper side.
        EXPECT_NEAR((q * Vector3Right()).y, 0.0f, 1e-5f);
        // A level right axis alone would also allow an upside-down view.
        EXPECT_GT((q * Vector3Up()).y, 0.0f);
    }
    ExpectEulerNear(QuaternionToEuler(LookRotation(Vector3(0.0f, -1.0f, 1.0f))),
                    Vector3(45.0f, 0.0f, 0.0f));
    ExpectEulerNear(QuaternionToEuler(LookRotation(Vector3Left())), Vector3(0.0f, 270.0f, 0.0f));

    // A custom up rolls the view.
    Quaternion rolled = LookRotation(Vector3Forward(), Vector3Right());
    ExpectNear(rolled * Vector3Up(), Vector3Right());

    EXPECT_EQ(LookRotation(Vector3Zero()), QuaternionIdentity());
}

// With forward along up, their cross product gives no right axis. The result must keep the world's
// right axis, as a pitch of −90 or 90 does.
TEST(Rotation, LookRotationAlongUpIsAPurePitch) {
    Quaternion up = LookRotation(Vector3(0.0f, 5.0f, 0.0f));
    ExpectNear(up * Vector3Forward(), Vector3Up());
    ExpectNear(up * Vector3Right(), Vector3Right());
    Quaternion down = LookRotation(Vector3Down(), Vector3Up());
    ExpectNear(down * Vector3Forward(), Vector3Down());
    ExpectEulerNear(QuaternionToEuler(down), Vector3(90.0f, 0.0f, 0.0f));
}

TEST(Rotation, AngleSlerpAndRotateTowardsTakeTheShortWay) {
    const Quaternion quarter = EulerToQuaternion(Vector3(0.0f, 90.0f, 0.0f));
    EXPECT_NEAR(QuaternionAngle(QuaternionIdentity(), quarter), 90.0f, 1e-4f);
    EXPECT_NEAR(QuaternionAngle(quarter, -quarter), 0.0f, 1e-4f);
    EXPECT_NEAR(
        QuaternionAngle(QuaternionIdentity(), EulerToQuaternion(Vector3(0.0f, 270.0f, 0.0f))),
        90.0f, 1e-4f);
    // The cosine of half of 0.01 degrees rounds to 1 in a float, so an angle taken from its acos
    // would be 0 here.
    EXPECT_NEAR(QuaternionAngle(QuaternionIdentity(), AngleAxis(0.01f, Vector3Up())), 0.01f, 1e-5f);

    const Quaternion eighth = EulerToQuaternion(Vector3(0.0f, 45.0f, 0.0f));
    ExpectSameRotation(Slerp(QuaternionIdentity(), quarter, 0.5f), eighth);
    // The sign must be flipped before blending: going straight to −quarter would take the long way
    // and give yaw −135 at the midpoint, not 45.
    ExpectSameRotation(Slerp(QuaternionIdentity(), -quarter, 0.5f), eighth);
    // A factor above 1 stops at the target.
    ExpectSameRotation(Slerp(QuaternionIdentity(), quarter, 2.0f), quarter);

    Quaternion step = RotateTowards(QuaternionIdentity(), quarter, 30.0f);
    EXPECT_NEAR(QuaternionAngle(QuaternionIdentity(), step), 30.0f, 1e-3f);
    // 30 done and 60 left add up to the full 90, so the step lies on the direct path.
    EXPECT_NEAR(QuaternionAngle(step, quarter), 60.0f, 1e-3f);
    EXPECT_EQ(RotateTowards(QuaternionIdentity(), quarter, 120.0f), quarter);
    // A negative step stays at the start and does not turn away from the target.
    ExpectSameRotation(RotateTowards(QuaternionIdentity(), quarter, -10.0f), QuaternionIdentity());
}

// The unequal scale makes the order visible: rotating before scaling would move the point to (3,
// 5, 3).
TEST(Matrix, TrsScalesThenRotatesThenTranslates) {
    const Quaternion yaw = EulerToQuaternion(Vector3(0.0f, 90.0f, 0.0f));
    const Matrix4 m = TRS(Vector3(1.0f, 2.0f, 3.0f), yaw, Vector3(2.0f, 3.0f, 4.0f));
    // (0, 1, 1) scales to (0, 3, 4), turns to (4, 3, 0) and moves to (5, 5, 3).
    Vector4 p = m * Vector4(0.0f, 1.0f, 1.0f, 1.0f);
    ExpectNear(Vector3(p), Vector3(5.0f, 5.0f, 3.0f));
    EXPECT_FLOAT_EQ(p.w, 1.0f);
}
