#include <gtest/gtest.h>

#include "Runtime/Math/Matrix3x3.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Math/MathTestUtils.h"

namespace
{
const float kHalfSqrt2 = 0.70710678F;
}

TEST(Quaternion, ProductFollowsTheComponentFormulaAndAppliesTheRightOperandFirst)
{
    Quaternionf a(1, 2, 3, 4), b(5, 6, 7, 8);
    EXPECT_EQ(a * b, Quaternionf(24, 48, 48, -6));
    Quaternionf inPlace = a;
    inPlace *= b; // reads every input before writing
    EXPECT_EQ(inPlace, Quaternionf(24, 48, 48, -6));
    EXPECT_EQ(Quaternionf() * a, a);

    Quaternionf qz = AxisAngleDegrees(Vector3f::zAxis, 90);
    Quaternionf qx = AxisAngleDegrees(Vector3f::xAxis, 90);
    // qx first takes y to z, which qz leaves alone; the other order ends at -x.
    EXPECT_TRUE(Near(RotateVectorByQuat(qz * qx, Vector3f::yAxis), Vector3f::zAxis));
    EXPECT_TRUE(Near(RotateVectorByQuat(qx * qz, Vector3f::yAxis), Vector3f(-1, 0, 0)));

    EXPECT_EQ(Inverse(a), Quaternionf(-1, -2, -3, 4)); // conjugate, no division
}

TEST(Quaternion, NormalizeSafeFallsBackToIdentityBelowTheEpsilon)
{
    struct Case
    {
        Quaternionf in, expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {0, 0, 0, 1}},
        {{1e-6F, 0, 0, 0}, {0, 0, 0, 1}},
        {{0, 0, 0, 2}, {0, 0, 0, 1}},
        {{0, 3, 0, 4}, {0, 0.6F, 0, 0.8F}},
        {{0, 0, -5e-5F, 0}, {0, 0, -1, 0}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(Near(NormalizeSafe(c.in), c.expected)) << c.in;
    // The plain form divides without a test.
    EXPECT_TRUE(std::isnan(Normalize(Quaternionf(0, 0, 0, 0)).w));
}

TEST(Quaternion, SlerpEndsMidpointAndShorterArc)
{
    Quaternionf from = Quaternionf::identity();
    Quaternionf to = AxisAngleDegrees(Vector3f::yAxis, 90);
    Quaternionf half = AxisAngleDegrees(Vector3f::yAxis, 45);
    EXPECT_TRUE(Near(Slerp(from, to, 0.0F), from));
    EXPECT_TRUE(Near(Slerp(from, to, 1.0F), to));
    EXPECT_TRUE(Near(Slerp(from, to, 0.5F), half));
    // The same target written with the other sign goes the short way too.
    EXPECT_TRUE(SameRotation(Slerp(from, -to, 0.5F), half));
    EXPECT_TRUE(SameRotation(Slerp(from, -to, 1.0F), to));

    // Opposite quaternions are one rotation: every t gives it back.
    Quaternionf q = AxisAngleDegrees(Vector3f(1, 2, 3), 70);
    for (float t : {0.0F, 0.3F, 0.5F, 1.0F})
        EXPECT_TRUE(SameRotation(Slerp(q, -q, t), q)) << t;

    // Half a turn apart (dot 0): the midpoint is a quarter turn.
    EXPECT_TRUE(Near(Slerp(from, Quaternionf(0, 0, 1, 0), 0.5F), Quaternionf(0, 0, kHalfSqrt2, kHalfSqrt2)));

    // Close rotations take the normalised linear path: unit length, angle halfway.
    Quaternionf near = AxisAngleDegrees(Vector3f::xAxis, 10);
    Quaternionf mid = Slerp(from, near, 0.5F);
    EXPECT_NEAR(Magnitude(mid), 1.0F, 1e-6F);
    EXPECT_TRUE(Near(mid, AxisAngleDegrees(Vector3f::xAxis, 5), 1e-4F));

    // Lerp negates b when the dot product is negative instead of collapsing to zero.
    EXPECT_TRUE(Near(Lerp(from, -from, 0.5F), from));
}

TEST(Quaternion, EulerAppliesZThenXThenY)
{
    Quaternionf q = EulerToQuaternion(Vector3f(0, Deg2Rad(90), 0));
    EXPECT_TRUE(Near(q, Quaternionf(0, kHalfSqrt2, 0, kHalfSqrt2)));

    Quaternionf xy = EulerToQuaternion(Vector3f(Deg2Rad(90), Deg2Rad(90), 0));
    // z -> (rotated about x) -y, which y leaves alone.
    EXPECT_TRUE(Near(RotateVectorByQuat(xy, Vector3f::zAxis), Vector3f(0, -1, 0)));
    // x is untouched by x and goes to -z about y.
    EXPECT_TRUE(Near(RotateVectorByQuat(xy, Vector3f::xAxis), Vector3f(0, 0, -1)));

    Quaternionf zx = EulerToQuaternion(Vector3f(Deg2Rad(90), 0, Deg2Rad(90)));
    // z turns x into y first, then x turns y into z.
    EXPECT_TRUE(Near(RotateVectorByQuat(zx, Vector3f::xAxis), Vector3f::zAxis));
}

TEST(Quaternion, EulerRoundTripsIntoZeroToTwoPi)
{
    struct Case
    {
        Vector3f degreesIn;
        Vector3f degreesOut;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{10, 20, 30}, {10, 20, 30}},
        {{0, -30, 0}, {0, 330, 0}},
        {{-45, 0, -10}, {315, 0, 350}},
        {{80, 200, 300}, {80, 200, 300}},
        // At the poles of x, z folds into y: same rotation, z = 0.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.degreesIn);
        Vector3f in(Deg2Rad(c.degreesIn.x), Deg2Rad(c.degreesIn.y), Deg2Rad(c.degreesIn.z));
        Quaternionf q = EulerToQuaternion(in);
        Vector3f out = QuaternionToEuler(q);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_GE(out[i], -0.0001F);
            EXPECT_LE(out[i], 6.2830853F);
        }
        Vector3f expected(Deg2Rad(c.degreesOut.x), Deg2Rad(c.degreesOut.y), Deg2Rad(c.degreesOut.z));
        EXPECT_TRUE(Near(out, expected, 2e-3F));
        EXPECT_TRUE(SameRotation(EulerToQuaternion(out), q, 2e-3F));
    }
}

