// The OpenGL ES devices on a headless context: clear and read-back, the present route, frame
// statistics; screenshots written from the finished frame.
#include "Platform/Device/GLContext.h"
#include "Platform/Device/PlatformPresent.h"
#include "Platform/Device/ShellGL.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/Screenshot.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/PathNameUtility.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>
#include <vector>

namespace
{
struct PngInfo
{
    bool ok = false;
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> pixels; // rows top first
};

PngInfo ReadPng(const std::string& path)
{
    PngInfo info;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return info;
    info.width = static_cast<int>(image.width);
    info.height = static_cast<int>(image.height);
    info.channels = PNG_IMAGE_SAMPLE_CHANNELS(image.format);
    image.format = PNG_FORMAT_RGB;
    info.pixels.resize(PNG_IMAGE_SIZE(image));
    info.ok = png_image_finish_read(&image, nullptr, info.pixels.data(), 0, nullptr) != 0;
    return info;
}

std::string TestPath(const std::string& name)
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    return AppendPathName(binary ? binary : "/tmp", name + "-" + std::to_string(getpid()) + ".png");
}

void MakeHeadlessDevice(int width, int height)
{
    SetShellDisplayMode(kShellDisplayHeadless);
    SetShellSurfaceSize(width, height);
    ASSERT_TRUE(InitializeGfxDevice());
    ASSERT_EQ(GetGfxDevice().GetRenderer(), kGfxRendererOpenGLES20);
}

int gPresents = 0;
} // namespace

TEST(GfxDeviceGLES20, ClearThenReadBackGivesTheClearColour)
{
    MakeHeadlessDevice(8, 4);
    GfxDevice& device = GetGfxDevice();
    EXPECT_TRUE(device.IsValidState());
    const float color[4] = {1.0F, 0.5F, 0.0F, 1.0F};
    device.Clear(kGfxClearAll, color, 1.0F, 0);
    device.FinishRendering();
    std::vector<uint8_t> pixels(8 * 4 * 4, 0);
    ASSERT_TRUE(device.ReadPixelsRGBA32(0, 0, 8, 4, pixels.data()));
    EXPECT_EQ(pixels[0], 255);
    EXPECT_NEAR(pixels[1], 128, 1);
    EXPECT_EQ(pixels[2], 0);
    EXPECT_EQ(pixels[3], 255);
    EXPECT_FALSE(device.ReadPixelsRGBA32(0, 0, 0, 4, pixels.data()));
    EXPECT_FALSE(device.ReadPixelsRGBA32(0, 0, 8, 4, nullptr));
    DestroyGfxDevice();
}

TEST(GfxDeviceGLES, OpenGLES11ContextClearsAndReadsBackToo)
{
    SetShellDisplayMode(kShellDisplayHeadless);
    SetShellSurfaceSize(4, 4);
    SetForbiddenGLVersionsForTests(2);
    ASSERT_TRUE(InitializeGfxDevice());
    SetForbiddenGLVersionsForTests(0);
    GfxDevice& device = GetGfxDevice();
    ASSERT_EQ(device.GetRenderer(), kGfxRendererOpenGLES);
    const float color[4] = {0.0F, 1.0F, 0.0F, 1.0F};
    device.Clear(kGfxClearColor | kGfxClearDepth, color, 1.0F, 0);
    uint8_t pixel[4] = {};
    ASSERT_TRUE(device.ReadPixelsRGBA32(1, 1, 1, 1, pixel));
    EXPECT_EQ(pixel[0], 0);
    EXPECT_EQ(pixel[1], 255);
    DestroyGfxDevice();
}

TEST(GfxDeviceGLES20, PresentGoesThroughThePlatformPresent)
{
    gPresents = 0;
    SetPlatformPresentFunction([] { ++gPresents; });
    GfxDeviceGLES20 device;
    device.PresentFrame();
    device.PresentFrame();
    EXPECT_EQ(gPresents, 2);
    SetPlatformPresentFunction(nullptr);
    device.PresentFrame();
    EXPECT_EQ(gPresents, 2);
    GfxDeviceGLES es1;
    EXPECT_EQ(es1.GetRenderer(), kGfxRendererOpenGLES);
}

