// Textures and render surfaces of the OpenGL ES 1.x device on a headless 1.1 context: the format
// table and its fallbacks, uploads seen through what a textured quad samples, sub-rectangles,
// read-back into images, and colour and depth surfaces on the one framebuffer object.
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GLESCalls.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/TexturesGLES.h"
#include "Runtime/Graphics/Image/ImageReference.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Support/HeadlessGfxDevice.h"
#include "Tests/Support/PixelScene.h"

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// Serves as both the size of the headless back buffer and the default viewport, so a 16x16 texture
// drawn over it maps one texel to one pixel and samples GL level 0.
const int kSize = 16;

class TexturesGLESTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The assertion has to come first: on failure it leaves SetUp before the cast below, which
        // is valid only because a version 1 device was asked for.
        ASSERT_TRUE(MakeGlobalHeadlessGfxDeviceOfVersion(1, kSize, kSize)) << "no OpenGL ES 1.1 context";
        m_Device = static_cast<GfxDeviceGLES*>(&GetGfxDevice());
        m_Device->SetViewport(0, 0, kSize, kSize);
        SetIdentityMatrices(*m_Device);
        // A full copy, because the tests overwrite single entries of the global capabilities to
        // force a fallback; TearDown writes the copy back so that no such change reaches the next
        // test.
        m_SavedCaps = GetGraphicsCaps();
    }
    void TearDown() override
    {
        GetGraphicsCaps() = m_SavedCaps;
        DestroyGlobalHeadlessGfxDevice();
    }

    // The texture alone on unit 0 (the texture environment replaces the colour), sampled with the
    // given filter over the view; the colour of the centre pixel.
    ColorRGBA32 Sample(TextureID texture, bool mipmaps, int viewportSize = kSize)
    {
        TextureSamplingParams sampling;
        sampling.wrapMode = kTexWrapClamp;
        // This must agree with the levels that were uploaded. A mip filter on a texture with
        // missing levels makes it incomplete, and the fixed pipeline then draws as if texturing
        // were off, showing the quad's white.
        sampling.hasMipMaps = mipmaps;
        m_Device->SetTextureParams(texture, kTexDim2D, kTexFilterNearest, sampling);
        m_Device->SetTexture(0, texture, kTexDim2D);
        GetGLESCalls().texEnvi(kGLTextureEnv, kGLTextureEnvMode, GL_REPLACE);
        // The view size picks the level: 16 texels over 16 pixels read level 0, while 16 texels
        // squeezed into one pixel ask for level log2(16) = 4.
        m_Device->SetViewport(0, 0, viewportSize, viewportSize);
        const float black[4] = {0, 0, 0, 1};
        // Black goes in first, so a quad that draws nothing is not mistaken for the colour an
        // earlier call left behind.
        m_Device->Clear(kGfxClearColor, black, 1.0F, 0);
        DrawViewFillingQuad(*m_Device, ColorRGBAf(1, 1, 1, 1));
        uint8_t pixel[4] = {};
        m_Device->FinishRendering();
        // Integer division keeps the point inside the view: 16 gives pixel (8, 8), and a 1x1 view
        // gives (0, 0).
        m_Device->ReadPixelsRGBA32(viewportSize / 2, viewportSize / 2, 1, 1, pixel);
        return ColorRGBA32(pixel[0], pixel[1], pixel[2], pixel[3]);
    }

    GfxDeviceGLES* m_Device = nullptr;
    GraphicsCaps m_SavedCaps;
};

// Levels of RGBA32 texels from `size` down to 1x1, level i of one colour each.
std::vector<uint8_t> ColouredMipChain(int size, const std::vector<ColorRGBA32>& colours)
{
    // Levels are packed without gaps, largest first. Size 16 with five colours gives 256 + 64 + 16
    // + 4 + 1 = 341 texels, or 1364 bytes.
    std::vector<uint8_t> data;
    for (const ColorRGBA32& c : colours)
    {
        for (int i = 0; i < size * size; i++)
            data.insert(data.end(), {c.r, c.g, c.b, c.a});
        // The floor of 1 keeps surplus colours as further 1x1 levels instead of empty ones.
        size = std::max(size / 2, 1);
    }
    return data;
}

