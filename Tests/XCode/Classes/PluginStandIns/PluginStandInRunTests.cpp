// A headless player run of a scene with the four plug-in managers and a probe that signs in, shows
// a two-button alert and asks the offer wall for its balance, under a stand-in settings file. The
// probe quits once it has its three answers; the frame limit only bounds a run that lacks one.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
ProgramRun PlayWithSettings(const std::string& settings)
{
    const fs::path folder = fs::temp_directory_path() / ("talmar-standin-run-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const fs::path file = folder / "plugin-standins.txt";
    std::ofstream(file) << settings;
    ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "3000", TALMAR_STANDIN_BUNDLE},
                                {"TALMAR_PLUGIN_SCRIPT=" + file.string(), "XDG_DATA_HOME=" + folder.string()}, 120);
    std::error_code error;
    fs::remove_all(folder, error);
    return run;
}

// The probe's lines in sorted order: the polled balance and the delivered answers arrive in frames
// of their own.
std::vector<std::string> ProbeLines(const ProgramRun& run)
{
    std::vector<std::string> lines = MessagesStartingWith(run, "PluginProbe ");
    std::sort(lines.begin(), lines.end());
    return lines;
}
} // namespace

TEST(PluginStandInRun, TheProbeSeesTheSignInTheClickedTitleAndTheBalance)
{
    const ProgramRun run = PlayWithSettings("leaderboard.alias Ada\ndialog.button 1\nofferwall.points 40\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("-> plug-in entries: 88 of 88 registered"), std::string::npos) << run.output;
    ExpectNoErrorLines(run);
    EXPECT_EQ(ProbeLines(run),
              (std::vector<std::string>{"PluginProbe balance 40", "PluginProbe clicked OK", "PluginProbe signed in as Ada"}))
        << run.output;
}

TEST(PluginStandInRun, AFailedSignInIsLoggedAndNoSignIn)
{
    const ProgramRun run = PlayWithSettings("leaderboard.login fail\nbogus line\n");
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("plug-in stand-ins: line 2: unknown setting \"bogus\""), std::string::npos) << run.output;
    EXPECT_EQ(ProbeLines(run),
              (std::vector<std::string>{"PluginProbe balance 0", "PluginProbe clicked Cancel", "PluginProbe sign-in failed"}))
        << run.output;
}
