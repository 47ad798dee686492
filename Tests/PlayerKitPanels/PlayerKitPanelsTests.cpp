// The kit panels scene played headless: a tap on Title's Options button slides Title out and
// Options in, a tap on Options' Back button at the same point goes back along the history, and a
// second tap on Options ends the run on Options with its slide finished (the last frame). A tap on
// Title's Play button brings the Loading panel in and then loads the level Second.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
PlayerScreenshot Play(const char* input, int frames)
{
    return PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_KIT_PANELS_BUNDLE, frames,
                            {"--unpaced", "--frame-time", "0.0333", "--input", input});
}

void ExpectCleanRun(const PlayerScreenshot& shot)
{
    EXPECT_EQ(shot.run.status, 0) << shot.run.output;
    ExpectNoErrorLines(shot.run);
    EXPECT_EQ(shot.run.output.find("UIManager:"), std::string::npos) << "no manager error\n" << shot.run.output;
}
} // namespace

TEST(PlayerKitPanels, NavButtonsSlideThePanelsForwardAndBackAlongTheHistory)
{
    const PlayerScreenshot shot = Play(TALMAR_KIT_PANELS_INPUT, 160);
    ExpectCleanRun(shot);
    EXPECT_EQ(MessagesStartingWith(shot.run, "kit: "), (std::vector<std::string>{
                                                          "kit: Options BringInForward",
                                                          "kit: Title DismissForward",
                                                          "kit: Title BringInBack",
                                                          "kit: Options DismissBack",
                                                          "kit: Options BringInForward",
                                                          "kit: Title DismissForward",
                                                      }))
        << shot.run.output;
    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = shot.png.width * shot.png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(shot.png.width, shot.png.height, shot.png.rgb),
                              GoldenPath("Tests/PlayerKitPanels/Golden", "PlayerKitPanels"), tolerance));
}

TEST(PlayerKitPanels, ALevelLoadButtonLoadsTheLevelOneFrameAfterItsLoadingPanelCameIn)
{
    const PlayerScreenshot shot = Play(TALMAR_KIT_PANELS_LOAD_INPUT, 40);
    ExpectCleanRun(shot);
    EXPECT_EQ(MessagesStartingWith(shot.run, "kit: "), (std::vector<std::string>{
                                                          "kit: Loading BringInForward",
                                                          "kit: Title DismissForward",
                                                          "kit: loaded Second",
                                                      }))
        << shot.run.output;
    // The button's routine loads one frame after the bring-in ended; the level wakes as the frame
    // after that begins.
    EXPECT_EQ(MessagesStartingWith(shot.run, "kit timing: "),
              (std::vector<std::string>{"kit timing: woke 2 frames after the loading panel came in"}))
        << shot.run.output;
}
