/*
 * Checks Blit, FlipVertical and Clear on tiny surfaces whose bytes can be worked out by hand. A
 * Pixels object owns the bytes and describes them through a Surface; a test fills it, passes the
 * surface to the call and compares the resulting bytes with literals. Pixels of 16 bits are
 * written low byte first in those literals. Many destinations start at 0xEE or 0x55, so that a
 * byte missed or written by mistake shows up. Refused float surfaces are also checked through the
 * messages that LogCapture collects.
 */
#include <gtest/gtest.h>

#include "Platform/Imaging/Blitter.h"
#include "Runtime/Utilities/LogCapture.h"

#include <cstring>
#include <vector>

using namespace Imaging;

namespace
{
// The masks select bits of the pixel read as a little-endian number. A mask of 0 means that the
// format lacks the channel.
PixelFormat Format(int bits, uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    PixelFormat f;
    f.bitsPerPixel = bits;
    f.redMask = r;
    f.greenMask = g;
    f.blueMask = b;
    f.alphaMask = a;
    return f;
}

// In the 32- and 24-bit formats the names run from the lowest byte up: red is byte 0 of kRGBA32,
// alpha byte 0 of kARGB32. In the 16-bit ones they run from the highest bits down, so kARGB4444
// keeps alpha in the high half of its second byte.
const PixelFormat kRGBA32 = Format(32, 0xFF, 0xFF00, 0xFF0000, 0xFF000000);
const PixelFormat kARGB32 = Format(32, 0xFF00, 0xFF0000, 0xFF000000, 0xFF);
const PixelFormat kRGB24 = Format(24, 0xFF, 0xFF00, 0xFF0000, 0);
const PixelFormat kARGB4444 = Format(16, 0x0F00, 0x00F0, 0x000F, 0xF000);
const PixelFormat kRGB565 = Format(16, 0xF800, 0x07E0, 0x001F, 0);
const PixelFormat kAlpha8 = Format(8, 0, 0, 0, 0xFF);

PixelFormat FloatFormat()
{
    PixelFormat f;
    f.bitsPerPixel = 128;
    f.isFloat = true;
    return f;
}

// Pixels of a surface in a vector, rows packed.
struct Pixels
{
    // surface.data borrows the buffer that bytes owns. Assigning a new vector to bytes may move
    // that buffer, so surface.data must be set again afterwards; writing single elements leaves it
    // valid.
    Pixels(int w, int h, const PixelFormat& format, uint8_t fill = 0)
        : bytes((size_t)w * h * format.GetBytesPerPixel(), fill)
    {
        surface.width = w;
        surface.height = h;
        surface.pitch = w * format.GetBytesPerPixel();
        surface.format = format;
        surface.data = bytes.data();
    }
    std::vector<uint8_t> bytes;
    Surface surface;
};
} // namespace

TEST(ImagingBlit, ChannelsMoveBetweenMasksByShifting)
{
    struct Case
    {
        PixelFormat from;
        std::vector<uint8_t> pixel;
        PixelFormat to;
        std::vector<uint8_t> expected;
    };
    const Case cases[] = {
        // Widening fills zeros: a 4-bit 15 becomes 240.
        {kARGB4444, {0xFF, 0xFF}, kRGBA32, {240, 240, 240, 240}},
        // 5 and 6 bits: 31 -> 248, 63 -> 252; the missing alpha is opaque.
        {kRGB565, {0xFF, 0xFF}, kRGBA32, {248, 252, 248, 255}},
        {kRGB24, {1, 2, 3}, kRGBA32, {1, 2, 3, 255}},
        // A source alpha without a destination alpha is dropped.
        {kRGBA32, {1, 2, 3, 4}, kRGB24, {1, 2, 3}},
        {kRGBA32, {1, 2, 3, 4}, kARGB32, {4, 1, 2, 3}},
        // Colour channels the source lacks become 0.
        {kAlpha8, {128}, kRGBA32, {0, 0, 0, 128}},
        {kRGBA32, {10, 20, 30, 200}, kAlpha8, {200}},
        // Narrowing drops low bits: 0xF8 -> 0x1F, 0xFC -> 0x3F, 0x07 -> 0.
        {kRGB24, {0xF8, 0xFC, 0x07}, kRGB565, {0xE0, 0xFF}},
        {kRGBA32, {0x12, 0x34, 0x56, 0x78}, kARGB4444, {0x35, 0x71}},
    };
    for (const Case& c : cases)
    {
        Pixels source(1, 1, c.from);
        source.bytes = c.pixel;
        source.surface.data = source.bytes.data();
        // No expected pixel holds 0xEE, so a destination byte that Blit fails to write breaks the
        // comparison.
        Pixels destination(1, 1, c.to, 0xEE);
        Blit(destination.surface, source.surface, kBlitCopy);
        EXPECT_EQ(destination.bytes, c.expected) << c.from.bitsPerPixel << " -> " << c.to.bitsPerPixel;
    }
}

