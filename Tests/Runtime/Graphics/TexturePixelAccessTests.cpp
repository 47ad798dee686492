// Texture2D pixel access: image-index and readability checks, blocks and mip levels, 32-bit reads
// of compressed data, reading the render target back with clipped offsets, PNG encoding and resizing.
#include "Tests/Runtime/Graphics/TextureTestSupport.h"

#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Utilities/LogCapture.h"

#include <cstring>
#include <string>

namespace
{
// Checks the CPU-side pixel calls of Texture2D against textures filled with a known byte, so that
// whatever a call changed or fell back to stands out. Each test builds its textures with MakeSolid
// or MakeTexture2D, which also hands them to the base fixture for destruction. Refused calls are
// judged by their return value or white result and by the exact messages a LogCapture collects in
// its scope. Screen reads go through the fixture's recording device: ReadbackArgs shows the
// clipped rectangle that reached it, and the row-dependent bytes it writes show where the pixels
// landed.
class TexturePixelAccessTest : public TextureClassTest
{
  protected:
    // A width x height texture of format whose every byte is value.
    Texture2D& MakeSolid(int width, int height, TextureFormat format, uint8_t value, int flags = 0,
                         int images = 1)
    {
        Texture2D& texture = MakeTexture2D();
        EXPECT_TRUE(texture.InitTexture(width, height, format, flags, images));
        std::memset(texture.GetRawImageData(), value, texture.GetRawImageDataSize());
        return texture;
    }

    // Each string holds source x, source y, width, height, destination x and destination y, in
    // call order and as they stood after clipping.
    std::vector<std::string> ReadbackArgs() const
    {
        std::vector<std::string> args;
        for (const GfxRecordedCall& call : m_Device->GetCallsNamed("ReadbackImage"))
            args.push_back(call.args);
        return args;
    }
};

// White is what a refused read returns. The exact comparison is sound because 1.0 is representable
// without rounding.
void ExpectWhite(const ColorRGBAf& color)
{
    EXPECT_EQ(color.r, 1.0F);
    EXPECT_EQ(color.g, 1.0F);
    EXPECT_EQ(color.b, 1.0F);
    EXPECT_EQ(color.a, 1.0F);
}
} // namespace

TEST_F(TexturePixelAccessTest, UndefinedImagesAndMissingDataGiveWhiteWithTheirMessage)
{
    // The fill of 0 matters: a real pixel reads as 0, so white can only be the fallback.
    Texture2D& texture = MakeSolid(4, 4, kTexFormatARGB32, 0, 0, 2);
    texture.SetName("tile");
    {
        LogCapture log;
        ExpectWhite(texture.GetPixel(2, 0, 0));
        ExpectWhite(texture.GetPixelBilinear(-1, 0.5F, 0.5F));
        // A refused write has no result to check, so its message is the only trace.
        texture.SetPixel(2, 0, 0, ColorRGBAf(0, 0, 0, 0));
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                      "GetPixel called on an undefined image (valid values are 0 - 1",
                                      "GetPixelBilinear called on an undefined image (valid values are 0 - 1",
                                      "SetPixel called on an undefined image (valid values are 0 - 1"}));
        // The entry carries the texture's instance ID, which ties the message to the object that
        // caused it.
        EXPECT_EQ(log.Entries()[0].instanceID, texture.GetInstanceID());
    }
    // The second image is a real one: its pixels are read, not white.
    EXPECT_EQ(texture.GetPixel(1, 3, 3).r, 0.0F);

    Texture2D& empty = MakeTexture2D();
    empty.SetName("empty");
    LogCapture log;
    ExpectWhite(empty.GetPixel(0, 0, 0));
    // The null output is fine here because the call fails before it has any pixel to store.
    EXPECT_FALSE(empty.GetPixels(0, 0, 1, 1, 0, nullptr));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Texture 'empty' has no data", "Texture 'empty' has no data"}));
}

TEST_F(TexturePixelAccessTest, PixelsWriteAndReadThroughTheWrapMode)
{
    Texture2D& texture = MakeSolid(4, 4, kTexFormatARGB32, 0);
    texture.SetPixel(0, 3, 0, ColorRGBAf(1, 0, 0, 1));
    // Repeat wraps x -1 onto column 3; clamp pins x 9 onto it.
    EXPECT_EQ(texture.GetPixel(0, -1, 0).r, 1.0F);
    // The wrap mode is changed directly in the settings, and the next read already follows it
    // without any apply step.
    texture.GetSettings().m_WrapMode = kTexWrapClamp;
    EXPECT_EQ(texture.GetPixel(0, 9, 0).r, 1.0F);
    // Row 1 was not written, so this shows that pinning x leaves y alone.
    EXPECT_EQ(texture.GetPixel(0, 9, 1).r, 0.0F);

    // A compressed format has no single pixel to overwrite, so the write is refused with a
    // message.
    Texture2D& compressed = MakeSolid(4, 4, kTexFormatDXT1, 0);
    LogCapture log;
    compressed.SetPixel(0, 0, 0, ColorRGBAf(1, 1, 1, 1));
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"Unsupported texture format - needs to be ARGB32, RGBA32, RGB24 or Alpha8"}));
}

