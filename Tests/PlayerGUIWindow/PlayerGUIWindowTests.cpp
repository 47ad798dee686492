// The window bundle in the headless player. With the built-in skin the slider's track is 260 wide
// with padding 2 and a 12-wide thumb (2.44 pixels per unit), so a 122-pixel thumb drag gives 50; the
// bar's three cells are 84 wide with 4-pixel gaps, so the tap at window x 228 picks the last one; the
// scroll pane's vertical bar leaves a 117-pixel track with a 12-pixel thumb over 400 units (0.2625
// pixels per unit), so a 42-pixel thumb drag scrolls by 160; the title drag moves the window from
// (20, 40) by (10, 20). The last frame shows the moved window with those values.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(PlayerGUIWindow, DragsAndTapsReachTheSliderTheBarThePaneAndTheWindow)
{
    const fs::path bundle = TALMAR_PLAYER_GUI_WINDOW_BUNDLE;
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the PlayerGUIWindowBundle target first";
    const PlayerScreenshot shot =
        PlayToScreenshot(TALMAR_PLAYER_PROGRAM, bundle, 24, {"--unpaced", "--input", TALMAR_PLAYER_GUI_WINDOW_INPUT});
    const ProgramRun& run = shot.run;
    ASSERT_EQ(run.status, 0) << run.output;
    const std::string& log = run.output;
    ExpectNoErrorLines(run);

    // Each step in turn, then all four together.
    const size_t slider = log.find("WindowSample slider 50 cell 0 window 20 40 scroll 0");
    const size_t cell = log.find("WindowSample slider 50 cell 2 window 20 40 scroll 0");
    const size_t scroll = log.find("WindowSample slider 50 cell 2 window 20 40 scroll 160");
    const size_t window = log.find("WindowSample slider 50 cell 2 window 30 60 scroll 160");
    ASSERT_NE(slider, std::string::npos) << log;
    ASSERT_NE(cell, std::string::npos) << log;
    ASSERT_NE(scroll, std::string::npos) << log;
    ASSERT_NE(window, std::string::npos) << log;
    EXPECT_LT(slider, cell);
    EXPECT_LT(cell, scroll);
    EXPECT_LT(scroll, window);

    const PngFile& png = shot.png;
    ASSERT_TRUE(png.ok) << log;
    const GoldenImage seen = GoldenFromRgb(png.width, png.height, png.rgb);
    GoldenTolerance tolerance;
    tolerance.perChannel = 24;
    tolerance.outliers = png.width * png.height / 500;
    EXPECT_TRUE(MatchesGolden(seen, GoldenPath("Tests/PlayerGUIWindow/Golden", "Window"), tolerance));
}