TEST(Quaternion, MatrixConversionsRoundTripIncludingHalfTurns)
{
    const Quaternionf cases[] = {
        Quaternionf::identity(),
        AxisAngleDegrees(Vector3f(1, 2, 3), 70),
        AxisAngleDegrees(Vector3f(-1, 0.5F, 0.2F), 160),
        Quaternionf(1, 0, 0, 0), // half turns: negative trace, each diagonal branch
        Quaternionf(0, 1, 0, 0),
        Quaternionf(0, 0, 1, 0),
        AxisAngleDegrees(Vector3f(1, 1, 0), 179.5F),
    };
    for (const Quaternionf& q : cases)
    {
        Matrix3x3f m;
        QuaternionToMatrix(q, m);
        Quaternionf back;
        MatrixToQuaternion(m, back);
        EXPECT_TRUE(SameRotation(back, q, 1e-5F)) << q;
        EXPECT_NEAR(Magnitude(back), 1.0F, 1e-6F);
        EXPECT_TRUE(Near(m.MultiplyVector3(Vector3f(1, 2, 3)), RotateVectorByQuat(q, Vector3f(1, 2, 3)), 1e-5F));
    }
    // Quarter turn about z: x goes to y.
    Matrix3x3f m;
    QuaternionToMatrix(AxisAngleDegrees(Vector3f::zAxis, 90), m);
    EXPECT_TRUE(Near(m.GetColumn(0), Vector3f::yAxis));
}

