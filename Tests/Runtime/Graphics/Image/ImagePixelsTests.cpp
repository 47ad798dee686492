/*
 * Runs the pixel functions on small hand-made buffers: single reads, rectangle reads, bilinear
 * samples, then rectangle and single writes. The functions take bare pointers, so the width,
 * height and format passed must agree with the buffer each test allocates. A LogCapture collects
 * the messages of refused calls: a single read or a sample then gives white, a rectangle call
 * returns false. The write tests look at their results mostly through GetImagePixel, so when reads
 * fail too, start with those.
 */
#include <gtest/gtest.h>

#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Graphics/Image/ImagePixels.h"
#include "Runtime/Utilities/LogCapture.h"

#include <vector>

namespace
{
// Reads and writes accept different formats: DXT can be decoded but not written, so the second
// message leaves it out. The tests compare the full text.
const char* const kReadFormats = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24, Alpha8 or DXT";
const char* const kWriteFormats = "Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8";

// A 4x4 RGBA32 image whose pixel (x, y) is (x, y, 0, 255).
std::vector<uint8_t> CoordinateImage()
{
    std::vector<uint8_t> data(4 * 4 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            uint8_t* p = &data[(y * 4 + x) * 4];
            p[0] = (uint8_t)x;
            p[1] = (uint8_t)y;
            p[2] = 0;
            p[3] = 255;
        }
    return data;
}

// Two DXT1 blocks side by side (a 6x4 image): solid red, then solid blue.
std::vector<uint8_t> RedBlueDXT1()
{
    // A DXT1 block is two little-endian RGB565 colours followed by 2-bit indices for its 16
    // pixels. 0xF800 is pure red and 0x001F pure blue; with all indices 0, every pixel takes the
    // first colour.
    return {0x00, 0xF8, 0x00, 0xF8, 0, 0, 0, 0, 0x1F, 0x00, 0x1F, 0x00, 0, 0, 0, 0};
}

void ExpectColor(const ColorRGBAf& c, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}
} // namespace

TEST(ImagePixels, TextureWrapIndex)
{
    struct Case
    {
        int index, size, mode, expected;
    };
    // A negative index must wrap upwards: -5 is 3 modulo 4. A size of 0 gives 0 and must not reach
    // a division. The last case is the smallest int, written as a difference because its digits
    // alone don't fit an int; it is -2 modulo 3, so 1.
    const Case cases[] = {
        {-1, 4, kTexWrapRepeat, 3}, {-5, 4, kTexWrapRepeat, 3}, {9, 4, kTexWrapRepeat, 1}, {4, 4, kTexWrapRepeat, 0},
        {2, 0, kTexWrapRepeat, 0},  {-1, 4, kTexWrapClamp, 0},  {7, 4, kTexWrapClamp, 3},  {2, 4, kTexWrapClamp, 2},
        {3, 0, kTexWrapClamp, 0},   {7, 4, 5, 3}, // any mode but repeat clamps
        {-2147483647 - 1, 3, kTexWrapRepeat, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextureWrapIndex(c.index, c.size, c.mode), c.expected) << c.index << " " << c.size << " " << c.mode;
}

TEST(ImagePixels, SinglePixelReadsWrapAndFollowTheLayouts)
{
    const std::vector<uint8_t> data = CoordinateImage();
    // Repeat takes x 5 to 1 and y -1 to 3, while clamp takes them to 3 and 0. The pixels hold
    // their own coordinates, so the colour tells which one was read.
    EXPECT_EQ(GetImagePixel(data.data(), 4, 4, kTexFormatRGBA32, kTexWrapRepeat, 5, -1), ColorRGBA32(1, 3, 0, 255));
    EXPECT_EQ(GetImagePixel(data.data(), 4, 4, kTexFormatRGBA32, kTexWrapClamp, 5, -1), ColorRGBA32(3, 0, 0, 255));

    // One pixel of value 1, 2, 3 in several layouts: ARGB32 stores alpha first, RGB24 has none and
    // reads as opaque, and Alpha8 has no colour and reads as white.
    const uint8_t argb[4] = {4, 1, 2, 3}, rgb[3] = {1, 2, 3}, alpha[1] = {128};
    EXPECT_EQ(GetImagePixel(argb, 1, 1, kTexFormatARGB32, kTexWrapRepeat, 0, 0), ColorRGBA32(1, 2, 3, 4));
    EXPECT_EQ(GetImagePixel(rgb, 1, 1, kTexFormatRGB24, kTexWrapRepeat, 0, 0), ColorRGBA32(1, 2, 3, 255));
    EXPECT_EQ(GetImagePixel(alpha, 1, 1, kTexFormatAlpha8, kTexWrapRepeat, 0, 0), ColorRGBA32(255, 255, 255, 128));

    LogCapture log;
    // Formats the reader can't decode. Each call gives opaque white and logs the message once.
    const uint8_t rgb565[2] = {0, 0}, etc[8] = {};
    EXPECT_EQ(GetImagePixel(rgb565, 1, 1, kTexFormatRGB565, kTexWrapRepeat, 0, 0), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(GetImagePixel(etc, 4, 4, kTexFormatETC_RGB4, kTexWrapRepeat, 0, 0), ColorRGBA32(255, 255, 255, 255));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{kReadFormats, kReadFormats}));
    // No pixels to read: white, and nothing read.
    EXPECT_EQ(GetImagePixel(data.data(), 0, 4, kTexFormatRGBA32, kTexWrapRepeat, 0, 0), ColorRGBA32(255, 255, 255, 255));
}