TEST_F(TexturePixelAccessTest, BlocksCheckSizeAndMipLevel)
{
    Texture2D& texture = MakeSolid(8, 8, kTexFormatRGBA32, 0, kTextureInitMipMap);
    ColorRGBAf colors[64];
    LogCapture log;
    EXPECT_TRUE(texture.GetPixels(0, 0, 0, 5, 0, nullptr)) << "an empty block touches nothing";
    EXPECT_FALSE(texture.GetPixels(0, 0, 1, 1, 4, colors)) << "8 x 8 has levels 0 to 3";
    // The last argument is the mip level; -1 is refused just like level 4, one past the end.
    texture.SetPixels(0, 0, 1, 1, 1, colors, -1);
    // Two messages for three calls: the empty block above succeeds silently.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Invalid mip level", "Invalid mip level"}));

    // A block written into level 1 (4 x 4) reads back from there, leaving level 0 alone.
    std::vector<ColorRGBAf> block(4, ColorRGBAf(0, 1, 0, 1));
    // The 4 before the data is the number of colours, 2 x 2. The block covers columns and rows 2
    // to 3 of level 1.
    texture.SetPixels(2, 2, 2, 2, 4, block.data(), 1);
    ASSERT_TRUE(texture.GetPixels(0, 0, 4, 4, 1, colors));
    // Index 15 is column 3, row 3, inside the written block; index 5 below is column 1, row 1,
    // outside it.
    EXPECT_EQ(colors[3 * 4 + 3].g, 1.0F);
    EXPECT_EQ(colors[1 * 4 + 1].g, 0.0F);
    ASSERT_TRUE(texture.GetPixels(0, 0, 8, 8, 0, colors));
    for (const ColorRGBAf& c : colors)
        EXPECT_EQ(c.g, 0.0F);
}

TEST_F(TexturePixelAccessTest, Pixels32OfUncompressedAndCompressedLevels)
{
    Texture2D& rgb = MakeSolid(2, 2, kTexFormatRGB24, 200);
    ColorRGBA32 out[16];
    ASSERT_TRUE(rgb.GetPixels32(0, out));
    // Entry 3 is the last of the 2 x 2 pixels. RGB24 stores no alpha, so it reads as 255 and not
    // as the fill value 200.
    EXPECT_EQ(out[3].r, 200);
    EXPECT_EQ(out[3].a, 255);

    // A 2 x 2 DXT1 level decodes as a whole 4 x 4 block; the caller gets its own 2 x 2 corner.
    Texture2D& dxt = MakeTexture2D();
    ASSERT_TRUE(dxt.InitTexture(2, 2, kTexFormatDXT1));
    const uint8_t whiteBlock[8] = {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0};
    std::memcpy(dxt.GetRawImageData(), whiteBlock, 8);
    // Marks all 16 entries, enough for a whole 4 x 4 block, so a decode that spilled past the
    // first four would show.
    for (ColorRGBA32& c : out)
        c.r = 0x11;
    ASSERT_TRUE(dxt.GetPixels32(0, out));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(out[i].r, 255) << i;
    EXPECT_EQ(out[4].r, 0x11) << "nothing past 2 x 2 is written";
}

TEST_F(TexturePixelAccessTest, ReadPixelsClipsNegativeSourceAndDestinationOffsets)
{
    // Two images: a negative destination in image 1 must not reach image 0's bytes before it.
    Texture2D& texture = MakeSolid(64, 4, kTexFormatARGB32, 0, 0, 2);
    const std::string id = std::to_string(texture.GetTextureID());

    // The source starts 10 columns left of the screen, so 50 - 10 = 40 columns remain, read from
    // source column 0.
    texture.ReadPixels(0, -10.0F, 0.0F, 50, 2, 0, 0, false, false);
    // Destination -5, -1 cuts the size to 45 x 1 at 0, 0. The source origin stays at 0, 0; it does
    // not move by the clipped amount.
    texture.ReadPixels(1, 0.0F, 0.0F, 50, 2, -5, -1, false, false);
    // From column 40, row 2 of a 64 x 4 image only 64 - 40 = 24 columns and 4 - 2 = 2 rows fit.
    texture.ReadPixels(0, 0.0F, 0.0F, 100, 9, 40, 2, false, false);
    EXPECT_EQ(ReadbackArgs(), (std::vector<std::string>{"0, 0, 40, 2, 0, 0", "0, 0, 45, 1, 0, 0",
                                                         "0, 0, 24, 2, 40, 2"}));
    ImageReference image0, image1;
    ASSERT_TRUE(texture.GetImageReference(&image0, 0, 0));
    ASSERT_TRUE(texture.GetImageReference(&image1, 1, 0));
    // Row 3 is the second row of that read, so the device filled it with 0xEE + 1.
    EXPECT_EQ(image0.GetRowPtr(3)[63 * 4 + 3], 0xEF) << "the third read reached the last pixel";
    EXPECT_EQ(image1.GetRowPtr(0)[45 * 4], 0) << "45 columns, from column 0";
    EXPECT_EQ(image1.GetRowPtr(0)[44 * 4], 0xEE);
    // Only one of the two requested rows was left after clipping, so row 1 keeps its fill.
    EXPECT_EQ(image1.GetRowPtr(1)[0], 0);

    LogCapture log;
    texture.ReadPixels(2, 0, 0, 1, 1, 0, 0, false, false);
    Texture2D& alpha = MakeSolid(4, 4, kTexFormatAlpha8, 0);
    alpha.ReadPixels(0, 0, 0, 1, 1, 0, 0, false, false);
    EXPECT_EQ(log.Messages(),
              (std::vector<std::string>{"ReadPixels called on undefined image 2 (valid values are 0 - 1",
                                        "Unsupported image format - the texture needs to be ARGB32 or RGB24"}));
}

