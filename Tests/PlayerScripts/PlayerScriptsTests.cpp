// Scripts in the real player: delays that run on game time (Invoke, InvokeRepeating, WaitForSeconds,
// a delayed Destroy under a capture frame rate of 60 and a time scale of 0.5), and a level switch
// that keeps the object a script marked with Object.DontDestroyOnLoad, with its components, child
// and script state, while the rest of the old scene gets OnDisable and then OnDestroy.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const int kRunTimeoutSeconds = 60;

class PlayerScripts : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        const fs::path bundle = TALMAR_PLAYER_SCRIPTS_BUNDLE;
        ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the PlayerScriptsBundle target first";
        s_Run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", bundle.string()}, {}, kRunTimeoutSeconds);
    }
    static void TearDownTestSuite() { s_Run = ProgramRun(); }

    // The position of the first line that starts with the text; the line count when there is none.
    static size_t LineOf(const std::string& start)
    {
        const std::vector<std::string>& lines = s_Run.lines;
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.rfind(start, 0) == 0; }) -
               lines.begin();
    }

    static ProgramRun s_Run;
};

ProgramRun PlayerScripts::s_Run;
} // namespace

TEST_F(PlayerScripts, TheSecondScenesScriptQuitsWithStatusZero)
{
    EXPECT_FALSE(s_Run.timedOut) << "still running after " << kRunTimeoutSeconds << " s:\n" << s_Run.output;
    EXPECT_EQ(s_Run.status, 0) << s_Run.output;
    for (const char* failure : {"Failed loading assembly", "The referenced script on this Behaviour is missing!",
                                "NullReferenceException"})
        EXPECT_EQ(s_Run.output.find(failure), std::string::npos) << failure << "\n" << s_Run.output;
    ExpectNoErrorLines(s_Run);
}

// 0.1 s of game time is 12 frames of 0.5 / 60 s: each delay runs in the twelfth frame, not earlier,
// and a repeat rate of 0.1 s runs once every 12 frames. Invoke and the coroutine run in the pass
// after Update; the script sees the destroyed object in its LateUpdate of the same frame.
TEST_F(PlayerScripts, DelaysRunInTheFirstFrameWhoseGameTimeReachesTheirDueTime)
{
    EXPECT_EQ(MessagesStartingWith(s_Run, "DelayProbe "),
              (std::vector<std::string>{"DelayProbe Invoke ran 12 frames later",
                                        "DelayProbe WaitForSeconds resumed 12 frames later",
                                        "DelayProbe Destroy took the object 12 frames later",
                                        "DelayProbe InvokeRepeating ran 5 times in 60 frames"}))
        << s_Run.output;
}

TEST_F(PlayerScripts, TheKeptObjectSurvivesTheLevelSwitchWithItsScriptStateAndTheRestIsDestroyed)
{
    EXPECT_EQ(MessagesStartingWith(s_Run, "LevelChecker "),
              (std::vector<std::string>{"LevelChecker in level 1: Keeper kept with its script kept, its child kept, "
                                        "Temporary gone, DelayProbe gone"}))
        << s_Run.output;
    // The destroyed object is disabled first, then destroyed; the kept one is only switched off for
    // the clean-up and on again, with the frames it counted in the first level.
    const size_t keeperOff = LineOf("Keeper OnDisable in level 0");
    const size_t disabled = LineOf("Temporary OnDisable");
    const size_t destroyed = LineOf("Temporary OnDestroy");
    const size_t keeperOn = LineOf("Keeper OnEnable in level 1");
    const size_t kept = LineOf("Keeper kept into level 1 after ");
    const size_t checked = LineOf("LevelChecker ");
    EXPECT_LT(keeperOff, disabled) << s_Run.output;
    EXPECT_LT(disabled, destroyed) << s_Run.output;
    EXPECT_LT(destroyed, keeperOn) << s_Run.output;
    EXPECT_LT(keeperOn, kept) << s_Run.output;
    EXPECT_LT(kept, checked) << s_Run.output;
    ASSERT_LT(kept, s_Run.lines.size());
    const std::string& line = s_Run.lines[kept];
    EXPECT_GE(std::stoi(line.substr(std::string("Keeper kept into level 1 after ").size())), 60) << line;
    EXPECT_GT(LineOf("Keeper OnDestroy"), checked) << "the kept object is not destroyed by the switch";
}
