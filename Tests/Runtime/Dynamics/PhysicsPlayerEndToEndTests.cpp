// The player program on physics bundles: one whose mainData holds physics settings (a physics
// manager with gravity (0, -20, 0), a short layer matrix, kit settings and a default physic
// material), and a scene where bodies fall through a trigger onto a floor under a logging script.
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

TEST(PhysicsBundleInThePlayer, PlaysHeadlessWithoutAnErrorLine)
{
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--frames", "30", TALMAR_PHYSICS_BUNDLE}, {}, 120);
    EXPECT_EQ(0, run.status) << run.output;
    EXPECT_FALSE(run.timedOut);
    // A bundle without scripts logs nothing in a clean run but the scripting host's notes on managed
    // classes of subsystems still to come: any other log entry is an engine message.
    for (const std::string& line : run.lines)
        if (line.find("couldn't be found! This might lead to random crashes later on!") == std::string::npos)
        {
            EXPECT_EQ(std::string::npos, line.find("(Filename:")) << line;
        }
}

namespace
{
// The probe lines of a run ("probe ..."), without the prefix.
std::vector<std::string> ProbeLines(const ProgramRun& run)
{
    std::vector<std::string> lines;
    for (const std::string& line : run.lines)
        if (line.rfind("probe ", 0) == 0)
            lines.push_back(line.substr(6, line.find(" (Filename:") - 6));
    return lines;
}

// The last logged position of a body: {x, y, z}.
std::vector<float> LastPosition(const std::vector<std::string>& lines, const std::string& body)
{
    std::vector<float> position;
    for (const std::string& line : lines)
    {
        std::istringstream in(line);
        std::string word, name;
        int step;
        if (in >> word >> step >> name && word == "step" && name == body)
        {
            position.assign(3, 0.0F);
            in >> position[0] >> position[1] >> position[2];
        }
    }
    return position;
}

size_t IndexOf(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) - lines.begin();
}
} // namespace

TEST(PhysicsSceneInThePlayer, BodiesFallThroughTheGateAndRestTheSameWayEveryRun)
{
    std::vector<std::string> runs[2];
    for (std::vector<std::string>& lines : runs)
    {
        const ProgramRun run = RunProgram(
            {TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "150", TALMAR_PHYSICS_SCENE_BUNDLE}, {}, 120);
        ASSERT_EQ(0, run.status) << run.output;
        lines = ProbeLines(run);
        ASSERT_FALSE(lines.empty()) << run.output;
    }
    const std::vector<std::string>& lines = runs[0];
    // Floor top at 0: the unit box and the ball of radius 0.5 rest on it, the capsule lies on it.
    const struct
    {
        const char* name;
        float low, high;
    } rests[] = {{"Box", 0.48F, 0.52F}, {"Ball", 0.48F, 0.52F}, {"Pill", 0.48F, 0.52F}};
    for (const auto& rest : rests)
    {
        const std::vector<float> p = LastPosition(lines, rest.name);
        ASSERT_EQ(3u, p.size()) << rest.name;
        EXPECT_GE(p[1], rest.low) << rest.name;
        EXPECT_LE(p[1], rest.high) << rest.name;

        // Through the gate first (the trigger hears it before the body), then onto the floor.
        const std::string name = rest.name;
        const size_t gateEnter = IndexOf(lines, "Gate OnTriggerEnter " + name);
        const size_t bodyEnter = IndexOf(lines, name + " OnTriggerEnter Gate");
        const size_t gateExit = IndexOf(lines, "Gate OnTriggerExit " + name);
        const size_t bodyExit = IndexOf(lines, name + " OnTriggerExit Gate");
        const size_t landing = IndexOf(lines, name + " OnCollisionEnter Floor");
        const size_t resting = IndexOf(lines, name + " OnCollisionStay Floor");
        ASSERT_LT(resting, lines.size()) << name;
        EXPECT_EQ(gateEnter + 1, bodyEnter) << name;
        EXPECT_EQ(gateExit + 1, bodyExit) << name;
        EXPECT_LT(bodyEnter, gateExit) << name;
        EXPECT_LT(bodyExit, landing) << name;
        EXPECT_LT(landing, resting) << name;
    }
    // The same bundle plays the same steps: every logged position and message matches.
    EXPECT_EQ(runs[0], runs[1]);
}
