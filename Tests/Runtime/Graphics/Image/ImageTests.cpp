#include <gtest/gtest.h>

#include "Runtime/Graphics/Image/Image.h"
#include "Runtime/Graphics/Image/ImageOperations.h"

#include <cstring>
#include <vector>

namespace
{
// An RGBA32 image whose pixel (x, y) is (x, y, x + y, 255 - x).
Image MakeRGBA(int width, int height)
{
    Image image(width, height, kTexFormatRGBA32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            uint8_t* p = image.GetRowPtr(y) + x * 4;
            p[0] = (uint8_t)x;
            p[1] = (uint8_t)y;
            p[2] = (uint8_t)(x + y);
            p[3] = (uint8_t)(255 - x);
        }
    return image;
}

std::vector<uint8_t> PixelBytes(const ImageReference& image, int x, int y)
{
    const int bytes = GetBytesFromTextureFormat(image.GetFormat());
    const uint8_t* p = image.GetRowPtr(y) + x * bytes;
    return std::vector<uint8_t>(p, p + bytes);
}
} // namespace

TEST(Image, ReferencesKeepDataOnlyForUncompressedFormatsOfSomeSize)
{
    uint8_t pixels[64] = {};
    EXPECT_NE(ImageReference(2, 2, 8, kTexFormatRGBA32, pixels).GetImageData(), nullptr);
    EXPECT_NE(ImageReference(2, 2, 6, kTexFormatRGB24Alt, pixels).GetImageData(), nullptr);
    EXPECT_EQ(ImageReference(0, 5, 0, kTexFormatRGBA32, pixels).GetImageData(), nullptr);
    EXPECT_EQ(ImageReference(2, 2, 4, kTexFormatAlpha16, pixels).GetImageData(), nullptr);
    EXPECT_EQ(ImageReference(4, 4, 0, kTexFormatDXT1, pixels).GetImageData(), nullptr);
    EXPECT_EQ(ImageReference(2, 2, 8, kTexFormatRGBA32, nullptr).GetImageData(), nullptr);

    // Blitting to or from a reference without data changes nothing.
    Image target(2, 2, kTexFormatRGBA32);
    std::memset(target.GetImageData(), 0xEE, 16);
    std::memset(pixels, 7, sizeof(pixels));
    target.BlitImage(ImageReference(0, 5, 0, kTexFormatRGBA32, pixels));
    target.BlitImage(ImageReference(2, 2, 4, kTexFormatAlpha16, pixels));
    ImageReference(4, 4, 0, kTexFormatDXT1, pixels).BlitImage(target);
    EXPECT_EQ(PixelBytes(target, 1, 1), (std::vector<uint8_t>{0xEE, 0xEE, 0xEE, 0xEE}));
    EXPECT_EQ(pixels[0], 7);
}

TEST(Image, OwnedBufferIsOnePixelLongerThanTheImage)
{
    Image image(3, 2, kTexFormatRGB24);
    EXPECT_EQ(image.GetRowBytes(), 9);
    EXPECT_EQ(image.GetBufferSize(), 21u);
    ASSERT_NE(image.GetImageData(), nullptr);

    Image refused(3, 2, kTexFormatDXT5);
    EXPECT_EQ(refused.GetImageData(), nullptr);
    EXPECT_EQ(refused.GetBufferSize(), 0u);

    Image moved(std::move(image));
    EXPECT_EQ(image.GetImageData(), nullptr);
    EXPECT_EQ(moved.GetRowBytes(), 9);
    EXPECT_NE(moved.GetImageData(), nullptr);
}

