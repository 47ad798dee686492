// The dialect's camera effects in the real player, headless on OpenGL ES 2.0: the known scene is
// played with one effect switched on at a time (and with all of them together), and each effect's
// last frame is compared with its golden and with the unfiltered frame. An effect without its shader
// switches itself off with its one log line and leaves the frame as it was.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
struct EffectRun
{
    ProgramRun run;
    GoldenImage image; // a quarter of the size, each pixel the mean of a 4 x 4 block; empty on failure
};

const int kFrames = 4;
const int kBlock = 4;

GoldenImage Quartered(const PngFile& png)
{
    GoldenImage seen;
    seen.width = png.width / kBlock;
    seen.height = png.height / kBlock;
    for (int y = 0; y < seen.height; ++y)
        for (int x = 0; x < seen.width; ++x)
        {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < kBlock; ++dy)
                for (int dx = 0; dx < kBlock; ++dx)
                {
                    const uint8_t* p = &png.rgb[(static_cast<size_t>(y * kBlock + dy) * png.width + x * kBlock + dx) * 3];
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c];
                }
            for (int c = 0; c < 3; ++c)
                seen.rgba.push_back(static_cast<uint8_t>((sum[c] + kBlock * kBlock / 2) / (kBlock * kBlock)));
            seen.rgba.push_back(255);
        }
    return seen;
}

// Plays the scene with the named effects on ("" for none).
EffectRun Play(const std::string& effects)
{
    static int serial = 0;
    const fs::path shot = fs::temp_directory_path() /
                          ("camera-effects-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".png");
    EffectRun result;
    result.run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--gles", "2", "--unpaced", "--frames",
                             std::to_string(kFrames), "--screenshot", shot.string(), TALMAR_CAMERA_EFFECTS_BUNDLE},
                            {"TALMAR_TEST_CAMERA_EFFECTS=" + effects, "MESA_GLES_VERSION_OVERRIDE=2.0"});
    if (result.run.status == 0)
    {
        const PngFile png = ReadPngFile(shot.string());
        if (png.ok && png.width == 480 && png.height == 320)
            result.image = Quartered(png);
    }
    fs::remove(shot);
    return result;
}

// The mean difference of all channels of two images of one size, 0..255.
double MeanDifference(const GoldenImage& a, const GoldenImage& b)
{
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        sum += std::abs(a.rgba[i] - b.rgba[i]);
    return a.rgba.empty() ? 0 : sum / static_cast<double>(a.rgba.size() / 4 * 3);
}

// Error and warning lines of a run, apart from the scripting host's notes on classes still to come.
std::vector<std::string> Complaints(const ProgramRun& run)
{
    std::vector<std::string> found;
    for (const std::string& line : run.lines)
        if ((line.find("rror") != std::string::npos || line.find("arning") != std::string::npos ||
             line.find("Unsupported") != std::string::npos || line.find("Camera effect:") != std::string::npos) &&
            line.find("couldn't be found! This might lead to random crashes later on!") == std::string::npos)
            found.push_back(line);
    return found;
}

const EffectRun& Unfiltered()
{
    static const EffectRun run = Play("");
    return run;
}

struct EffectCase
{
    const char* effects; // what the probe switches on
    const char* golden;
    double least;        // the least mean difference from the unfiltered frame
};

class CameraEffectInThePlayer : public ::testing::TestWithParam<EffectCase>
{
};
} // namespace

TEST(CameraEffectsInThePlayer, TheUnfilteredSceneMatchesItsGolden)
{
    ASSERT_TRUE(fs::exists(fs::path(TALMAR_CAMERA_EFFECTS_BUNDLE) / "Data" / "mainData"));
    const EffectRun& plain = Unfiltered();
    ASSERT_EQ(plain.run.status, 0) << plain.run.output;
    ASSERT_FALSE(plain.image.rgba.empty()) << plain.run.output;
    EXPECT_EQ(Complaints(plain.run), std::vector<std::string>{}) << plain.run.output;
    GoldenTolerance tolerance;
    tolerance.outliers = plain.image.width * plain.image.height / 200;
    EXPECT_TRUE(MatchesGolden(plain.image, GoldenPath("Tests/PlayerCameraEffects/Golden", "Unfiltered"), tolerance));
}

