// The game bundle in the real player: what its Data folder holds, 30 headless frames without a
// missing class or an exception whose last frame matches a golden, and the play script choosing
// between the game and the sample. A small bundle shows scene behaviours of the first pass, the
// game assembly and the dialect's first pass built and started.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerScreenshot.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const int kRunTimeoutSeconds = 120;

// A run must not miss an engine or script class, nor throw.
void ExpectCleanRun(const ProgramRun& run)
{
    EXPECT_EQ(run.output.find("couldn't be found"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("Exception"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("failed!"), std::string::npos) << run.output;
}
} // namespace

TEST(PlayerGame, TheBundleHoldsItsFilesAndTheGameDialectAndEngineAssemblies)
{
    const fs::path data = fs::path(TALMAR_GAME_BUNDLE) / "Data";
    for (const char* file : {"mainData", "sharedassets0.assets", "talmar default resources", "Managed/TalmarEngine.dll",
                             "Managed/TalmarScript.Lang.dll", "Managed/Assembly-CSharp-firstpass.dll",
                             "Managed/Assembly-CSharp.dll", "Managed/Assembly-TalmarScript-firstpass.dll"})
        EXPECT_TRUE(fs::is_regular_file(data / file)) << (data / file);
}

TEST(PlayerGame, ThirtyHeadlessFramesRunCleanAndTheLastMatchesTheGolden)
{
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_GAME_BUNDLE, 30, {"--unpaced"});
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ExpectCleanRun(shot.run);
    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = shot.png.width * shot.png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(shot.png.width, shot.png.height, shot.png.rgb),
                              GoldenPath("Tests/PlayerGame/Golden", "GameFirstScene"), tolerance));
}

TEST(PlayerGame, SceneBehavioursOfTheFirstPassTheGameAndTheDialectBuildAndStart)
{
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "3",
                                       std::string(TALMAR_FIRST_PASS_SCENE_BUNDLE)},
                                      {}, kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    EXPECT_EQ(MessagesStartingWith(run, "FirstPassGreeter started: "),
              std::vector<std::string>{"FirstPassGreeter started: built and started"})
        << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "GameWatcher sees: "), std::vector<std::string>{"GameWatcher sees: built and started"})
        << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "DialectTally counted "), std::vector<std::string>{"DialectTally counted 3"})
        << run.output;
}

// scripts/play without a display plays a bundle headless; --game picks the game, no choice the
// engine's sample.
TEST(PlayerGame, ThePlayScriptPlaysTheGameWithGameAndTheSampleWithout)
{
    struct Case
    {
        std::vector<std::string> options;
        std::string bundle;
    };
    for (const Case& c : {Case{{"--game"}, "GameBundle"}, Case{{}, "SampleBundle"}, Case{{"--sample"}, "SampleBundle"}})
    {
        const fs::path shot = fs::temp_directory_path() / ("play-script-" + std::to_string(getpid()) + ".png");
        std::vector<std::string> arguments = {"/bin/bash", TALMAR_PLAY_SCRIPT};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back("--unpaced");
        const ProgramRun run = RunProgram(arguments,
                                          {"TALMAR_PLAY_NO_BUILD=1", "DISPLAY=", "WAYLAND_DISPLAY=",
                                           std::string("BUILD_DIR=") + TALMAR_BUILD_FOLDER,
                                           "TALMAR_PLAY_SCREENSHOT=" + shot.string()},
                                          kRunTimeoutSeconds);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("ran 90 frames headless on " + c.bundle), std::string::npos) << run.output;
        EXPECT_TRUE(fs::is_regular_file(shot)) << run.output;
        fs::remove(shot);
    }
}