TEST(ImagePixels, DXTReadsDecodeTheBlockHoldingThePixel)
{
    // Six pixels round up to two blocks of four, so a row of blocks takes 16 bytes and the last
    // two columns of the blue block lie outside the image.
    const std::vector<uint8_t> dxt1 = RedBlueDXT1();
    // Rows of a 6-pixel-wide image hold two blocks, as CalculateImageSize counts them.
    ASSERT_EQ(dxt1.size(), (size_t)CalculateImageSize(6, 4, kTexFormatDXT1));
    EXPECT_EQ(GetImagePixel(dxt1.data(), 6, 4, kTexFormatDXT1, kTexWrapRepeat, 1, 2), ColorRGBA32(255, 0, 0, 255));
    EXPECT_EQ(GetImagePixel(dxt1.data(), 6, 4, kTexFormatDXT1, kTexWrapRepeat, 5, 3), ColorRGBA32(0, 0, 255, 255));
    // Wraps at the image width of 6, giving x 5 in the blue block, not at the 8 pixels that the
    // blocks cover.
    EXPECT_EQ(GetImagePixel(dxt1.data(), 6, 4, kTexFormatDXT1, kTexWrapRepeat, -1, 0), ColorRGBA32(0, 0, 255, 255));

    // A rectangle across both blocks.
    std::vector<ColorRGBAf> colors(3 * 2);
    // Covers columns 3 to 5 of rows 1 and 2. Column 3 is the last of the red block and 4 and 5 are
    // in the blue one, so the result is red, blue, blue in each row.
    ASSERT_TRUE(GetImagePixels(dxt1.data(), 6, 4, kTexFormatDXT1, 3, 1, 3, 2, colors.data()));
    ExpectColor(colors[0], 1, 0, 0, 1);
    ExpectColor(colors[1], 0, 0, 1, 1);
    ExpectColor(colors[5], 0, 0, 1, 1);

    // A wide DXT5 rectangle decodes through a heap band (more than 2000 bytes).
    const int width = 256;
    std::vector<uint8_t> dxt5(CalculateImageSize(width, 4, kTexFormatDXT5), 0);
    for (size_t block = 0; block < dxt5.size(); block += 16)
    {
        // A DXT5 block is 8 bytes of alpha followed by 8 of colour, each starting with its two end
        // values. The indices are 0 and so select the first value: alpha 51, which is 0.2 of 255,
        // and white.
        dxt5[block] = dxt5[block + 1] = 51; // alpha 51 throughout
        dxt5[block + 8] = dxt5[block + 9] = 0xFF;   // colour white
    }
    std::vector<ColorRGBAf> row(width - 2);
    // Starts at x 1 and ends at x 254, so both the first and the last block are only partly
    // copied.
    ASSERT_TRUE(GetImagePixels(dxt5.data(), width, 4, kTexFormatDXT5, 1, 3, width - 2, 1, row.data()));
    ExpectColor(row[0], 1, 1, 1, 0.2F);
    ExpectColor(row[width - 3], 1, 1, 1, 0.2F);
}

