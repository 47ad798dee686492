// The planar reflector in the real player: the box above the polished floor is mirrored in it (the
// last frame against its golden), and with the reflector switched off the floor shows only its own
// colour where the mirror image was. Neither run logs an error.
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
// The floor's own colour (the floor material's), 0 to 255.
const int kFloor[3] = {56, 61, 77};

// Where the box's mirror image lies on the 480 x 320 frame (pixels, origin top left).
struct Region
{
    int left, top, right, bottom;
};
const Region kMirror = {215, 228, 265, 250};

PlayerScreenshot Play(bool reflectorOn)
{
    if (reflectorOn)
        unsetenv("TALMAR_REFLECTION");
    else
        setenv("TALMAR_REFLECTION", "off", 1);
    PlayerScreenshot shot =
        PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_REFLECTION_BUNDLE, 6, {"--unpaced", "--frame-time", "0.0333333"});
    unsetenv("TALMAR_REFLECTION");
    return shot;
}

// The mean of each channel over the region.
std::vector<double> Mean(const PngFile& png, const Region& r)
{
    std::vector<double> sum(3, 0.0);
    int count = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x, ++count)
            for (int c = 0; c < 3; ++c)
                sum[c] += png.rgb[(static_cast<size_t>(y) * png.width + x) * 3 + c];
    for (double& s : sum)
        s /= count;
    return sum;
}
} // namespace

TEST(PlanarReflectionInThePlayer, TheBoxIsMirroredInTheFloor)
{
    const PlayerScreenshot shot = Play(true);
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    ASSERT_EQ(480, shot.png.width);
    ASSERT_EQ(320, shot.png.height);
    ExpectNoErrorLines(shot.run);
    EXPECT_EQ(MessagesStartingWith(shot.run, "reflection scene:"),
              std::vector<std::string>{"reflection scene: reflector on True"})
        << shot.run.output;
    const std::vector<double> mirror = Mean(shot.png, kMirror);
    EXPECT_GT(mirror[0], kFloor[0] + 60) << "the box's red in the floor";
    const GoldenImage image = GoldenFromRgb(shot.png.width, shot.png.height, shot.png.rgb);
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = image.width * image.height / 200;
    EXPECT_TRUE(MatchesGolden(image, GoldenPath("Tests/PlayerReflection/Golden", "Reflection"), tolerance));
}

TEST(PlanarReflectionInThePlayer, WithTheReflectorOffTheMirrorRegionShowsOnlyTheFloor)
{
    const PlayerScreenshot shot = Play(false);
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    ExpectNoErrorLines(shot.run);
    EXPECT_EQ(MessagesStartingWith(shot.run, "reflection scene:"),
              std::vector<std::string>{"reflection scene: reflector on False"})
        << shot.run.output;
    const std::vector<double> mirror = Mean(shot.png, kMirror);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(mirror[c], kFloor[c], 4.0) << "channel " << c;
}
