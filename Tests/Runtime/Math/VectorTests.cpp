/*
 * Checks the vector helpers and the scalar conversions against hand-computed results, with the
 * weight on degenerate input: near-zero lengths, NaN, signed zeros, parallel or opposite
 * directions. Results that go through roots or trigonometry are mostly compared with Near or a
 * float tolerance, while exact equality is used where a default, a tie or simple arithmetic fixes
 * the value. The tests share no state beyond the NaN constant.
 */
#include <gtest/gtest.h>

#include "Runtime/Math/FloatConversion.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"
#include "Tests/Runtime/Math/MathTestUtils.h"

namespace
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();
}

TEST(Vector3, NormalizeSafeAndFast)
{
    // The length is 5, so the components become 3 / 5 and 4 / 5.
    EXPECT_TRUE(Near(NormalizeSafe(Vector3f(3, 0, 4)), Vector3f(0.6F, 0, 0.8F)));
    EXPECT_EQ(NormalizeSafe(Vector3f(1e-6F, 0, 0)), Vector3f::zero);
    // Not above the epsilon: the default.
    EXPECT_EQ(NormalizeSafe(Vector3f(1e-5F, 0, 0), Vector3f::zAxis), Vector3f::zAxis);
    // Together with the 1e-5 case this brackets the threshold: 1e-5 still yields the default, 2e-5
    // is normalized.
    EXPECT_TRUE(Near(NormalizeSafe(Vector3f(2e-5F, 0, 0), Vector3f::zAxis), Vector3f::xAxis));

    EXPECT_TRUE(Near(NormalizeFast(Vector3f(0, 3, 4)), Vector3f(0, 0.6F, 0.8F)));
    EXPECT_EQ(NormalizeFast(Vector3f::zero), Vector3f::zero);
    // 1e-20 squared is about 1e-40, a denormal float with few significant bits, hence the wider
    // tolerance. 1e-30 squared is 1e-60, below the smallest float.
    EXPECT_TRUE(Near(NormalizeFast(Vector3f(1e-20F, 0, 0)), Vector3f::xAxis, 1e-5F)); // tiny but not zero
    EXPECT_EQ(NormalizeFast(Vector3f(1e-30F, 0, 0)), Vector3f::zero);                // squares underflow to 0

    EXPECT_EQ(Cross(Vector3f::xAxis, Vector3f::yAxis), Vector3f::zAxis);
    EXPECT_EQ(Dot(Vector3f(1, 2, 3), Vector3f(4, 5, 6)), 32.0F);
}

TEST(Vector3, PerAxisMinMaxKeepTheFirstOnTiesAndNaN)
{
    // Comparisons with NaN are false, so the z of a survives in both results although b has 7
    // there.
    Vector3f a(1, 5, kNaN), b(2, 3, 7);
    Vector3f lo = PerAxisMin(a, b), hi = PerAxisMax(a, b);
    EXPECT_EQ(lo.x, 1.0F);
    EXPECT_EQ(lo.y, 3.0F);
    EXPECT_TRUE(std::isnan(lo.z));
    EXPECT_EQ(hi.x, 2.0F);
    EXPECT_EQ(hi.y, 5.0F);
    EXPECT_TRUE(std::isnan(hi.z));
    // A NaN in b is ignored.
    EXPECT_EQ(PerAxisMin(Vector3f(1, 1, 1), Vector3f(kNaN, 0, kNaN)), Vector3f(1, 0, 1));
    // Signed zeros: a tie keeps a's.
    EXPECT_FALSE(std::signbit(PerAxisMin(Vector3f(0.0F, 0, 0), Vector3f(-0.0F, 0, 0)).x));
}

TEST(Vector3, OrthoNormalize)
{
    struct Case
    {
        Vector3f normal, tangent, expectedNormal, expectedTangent;
    };
    // In the first row the tangent (1, 0, 1) loses its part along the normal (0, 0, 1), leaving
    // (1, 0, 0). In the last row the tangent is zero and n.z is 0.8, so the fallback (0, -n.z,
    // n.y) gives (0, -0.8, 0.6).
    const Case cases[] = {
        {{0, 0, 2}, {1, 0, 1}, {0, 0, 1}, {1, 0, 0}},
        {{0, 0, 0}, {0, 5, 0}, {1, 0, 0}, {0, 1, 0}},    // zero normal becomes x
        {{0, 0, 1}, {0, 0, 3}, {0, 0, 1}, {0, -1, 0}},   // parallel, |n.z| > 0.7071: (0, -n.z, n.y)
        {{1, 0, 0}, {-2, 0, 0}, {1, 0, 0}, {0, 1, 0}},   // parallel, else (-n.y, n.x, 0)
        {{0, 3, 4}, {0, 0, 0}, {0, 0.6F, 0.8F}, {0, -0.8F, 0.6F}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.normal << " " << c.tangent);
        // OrthoNormalize writes through its pointers, so it works on copies of the constant case.
        Vector3f n = c.normal, t = c.tangent;
        OrthoNormalize(&n, &t);
        EXPECT_TRUE(Near(n, c.expectedNormal));
        EXPECT_TRUE(Near(t, c.expectedTangent));
    }

    Vector3f n(1, 1, 0), t(0, 1, 1), b(1, 0, 1);
    OrthoNormalize3(&n, &t, &b);
    EXPECT_NEAR(Magnitude(b), 1.0F, 1e-6F);
    EXPECT_NEAR(Dot(n, b), 0.0F, 1e-6F);
    EXPECT_NEAR(Dot(t, b), 0.0F, 1e-6F);
    // A binormal in the plane of the other two becomes their cross product.
    Vector3f n2(0, 0, 1), t2(1, 0, 0), b2(1, 0, 1);
    // b2 is n2 + t2, so nothing is left once both parts are removed; the cross product of z and x
    // is y.
    OrthoNormalize3(&n2, &t2, &b2);
    EXPECT_TRUE(Near(b2, Vector3f(0, 1, 0)));
}