TEST(GfxDeviceStats, ResetClearsTheFrameCountersAndKeepsTheScreenFigures)
{
    GfxDeviceStats stats;
    EXPECT_EQ(stats.GetScreenBytes(), 64 * 64 * (4 + 1 * (4 + 4)));
    stats.screenAntiAliasing = 4;
    EXPECT_EQ(stats.GetScreenBytes(), 64 * 64 * (4 + 4 * (4 + 4)));
    stats.drawCalls = 3;
    stats.changes.counters[3] = 9;
    stats.renderTextureBytes = 100;
    stats.ResetFrame();
    EXPECT_EQ(stats.drawCalls, 0);
    EXPECT_EQ(stats.changes.counters[3], 0);
    EXPECT_EQ(stats.renderTextureBytes, 100);
}

TEST(Screenshot, CaptureWritesAThreeChannelPngOfTheWindowRectangle)
{
    MakeHeadlessDevice(6, 5);
    SetPlayerWindowRect(0, 0, 6, 5);
    const float color[4] = {0.0F, 0.0F, 1.0F, 0.25F};
    GetGfxDevice().Clear(kGfxClearColor, color, 1.0F, 0);
    const std::string first = TestPath("shot-first");
    const std::string second = TestPath("shot-second");
    DeleteFileOrDirectory(first);
    RequestScreenshotAtPath(first);
    RequestScreenshotAtPath(second); // replaces the first request
    ASSERT_TRUE(IsScreenshotPending());
    CaptureScreenshot();
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_FALSE(IsFileCreated(first));
    const PngInfo png = ReadPng(second);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 6);
    EXPECT_EQ(png.height, 5);
    EXPECT_EQ(png.channels, 3) << "alpha is dropped";
    EXPECT_EQ(png.pixels[0], 0);
    EXPECT_EQ(png.pixels[2], 255);
    DeleteFileOrDirectory(second);
    DestroyGfxDevice();
}

TEST(Screenshot, RowsAreWrittenTopFirst)
{
    // Read-back rows come bottom first: bottom row red, top row green.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255};
    const std::string path = TestPath("shot-rows");
    ASSERT_TRUE(WriteScreenshotFile(path, rgba, 1, 2));
    const PngInfo png = ReadPng(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.pixels[1], 255) << "top row green";
    EXPECT_EQ(png.pixels[3], 255) << "bottom row red";
    DeleteFileOrDirectory(path);
}

TEST(Screenshot, FailuresAreReportedAndTheRequestIsDropped)
{
    LogCapture log;
    SetGfxDevice(nullptr);
    RequestScreenshotAtPath(TestPath("shot-nodevice"));
    CaptureScreenshot();
    EXPECT_FALSE(IsScreenshotPending());
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Failed to capture screen shot");
    EXPECT_EQ(log.Entries()[0].mode, kError);

    MakeHeadlessDevice(4, 4);
    SetPlayerWindowRect(0, 0, 4, 4);
    RequestScreenshotAtPath("/nonexistent-folder-for-talmar/shot.png");
    CaptureScreenshot();
    EXPECT_FALSE(IsScreenshotPending());
    ASSERT_EQ(log.Count(), 2u);
    EXPECT_EQ(log.Entries()[1].message, "Failed to store screen shot");
    // Nothing pending: capture does nothing.
    CaptureScreenshot();
    EXPECT_EQ(log.Count(), 2u);
    DestroyGfxDevice();
}

TEST(Screenshot, RequestByNameGoesToTheDocumentsFolder)
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    const std::string data = AppendPathName(binary ? binary : "/tmp", "player-xdg-data");
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    RequestScreenshot("a.png");
    const std::string path = GetPendingScreenshotPath();
    EXPECT_EQ(path.rfind(data, 0), 0u) << path;
    EXPECT_EQ(GetLastPathNameComponent(path), "a.png");
    EXPECT_EQ(GetLastPathNameComponent(DeleteLastPathNameComponent(path)), "Documents");
}
