/*
 * Checks color conversion between floats and bytes, rectangle edges and single-bit lookup with
 * small tables of inputs and expected results. The values sit on or next to the limits where a
 * result changes, such as rounding points, shared edges and the first bit index out of range.
 */
#include <gtest/gtest.h>

#include "Runtime/Math/BitField.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"

TEST(Color, FromColorRGBAfClampsScalesRoundsAndTruncates)
{
    struct Case
    {
        ColorRGBAf in;
        ColorRGBA32 out;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each channel is clamped to 0..1, scaled by 255, raised by 0.5 and truncated: 0.5 gives 127.5
    // + 0.5 = 128. NaN has to end as 0.
    const Case cases[] = {
        {{1.2F, -0.1F, 0.5F, 1.0F}, {255, 0, 128, 255}},
        {{0.001F, 0.003F, 0.998F, 0.0F}, {0, 1, 254, 0}}, // 0.255+0.5 -> 0, 0.765+0.5 -> 1, 254.99 -> 254
        {{nan, 1e30F, -1e30F, 0.2F}, {0, 255, 0, 51}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorRGBA32::FromColorRGBAf(c.in), c.out) << c.in.r << " " << c.in.g << " " << c.in.b;

    ColorRGBAf f = ColorRGBAFromBytes(ColorRGBA32(255, 0, 51, 128));
    EXPECT_EQ(f.r, 1.0F);
    EXPECT_EQ(f.g, 0.0F);
    EXPECT_FLOAT_EQ(f.b, 0.2F);
    EXPECT_FLOAT_EQ(f.a, 128.0F / 255.0F);

    // Bytes round-trip through floats.
    for (int v = 0; v < 256; ++v)
    {
        ColorRGBA32 c((std::uint8_t)v, (std::uint8_t)v, (std::uint8_t)v, (std::uint8_t)v);
        EXPECT_EQ(ColorRGBA32::FromColorRGBAf(ColorRGBAFromBytes(c)), c);
    }

    // The packed word holds r in its low byte, as the bytes lie in memory on little-endian machines.
    ColorRGBA32 packed(1, 2, 3, 4);
    EXPECT_EQ(packed.GetUInt32(), 0x04030201U);
    EXPECT_EQ(ColorRGBA32(0x04030201U), packed);
    static_assert(sizeof(ColorRGBA32) == 4 && sizeof(ColorRGBAf) == 16);
}

TEST(Rect, ContainsLeftAndTopEdgesButNotRightAndBottom)
{
    struct Case
    {
        float x, y;
        bool inside;
    };
    const Rectf r(10, 20, 30, 40);
    const Case cases[] = {
        {10, 20, true},        {25, 40, true},       {39.999F, 59.999F, true}, {40, 30, false},
        {20, 60, false},       {9.999F, 30, false},  {20, 19.999F, false},     {40, 60, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(r.Contains(c.x, c.y), c.inside) << c.x << ", " << c.y;
        EXPECT_EQ(r.Contains(Vector2f(c.x, c.y)), c.inside);
    }
    EXPECT_FALSE(Rectf().Contains(0, 0)); // the zero rectangle holds no point
    // Width -5 puts the right edge left of the left one, and a point between the two still counts
    // as outside.
    EXPECT_FALSE(Rectf(0, 0, -5, 5).Contains(-1, 1));

    Rectf moved = r;
    // Moving the left edge from 10 to 0 has to widen the rectangle from 30 to 40.
    moved.SetXMin(0);
    EXPECT_EQ(moved, Rectf(0, 20, 40, 40)); // the right edge stays
    EXPECT_TRUE(RectsOverlap(r, Rectf(39, 59, 5, 5)));
    // This one starts at x = 40, exactly on r's right edge, and touching is not overlapping.
    EXPECT_FALSE(RectsOverlap(r, Rectf(40, 20, 5, 5)));
    EXPECT_EQ(RectIntersection(r, Rectf(30, 50, 100, 100)), Rectf(30, 50, 10, 10));
}

TEST(BitField, BitsInRangeOnly)
{
    // Sets bits 0, 2 and 31. Shift counts that wrap at 32 would turn index 32 into 0 and -1 into
    // 31, both set here, so a lookup without a range test would answer true.
    BitField b(0x80000005U);
    EXPECT_TRUE(b.IsBitSet(0));
    EXPECT_FALSE(b.IsBitSet(1));
    EXPECT_TRUE(b.IsBitSet(31));
    EXPECT_FALSE(b.IsBitSet(32));
    EXPECT_FALSE(b.IsBitSet(-1));
}
