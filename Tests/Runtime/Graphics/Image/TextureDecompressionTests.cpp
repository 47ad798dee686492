#include <gtest/gtest.h>

#include "Runtime/Graphics/Image/TextureDecompression.h"

#include <array>
#include <cstring>
#include <vector>

namespace
{
typedef std::array<uint8_t, 4> Pixel;

Pixel At(const std::vector<uint8_t>& rgba, int pitch, int x, int y)
{
    const uint8_t* p = &rgba[((size_t)y * pitch + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void PutWord(std::vector<uint8_t>& bytes, size_t offset, uint32_t word)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = (uint8_t)(word >> (8 * i));
}

// A PVRTC block at Morton index i: modulation word, then colour B << 16 | colour A.
void PutPVRTCBlock(std::vector<uint8_t>& bytes, int index, uint32_t modulation, uint16_t colorA, uint16_t colorB)
{
    PutWord(bytes, index * 8, modulation);
    PutWord(bytes, index * 8 + 4, ((uint32_t)colorB << 16) | colorA);
}

const uint16_t kOpaqueBlack = 0x8000;
const uint16_t kOpaqueRed = 0x8000 | (31 << 10);
const uint16_t kOpaqueGreen = 0x8000 | (31 << 5);
const uint16_t kOpaqueBlue = 0x8000 | 31;
const uint16_t kOpaqueWhite = 0xFFFF;
} // namespace

TEST(TextureDecompression, ETC1AllZeroBlockAndImagePadding)
{
    // Individual mode, colours 0, table 0, indices 0: every pixel is 0 + 2.
    const std::vector<uint8_t> blocks(CalculateImageSize(6, 6, kTexFormatETC_RGB4), 0);
    ASSERT_EQ(blocks.size(), 32u);
    // An 8x8 destination of pitch 8 and one row more, which must stay untouched.
    std::vector<uint8_t> rgba(8 * 9 * 4, 0xEE);
    ASSERT_TRUE(DecompressTextureFormat(kTexFormatETC_RGB4, 6, 6, blocks.data(), 8, 8, rgba.data()));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(At(rgba, 8, x, y), (Pixel{2, 2, 2, 255})) << x << "," << y;
    for (size_t i = 8 * 8 * 4; i < rgba.size(); ++i)
        ASSERT_EQ(rgba[i], 0xEE) << i;
}

TEST(TextureDecompression, ETC1DifferentialFlipAndModifiers)
{
    // Differential: red 16 with delta -1 (second colour 15); green and blue 0; table 0.
    const uint32_t differential = (16u << 27) | (7u << 24) | 2u;
    struct Case
    {
        uint32_t w0, w1;
        Pixel topLeft, topRight, bottomLeft;
    };
    const Case cases[] = {
        // Flip clear: left and right halves. Red 16 -> 132, 15 -> 123; index 0 adds 2.
        {differential, 0, {134, 2, 2, 255}, {125, 2, 2, 255}, {134, 2, 2, 255}},
        // Flip set: top and bottom halves.
        {differential | 1u, 0, {134, 2, 2, 255}, {134, 2, 2, 255}, {125, 2, 2, 255}},
        // Pixel (0, 0) with msb and lsb set takes entry 0 (-8): clamped at 0 for green and blue.
        {differential, 0x00010001u, {124, 0, 0, 255}, {125, 2, 2, 255}, {134, 2, 2, 255}},
        // Individual mode: 4-bit fields x 17; table 7 on the first sub-block, lsb only -> +183.
        {(8u << 28) | (1u << 24) | (7u << 5), 0x00000001u, {255, 183, 183, 255}, {19, 2, 2, 255}, {183, 47, 47, 255}},
    };
    for (const Case& c : cases)
    {
        uint8_t block[8];
        for (int i = 0; i < 4; ++i)
        {
            block[i] = (uint8_t)(c.w0 >> (24 - 8 * i));
            block[4 + i] = (uint8_t)(c.w1 >> (24 - 8 * i));
        }
        std::vector<uint8_t> rgba(16 * 4);
        DecodeETC1Block(block, rgba.data(), 4);
        EXPECT_EQ(At(rgba, 4, 0, 0), c.topLeft) << std::hex << c.w0 << " " << c.w1;
        EXPECT_EQ(At(rgba, 4, 3, 0), c.topRight) << std::hex << c.w0 << " " << c.w1;
        EXPECT_EQ(At(rgba, 4, 0, 3), c.bottomLeft) << std::hex << c.w0 << " " << c.w1;
    }
}

TEST(TextureDecompression, PVRTC4bppSmallestImageUsesMortonOrderAndWrappedNeighbours)
{
    // 8x8 at 4 bpp: 2x2 blocks in Morton order: (0,0) -> 0, (0,1) -> 1, (1,0) -> 2, (1,1) -> 3.
    std::vector<uint8_t> data(CalculateImageSize(8, 8, kTexFormatPVRTC_RGB4));
    ASSERT_EQ(data.size(), 32u);
    PutPVRTCBlock(data, 0, 0, kOpaqueRed, kOpaqueRed);
    PutPVRTCBlock(data, 1, 0, kOpaqueBlack, kOpaqueBlack);
    PutPVRTCBlock(data, 2, 0, kOpaqueGreen, kOpaqueGreen);
    PutPVRTCBlock(data, 3, 0, kOpaqueBlack, kOpaqueBlack);
    std::vector<uint8_t> rgba(8 * 8 * 4, 0xEE);
    ASSERT_TRUE(DecompressTextureFormat(kTexFormatPVRTC_RGB4, 8, 8, data.data(), 8, 8, rgba.data()));

    // Block centres take their own block's colour.
    EXPECT_EQ(At(rgba, 8, 2, 2), (Pixel{255, 0, 0, 255}));
    EXPECT_EQ(At(rgba, 8, 6, 2), (Pixel{0, 255, 0, 255}));
    EXPECT_EQ(At(rgba, 8, 2, 6), (Pixel{0, 0, 0, 255}));
    // The corner pixel lies midway between the four blocks, its left and upper neighbours wrapped
    // around: (4 x 31) >> 1 = 62, widened to 63.
    EXPECT_EQ(At(rgba, 8, 0, 0), (Pixel{63, 63, 0, 255}));
    // (7, 7) is a quarter of the way from block (1,1) towards the wrapped-around blocks (0,*).
    EXPECT_EQ(At(rgba, 8, 7, 7), (Pixel{15, 47, 0, 255}));
    for (size_t i = 0; i < rgba.size(); i += 4)
        EXPECT_EQ(rgba[i + 3], 255) << i / 4;
}

TEST(TextureDecompression, PVRTC4bppPunchThroughAveragesColoursAAndB)
{
    std::vector<uint8_t> data(32);
    // Mode bit (colour A bit 0) set and every modulation value 2.
    for (int i = 0; i < 4; ++i)
        PutPVRTCBlock(data, i, 0xAAAAAAAA, kOpaqueRed | 1, kOpaqueBlue);
    std::vector<uint8_t> rgba(8 * 8 * 4);
    ASSERT_TRUE(DecompressTextureFormat(kTexFormatPVRTC_RGBA4, 8, 8, data.data(), 8, 8, rgba.data()));
    // Weight 4 of 8: (255 x 8 + 4 x (0 - 255)) >> 3 = 127 for red and blue; alpha 0.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(At(rgba, 8, x, y), (Pixel{127, 0, 127, 0})) << x << "," << y;
}

TEST(TextureDecompression, PVRTC2bppInterpolatedModulationAveragesFourNeighbours)
{
    // 16x8 at 2 bpp: 2x2 blocks of 8x4 pixels. Mode 1 stores values only where column + row is
    // even: row 0 holds 3s, row 1 0s, row 2 1s, row 3 2s.
    std::vector<uint8_t> data(CalculateImageSize(16, 8, kTexFormatPVRTC_RGB2));
    ASSERT_EQ(data.size(), 32u);
    for (int i = 0; i < 4; ++i)
        PutPVRTCBlock(data, i, 0xAA5500FF, kOpaqueBlack | 1, kOpaqueWhite);
    std::vector<uint8_t> rgba(16 * 8 * 4);
    ASSERT_TRUE(DecompressTextureFormat(kTexFormatPVRTC_RGB2, 16, 8, data.data(), 16, 8, rgba.data()));
    // (0, 0) is a stored value 3: weight 8, colour B.
    EXPECT_EQ(At(rgba, 16, 0, 0), (Pixel{255, 255, 255, 255}));
    // (0, 1) is not stored: above 3 (8), below 1 (3), left and right 0: (8 + 3 + 0 + 0 + 2) / 4 = 3,
    // so 255 x 3 / 8 = 95.
    EXPECT_EQ(At(rgba, 16, 0, 1), (Pixel{95, 95, 95, 255}));
    // (1, 0) is not stored: above, row 3 of the block above (2 -> 5); below, row 1 (0); left and
    // right, row 0 (3 -> 8): (5 + 0 + 8 + 8 + 2) / 4 = 5, so 255 x 5 / 8 = 159.
    EXPECT_EQ(At(rgba, 16, 1, 0), (Pixel{159, 159, 159, 255}));
}

TEST(TextureDecompression, PVRTCRefusesSidesThatAreNotPowersOfTwo)
{
    std::vector<uint8_t> data(CalculateImageSize(12, 8, kTexFormatPVRTC_RGB4), 0);
    std::vector<uint8_t> rgba(12 * 8 * 4, 0xEE);
    EXPECT_FALSE(DecompressTextureFormat(kTexFormatPVRTC_RGB4, 12, 8, data.data(), 12, 8, rgba.data()));
    EXPECT_EQ(rgba, std::vector<uint8_t>(rgba.size(), 0xEE));
}

TEST(TextureDecompression, DXT1FourAndThreeColourBlocks)
{
    struct Case
    {
        uint16_t color0, color1;
        Pixel index0, index1, index2, index3;
    };
    const Case cases[] = {
        // colour0 above colour1: two thirds steps, all opaque.
        {0xF800, 0x001F, {255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}},
        // colour0 not above colour1: the midpoint, and index 3 transparent black.
        {0x001F, 0xF800, {0, 0, 255, 255}, {255, 0, 0, 255}, {128, 0, 128, 255}, {0, 0, 0, 0}},
        // Equal end points count as "not above".
        {0x07E0, 0x07E0, {0, 255, 0, 255}, {0, 255, 0, 255}, {0, 255, 0, 255}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        // Pixels 0..3 of the first row use indices 0..3.
        const uint8_t block[8] = {(uint8_t)c.color0, (uint8_t)(c.color0 >> 8), (uint8_t)c.color1, (uint8_t)(c.color1 >> 8),
                                  0xE4, 0, 0, 0};
        std::vector<uint8_t> rgba(16 * 4, 0xEE);
        ASSERT_TRUE(DecompressTextureFormat(kTexFormatDXT1, 4, 4, block, 4, 4, rgba.data()));
        EXPECT_EQ(At(rgba, 4, 0, 0), c.index0) << std::hex << c.color0;
        EXPECT_EQ(At(rgba, 4, 1, 0), c.index1) << std::hex << c.color0;
        EXPECT_EQ(At(rgba, 4, 2, 0), c.index2) << std::hex << c.color0;
        EXPECT_EQ(At(rgba, 4, 3, 0), c.index3) << std::hex << c.color0;
        EXPECT_EQ(At(rgba, 4, 3, 3), c.index0) << std::hex << c.color0;
    }
}

TEST(TextureDecompression, DXT5AlphaBlocksOfBothKinds)
{
    // Pixels 0..5 use alpha codes 0, 1, 2, 7, 5, 6 (3 bits each, least significant first).
    const uint32_t codes = 0 | (1 << 3) | (2 << 6) | (7 << 9) | (5 << 12) | (6 << 15);
    struct Case
    {
        uint8_t alpha0, alpha1;
        uint8_t expected[6];
    };
    const Case cases[] = {
        // alpha0 above alpha1: six interpolated steps of sevenths.
        {200, 100, {200, 100, 186, 114, 143, 129}},
        // Otherwise four steps of fifths, code 6 is 0 and code 7 is 255.
        {100, 200, {100, 200, 120, 255, 180, 0}},
    };
    for (const Case& c : cases)
    {
        uint8_t block[16] = {c.alpha0, c.alpha1, (uint8_t)codes, (uint8_t)(codes >> 8), (uint8_t)(codes >> 16), 0, 0, 0,
                             // colour: white above black, all indices 0
                             0xFF, 0xFF, 0, 0, 0, 0, 0, 0};
        std::vector<uint8_t> rgba(16 * 4);
        ASSERT_TRUE(DecompressTextureFormat(kTexFormatDXT5, 4, 4, block, 4, 4, rgba.data()));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(At(rgba, 4, i % 4, i / 4), (Pixel{255, 255, 255, c.expected[i]})) << int(c.alpha0) << " pixel " << i;
    }
}

TEST(TextureDecompression, DXT3ExplicitAlphaAndAlwaysFourColours)
{
    // Alpha nibbles 15 and 8 for pixels 0 and 1; the colour block has colour0 below colour1, which
    // DXT3 still reads as four colours (index 3 is two thirds towards white, opaque colour).
    const uint8_t block[16] = {0x8F, 0, 0, 0, 0, 0, 0, 0, 0x00, 0x00, 0xFF, 0xFF, 0xC0, 0, 0, 0};
    std::vector<uint8_t> rgba(16 * 4);
    ASSERT_TRUE(DecompressTextureFormat(kTexFormatDXT3, 4, 4, block, 4, 4, rgba.data()));
    EXPECT_EQ(At(rgba, 4, 0, 0), (Pixel{0, 0, 0, 255}));
    EXPECT_EQ(At(rgba, 4, 1, 0), (Pixel{0, 0, 0, 136}));
    EXPECT_EQ(At(rgba, 4, 3, 0), (Pixel{170, 170, 170, 0}));
}

TEST(TextureDecompression, UndecodedFormatsAndShortDestinations)
{
    const std::vector<uint8_t> data(64, 0);
    std::vector<uint8_t> rgba(8 * 8 * 4, 0xEE);
    const std::vector<uint8_t> untouched = rgba;
    // ATC and the unnamed block formats are not decoded, nor uncompressed or invalid formats.
    for (int format : {13, 19, 20, 35, 36, 4, 25})
    {
        EXPECT_FALSE(DecompressTextureFormat((TextureFormat)format, 4, 4, data.data(), 4, 4, rgba.data())) << format;
        EXPECT_EQ(rgba, untouched) << format;
    }
    // A 6x6 ETC1 or DXT image writes 8x8 pixels: a 6x6 destination is refused.
    EXPECT_FALSE(DecompressTextureFormat(kTexFormatETC_RGB4, 6, 6, data.data(), 6, 6, rgba.data()));
    EXPECT_FALSE(DecompressTextureFormat(kTexFormatDXT5, 6, 6, data.data(), 8, 6, rgba.data()));
    EXPECT_FALSE(DecompressTextureFormat(kTexFormatPVRTC_RGB4, 8, 8, data.data(), 4, 4, rgba.data()));
    EXPECT_FALSE(DecompressTextureFormat(kTexFormatDXT1, 0, 4, data.data(), 4, 4, rgba.data()));
    EXPECT_EQ(rgba, untouched);
}

TEST(TextureDecompression, OrFillGivesOpaqueMagentaForWhatCannotBeDecoded)
{
    const std::vector<uint8_t> data(16, 0);
    std::vector<uint8_t> rgba(4 * 4 * 4 + 4, 0xEE);
    EXPECT_FALSE(DecompressTextureFormatOrFill(kTexFormatATC_RGBA8, 4, 4, data.data(), 4, 4, rgba.data()));
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(At(rgba, 4, i % 4, i / 4), (Pixel{255, 0, 255, 255})) << i;
    EXPECT_EQ(At(rgba, 4, 0, 4), (Pixel{0xEE, 0xEE, 0xEE, 0xEE})); // past the destination

    EXPECT_TRUE(DecompressTextureFormatOrFill(kTexFormatETC_RGB4, 4, 4, data.data(), 4, 4, rgba.data()));
    EXPECT_EQ(At(rgba, 4, 3, 3), (Pixel{2, 2, 2, 255}));
}