TEST(ImagingBlit, CopyModeConvertsTheOverlapAndLeavesTheRest)
{
    Pixels source(3, 3, kRGB24);
    for (size_t i = 0; i < source.bytes.size(); ++i)
        source.bytes[i] = (uint8_t)i;
    Pixels destination(2, 4, kRGBA32, 0xEE);
    // The overlap is 2x3 pixels. The third pixel of a source row is skipped, so the second row
    // starts at byte 9, the source pitch, and not at 6.
    Blit(destination.surface, source.surface, kBlitCopy);
    // Rows 0..2, pixels 0..1 converted; row 3 untouched.
    const uint8_t expected[4][8] = {
        {0, 1, 2, 255, 3, 4, 5, 255},
        {9, 10, 11, 255, 12, 13, 14, 255},
        {18, 19, 20, 255, 21, 22, 23, 255},
        {0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE, 0xEE},
    };
    EXPECT_EQ(0, std::memcmp(destination.bytes.data(), expected, sizeof(expected)));
}

TEST(ImagingBlit, PointSamplingTakesTheSourcePixelUnderEachCentre)
{
    // Destination pixel i takes source pixel floor((i + 0.5) * 5 / 3) = 0, 2, 4 across; 1 and 3 down.
    Pixels source(5, 5, kAlpha8);
    for (int i = 0; i < 25; ++i)
        source.bytes[i] = (uint8_t)i;
    Pixels destination(3, 2, kAlpha8);
    Blit(destination.surface, source.surface, kBlitPoint);
    EXPECT_EQ(destination.bytes, (std::vector<uint8_t>{5, 7, 9, 15, 17, 19}));

    // Bilinear between different formats point-samples as well.
    Pixels rgba(3, 2, kRGBA32);
    Blit(rgba.surface, source.surface, kBlitBilinear);
    // The alpha is the fourth byte of an RGBA pixel: offset 3 belongs to the first pixel and 4 * 5
    // + 3 to the sixth, giving the same 5 and 19 as above.
    EXPECT_EQ(rgba.bytes[3], 5);
    EXPECT_EQ(rgba.bytes[4 * 5 + 3], 19);
}

TEST(ImagingBlit, BilinearHalvingAveragesBlocksWithOneRounding)
{
    // 4x2 -> 2x1: each output is (a + b + c + d + 2) / 4 of its 2x2 block.
    Pixels source(4, 2, kAlpha8);
    source.bytes = {0, 1, 100, 200, 1, 1, 101, 201};
    source.surface.data = source.bytes.data();
    Pixels destination(2, 1, kAlpha8);
    Blit(destination.surface, source.surface, kBlitBilinear);
    EXPECT_EQ(destination.bytes, (std::vector<uint8_t>{1, 151})); // 3/4 -> 1; 602/4 = 150.5 -> 151

    // Enlarging maps the first and last pixels onto each other: 0..255 over 2 -> 0, 85, 170, 255.
    Pixels two(2, 1, kAlpha8);
    two.bytes = {0, 255};
    two.surface.data = two.bytes.data();
    Pixels four(4, 1, kAlpha8);
    // Output i lies i * (2 - 1) / (4 - 1) of the way between the two pixels, and a third of 255 is
    // 85.
    Blit(four.surface, two.surface, kBlitBilinear);
    EXPECT_EQ(four.bytes, (std::vector<uint8_t>{0, 85, 170, 255}));

    // Every channel is filtered at its own width (4-bit 0 and 15 average to 8, with rounding).
    Pixels nibbles(2, 1, kARGB4444);
    // Each nibble gives (0 + 15 + 1) / 2 = 8. Averaging whole bytes would give (0 + 255 + 1) / 2 =
    // 0x80 instead of 0x88.
    nibbles.bytes = {0x00, 0x00, 0xFF, 0xFF};
    nibbles.surface.data = nibbles.bytes.data();
    Pixels one(1, 1, kARGB4444);
    Blit(one.surface, nibbles.surface, kBlitBilinear);
    EXPECT_EQ(one.bytes, (std::vector<uint8_t>{0x88, 0x88}));
}