TEST_F(TexturePixelAccessTest, ReadPixelsFlipsTheDestinationRectangleOnly)
{
    Texture2D& texture = MakeSolid(4, 4, kTexFormatRGB24, 0);
    // The device writes 0x40 into the first row it fills and 0x41 into the second, which makes
    // their order visible.
    m_Device->readbackByte = 0x40;
    // The rectangle covers rows 1 and 2. Flipping swaps those two, so row 1 ends with 0x41 and row
    // 2 with 0x40, while rows 0 and 3 stay 0.
    texture.ReadPixels(0, 0, 0, 4, 2, 0, 1, true, false);
    ImageReference image;
    ASSERT_TRUE(texture.GetImageReference(&image, 0, 0));
    EXPECT_EQ(image.GetRowPtr(0)[0], 0x00);
    // Byte 11 is the last of a row of 4 pixels at 3 bytes each, so the row is filled to its end.
    EXPECT_EQ(image.GetRowPtr(1)[11], 0x41);
    EXPECT_EQ(image.GetRowPtr(2)[11], 0x40);
    EXPECT_EQ(image.GetRowPtr(3)[0], 0x00);
}

TEST_F(TexturePixelAccessTest, EncodeAndResizeRefuseWhatTheyCannotDo)
{
    Texture2D& alpha = MakeSolid(4, 4, kTexFormatAlpha8, 0);
    Texture2D& unreadable = MakeSolid(4, 4, kTexFormatARGB32, 0);
    unreadable.SetIsReadable(false);
    std::vector<uint8_t> png;
    LogCapture log;
    EXPECT_FALSE(alpha.EncodeToPNG(png));
    EXPECT_TRUE(png.empty());
    EXPECT_FALSE(alpha.Resize(8, 8, kTexFormatDXT5, false));
    EXPECT_FALSE(unreadable.Resize(8, 8, kTexFormatARGB32, false));
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"Unsupported image format - the texture needs to be ARGB32 or RGB24",
                                                         "Can't resize to a compressed texture format",
                                                         "Texture is not readable."}));
    // The refused resize left the old size in place.
    EXPECT_EQ(alpha.GetDataWidth(), 4);

    ASSERT_TRUE(alpha.Resize(16, 2, kTexFormatRGB24, true));
    EXPECT_EQ(alpha.GetDataWidth(), 16);
    EXPECT_EQ(alpha.GetTextureFormat(), kTexFormatRGB24);
    // The longer side decides the count: 16, 8, 4, 2, 1 makes five levels, although the height
    // reaches 1 after one step.
    EXPECT_EQ(alpha.CountMipmaps(), 5);
}

TEST_F(TexturePixelAccessTest, ATextureWithASideOfZeroHasNoPixelsToReadOrWrite)
{
    // 2316 x 0 is a valid size with no pixels: nothing may read or write a row of it.
    Texture2D& texture = MakeSolid(2316, 0, kTexFormatARGB32, 0);
    ColorRGBA32 out[4];
    ColorRGBAf colors[4];
    ImageReference image;
    EXPECT_FALSE(texture.GetImageReference(&image, 0, 0));
    EXPECT_FALSE(texture.GetPixels32(0, out));
    // The results of this block read and the two writes after it are not examined; they only have
    // to return without touching a row.
    texture.GetPixels(0, 0, 2, 2, 0, colors);
    texture.SetPixels(0, 0, 2, 2, 4, colors);
    texture.SetPixel(0, 1, 0, ColorRGBAf(0, 0, 0, 0));
    ExpectWhite(texture.GetPixelBilinear(0, 0.5F, 0.5F));
}
