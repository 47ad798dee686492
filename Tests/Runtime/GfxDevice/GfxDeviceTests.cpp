// The OpenGL ES devices on a headless context: clear and read-back, the present route; the capability
// record their factories' probes fill.
#include "Platform/Device/GLContext.h"
#include "Platform/Device/PlatformPresent.h"
#include "Platform/Device/ShellGL.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Support/HeadlessGfxDevice.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Draws with real OpenGL ES devices off screen and checks the pixels, the present route and the
// global capability record. Drawing cases build the global device through the headless helper,
// reach it by GetGfxDevice and read the result back. The device, context, forbidden version and
// present function are process-wide, so a HeadlessCleanup at the top of a case puts them back. The
// capability record is not put back: cases that check a probe assign a fresh GraphicsCaps before
// they make a device.
void MakeHeadlessDevice(int width, int height)
{
    // A failed ASSERT returns without a value, so the helper has to be void, and the return leaves
    // this helper rather than the calling case.
    ASSERT_TRUE(MakeGlobalHeadlessGfxDevice(width, height));
    // With version 2 forbidden the same call yields a 1.x device, so the kind is checked before a
    // case relies on ES 2.0 results.
    ASSERT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererOpenGLES20);
}

// The lambda that counts captures nothing, so the count lives out here; the case zeroes it first
// because the value outlives the case.
int gPresents = 0;

// Held by every case that makes a device or a context: at the case's end (or its first fatal
// failure) no device, no context, no forbidden version and no present function is left behind, so
// the next case of the program makes its own context of the version it asks for.
struct HeadlessCleanup
{
    ~HeadlessCleanup()
    {
        // Also runs after cases that already destroyed their device or context, so it has to
        // accept finding nothing left.
        DestroyGlobalHeadlessGfxDevice();
        // Zero forbids nothing. This matters when a case stops between its own two calls, for
        // example because creating the 1.x device failed.
        SetForbiddenGLVersionsForTests(0);
        SetPlatformPresentFunction(nullptr);
    }
};
} // namespace

TEST(GfxDeviceGLES20, ClearThenReadBackGivesTheClearColour)
{
    HeadlessCleanup cleanup;
    MakeHeadlessDevice(8, 4);
    GfxDevice& device = GetGfxDevice();
    EXPECT_TRUE(device.IsValidState());
    const float color[4] = {1.0F, 0.5F, 0.0F, 1.0F};
    device.Clear(kGfxClearAll, color, 1.0F, 0);
    device.FinishRendering();
    // Four bytes per pixel: 8 * 4 pixels need 128 bytes.
    std::vector<uint8_t> pixels(8 * 4 * 4, 0);
    ASSERT_TRUE(device.ReadPixelsRGBA32(0, 0, 8, 4, pixels.data()));
    EXPECT_EQ(pixels[0], 255);
    // 0.5 scales to 127.5, which a driver may store as 127 or 128, hence the tolerance of 1.
    EXPECT_NEAR(pixels[1], 128, 1);
    EXPECT_EQ(pixels[2], 0);
    EXPECT_EQ(pixels[3], 255);
    // An empty rectangle and a null destination are both refused by the return value, which
    // callers have to check.
    EXPECT_FALSE(device.ReadPixelsRGBA32(0, 0, 0, 4, pixels.data()));
    EXPECT_FALSE(device.ReadPixelsRGBA32(0, 0, 8, 4, nullptr));
    DestroyGfxDevice();
}

TEST(GfxDeviceGLES, OpenGLES11ContextClearsAndReadsBackToo)
{
    HeadlessCleanup cleanup;
    // Forbidding version 2 is what makes the headless helper settle for a 1.x context.
    SetForbiddenGLVersionsForTests(2);
    ASSERT_TRUE(MakeGlobalHeadlessGfxDevice(4, 4));
    // The ban only matters while the context is being chosen, so it is lifted as soon as the
    // device exists.
    SetForbiddenGLVersionsForTests(0);
    GfxDevice& device = GetGfxDevice();
    ASSERT_EQ(device.GetRenderer(), kGfxRendererOpenGLES);
    const float color[4] = {0.0F, 1.0F, 0.0F, 1.0F};
    device.Clear(kGfxClearColor | kGfxClearDepth, color, 1.0F, 0);
    uint8_t pixel[4] = {};
    // One pixel inside the 4 by 4 target, so four bytes are enough.
    ASSERT_TRUE(device.ReadPixelsRGBA32(1, 1, 1, 1, pixel));
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    DestroyGfxDevice();
}

