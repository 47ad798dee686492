// The tree imposter texture's strip layout and the squash values of the viewing pitch.
#include "Runtime/Terrain/ImposterRenderTexture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(ImposterLayoutTest, StripsSitSideBySideAsWideAsTheirAspectWithATexelFreeEachSide)
{
    std::vector<Rectf> rects;
    // Two prototypes of aspect 1: 2 x (256 + 1) = 514 texels, nearer 512 than 1024.
    EXPECT_EQ(512, LayOutImposterStrips({1.0F, 1.0F}, 256, 2048, rects));
    ASSERT_EQ(2U, rects.size());
    EXPECT_FLOAT_EQ(1.0F / 512, rects[0].x);
    EXPECT_EQ(0.0F, rects[0].y);
    EXPECT_FLOAT_EQ(256.0F / 514 - 2.0F / 512, rects[0].width);
    EXPECT_EQ(1.0F, rects[0].height);
    EXPECT_FLOAT_EQ(256.0F / 514 + 1.0F / 512, rects[1].x);

    // An aspect above 1 is as wide as 1; a flat prototype's aspect (not a number) and a missing
    // one's (0) count one texel and keep an empty strip, never one of negative width.
    LayOutImposterStrips({2.0F, 1.0F}, 256, 2048, rects);
    EXPECT_FLOAT_EQ(rects[1].width, rects[0].width);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(256, LayOutImposterStrips({nan, 1.0F, 0.0F}, 256, 2048, rects));
    EXPECT_EQ(0.0F, rects[0].width);
    EXPECT_FLOAT_EQ(1.0F / 256, rects[1].x);
    EXPECT_FLOAT_EQ(256.0F / 259 - 2.0F / 256, rects[1].width);
    EXPECT_EQ(0.0F, rects[2].width);

    const struct
    {
        std::vector<float> aspects;
        int width;
    } widths[] = {
        {{0.25F}, 64},                        // 65 texels: 64 is nearer than 128
        {{0.5F}, 128},                        // 129: 128
        {{1.0F, 1.0F, 1.0F}, 1024},           // 771: 1024 is nearer than 512
        {std::vector<float>(12, 1.0F), 2048}, // 3084: capped
    };
    for (const auto& c : widths)
        EXPECT_EQ(c.width, LayOutImposterStrips(c.aspects, 256, 2048, rects)) << c.aspects.size();
}

TEST(ImposterLayoutTest, LookingDownSquashesFullyAndALevelViewKeepsTheFloor)
{
    const float pi = 3.14159265F;
    const struct
    {
        float degrees;
        float planeOffset;
        float squashFloor;
    } cases[] = {
        {90.0F, 1.0F, 1.0F},
        {0.0F, 0.0F, 0.1F},
        {30.0F, 1.0F - std::cos(pi / 6), 0.1F},
        {65.0F, 1.0F - std::cos(65.0F * pi / 180), 0.5F},
        // Looking up 30 degrees is stored as 330.
        {330.0F, 1.0F - std::cos(pi / 6), 0.1F},
    };
    for (const auto& c : cases)
    {
        float planeOffset = -1.0F, squashFloor = -1.0F;
        ImposterSquashValues(c.degrees * pi / 180, planeOffset, squashFloor);
        EXPECT_NEAR(c.planeOffset, planeOffset, 1e-5F) << c.degrees;
        EXPECT_NEAR(c.squashFloor, squashFloor, 1e-5F) << c.degrees;
    }
}
