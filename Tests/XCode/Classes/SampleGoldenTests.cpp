// The sample's frame as talmar-player draws it: a headless run with a fixed frame time stops at a
// fixed frame and writes its screenshot, which must match the golden image (the sky, the sunlit
// turf, the coin). Renew the golden with TALMAR_UPDATE_GOLDEN=1 when the sample's view changes on
// purpose, and look at it before committing.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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
    GoldenImage seen;
    ASSERT_TRUE(ReadGoldenPng(shot.string(), seen)) << shot;
    fs::remove(shot);

    // Mesa's rasteriser and the texture filtering may move an edge texel or two between versions.
    GoldenTolerance tolerance;
    tolerance.perChannel = 6;
    tolerance.outliers = 240; // 0.16 % of the 480 x 320 pixels
    EXPECT_TRUE(MatchesGolden(seen, GoldenPath("Tests/XCode/Classes/Golden", "SampleFrame30"), tolerance));
}