::testing::AssertionResult Near(const ColorRGBA32& seen, const ColorRGBA32& want)
{
    // Widening to int also makes the failure text print numbers, where 8-bit values would be
    // streamed as characters.
    const int a[4] = {seen.r, seen.g, seen.b, seen.a}, b[4] = {want.r, want.g, want.b, want.a};
    // Each channel may be off by 2 to allow for rounding on the way through the framebuffer: 253
    // passes for 255, 252 does not.
    for (int i = 0; i < 4; i++)
        if (std::abs(a[i] - b[i]) > 2)
            return ::testing::AssertionFailure() << "(" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3]
                                                 << ") instead of (" << b[0] << ", " << b[1] << ", " << b[2] << ", "
                                                 << b[3] << ")";
    return ::testing::AssertionSuccess();
}
} // namespace

TEST_F(TexturesGLESTest, TheFormatTableAndItsFallbacks)
{
    struct Case
    {
        TextureFormat format;
        TextureFormat upload;
        bool decompress;
    };
    GraphicsCaps& caps = GetGraphicsCaps();
    // Both answers are fixed by hand, so the expected rows for PVRTC and ETC do not depend on what
    // the driver reports.
    caps.supportsTextureFormat[kTexFormatPVRTC_RGB4] = false;
    caps.supportsTextureFormat[kTexFormatETC_RGB4] = true;
    // Three outcomes are covered: formats kept as they are (RGB565, ETC), formats converted to a
    // neighbour (ARGB32 to RGBA32), and compressed ones decoded to RGBA32. ARGBFloat also ends as
    // RGBA32, but decompress stays false because its source is not compressed.
    const Case cases[] = {
        {kTexFormatARGB32, kTexFormatRGBA32, false},     {kTexFormatRGB24Alt, kTexFormatRGB24, false},
        {kTexFormatAlpha16, kTexFormatAlpha8, false},    {kTexFormatRGB565, kTexFormatRGB565, false},
        {kTexFormatPVRTC_RGB4, kTexFormatRGBA32, true},  {kTexFormatETC_RGB4, kTexFormatETC_RGB4, false},
        {kTexFormatATC_RGBA8, kTexFormatRGBA32, true},   {kTexFormatARGBFloat, kTexFormatRGBA32, false},
    };
    for (const Case& c : cases)
    {
        bool compressed = false, decompress = false;
        // Output is captured per format, so a warning is tied to the row that caused it.
        testing::internal::CaptureStdout();
        EXPECT_EQ(GetUploadFormatGLES(c.format, compressed, decompress), c.upload) << c.format;
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(decompress, c.decompress) << c.format;
        // The flag describes the format that is uploaded, not the source: PVRTC decoded to RGBA32
        // reports false, and only ETC, kept as it is, reports true.
        EXPECT_EQ(compressed, c.format == kTexFormatETC_RGB4) << c.format;
        if (c.format == kTexFormatPVRTC_RGB4)
        {
            EXPECT_EQ(printed, "WARNING: PVRTC texture format is not supported, decompressing texture\n");
        }
    }
    unsigned internal = 0, format = 0, type = 0;
    ASSERT_TRUE(GetGLFormatGLES(kTexFormatARGB4444, internal, format, type));
    EXPECT_EQ(type, static_cast<unsigned>(GL_UNSIGNED_SHORT_4_4_4_4));
    // ARGB32 has no GL description of its own; it must first be mapped to RGBA32 by
    // GetUploadFormatGLES.
    EXPECT_FALSE(GetGLFormatGLES(kTexFormatARGB32, internal, format, type));
    ASSERT_TRUE(GetGLFormatGLES(kTexFormatETC_RGB4, internal, format, type));
    EXPECT_EQ(internal, static_cast<unsigned>(GL_ETC1_RGB8_OES));
    // A compressed upload passes GL an internal format only, so there is no pixel format to give.
    EXPECT_EQ(format, 0u);
}

TEST_F(TexturesGLESTest, ARGB4444MovesAlphaToTheLowNibble)
{
    // GL's 4_4_4_4 layout has red in the top nibble and alpha in the lowest. Rotated left by four
    // bits, 0xF00F becomes 0x00FF, opaque blue; uploaded unchanged it would show as opaque red.
    const uint16_t texel = 0xF00F; // alpha 15, blue 15
    std::vector<uint8_t> data(4 * 2);
    for (int i = 0; i < 4; i++)
        std::memcpy(data.data() + i * 2, &texel, 2);
    const TextureID texture = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(texture, kTexDim2D, data.data(), 2, 2, kTexFormatARGB4444, 1, 0, 0, 0);
    EXPECT_TRUE(Near(Sample(texture, false), ColorRGBA32(0, 0, 255, 255)));
}

