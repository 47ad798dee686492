// Gradient noise: its value on the lattice, its mirror symmetry and its period.
#include "Runtime/Terrain/PerlinNoise.h"

#include <gtest/gtest.h>

// Checks the normalised noise at whole-number points, then sweeps part of a 12 x 12 area for
// symmetry, period and range.
TEST(PerlinNoiseTest, LatticeValueMirrorAndPeriod)
{
    for (float c : {0.0F, 3.0F, -17.0F, 255.0F, 1000.0F})
        EXPECT_NEAR(0.4653F, PerlinNoiseNormalized(c, 2.0F * c), 1e-4F) << c;
    // Gradient noise is 0 on the lattice, which leaves only the offset over the scale: 0.69 /
    // 1.483 = 0.4653.
    EXPECT_EQ(0.69F / 1.483F, PerlinNoiseNormalized(5.0F, 9.0F));
    float lowest = 1.0F, highest = 0.0F;
    for (float x = 0.05F; x < 12.0F; x += 0.173F)
        for (float y = 0.07F; y < 12.0F; y += 0.219F)
        {
            const float n = PerlinNoiseNormalized(x, y);
            EXPECT_EQ(n, PerlinNoiseNormalized(-x, -y));
            EXPECT_EQ(n, PerlinNoiseNormalized(-x, y));
            // Adding whole periods rounds the float coordinates, so this needs a tolerance where
            // the mirrored values match exactly.
            EXPECT_NEAR(n, PerlinNoiseNormalized(x + 256.0F, y + 512.0F), 1e-3F);
            lowest = std::min(lowest, n);
            highest = std::max(highest, n);
        }
    // It varies smoothly over roughly 0 ... 1.
    EXPECT_LT(lowest, 0.25F);
    EXPECT_GT(highest, 0.75F);
    EXPECT_GT(lowest, -0.15F);
    EXPECT_LT(highest, 1.12F);
}
