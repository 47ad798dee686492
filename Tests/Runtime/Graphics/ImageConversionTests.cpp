// PNG and JPEG into textures and textures into PNG, on files the tests make: what every kind of PNG
// arrives as (palettes, transparency, 16 bits, interlacing, gamma), JPEG colour, grey, truncated and
// refused files, the placeholder for bytes that are no image (or too large a one), the bottom-first
// row order both ways, and the encoder's colour types.
#include "Tests/Runtime/Graphics/TextureTestSupport.h"

#include "Runtime/Graphics/ImageConversion.h"
#include "Runtime/Utilities/File.h"
#include "Tests/Support/ImageFileWriters.h"

#include <cstring>
#include <string>

namespace
{
class ImageConversionTest : public TextureClassTest
{
  protected:
    // Loads the bytes into a fresh texture (or the one given).
    Texture2D& Load(const std::vector<uint8_t>& bytes, bool* decoded = nullptr, Texture2D* into = nullptr)
    {
        Texture2D& texture = into != nullptr ? *into : MakeTexture2D();
        const bool result = LoadMemoryBufferIntoTexture(texture, bytes.data(), bytes.size());
        if (decoded != nullptr)
            *decoded = result;
        return texture;
    }
};

// Pixel (x, y) of the picture, y = 0 its top row: the texture keeps that in data row height-1-y.
const uint8_t* PicturePixel(Texture2D& texture, int x, int y)
{
    const int bytes = GetBytesFromTextureFormat(texture.GetTextureFormat());
    return texture.GetRawImageData() +
           ((size_t)(texture.GetDataHeight() - 1 - y) * texture.GetDataWidth() + x) * bytes;
}

std::vector<uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<uint8_t> out;
    for (int v : values)
        out.push_back((uint8_t)v);
    return out;
}

std::vector<uint8_t> GreyRgbPng(uint8_t value, double gamma)
{
    PngDescription d;
    d.width = 2;
    d.height = 1;
    d.colorType = PNG_COLOR_TYPE_RGB;
    d.gamma = gamma;
    d.rows = {std::vector<uint8_t>(6, value)};
    return MakePng(d);
}
} // namespace

TEST_F(ImageConversionTest, WhatIsNoImageBecomesTheUploadedPlaceholderAndFalse)
{
    std::vector<uint8_t> random(300);
    uint32_t state = 12345;
    for (uint8_t& b : random)
    {
        state = state * 1103515245u + 12345u;
        b = (uint8_t)(state >> 16);
    }
    const std::vector<uint8_t> pngSignature = Bytes({0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A});
    const auto cmyk = MakeJpeg(8, 8, 4, [](int, int, int c) { return c * 60; });
    PngDescription wide;
    wide.width = 20000;
    wide.colorType = PNG_COLOR_TYPE_GRAY;
    wide.rows = {std::vector<uint8_t>(20000, 9)};
    const auto tooWideJpeg = MakeJpeg(10001, 1, 1, [](int, int, int) { return 100; }, 50);
    std::vector<uint8_t> cutPng = MakeRgbaPng(4, 4, [](int, int) { return 0x11223344u; });
    cutPng.resize(40);
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"7 bytes of a PNG signature", pngSignature},
        {"random bytes", random},
        {"CMYK JPEG", cmyk},
        {"PNG claiming 20000 x 1", MakePng(wide)},
        {"JPEG of 10001 x 1", tooWideJpeg},
        {"PNG cut after its header", cutPng},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The texture held something else before: the placeholder replaces it.
        Texture2D& texture = MakeTexture2D();
        ASSERT_TRUE(texture.InitTexture(4, 4, kTexFormatARGB32));
        m_Device->ClearCalls();
        bool decoded = true;
        Load(c.bytes, &decoded, &texture);
        EXPECT_FALSE(decoded);
        ASSERT_EQ(texture.GetDataWidth(), 8);
        ASSERT_EQ(texture.GetDataHeight(), 8);
        ASSERT_EQ(texture.GetTextureFormat(), kTexFormatRGB24);
        EXPECT_EQ(0, std::memcmp(texture.GetRawImageData(), kPlaceholderTexturePixels, 192));
        EXPECT_EQ(m_Device->GetCallsNamed("UploadTexture2D").size(), 1u) << "the placeholder is uploaded";
    }
    // The question mark: its top row (data row 7) is W W R R R R W W, its dot (data row 0) W W W R R W W W.
    const uint8_t* top = kPlaceholderTexturePixels + 7 * 8 * 3;
    EXPECT_EQ(top[1 * 3 + 1], 255);
    EXPECT_EQ(top[2 * 3 + 1], 0);
    EXPECT_EQ(top[5 * 3 + 1], 0);
    EXPECT_EQ(top[6 * 3 + 1], 255);
    EXPECT_EQ(kPlaceholderTexturePixels[3 * 3 + 1], 0);
    EXPECT_EQ(kPlaceholderTexturePixels[2 * 3 + 1], 255);
}