TEST(GfxDeviceGLES20, PresentGoesThroughThePlatformPresent)
{
    HeadlessCleanup cleanup;
    gPresents = 0;
    SetPlatformPresentFunction([] { ++gPresents; });
    // Built directly and without a context, since only the call to the present function is under
    // test.
    GfxDeviceGLES20 device;
    device.PresentFrame();
    device.PresentFrame();
    EXPECT_EQ(gPresents, 2);
    SetPlatformPresentFunction(nullptr);
    // With no function set, presenting must still return normally; the count staying at 2 shows
    // the old function is no longer called.
    device.PresentFrame();
    EXPECT_EQ(gPresents, 2);
    GfxDeviceGLES es1;
    EXPECT_EQ(es1.GetRenderer(), kGfxRendererOpenGLES);
}

TEST(GraphicsCaps, DefaultsBeforeAnyDeviceAreConservative)
{
    // A local record, not the global one, so devices made by earlier cases cannot change the
    // result.
    const GraphicsCaps caps;
    EXPECT_EQ(caps.maxTextureSize, 256);
    EXPECT_EQ(caps.maxRenderTextureSize, 128);
    EXPECT_EQ(caps.shaderLevel, 5);
    EXPECT_FLOAT_EQ(caps.videoMemoryMB, 16.0F);
    EXPECT_TRUE(caps.rendererString.empty());
    // Neighbouring entries with opposite defaults, so a table shifted by one would show here.
    EXPECT_TRUE(caps.supportsTextureFormat[12]);
    EXPECT_FALSE(caps.supportsTextureFormat[13]);
    EXPECT_TRUE(caps.useRGBMLightmapPasses);
    // Only the default render-texture format; numbers outside the table are never supported.
    for (int format : {-1, 0, 1, 6, 8, 1000})
        EXPECT_FALSE(caps.SupportsRenderTextureFormat(format)) << format;
    EXPECT_TRUE(caps.SupportsRenderTextureFormat(7));
}

TEST(GraphicsCaps, OpenGLES20DeviceFillsTheRecordFromItsContext)
{
    HeadlessCleanup cleanup;
    // An earlier case may have filled the record; starting from the defaults makes the changed
    // values below the work of this probe.
    GetGraphicsCaps() = GraphicsCaps();
    ::testing::internal::CaptureStdout();
    // The probe prints while the device is being made, so the capture has to surround this call.
    MakeHeadlessDevice(8, 8);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    const GraphicsCaps& caps = GetGraphicsCaps();
    // The probe prints its four lines before the device prints its creation line.
    EXPECT_EQ(printed.rfind("Renderer: " + caps.rendererString + "\nVendor:   " + caps.vendorString + "\n", 0), 0u)
        << printed;
    // The leading newline requires the creation line to start a line of its own after other
    // output.
    EXPECT_NE(printed.find("\nCreating OpenGLES2.0 graphics device\n"), std::string::npos) << printed;
    EXPECT_FALSE(caps.rendererString.empty());
    EXPECT_FALSE(caps.vendorString.empty());
    EXPECT_FALSE(caps.driverVersionString.empty());
    EXPECT_EQ(caps.fixedVersionString, caps.driverVersionString);
    EXPECT_NE(caps.driverVersionString.find("OpenGL ES"), std::string::npos) << caps.driverVersionString;
    EXPECT_EQ(caps.shaderLevel, 30);
    EXPECT_FLOAT_EQ(caps.videoMemoryMB, 24.0F);
    EXPECT_EQ(caps.maxLights, 4);
    // The default is 256, so a value of 1024 or more cannot be a field the probe left alone.
    EXPECT_GE(caps.maxTextureSize, 1024) << "read from the driver, not the default";
    EXPECT_GT(caps.maxRenderTextureSize, 128);
    EXPECT_GE(caps.maxTexUnits, 1);
    EXPECT_LE(caps.maxTexUnits, 8);
    EXPECT_TRUE(caps.hasVertexPrograms);
    EXPECT_TRUE(caps.hasFragmentPrograms);
    EXPECT_TRUE(caps.hasRenderToTexture);
    EXPECT_TRUE(caps.gles20.hasGLSL);
    // ES 2.0 guarantees at least 8 vertex attributes, so this bound holds for any conforming
    // driver.
    EXPECT_GE(caps.gles20.maxAttributes, 8);
    EXPECT_GE(caps.npot, 1);
    EXPECT_FALSE(caps.supportsTextureFormat[5]);
    // Mesa offers S3TC and ETC1, neither PVRTC nor ATC.
    for (int format : {10, 11, 12, 34})
        EXPECT_TRUE(caps.supportsTextureFormat[format]) << format;
    for (int format : {30, 31, 32, 33, 35, 36})
        EXPECT_FALSE(caps.supportsTextureFormat[format]) << format;
    EXPECT_TRUE(caps.SupportsRenderTextureFormat(0));
    EXPECT_FALSE(caps.SupportsRenderTextureFormat(2));
    EXPECT_TRUE(caps.SupportsRenderTextureFormat(4)) << "RGB565 renders on every ES 2.0 driver";
    // Whether depth textures exist depends on the driver, so only the agreement of the flag and
    // format 1 is checked.
    EXPECT_EQ(caps.hasNativeDepthTexture, caps.SupportsRenderTextureFormat(1));
    EXPECT_FALSE(caps.useRGBMLightmapPasses);

    // The trial framebuffers leave the screen's framebuffer bound: clearing still reaches it.
    const float color[4] = {0.0F, 0.0F, 1.0F, 1.0F};
    GetGfxDevice().Clear(kGfxClearColor, color, 1.0F, 0);
    uint8_t pixel[4] = {};
    ASSERT_TRUE(GetGfxDevice().ReadPixelsRGBA32(0, 0, 1, 1, pixel));
    EXPECT_EQ(pixel[2], 255);
    DestroyGfxDevice();
}

