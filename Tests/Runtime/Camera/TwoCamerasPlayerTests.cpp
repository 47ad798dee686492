// Two solid-colour cameras in a bundle built by the data builder, played by the headless player with a
// screenshot: the orange camera of depth 0 clears the whole screen, then the green camera of depth 1
// clears the right half of it.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(TwoCamerasInThePlayer, TheScreenshotIsOrangeOnTheLeftAndGreenOnTheRight)
{
    const fs::path bundle = TALMAR_TWO_CAMERAS_BUNDLE;
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the TwoCamerasBundle target first";
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, bundle, 3);
    const ProgramRun& run = shot.run;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoErrorLines(run);
    const PngFile& png = shot.png;
    ASSERT_TRUE(png.ok) << run.output;
    ASSERT_GT(png.width, 1);
    const int half = png.width / 2;
    // The headless frame buffer is RGB565: a channel lies within 255 / 31 / 2 of its colour.
    auto off = [](const uint8_t* p, int r, int g, int b)
    { return std::abs(p[0] - r) > 5 || std::abs(p[1] - g) > 5 || std::abs(p[2] - b) > 5; };
    int wrongLeft = 0;
    int wrongRight = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
        {
            const uint8_t* p = &png.rgb[(static_cast<size_t>(y) * png.width + x) * 3];
            if (x < half)
                wrongLeft += off(p, 255, 128, 0);
            else
                wrongRight += off(p, 0, 255, 0);
        }
    EXPECT_EQ(wrongLeft, 0) << "the left half is orange";
    EXPECT_EQ(wrongRight, 0) << "the right half is green";
}
