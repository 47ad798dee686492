// Texture uploads and render surfaces of the OpenGL ES 2.0 device on a headless context: the format
// that goes up (read back through a framebuffer), decompression and its warnings, mip levels and
// their skipping, and render targets.
#include "Platform/Device/GLFramebuffer.h"
#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Graphics/Image/TextureDecompression.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
// The tests change the global capabilities to force certain upload paths. The fixture saves them
// once the device exists and puts them back before it is destroyed, so no override reaches the
// next test.
class GLES20TextureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeGlobalHeadlessGfxDevice(16, 16));
        m_Device = static_cast<GfxDeviceGLES20*>(&GetGfxDevice());
        m_SavedCaps = GetGraphicsCaps();
    }
    void TearDown() override
    {
        GetGraphicsCaps() = m_SavedCaps;
        DestroyGlobalHeadlessGfxDevice();
    }

    // The RGBA8 pixels of a texture level, read through a framebuffer it is attached to; empty when
    // the level cannot be attached.
    std::vector<uint8_t> ReadLevel(TextureID texture, int level, int width, int height)
    {
        // The device remembers which framebuffer it has bound. This helper calls GL directly, so
        // it must restore the old binding, or that memory would no longer match GL.
        GLint previous = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
        GLuint framebuffer = 0;
        glGenFramebuffers(1, &framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, static_cast<GLuint>(texture), level);
        std::vector<uint8_t> pixels;
        // An incomplete framebuffer cannot be read, so the result stays empty. Callers that index
        // into the pixels check the size first.
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE)
        {
            pixels.assign(static_cast<size_t>(width) * height * 4, 0);
            // Rows are packed without padding, as the buffer size assumes. With an alignment of 8,
            // for example, the 4-byte rows of a one-pixel-wide level would be padded to 8 and
            // overrun the buffer.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        }
        glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
        glDeleteFramebuffers(1, &framebuffer);
        return pixels;
    }

    // Pixels 0, 1, 2 ... as RGBA32 levels of a chain from `size` down, each pixel's bytes (level, i, i, 255).
    static std::vector<uint8_t> MipChain(int size, int levels)
    {
        // For size 16 and 5 levels the sides are 16, 8, 4, 2 and 1, with red values 0, 40, 80, 120
        // and 160, so the red byte tells which level a pixel came from. The bytes would wrap for
        // sides above 16, where the pixel number passes 255, or for more than 7 levels.
        std::vector<uint8_t> data;
        for (int level = 0; level < levels; level++, size = std::max(size / 2, 1))
            for (int i = 0; i < size * size; i++)
                data.insert(data.end(), {static_cast<uint8_t>(level * 40), static_cast<uint8_t>(i), static_cast<uint8_t>(i), 255});
        return data;
    }

    // A borrowed pointer to the global device, valid between SetUp and TearDown.
    GfxDeviceGLES20* m_Device = nullptr;
    GraphicsCaps m_SavedCaps;
};
} // namespace

TEST_F(GLES20TextureTest, PVRTCWithoutTheExtensionDecompressesToRGBA32WithOneWarning)
{
    // Clearing the flag forces the decompression path even where the driver supports the format.
    GetGraphicsCaps().supportsTextureFormat[kTexFormatPVRTC_RGB4] = false;
    std::vector<uint8_t> data(CalculateImageSize(8, 8, kTexFormatPVRTC_RGB4));
    // A varied pattern (11, 48, 85 and so on, wrapping at 256), so misplaced or repeated blocks
    // would show in the decoded picture.
    for (size_t i = 0; i < data.size(); i++)
        data[i] = static_cast<uint8_t>(i * 37 + 11);
    const TextureID texture = m_Device->CreateTextureID();
    // Capture covers the upload alone, so the warning found must come from it.
    testing::internal::CaptureStdout();
    m_Device->UploadTexture2D(texture, kTexDim2D, data.data(), 8, 8, kTexFormatPVRTC_RGB4, 1, 0, 0, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string warning = "WARNING: PVRTC texture format is not supported, decompressing texture\n";
    ASSERT_NE(out.find(warning), std::string::npos) << out;
    // Searching again from one character past the first hit must find nothing.
    EXPECT_EQ(out.find(warning, out.find(warning) + 1), std::string::npos) << "once per upload";
    std::vector<uint8_t> expected(8 * 8 * 4);
    // The expected pixels come from the same decoder the test calls directly. What is checked is
    // that its output reaches the texture unchanged, not that the decoding itself is right.
    ASSERT_TRUE(DecompressTextureFormat(kTexFormatPVRTC_RGB4, 8, 8, data.data(), 8, 8, expected.data()));
    EXPECT_EQ(ReadLevel(texture, 0, 8, 8), expected);
}

TEST_F(GLES20TextureTest, DecodedDXT5GoesUpAsTheDecoderWroteIt)
{
    // As with PVRTC above, the cleared flag selects decompression whatever the driver offers.
    GetGraphicsCaps().supportsTextureFormat[kTexFormatDXT5] = false;
    const uint8_t block[16] = {200, 40, 0x24, 0x92, 0x49, 0x24, 0x92, 0x49, 0x00, 0xF8, 0xE0, 0x07, 0x1B, 0x1B, 0x1B, 0x1B};
    const TextureID texture = m_Device->CreateTextureID();
    testing::internal::CaptureStdout();
    m_Device->UploadTexture2D(texture, kTexDim2D, block, 4, 4, kTexFormatDXT5, 1, 0, 0, 0);
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("WARNING: DXT texture format is not supported, decompressing texture\n"), std::string::npos);
    // The decoder already writes RGBA order, so no channel swap may be reported. A swap would also
    // exchange red and blue in the comparison below.
    EXPECT_EQ(out.find("swapping DXT channels"), std::string::npos);
    std::vector<uint8_t> expected(4 * 4 * 4);
    ASSERT_TRUE(DecompressTextureFormat(kTexFormatDXT5, 4, 4, block, 4, 4, expected.data()));
    EXPECT_EQ(ReadLevel(texture, 0, 4, 4), expected) << "red, green, blue, alpha in the decoder's order";
}

