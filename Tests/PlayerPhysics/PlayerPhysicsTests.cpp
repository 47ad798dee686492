// The physics query bundle in the real player: three unit crates land on a floor whose top is at
// y = 0; then a script casts rays down from 10 m onto each crate and onto the bare floor, sweeps the
// first crate towards the second, lists the colliders within 3 m of the floor's centre, halves
// gravity and releases a kinematic crate hovering 10 m up. Every logged value must follow from the
// scene's geometry.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

namespace
{
// The rest of the first "query " line that continues with the prefix, up to the log's file note;
// empty without one.
std::string Query(const ProgramRun& run, const std::string& prefix)
{
    for (const std::string& line : run.lines)
        if (line.rfind("query " + prefix, 0) == 0)
        {
            const std::string rest = line.substr(6 + prefix.size());
            return rest.substr(0, rest.find(" (Filename:"));
        }
    return std::string();
}

// Whether a "query " line says exactly this.
bool Logged(const ProgramRun& run, const std::string& text)
{
    for (const std::string& line : run.lines)
        if (line.rfind("query " + text, 0) == 0 && (line.size() == 6 + text.size() || line[6 + text.size()] == ' '))
            return true;
    return false;
}

struct Vec
{
    double x = 0, y = 0, z = 0;
};

Vec Parse3(const std::string& text)
{
    Vec v;
    std::istringstream(text) >> v.x >> v.y >> v.z;
    return v;
}

// The fall time of the late crate as the kit integrates it: each 0.02 s step adds g dt to the speed,
// then moves by the new speed; the time of passing the drop is interpolated as the script does.
double SteppedFallTime(double gravity, double drop)
{
    const double dt = 0.02;
    double speed = 0, fallen = 0, last = 0;
    for (int step = 1; step < 10000; ++step)
    {
        speed += gravity * dt;
        fallen += speed * dt;
        if (fallen >= drop)
            return (step - 1) * dt + dt * (drop - last) / (fallen - last);
        last = fallen;
    }
    return -1;
}
} // namespace

TEST(PlayerPhysics, QueriesAnswerFromTheSceneAndHalvedGravitySlowsALateDrop)
{
    const ProgramRun run =
        RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "300", TALMAR_PLAYER_PHYSICS_BUNDLE}, {}, 120);
    ASSERT_EQ(0, run.status) << run.output;
    ExpectNoErrorLines(run);

    // The crates land on the floor and rest with their centres half a metre up, where they fell.
    const std::map<std::string, double> spawnX = {{"Crate A", -4}, {"Crate B", 0}, {"Crate C", 4}};
    std::map<std::string, Vec> rest;
    for (const auto& [name, x] : spawnX)
    {
        SCOPED_TRACE(name);
        EXPECT_TRUE(Logged(run, name + " lands on Floor")) << run.output;
        const std::string line = Query(run, "rest " + name + " ");
        ASSERT_FALSE(line.empty()) << run.output;
        rest[name] = Parse3(line);
        EXPECT_NEAR(x, rest[name].x, 0.01);
        EXPECT_NEAR(0.5, rest[name].y, 0.02);
        EXPECT_NEAR(0.0, rest[name].z, 0.01);

        // A ray from 10 m straight down meets the crate's top face.
        const std::string ray = Query(run, "ray " + name + " hit ");
        const size_t at = ray.find(" at ");
        ASSERT_NE(std::string::npos, at) << ray;
        EXPECT_EQ(name, ray.substr(0, at)) << ray;
        double distance = 0;
        Vec point, normal;
        char kind[16] = {};
        ASSERT_EQ(8, std::sscanf(ray.c_str() + at, " at %lf point %lf %lf %lf normal %lf %lf %lf %15s", &distance, &point.x,
                                 &point.y, &point.z, &normal.x, &normal.y, &normal.z, kind))
            << ray;
        EXPECT_NEAR(10.0 - (rest[name].y + 0.5), distance, 0.01) << ray;
        EXPECT_NEAR(rest[name].y + 0.5, point.y, 0.01) << ray;
        EXPECT_NEAR(1.0, normal.y, 0.01) << ray;
        EXPECT_EQ("body", std::string(kind)) << ray;
    }
    // Between the crates the ray reaches the floor's top, 10 m down.
    const std::string floor = Query(run, "ray floor hit ");
    double floorDistance = 0;
    ASSERT_EQ(1, std::sscanf(floor.c_str(), "Floor at %lf", &floorDistance)) << floor;
    EXPECT_NEAR(10.0, floorDistance, 0.01) << floor;
    EXPECT_NE(std::string::npos, floor.find(" static")) << floor;

    // Swept to the right, the first crate meets the second across the gap between their faces.
    const std::string sweep = Query(run, "sweep Crate A right hit ");
    double sweepDistance = 0;
    ASSERT_EQ(1, std::sscanf(sweep.c_str(), "Crate B at %lf", &sweepDistance)) << sweep;
    EXPECT_NEAR((rest["Crate B"].x - 0.5) - (rest["Crate A"].x + 0.5), sweepDistance, 0.01) << sweep;

    // Within 3 m of the floor's centre: the floor and the middle crate (the others' near faces stand
    // 3.5 m off, the late crate 10 m up).
    const std::string overlap = Query(run, "overlap ");
    ASSERT_EQ(0u, overlap.rfind("2 ", 0)) << overlap;
    std::set<std::string> names;
    std::istringstream list(overlap.substr(2));
    for (std::string name; std::getline(list, name, ',');)
        names.insert(name.substr(name.find_first_not_of(' ')));
    EXPECT_EQ((std::set<std::string>{"Floor", "Crate B"}), names) << overlap;

    // Half the gravity: the late crate takes sqrt(2) times as long to fall 8 m as under full gravity.
    const Vec gravity = Parse3(Query(run, "gravity "));
    EXPECT_NEAR(-9.81 / 2, gravity.y, 1e-4);
    double fallTime = 0;
    ASSERT_EQ(1, std::sscanf(Query(run, "late drop of 8.0000 m in ").c_str(), "%lf", &fallTime)) << run.output;
    EXPECT_NEAR(SteppedFallTime(9.81 / 2, 8.0), fallTime, 0.01);
    EXPECT_NEAR(std::sqrt(2.0 * 8.0 / (9.81 / 2)), fallTime, 0.02);
    EXPECT_TRUE(Logged(run, "Late Crate lands on Floor")) << run.output;
    const Vec lateRest = Parse3(Query(run, "late rest "));
    EXPECT_NEAR(8.0, lateRest.x, 0.01);
    EXPECT_NEAR(0.5, lateRest.y, 0.02);

    // Nothing else is logged but the scripts' lines and the scripting host's notes on managed classes
    // of subsystems still to come.
    for (const std::string& line : run.lines)
        if (line.rfind("query ", 0) != 0 &&
            line.find("couldn't be found! This might lead to random crashes later on!") == std::string::npos)
        {
            EXPECT_EQ(std::string::npos, line.find("(Filename:")) << line;
        }
}
