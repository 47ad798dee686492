// Screenshots: a request captured from the finished frame of a headless device as a three-channel
// PNG of the window rectangle, rows top first; failures reported and the request dropped.
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/Screenshot.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/HeadlessGfxDevice.h"
#include "Tests/Support/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace
{
// The tests follow the single pending screenshot request: requesting stores a path, capturing
// reads the window rectangle from the current device and writes the PNG, and the file is read back
// to check size, channels and pixels. Device, window rectangle and pending path are global state,
// so a test that makes a device destroys it at the end. The process ID in each file name keeps
// test processes running side by side from sharing a file.
std::string TestPath(const std::string& name)
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    return AppendPathName(binary ? binary : "/tmp", name + "-" + std::to_string(getpid()) + ".png");
}

void MakeHeadlessDevice(int width, int height)
{
    // ASSERT_TRUE returns from the function it stands in, which therefore has to return void. A
    // failure here leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(MakeGlobalHeadlessGfxDevice(width, height));
}
} // namespace

TEST(Screenshot, CaptureWritesAThreeChannelPngOfTheWindowRectangle)
{
    MakeHeadlessDevice(6, 5);
    // The rectangle covers the whole 6 by 5 device and gives the picture the size checked below.
    SetPlayerWindowRect(0, 0, 6, 5);
    const float color[4] = {0.0F, 0.0F, 1.0F, 0.25F};
    GetGfxDevice().Clear(kGfxClearColor, color, 1.0F, 0);
    const std::string first = TestPath("shot-first");
    const std::string second = TestPath("shot-second");
    // Removes a leftover under the same name, so that the later check for a missing file speaks
    // only of this run.
    DeleteFileOrDirectory(first);
    RequestScreenshotAtPath(first);
    RequestScreenshotAtPath(second); // replaces the first request
    ASSERT_TRUE(IsScreenshotPending());
    CaptureScreenshot();
    EXPECT_FALSE(IsScreenshotPending());
    EXPECT_FALSE(IsFileCreated(first));
    const PngFile png = ReadPngFile(second);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.width, 6);
    EXPECT_EQ(png.height, 5);
    EXPECT_EQ(png.channels, 3) << "alpha is dropped";
    EXPECT_EQ(png.rgb[0], 0);
    EXPECT_EQ(png.rgb[2], 255);
    DeleteFileOrDirectory(second);
    DestroyGfxDevice();
}

TEST(Screenshot, RowsAreWrittenTopFirst)
{
    // Read-back rows come bottom first: bottom row red, top row green.
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 255, 0, 255};
    // The picture is 1 pixel wide and 2 high. In the file's three-channel data the top pixel takes
    // bytes 0 to 2 and the bottom one bytes 3 to 5, so rgb[1] is the top green and rgb[3] the
    // bottom red.
    const std::string path = TestPath("shot-rows");
    ASSERT_TRUE(WriteScreenshotFile(path, rgba, 1, 2));
    const PngFile png = ReadPngFile(path);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.rgb[1], 255) << "top row green";
    EXPECT_EQ(png.rgb[3], 255) << "bottom row red";
    DeleteFileOrDirectory(path);
}

TEST(Screenshot, FailuresAreReportedAndTheRequestIsDropped)
{
    LogCapture log;
    SetGfxDevice(nullptr);
    RequestScreenshotAtPath(TestPath("shot-nodevice"));
    CaptureScreenshot();
    EXPECT_FALSE(IsScreenshotPending());
    // The log is not emptied between the steps, so the counts add up: 1 entry here, 3 after the
    // failed store.
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_EQ(log.Entries()[0].message, "Failed to capture screen shot");
    EXPECT_EQ(log.Entries()[0].mode, kError);

    MakeHeadlessDevice(4, 4);
    SetPlayerWindowRect(0, 0, 4, 4);
    // Device and rectangle are valid this time, so the failure comes from opening a file in a
    // folder that does not exist.
    RequestScreenshotAtPath("/nonexistent-folder-for-talmar/shot.png");
    CaptureScreenshot();
    EXPECT_FALSE(IsScreenshotPending());
    // The file layer names the path it could not open; the capture then reports the failure.
    ASSERT_EQ(log.Count(), 3u);
    EXPECT_EQ(log.Entries()[1].message.rfind("Failed to open file at path: ", 0), 0u);
    EXPECT_EQ(log.Entries()[2].message, "Failed to store screen shot");
    // Nothing pending: capture does nothing.
    CaptureScreenshot();
    EXPECT_EQ(log.Count(), 3u);
    DestroyGfxDevice();
}

TEST(Screenshot, RequestByNameGoesToTheDocumentsFolder)
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    const std::string data = AppendPathName(binary ? binary : "/tmp", "player-xdg-data");
    // Has to be set before the request, which works out the full path at once; the pending path is
    // checked without any capture.
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    RequestScreenshot("a.png");
    const std::string path = GetPendingScreenshotPath();
    // rfind with position 0 tests for a prefix: the path must begin with the data folder set
    // above.
    EXPECT_EQ(path.rfind(data, 0), 0u) << path;
    EXPECT_EQ(GetLastPathNameComponent(path), "a.png");
    EXPECT_EQ(GetLastPathNameComponent(DeleteLastPathNameComponent(path)), "Documents");
}