TEST(ImagePixels, RectangleReadsCheckTheirBounds)
{
    const std::vector<uint8_t> data = CoordinateImage();
    std::vector<ColorRGBAf> colors(16);
    ASSERT_TRUE(GetImagePixels(data.data(), 4, 4, kTexFormatRGBA32, 1, 2, 2, 2, colors.data()));
    // Results come row by row from the rectangle's corner: colors[0] is pixel (1, 2) and colors[3]
    // is pixel (2, 3), as fractions of 255.
    ExpectColor(colors[0], 1 / 255.0F, 2 / 255.0F, 0, 1);
    ExpectColor(colors[3], 2 / 255.0F, 3 / 255.0F, 0, 1);

    struct Case
    {
        int x, y, w, h;
        const char* message;
    };
    // In the second case both x rules are broken, and the message about the far edge (5 > 4)
    // replaces the one about -1. In the fourth the y message replaces the x one. In the last, x +
    // w exceeds the range of int, so the sum must not be formed in 32 bits or it could turn
    // negative and pass.
    const Case cases[] = {
        {0, 0, 0, 2, "Width and height must be positive"},
        // Only the last message that applies is logged.
        {-1, 0, 6, 1, "Texture rectangle is out of bounds (-1 + 6 > 4)"},
        {-1, 0, 2, 1, "Texture rectangle is out of bounds (-1 < 0)"},
        {-1, -2, 2, 1, "Texture rectangle is out of bounds (-2 < 0)"},
        {3, 2, 2, 3, "Texture rectangle is out of bounds (2 + 3 > 4)"},
        {2147483647, 0, 1, 1, "Texture rectangle is out of bounds (2147483647 + 1 > 4)"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(GetImagePixels(data.data(), 4, 4, kTexFormatRGBA32, c.x, c.y, c.w, c.h, colors.data()));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
    }
    LogCapture log;
    // The rectangle is valid here, so the format alone is the reason for the refusal.
    EXPECT_FALSE(GetImagePixels(data.data(), 4, 4, kTexFormatETC_RGB4, 0, 0, 1, 1, colors.data()));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{kReadFormats});
}

TEST(ImagePixels, BilinearSamples)
{
    LogCapture log;
    // Black and white, no half-texel offset: u 0.25 lies midway between the two pixels.
    const uint8_t blackWhite[6] = {0, 0, 0, 255, 255, 255};
    // u is scaled by the width without a shift: 0.25 * 2 = 0.5, halfway from pixel 0 to pixel 1.
    ExpectColor(GetImagePixelBilinear(blackWhite, 2, 1, kTexFormatRGB24, kTexWrapClamp, 0.25F, 0), 0.5F, 0.5F, 0.5F, 1);
    // 0.5 * 2 = 1 falls exactly on the white pixel, and its right neighbour is clamped back to the
    // same pixel.
    ExpectColor(GetImagePixelBilinear(blackWhite, 2, 1, kTexFormatRGB24, kTexWrapClamp, 0.5F, 0), 1, 1, 1, 1);
    // Repeat wraps the right neighbour of the last pixel to the first one.
    ExpectColor(GetImagePixelBilinear(blackWhite, 2, 1, kTexFormatRGB24, kTexWrapRepeat, 0.75F, 0), 0.5F, 0.5F, 0.5F, 1);
    // Left of the image: floor(-0.5) = -1, wrapped by clamp onto pixel 0.
    ExpectColor(GetImagePixelBilinear(blackWhite, 2, 1, kTexFormatRGB24, kTexWrapClamp, -0.25F, 0), 0, 0, 0, 1);

    // Alpha8 reads as white with its alpha (a blit makes it black, see the image tests).
    const uint8_t alpha[1] = {128};
    // With a single pixel, all neighbours wrap to it, so any coordinates return its value
    // unchanged.
    ExpectColor(GetImagePixelBilinear(alpha, 1, 1, kTexFormatAlpha8, kTexWrapRepeat, 0.3F, 0.6F), 1, 1, 1, 128 / 255.0F);

    // DXT (the two blocks as an 8x4 image): inside the image one 2x2 read, at the edge four
    // wrapped reads.
    const std::vector<uint8_t> dxt1 = RedBlueDXT1();
    // 3.5 lies between column 3, the last red one, and column 4, the first blue one, so the sample
    // needs both blocks.
    ExpectColor(GetImagePixelBilinear(dxt1.data(), 8, 4, kTexFormatDXT1, kTexWrapClamp, 3.5F / 8, 0), 0.5F, 0, 0.5F, 1);
    // 7.5 lies between column 7 and column 8, which repeat wraps to 0: blue and red are mixed
    // across the image edge.
    ExpectColor(GetImagePixelBilinear(dxt1.data(), 8, 4, kTexFormatDXT1, kTexWrapRepeat, 7.5F / 8, 0), 0.5F, 0, 0.5F, 1);
    // Coordinates far outside (or not numbers) still give a colour of the image.
    ExpectColor(GetImagePixelBilinear(blackWhite, 2, 1, kTexFormatRGB24, kTexWrapClamp, 1e30F, 0), 1, 1, 1, 1);
    // Converting a float this large to int is undefined in C++, so the coordinate has to be
    // limited before the conversion.
    ExpectColor(GetImagePixelBilinear(blackWhite, 2, 1, kTexFormatRGB24, kTexWrapClamp, -1e30F, 0), 0, 0, 0, 1);
    // The capture has been open since the start of the test, so this covers all the samples above.
    EXPECT_EQ(log.Count(), 0u);

    const uint8_t rgb565[2] = {};
    ExpectColor(GetImagePixelBilinear(rgb565, 1, 1, kTexFormatRGB565, kTexWrapRepeat, 0, 0), 1, 1, 1, 1);
    // One message for one sample, although a sample blends several pixels: the format is refused
    // once, not for each neighbour.
    EXPECT_EQ(log.Messages(), std::vector<std::string>{kReadFormats});
}