TEST(ImagingBlit, EmptySurfacesAreLeftAlone)
{
    Pixels source(2, 2, kRGBA32, 7);
    Pixels destination(2, 2, kRGBA32, 0xEE);
    // Copies of a Surface share its pixels, so each variant differs from a usable source in one
    // field. A row needs 2 * 4 = 8 bytes, which makes a pitch of 4 too short.
    Surface noData = source.surface;
    noData.data = nullptr;
    Surface shortPitch = source.surface;
    shortPitch.pitch = 4;
    Surface emptyFormat = source.surface;
    emptyFormat.format = PixelFormat();
    for (const Surface& s : {noData, shortPitch, emptyFormat})
        Blit(destination.surface, s, kBlitBilinear);
    // Still points at the destination's bytes, so a stray write through it would show in the check
    // below.
    Surface zeroWidth = destination.surface;
    zeroWidth.width = 0;
    Blit(zeroWidth, source.surface, kBlitCopy);
    EXPECT_EQ(destination.bytes, std::vector<uint8_t>(16, 0xEE));
}

TEST(ImagingBlit, FloatSurfacesAreOnlyCopied)
{
    Pixels floats(2, 1, FloatFormat(), 9);
    Pixels sameSize(2, 1, FloatFormat());
    Pixels larger(4, 1, FloatFormat(), 0xEE);
    Pixels rgba(2, 1, kRGBA32, 0xEE);
    LogCapture log;
    // With equal size and format the bilinear request comes down to a plain copy and logs nothing.
    Blit(sameSize.surface, floats.surface, kBlitBilinear);
    EXPECT_EQ(sameSize.bytes, floats.bytes);
    EXPECT_EQ(log.Count(), 0u);

    // The first call differs in format, the second in size; each logs one message.
    Blit(rgba.surface, floats.surface, kBlitCopy);
    Blit(larger.surface, floats.surface, kBlitPoint);
    EXPECT_EQ(rgba.bytes, std::vector<uint8_t>(8, 0xEE));
    EXPECT_EQ(larger.bytes, std::vector<uint8_t>(64, 0xEE));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Float blitting is not supported in the standalone player",
                                                         "Float blitting is not supported in the standalone player"}));
}

TEST(ImagingFlipVertical, ExchangesRowsInPlace)
{
    Pixels image(2, 3, kRGB24);
    for (size_t i = 0; i < image.bytes.size(); ++i)
        image.bytes[i] = (uint8_t)i;
    // Rows are 6 bytes long: the first and third change places, the middle one stays, and bytes
    // within a row keep their order.
    FlipVertical(image.surface);
    EXPECT_EQ(image.bytes, (std::vector<uint8_t>{12, 13, 14, 15, 16, 17, 6, 7, 8, 9, 10, 11, 0, 1, 2, 3, 4, 5}));
}

// Mask value 1 selects colour, 2 alpha and 3 both. Selecting a channel that the format lacks
// changes nothing, as with colour on kAlpha8 or alpha on kRGB24.
TEST(ImagingClear, SetsTheSelectedChannelsOnly)
{
    struct Case
    {
        PixelFormat format;
        int mask;
        std::vector<uint8_t> expected;
    };
    // Colour 0x80 alpha, 0x11 red, 0x22 green, 0xF3 blue over pixels of 0x55.
    const uint32_t color = 0x801122F3;
    const Case cases[] = {
        {kRGBA32, 3, {0x11, 0x22, 0xF3, 0x80}},
        {kRGBA32, 1, {0x11, 0x22, 0xF3, 0x55}},
        {kRGBA32, 2, {0x55, 0x55, 0x55, 0x80}},
        {kARGB32, 3, {0x80, 0x11, 0x22, 0xF3}},
        {kAlpha8, 1, {0x55}},
        {kAlpha8, 2, {0x80}},
        // Narrowed to 4 bits: red 1, green 2, blue 15, alpha 8.
        {kARGB4444, 3, {0x2F, 0x81}},
        {kRGB24, 2, {0x55, 0x55, 0x55}},
    };
    for (const Case& c : cases)
    {
        Pixels image(1, 1, c.format, 0x55);
        Clear(image.surface, color, c.mask);
        EXPECT_EQ(image.bytes, c.expected) << c.format.bitsPerPixel << " mask " << c.mask;
    }

    LogCapture log;
    Pixels floats(1, 1, FloatFormat(), 0x55);
    Clear(floats.surface, color, 3);
    EXPECT_EQ(floats.bytes, std::vector<uint8_t>(16, 0x55));
    EXPECT_EQ(log.Messages(), std::vector<std::string>{"Clearing float images not supported in player"});
}
