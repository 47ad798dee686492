// A text mesh in the built-in "Arial.ttf", built by the data builder into a scene with a camera and
// drawn by its mesh renderer with the font's material, played by the headless player with a
// screenshot: the image matches its golden, and the glyphs stand out of the background.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(TextMeshInThePlayer, TheScreenshotShowsTheText)
{
    const fs::path bundle = TALMAR_TEXT_SCENE_BUNDLE;
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the TextSceneBundle target first";
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, bundle, 3);
    const ProgramRun& run = shot.run;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoErrorLines(run);
    const PngFile& png = shot.png;
    ASSERT_TRUE(png.ok) << run.output;

    GoldenImage seen;
    seen.width = png.width;
    seen.height = png.height;
    int lit = 0;
    for (size_t i = 0; i < png.rgb.size() / 3; ++i)
    {
        const uint8_t* p = &png.rgb[i * 3];
        seen.rgba.insert(seen.rgba.end(), {p[0], p[1], p[2], 255});
        lit += p[0] > 128 && p[1] > 128;
    }
    // White glyphs on dark blue: a fair share of the screen, far from all of it.
    EXPECT_GT(lit, png.width * png.height / 200) << run.output;
    EXPECT_LT(lit, png.width * png.height / 4);
    GoldenTolerance tolerance;
    tolerance.perChannel = 24;
    tolerance.outliers = png.width * png.height / 500;
    EXPECT_TRUE(MatchesGolden(seen, GoldenPath("Tests/Runtime/Filters/Misc/Golden", "TextScene"), tolerance));
}