TEST_F(ImageConversionTest, EveryPngArrivesAsEightBitARGBTopRowLast)
{
    // A 1-bit palette image: 10 pixels over two bytes a row.
    PngDescription palette;
    palette.width = 10;
    palette.height = 2;
    palette.colorType = PNG_COLOR_TYPE_PALETTE;
    palette.bitDepth = 1;
    palette.palette = {{10, 20, 30}, {200, 100, 50}};
    palette.rows = {Bytes({0x80, 0x40}), Bytes({0x00, 0x00})};
    bool decoded = false;
    Texture2D& fromPalette = Load(MakePng(palette), &decoded);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(fromPalette.GetTextureFormat(), kTexFormatARGB32);
    ASSERT_EQ(fromPalette.GetDataWidth(), 10);
    EXPECT_EQ(0, std::memcmp(PicturePixel(fromPalette, 0, 0), Bytes({255, 200, 100, 50}).data(), 4));
    EXPECT_EQ(0, std::memcmp(PicturePixel(fromPalette, 1, 0), Bytes({255, 10, 20, 30}).data(), 4));
    EXPECT_EQ(0, std::memcmp(PicturePixel(fromPalette, 9, 0), Bytes({255, 200, 100, 50}).data(), 4));
    EXPECT_EQ(0, std::memcmp(PicturePixel(fromPalette, 9, 1), Bytes({255, 10, 20, 30}).data(), 4));

    // Grey with a transparency entry: that grey turns transparent, the others stay opaque.
    PngDescription grey;
    grey.width = 2;
    grey.colorType = PNG_COLOR_TYPE_GRAY;
    grey.transparentGrey = 77;
    grey.rows = {Bytes({77, 120})};
    Texture2D& fromGrey = Load(MakePng(grey));
    EXPECT_EQ(0, std::memcmp(PicturePixel(fromGrey, 0, 0), Bytes({0, 77, 77, 77}).data(), 4));
    EXPECT_EQ(0, std::memcmp(PicturePixel(fromGrey, 1, 0), Bytes({255, 120, 120, 120}).data(), 4));

    // 16-bit RGBA keeps the high bytes.
    PngDescription deep;
    deep.bitDepth = 16;
    deep.rows = {Bytes({0x12, 0x34, 0xAB, 0xCD, 0xFF, 0x00, 0x80, 0x01})};
    Texture2D& fromDeep = Load(MakePng(deep));
    EXPECT_EQ(0, std::memcmp(PicturePixel(fromDeep, 0, 0), Bytes({0x80, 0x12, 0xAB, 0xFF}).data(), 4));

    // Interlaced and plain files of one picture give the same pixels.
    auto pattern = [](int x, int y) { return (uint32_t)(x * 0x1F000000u + y * 0x00130000u + (x ^ y) * 0x0101u); };
    Texture2D& plain = Load(MakeRgbaPng(13, 11, pattern));
    Texture2D& interlaced = Load(MakeRgbaPng(13, 11, pattern, true));
    ASSERT_EQ(interlaced.GetRawImageDataSize(), plain.GetRawImageDataSize());
    EXPECT_EQ(0, std::memcmp(plain.GetRawImageData(), interlaced.GetRawImageData(), plain.GetRawImageDataSize()));
    const uint32_t expected = pattern(12, 3);
    const uint8_t* p = PicturePixel(plain, 12, 3);
    EXPECT_EQ(p[0], (uint8_t)expected) << "alpha first";
    EXPECT_EQ(p[1], (uint8_t)(expected >> 24));
}

TEST_F(ImageConversionTest, GammaIsCorrectedOnlyWhenTheFileStatesIt)
{
    Texture2D& plain = Load(GreyRgbPng(128, 0.0));
    EXPECT_EQ(PicturePixel(plain, 0, 0)[1], 128);
    // 128 / 255 raised to 1 / (0.45455 x 2.0): about 119.5.
    Texture2D& corrected = Load(GreyRgbPng(128, 1.0 / 2.2));
    EXPECT_NEAR(PicturePixel(corrected, 0, 0)[1], 119.5, 1.5);
    EXPECT_EQ(PicturePixel(corrected, 0, 0)[0], 255);
}

