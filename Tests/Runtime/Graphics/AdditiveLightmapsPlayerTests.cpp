// Levels built by the data builder with 250 and 10 lightmaps, loaded additively by a script in the
// headless player: the second load passes the 254-lightmap limit and is reported with the 4 it
// could take, the third with none, and the run ends with status 0.
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(AdditiveLightmapsInThePlayer, AppendsPastTheLimitAreReportedWithWhatTheyCouldTake)
{
    const fs::path bundle = TALMAR_ADDITIVE_LIGHTMAPS_BUNDLE;
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the AdditiveLightmapsBundle target first";
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", bundle.string()}, {}, 60);
    EXPECT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;

    const std::string limit = "Can't append 10 lightmaps, since that would exceed the 254 lightmaps limit. ";
    const std::string tail = " Objects that use lightmaps past that limit won't get proper lightmaps.";
    std::vector<std::string> seen;
    for (const std::string& line : run.lines)
    {
        const std::string message = line.substr(0, line.find(" (Filename: "));
        if (message.rfind("Can't append", 0) == 0 || message.rfind("LightmapLoader loaded level ", 0) == 0)
            seen.push_back(message);
        EXPECT_EQ(line.find("corrupted"), std::string::npos) << line;
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"LightmapLoader loaded level 1", limit + "Appending only 4 lightmaps." + tail,
                                              "LightmapLoader loaded level 2", limit + "Appending only 0 lightmaps." + tail,
                                              "LightmapLoader loaded level 2"}))
        << run.output;
}
