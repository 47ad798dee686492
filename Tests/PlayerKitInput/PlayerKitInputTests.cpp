// The kit input scene played headless with its input file: a tap on the probe reaches it as a
// press and a tap, a drag drops it on the target, which accepts it, and a tap on the field opens
// the keyboard whose typed name the field commits; the last frame shows the probe over the target.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PlayerKitInput, TapDragAndTypingReachTheControlsInOrderAndTheProbeStaysOnTheTarget)
{
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_KIT_INPUT_BUNDLE, 40,
                                                   {"--unpaced", "--frame-time", "0.0333", "--input", TALMAR_KIT_INPUT_INPUT});
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ExpectNoErrorLines(shot.run);
    EXPECT_EQ(shot.run.output.find("UIManager:"), std::string::npos) << "no manager error\n" << shot.run.output;
    EXPECT_EQ(MessagesStartingWith(shot.run, "kit: "), (std::vector<std::string>{
                                                          "kit: Probe Press",
                                                          "kit: Probe Tap",
                                                          "kit: Probe Press",
                                                          "kit: dropped on Target",
                                                          "kit: commit Ada",
                                                      }))
        << shot.run.output;
    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = shot.png.width * shot.png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(shot.png.width, shot.png.height, shot.png.rgb),
                              GoldenPath("Tests/PlayerKitInput/Golden", "PlayerKitInput"), tolerance));
}
