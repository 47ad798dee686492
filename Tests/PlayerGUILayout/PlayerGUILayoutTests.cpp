// The menu laid out automatically inside a window, in the headless player: the input file's taps
// click "Plus" twice and "Minus" once in that order, the name typed into the field's on-screen
// keyboard reaches the script, and the last frame shows the window with "count 1, Ada" and the
// scroll region's first rows.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(PlayerGUILayout, TheLaidOutMenuCountsClicksAndTakesTheTypedName)
{
    const fs::path bundle = TALMAR_PLAYER_GUI_LAYOUT_BUNDLE;
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the PlayerGUILayoutBundle target first";
    const PlayerScreenshot shot =
        PlayToScreenshot(TALMAR_PLAYER_PROGRAM, bundle, 24, {"--unpaced", "--input", TALMAR_PLAYER_GUI_LAYOUT_INPUT});
    const ProgramRun& run = shot.run;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoErrorLines(run);
    const std::string& log = run.output;

    const size_t first = log.find("clicked Plus, count 1");
    const size_t second = log.find("clicked Plus, count 2");
    const size_t third = log.find("clicked Minus, count 1");
    ASSERT_NE(first, std::string::npos) << log;
    ASSERT_NE(second, std::string::npos) << log;
    ASSERT_NE(third, std::string::npos) << log;
    EXPECT_LT(first, second);
    EXPECT_LT(second, third);
    EXPECT_NE(log.find("name Ada"), std::string::npos) << log;
    EXPECT_EQ(log.find("GUI layout"), std::string::npos) << "no layout error\n" << log;

    const PngFile& png = shot.png;
    ASSERT_TRUE(png.ok) << log;
    const GoldenImage seen = GoldenFromRgb(png.width, png.height, png.rgb);
    GoldenTolerance tolerance;
    tolerance.perChannel = 24;
    tolerance.outliers = png.width * png.height / 500;
    EXPECT_TRUE(MatchesGolden(seen, GoldenPath("Tests/PlayerGUILayout/Golden", "LayoutMenu"), tolerance));
}
