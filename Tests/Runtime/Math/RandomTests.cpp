#include <gtest/gtest.h>

#include <climits>

#include "Runtime/Math/Random.h"

// Expected values were computed independently from the generator's definition (xorshift-128 with
// the seeding recurrence x(n+1) = x(n) * 1812433253 + 1).
TEST(Rand, SeedAndFixedSequence)
{
    Rand r(0);
    EXPECT_EQ(r.x, 0u);
    EXPECT_EQ(r.y, 1u);
    EXPECT_EQ(r.z, 1812433254u);
    EXPECT_EQ(r.w, 1900727103u);
    const std::uint32_t seed0[] = {1900725526u, 1900725046u, 559298752u, 107093222u, 556206921u, 106114856u};
    for (std::uint32_t expected : seed0)
        EXPECT_EQ(r.Get(), expected);

    r.SetSeed(5);
    const std::uint32_t seed5[] = {2262068647u, 3082244601u, 2404208486u, 2870473994u};
    for (std::uint32_t expected : seed5)
        EXPECT_EQ(r.Get(), expected);

    // GetFloat: low 23 bits times 0x34000001's value.
    r.SetSeed(42);
    const float floats42[] = {0.0008577109547331929F, 0.41775447130203247F, 0.6763433814048767F,
                              0.42470115423202515F};
    for (float expected : floats42)
        EXPECT_EQ(r.GetFloat(), expected);

    // All 23 low bits set: the product rounds to exactly 1.0, which is kept inside [0, 1).
    EXPECT_EQ(0x7FFFFF * UInt32AsFloat(0x34000001U), 1.0F);
    r.x = 0; // t = 0, so the next word is w ^ (w >> 19) = 0x7FFFFF
    r.w = 0x7FFFF0U;
    EXPECT_EQ(r.GetFloat(), 0.99999994F);
    r.x = 0;
    r.w = 0x7FFFF1U; // next word 0x7FFFFE: the formula's own value
    EXPECT_EQ(r.GetFloat(), (float)0x7FFFFE * UInt32AsFloat(0x34000001U));
}

TEST(Rand, RangedHelpers)
{
    Rand r(7), shadow(7);
    // r = 0 yields b, so callers pass the minimum first.
    for (int i = 0; i < 4; ++i)
    {
        float t = shadow.GetFloat();
        EXPECT_EQ(RangedRandom(r, 2.0F, 10.0F), t * 2.0F + (1.0F - t) * 10.0F);
    }

    // Equal float bounds give that bound exactly, though the blend of the two can land a rounding
    // step off it, and still draw.
    for (float bound : {3.0F, 0.1F, -7.3F, 1e-30F})
    {
        for (int i = 0; i < 64; ++i)
        {
            EXPECT_EQ(RangedRandom(r, bound, bound), bound);
            shadow.GetFloat();
        }
    }
    EXPECT_EQ(r.Get(), shadow.Get());

    // Equal int bounds answer without drawing.
    EXPECT_EQ(RangedRandomInt(r, 5, 5), 5);
    EXPECT_EQ(r.Get(), shadow.Get());

    EXPECT_EQ(RangedRandomInt(r, 10, 20), (int)(10 + shadow.Get() % 10));
    EXPECT_EQ(RangedRandomInt(r, 20, 10), (int)(20 - shadow.Get() % 10));
    for (int i = 0; i < 200; ++i)
    {
        int up = RangedRandomInt(r, -3, 4);
        EXPECT_GE(up, -3);
        EXPECT_LT(up, 4);
        int down = RangedRandomInt(r, 4, -3);
        EXPECT_LE(down, 4);
        EXPECT_GT(down, -3);
        // The full int range: the difference is taken unsigned, no overflow.
        int wide = RangedRandomInt(r, INT_MIN, INT_MAX);
        EXPECT_LT(wide, INT_MAX);
    }
}

TEST(Rand, VectorHelpersDrawInTheirFixedOrder)
{
    Rand r(11), shadow(11);

    Vector3f unit = RandomUnitVector(r);
    float z = RangedRandom(shadow, -1.0F, 1.0F); // z first, then the angle
    float angle = RangedRandom(shadow, 0.0F, 6.2831855F);
    float s = std::sqrt(1.0F - z * z);
    EXPECT_EQ(unit.z, z);
    EXPECT_FLOAT_EQ(unit.x, s * std::cos(angle));
    EXPECT_FLOAT_EQ(unit.y, s * std::sin(angle));
    EXPECT_NEAR(Magnitude(unit), 1.0F, 1e-5F);

    Vector3f e(1, 2, 3);
    Vector3f signedV = RandomSignedVector(r, e);
    EXPECT_EQ(signedV.x, RangedRandom(shadow, -1.0F, 1.0F));
    EXPECT_EQ(signedV.y, RangedRandom(shadow, -2.0F, 2.0F));
    EXPECT_EQ(signedV.z, RangedRandom(shadow, -3.0F, 3.0F));

    for (int i = 0; i < 100; ++i)
    {
        Vector3f bary = RandomBarycentricCoordinate(r);
        EXPECT_GE(bary.x, 0.0F);
        EXPECT_GE(bary.y, 0.0F);
        EXPECT_GE(bary.z, -1e-6F);
        EXPECT_NEAR(bary.x + bary.y + bary.z, 1.0F, 1e-6F);

        EXPECT_LE(Magnitude(RandomPointInsideUnitSphere(r)), 1.0F + 1e-5F);
        Vector3f shell = RandomPointBetweenEllipsoids(r, Vector3f(2, 2, 2), 0.5F);
        EXPECT_GE(Magnitude(shell), 2.0F * std::cbrt(0.5F) - 1e-4F);
        EXPECT_LE(Magnitude(shell), 2.0F + 1e-4F);
    }
}