TEST(Image, BlitConvertsAndScalesByMode)
{
    // ARGB4444 0xFFFF -> (240, 240, 240, 240); RGB24 gets alpha 255; Alpha8 becomes black with its alpha.
    uint8_t argb4444[2] = {0xFF, 0xFF}, rgb24[3] = {10, 20, 30}, alpha8[1] = {128};
    Image out(1, 1, kTexFormatRGBA32);
    out.BlitImage(ImageReference(1, 1, 2, kTexFormatARGB4444, argb4444));
    EXPECT_EQ(PixelBytes(out, 0, 0), (std::vector<uint8_t>{240, 240, 240, 240}));
    out.BlitImage(ImageReference(1, 1, 3, kTexFormatRGB24, rgb24));
    EXPECT_EQ(PixelBytes(out, 0, 0), (std::vector<uint8_t>{10, 20, 30, 255}));
    out.BlitImage(ImageReference(1, 1, 1, kTexFormatAlpha8, alpha8));
    EXPECT_EQ(PixelBytes(out, 0, 0), (std::vector<uint8_t>{0, 0, 0, 128}));

    const Image source = MakeRGBA(4, 4);
    // Mode 0 into a smaller ARGB32 image: the first two pixels of the first two rows, converted.
    Image copied(2, 2, kTexFormatARGB32);
    copied.BlitImage(source, kImageBlitCopy);
    EXPECT_EQ(PixelBytes(copied, 1, 1), (std::vector<uint8_t>{254, 1, 1, 2}));
    // Mode 2 into ARGB32 point-samples (formats differ): pixels 1 and 3.
    Image sampled(2, 2, kTexFormatARGB32);
    sampled.BlitImage(source, kImageBlitBilinearScale);
    EXPECT_EQ(PixelBytes(sampled, 0, 0), (std::vector<uint8_t>{254, 1, 1, 2}));
    EXPECT_EQ(PixelBytes(sampled, 1, 1), (std::vector<uint8_t>{252, 3, 3, 6}));
    // Mode 2 into RGBA32 averages each 2x2 block: x 0..1 -> 0.5 -> 1 (rounded), etc.
    Image filtered(2, 2, kTexFormatRGBA32);
    filtered.BlitImage(source, kImageBlitBilinearScale);
    EXPECT_EQ(PixelBytes(filtered, 0, 0), (std::vector<uint8_t>{1, 1, 1, 255}));  // (0+1+0+1+2)/4, ..., (255+254+255+254+2)/4
    EXPECT_EQ(PixelBytes(filtered, 1, 1), (std::vector<uint8_t>{3, 3, 5, 253}));  // x 2,3; y 2,3; x+y 4..6
}

TEST(Image, ReformatKeepsThePixelsInTheNewFormat)
{
    Image image = MakeRGBA(4, 4);
    uint8_t* before = image.GetImageData();
    image.ReformatImage(4, 4, kTexFormatRGBA32); // unchanged: nothing happens
    EXPECT_EQ(image.GetImageData(), before);

    image.ReformatImage(2, 2, kTexFormatRGB24, kImageBlitBilinearScale);
    EXPECT_EQ(image.GetFormat(), kTexFormatRGB24);
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetRowBytes(), 6);
    EXPECT_EQ(image.GetBufferSize(), 2u * 6 + 3);
    EXPECT_EQ(PixelBytes(image, 1, 1), (std::vector<uint8_t>{3, 3, 6}));

    image.ReformatImage(2, 2, kTexFormatDXT1);
    EXPECT_EQ(image.GetImageData(), nullptr);
    EXPECT_EQ(image.GetFormat(), kTexFormatDXT1);
}

TEST(Image, MipChainLevelsFollowEachOther)
{
    // A 4x2 RGBA32 level makes 2x1 and 1x1 levels right behind it: 32 + 8 + 4 bytes.
    std::vector<uint8_t> data(CalculateMipMapsSize(4, 2, kTexFormatRGBA32) + 4, 0xEE);
    ASSERT_EQ(data.size(), 32u + 8 + 4 + 4);
    for (int i = 0; i < 8; ++i)
    {
        data[i * 4 + 0] = (uint8_t)(i * 10);
        data[i * 4 + 1] = data[i * 4 + 2] = 0;
        data[i * 4 + 3] = 255;
    }
    CreateMipMap(data.data(), 4, 2, 1, 4, kTexFormatRGBA32);
    // Red of the 2x1 level: (0 + 10 + 40 + 50 + 2) / 4 = 25 and (20 + 30 + 60 + 70 + 2) / 4 = 45.
    EXPECT_EQ(data[32], 25);
    EXPECT_EQ(data[36], 45);
    EXPECT_EQ(data[40], 35); // the 1x1 level: (25 + 45 + 1) / 2
    EXPECT_EQ(data[43], 255);
    EXPECT_EQ(data[44], 0xEE); // nothing past the chain
}

TEST(Image, ClipKeepsTheRowsOfTheSource)
{
    Image image(10, 10, kTexFormatRGB24);
    const ImageReference clipped = ClipImage(image, -3, 8, 5, 5);
    EXPECT_EQ(clipped.GetWidth(), 5);
    EXPECT_EQ(clipped.GetHeight(), 2);
    EXPECT_EQ(clipped.GetRowBytes(), 30);
    EXPECT_EQ(clipped.GetImageData(), image.GetRowPtr(8));

    const ImageReference inside = ClipImage(image, 7, 1, 5, 2);
    EXPECT_EQ(inside.GetWidth(), 3);
    EXPECT_EQ(inside.GetImageData(), image.GetRowPtr(1) + 21);

    const ImageReference outside = ClipImage(image, 12, 0, 5, 5);
    EXPECT_EQ(outside.GetWidth(), 0);
    EXPECT_EQ(outside.GetImageData(), nullptr);
    const ImageReference fromNothing = ClipImage(ImageReference(), 0, 0, 5, 5);
    EXPECT_EQ(fromNothing.GetWidth(), 0);
    EXPECT_EQ(fromNothing.GetRowBytes(), 0);
}