TEST_P(CameraEffectInThePlayer, ItsLastFrameMatchesItsGoldenAndDiffersFromTheUnfilteredFrame)
{
    const EffectCase& c = GetParam();
    const EffectRun& plain = Unfiltered();
    ASSERT_FALSE(plain.image.rgba.empty()) << plain.run.output;
    const EffectRun run = Play(c.effects);
    ASSERT_EQ(run.run.status, 0) << run.run.output;
    ASSERT_FALSE(run.image.rgba.empty()) << run.run.output;
    EXPECT_EQ(Complaints(run.run), std::vector<std::string>{}) << run.run.output;
    EXPECT_EQ(MessagesStartingWith(run.run, "EffectPicker: ").size(), 1U) << run.run.output;
    EXPECT_GT(MeanDifference(run.image, plain.image), c.least) << c.effects;
    GoldenTolerance tolerance;
    tolerance.outliers = run.image.width * run.image.height / 200;
    EXPECT_TRUE(MatchesGolden(run.image, GoldenPath("Tests/PlayerCameraEffects/Golden", c.golden), tolerance));
}

INSTANTIATE_TEST_SUITE_P(
    Effects, CameraEffectInThePlayer,
    ::testing::Values(EffectCase{"AntialiasEffect#0", "AntialiasEdgeBlend", 0.05},
                      EffectCase{"AntialiasEffect#1", "AntialiasMasked", 0.05},
                      EffectCase{"EdgeDetectEffect#0", "EdgeDetect", 0.5},
                      EffectCase{"OffsetBlurEffect#0", "OffsetBlur", 0.5},
                      EffectCase{"BloomFlareEffect#0", "Bloom", 0.5},
                      EffectCase{"BloomFlareEffect#1", "BloomStreaks", 0.5},
                      EffectCase{"BloomFlareEffect#2", "BloomGhosts", 0.5},
                      EffectCase{"CurveColorGradingEffect#0", "CurveGradingSelective", 0.5},
                      EffectCase{"CurveColorGradingEffect#1", "CurveGradingDepth", 0.5}),
    [](const ::testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.golden); });

TEST(CameraEffectsInThePlayer, AnEffectWithoutItsShaderSwitchesOffWithOneLineAndLeavesTheFrame)
{
    const EffectRun& plain = Unfiltered();
    ASSERT_FALSE(plain.image.rgba.empty()) << plain.run.output;
    const EffectRun run = Play("OffsetBlurEffect#1");
    ASSERT_EQ(run.run.status, 0) << run.run.output;
    const std::vector<std::string> complaints = Complaints(run.run);
    ASSERT_EQ(complaints.size(), 1U) << run.run.output;
    EXPECT_NE(complaints[0].find("Camera effect: no shader is set on Camera (OffsetBlurEffect)"), std::string::npos)
        << complaints[0];
    GoldenTolerance tolerance;
    tolerance.outliers = 0;
    tolerance.perChannel = 2;
    EXPECT_TRUE(MatchesGolden(run.image, GoldenPath("Tests/PlayerCameraEffects/Golden", "Unfiltered"), tolerance));
}

TEST(CameraEffectsInThePlayer, EveryEffectOnOneCameraRunsWithoutAnErrorLine)
{
    const EffectRun run = Play("AntialiasEffect#0,AntialiasEffect#1,EdgeDetectEffect#0,OffsetBlurEffect#0,"
                               "BloomFlareEffect#0,BloomFlareEffect#1,BloomFlareEffect#2,CurveColorGradingEffect#0,"
                               "CurveColorGradingEffect#1");
    ASSERT_EQ(run.run.status, 0) << run.run.output;
    ASSERT_FALSE(run.image.rgba.empty()) << run.run.output;
    EXPECT_EQ(Complaints(run.run), std::vector<std::string>{}) << run.run.output;
    EXPECT_EQ(MessagesStartingWith(run.run, "EffectPicker: ").size(), 9U) << run.run.output;
}