TEST_F(TexturesGLESTest, SkippedAndOversizeLevelsLeaveGLLevelZeroDefined)
{
    // One colour per level, so a sampled colour names its source level: red 16x16, green 8x8, blue
    // 4x4, yellow 2x2, cyan 1x1.
    const std::vector<ColorRGBA32> colours = {ColorRGBA32(255, 0, 0, 255), ColorRGBA32(0, 255, 0, 255),
                                              ColorRGBA32(0, 0, 255, 255), ColorRGBA32(255, 255, 0, 255),
                                              ColorRGBA32(0, 255, 255, 255)};
    // 5 levels (16 to 1) with 2 to skip: GL levels 0-2 from source levels 2-4 make a complete texture.
    const std::vector<uint8_t> chain = ColouredMipChain(16, colours);
    const TextureID skipped = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(skipped, kTexDim2D, chain.data(), 16, 16, kTexFormatRGBA32, 5, 0, 2, 0);
    EXPECT_TRUE(Near(Sample(skipped, true), colours[2])) << "GL level 0 is source level 2";
    EXPECT_TRUE(Near(Sample(skipped, true, 1), colours[4])) << "a 1x1 view reads GL level 2, source level 4";

    // A base level above the largest size counts as skipped too.
    GetGraphicsCaps().maxTextureSize = 8;
    const TextureID oversize = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(oversize, kTexDim2D, chain.data(), 16, 16, kTexFormatRGBA32, 5, 0, 0, 0);
    // With a limit of 8 the 16x16 level is dropped and the 8x8 one, green, becomes GL level 0,
    // followed by source levels 2 to 4.
    EXPECT_TRUE(Near(Sample(oversize, true), colours[1]));
    // Eight texels in one pixel ask for level log2(8) = 3, the last of the four that remain.
    EXPECT_TRUE(Near(Sample(oversize, true, 1), colours[4]));
}

TEST_F(TexturesGLESTest, CompressedFormatsTheGLLacksAreDecodedWithOneWarningPerUpload)
{
    // Switching the format off forces the decoding path even where the driver could take PVRTC.
    GetGraphicsCaps().supportsTextureFormat[kTexFormatPVRTC_RGBA4] = false;
    // 8x8 PVRTC 4 bpp with its 4x4, 2x2 and 1x1 levels (each at least one 8x8 block image, 32 bytes).
    std::vector<uint8_t> data(32 * 4, 0);
    const TextureID texture = m_Device->CreateTextureID();
    // GL hands out recorded errors one per call, so the loop empties them all; the check after the
    // upload then speaks for that upload alone.
    while (glGetError() != GL_NO_ERROR)
    {
    }
    testing::internal::CaptureStdout();
    LogCapture log;
    m_Device->UploadTexture2D(texture, kTexDim2D, data.data(), 8, 8, kTexFormatPVRTC_RGBA4, 4, 0, 0, 0);
    const std::string printed = testing::internal::GetCapturedStdout();
    // Comparing the whole output shows that four decoded levels still give a single line, and the
    // empty log shows that it goes to standard output only.
    EXPECT_EQ(printed, "WARNING: PVRTC texture format is not supported, decompressing texture\n");
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << "every level went up as RGBA32 of its own size";
    EXPECT_TRUE(m_Device->IsTextureIDValid(texture));

    LogCapture dimension;
    m_Device->UploadTexture2D(texture, kTexDimCube, data.data(), 8, 8, kTexFormatRGBA32, 1, 0, 0, 0);
    EXPECT_TRUE(dimension.Contains("Incorrect texture dimension! (dimension = 4)"));
    LogCapture cube;
    // The 1.x device answers both calls with a logged message, and one capture spans the two.
    m_Device->UploadTextureCube(texture, data.data(), 16, 2, kTexFormatRGBA32, 1);
    m_Device->UploadTexture3D(texture, data.data(), 2, 2, 2, kTexFormatRGBA32, 1, 0);
    EXPECT_TRUE(cube.Contains("Cube textures are not supported by OpenGLES!"));
    EXPECT_TRUE(cube.Contains("3D textures are not supported by OpenGLES!"));
}