TEST_F(ImageConversionTest, ADifferentTextureIsReinitialisedKeepingItsMipMapSetting)
{
    Texture2D& texture = MakeTexture2D();
    ASSERT_TRUE(texture.InitTexture(8, 8, kTexFormatRGB24, kTextureInitMipMap));
    Load(MakeRgbaPng(16, 8, [](int x, int) { return x < 8 ? 0xFF0000FFu : 0x0000FFFFu; }), nullptr, &texture);
    EXPECT_EQ(texture.GetDataWidth(), 16);
    EXPECT_EQ(texture.GetDataHeight(), 8);
    EXPECT_EQ(texture.GetTextureFormat(), kTexFormatARGB32);
    EXPECT_TRUE(texture.HasMipMap());
    // The mip levels were rebuilt from the picture: level 4 (1 x 1) averages red and blue.
    ColorRGBAf last;
    ASSERT_TRUE(texture.GetPixels(0, 0, 1, 1, 4, &last));
    EXPECT_NEAR(last.r, 0.5F, 0.01F);
    EXPECT_NEAR(last.b, 0.5F, 0.01F);
}

TEST_F(ImageConversionTest, JpegColourGreyAndTruncatedFiles)
{
    // Red above, blue below.
    const auto colour = MakeJpeg(16, 16, 3, [](int, int y, int c) { return y < 8 ? (c == 0 ? 255 : 0) : (c == 2 ? 255 : 0); });
    bool decoded = false;
    Texture2D& fromColour = Load(colour, &decoded);
    ASSERT_TRUE(decoded);
    ASSERT_EQ(fromColour.GetTextureFormat(), kTexFormatRGB24);
    ASSERT_EQ(fromColour.GetDataWidth(), 16);
    const uint8_t* top = PicturePixel(fromColour, 3, 2);
    EXPECT_GT(top[0], 230);
    EXPECT_LT(top[2], 30);
    const uint8_t* bottom = PicturePixel(fromColour, 3, 13);
    EXPECT_LT(bottom[0], 30);
    EXPECT_GT(bottom[2], 230);

    Texture2D& fromGrey = Load(MakeJpeg(8, 8, 1, [](int, int, int) { return 90; }));
    const uint8_t* g = PicturePixel(fromGrey, 4, 4);
    EXPECT_NEAR(g[0], 90, 2);
    EXPECT_EQ(g[0], g[1]);
    EXPECT_EQ(g[0], g[2]);

    // Cut in the middle: the file ends in the fake end of image and the picture keeps its size.
    std::vector<uint8_t> cut = MakeJpeg(64, 64, 3, [](int x, int y, int c) { return (x * 4 + y * 2 + c * 50) & 0xFF; });
    cut.resize(cut.size() / 2);
    Texture2D& fromCut = Load(cut, &decoded);
    EXPECT_TRUE(decoded);
    EXPECT_EQ(fromCut.GetDataWidth(), 64);
    EXPECT_EQ(fromCut.GetDataHeight(), 64);
    EXPECT_EQ(fromCut.GetTextureFormat(), kTexFormatRGB24);
}

TEST_F(ImageConversionTest, EncodingWritesTheLastDataRowFirst)
{
    Texture2D& texture = MakeTexture2D();
    ASSERT_TRUE(texture.InitTexture(2, 2, kTexFormatARGB32));
    // Data row 0 dark, data row 1 light; ARGB bytes.
    const uint8_t pixels[16] = {255, 10, 20, 30, 128, 11, 21, 31, 255, 200, 201, 202, 64, 210, 211, 212};
    std::memcpy(texture.GetRawImageData(), pixels, 16);
    std::vector<uint8_t> png;
    ASSERT_TRUE(texture.EncodeToPNG(png));
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(png[24], 8) << "bit depth";
    EXPECT_EQ(png[25], PNG_COLOR_TYPE_RGB_ALPHA);

    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> rgba(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    EXPECT_EQ(rgba, Bytes({200, 201, 202, 255, 210, 211, 212, 64, 10, 20, 30, 255, 11, 21, 31, 128}));

    // RGB24 is written without alpha, and reads back as the same picture.
    Texture2D& rgb = MakeTexture2D();
    ASSERT_TRUE(rgb.InitTexture(3, 2, kTexFormatRGB24));
    for (size_t i = 0; i < 18; ++i)
        rgb.GetRawImageData()[i] = (uint8_t)(i * 13);
    png.clear();
    ASSERT_TRUE(rgb.EncodeToPNG(png));
    EXPECT_EQ(png[25], PNG_COLOR_TYPE_RGB);
    Texture2D& back = Load(png);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(0, std::memcmp(back.GetRawImageData() + i * 4 + 1, rgb.GetRawImageData() + i * 3, 3)) << i;

    ImageReference reference;
    ASSERT_TRUE(rgb.GetImageReference(&reference, 0, 0));
    const std::string path = ::testing::TempDir() + "encoded.png";
    ASSERT_TRUE(EncodeToPNGFile(reference, path));
    std::string stored;
    ASSERT_TRUE(ReadStringFromFile(&stored, path));
    EXPECT_EQ(stored, std::string(png.begin(), png.end()));
    EXPECT_FALSE(EncodeToPNGFile(reference, ::testing::TempDir() + "no/such/folder/encoded.png"));
}
