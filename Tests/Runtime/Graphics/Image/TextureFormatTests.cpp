/*
 * Checks the byte arithmetic for texture formats: image sizes, mip chains, bytes per pixel and
 * block geometry, plus which format numbers are valid. No pixel data is involved and no state is
 * shared, so the tests can run in any order. Raw integers are cast to the enum so that numbers
 * without a valid format can be tried as well.
 */
#include <gtest/gtest.h>

#include "Runtime/Graphics/Image/TextureFormat.h"

TEST(TextureFormat, ImageSizesOfEveryFamily)
{
    struct Case
    {
        int width, height;
        TextureFormat format;
        int bytes;
    };
    // Block formats round each side up before counting: 5x5 DXT5 becomes 2x2 blocks of 16 bytes,
    // 64 in all. Invalid formats and negative sides must give 0 rather than a negative size.
    const Case cases[] = {
        {1, 1, kTexFormatPVRTC_RGB4, 32},  // at least 8x8 pixels of 4 bits
        {1, 1, kTexFormatPVRTC_RGBA2, 32}, // at least 16x8 pixels of 2 bits
        {1, 1, kTexFormatPVRTC_RGB2, 32},
        {1, 1, kTexFormatDXT1, 8},
        {1, 1, kTexFormatETC_RGB4, 8},
        {5, 5, kTexFormatDXT5, 64},
        // ETC1 is four 8-byte blocks at 5x5, like DXT1 (not (5 * 5 * 4 + 7) / 8 = 13 bytes).
        {5, 5, kTexFormatETC_RGB4, 32},
        {5, 5, kTexFormatDXT1, 32},
        {5, 5, kTexFormatATC_RGBA8, 64},
        {3, 5, kTexFormatRGB24, 45},
        {512, 512, kTexFormatPVRTC_RGBA4, 131072},
        {512, 512, kTexFormatPVRTC_RGB2, 65536},
        {4, 2, kTexFormatARGBFloat, 128},
        {9, 9, kTexFormatBlock8x8_4bpp, 16 * 16 * 4 / 8}, // rounded up to whole 8x8 blocks
        {3, 3, kTexFormatBlock4x4_32bpp, 64},
        {4, 4, (TextureFormat)25, 0}, // invalid: no bytes
        {-3, 4, kTexFormatRGBA32, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculateImageSize(c.width, c.height, c.format), c.bytes)
            << c.width << "x" << c.height << " format " << c.format;
}

TEST(TextureFormat, MipChainsAndCounts)
{
    EXPECT_EQ(CalculateMipMapsSize(4, 4, kTexFormatRGBA32), 64 + 16 + 4);
    // A level's offset is the sum of the levels before it, so level 2 starts after 64 + 16 bytes.
    // An empty side gives offset 0 whatever the level.
    EXPECT_EQ(CalculateMipLevelOffset(4, 4, kTexFormatRGBA32, 2), 64 + 16);
    EXPECT_EQ(CalculateMipLevelOffset(0, 4, kTexFormatRGBA32, 2), 0);
    // 8x8 ETC1: 32 + 8 + 8 + 8 (levels below 4x4 still take a whole block).
    EXPECT_EQ(CalculateMipMapsSize(8, 8, kTexFormatETC_RGB4), 32 + 8 + 8 + 8);
    // A 4x2 chain: 4x2, 2x1, 1x1.
    EXPECT_EQ(CalculateMipMapsSize(4, 2, kTexFormatRGBA32), 32 + 8 + 4);
    // Levels past the 32nd are 1x1 and are still counted.
    EXPECT_EQ(CalculateMipLevelOffset(1, 1, kTexFormatRGBA32, 40), 40 * 4);

    EXPECT_EQ(CalculateMipCount(1, 1, 1), 1);
    // The longest side sets the count, and halving rounds down: 256 takes eight halvings to reach
    // 1, hence 9 levels, while 5 goes 5, 2, 1. The third argument counts as a side too.
    EXPECT_EQ(CalculateMipCount(256, 2, 1), 9);
    EXPECT_EQ(CalculateMipCount(3, 5, 1), 3);
    EXPECT_EQ(CalculateMipCount(1, 1, 16), 5);
}

TEST(TextureFormat, SizesSaturateInsteadOfWrapping)
{
    // The second case needs 3,600,000,000 bytes for its first level alone, which would turn
    // negative in a 32-bit int.
    EXPECT_EQ(CalculateImageSize(100000, 100000, kTexFormatARGBFloat), 0x7FFFFFFF);
    EXPECT_EQ(CalculateMipMapsSize(30000, 30000, kTexFormatRGBA32), 0x7FFFFFFF);
}

TEST(TextureFormat, FamiliesAndValidity)
{
    EXPECT_FALSE(IsValidTextureFormat((TextureFormat)0));
    EXPECT_FALSE(IsValidTextureFormat((TextureFormat)21));
    EXPECT_FALSE(IsValidTextureFormat((TextureFormat)29));
    EXPECT_TRUE(IsValidTextureFormat((TextureFormat)20));
    EXPECT_TRUE(IsValidTextureFormat((TextureFormat)36));
    EXPECT_FALSE(IsValidTextureFormat((TextureFormat)37));

    for (int f = -1; f <= 40; ++f)
    {
        const TextureFormat format = (TextureFormat)f;
        const bool compressed = (f >= 10 && f <= 20) || (f >= 30 && f <= 36);
        EXPECT_EQ(IsCompressedTextureFormat(format), compressed) << f;
        if (compressed || !IsValidTextureFormat(format))
        {
            EXPECT_EQ(GetBytesFromTextureFormat(format), 0) << f;
        }
    }
    // Indexed by format number; entry 0 is only a filler, as the loop starts at 1.
    const int bytes[10] = {0, 1, 2, 3, 4, 4, 16, 2, 3, 2};
    for (int f = 1; f <= 9; ++f)
        EXPECT_EQ(GetBytesFromTextureFormat((TextureFormat)f), bytes[f]) << f;
    EXPECT_EQ(GetRowBytesFromWidthAndFormat(7, kTexFormatRGB24), 21);

    EXPECT_EQ(GetTextureFormatMinimumSize(kTexFormatPVRTC_RGB2), 16);
    EXPECT_EQ(GetTextureFormatMinimumSize(kTexFormatPVRTC_RGBA4), 8);
    EXPECT_EQ(GetTextureFormatMinimumSize(kTexFormatDXT3), 4);
    EXPECT_EQ(GetTextureFormatMinimumSize(kTexFormatATC_RGBA8), 4);
    // This is 1 despite the 8x8 blocks, so the minimum size cannot replace block alignment.
    EXPECT_EQ(GetTextureFormatMinimumSize(kTexFormatBlock8x8_4bpp), 1);
    EXPECT_EQ(GetTextureFormatMinimumSize((TextureFormat)25), 1);
}

TEST(TextureFormat, BlockGeometryOfTheUnnamedFormats)
{
    // Rows hold block width, block height and bits per pixel, starting at format 13.
    const int expected[8][3] = {{8, 8, 4}, {8, 4, 8}, {8, 4, 8}, {4, 4, 16}, {4, 4, 16}, {4, 4, 16}, {4, 4, 32}, {8, 8, 4}};
    for (int f = 13; f <= 20; ++f)
    {
        int w, h;
        // Aligning a 1x1 image yields exactly one block, which exposes the block's dimensions.
        GetBlockAlignedSize((TextureFormat)f, 1, 1, &w, &h);
        EXPECT_EQ(w, expected[f - 13][0]) << f;
        EXPECT_EQ(h, expected[f - 13][1]) << f;
        EXPECT_EQ(GetBlockBitsPerPixel((TextureFormat)f), expected[f - 13][2]) << f;
    }
    int w, h;
    GetBlockAlignedSize(kTexFormatBlock8x4_8bppA, 9, 5, &w, &h);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
    // DXT1 is compressed yet gives 0 here, so 0 does not mean uncompressed.
    EXPECT_EQ(GetBlockBitsPerPixel(kTexFormatDXT1), 0);
}