TEST(Quaternion, LookRotation)
{
    Quaternionf q(9, 9, 9, 9);
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f::zAxis, Vector3f::yAxis, &q));
    EXPECT_TRUE(SameRotation(q, Quaternionf::identity()));
    ASSERT_TRUE(LookRotationToQuaternion(Vector3f(5, 0, 0), Vector3f::yAxis, &q));
    EXPECT_TRUE(SameRotation(q, Quaternionf(0, kHalfSqrt2, 0, kHalfSqrt2)));

    // The rotated z axis points along forward and the rotated y axis leans toward up.
    Vector3f forward(1, 2, -3);
    ASSERT_TRUE(LookRotationToQuaternion(forward, Vector3f::yAxis, &q));
    EXPECT_TRUE(Near(RotateVectorByQuat(q, Vector3f::zAxis), Normalize(forward)));
    EXPECT_GT(RotateVectorByQuat(q, Vector3f::yAxis).y, 0.0F);
    EXPECT_NEAR(Dot(RotateVectorByQuat(q, Vector3f::xAxis), Vector3f::yAxis), 0.0F, 1e-5F);

    // No rotation from a zero forward or one parallel to up; q stays untouched.
    Quaternionf untouched(1, 2, 3, 4);
    q = untouched;
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f::zero, Vector3f::yAxis, &q));
    EXPECT_FALSE(LookRotationToQuaternion(Vector3f(0, 3, 0), Vector3f::yAxis, &q));
    EXPECT_EQ(q, untouched);

    LogCapture log;
    // Parallel: the shortest turn from z to forward.
    EXPECT_TRUE(Near(RotateVectorByQuat(LookRotation(Vector3f(0, 3, 0)), Vector3f::zAxis), Vector3f::yAxis));
    EXPECT_EQ(log.Count(), 0u);
    // Zero: a plain log entry and the identity.
    EXPECT_EQ(LookRotation(Vector3f::zero), Quaternionf::identity());
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Look rotation viewing vector is zero");
    EXPECT_EQ(log.Entries()[0].mode, kLog);
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoTheOther)
{
    struct Case
    {
        Vector3f from, to;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}},
        {{2, 0, 0}, {0, 0, 5}},
        {{1, 2, 3}, {1, 2, 3.1F}},
        {{1, 0, 0}, {-1, 0, 0}}, // opposite
        {{0, 0, 1}, {0, 0, -2}},
        {{1, 1, 1}, {1, 1, 1}}, // same
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        Vector3f from = Normalize(c.from), to = Normalize(c.to);
        Quaternionf q = FromToQuaternion(c.from, c.to);
        EXPECT_NEAR(Magnitude(q), 1.0F, 1e-5F);
        EXPECT_TRUE(Near(RotateVectorByQuat(q, from), to, 1e-5F));

        Matrix3x3f m;
        FromToRotation(&m, from, to);
        EXPECT_TRUE(Near(m.MultiplyVector3(from), to, 1e-5F));
        EXPECT_NEAR(m.GetDeterminant(), 1.0F, 1e-5F);
    }
    EXPECT_EQ(FromToQuaternion(Vector3f(1e-6F, 0, 0), Vector3f::yAxis), Quaternionf::identity());
    EXPECT_EQ(FromToQuaternion(Vector3f::xAxis, Vector3f::zero), Quaternionf::identity());
}

TEST(Quaternion, AxisAngle)
{
    EXPECT_TRUE(Near(AxisAngleToQuaternion(Vector3f::zAxis, kPI / 2), Quaternionf(0, 0, kHalfSqrt2, kHalfSqrt2)));
    Vector3f axis;
    float angle;
    QuaternionToAxisAngle(AxisAngleDegrees(Vector3f(0, 3, 4), 60), &axis, &angle);
    EXPECT_NEAR(angle, Deg2Rad(60), 1e-5F);
    EXPECT_TRUE(Near(axis, Vector3f(0, 0.6F, 0.8F), 1e-5F));
    QuaternionToAxisAngle(Quaternionf::identity(), &axis, &angle);
    EXPECT_EQ(angle, 0.0F);
    EXPECT_EQ(axis, Vector3f::xAxis);
}
