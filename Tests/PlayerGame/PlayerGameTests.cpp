// The game bundle in the real player: what its Data folder holds, the arena played headless with
// the play log (its state lines and a last frame that matches a golden, without a missing class or
// an exception), the scripted pad's reports, and the play script choosing between the game and the
// sample. A small bundle shows scene behaviours of the first pass, the game assembly and the
// dialect's first pass built and started.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerScreenshot.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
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

// The value of `key=` in a play log state line ("" when the line has no such key).
std::string PlayLogValue(const std::string& line, const std::string& key)
{
    const std::string marker = " " + key + "=";
    const size_t at = line.find(marker);
    if (at == std::string::npos)
        return "";
    const size_t start = at + marker.size();
    return line.substr(start, line.find(' ', start) - start);
}

std::vector<double> PlayLogVector(const std::string& line, const std::string& key)
{
    std::vector<double> values;
    std::istringstream parts(PlayLogValue(line, key));
    for (std::string part; std::getline(parts, part, ',');)
        values.push_back(std::stod(part));
    return values;
}

// The arena played headless for 90 frames with the play log on: the level loads, the player stands
// at height 1 with full health and armour in its idle clip, the follow camera keeps its offset, and
// the last frame matches the golden.
TEST(PlayerGame, TheArenaPlaysWithThePlayerIdleUnderTheFollowCamera)
{
    const fs::path shot = fs::temp_directory_path() / ("arena-" + std::to_string(getpid()) + ".png");
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                       "--frames", "90", "--screenshot", shot.string(), TALMAR_GAME_BUNDLE},
                                      {"TALMAR_PLAY_LOG=1"}, kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    EXPECT_EQ(MessagesStartingWith(run, "play level "), std::vector<std::string>{"play level Arena"}) << run.output;
    const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
    ASSERT_GE(states.size(), 2u) << run.output;
    for (const std::string& line : states)
    {
        const std::vector<double> player = PlayLogVector(line, "player");
        const std::vector<double> camera = PlayLogVector(line, "cam");
        ASSERT_EQ(player.size(), 3u) << line;
        ASSERT_EQ(camera.size(), 3u) << line;
        EXPECT_DOUBLE_EQ(player[1], 1.0) << line;
        EXPECT_EQ(PlayLogValue(line, "hp"), "100") << line;
        EXPECT_EQ(PlayLogValue(line, "armor"), "50") << line;
        EXPECT_EQ(PlayLogValue(line, "dead"), "0") << line;
        EXPECT_EQ(PlayLogValue(line, "finished"), "0") << line;
        EXPECT_NE(PlayLogValue(line, "clip").find("idle"), std::string::npos) << line;
        // The rig's offset (0, 0, -6.5) from the player, at its start height 6.5.
        EXPECT_NEAR(camera[0], player[0], 0.011) << line;
        EXPECT_NEAR(camera[1], 6.5, 0.011) << line;
        EXPECT_NEAR(camera[2], player[2] - 6.5, 0.011) << line;
    }
    const PngFile png = ReadPngFile(shot.string());
    fs::remove(shot);
    ASSERT_TRUE(png.ok) << run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = png.width * png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(png.width, png.height, png.rgb), GoldenPath("Tests/PlayerGame/Golden", "Arena"),
                              tolerance));
}

// The scripted pad of TALMAR_PAD_INPUT rides on the play log's object in the real player: its bad
// lines are reported once each, by number, and the game plays on; a file that is not there is named.
TEST(PlayerGame, TheScriptedPadReportsItsBadLinesByNumberAndTheGamePlaysOn)
{
    const fs::path pad = fs::temp_directory_path() / ("pad-" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream out(pad);
        out << "# connect, then two lines no pad gives\n2 connect\n3 jump\n4 button 11 down\n5 dir up down\n8 dir up up\n";
    }
    struct Case
    {
        std::string file;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {pad.string(),
         {"pad input: line 3: unknown event \"jump\": \"3 jump\"",
          "pad input: line 4: the button is not a number from 1 to 10: \"4 button 11 down\""}},
        {pad.string() + ".missing", {}},
    };
    for (const Case& c : cases)
    {
        const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                           "--frames", "12", TALMAR_GAME_BUNDLE},
                                          {"TALMAR_PAD_INPUT=" + c.file}, kRunTimeoutSeconds);
        ASSERT_FALSE(run.timedOut) << run.output;
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectCleanRun(run);
        const std::vector<std::string> reports = MessagesStartingWith(run, "pad input: ");
        if (c.reports.empty())
        {
            ASSERT_EQ(reports.size(), 1u) << run.output;
            EXPECT_EQ(reports[0].rfind("pad input: cannot read \"" + c.file + "\": ", 0), 0u) << reports[0];
        }
        else
            EXPECT_EQ(reports, c.reports) << run.output;
    }
    fs::remove(pad);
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

// scripts/play without a display plays a bundle headless: the game without a choice or with --game,
// the engine's sample with --sample.
TEST(PlayerGame, ThePlayScriptPlaysTheGameWithGameAndTheSampleWithout)
{
    struct Case
    {
        std::vector<std::string> options;
        std::string bundle;
    };
    for (const Case& c : {Case{{"--game"}, "GameBundle"}, Case{{}, "GameBundle"}, Case{{"--sample"}, "SampleBundle"}})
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
