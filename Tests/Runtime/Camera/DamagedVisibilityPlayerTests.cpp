// A level built by the data builder with a camera and a damaged visibility stream plays in the
// headless player: the one error names the level, the camera is culled without the data, and the
// run ends with status 0. The error is the run's only entry logged as an error, and the shared log
// check finds it in the player's error log, though its words name no error.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(DamagedVisibilityInThePlayer, OneErrorNamesTheLevelAndThePlayerGoesOn)
{
    const fs::path bundle = TALMAR_DAMAGED_VISIBILITY_BUNDLE;
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the DamagedVisibilityBundle target first";
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--frames", "5", bundle.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    int visibilityErrors = 0;
    for (const std::string& line : run.lines)
    {
        if (line.find("visibility data") != std::string::npos)
        {
            ++visibilityErrors;
            EXPECT_NE(line.find("mainData"), std::string::npos) << line;
            EXPECT_NE(line.find("the stream ends early"), std::string::npos) << line;
        }
        for (const char* failure : {"class 20", "class 29", "cannot be made", "is corrupted", "serialized layout",
                                    "Recursive culling", "Flushing Culler"})
            EXPECT_EQ(line.find(failure), std::string::npos) << line;
    }
    EXPECT_EQ(visibilityErrors, 1) << run.output;
    const std::vector<std::string> errors = ErrorEntries(run);
    ASSERT_EQ(errors.size(), 1u) << run.output;
    const char* const damaged = "The visibility data of level 'mainData' is damaged (the stream ends early)";
    EXPECT_EQ(errors[0].rfind(damaged, 0), 0u) << errors[0];
    ExpectNoErrorLines(run, {damaged});
}
