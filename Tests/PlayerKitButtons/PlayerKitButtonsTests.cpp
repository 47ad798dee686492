// The kit buttons scene played headless with its input file: each tap on Play reaches its input
// delegate as a press and a tap, then its value-changed delegate (which fills a quarter of the bar),
// then its invoked method; a tap on Quit invokes its method and one on the disabled Locked button
// does nothing. The last frame shows Play in its normal look, Locked disabled and the bar half full.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PlayerKitButtons, TapsReachTheButtonsDelegatesAndMethodsInOrderAndTheBarFillsHalf)
{
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_KIT_BUTTONS_BUNDLE, 40,
                                                   {"--unpaced", "--frame-time", "0.0333", "--input", TALMAR_KIT_BUTTONS_INPUT});
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ExpectNoErrorLines(shot.run);
    EXPECT_EQ(shot.run.output.find("UIManager:"), std::string::npos) << "no manager error\n" << shot.run.output;
    const std::vector<std::string> tap = {"kit: Play input Press", "kit: Play input Tap", "kit: Play changed",
                                          "kit: Play invoked"};
    std::vector<std::string> expected = tap;
    expected.insert(expected.end(), tap.begin(), tap.end());
    expected.push_back("kit: Quit invoked");
    EXPECT_EQ(MessagesStartingWith(shot.run, "kit: "), expected) << shot.run.output;
    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = shot.png.width * shot.png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(shot.png.width, shot.png.height, shot.png.rgb),
                              GoldenPath("Tests/PlayerKitButtons/Golden", "PlayerKitButtons"), tolerance));
}
