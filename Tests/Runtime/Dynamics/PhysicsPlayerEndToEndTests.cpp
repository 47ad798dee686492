// The player program on a bundle whose mainData holds physics settings: a physics manager with
// gravity (0, -20, 0), a short layer matrix, kit settings and a default physic material.
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

TEST(PhysicsBundleInThePlayer, PlaysHeadlessWithoutAnErrorLine)
{
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--frames", "30", TALMAR_PHYSICS_BUNDLE}, {}, 120);
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_FALSE(run.timedOut);
    // A bundle without scripts logs nothing in a clean run but the scripting host's notes on managed
    // classes of subsystems still to come: any other log entry is an engine message.
    for (const std::string& line : run.lines)
        if (line.find("couldn't be found! This might lead to random crashes later on!") == std::string::npos)
            EXPECT_EQ(std::string::npos, line.find("(Filename:")) << line;
}
