// The player program on the controller bundle: a character walks forward over a floor, climbs a low
// step and stops at a wall, logging its hits; a four-wheeled car drives forward under motor torque.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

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

struct Sample
{
    int frame = 0;
    float x = 0, y = 0, z = 0;
    std::string rest; // what follows the position
};

// The samples of lines beginning with the word ("walker" or "car").
std::vector<Sample> Samples(const std::vector<std::string>& lines, const std::string& word)
{
    std::vector<Sample> samples;
    for (const std::string& line : lines)
    {
        std::istringstream in(line);
        std::string first;
        Sample s;
        if (in >> first >> s.frame >> s.x >> s.y >> s.z && first == word)
        {
            std::getline(in, s.rest);
            samples.push_back(s);
        }
    }
    return samples;
}
} // namespace

TEST(ControllerSceneInThePlayer, TheCharacterClimbsTheStepStopsAtTheWallAndTheCarDrives)
{
    const ProgramRun run = RunProgram(
        {TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "300", TALMAR_CONTROLLER_SCENE_BUNDLE}, {}, 120);
    ASSERT_EQ(0, run.status) << run.output;
    ExpectNoErrorLines(run);
    const std::vector<std::string> lines = ProbeLines(run);
    const std::vector<Sample> walker = Samples(lines, "walker");
    ASSERT_GT(walker.size(), 10u) << run.output;

    // On the step (its top at 0.25, the character's centre 1.08 above its feet) on the way.
    bool climbed = false;
    for (const Sample& s : walker)
        if (s.z > 3.5F && s.z < 5.0F && s.y > 1.08F + 0.2F)
            climbed = true;
    EXPECT_TRUE(climbed) << run.output;
    // Stopped at the wall (its face at z = 8): radius and skin short of it, back on the floor.
    const Sample& last = walker.back();
    EXPECT_NEAR(8.0F - 0.3F - 0.08F, last.z, 0.05F) << run.output;
    EXPECT_NEAR(0.0F, last.x, 0.01F);
    EXPECT_NEAR(1.08F, last.y, 0.05F);
    EXPECT_NE(std::string::npos, last.rest.find("grounded"));
    EXPECT_NE(std::string::npos, last.rest.find(" 5")) << "below and sides";
    bool hitWall = false, hitStep = false;
    for (const std::string& line : lines)
    {
        hitWall |= line.rfind("hit Wall push false", 0) == 0;
        hitStep |= line.rfind("hit Step push false", 0) == 0;
    }
    EXPECT_TRUE(hitWall) << run.output;
    EXPECT_TRUE(hitStep) << run.output;

    const std::vector<Sample> car = Samples(lines, "car");
    ASSERT_GT(car.size(), 5u) << run.output;
    EXPECT_GT(car.back().z - car.front().z, 1.0F) << "forward along its wheels' Z axis";
    float rpm = 0.0F;
    std::istringstream(car.back().rest.substr(car.back().rest.find("rpm ") + 4)) >> rpm;
    EXPECT_GT(rpm, 0.0F) << car.back().rest;
    bool onFloor = false;
    for (const Sample& s : car)
        onFloor |= s.rest.find("ground Floor") != std::string::npos;
    EXPECT_TRUE(onFloor) << "the wheels stand on the floor";
}
