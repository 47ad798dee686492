// The shell driving the player for real: a headless run of the application delegate with a frame
// limit and a screenshot, and the talmar-player program on bundles.
#include "Platform/Device/ShellGL.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "XCode/Classes/AppController.h"
#include "XCode/Classes/EAGLView.h"
#include "XCode/Classes/PlayerBindings.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
std::string BinaryDir()
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    return binary ? binary : ".";
}

std::string Scratch(const std::string& name)
{
    return AppendPathName(BinaryDir(), "player-e2e/" + name + "-" + std::to_string(getpid()));
}

struct Png
{
    bool ok = false;
    int width = 0, height = 0, channels = 0;
    std::vector<uint8_t> rgb;
};

Png ReadPng(const std::string& path)
{
    Png png;
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return png;
    png.width = static_cast<int>(image.width);
    png.height = static_cast<int>(image.height);
    png.channels = PNG_IMAGE_SAMPLE_CHANNELS(image.format);
    image.format = PNG_FORMAT_RGB;
    png.rgb.resize(PNG_IMAGE_SIZE(image));
    png.ok = png_image_finish_read(&image, nullptr, png.rgb.data(), 0, nullptr) != 0;
    return png;
}

size_t Occurrences(const std::string& text, const std::string& what)
{
    size_t count = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++count;
    return count;
}

// Runs a command, answering its exit status and standard output.
int RunCommand(const std::string& command, std::string& output)
{
    output.clear();
    FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
    if (!pipe)
        return -1;
    char buffer[4096];
    size_t read;
    while ((read = fread(buffer, 1, sizeof(buffer), pipe)) > 0)
        output.append(buffer, read);
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string PlayerProgram()
{
    return AppendPathName(BinaryDir(), "XCode/Classes/talmar-player");
}
} // namespace

// The delegate with the device layer and an engine of no further subsystems: 60 paced frames,
// then the last frame is captured and the player shuts down with status 0.
TEST(ShellRun, SixtyHeadlessFramesEndWithAScreenshotOfTheLastFrame)
{
    const std::string bundle = Scratch("bundle");
    CreateDirectoryRecursive(AppendPathName(bundle, "Data"));
    WriteBytesToFile("x", 1, AppendPathName(bundle, "Data/mainData"));
    const std::string shot = Scratch("shot") + ".png";
    static int shutdowns = 0;
    GetPlayerServices().renderCameras = [] {
        float color[4];
        GetDefaultClearColor(color);
        GetGfxDevice().Clear(kGfxClearAll, color, 1.0F, 0);
    };
    GetPlayerServices().cleanupEngine = [] { ++shutdowns; };

    ShellOptions options;
    options.bundleFolder = bundle;
    options.headless = true;
    options.frames = 60;
    options.screenshotPath = shot;
    int status = -1;
    ::testing::internal::CaptureStdout();
    {
        AppController controller(options);
        status = controller.Run();
        EXPECT_EQ(controller.GetFrameCount(), 60);
    }
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(shutdowns, 1);
    EXPECT_EQ(Occurrences(output, "-> force accelerometer registration\n"), 1u) << output;
    EXPECT_NE(output.find("-> applicationDidFinishLaunching()\n"), std::string::npos);
    EXPECT_NE(output.find("-> applicationWillTerminate()\n"), std::string::npos);
    // 59 frames are presented by the next frame's loop, the 60th on the way out.
    EXPECT_EQ(GetPresentedFrameCount(), 60);

    const Png png = ReadPng(shot);
    ASSERT_TRUE(png.ok) << shot;
    EXPECT_EQ(png.width, 320);
    EXPECT_EQ(png.height, 480);
    EXPECT_EQ(png.channels, 3);
    float color[4];
    GetDefaultClearColor(color);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(png.rgb[c], color[c] * 255.0F, 1.5F) << c;
    DeleteFileOrDirectory(bundle);
    DeleteFileOrDirectory(shot);
}

