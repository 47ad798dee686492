// The terrain scene in the real player: two linked terrains of the engine's Terrain behaviour, read
// from data that names the engine class without a source, with splats, grass, trees (near ones as
// meshes, far ones as billboards) and a wind zone; a script makes a third terrain and catches the
// error of heights asked off its grid. The run logs the script's lines and nothing else, and its
// screenshot matches the golden.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

TEST(TerrainSceneInThePlayer, LinkedTerrainsDrawAndAThirdTerrainIsMadeAndRefusesHeightsOffItsGrid)
{
    const fs::path bundle = TALMAR_TERRAIN_SCENE_BUNDLE;
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the TerrainSceneBundle target first";
    // A fixed frame time, so the grass waves to the same place in every run.
    const PlayerScreenshot shot =
        PlayToScreenshot(TALMAR_PLAYER_PROGRAM, bundle, 10, {"--unpaced", "--frame-time", "0.03125"});
    const ProgramRun& run = shot.run;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoErrorLines(run);

    EXPECT_EQ(MessagesStartingWith(run, "Linked "),
              std::vector<std::string>{"Linked West and East of 129 and 129 samples a side"})
        << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "Made "),
              std::vector<std::string>{"Made Terrain of 33 samples a side, the active terrain: True"})
        << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "GetHeights("),
              std::vector<std::string>{
                  "GetHeights(-1, 0, 1, 1) raised: Trying to access out-of-bounds terrain height information."})
        << run.output;
    // Every log entry is one of the script's three lines above or the scripting host's notes on
    // managed classes still to come: no error or warning besides, from the script, the managed
    // terrain classes or the engine. In particular the terrain data, which wakes before the shader
    // of its trees' material, still finds that shader's billboard tag (no "must use" note).
    for (const std::string& line : run.lines)
    {
        if (line.find("(Filename:") == std::string::npos ||
            line.find("couldn't be found! This might lead to random crashes later on!") != std::string::npos)
            continue;
        const bool scripted = line.find("TalmarEngineDebug") != std::string::npos &&
                              (line.rfind("Linked ", 0) == 0 || line.rfind("Made ", 0) == 0 ||
                               line.rfind("GetHeights(", 0) == 0);
        EXPECT_TRUE(scripted) << line << "\n" << run.output;
    }

    ASSERT_TRUE(shot.png.ok) << run.output;
    ASSERT_EQ(480, shot.png.width);
    ASSERT_EQ(320, shot.png.height);
    // Compared at a quarter of the size, each pixel the mean of a 4 x 4 block: the grass blades'
    // edges average out, and the golden stays small.
    const int block = 4;
    GoldenImage seen;
    seen.width = shot.png.width / block;
    seen.height = shot.png.height / block;
    for (int y = 0; y < seen.height; ++y)
        for (int x = 0; x < seen.width; ++x)
        {
            int sum[3] = {0, 0, 0};
            for (int dy = 0; dy < block; ++dy)
                for (int dx = 0; dx < block; ++dx)
                {
                    const uint8_t* p =
                        &shot.png.rgb[(static_cast<size_t>(y * block + dy) * shot.png.width + x * block + dx) * 3];
                    for (int c = 0; c < 3; ++c)
                        sum[c] += p[c];
                }
            for (int c = 0; c < 3; ++c)
                seen.rgba.push_back(static_cast<uint8_t>((sum[c] + block * block / 2) / (block * block)));
            seen.rgba.push_back(255);
        }
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = seen.width * seen.height / 200;
    EXPECT_TRUE(MatchesGolden(seen, GoldenPath("Tests/PlayerTerrainScene/Golden", "TerrainScene"), tolerance));
}