TEST(Image, FlipPadAndClear)
{
    Image image = MakeRGBA(3, 3);
    FlipImageY(image);
    EXPECT_EQ(PixelBytes(image, 1, 0), (std::vector<uint8_t>{1, 2, 3, 254}));
    EXPECT_EQ(PixelBytes(image, 1, 2), (std::vector<uint8_t>{1, 0, 1, 254}));

    // Used part 2x2: column 2 repeats column 1 in rows 0..1, row 2 repeats row 1.
    Image padded = MakeRGBA(3, 3);
    PadImageBorder(padded, 2, 2);
    EXPECT_EQ(PixelBytes(padded, 2, 0), PixelBytes(padded, 1, 0));
    EXPECT_EQ(PixelBytes(padded, 2, 1), (std::vector<uint8_t>{1, 1, 2, 254}));
    EXPECT_EQ(PixelBytes(padded, 0, 2), (std::vector<uint8_t>{0, 1, 1, 255}));
    EXPECT_EQ(PixelBytes(padded, 2, 2), (std::vector<uint8_t>{1, 1, 2, 254}));
    // A used part larger than the image, or empty, changes nothing.
    Image untouched = MakeRGBA(3, 3);
    PadImageBorder(untouched, 4, 2);
    PadImageBorder(untouched, 0, 2);
    EXPECT_EQ(PixelBytes(untouched, 2, 2), (std::vector<uint8_t>{2, 2, 4, 253}));

    Image cleared = MakeRGBA(2, 2);
    ClearImage(cleared, ColorRGBA32(0, 0, 0, 0), 3);
    EXPECT_EQ(PixelBytes(cleared, 1, 1), (std::vector<uint8_t>{0, 0, 0, 0}));
    ClearImage(cleared, ColorRGBA32(9, 8, 7, 6), 1);
    EXPECT_EQ(PixelBytes(cleared, 1, 0), (std::vector<uint8_t>{9, 8, 7, 0}));
}

TEST(Image, CompressedBlockCopies)
{
    // A 4x4 DXT1 source into an 8x8 destination with clear: 8 bytes written, 24 zeroed.
    std::vector<uint8_t> source(8);
    for (int i = 0; i < 8; ++i)
        source[i] = (uint8_t)(i + 1);
    std::vector<uint8_t> destination(32, 0xEE);
    CopyCompressedImageBlocks(kTexFormatDXT1, source.data(), 4, 4, destination.data(), 8, 8, true);
    EXPECT_EQ(std::vector<uint8_t>(destination.begin(), destination.begin() + 8), source);
    EXPECT_EQ(std::vector<uint8_t>(destination.begin() + 8, destination.end()), std::vector<uint8_t>(24, 0));

    // Without clear the rest stays; a DXT5 row is 16 bytes per block.
    std::vector<uint8_t> dxt5(16, 3), dxt5Destination(64, 0xEE);
    CopyCompressedImageBlocks(kTexFormatDXT5, dxt5.data(), 4, 4, dxt5Destination.data(), 8, 8, false);
    EXPECT_EQ(dxt5Destination[15], 3);
    EXPECT_EQ(dxt5Destination[16], 0xEE);

    // A source larger than the destination copies only what fits.
    std::vector<uint8_t> large(8 * 4, 5), small(8, 0xEE);
    CopyCompressedImageBlocks(kTexFormatDXT1, large.data(), 8, 8, small.data(), 4, 4, true);
    EXPECT_EQ(small, std::vector<uint8_t>(8, 5));

    // Format 19 has 64-byte blocks (4x4 pixels of 32 bits).
    std::vector<uint8_t> wide(64, 6), wideDestination(128, 0xEE);
    CopyCompressedImageBlocks(kTexFormatBlock4x4_32bpp, wide.data(), 4, 4, wideDestination.data(), 8, 4, true);
    EXPECT_EQ(wideDestination[63], 6);
    EXPECT_EQ(wideDestination[64], 0);

    // DXT1 -> DXT5: opaque alpha blocks before each colour block, in rows of the wider destination.
    std::vector<uint8_t> dxt1(16);
    for (int i = 0; i < 16; ++i)
        dxt1[i] = (uint8_t)(i + 1);
    std::vector<uint8_t> converted(3 * 16 * 1, 0xEE);
    ConvertDXT1ToDXT5Blocks(dxt1.data(), 8, 4, converted.data(), 12);
    EXPECT_EQ(std::vector<uint8_t>(converted.begin(), converted.begin() + 8), std::vector<uint8_t>(8, 0xFF));
    EXPECT_EQ(converted[8], 1);
    EXPECT_EQ(converted[16 + 8], 9);
    EXPECT_EQ(converted[32], 0xEE);
}
