// Halos and lens flares in bundles built by the data builder with the built-in resources, played by
// the headless player with a screenshot. A white halo of size 2 ten units in front of a camera clearing
// to black brightens the pixels around the screen's centre, fading outwards, and nothing else. A lens
// flare there, one element showing a whole checker texture, shows the checker's two colours in its
// square and nothing else.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(WhiteHaloInThePlayer, OnlyThePixelsAroundTheHalosCentreAreBrightened)
{
    const fs::path bundle = TALMAR_WHITE_HALO_BUNDLE;
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the WhiteHaloBundle target first";
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, bundle, 3, {"--unpaced"});
    const std::string& output = shot.run.output;
    const PngFile& png = shot.png;
    ASSERT_TRUE(png.ok) << output;
    ExpectNoErrorLines(shot.run);
    ASSERT_GT(png.width, 100);
    ASSERT_GT(png.height, 100);

    // The halo's square reaches 2 units from its centre at a depth of 10: with a vertical field of
    // view of 60 degrees that is 2 / (10 tan 30°) of half the screen's height, in both directions.
    const double rim = 2.0 / (10.0 * std::tan(30.0 * M_PI / 180.0)) * png.height / 2.0;
    const double cx = png.width / 2.0;
    const double cy = png.height / 2.0;
    auto brightness = [&](int x, int y)
    {
        const uint8_t* p = &png.rgb[(static_cast<size_t>(y) * png.width + x) * 3];
        return std::min({p[0], p[1], p[2]});
    };
    auto brightest = [&](int x, int y)
    {
        const uint8_t* p = &png.rgb[(static_cast<size_t>(y) * png.width + x) * 3];
        return std::max({p[0], p[1], p[2]});
    };

    // White tinted by the falloff texture (1 - d² of the distance d from the centre, in halo sizes):
    // grey, never coloured, bright in the middle and dimmer half-way out.
    const int centre = brightness(static_cast<int>(cx), static_cast<int>(cy));
    EXPECT_GT(centre, 200) << output;
    const int halfway = brightness(static_cast<int>(cx + rim / 2), static_cast<int>(cy));
    EXPECT_GT(halfway, 120);
    EXPECT_LT(halfway, centre - 20);
    int brightOutside = 0;
    int litInside = 0;
    int coloured = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
        {
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            coloured += brightest(x, y) - brightness(x, y) > 12;
            if (d > rim * 1.05)
                brightOutside += brightest(x, y) > 8;
            else if (d < rim * 0.8)
                litInside += brightness(x, y) > 8;
        }
    EXPECT_EQ(brightOutside, 0) << "the screen away from the halo stays black";
    EXPECT_GT(litInside, static_cast<int>(M_PI * rim * rim * 0.6)) << "the halo covers its disc";
    EXPECT_EQ(coloured, 0) << "a white halo adds grey";
}

TEST(CheckerFlareInThePlayer, TheFlaresSquareShowsTheWholeTexture)
{
    const fs::path bundle = TALMAR_CHECKER_FLARE_BUNDLE;
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the CheckerFlareBundle target first";
    // A second of game time: the flare has faded in fully (3 per second).
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, bundle, 30, {"--unpaced"});
    const std::string& output = shot.run.output;
    const PngFile& png = shot.png;
    ASSERT_TRUE(png.ok) << output;
    ExpectNoErrorLines(shot.run);
    ASSERT_GT(png.width, 100);
    ASSERT_GT(png.height, 100);

    // The element's half size is 0.01 of its size 30 times the depth 10: 3 units at a depth of 10, in
    // pixels 3 / (10 tan 30°) of half the screen's height.
    const double half = 3.0 / (10.0 * std::tan(30.0 * M_PI / 180.0)) * png.height / 2.0;
    const double cx = png.width / 2.0;
    const double cy = png.height / 2.0;
    int orange = 0;
    int teal = 0;
    int inside = 0;
    int litOutside = 0;
    for (int y = 0; y < png.height; ++y)
        for (int x = 0; x < png.width; ++x)
        {
            const uint8_t* p = &png.rgb[(static_cast<size_t>(y) * png.width + x) * 3];
            const double dx = std::fabs(x + 0.5 - cx);
            const double dy = std::fabs(y + 0.5 - cy);
            if (dx > half * 1.05 || dy > half * 1.05)
                litOutside += std::max({p[0], p[1], p[2]}) > 8;
            else if (dx < half * 0.95 && dy < half * 0.95)
            {
                ++inside;
                orange += p[0] > p[2] + 80;
                teal += p[2] > p[0] + 80;
            }
        }
    EXPECT_EQ(litOutside, 0) << "the screen away from the flare stays black";
    // The checker's squares of both colours, each about half of the flare: a texture sampled at one
    // coordinate would give one colour, or a blend of both.
    EXPECT_GT(orange, inside / 3) << output;
    EXPECT_GT(teal, inside / 3);
}
