// The player loads the animation clips of the sample's first level (one plain, one with compressed
// rotation curves): a headless run ends with status 0 and without a line about a clip or an object
// that could not be made or read.
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(AnimationClipsInThePlayer, TheSampleLevelWithPlainAndCompressedClipsPlaysCleanly)
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    const fs::path bundle = fs::path(binary && *binary ? binary : TALMAR_TEST_BINARY_DIR) / "SampleBundle";
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the SampleBundle target first";
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--frames", "3", bundle.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    for (const std::string& line : run.lines)
        for (const char* failure : {"class 74", "AnimationClip", "Animation Clip", "cannot be made", "is corrupted",
                                    "which is not loaded", "serialized layout", "Runtime/Animation/"})
            EXPECT_EQ(line.find(failure), std::string::npos) << line;
}
