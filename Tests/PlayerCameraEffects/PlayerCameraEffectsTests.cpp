// The dialect's camera effects in the real player, headless on OpenGL ES 2.0: the known scene is
// played with one effect switched on at a time (and with all of them together), and each effect's
// last frame is compared with its golden and with the unfiltered frame. An effect without its shader
// switches itself off with its one log line and leaves the frame as it was.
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
struct EffectRun
{
    ProgramRun run;
    std::vector<uint8_t> rgb; // the frame
    GoldenImage image;        // the same for the golden comparison; empty on failure
};

const int kFrames = 4;
// Plays the scene with the named effects on ("" for none).
EffectRun Play(const std::string& effects)
{
    static int serial = 0;
    const fs::path shot = fs::temp_directory_path() /
                          ("camera-effects-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".png");
    EffectRun result;
    result.run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--gles", "2", "--unpaced", "--frames",
                             std::to_string(kFrames), "--screenshot", shot.string(), TALMAR_CAMERA_EFFECTS_BUNDLE},
                            {"CAMERA_EFFECTS_UNDER_TEST=" + effects, "MESA_GLES_VERSION_OVERRIDE=2.0"});
    if (result.run.status == 0)
    {
        const PngFile png = ReadPngFile(shot.string());
        if (png.ok && png.width == 480 && png.height == 320)
        {
            result.rgb = png.rgb;
            result.image = GoldenFromRgb(png.width, png.height, png.rgb);
        }
    }
    fs::remove(shot);
    return result;
}

// The pixels of two frames where a channel differs by more than 8.
int ChangedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b)
{
    int changed = 0;
    for (size_t i = 0; i + 2 < a.size() && i + 2 < b.size(); i += 3)
        if (std::abs(a[i] - b[i]) > 8 || std::abs(a[i + 1] - b[i + 1]) > 8 || std::abs(a[i + 2] - b[i + 2]) > 8)
            ++changed;
    return changed;
}

// Error and warning lines of a run (GL errors, unsupported shaders, the effects' own lines), apart
// from the device's list of extensions; the shared log check adds exceptions and every entry logged
// as an error.
std::vector<std::string> Complaints(const ProgramRun& run)
{
    std::vector<std::string> found;
    for (const std::string& line : run.lines)
        if (line.rfind("GL_", 0) != 0 &&
            (line.find("error") != std::string::npos || line.find("Error") != std::string::npos ||
             line.find("arning") != std::string::npos || line.find("Unsupported") != std::string::npos ||
             line.find("Camera effect:") != std::string::npos))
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
    int least;           // the least count of pixels that differ from the unfiltered frame
};

void PrintTo(const EffectCase& c, std::ostream* os)
{
    *os << c.effects;
}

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
    ExpectNoErrorLines(plain.run);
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
    ExpectNoErrorLines(run.run);
    EXPECT_EQ(MessagesStartingWith(run.run, "EffectPicker: ").size(), 1U) << run.run.output;
    const int changed = ChangedPixels(run.rgb, plain.rgb);
    EXPECT_GE(changed, c.least) << c.effects;
    GoldenTolerance tolerance;
    tolerance.outliers = run.image.width * run.image.height / 200;
    EXPECT_TRUE(MatchesGolden(run.image, GoldenPath("Tests/PlayerCameraEffects/Golden", c.golden), tolerance));
}

INSTANTIATE_TEST_SUITE_P(
    Effects, CameraEffectInThePlayer,
    ::testing::Values(EffectCase{"AntialiasEffect#0", "AntialiasEdgeBlend", 800},
                      EffectCase{"AntialiasEffect#1", "AntialiasMasked", 300},
                      EffectCase{"EdgeDetectEffect#0", "EdgeDetect", 3000},
                      EffectCase{"OffsetBlurEffect#0", "OffsetBlur", 5000},
                      EffectCase{"BloomFlareEffect#0", "Bloom", 50000},
                      EffectCase{"BloomFlareEffect#1", "BloomStreaks", 50000},
                      EffectCase{"BloomFlareEffect#2", "BloomGhosts", 50000},
                      EffectCase{"CurveColorGradingEffect#0", "CurveGradingSelective", 100000},
                      EffectCase{"CurveColorGradingEffect#1", "CurveGradingDepth", 100000},
                      EffectCase{"UnsharpContrastEffect#0", "UnsharpContrast", 3000},
                      EffectCase{"DepthCreaseEffect#0", "DepthCrease", 1000},
                      EffectCase{"BlurCompositeEffect#0", "BlurComposite", 20000},
                      EffectCase{"DistanceFogEffect#0", "DistanceFog", 20000},
                      EffectCase{"DistanceFogEffect#1", "HeightFog", 20000},
                      EffectCase{"FocusBlurEffect#0", "FocusBlur", 3000},
                      EffectCase{"LightShaftsEffect#0", "LightShafts", 3000},
                      // Without a sun transform the sun stands in the middle of the view and shines.
                      EffectCase{"LightShaftsEffect#1", "LightShaftsDefaultSun", 3000},
                      EffectCase{"DepthOfFieldEffect#0", "DepthOfField", 3000},
                      EffectCase{"DepthOfFieldEffect#1", "DepthOfFieldBokeh", 3000}),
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
    ExpectNoErrorLines(run.run, {"Camera effect: no shader is set on Camera (OffsetBlurEffect)"});
    GoldenTolerance tolerance;
    tolerance.outliers = 0;
    tolerance.perChannel = 2;
    EXPECT_TRUE(MatchesGolden(run.image, GoldenPath("Tests/PlayerCameraEffects/Golden", "Unfiltered"), tolerance));
}

TEST(CameraEffectsInThePlayer, EveryEffectOnOneCameraRunsWithoutAnErrorLine)
{
    const EffectRun run = Play("AntialiasEffect#0,AntialiasEffect#1,EdgeDetectEffect#0,OffsetBlurEffect#0,"
                               "BloomFlareEffect#0,BloomFlareEffect#1,BloomFlareEffect#2,CurveColorGradingEffect#0,"
                               "CurveColorGradingEffect#1,UnsharpContrastEffect#0,DepthCreaseEffect#0,"
                               "BlurCompositeEffect#0,DistanceFogEffect#0,DistanceFogEffect#1,FocusBlurEffect#0,"
                               "LightShaftsEffect#0,DepthOfFieldEffect#0,DepthOfFieldEffect#1");
    ASSERT_EQ(run.run.status, 0) << run.run.output;
    ASSERT_FALSE(run.image.rgba.empty()) << run.run.output;
    EXPECT_EQ(Complaints(run.run), std::vector<std::string>{}) << run.run.output;
    ExpectNoErrorLines(run.run);
    EXPECT_EQ(MessagesStartingWith(run.run, "EffectPicker: ").size(), 18U) << run.run.output;
}
