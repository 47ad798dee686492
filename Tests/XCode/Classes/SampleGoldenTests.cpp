// The sample's frame as talmar-player draws it: a headless run with a fixed frame time stops at a
// fixed frame and writes its screenshot, which must match the golden image (the sky, the sunlit
// turf, the coin). Renew the golden with TALMAR_UPDATE_GOLDEN=1 when the sample's view changes on
// purpose, and look at it before committing.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

namespace fs = std::filesystem;

TEST(SampleGolden, TheThirtiethFrameAtAFixedFrameTimeMatchesTheGolden)
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    const fs::path build = binary != nullptr ? binary : ".";
    const fs::path bundle = build / "SampleBundle";
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the SampleBundle target";
    const fs::path shot = build / "player-e2e" / ("sample-golden-" + std::to_string(getpid()) + ".png");
    fs::create_directories(shot.parent_path());

    // 30 frames of 1/32 s each: the scripts, the animations and the physics all stop at the same
    // game time in every run, however long the frames took.
    const ProgramRun run = RunProgram({(build / "XCode/Classes/talmar-player").string(), "--headless", "--unpaced",
                                       "--frame-time", "0.03125", "--frames", "30", "--screenshot", shot.string(),
                                       bundle.string()},
                                      {}, 120);
    ASSERT_EQ(0, run.status) << run.output;
    ExpectNoErrorLines(run);
    GoldenImage seen;
    ASSERT_TRUE(ReadGoldenPng(shot.string(), seen)) << shot;
    fs::remove(shot);

    // Mesa's rasteriser and the texture filtering may move an edge texel or two between versions.
    GoldenTolerance tolerance;
    tolerance.perChannel = 6;
    tolerance.outliers = 240; // 0.16 % of the 480 x 320 pixels
    EXPECT_TRUE(MatchesGolden(seen, GoldenPath("Tests/XCode/Classes/Golden", "SampleFrame30"), tolerance));
}

namespace
{
bool ReplaceOnce(std::string& text, const std::string& from, const std::string& to)
{
    const size_t at = text.find(from);
    if (at == std::string::npos)
        return false;
    text.replace(at, from.size(), to);
    return true;
}
} // namespace

// The sample at the window's portrait 320 x 480: its descriptions built again with a portrait start
// and played headless. Above the hills there is sky only, no second band of pines or terrain.
TEST(SampleGolden, APortraitFrameAtTheWindowsSizeHasOnlySkyAboveTheHills)
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    const char* sourceRoot = std::getenv("TALMAR_SOURCE_DIR");
    ASSERT_NE(sourceRoot, nullptr) << "run through ctest";
    const fs::path build = binary != nullptr ? binary : ".";
    const fs::path work = build / "player-e2e" / ("sample-portrait-" + std::to_string(getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy(fs::path(sourceRoot) / "SampleData", work / "src", fs::copy_options::recursive);
    const fs::path settings = work / "src" / "mainData.json";
    std::string text;
    {
        std::ifstream in(settings);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    ASSERT_TRUE(ReplaceOnce(text, "\"defaultScreenOrientation\": 3", "\"defaultScreenOrientation\": 0"));
    std::ofstream(settings) << text;

    const fs::path data = work / "bundle" / "Data";
    const fs::path engine = build / "Data" / "Managed" / "TalmarEngine.dll";
    const ProgramRun built = RunProgram({(build / "Tools/DataBuilder/talmar-databuilder").string(), "build", "-o",
                                         data.string(), "-r", engine.string(), "--import-root", TALMAR_SYSTEM_FONT_DIR,
                                         (work / "src" / "defaultresources.json").string(), settings.string(),
                                         (work / "src" / "sharedassets0.json").string()},
                                        {}, 120);
    ASSERT_EQ(0, built.status) << built.output;
    for (const fs::directory_entry& entry : fs::directory_iterator(build / "Data" / "Managed"))
        if (entry.path().extension() == ".dll" || entry.path().extension() == ".mdb")
            fs::copy_file(entry.path(), data / "Managed" / entry.path().filename(), fs::copy_options::overwrite_existing);

    const fs::path shot = work / "portrait.png";
    const ProgramRun run = RunProgram({(build / "XCode/Classes/talmar-player").string(), "--headless", "--unpaced",
                                       "--frame-time", "0.03125", "--frames", "30", "--screenshot", shot.string(),
                                       (work / "bundle").string()},
                                      {}, 120);
    ASSERT_EQ(0, run.status) << run.output;
    ExpectNoErrorLines(run);
    GoldenImage seen;
    ASSERT_TRUE(ReadGoldenPng(shot.string(), seen)) << shot;
    EXPECT_EQ(320, seen.width);
    EXPECT_EQ(480, seen.height);
    // The hills' tops and the pines start below a quarter of the height; above, every pixel is the
    // sky's blue.
    int notSky = 0;
    for (int y = 0; y < seen.height / 4; ++y)
        for (int x = 0; x < seen.width; ++x)
        {
            const uint8_t* p = &seen.rgba[(static_cast<size_t>(y) * seen.width + x) * 4];
            notSky += !(p[2] > p[1] && p[2] > p[0] + 40);
        }
    EXPECT_EQ(0, notSky) << "pixels other than sky in the top quarter of " << shot;
    if (!::testing::Test::HasFailure())
        fs::remove_all(work);
}
