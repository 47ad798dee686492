// The shell: its options, the scripted input file, rotation decisions and the engine-driven
// rotation, resign/active pairing, the accelerometer watchdog and the registration lists.
#include "Platform/Device/Settings/ScreenManager.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "XCode/Classes/AppController.h"
#include "XCode/Classes/EAGLView.h"
#include "XCode/Classes/RegisterMonoModules.h"
#include "XCode/Classes/ScriptedInput.h"
#include "XCode/Classes/ShellHelp.h"
#include "XCode/Classes/TalmarViewController.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using ::testing::ElementsAre;

TEST(ShellOptions, ParsesTheDesktopOptions)
{
    // display says whether there is a display to open a window on. For a refused command line only
    // the error text is checked, so headless and frames in those rows mean nothing; frames is -1
    // when the option is absent.
    struct Case
    {
        std::vector<const char*> args;
        bool display;
        bool ok;
        bool headless;
        int frames;
    };
    // Without --window or --headless the display decides: none means headless. Both --unpaced and
    // --audio-out are refused together with --window. A value must be valid to its last character:
    // 1/30 and 960x640x3 are not read up to the point where they go wrong.
    const Case cases[] = {
        {{"p", "bundle"}, true, true, false, -1},
        {{"p", "bundle"}, false, true, true, -1},
        {{"p", "--window", "bundle"}, false, true, false, -1},
        {{"p", "--headless", "--frames", "60", "bundle"}, true, true, true, 60},
        {{"p", "--frames", "x", "bundle"}, true, false, false, -1},
        {{"p", "--frames", "-3", "bundle"}, true, false, false, -1},
        {{"p", "--frames"}, true, false, false, -1},
        {{"p", "--bogus", "bundle"}, true, false, false, -1},
        {{"p"}, true, false, false, -1},
        {{"p", "a", "b"}, true, false, false, -1},
        {{"p", "--unpaced", "bundle"}, false, true, true, -1},
        {{"p", "--headless", "--unpaced", "bundle"}, true, true, true, -1},
        {{"p", "--unpaced", "--window", "bundle"}, true, false, false, -1},
        {{"p", "--headless", "--audio-out", "mix.wav", "bundle"}, true, true, true, -1},
        {{"p", "--window", "--audio-out", "mix.wav", "bundle"}, true, false, false, -1},
        {{"p", "--audio-out"}, true, false, false, -1},
        {{"p", "--gles", "1", "bundle"}, false, true, true, -1},
        {{"p", "--gles", "3", "bundle"}, false, false, false, -1},
        {{"p", "--gles"}, false, false, false, -1},
        {{"p", "--frame-time", "0.05", "--frame-stats", "bundle"}, false, true, true, -1},
        {{"p", "--frame-time", "0", "bundle"}, false, false, false, -1},
        {{"p", "--frame-time", "-0.1", "bundle"}, false, false, false, -1},
        {{"p", "--frame-time", "1/30", "bundle"}, false, false, false, -1},
        {{"p", "--frame-time", "nan", "bundle"}, false, false, false, -1},
        {{"p", "--frame-time"}, false, false, false, -1},
        {{"p", "--screen", "960x640", "bundle"}, false, true, true, -1},
        {{"p", "--screen", "960", "bundle"}, false, false, false, -1},
        {{"p", "--screen", "960x640x3", "bundle"}, false, false, false, -1},
        {{"p", "--screen", "8x640", "bundle"}, false, false, false, -1},
        {{"p", "--screen", "-640x960", "bundle"}, false, false, false, -1},
        {{"p", "--screen"}, false, false, false, -1},
    };
    for (const Case& c : cases)
    {
        ShellOptions options;
        std::string error;
        const bool ok = ParseShellOptions(static_cast<int>(c.args.size()), c.args.data(), c.display, options, error);
        EXPECT_EQ(ok, c.ok) << c.args.size() << " " << error;
        if (ok)
        {
            EXPECT_EQ(options.headless, c.headless);
            EXPECT_EQ(options.frames, c.frames);
            const bool unpaced = std::find_if(c.args.begin(), c.args.end(), [](const char* a) {
                                     return std::string(a) == "--unpaced";
                                 }) != c.args.end();
            EXPECT_EQ(options.unpaced, unpaced);
            EXPECT_EQ(GetLastPathNameComponent(options.bundleFolder), "bundle");
            EXPECT_EQ(options.bundleFolder[0], '/') << "made absolute";
        }
        else
            EXPECT_FALSE(error.empty());
    }
    const char* full[] = {"p", "--screenshot", "s.png", "--input", "in.txt", "--audio-out", "mix.wav", "b"};
    ShellOptions options;
    std::string error;
    ASSERT_TRUE(ParseShellOptions(8, full, false, options, error));
    EXPECT_EQ(options.screenshotPath, "s.png");
    EXPECT_EQ(options.inputPath, "in.txt");
    EXPECT_EQ(options.audioOutPath, "mix.wav");
    EXPECT_FALSE(options.help);
    EXPECT_EQ(options.glesVersion, 0) << "OpenGL ES 2.0 first unless asked";
    EXPECT_EQ(options.frameTime, 0.0) << "the real clock unless asked";
    EXPECT_FALSE(options.frameStats);
    const char* fixed[] = {"p", "--frame-time", "0.025", "--frame-stats", "b"};
    ASSERT_TRUE(ParseShellOptions(5, fixed, false, options, error));
    EXPECT_EQ(options.frameTime, 0.025);
    EXPECT_TRUE(options.frameStats);
    // The screen is kept as the portrait surface, whichever side comes first.
    EXPECT_EQ(options.screenWidth, 0) << "the shell's own size unless asked";
    // Both spellings give 640 wide and 1136 high: the shorter side becomes the width, so the order
    // on the command line carries no orientation.
    for (const char* size : {"1136x640", "640x1136"})
    {
        const char* screen[] = {"p", "--screen", size, "b"};
        ASSERT_TRUE(ParseShellOptions(4, screen, false, options, error)) << size;
        EXPECT_EQ(options.screenWidth, 640) << size;
        EXPECT_EQ(options.screenHeight, 1136) << size;
    }
    for (const char* version : {"1", "2"})
    {
        const char* gles[] = {"p", "--gles", version, "b"};
        ASSERT_TRUE(ParseShellOptions(4, gles, false, options, error));
        EXPECT_EQ(options.glesVersion, version[0] - '0');
    }
    // A request for help needs no bundle folder and stops at once.
    for (const char* flag : {"--help", "-h"})
    {
        // --bogus would be refused if it were read, so success shows that parsing ends at the help
        // flag.
        const char* help[] = {"p", flag, "--bogus"};
        ASSERT_TRUE(ParseShellOptions(3, help, false, options, error)) << flag;
        EXPECT_TRUE(options.help);
    }
}

