// The first-pass screen filters in the real player: one run per filter over the same scene
// (coloured blocks, a gradient wall, a depth step, a moving block), each switched on by the
// scene's script. Each last frame matches its golden; the unfiltered frame is a golden of its own,
// and every filter's frame differs from it. A glow filter without shaders logs one line, switches
// off and leaves the scene rendering as if it were not there.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const char kMissingShaderLine[] = "Screen filter switched off: a shader it needs is missing";

struct FilterRun
{
    PlayerScreenshot shot;
    GoldenImage image; // at half size, each pixel the mean of a 2 x 2 block
};

GoldenImage HalfSize(const PngFile& png)
{
    GoldenImage image;
    image.width = png.width / 2;
    image.height = png.height / 2;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
        {
            for (int c = 0; c < 3; ++c)
            {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += png.rgb[(static_cast<size_t>(y * 2 + dy) * png.width + x * 2 + dx) * 3 + c];
                image.rgba.push_back(static_cast<uint8_t>((sum + 2) / 4));
            }
            image.rgba.push_back(255);
        }
    return image;
}

// Twelve frames of a thirtieth of a second each, so the trails, the adaptation and the grain land
// the same way every run.
FilterRun PlayWith(const std::string& filter)
{
    const fs::path bundle = TALMAR_SCREEN_FILTERS_BUNDLE;
    if (filter.empty())
        unsetenv("TALMAR_SCREEN_FILTER");
    else
        setenv("TALMAR_SCREEN_FILTER", filter.c_str(), 1);
    FilterRun run;
    run.shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, bundle, 12, {"--unpaced", "--frame-time", "0.0333333"});
    unsetenv("TALMAR_SCREEN_FILTER");
    if (run.shot.png.ok)
        run.image = HalfSize(run.shot.png);
    return run;
}

// The mean difference of all channels, 0 to 255.
double MeanDifference(const GoldenImage& a, const GoldenImage& b)
{
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty())
        return 255.0;
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
    return sum / static_cast<double>(a.rgba.size() / 4 * 3);
}

GoldenTolerance Tolerance(const GoldenImage& image)
{
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = image.width * image.height / 200;
    return tolerance;
}

const char* const kFilters[] = {
    "TextureParamFilter", "FloatParamFilter", "TextureFloatParamFilter", "PlainScreenFilter",
    "WarpFilterA",        "WarpFilterB",      "BlurFilter",              "GlowFilter",
    "AdaptiveContrastFilter", "AccumulationBlurFilter", "FilmGrainFilter", "AmbientOcclusionFilter",
};
} // namespace

TEST(ScreenFiltersInThePlayer, EachFilterMatchesItsGoldenAndChangesTheUnfilteredFrame)
{
    ASSERT_TRUE(fs::exists(fs::path(TALMAR_SCREEN_FILTERS_BUNDLE) / "Data" / "mainData"))
        << "build the ScreenFiltersBundle target first";
    const FilterRun plain = PlayWith("");
    ASSERT_EQ(plain.shot.run.status, 0) << plain.shot.run.output;
    ASSERT_TRUE(plain.shot.png.ok) << plain.shot.run.output;
    ASSERT_EQ(480, plain.shot.png.width);
    ASSERT_EQ(320, plain.shot.png.height);
    ExpectNoErrorLines(plain.shot.run);
    EXPECT_TRUE(MatchesGolden(plain.image, GoldenPath("Tests/PlayerScreenFilters/Golden", "Unfiltered"),
                              Tolerance(plain.image)));

    for (const char* filter : kFilters)
    {
        SCOPED_TRACE(filter);
        const FilterRun run = PlayWith(filter);
        ASSERT_EQ(run.shot.run.status, 0) << run.shot.run.output;
        ASSERT_TRUE(run.shot.png.ok) << run.shot.run.output;
        ExpectNoErrorLines(run.shot.run);
        // Still on at the end: the device has what every filter needs.
        EXPECT_EQ(MessagesStartingWith(run.shot.run, "filter scene:"),
                  std::vector<std::string>{std::string("filter scene: ") + filter + " on True"})
            << run.shot.run.output;
        EXPECT_TRUE(MatchesGolden(run.image, GoldenPath("Tests/PlayerScreenFilters/Golden", filter), Tolerance(run.image)));
        EXPECT_GT(MeanDifference(run.image, plain.image), 1.0) << "the filter left the frame as it was";
    }
}

TEST(ScreenFiltersInThePlayer, AGlowWithoutShadersLogsOneLineSwitchesOffAndTheSceneStillRenders)
{
    const FilterRun plain = PlayWith("");
    const FilterRun bare = PlayWith("BareGlow");
    ASSERT_EQ(bare.shot.run.status, 0) << bare.shot.run.output;
    ASSERT_TRUE(bare.shot.png.ok && plain.shot.png.ok) << bare.shot.run.output;
    ExpectNoErrorLines(bare.shot.run);
    int missing = 0;
    for (const std::string& line : bare.shot.run.lines)
        missing += line.find(kMissingShaderLine) != std::string::npos ? 1 : 0;
    EXPECT_EQ(missing, 1) << bare.shot.run.output;
    EXPECT_EQ(MessagesStartingWith(bare.shot.run, "filter scene:"),
              std::vector<std::string>{"filter scene: BareGlow on False"})
        << bare.shot.run.output;
    EXPECT_LT(MeanDifference(bare.image, plain.image), 0.5) << "the scene renders as without the filter";
}