TEST(GraphicsCaps, OpenGLES11DeviceProbesAsFixedFunction)
{
    HeadlessCleanup cleanup;
    GetGraphicsCaps() = GraphicsCaps();
    SetForbiddenGLVersionsForTests(2);
    ASSERT_TRUE(MakeGlobalHeadlessGfxDevice(4, 4));
    SetForbiddenGLVersionsForTests(0);
    const GraphicsCaps& caps = GetGraphicsCaps();
    EXPECT_FALSE(caps.rendererString.empty());
    // The default is 5 and the 2.0 probe gives 30, so 6 shows that the 1.x probe ran.
    EXPECT_EQ(caps.shaderLevel, 6);
    EXPECT_EQ(caps.maxLights, 8);
    EXPECT_EQ(caps.maxTexCoords, 2);
    EXPECT_GE(caps.maxTexUnits, 1);
    EXPECT_LE(caps.maxTexUnits, 8);
    EXPECT_FALSE(caps.hasVertexPrograms);
    EXPECT_TRUE(caps.hasBlendSquare);
    EXPECT_FALSE(caps.SupportsRenderTextureFormat(1));
    EXPECT_TRUE(caps.SupportsRenderTextureFormat(0));
    DestroyGfxDevice();
}

TEST(GraphicsCaps, TheFactoriesProbeAndTheDevicesThemselvesDoNot)
{
    HeadlessCleanup cleanup;
    GetGraphicsCaps() = GraphicsCaps();
    {
        // No context exists yet. Constructing both devices must leave the record at its defaults,
        // which the three checks after this block confirm.
        GfxDeviceGLES20 device;
        GfxDeviceGLES es1;
    }
    EXPECT_TRUE(GetGraphicsCaps().rendererString.empty());
    EXPECT_EQ(GetGraphicsCaps().shaderLevel, 5);
    EXPECT_EQ(GetGraphicsCaps().maxTextureSize, 256);

    // The headless helper is bypassed here: context and factory are called by hand, so the shader
    // level going from 5 to 30 can be put down to the factory.
    SetShellDisplayMode(kShellDisplayHeadless);
    ASSERT_TRUE(CreateGLContextOfVersion(2));
    std::unique_ptr<GfxDevice> device = CreateGfxDeviceGLES20();
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetRenderer(), kGfxRendererOpenGLES20);
    EXPECT_EQ(GetGraphicsCaps().shaderLevel, 30);
    // The device goes first, while the context it was made on still exists.
    device.reset();
    DestroyGLContext();
}
