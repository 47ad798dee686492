// The shell driving the player for real: a headless run of the application delegate with a frame
// limit and a screenshot, and the talmar-player program on bundles.
#include "Platform/Device/GLContext.h"
#include "Platform/Device/Settings/ScreenManager.h"
#include "Platform/Device/Settings/ScreenManagerIPhone.h"
#include "Platform/Device/ShellGL.h"
#include "PlatformDependent/iPhonePlayer/iPhoneInput.h"
#include "PlatformDependent/iPhonePlayer/iPhoneKeyboard.h"
#include "PlatformDependent/iPhonePlayer/iPhonePlatformServices.h"
#include "PlatformDependent/iPhonePlayer/iPhoneTouchSource.h"
#include "PlatformDependent/iPhonePlayer/iPhoneVideo.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RenderingPlayerSteps.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Runtime/Misc/Player.h"
#include "Runtime/Misc/PlayerServices.h"
#include "Runtime/Misc/SaveAndLoadHelper.h"
#include "Runtime/Utilities/File.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Tests/Support/PngFile.h"
#include "Tests/Support/ProgramRun.h"
#include "XCode/Classes/AppController.h"
#include "XCode/Classes/EAGLView.h"
#include "XCode/Classes/PlayerBindings.h"
#include "XCode/Classes/ShellHelp.h"
#include "XCode/Classes/TalmarViewController.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <cstdlib>
#include <filesystem>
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

// A bundle of its own for one in-process run: a copy of the shell tests' bundle (the player's
// settings and managers, one scene, the engine assembly).
std::string MakeShellBundle(const std::string& name)
{
    const std::string bundle = Scratch(name);
    std::error_code ignored;
    std::filesystem::remove_all(bundle, ignored);
    std::filesystem::create_directories(bundle);
    std::filesystem::copy(std::string(TALMAR_SHELL_TEST_BUNDLE) + "/Data", bundle + "/Data",
                          std::filesystem::copy_options::recursive);
    return bundle;
}

int RunHeadless(const std::string& bundle, int frames, const std::string& inputPath, std::string* output = nullptr)
{
    ShellOptions options;
    options.bundleFolder = bundle;
    options.headless = true;
    options.frames = frames;
    options.inputPath = inputPath;
    ::testing::internal::CaptureStdout();
    int status = -1;
    {
        AppController controller(options);
        status = controller.Run();
    }
    const std::string printed = ::testing::internal::GetCapturedStdout();
    if (output)
        *output = printed;
    return status;
}

int CurrentFrame()
{
    return GetAppController() ? GetAppController()->GetFrameCount() : -1;
}

// The wiring talmar-player runs. The scripting runtime starts once per process: a run keeps it for
// the next run of the same test program.
void UsePlayerBindings()
{
    // The run before left the player shut down (paused): each run starts as a new process would.
    ResetPlayerStateForTests();
    ResetPlayerServices();
    InstallPlayerBindings();
    GetPlayerServices().scripting.cleanupRuntime = nullptr;
    ResetKeyboardForTests();
    ResetPlatformTouchesForTests();
}

// Each frame of an in-process run calls the test's step from the GUI's input step (no GUI is built),
// just before the scripts' Update.
void EachFrame(void (*step)())
{
    GetPlayerServices().gui.processInput = step;
}
} // namespace

// Records the player's pause messages it receives.
enum
{
    CLASS_PauseListener = 190,
};
class PauseListener : public Talmar::Component
{
    REGISTER_DERIVED_CLASS(PauseListener, Component)
public:
    PauseListener(BaseAllocator* allocator, ObjectCreationMode mode) : Component(allocator, mode) {}
    static void (*onPause)(bool paused);
};
void (*PauseListener::onPause)(bool) = nullptr;
IMPLEMENT_CLASS(PauseListener)

namespace
{
void AddPauseListener(void (*onPause)(bool paused))
{
    static bool registered = [] {
        InitializeEngineNoGraphics();
        PauseListener::RegisterClass();
        RegisterMessageHandler(
            CLASS_PauseListener, kApplicationPause,
            [](void*, int, MessageData& data) {
                if (PauseListener::onPause)
                    PauseListener::onPause(data.GetBool());
            },
            ClassID_bool);
        return true;
    }();
    (void)registered;
    PauseListener::onPause = onPause;
    AddComponent<PauseListener>(CreateGameObject("Pause Listener", "Transform", nullptr));
}
} // namespace