TEST_F(GLES20TextureTest, UndecodableATCUploadsTheFillColour)
{
    // No capability is overridden here, so the test depends on the context reporting ATC as
    // unsupported.
    std::vector<uint8_t> data(CalculateImageSize(4, 4, kTexFormatATC_RGB4), 0x5A);
    const TextureID texture = m_Device->CreateTextureID();
    testing::internal::CaptureStdout();
    m_Device->UploadTexture2D(texture, kTexDim2D, data.data(), 4, 4, kTexFormatATC_RGB4, 1, 0, 0, 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("WARNING: ATC texture format is not supported"),
              std::string::npos);
    const std::vector<uint8_t> pixels = ReadLevel(texture, 0, 4, 4);
    ASSERT_EQ(pixels.size(), 64u);
    // With no decoder for the format, every one of the 16 pixels must hold the fill colour instead
    // of undefined memory.
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(0, std::memcmp(&pixels[i * 4], kUndecodedTexturePixel, 4)) << "pixel " << i;
}

TEST_F(GLES20TextureTest, FormatConversions)
{
    // ARGB4444 alpha 0xF, red 0x8, green 0x4, blue 0x2 goes up as RGBA4444 after the rotation.
    const uint16_t argb4444[1] = {0xF842};
    // ARGB32 (alpha first) and Alpha16 (its high byte) are converted.
    const uint8_t argb32[4] = {255, 10, 20, 30};
    // In little-endian order this is 0x9934, so the high byte is 0x99.
    const uint8_t alpha16[2] = {0x34, 0x99};
    // Each 4-bit channel widens to 8 bits by repeating its digit: 0x8 reads back as 0x88 and 0xF
    // as 0xFF. With a tolerance of 0 the comparison is exact.
    const struct
    {
        TextureFormat format;
        const void* data;
        uint8_t expected[4];
        int tolerance;
    } cases[] = {
        {kTexFormatARGB4444, argb4444, {0x88, 0x44, 0x22, 0xFF}, 0},
        {kTexFormatARGB32, argb32, {10, 20, 30, 255}, 0},
    };
    for (const auto& c : cases)
    {
        const TextureID texture = m_Device->CreateTextureID();
        m_Device->UploadTexture2D(texture, kTexDim2D, static_cast<const uint8_t*>(c.data), 1, 1, c.format, 1, 0, 0, 0);
        const std::vector<uint8_t> pixels = ReadLevel(texture, 0, 1, 1);
        ASSERT_EQ(pixels.size(), 4u) << c.format;
        for (int i = 0; i < 4; i++)
            EXPECT_NEAR(pixels[i], c.expected[i], c.tolerance) << "format " << c.format << " channel " << i;
    }
    // Alpha8 is not colour-renderable; the upload is checked by what it does not report.
    LogCapture log;
    const TextureID alpha = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(alpha, kTexDim2D, alpha16, 1, 1, kTexFormatAlpha16, 1, 0, 0, 0);
    // An invalid combination of format and type would leave a GL error behind, and a failed
    // conversion could be logged, so both must stay quiet.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(log.Count(), 0u);
}

