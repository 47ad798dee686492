// The graphics script API bundle in the real player: a script's texture survives a PNG round trip
// pixel for pixel, its render texture has the asked size and depth, the quality setters clamp, and a
// quality level past the last selects the last and is saved; a second script builds a mesh for a new
// filter and renderer, finds the main camera and clamps the light's intensity.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

TEST(PlayerGraphicsApi, TheScriptsTexturesQualityValuesMeshCameraAndLightAreAsExpected)
{
    // A preferences folder of this run: the run starts at the bundle's own quality level.
    char dataHome[] = "/tmp/talmar-graphics-api-XXXXXX";
    ASSERT_NE(mkdtemp(dataHome), nullptr);
    const ProgramRun run =
        RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "120", TALMAR_PLAYER_GRAPHICS_API_BUNDLE},
                   {std::string("XDG_DATA_HOME=") + dataHome}, 120);
    std::filesystem::remove_all(dataHome);
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "graphics "), (std::vector<std::string>{
                                      "graphics png True",
                                      "graphics loaded True 4x2 format 5",
                                      "graphics pixel 0 0 200 0 255",
                                      "graphics pixel 7 210 60 49 255",
                                      "graphics round trip True",
                                      "graphics render texture 128x64 depth 16 created True",
                                      "graphics quality cascades 2 queued 10 antialiasing 2",
                                      "graphics quality level 5 saved 5",
                                  }))
        << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "scene "), (std::vector<std::string>{
                                      "scene mesh 4 vertices 2 triangles size (2.0, 1.0, 0.0)",
                                      "scene main camera Eye field of view 50 cameras 1",
                                      "scene light intensity 8 type 2",
                                  }))
        << run.output;
    ExpectNoErrorLines(run);
    // The engine classes this bundle's scripts use are all there.
    for (const char* className : {"Camera", "BoneWeight", "Mesh"})
        EXPECT_EQ(run.output.find(std::string("Mono Class ") + className + " couldn't"), std::string::npos) << className;
}
