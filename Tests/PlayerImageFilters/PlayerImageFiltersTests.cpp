// Image filters that destroy what the camera render walks, in the real player: each case's filter
// runs to its end, a filter of a destroyed object or after a destroyed source does not run, the
// survivor camera renders in the same frame (except where everything went), and the player exits 0
// (in the sanitizer tree: with no report, which would end it otherwise).
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PlayerImageFilters, FiltersThatDestroyTheirCameraOrSourceEndThatRenderAndTheOthersGoOn)
{
    const ProgramRun run = RunProgram(
        {TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "40", TALMAR_PLAYER_IMAGE_FILTERS_BUNDLE}, {}, 180);
    ASSERT_FALSE(run.timedOut) << run.output;
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "filters "), (std::vector<std::string>{
                                                        "filters object: wrecking",
                                                        "filters object: wrecked",
                                                        "filters after object: cameras 1, survivor rendered 1",
                                                        "filters object then copy: wrecking",
                                                        "filters object then copy: wrecked",
                                                        "filters after object then copy: cameras 1, survivor rendered 1",
                                                        "filters camera: wrecking",
                                                        "filters camera: wrecked",
                                                        "filters after camera: cameras 1, survivor rendered 1",
                                                        "filters copy then camera: copy ran",
                                                        "filters copy then camera: wrecking",
                                                        "filters copy then camera: wrecked",
                                                        "filters after copy then camera: cameras 1, survivor rendered 1",
                                                        "filters source: wrecking",
                                                        "filters source: wrecked",
                                                        "filters after source: cameras 2, survivor rendered 1",
                                                        "filters source then copy: wrecking",
                                                        "filters source then copy: wrecked",
                                                        "filters after source then copy: cameras 3, survivor rendered 1",
                                                        "filters everything: wrecking",
                                                        "filters everything: wrecked",
                                                        "filters after everything: cameras 0, survivor rendered 0",
                                                        "filters everything then copy: wrecking",
                                                        "filters everything then copy: wrecked",
                                                        "filters after everything then copy: cameras 0, survivor rendered 0",
                                                    }))
        << run.output;
    ExpectNoErrorLines(run);
}