// The delegate with the device layer and the player's wiring: 60 paced frames, then the last frame
// is captured and the player shuts down with status 0.
TEST(ShellRun, SixtyHeadlessFramesEndWithAScreenshotOfTheLastFrame)
{
    UsePlayerBindings();
    const std::string bundle = MakeShellBundle("bundle");
    const std::string shot = Scratch("shot") + ".png";
    static int shutdowns = 0;
    AddCleanupEngineCallback([] { ++shutdowns; });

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

    const PngFile png = ReadPngFile(shot);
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

// Unpaced, every frame moves the clock on by one display tick and no wait sleeps: 30 frames are
// 30 ticks of 1/30 s, the two of the launch included.
TEST(ShellRun, UnpacedHeadlessFramesAdvanceTheClockByOneTickEach)
{
    UsePlayerBindings();
    const std::string bundle = MakeShellBundle("unpaced");
    ShellOptions options;
    options.bundleFolder = bundle;
    options.headless = true;
    options.unpaced = true;
    options.frames = 30;
    ::testing::internal::CaptureStdout();
    {
        AppController controller(options);
        EXPECT_EQ(controller.Run(), 0);
        EXPECT_EQ(controller.GetFrameCount(), 30);
        EXPECT_NEAR(FrameStepClock(), 30.0 / 30.0, 1e-9);
    }
    ::testing::internal::GetCapturedStdout();
    DeleteFileOrDirectory(bundle);
}

// A fixed frame time drives the game clock: every frame sees exactly its number times the frame
// time, however long the paced frames really took (so every run sees the same times); the frame
// statistics print a line per frame.
TEST(ShellRun, AFixedFrameTimeDrivesTheGameClockAndFrameStatsPrintALineAFrame)
{
    UsePlayerBindings();
    const std::string bundle = MakeShellBundle("fixed");
    static std::vector<double> times;
    times.clear();
    EachFrame([] { times.push_back(GetTimeManager().GetCurTime()); });
    ShellOptions options;
    options.bundleFolder = bundle;
    options.headless = true;
    options.frameTime = 0.05;
    options.frameStats = true;
    options.frames = 12;
    ::testing::internal::CaptureStdout();
    {
        AppController controller(options);
        EXPECT_EQ(controller.Run(), 0);
    }
    const std::string output = ::testing::internal::GetCapturedStdout();
    ASSERT_EQ(times.size(), 12u);
    // The first frame starts the clock and the second takes the time manager's start-up step of
    // 0.02 s; from then on each frame is exactly one frame time later, although paced frames take
    // 1/30 s.
    EXPECT_EQ(times[0], 0.0);
    EXPECT_NEAR(times[1], 0.02, 1e-9);
    for (size_t i = 2; i < times.size(); ++i)
        EXPECT_NEAR(times[i] - times[i - 1], 0.05, 1e-9) << i;
    for (const char* line : {"frame 0: ", "frame 11: "})
        EXPECT_NE(output.find(line), std::string::npos) << output;
    EXPECT_NE(output.find(" draw calls, "), std::string::npos);
    EXPECT_NE(output.find(" batches, "), std::string::npos);
    EXPECT_NE(output.find(" triangles\n"), std::string::npos);
    DeleteFileOrDirectory(bundle);
}

TEST(ShellRun, ScriptedInputFeedsKeysAndTouchesFrameByFrameAndCanQuit)
{
    UsePlayerBindings();
    const std::string bundle = MakeShellBundle("scripted");
    const std::string script = "2 key down 32\n3 key up 32\n3 touch began 1 10 20\n5 quit\n";
    const std::string scriptPath = Scratch("input") + ".txt";
    WriteBytesToFile(script.data(), script.size(), scriptPath);
    static std::vector<std::string> seen;
    seen.clear();
    static int frame = 0;
    frame = 0;
    // The input manager's key edges, as the frame's scripts see them.
    EachFrame([] {
        InputManager& input = GetInputManager();
        if (input.GetKeyDown(32))
            seen.push_back("key 32 down in frame " + std::to_string(frame));
        if (input.GetKeyUp(32))
            seen.push_back("key 32 up in frame " + std::to_string(frame));
        ++frame;
    });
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
    const std::vector<std::string> expected = {"key 32 down in frame 2", "touch 1 at frame 3 x1",
                                               "key 32 up in frame 3"};
    EXPECT_EQ(seen, expected);
    DeleteFileOrDirectory(bundle);
    DeleteFileOrDirectory(scriptPath);
}

namespace
{
// The lines a program prints on a pipe, read as they come.
struct LineReader
{
    int fd = -1;
    std::string pending;
    bool ended = false;

    // The next whole line, or false once `seconds` have passed or the pipe is closed.
    bool Next(std::string& line, double seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        for (;;)
        {
            const size_t end = pending.find('\n');
            if (end != std::string::npos)
            {
                line = pending.substr(0, end);
                pending.erase(0, end + 1);
                return true;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd wait{fd, POLLIN, 0};
            if (ended || left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0)
                return false;
            char buffer[4096];
            const ssize_t n = read(fd, buffer, sizeof(buffer));
            if (n <= 0)
                ended = true;
            else
                pending.append(buffer, static_cast<size_t>(n));
        }
    }

    // The frames (their "frame N: " statistics lines, not the cameras' ones) printed up to the line
    // `until`; false without it.
    bool FramesUntil(const std::string& until, std::vector<int>& frames, double seconds)
    {
        for (std::string line; Next(line, seconds);)
        {
            if (line == until)
                return true;
            int frame = 0;
            if (std::sscanf(line.c_str(), "frame %d: ", &frame) == 1 && line.find(" camera \"") == std::string::npos)
                frames.push_back(frame);
        }
        return false;
    }
};

void WriteAll(int fd, const std::string& text)
{
    for (size_t done = 0; done < text.size();)
    {
        const ssize_t n = write(fd, text.data() + done, text.size() - done);
        ASSERT_GT(n, 0);
        done += static_cast<size_t>(n);
    }
}
} // namespace

// "--input -" reads standard input as the frames need it: before frame F the player takes the lines
// up to the first one for a later frame, so a driver that ends what it writes with "<F> sync" sees
// "input sync <F>" after everything frames 0 to F-1 printed and before frame F runs, and the
// player waits for its next lines. Once the input ends, the run goes on to its frame limit.
TEST(PlayerProgram, InputFromAStreamIsReadFrameByFrameAndEachSyncHoldsThePlayerUntilTheDriverWrites)
{
    const std::string bundle = AppendPathName(BinaryDir(), "SampleBundle");
    ASSERT_TRUE(IsFileCreated(AppendPathName(bundle, "Data/mainData"))) << "build the SampleBundle target";
    int input = -1;
    LineReader out;
    const pid_t pid = SpawnProgram({PlayerProgram(), "--headless", "--unpaced", "--frame-stats", "--frames", "8",
                                    "--input", "-", bundle},
                                   {}, &out.fd, -1, nullptr, &input);
    ASSERT_GT(pid, 0);
    WriteAll(input, "0 touch began 0 10 10\n2 sync\n");
    std::vector<int> frames;
    EXPECT_TRUE(out.FramesUntil("input sync 2", frames, 60)) << out.pending;
    EXPECT_EQ(frames, (std::vector<int>{0, 1})) << "the sync comes after frames 0 and 1, before frame 2";
    frames.clear();
    std::string line;
    bool ranOn = false;
    while (!ranOn && out.Next(line, 0.5))
        ranOn = line.rfind("frame ", 0) == 0;
    EXPECT_FALSE(ranOn) << "the player ran frame 2 before the driver wrote on: " << line;
    WriteAll(input, "2 touch ended 0 10 10\n3 key down 32\n5 sync\n");
    EXPECT_TRUE(out.FramesUntil("input sync 5", frames, 60)) << out.pending;
    EXPECT_EQ(frames, (std::vector<int>{2, 3, 4}));
    frames.clear();
    close(input);
    EXPECT_FALSE(out.FramesUntil("never printed", frames, 60));
    EXPECT_TRUE(out.ended) << "the player did not end after its input did";
    EXPECT_EQ(frames, (std::vector<int>{5, 6, 7}));
    close(out.fd);
    int status = -1;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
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
    for (const char* arguments : {" --frames nine bundle", "", " --fullscreen bundle"})
    {
        std::string output;
        // The refusal and the usage go to the error stream.
        EXPECT_EQ(RunCommand("(" + PlayerProgram() + arguments + " 2>&1)", output), 2) << arguments;
        EXPECT_EQ(output.rfind("talmar-player: ", 0), 0u) << output;
        EXPECT_NE(output.find("\nusage: talmar-player "), std::string::npos) << output;
        EXPECT_NE(output.find("talmar-player --help explains every option"), std::string::npos) << output;
    }
}

TEST(PlayerProgram, HelpPrintsTheUsageAndExitsWithZero)
{
    for (const char* flag : {" --help", " -h"})
    {
        std::string output;
        EXPECT_EQ(RunCommand(PlayerProgram() + flag, output), 0) << flag;
        EXPECT_EQ(output.rfind("usage: talmar-player ", 0), 0u) << output;
        EXPECT_NE(output.find("BUNDLE_FOLDER\n"), std::string::npos) << output;
        EXPECT_EQ(output.find("registered mono modules"), std::string::npos) << "nothing starts";
        size_t count = 0;
        const ShellOptionHelp* options = GetShellOptionHelp(count);
        for (size_t i = 0; i < count; ++i)
            EXPECT_NE(output.find(options[i].meaning), std::string::npos) << options[i].name;
        // Every kind of input-file line, as the input file's reader takes them.
        for (const char* line : {"touch began|moved|ended|cancelled", "key down|up", "accel ", "gyro ", "orientation ",
                                 "keyboard text", "keyboard backspace|return|done|cancel", "location ", "  quit\n"})
            EXPECT_NE(output.find(line), std::string::npos) << line;
        EXPECT_NE(output.find("docs/player.md"), std::string::npos) << "the settings are named where they are listed";
    }
}

namespace
{
// The colour components of a screenshot more than 1.5 away from the device's clear colour.
// The sample's main camera, tagged "MainCamera" on the eye, clears the whole screen to its
// background (nothing else draws yet): the components off it by more than what the RGB565 frame
// buffer keeps of it.
// Only the rows [firstRow, endRow) from the top are looked at (all of them by default).
size_t ComponentsOffTheCameraBackground(const PngFile& png, int firstRow = 0, int endRow = -1)
{
    const float color[3] = {0.4F, 0.6F, 0.8F};
    const size_t rowBytes = static_cast<size_t>(png.width) * 3;
    const size_t begin = static_cast<size_t>(firstRow) * rowBytes;
    const size_t end = endRow < 0 ? png.rgb.size() : std::min(png.rgb.size(), static_cast<size_t>(endRow) * rowBytes);
    size_t wrong = 0;
    for (size_t i = begin; i < end; ++i)
        if (std::abs(png.rgb[i] - color[i % 3] * 255.0F) > 4.5F)
            ++wrong;
    return wrong;
}

// Pixels of the rows [firstRow, endRow) with some component off the background (the ground's turf
// may match it in one component).
size_t PixelsOffTheCameraBackground(const PngFile& png, int firstRow, int endRow)
{
    size_t off = 0;
    for (int y = firstRow; y < endRow; ++y)
        for (int x = 0; x < png.width; ++x)
        {
            PngFile pixel;
            pixel.width = 1;
            const size_t at = (static_cast<size_t>(y) * png.width + x) * 3;
            pixel.rgb.assign(png.rgb.begin() + static_cast<std::ptrdiff_t>(at),
                             png.rgb.begin() + static_cast<std::ptrdiff_t>(at + 3));
            off += ComponentsOffTheCameraBackground(pixel) != 0;
        }
    return off;
}
} // namespace

TEST(PlayerProgram, SampleBundleRunsSixtyHeadlessFramesWithAScreenshot)
{
    const std::string bundle = AppendPathName(BinaryDir(), "SampleBundle");
    ASSERT_TRUE(IsFileCreated(AppendPathName(bundle, "Data/mainData"))) << "build the SampleBundle target";
    const std::string shot = Scratch("sample") + ".png";
    std::string output;
    const int status = RunCommand(PlayerProgram() + " --headless --frames 60 --screenshot " + shot + " " + bundle, output);
    ASSERT_EQ(status, 0) << output;
    // The device's capability probe names the driver, then the device is made.
    const size_t renderer = output.find("Renderer: ");
    EXPECT_NE(renderer, std::string::npos) << output;
    EXPECT_NE(output.find("Creating OpenGLES2.0 graphics device\n", renderer), std::string::npos) << output;
    // The sample's shaders are parsed as they load: the one written for desktop OpenGL only is
    // reported once, the others (one falling back on another by name) say nothing.
    EXPECT_EQ(Occurrences(output, "Unsupported: Sample/DesktopOnly\n"), 1u) << output;
    EXPECT_EQ(Occurrences(output, "Unsupported: "), 1u) << output;
    EXPECT_EQ(Occurrences(output, "fallback shader"), 0u) << output;
    const PngFile png = ReadPngFile(shot);
    ASSERT_TRUE(png.ok) << shot;
    EXPECT_EQ(png.channels, 3);
    // The sample starts in landscape: the view is rotated and its framebuffer rebuilt, and the
    // capture covers the rotated screen.
    EXPECT_EQ(png.width, 480);
    EXPECT_EQ(png.height, 320);
    // The sky above the meadow's pines holds the main camera's background; the lit ground covers the
    // rows below the horizon.
    EXPECT_EQ(ComponentsOffTheCameraBackground(png, 0, 80), 0u) << "the sky holds the camera's background";
    EXPECT_EQ(PixelsOffTheCameraBackground(png, 200, 320), static_cast<size_t>(png.width) * 120)
        << "the ground is drawn below the horizon";
    DeleteFileOrDirectory(shot);
}

TEST(PlayerProgram, TheSampleFigureTakesAnotherPoseWhileTheNearGroundStaysTheSame)
{
    // The skinned figure on Player swings its chest bone frame by frame: with a fixed frame time the
    // screenshots of frames 20 and 40 differ in the figure's box, and the near ground is the same.
    const std::string bundle = AppendPathName(BinaryDir(), "SampleBundle");
    ASSERT_TRUE(IsFileCreated(AppendPathName(bundle, "Data/mainData"))) << "build the SampleBundle target";
    PngFile shots[2];
    const int frames[2] = {20, 40};
    for (int i = 0; i < 2; ++i)
    {
        const std::string shot = Scratch("figure" + std::to_string(frames[i])) + ".png";
        std::string output;
        const int status = RunCommand(PlayerProgram() + " --headless --frame-time 0.02 --frames " +
                                          std::to_string(frames[i]) + " --screenshot " + shot + " " + bundle,
                                      output);
        ASSERT_EQ(status, 0) << output;
        EXPECT_EQ(output.find("skinning information"), std::string::npos) << output;
        EXPECT_EQ(output.find("bind poses"), std::string::npos) << output;
        shots[i] = ReadPngFile(shot);
        ASSERT_TRUE(shots[i].ok) << shot;
        DeleteFileOrDirectory(shot);
    }
    ASSERT_EQ(shots[0].rgb.size(), shots[1].rgb.size());
    size_t inFigure = 0, nearGround = 0;
    for (int y = 0; y < shots[0].height; ++y)
        for (int x = 0; x < shots[0].width; ++x)
        {
            const size_t at = (static_cast<size_t>(y) * shots[0].width + x) * 3;
            const bool differs = std::memcmp(&shots[0].rgb[at], &shots[1].rgb[at], 3) != 0;
            if (x >= 230 && x < 330 && y >= 120 && y < 200)
                inFigure += differs ? 1 : 0;
            else if (y >= 200)
                nearGround += differs ? 1 : 0;
        }
    EXPECT_GT(inFigure, 200u) << "the figure's pose changes between frames 20 and 40";
    EXPECT_EQ(nearGround, 0u) << "nothing moves on the near ground";
}

TEST(PlayerProgram, TheSampleSparklesMoveOverTheCoinAndEveryRunDrawsThemAlike)
{
    // The sparkle emitter over coin B draws from the particle generators, which a level load reseeds:
    // with a fixed frame time two runs to frame 20 give the same image, and by frame 40 the sparkles
    // around the emitter have risen, faded and been replaced.
    const std::string bundle = AppendPathName(BinaryDir(), "SampleBundle");
    ASSERT_TRUE(IsFileCreated(AppendPathName(bundle, "Data/mainData"))) << "build the SampleBundle target";
    PngFile shots[3];
    const int frames[3] = {20, 20, 40};
    for (int i = 0; i < 3; ++i)
    {
        const std::string shot = Scratch("sparkles" + std::to_string(i)) + ".png";
        std::string output;
        const int status = RunCommand(PlayerProgram() + " --headless --unpaced --frame-time 0.02 --frames " +
                                          std::to_string(frames[i]) + " --screenshot " + shot + " " + bundle,
                                      output);
        ASSERT_EQ(status, 0) << output;
        shots[i] = ReadPngFile(shot);
        ASSERT_TRUE(shots[i].ok) << shot;
        DeleteFileOrDirectory(shot);
    }
    ASSERT_EQ(shots[0].rgb.size(), shots[1].rgb.size());
    ASSERT_EQ(shots[0].rgb.size(), shots[2].rgb.size());
    EXPECT_TRUE(shots[0].rgb == shots[1].rgb) << "two runs to frame 20 draw the same image";
    // The right half of the sparkles' box over the coin, clear of the figure's swing to its left and
    // of the coin below: without the sparkles nothing there changes and no red component exceeds
    // the turf's 102. The sparkles are added light, so where they shine the red component rises.
    size_t changed = 0, lit[2] = {0, 0};
    for (int y = 110; y < 148; ++y)
        for (int x = 301; x < 330; ++x)
        {
            const size_t at = (static_cast<size_t>(y) * shots[0].width + x) * 3;
            changed += std::memcmp(&shots[0].rgb[at], &shots[2].rgb[at], 3) != 0 ? 1 : 0;
            lit[0] += shots[0].rgb[at] > 170 ? 1 : 0;
            lit[1] += shots[2].rgb[at] > 170 ? 1 : 0;
        }
    EXPECT_GT(lit[0], 20u) << "sparkles shine over the coin at frame 20";
    EXPECT_GT(lit[1], 20u) << "sparkles shine over the coin at frame 40";
    EXPECT_GT(changed, 100u) << "the sparkles change between frames 20 and 40";
}

TEST(PlayerProgram, SampleBundlePlaysOnTheFixedFunctionDeviceWhenAskedForOpenGLES11)
{
    const std::string bundle = AppendPathName(BinaryDir(), "SampleBundle");
    ASSERT_TRUE(IsFileCreated(AppendPathName(bundle, "Data/mainData"))) << "build the SampleBundle target";
    const std::string shot = Scratch("sample-gles1") + ".png";
    std::string output;
    const int status =
        RunCommand(PlayerProgram() + " --headless --gles 1 --frames 30 --screenshot " + shot + " " + bundle, output);
    ASSERT_EQ(status, 0) << output;
    const size_t version = output.find("Version:  OpenGL ES-CM 1.1");
    EXPECT_NE(version, std::string::npos) << output;
    EXPECT_NE(output.find("Creating OpenGLES1.x graphics device\n", version), std::string::npos) << output;
    EXPECT_EQ(output.find("Creating OpenGLES2.0 graphics device"), std::string::npos) << output;
    // The sample's PVRTC texture is decoded in software: Mesa's 1.1 context has no PVRTC.
    EXPECT_NE(output.find("WARNING: PVRTC texture format is not supported, decompressing texture\n"), std::string::npos)
        << output;
    const PngFile png = ReadPngFile(shot);
    ASSERT_TRUE(png.ok) << shot;
    EXPECT_EQ(png.width, 480);
    EXPECT_EQ(png.height, 320);
    EXPECT_EQ(ComponentsOffTheCameraBackground(png, 0, 80), 0u) << "the same sky as on the 2.0 device";
    EXPECT_EQ(PixelsOffTheCameraBackground(png, 200, 320), static_cast<size_t>(png.width) * 120)
        << "the same ground as on the 2.0 device";
    DeleteFileOrDirectory(shot);
}

// What one in-process run saw, frame by frame, through the platform layer.
namespace
{
std::vector<std::string> gSeen;
void See(const std::string& what)
{
    gSeen.push_back(std::to_string(CurrentFrame()) + " " + what);
}
} // namespace

TEST(ShellRun, PlatformLinesOfTheInputFileReachTheDelegateTheKeyboardAndTheRunLoop)
{
    UsePlayerBindings();
    const std::string bundle = MakeShellBundle("platform-lines");
    const std::string script = "0 accel 0.25 -0.5 1\n"
                               "3 keyboard text h\xC3\xA9llo\n"
                               "3 keyboard backspace\n"
                               "4 keyboard return\n";
    const std::string scriptPath = Scratch("platform-input") + ".txt";
    WriteBytesToFile(script.data(), script.size(), scriptPath);
    gSeen.clear();
    EachFrame([] {
        const int frame = CurrentFrame();
        if (frame == 0)
        {
            const Vector3f a = GetAcceleration();
            See("accel " + std::to_string(a.x) + " " + std::to_string(a.y) + " " + std::to_string(a.z));
        }
        if (frame == 1)
            ShowKeyboard(kKeyboardDefault, false, false, false, false, "");
        if (frame >= 1 && frame <= 4)
            See(std::string(IsKeyboardVisible() ? "visible" : "hidden") + (IsKeyboardDone() ? " done " : " open ") +
                GetKeyboardControlsState().controlText);
    });
    std::string output;
    EXPECT_EQ(RunHeadless(bundle, 6, scriptPath, &output), 0);
    EXPECT_EQ(Occurrences(output, "-> force accelerometer registration\n"), 0u)
        << "a scripted sample reaches the delegate as the accelerometer's own do:\n"
        << output;
    const std::vector<std::string> expected = {
        "0 accel 0.250000 -0.500000 1.000000",
        "1 hidden open ",
        "2 visible open ", // the platform reports the keyboard on its next run-loop step
        "3 visible open h\xC3\xA9ll",
        "4 hidden done h\xC3\xA9ll",
    };
    EXPECT_EQ(gSeen, expected);
    ResetKeyboardForTests();
    ResetPlayerServices();
    DeleteFileOrDirectory(bundle);
    DeleteFileOrDirectory(scriptPath);
}

TEST(ShellRun, AMovieEndsWhileThePlayerIsPausedAndTheGameResumes)
{
    UsePlayerBindings();
    const std::string bundle = MakeShellBundle("movie");
    // An MP4 header of 0.35 s: a movie box holding a movie header (time scale 1000, duration 350).
    const unsigned char movie[36] = {0, 0, 0, 36, 'm', 'o', 'o', 'v', 0, 0, 0, 28, 'm', 'v', 'h', 'd', 0, 0,
                                     0, 0,  0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 3, 0xE8, 0, 0, 1, 0x5E};
    CreateDirectoryRecursive(AppendPathName(bundle, "Data/Raw"));
    WriteBytesToFile(movie, sizeof(movie), AppendPathName(bundle, "Data/Raw/intro.mp4"));
    // The movie's clock is the shell's tick count: a tenth of a second per tick.
    SetMovieClockForTests([] { return CurrentFrame() * 0.1; });
    gSeen.clear();
    static bool movieViewShown = false;
    movieViewShown = false;
    EachFrame([] {
        if (CurrentFrame() == 0)
            AddPauseListener([](bool paused) { See(std::string("OnApplicationPause ") + (paused ? "1" : "0")); });
        See("update");
        if (CurrentFrame() == 2)
        {
            const unsigned char black[4] = {0, 0, 0, 255};
            PlayFullScreenMovie("intro.mp4", black, kMovieControlFull, 1, false);
            movieViewShown = GetRootViewController() && GetRootViewController()->IsMovieViewShown();
        }
    });
    EXPECT_EQ(RunHeadless(bundle, 9, ""), 0);
    EXPECT_TRUE(movieViewShown) << "the movie tells the view controller that its view is shown";
    EXPECT_EQ(GetMoviePlaybackRecord().url, "file://" + bundle + "/Data/Raw/intro.mp4")
        << "raw files are found in the bundle the shell was given";
    // Started at 0.2 s, the movie ends on the tick at 0.6 s; the ticks between run no frame.
    const std::vector<std::string> expected = {"0 update", "1 update", "2 update", "2 OnApplicationPause 1",
                                               "6 OnApplicationPause 0", "6 update", "7 update", "8 update"};
    EXPECT_EQ(gSeen, expected);
    EXPECT_FALSE(IsMoviePlaying());
    SetMovieClockForTests(nullptr);
    ResetMoviePlaybackForTests();
    ResetPlayerServices();
    DeleteFileOrDirectory(bundle);
}

// The window's events as SDL delivers them (pushed here; the event system runs without a display).
TEST(ShellRun, WindowTextTouchesAndKeysReachTheKeyboardAndTheTouchLayerOnce)
{
    UsePlayerBindings();
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    const std::string bundle = MakeShellBundle("window-events");
    gSeen.clear();
    TouchSink sink;
    sink.onTouchesBegan = [](const ViewTouch*, int) { See("mouse touch"); };
    SetTouchSink(sink);
    auto push = [](SDL_Event event) { SDL_PushEvent(&event); };
    auto keyDown = [&](SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = key;
        push(event);
    };
    static std::function<void()> atFrame[6];
    atFrame[1] = [&] {
        ShowKeyboard(kKeyboardDefault, false, false, false, false, "");
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        std::strcpy(text.text.text, "ab");
        push(text);
        keyDown(SDLK_BACKSPACE);
        keyDown(SDLK_w); // typed text, not a key of the game
        SDL_Event finger{};
        finger.type = SDL_FINGERDOWN;
        finger.tfinger.touchId = 7;
        finger.tfinger.fingerId = 3;
        finger.tfinger.x = 0.5F;
        finger.tfinger.y = 0.25F;
        push(finger);
        finger.tfinger.touchId = SDL_MOUSE_TOUCHID; // the mouse's own touch: it comes as the mouse
        push(finger);
        SDL_Event mouse{};
        mouse.type = SDL_MOUSEBUTTONDOWN;
        mouse.button.which = SDL_TOUCH_MOUSEID; // the touch screen's copy as a mouse
        push(mouse);
    };
    atFrame[2] = [&] {
        See("text " + GetKeyboardControlsState().controlText + " touches " + std::to_string(GetPlatformTouchCount()));
        keyDown(SDLK_RETURN);
    };
    atFrame[3] = [&] {
        See(std::string(IsKeyboardDone() ? "done" : "open") +
            (SDL_EventState(SDL_TEXTINPUT, SDL_QUERY) == SDL_ENABLE ? " text input on" : " text input off"));
        keyDown(SDLK_w);
        SDL_Event up{};
        up.type = SDL_KEYUP;
        up.key.keysym.sym = SDLK_w;
        push(up);
    };
    EachFrame([] {
        // The keyboard's keys of the game (below the mouse buttons, which the touches emulate): what
        // reached the input manager since the last frame.
        for (int key = 1; key < 323; ++key)
        {
            if (GetInputManager().GetKeyDown(key))
                See("key " + std::to_string(key) + " down");
            if (GetInputManager().GetKeyUp(key))
                See("key " + std::to_string(key) + " up");
        }
        const int frame = CurrentFrame();
        if (frame >= 0 && frame < 6 && atFrame[frame])
            atFrame[frame]();
    });
    EXPECT_EQ(RunHeadless(bundle, 5, ""), 0);
    const std::vector<std::string> expected = {"2 text a touches 1", "3 done text input off", "4 key 119 down",
                                               "4 key 119 up"};
    EXPECT_EQ(gSeen, expected);
    for (auto& step : atFrame)
        step = nullptr;
    SetTouchSink(TouchSink());
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    ResetKeyboardForTests();
    ResetPlatformTouchesForTests();
    ResetPlayerServices();
    DeleteFileOrDirectory(bundle);
}

TEST(PlayerBindings, ARotatedScreenGivesThePlayerAndTheRenderManagerItsRectangle)
{
    ResetPlayerServices();
    InstallPlayerBindings();
    const PlayerServices& s = GetPlayerServices();
    EXPECT_TRUE(s.scripting.initializeRuntime && s.scripting.cleanupRuntime && s.scripting.releaseQueuedHandles);
    EXPECT_TRUE(s.platform.inputInit && s.platform.touchesNextFrame && s.platform.hideKeyboardIfCreated &&
                s.platform.pauseHook && s.platform.setApplicationWindow && s.platform.deliverNativeMessages);
    EXPECT_TRUE(s.rendering.setWindowRect && s.rendering.renderCameras);
    InitializeEngineNoGraphics();
    RenderManager* render = CreateObjectFromCode<RenderManager>();
    SetManagerInContext(ManagerContext::kRenderManager, render);
    InitScreenManager();
    SetScreenSize(320, 480);
    GetScreenManager().RequestOrientation(3);
    float rect[4];
    GetPlayerWindowRect(rect);
    EXPECT_EQ(rect[2], 480.0F);
    EXPECT_EQ(rect[3], 320.0F);
    EXPECT_EQ(render->GetWindowRect().width, 480.0F);
    EXPECT_EQ(render->GetWindowRect().height, 320.0F);
    SetManagerInContext(ManagerContext::kRenderManager, nullptr);
    DestroyObject(render);
    ReleaseScreenManager();
    ResetPlayerServices();
}

// Without any accelerometer sample the shell asks for the accelerometer again in its first repaint
// and every 90 repaints after, no more often: 200 frames (two of them the landscape turn's, which
// are no repaints) print the request three times.
TEST(PlayerProgram, WithoutAccelerometerSamplesTheRegistrationIsForcedEveryNinetyFrames)
{
    const std::string bundle = AppendPathName(BinaryDir(), "SampleBundle");
    ASSERT_TRUE(IsFileCreated(AppendPathName(bundle, "Data/mainData"))) << "build the SampleBundle target";
    std::string output;
    EXPECT_EQ(RunCommand(PlayerProgram() + " --headless --unpaced --frames 200 " + bundle, output), 0) << output;
    EXPECT_EQ(Occurrences(output, "-> force accelerometer registration\n"), 3u) << output;
}

TEST(PlayerProgram, SampleBundleTakesScriptedTouchesAndMotion)
{
    const std::string bundle = AppendPathName(BinaryDir(), "SampleBundle");
    ASSERT_TRUE(IsFileCreated(AppendPathName(bundle, "Data/mainData"))) << "build the SampleBundle target";
    const std::string script = "0 accel 0.1 -0.9 0.2\n"
                               "1 touch began 0 100 50\n"
                               "1 touch began 1 200 80\n"
                               "2 touch moved 0 120 60\n"
                               "2 gyro 0.1 0.2 0.3 0 0 0 1\n"
                               "3 touch ended 0 120 60\n"
                               "3 orientation 4\n"
                               "4 touch cancelled 1 200 80\n"
                               "4 location 48.1 11.5\n"
                               "5 accel 0 0 -1\n";
    const std::string scriptPath = Scratch("sample-input") + ".txt";
    WriteBytesToFile(script.data(), script.size(), scriptPath);
    std::string output;
    EXPECT_EQ(RunCommand(PlayerProgram() + " --headless --frames 8 --input " + scriptPath + " " + bundle, output), 0)
        << output;
    EXPECT_EQ(output.find("input script"), std::string::npos) << output;
    EXPECT_EQ(output.find("force accelerometer registration"), std::string::npos)
        << "the frame-0 sample counts as the accelerometer's:\n"
        << output;
    EXPECT_NE(output.find("-> applicationWillTerminate()"), std::string::npos) << output;
    DeleteFileOrDirectory(scriptPath);
}
