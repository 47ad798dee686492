// Programs that leave the graphics device to the end of the process: each runs in a child process
// under a time limit and must end by itself with status 0, whichever device it made and whether it
// destroyed the device itself or left it set.
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

TEST(GfxDeviceExit, AProgramEndsWithStatusZeroWhetherItDestroysItsDeviceOrLeavesIt)
{
    struct Case
    {
        const char* device;
        const char* ending;
    };
    const Case cases[] = {
        {"gles2", "left"},      {"gles2", "scope"}, {"gles1", "left"},
        {"gles1", "scope"},     {"recording", "left"},
    };
    for (const Case& c : cases)
    {
        const ProgramRun run = RunProgram({TALMAR_DEVICE_LEFT_TO_EXIT_PROGRAM, c.device, c.ending}, {}, 60);
        const std::string name = std::string(c.device) + " " + c.ending;
        EXPECT_FALSE(run.timedOut) << name << ": the program did not end\n" << run.output;
        EXPECT_EQ(run.status, 0) << name << "\n" << run.output;
        EXPECT_NE(run.output.find("drawn"), std::string::npos) << name << ": it drew before exiting\n" << run.output;
    }
}