TEST_F(TexturesGLESTest, SubRectanglesConvertToTheUploadFormat)
{
    std::vector<uint8_t> base(4 * 4 * 4, 0);
    const TextureID texture = m_Device->CreateTextureID();
    // The full upload comes first because a sub-rectangle can only replace texels of a level that
    // already has storage. Its zeros cannot be confused with the colour expected later.
    m_Device->UploadTexture2D(texture, kTexDim2D, base.data(), 4, 4, kTexFormatRGBA32, 1, 0, 0, 0);
    // ARGB32 (alpha first) over the whole texture goes up as RGBA32.
    std::vector<uint8_t> argb;
    for (int i = 0; i < 16; i++)
        argb.insert(argb.end(), {255, 10, 200, 30});
    m_Device->UploadTextureSubData2D(texture, argb.data(), 0, 0, 0, 4, 4, kTexFormatARGB32);
    // The bytes 255, 10, 200, 30 are alpha, red, green, blue. Copied without reordering they would
    // read as red 255 with alpha 30.
    EXPECT_TRUE(Near(Sample(texture, false), ColorRGBA32(10, 200, 30, 255)));
}

TEST_F(TexturesGLESTest, ReadbackIntoImagesClipsNegativeDestinations)
{
    const float green[4] = {0, 1, 0, 1};
    m_Device->Clear(kGfxClearColor, green, 1.0F, 0);
    // The filler 7 can't come from a clear to 0 and 255, so any byte still holding 7 was not
    // written.
    std::vector<uint8_t> pixels(4 * 4 * 4, 7);
    ImageReference rgba(4, 4, 16, kTexFormatRGBA32, pixels.data());
    // The 4x4 block lands on columns -2 to 1 and rows -1 to 2, so its first two columns and first
    // row fall outside the image and are dropped.
    ASSERT_TRUE(m_Device->ReadbackImage(rgba, 0, 0, 4, 4, -2, -1));
    // Columns 0-1 of rows 0-2 were written; nothing before the image.
    EXPECT_EQ(pixels[1], 255);
    // Green of column 1 in row 2, the far corner of the written part; the next check looks one row
    // further.
    EXPECT_EQ(pixels[(2 * 4 + 1) * 4 + 1], 255);
    EXPECT_EQ(pixels[(3 * 4 + 0) * 4 + 1], 7);
    EXPECT_EQ(pixels[2 * 4 + 1], 7) << "column 2 of row 0 stays";

    std::vector<uint8_t> rgb(4 * 4 * 3, 0);
    ImageReference rgbImage(4, 4, 12, kTexFormatRGB24, rgb.data());
    // The framebuffer's four components are reduced to three bytes per pixel here, in rows of 12
    // bytes.
    ASSERT_TRUE(m_Device->ReadbackImage(rgbImage, 0, 0, 4, 4, 0, 0));
    EXPECT_EQ(rgb[1], 255);
    EXPECT_EQ(rgb[0], 0);
    std::vector<uint8_t> floats(4 * 4 * 16, 0);
    ImageReference floatImage(4, 4, 64, kTexFormatARGBFloat, floats.data());
    // A float image is refused with false rather than converted.
    EXPECT_FALSE(m_Device->ReadbackImage(floatImage, 0, 0, 4, 4, 0, 0));
}