TEST_F(GLES20TextureTest, SkippedAndOversizeLevelsLeaveGLLevelZeroDefined)
{
    const std::vector<uint8_t> chain = MipChain(16, 5);
    const TextureID skipped = m_Device->CreateTextureID();
    // Two levels are skipped, 16 to 8 to 4, so GL level 0 is 4x4 and its red byte is 2 * 40 = 80.
    // The last pixel, number 15, is checked as well to show that the level arrived whole.
    m_Device->UploadTexture2D(skipped, kTexDim2D, chain.data(), 16, 16, kTexFormatRGBA32, 5, 0, 2, 0);
    std::vector<uint8_t> level = ReadLevel(skipped, 0, 4, 4);
    ASSERT_EQ(level.size(), 64u);
    EXPECT_EQ(level[0], 80) << "GL level 0 is source level 2";
    EXPECT_EQ(level[15 * 4 + 1], 15);

    // Lowered only after the first upload, so that one is not affected. No skip is requested this
    // time: the 16x16 level exceeds the limit of 8 and is dropped by the device, which leaves the
    // 8x8 level with red 40.
    GetGraphicsCaps().maxTextureSize = 8;
    const TextureID oversize = m_Device->CreateTextureID();
    m_Device->UploadTexture2D(oversize, kTexDim2D, chain.data(), 16, 16, kTexFormatRGBA32, 5, 0, 0, 0);
    level = ReadLevel(oversize, 0, 8, 8);
    ASSERT_EQ(level.size(), 256u);
    EXPECT_EQ(level[0], 40) << "the 16x16 level is skipped and the 8x8 one becomes level 0";
}

TEST_F(GLES20TextureTest, SubRectangleAndWrongDimension)
{
    const TextureID texture = m_Device->CreateTextureID();
    const std::vector<uint8_t> black(4 * 4 * 4, 0);
    m_Device->UploadTexture2D(texture, kTexDim2D, black.data(), 4, 4, kTexFormatRGBA32, 1, 0, 0, 0);
    const uint8_t argb[4] = {255, 1, 2, 3};
    // Writes a single pixel at x 2, y 1. The source is alpha first, so the rectangle path has to
    // convert the bytes just as a full upload does.
    m_Device->UploadTextureSubData2D(texture, argb, 0, 2, 1, 1, 1, kTexFormatARGB32);
    const std::vector<uint8_t> pixels = ReadLevel(texture, 0, 4, 4);
    ASSERT_EQ(pixels.size(), 64u);
    // Row 1, column 2 of a texture 4 pixels wide is pixel 6, so its bytes start at offset 24.
    const uint8_t* p = &pixels[(1 * 4 + 2) * 4];
    EXPECT_EQ(std::vector<uint8_t>(p, p + 4), (std::vector<uint8_t>{1, 2, 3, 255}));

    LogCapture log;
    // A cube dimension does not fit a 2D upload. The call must log the value it was given and go
    // no further than a message.
    m_Device->UploadTexture2D(texture, kTexDimCube, black.data(), 4, 4, kTexFormatRGBA32, 1, 0, 0, 0);
    EXPECT_TRUE(log.Contains("Incorrect texture dimension! (dimension = 4)"));
}

TEST_F(GLES20TextureTest, RenderTargetsAndTheirSurfaces)
{
    int colorBytes = 0, depthBytes = 0;
    const TextureID texture = m_Device->CreateTextureID();
    RenderSurface* color =
        m_Device->CreateRenderColorSurface(texture, 8, 8, kRTFormatARGB32, true, false, false, colorBytes);
    RenderSurface* depth = m_Device->CreateRenderDepthSurface(0, 8, 8, kDepthFormat16, true, false, depthBytes);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    // The sizes come back through the reference argument: 8 * 8 * 4 = 256 for colour and 8 * 8 * 2
    // = 128 for 16-bit depth.
    EXPECT_EQ(colorBytes, 256);
    EXPECT_EQ(depthBytes, 128);
    EXPECT_TRUE(m_Device->SetRenderTarget(color, depth, -1));
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    // The count is taken right before the repeated call. Setting the same target again must return
    // false and reach GL not even once.
    const uint64_t before = GetGLCallCount();
    EXPECT_FALSE(m_Device->SetRenderTarget(color, depth, -1)) << "the same target twice";
    EXPECT_EQ(GetGLCallCount(), before);
    const float green[4] = {0, 1, 0, 1};
    m_Device->Clear(kGfxClearColor, green, 1.0F, 0);
    // Reads the texture itself, so the clear must have gone to the surface's texture and not to
    // the screen.
    EXPECT_EQ(ReadLevel(texture, 0, 1, 1), (std::vector<uint8_t>{0, 255, 0, 255}));

    // The depth-format colour surface is a 4-byte colour renderbuffer.
    int shadowBytes = 0;
    RenderSurface* shadow = m_Device->CreateRenderColorSurface(m_Device->CreateTextureID(), 4, 4, kRTFormatDepth, true,
                                                               false, false, shadowBytes);
    // Depth as a render texture format is optional, so the surface is checked only where the
    // capabilities report it. Its size is 4 * 4 * 4 = 64 bytes.
    if (GetGraphicsCaps().SupportsRenderTextureFormat(kRTFormatDepth))
    {
        ASSERT_NE(shadow, nullptr);
        EXPECT_NE(shadow->renderbuffer, 0u);
        EXPECT_EQ(shadowBytes, 64);
        m_Device->DestroyRenderSurface(shadow, shadowBytes);
    }

    // Destroying the active surface warns and returns to the back buffer; the framebuffer is freed with
    // the state it belonged to.
    LogCapture log;
    // The colour surface is still bound as the target here, which is what triggers the warning and
    // the switch. The depth surface is destroyed afterwards, when it is no longer in use.
    m_Device->DestroyRenderSurface(color, colorBytes);
    EXPECT_TRUE(log.Contains("RenderTexture warning: Destroying active render texture. Switching to main context."));
    EXPECT_EQ(m_Device->GetActiveRenderColorSurface(), nullptr);
    EXPECT_EQ(m_Device->GetState().framebuffer, 0u);
    m_Device->DestroyRenderSurface(depth, depthBytes);
    // The byte counter returns to 0 only if each destroy call subtracts what its create call
    // added, which is why the sizes are passed back.
    EXPECT_EQ(m_Device->GetFrameStats().renderTextureBytes, 0);
}

