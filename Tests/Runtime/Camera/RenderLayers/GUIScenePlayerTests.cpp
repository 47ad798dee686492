// A camera with its GUI layer over a solid background, a nine-slice GUI texture imported from a PNG
// and a GUI text "Hello" without a font of its own (so in the built-in "Arial.ttf"), built by the
// data builder and played by the headless player with a screenshot: the image matches its golden;
// the panel's border keeps its pixels while its middle stretches, and the text lies over the middle.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace
{
struct Rgb
{
    int r, g, b;
};

Rgb PixelAt(const PngFile& png, int x, int yFromTop)
{
    const uint8_t* p = &png.rgb[(static_cast<size_t>(yFromTop) * png.width + x) * 3];
    return Rgb{p[0], p[1], p[2]};
}

bool Near(const Rgb& seen, const Rgb& want, int tolerance = 24)
{
    return std::abs(seen.r - want.r) <= tolerance && std::abs(seen.g - want.g) <= tolerance &&
           std::abs(seen.b - want.b) <= tolerance;
}
} // namespace

TEST(GUISceneInThePlayer, TheScreenshotShowsThePanelAndTheText)
{
    const fs::path bundle = TALMAR_GUI_SCENE_BUNDLE;
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the GUISceneBundle target first";
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, bundle, 3);
    const ProgramRun& run = shot.run;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoErrorLines(run);
    const PngFile& png = shot.png;
    ASSERT_TRUE(png.ok) << run.output;
    ASSERT_EQ(320, png.width);
    ASSERT_EQ(480, png.height);

    // The panel spans (40, 180)-(280, 300) from the bottom: its outer ring, its orange border and its
    // stretched teal middle; the background around it.
    const int top = 480 - 300;
    EXPECT_TRUE(Near(PixelAt(png, 20, 240), Rgb{38, 38, 51})) << "background";
    EXPECT_TRUE(Near(PixelAt(png, 40, 240), Rgb{250, 250, 240})) << "ring";
    EXPECT_TRUE(Near(PixelAt(png, 44, 240), Rgb{230, 120, 30})) << "border";
    EXPECT_TRUE(Near(PixelAt(png, 60, top + 10), Rgb{20, 90, 110})) << "middle";
    EXPECT_TRUE(Near(PixelAt(png, 160, top + 3), Rgb{230, 120, 30})) << "top border, stretched along";
    // White glyphs over the middle, around the centre.
    int lit = 0;
    for (int y = 225; y < 255; ++y)
        for (int x = 110; x < 210; ++x)
            lit += PixelAt(png, x, y).r > 180 && PixelAt(png, x, y).b > 180;
    EXPECT_GT(lit, 60) << run.output;

    const GoldenImage seen = GoldenFromRgb(png.width, png.height, png.rgb);
    GoldenTolerance tolerance;
    tolerance.perChannel = 24;
    tolerance.outliers = png.width * png.height / 500;
    EXPECT_TRUE(
        MatchesGolden(seen, GoldenPath("Tests/Runtime/Camera/RenderLayers/Golden", "GUIScene"), tolerance));
}