TEST_F(TexturesGLESTest, ColourAndDepthSurfacesRenderIntoTheTextureAndRegenerateItsMips)
{
    GetGraphicsCaps().hasRenderTextureMipMaps = true;
    int colorBytes = 0, depthBytes = 0;
    const TextureID target = m_Device->CreateTextureID();
    RenderSurface* color =
        m_Device->CreateRenderColorSurface(target, 8, 8, kRTFormatARGB32, true, false, true, colorBytes);
    RenderSurface* depth =
        m_Device->CreateRenderDepthSurface(0, 8, 8, kDepthFormat16, true, false, depthBytes);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    EXPECT_TRUE(color->mipmap);
    // The mip chain is counted as one third more: 256 + 85 = 341 bytes, with the division rounding
    // down.
    EXPECT_EQ(colorBytes, 8 * 8 * 4 + 8 * 8 * 4 / 3);
    EXPECT_EQ(depthBytes, 8 * 8 * 2);
    // The framebuffer object exists once the surfaces are made, before either is set as the
    // target.
    EXPECT_NE(m_Device->GetState().framebuffer, 0u);

    // The result tells whether the target changed, which is why the identical second call returns
    // false.
    EXPECT_TRUE(m_Device->SetRenderTarget(color, depth, -1));
    EXPECT_FALSE(m_Device->SetRenderTarget(color, depth, -1)) << "the same target again";
    m_Device->SetViewport(0, 0, 8, 8);
    const float red[4] = {1, 0, 0, 1};
    m_Device->Clear(kGfxClearColor | kGfxClearDepth, red, 1.0F, 0);
    uint8_t pixel[4] = {};
    m_Device->ReadPixelsRGBA32(3, 3, 1, 1, pixel);
    EXPECT_EQ(pixel[0], 255) << "the clear went into the render texture";

    // Back to the back buffer: the texture's mip chain is regenerated from the red level 0, so a
    // 1x1 view reading its smallest level sees red.
    EXPECT_TRUE(m_Device->SetRenderTarget(nullptr, nullptr, -1));
    // Drawing touched level 0 only, so red in the 1x1 level can come only from the regeneration.
    EXPECT_TRUE(Near(Sample(target, true, 1), ColorRGBA32(255, 0, 0, 255)));

    // Surfaces that cannot be made: none, and no bytes.
    int bytes = 99;
    // The 99 put in beforehand makes the 0 below proof that a failed creation writes the count.
    EXPECT_EQ(m_Device->CreateRenderColorSurface(1, 8, 8, kRTFormatARGB32, true, true, false, bytes), nullptr);
    EXPECT_EQ(bytes, 0);
    EXPECT_EQ(m_Device->CreateRenderColorSurface(1, 8, 8, kRTFormatDepth, true, false, false, bytes), nullptr);
    // Without support for sizes that are not powers of two, 6x6 is refused for colour and depth
    // alike.
    GetGraphicsCaps().npot = 0;
    EXPECT_EQ(m_Device->CreateRenderColorSurface(1, 6, 6, kRTFormatARGB32, false, false, false, bytes), nullptr);
    EXPECT_EQ(m_Device->CreateRenderDepthSurface(0, 6, 6, kDepthFormat16, false, false, bytes), nullptr);

    // Destroying takes the byte count that creation reported, so the statistics return to 0, and
    // it clears the caller's pointer.
    m_Device->DestroyRenderSurface(color, colorBytes);
    m_Device->DestroyRenderSurface(depth, depthBytes);
    EXPECT_EQ(color, nullptr);
    EXPECT_EQ(m_Device->GetFrameStats().renderTextureBytes, 0);
}

TEST_F(TexturesGLESTest, DestroyingTheBoundDepthSurfaceWarnsOnceAndReturnsToTheBackBuffer)
{
    // The binding is asked for rather than assumed to be 0, and the starting -1 is no value GL
    // would report.
    GLint backBuffer = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &backBuffer);
    int colorBytes = 0, depthBytes = 0;
    RenderSurface* color = m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 8, 8, kRTFormatARGB32, true,
                                                              false, false, colorBytes);
    RenderSurface* depth = m_Device->CreateRenderDepthSurface(0, 8, 8, kDepthFormat24, true, false, depthBytes);
    ASSERT_NE(depth, nullptr);
    // Without 24-bit depth the surface falls back to 16 bits: 128 bytes instead of 256.
    EXPECT_EQ(depthBytes, 8 * 8 * (GetGraphicsCaps().gles.hasDepth24 ? 4 : 2));
    ASSERT_TRUE(m_Device->SetRenderTarget(color, depth, -1));
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(m_Device->GetState().framebuffer));

    LogCapture log;
    // Depth goes first, while it is still bound. That switches to the back buffer, so the colour
    // surface is no longer active when it is destroyed and adds no second warning.
    m_Device->DestroyRenderSurface(depth, depthBytes);
    EXPECT_EQ(log.Messages(),
              std::vector<std::string>{"RenderTexture warning: Destroying active render texture. Switching to main context."});
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(bound, backBuffer);
    // The active pointer must be cleared along with the surface, or it would keep pointing at a
    // destroyed one.
    EXPECT_EQ(m_Device->GetActiveRenderDepthSurface(), nullptr);
    // Leaving the render texture, InvalidateState dropped the framebuffer object and deleted it.
    EXPECT_EQ(m_Device->GetState().framebuffer, 0u);
    m_Device->DestroyRenderSurface(color, colorBytes);
    EXPECT_EQ(log.Entries().size(), 1u);
}