// The shell makes a new framebuffer for the screen when the view turns or is resized; a return from
// a render texture afterwards lands on the new one (not on the name the first render target saw,
// which by then is gone or another object), so the screen still draws.
TEST_F(GLES20TextureTest, ReturningFromARenderTextureFindsTheScreensFramebufferMadeAfresh)
{
    int colorBytes = 0, depthBytes = 0;
    const TextureID texture = m_Device->CreateTextureID();
    RenderSurface* color =
        m_Device->CreateRenderColorSurface(texture, 8, 8, kRTFormatARGB32, true, false, false, colorBytes);
    RenderSurface* depth = m_Device->CreateRenderDepthSurface(0, 8, 8, kDepthFormat16, true, false, depthBytes);
    ASSERT_NE(color, nullptr);
    ASSERT_NE(depth, nullptr);
    // A first trip to the render texture and back lets the device see the original screen
    // framebuffer, so a name remembered from then would be stale later.
    ASSERT_TRUE(m_Device->SetRenderTarget(color, depth, -1));
    ASSERT_TRUE(m_Device->SetRenderTarget(nullptr, nullptr, -1));

    // The screen's framebuffer made again, its old name taken by another object meanwhile.
    const GLFramebufferRecord before = GetGLFramebufferRecord();
    // The record was copied before this call because its formats are needed to build the new
    // framebuffer and its name to compare against.
    DestroyGLFramebuffer();
    GLuint squatter = 0;
    // GL may hand out a freed name again. Taking one now makes it likely that the new screen
    // framebuffer gets a different name, and the assertion below stops the test if it does not.
    glGenFramebuffers(1, &squatter);
    GLViewDescription view;
    view.width = 12;
    view.height = 10;
    ASSERT_TRUE(CreateGLFramebuffer(view, before.colorFormat, before.depthFormat, 0));
    const GLuint screen = GetGLFramebufferRecord().framebuffer;
    ASSERT_NE(screen, before.framebuffer);

    // The second trip is the one under test: returning must look up the current screen
    // framebuffer.
    ASSERT_TRUE(m_Device->SetRenderTarget(color, depth, -1));
    ASSERT_TRUE(m_Device->SetRenderTarget(nullptr, nullptr, -1));
    GLint bound = 0;
    // Asks GL itself, since the device's own record could be wrong in the same way as the binding.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), screen);
    EXPECT_EQ(glCheckFramebufferStatus(GL_FRAMEBUFFER), static_cast<GLenum>(GL_FRAMEBUFFER_COMPLETE));
    m_Device->SetViewport(0, 0, 12, 10);
    const float green[4] = {0, 1, 0, 1};
    m_Device->Clear(kGfxClearColor, green, 1.0F, 0);
    // Starts as zero, so a read that fails shows up as missing green. The point (5, 5) lies inside
    // the new 12x10 screen.
    uint8_t pixel[4] = {0, 0, 0, 0};
    glReadPixels(5, 5, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[0], 0);

    glDeleteFramebuffers(1, &squatter);
    m_Device->DestroyRenderSurface(color, colorBytes);
    m_Device->DestroyRenderSurface(depth, depthBytes);
}