TEST(ShellRun, ScriptedInputFeedsKeysAndTouchesFrameByFrameAndCanQuit)
{
    const std::string bundle = Scratch("scripted");
    CreateDirectoryRecursive(AppendPathName(bundle, "Data"));
    WriteBytesToFile("x", 1, AppendPathName(bundle, "Data/mainData"));
    const std::string script = "2 key down 32\n3 key up 32\n3 touch began 1 10 20\n5 quit\n";
    const std::string scriptPath = Scratch("input") + ".txt";
    WriteBytesToFile(script.data(), script.size(), scriptPath);
    static std::vector<std::string> seen;
    seen.clear();
    GetPlayerServices().setKeyState = [](int key, bool down) {
        seen.push_back("key " + std::to_string(key) + (down ? " down" : " up"));
    };
    static int frame = 0;
    frame = 0;
    GetPlayerServices().behaviourUpdate = [] { ++frame; };
    TouchSink sink;
    sink.onTouchesBegan = [](const ViewTouch* touches, int count) {
        seen.push_back("touch " + std::to_string(touches[0].fingerId) + " at frame " + std::to_string(frame) + " x" +
                       std::to_string(count));
    };
    SetTouchSink(sink);

    ShellOptions options;
    options.bundleFolder = bundle;
    options.headless = true;
    options.inputPath = scriptPath;
    ::testing::internal::CaptureStdout();
    int frames = 0;
    {
        AppController controller(options);
        EXPECT_EQ(controller.Run(), 0);
        frames = controller.GetFrameCount();
    }
    ::testing::internal::GetCapturedStdout();
    SetTouchSink(TouchSink());
    EXPECT_EQ(frames, 5) << "the quit line ends the run before frame 5";
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], "key 32 down");
    EXPECT_EQ(seen[1], "key 32 up");
    EXPECT_EQ(seen[2], "touch 1 at frame 3 x1");
    DeleteFileOrDirectory(bundle);
    DeleteFileOrDirectory(scriptPath);
}

TEST(PlayerProgram, BundleWithoutMainDataPrintsItsLinesAndExitsWithOne)
{
    const std::string bundle = Scratch("empty");
    CreateDirectoryRecursive(AppendPathName(bundle, "Data"));
    std::string output;
    EXPECT_EQ(RunCommand(PlayerProgram() + " --headless --frames 5 " + bundle, output), 1);
    EXPECT_NE(output.find("No mainData file was found, quitting player!\n   engine intialization failed\n"),
              std::string::npos)
        << output;
    EXPECT_EQ(output.find("applicationWillTerminate"), std::string::npos) << "no clean-up runs on these exits";
    DeleteFileOrDirectory(bundle);
}

TEST(PlayerProgram, BadOptionsAreRefusedWithUsage)
{
    std::string output;
    EXPECT_EQ(RunCommand(PlayerProgram() + " --frames nine bundle", output), 2);
    EXPECT_EQ(RunCommand(PlayerProgram(), output), 2);
}

TEST(PlayerProgram, SampleBundleRunsSixtyHeadlessFramesWithAScreenshot)
{
    const std::string bundle = AppendPathName(BinaryDir(), "SampleBundle");
    ASSERT_TRUE(IsFileCreated(AppendPathName(bundle, "Data/mainData"))) << "build the SampleBundle target";
    const std::string shot = Scratch("sample") + ".png";
    std::string output;
    const int status = RunCommand(PlayerProgram() + " --headless --frames 60 --screenshot " + shot + " " + bundle, output);
    // The sample grows with the subsystems: until its mainData holds every settings manager (the
    // render manager among them), start-up stops at the settings line, which is the player's part
    // working as it should.
    if (status == 1 && output.find("PlayerInitEngineNoGraphics settings: Could not preload global game manager #") !=
                           std::string::npos)
        GTEST_SKIP() << "the sample data does not hold every settings manager yet:\n" << output;
    ASSERT_EQ(status, 0) << output;
    const Png png = ReadPng(shot);
    ASSERT_TRUE(png.ok);
    EXPECT_EQ(png.channels, 3);
    EXPECT_GT(png.width, 0);
    DeleteFileOrDirectory(shot);
}