TEST(Vector3, SlerpAndRotateTowards)
{
    // Direction halfway, length halfway.
    EXPECT_TRUE(Near(Slerp(Vector3f(1, 0, 0), Vector3f(0, 2, 0), 0.5F), Vector3f(1.0606602F, 1.0606602F, 0)));
    EXPECT_TRUE(Near(Slerp(Vector3f(1, 0, 0), Vector3f(0, 2, 0), 7.0F), Vector3f(0, 2, 0))); // t clamped
    // Opposite vectors define no single plane of rotation, so only the length and the right angle
    // to x are checked, not the direction.
    Vector3f opposite = Slerp(Vector3f(1, 0, 0), Vector3f(-1, 0, 0), 0.5F);
    EXPECT_NEAR(Magnitude(opposite), 1.0F, 1e-5F);
    EXPECT_NEAR(opposite.x, 0.0F, 1e-5F);
    EXPECT_TRUE(Near(Slerp(Vector3f::zero, Vector3f(0, 4, 0), 0.25F), Vector3f(0, 1, 0))); // short: linear

    // The third argument limits the angle in radians and the fourth the change of length: here 45
    // of the 90 degrees are turned and the length stays 1.
    EXPECT_TRUE(Near(RotateTowards(Vector3f(1, 0, 0), Vector3f(0, 0, 1), kPI / 4, 0), Vector3f(0.70710678F, 0, 0.70710678F)));
    // 10 radians is more than the angle left, so the turn stops at the target direction; the
    // length grows from 1 by 0.5, not to 3.
    EXPECT_TRUE(Near(RotateTowards(Vector3f(1, 0, 0), Vector3f(0, 0, 3), 10.0F, 0.5F), Vector3f(0, 0, 1.5F)));
    EXPECT_TRUE(Near(RotateTowards(Vector3f(1, 0, 0), Vector3f(4, 0, 0), 1.0F, 2.0F), Vector3f(3, 0, 0)));
    // The target is 0.5 away and the step is 1, so the move ends on the target without
    // overshooting.
    EXPECT_TRUE(Near(MoveTowards(Vector3f(0, 0, 0), Vector3f(0, 0.5F, 0), 1.0F), Vector3f(0, 0.5F, 0)));
}

TEST(FloatConversion, PowersOfTwoBitsAndAngles)
{
    struct Case
    {
        std::uint32_t in, next;
    };
    // A power of two maps to itself. Above 0x80000000 the next power does not fit in 32 bits and
    // the result is 0.
    const Case cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 4}, {5, 8}, {1024, 1024}, {1025, 2048},
                          {0x80000000U, 0x80000000U}, {0x80000001U, 0}, {0xFFFFFFFFU, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(NextPowerOfTwo(c.in), c.next) << c.in;
    // 5 is 1 away from 4 and 3 away from 8.
    EXPECT_EQ(ClosestPowerOfTwo(5), 4u);
    EXPECT_EQ(ClosestPowerOfTwo(6), 8u); // a tie gives the upper one
    EXPECT_EQ(HighestBit(1), 0);
    EXPECT_EQ(HighestBit(0x80000000U), 31);
    // 1000 lies between 512 = 2^9 and 1024 = 2^10.
    EXPECT_EQ(HighestBit(1000), 9);

    EXPECT_FLOAT_EQ(RadiansToDegrees(kPI), 180.0F);
    EXPECT_FLOAT_EQ(RadiansToDegrees(kPI / 2), 90.0F);
    EXPECT_FLOAT_EQ(Deg2Rad(180.0F), kPI);
}

TEST(Vector2And4, BasicArithmetic)
{
    EXPECT_EQ(Vector2f(1, 2) + Vector2f(3, 4) * 2.0F, Vector2f(7, 10));
    EXPECT_FLOAT_EQ(Magnitude(Vector2f(3, 4)), 5.0F);
    EXPECT_EQ(NormalizeSafe(Vector2f(0, 0)), Vector2f::zero);
    // w takes part in the dot product: 1 + 2 + 3 + 4 = 10.
    EXPECT_EQ(Dot(Vector4f(1, 2, 3, 4), Vector4f(1, 1, 1, 1)), 10.0F);
    EXPECT_EQ(Lerp(Vector4f::zero, Vector4f(2, 4, 6, 8), 0.5F), Vector4f(1, 2, 3, 4));
}