// Every option the parser reads is one that --help explains with a sentence: the names are taken
// from the parser's own source (its `arg == "--..."` tests), so a new option without help fails here;
// and every option of the help is one the parser takes.
TEST(ShellOptions, EveryOptionTheParserReadsIsExplainedByTheHelp)
{
    const char* sourceRoot = std::getenv("TALMAR_SOURCE_DIR");
    ASSERT_NE(sourceRoot, nullptr) << "TALMAR_SOURCE_DIR names the source folder for every test";
    std::ifstream file(std::string(sourceRoot) + "/XCode/Classes/AppController.cpp");
    ASSERT_TRUE(file) << "the parser's source is not at XCode/Classes/AppController.cpp";
    const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Cuts the function out of the source from its head to the first closing brace at the start of
    // a line. Renaming the function makes the check fail, and option tests moved into a helper
    // function are no longer seen by it.
    const size_t begin = source.find("bool ParseShellOptions(");
    const size_t end = source.find("\n}\n", begin);
    ASSERT_NE(begin, std::string::npos);
    ASSERT_NE(end, std::string::npos);
    const std::string parser = source.substr(begin, end - begin);
    std::set<std::string> read;
    // Finds only comparisons spelled arg == "-..." and captures the name between the quotes. The
    // raw string has the delimiter re because the pattern itself contains )" and would otherwise
    // end early.
    const std::regex test(R"re(arg == "(-[^"]*)")re");
    // last is default-constructed, which makes it the end marker. The iterator refers to parser
    // and test without copying them, so both must be named objects that outlive the loop.
    for (std::sregex_iterator it(parser.begin(), parser.end(), test), last; it != last; ++it)
        read.insert((*it)[1]);
    // Without a lower bound an empty set would pass the loop below with nothing checked.
    ASSERT_GE(read.size(), 11u) << "the parser's option tests were not found:\n" << parser;

    const std::string help = GetShellHelp();
    for (const std::string& name : read)
    {
        const ShellOptionHelp* option = FindShellOption(name);
        ASSERT_NE(option, nullptr) << name << " is read by the parser but has no line in the help";
        EXPECT_GT(std::strlen(option->meaning), 20u) << name;
        // A name may open its help line after two spaces, or stand after a comma as the second
        // name and end the line.
        EXPECT_TRUE(help.find("  " + name) != std::string::npos || help.find(", " + name + "\n") != std::string::npos)
            << name << "\n" << help;
        EXPECT_NE(help.find(option->meaning), std::string::npos) << name;
    }
    size_t count = 0;
    const ShellOptionHelp* options = GetShellOptionHelp(count);
    for (size_t i = 0; i < count; ++i)
    {
        EXPECT_EQ(read.count(options[i].name), 1u) << options[i].name << " is in the help but not read";
        std::vector<const char*> args = {"p", options[i].name};
        // 1 serves as a number, a version or a file name, so it suits the options that take an
        // argument except --screen, which needs two sides. A new option with a stricter argument
        // needs its own value here.
        if (options[i].argument != nullptr)
            args.push_back(std::strcmp(options[i].name, "--screen") == 0 ? "480x320" : "1");
        args.push_back("bundle");
        ShellOptions parsed;
        std::string error;
        EXPECT_TRUE(ParseShellOptions(static_cast<int>(args.size()), args.data(), false, parsed, error))
            << options[i].name << ": " << error;
    }
    ShellOptions parsed;
    std::string error;
    const char* unknown[] = {"p", "--fullscreen", "bundle"};
    EXPECT_FALSE(ParseShellOptions(3, unknown, false, parsed, error));
    EXPECT_EQ(error, "unknown option --fullscreen");
}

// Every event an input file may hold has its line in --help: the event words are taken from the
// two readers' own sources (the shell's touches, keys and quit, the platform layer's sensor,
// keyboard and location lines), so a new kind of line without help fails here.
TEST(ShellOptions, EveryInputFileLineTheReadersTakeIsExplainedByTheHelp)
{
    const char* sourceRoot = std::getenv("TALMAR_SOURCE_DIR");
    ASSERT_NE(sourceRoot, nullptr) << "TALMAR_SOURCE_DIR names the source folder for every test";
    std::set<std::string> words;
    for (const char* reader : {"/XCode/Classes/ScriptedInput.cpp", "/PlatformDependent/iPhonePlayer/iPhonePlatformServices.cpp"})
    {
        std::ifstream file(std::string(sourceRoot) + reader);
        ASSERT_TRUE(file) << "no reader at " << reader;
        const std::string source((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        // Only lower-case words compared as what == "..." are found; a reader that tests its words
        // another way drops out of this check.
        const std::regex test(R"re(what == "([a-z]+)")re");
        for (std::sregex_iterator it(source.begin(), source.end(), test), last; it != last; ++it)
            words.insert((*it)[1]);
    }
    ASSERT_GE(words.size(), 8u) << "the readers' event words were not found";
    const std::string help = GetShellHelp();
    // The word must open a help line after two spaces, followed by its arguments or by the line
    // end. That closing space or line end keeps the word key from being satisfied by a line for
    // keyboard.
    for (const std::string& word : words)
        EXPECT_TRUE(help.find("\n  " + word + " ") != std::string::npos || help.find("\n  " + word + "\n") != std::string::npos)
            << "the input line \"" << word << "\" has no line in the help:\n" << help;
}

TEST(ScriptedInput, ReadsTouchesKeysAndQuitAndReportsBadLines)
{
    std::vector<ScriptedInputEvent> events;
    ::testing::internal::CaptureStdout();
    const bool ok = ParseScriptedInput("# a comment\n"
                                       "3 touch began 0 10 20\n"
                                       "4 touch moved 0 12.5 21\n"
                                       "\n"
                                       "5 touch ended 0 12.5 21  # trailing comment\n"
                                       "6 key down 32\n"
                                       "7 key up 32\n"
                                       "8 touch began 16 0 0\n"
                                       "9 key down 999\n"
                                       "nonsense\n"
                                       "10 quit\n",
                                       events);
    // Taken back before the first assertion, since an ASSERT that returned earlier would leave the
    // output captured.
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
    ASSERT_EQ(events.size(), 6u);
    EXPECT_EQ(events[0].frame, 3);
    EXPECT_EQ(events[0].kind, ScriptedInputEvent::kTouchBegan);
    EXPECT_FLOAT_EQ(events[1].x, 12.5F);
    EXPECT_EQ(events[2].kind, ScriptedInputEvent::kTouchEnded);
    EXPECT_EQ(events[3].kind, ScriptedInputEvent::kKeyDown);
    EXPECT_EQ(events[3].key, 32);
    EXPECT_EQ(events[4].kind, ScriptedInputEvent::kKeyUp);
    EXPECT_EQ(events[5].kind, ScriptedInputEvent::kQuit);
    EXPECT_NE(output.find("line 8"), std::string::npos) << output;
    EXPECT_NE(output.find("line 9"), std::string::npos) << output;
    EXPECT_NE(output.find("line 10"), std::string::npos) << output;
}

// What a driver writes into the player's standard input is outside data: damaged, cut and
// oversized lines are refused one report each, with their numbers, and the lines after them are
// read on.
TEST(ScriptedInput, AStreamRefusesDamagedCutAndOversizedLinesAndReadsOnPastThem)
{
    const std::string good = "12 touch moved 3 100.5 200.25";
    // Several entries lie just past a limit: 2147483648 is one more than a 32-bit int holds, 1e40
    // is beyond a float, and the touch indexes -1 and 16 are both refused. The text with a zero
    // byte is given its length, 13, because the constructor would otherwise stop at that byte.
    std::vector<std::string> damaged = {"-1 sync", "2147483648 sync", "5 touch began 0 nan 1", "5 touch began 0 1e40 1",
                                        "5 key down 0", "5 key down 530", "5 touch began -1 1 1", "5 touch began 16 1 1",
                                        "5 touch sideways 0 1 1", "5 keyboard", "5 orientation 9",
                                        std::string("5 sync\0 later", 13), "\xff\xfe\x01 garbage",
                                        "5 " + std::string(1 << 20, 'x')};
    // Every cut of a good line that loses a word.
    for (size_t cut = 1; cut <= good.rfind(' '); ++cut)
        damaged.push_back(good.substr(0, cut));
    std::string text;
    for (const std::string& line : damaged)
        text += line + "\n" + good + "\n";
    std::istringstream in(text + "20 sync"); // the last line without its line end
    ScriptedInputStream stream(in);
    std::vector<ScriptedInputEvent> events;
    ::testing::internal::CaptureStdout();
    while (stream.ReadEvent(events))
    {
    }
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_TRUE(stream.Ended());
    ASSERT_EQ(events.size(), damaged.size() + 1);
    for (size_t i = 0; i < damaged.size(); ++i)
    {
        EXPECT_EQ(events[i].kind, ScriptedInputEvent::kTouchMoved) << "after " << damaged[i].substr(0, 40);
        EXPECT_EQ(events[i].frame, 12);
        EXPECT_FLOAT_EQ(events[i].y, 200.25F);
        const std::string report = "input script line " + std::to_string(2 * i + 1) + ": ";
        EXPECT_NE(output.find(report), std::string::npos) << damaged[i].substr(0, 40) << " is not refused";
    }
    EXPECT_EQ(events.back().kind, ScriptedInputEvent::kSync);
    size_t reports = 0;
    for (size_t at = output.find("input script line "); at != std::string::npos;
         at = output.find("input script line ", at + 1))
        ++reports;
    EXPECT_EQ(reports, damaged.size()) << "one report a bad line";
    // One damaged line is more than 1048576 characters long, so this bound fails if that line is
    // printed whole.
    EXPECT_LT(output.size(), 20000u) << "a report shows the start of an oversized line only";
}

TEST(ScriptedInput, PlatformLinesAreReadAndEverythingIsFedInFrameOrder)
{
    std::vector<ScriptedInputEvent> events;
    ::testing::internal::CaptureStdout();
    const bool ok = ParseScriptedInput("2 accel 0.5 -1 0\n"
                                       "1 keyboard text hello world\n"
                                       "3 gyro 1 2 3\n"
                                       "3 keyboard backspace\n"
                                       "4 location 100 0\n"
                                       "5 accel 1\n"
                                       "1 orientation 3\r\n"
                                       "0 touch began 0 1 2\n",
                                       events);
    const std::string output = ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(ok);
    EXPECT_NE(output.find("line 5: location takes a latitude and a longitude"), std::string::npos) << output;
    EXPECT_NE(output.find("line 6: accel takes x y z"), std::string::npos) << output;
    ASSERT_EQ(events.size(), 6u);
    std::vector<int> frames;
    for (const ScriptedInputEvent& event : events)
        frames.push_back(event.frame);
    EXPECT_THAT(frames, ElementsAre(0, 1, 1, 2, 3, 3)) << "stable: lines of one frame keep their order";
    EXPECT_EQ(events[0].kind, ScriptedInputEvent::kTouchBegan);
    ASSERT_EQ(events[1].kind, ScriptedInputEvent::kPlatform);
    EXPECT_EQ(events[1].platform.kind, PlatformScriptedLine::kKeyboardText);
    EXPECT_EQ(events[1].platform.text, "hello world");
    EXPECT_EQ(events[2].platform.kind, PlatformScriptedLine::kOrientation) << "a CRLF line reads like any other";
    EXPECT_FLOAT_EQ(events[2].platform.values[0], 3.0F);
    EXPECT_EQ(events[3].platform.kind, PlatformScriptedLine::kAccel);
    EXPECT_FLOAT_EQ(events[3].platform.values[1], -1.0F);
    EXPECT_EQ(events[4].platform.kind, PlatformScriptedLine::kGyro);
    EXPECT_EQ(events[5].platform.kind, PlatformScriptedLine::kKeyboardBackspace);
}

namespace
{
// The order of the controller's calls, which is what the rotation tests compare. It is global so
// that the steps need no captures; SetUp empties it.
std::vector<std::string> gSteps;

// Runs the controller and view against steps that only record their names. The steps draw nothing,
// so the tests can check when the framebuffer is rebuilt and which loop steps follow without a
// graphics context.
class RotationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gSteps.clear();
        // The tests use GetScreenManager(), so the manager is created first here. TearDown
        // releases it while view and controller still exist, since they are destroyed with the
        // fixture.
        InitScreenManager();
        view = std::make_unique<EAGLView>(320, 480);
        controller = std::make_unique<TalmarViewController>(view.get());
        TalmarViewController::Steps steps;
        steps.finishRendering = [] { gSteps.push_back("finish"); };
        steps.rebuildFramebuffer = [](int w, int h) {
            gSteps.push_back("rebuild " + std::to_string(w) + "x" + std::to_string(h));
        };
        steps.playerLoopStep = [] { gSteps.push_back("loop"); };
        steps.setRebuilding = [](bool on) { gSteps.push_back(on ? "rebuilding" : "rebuilt"); };
        steps.present = [] { gSteps.push_back("present"); };
        steps.isContextReady = [] { return true; };
        controller->SetSteps(steps);
    }
    void TearDown() override { ReleaseScreenManager(); }
    // Declared before controller, which is given a plain pointer to it: members are destroyed in
    // reverse order, so the controller goes first.
    std::unique_ptr<EAGLView> view;
    std::unique_ptr<TalmarViewController> controller;
};
} // namespace

TEST_F(RotationTest, FixedOrientationAllowsOnlyTheMatchingInterfaceOrientation)
{
    GetScreenManager().SetRequestedOrientation(3);
    EXPECT_TRUE(controller->shouldAutorotateToInterfaceOrientation(3));
    EXPECT_FALSE(controller->shouldAutorotateToInterfaceOrientation(4));
    EXPECT_FALSE(controller->shouldAutorotateToInterfaceOrientation(1));
}

TEST_F(RotationTest, EngineRotationRefusesThePlatformButRotatesTheViewItself)
{
    ScreenManager& screen = GetScreenManager();
    // With request 5 the enabled flags decide. The flag of an orientation is 1 << (orientation -
    // 1): 1, 2, 4 and 8 stand for orientations 1 to 4.
    screen.SetRequestedOrientation(5);
    for (int bit : {1, 2, 4, 8})
        screen.SetIsOrientationEnabled(bit, true);
    controller->SetUseOSAutorotation(false);
    controller->SetEngineRotates(true);
    // The platform gets no for an answer, but the orientation is remembered as a request, which
    // UpdateOrientation carries out later.
    EXPECT_FALSE(controller->shouldAutorotateToInterfaceOrientation(3));
    EXPECT_EQ(controller->GetAutorotationRequest(), 3);

    controller->UpdateOrientation();
    // From portrait to landscape the sides swap, 320x480 to 480x320. Two loop steps run between
    // rebuilding and rebuilt, and present comes once, after them, so the frames in between are not
    // shown.
    EXPECT_THAT(gSteps, ElementsAre("finish", "rebuild 480x320", "rebuilding", "loop", "loop", "finish", "rebuilt",
                                    "present"));
    EXPECT_EQ(controller->GetCurrentOrientation(), 3);
    EXPECT_FLOAT_EQ(view->GetTransform(), 1.5707964F);
    EXPECT_EQ(view->GetWidth(), 480);

    // Between the two landscape orientations only the transform changes.
    gSteps.clear();
    EXPECT_FALSE(controller->shouldAutorotateToInterfaceOrientation(4));
    controller->UpdateOrientation();
    // The size stays 480x320, so there is no rebuild, loop step or present; only the rendering
    // under way is finished.
    EXPECT_THAT(gSteps, ElementsAre("finish"));
    EXPECT_FLOAT_EQ(view->GetTransform(), -1.5707964F);
    // A disabled orientation is refused and not recorded.
    screen.SetIsOrientationEnabled(2, false);
    EXPECT_FALSE(controller->shouldAutorotateToInterfaceOrientation(2));
    EXPECT_EQ(controller->GetAutorotationRequest(), 4);
}

TEST_F(RotationTest, PlatformRotationAcrossClassesRebuildsTheFramebuffer)
{
    GetScreenManager().SetRequestedOrientation(5);
    GetScreenManager().SetIsOrientationEnabled(8, true);
    EXPECT_TRUE(controller->shouldAutorotateToInterfaceOrientation(4));
    // The platform calls these two in this order around its rotation. The argument of the second
    // is the orientation left, 1, so the change is from portrait to landscape and the framebuffer
    // needs rebuilding.
    controller->willRotateToInterfaceOrientation(4, 0.3);
    controller->didRotateFromInterfaceOrientation(1);
    // The size is the view's as SetUp made it, 320x480: on this path the controller does not swap
    // the sides, and it runs neither the loop steps nor a present.
    EXPECT_THAT(gSteps, ElementsAre("rebuild 320x480"));
    EXPECT_EQ(controller->GetCurrentOrientation(), 4);
}

TEST(AppControllerEvents, BecomeActiveResumesOnlyAfterItsOwnResign)
{
    ShellOptions options;
    options.bundleFolder = "unused";
    AppController controller(options);
    ::testing::internal::CaptureStdout();
    controller.applicationDidBecomeActive();
    EXPECT_FALSE(controller.IsPausedByResign());
    controller.applicationWillResignActive();
    EXPECT_TRUE(controller.IsPausedByResign());
    controller.applicationDidBecomeActive();
    EXPECT_FALSE(controller.IsPausedByResign());
    controller.applicationDidReceiveMemoryWarning();
    controller.applicationWillEnterForeground();
    controller.applicationDidEnterBackground();
    const std::string output = ::testing::internal::GetCapturedStdout();
    // The whole output is compared, so a further printed line fails too. The resign line reads
    // applicationDidResignActive although the method called is applicationWillResignActive.
    EXPECT_EQ(output, "-> applicationDidBecomeActive()\n-> applicationDidResignActive()\n"
                      "-> applicationDidBecomeActive()\nWARNING -> applicationDidReceiveMemoryWarning()\n"
                      "-> applicationWillEnterForeground()\n-> applicationDidEnterBackground()\n");
}

TEST(RegistrationLists, PluginEntriesAreUniqueAndInTheirGroups)
{
    int count = 0;
    const char* const* names = GetPluginEntryNames(&count);
    // An ASSERT, because the checks below index up to 87 and would read past the end of a shorter
    // list.
    ASSERT_EQ(count, 88);
    // The set drops repeated names, so 88 remain only when no name occurs twice.
    std::set<std::string> unique(names, names + count);
    EXPECT_EQ(unique.size(), 88u);
    // These positions pin the order of the list: a name added or removed before one of them shifts
    // it and fails here.
    EXPECT_STREQ(names[0], "_iAdCreateAdBanner");
    EXPECT_STREQ(names[4], "_adMobInit");
    EXPECT_STREQ(names[12], "_nativeDialogGetCurrentLanguage");
    EXPECT_STREQ(names[45], "_gameCenterIsGameCenterAvailable");
    EXPECT_STREQ(names[67], "_RequestOfferWallConnect");
    EXPECT_STREQ(names[87], "_InitVideoAd");
    RegisterScriptModules();
    int registered = 0;
    const PluginEntry* entries = GetPluginEntries(&registered);
    ASSERT_EQ(registered, 88);
    EXPECT_STREQ(entries[87].name, "_InitVideoAd");
    // The table has 88 names, but the lookup gives null for one without a linked function, so a
    // name in the list is no promise of an address.
    EXPECT_EQ(FindPluginEntry("_adMobInit"), nullptr) << "no plug-in is linked into the tests";
    EXPECT_FALSE(IsAOTLookupEnabled());
}