TEST(ImagePixels, RectangleWritesCheckInOrder)
{
    std::vector<uint8_t> data(4 * 4 * 4, 0);
    const ColorRGBAf colors[4] = {{1, 0, 0, 1}, {0, 1, 0, 0.5F}, {0, 0, 1, 0}, {0.2F, 0.4F, 0.6F, 0.8F}};
    // Colours fill the rectangle row by row from (2, 1), so the second lands on (3, 1) and the
    // fourth on (3, 2). Channels are rounded: 0.5 * 255 = 127.5 becomes 128.
    ASSERT_TRUE(SetImagePixels(data.data(), 4, 4, kTexFormatRGBA32, 2, 1, 2, 2, 4, colors));
    EXPECT_EQ(GetImagePixel(data.data(), 4, 4, kTexFormatRGBA32, 0, 3, 1), ColorRGBA32(0, 255, 0, 128));
    EXPECT_EQ(GetImagePixel(data.data(), 4, 4, kTexFormatRGBA32, 0, 3, 2), ColorRGBA32(51, 102, 153, 204));
    // Just left of the rectangle, so it must still be 0.
    EXPECT_EQ(GetImagePixel(data.data(), 4, 4, kTexFormatRGBA32, 0, 1, 1), ColorRGBA32(0, 0, 0, 0));

    struct Case
    {
        TextureFormat format;
        int x, y, w, h, count;
        const char* message;
    };
    // Checks run in the order format, size, count, bounds. The first case also has too few
    // colours, yet only the format is reported. 65536 * 65536 is 2 to the power 32, which would be
    // 0 in 32 bits and pass the count check, so the product needs a wider type. The same holds for
    // 2147483647 + 1 at the bounds.
    const Case cases[] = {
        // The format is checked first.
        {kTexFormatETC_RGB4, 0, 0, 2, 2, 3, kWriteFormats},
        {kTexFormatRGBA32, 0, 0, 2, -1, 4, "Width and height must be positive"},
        {kTexFormatRGBA32, 0, 0, 2, 2, 3, "Array size must be at least width*height"},
        {kTexFormatRGBA32, 0, 0, 65536, 65536, 4, "Array size must be at least width*height"},
        {kTexFormatRGBA32, 3, 0, 2, 2, 4, "Texture rectangle is out of bounds"},
        {kTexFormatRGBA32, 2147483647, 0, 1, 1, 4, "Texture rectangle is out of bounds"},
        {kTexFormatRGB565, 0, 0, 1, 1, 4, kWriteFormats},
    };
    // Refused writes must not change a single byte, so the buffer is compared as a whole after all
    // cases.
    const std::vector<uint8_t> before = data;
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(SetImagePixels(data.data(), 4, 4, c.format, c.x, c.y, c.w, c.h, c.count, colors));
        EXPECT_EQ(log.Messages(), std::vector<std::string>{c.message});
    }
    EXPECT_EQ(data, before);
}

TEST(ImagePixels, SinglePixelWritesWrap)
{
    Image image(4, 4, kTexFormatARGB32);
    // Clamp moves x -1 to 0. The read below goes through the same ARGB32 layout, so it returns the
    // channels in RGBA order.
    SetImagePixel(image, -1, 0, kTexWrapClamp, ColorRGBAf(1, 0.5F, 0, 1));
    EXPECT_EQ(GetImagePixel(image.GetImageData(), 4, 4, kTexFormatARGB32, 0, 0, 0), ColorRGBA32(255, 128, 0, 255));
    // Repeat takes x -1 to 3 and y 5 to 1.
    SetImagePixel(image, -1, 5, kTexWrapRepeat, ColorRGBAf(0, 0, 1, 1));
    EXPECT_EQ(GetImagePixel(image.GetImageData(), 4, 4, kTexFormatARGB32, 0, 3, 1), ColorRGBA32(0, 0, 255, 255));

    Image alpha(1, 1, kTexFormatAlpha8);
    // Alpha8 stores only the alpha, here 0.5 rounded to 128; the colour channels are dropped.
    SetImagePixel(alpha, 0, 0, kTexWrapClamp, ColorRGBAf(0, 0, 0, 0.5F));
    EXPECT_EQ(alpha.GetImageData()[0], 128);

    LogCapture log;
    Image rgb565(2, 2, kTexFormatRGB565);
    SetImagePixel(rgb565, 0, 0, kTexWrapClamp, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(rgb565.GetImageData()[0], 0);
    EXPECT_EQ(log.Messages(), std::vector<std::string>{kWriteFormats});
}
