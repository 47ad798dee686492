// The terrain bundle in the real player: spheres dropped on the imported plateau meet the terrain
// and rest on its surface, a sphere dropped onto a tree meets the tree's capsule, rays cast by a
// script meet the surface and the tree, and the terrain's splat layers, detail layer and tree
// prototypes load with exactly the messages their gaps call for.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// The rest of the first line that starts with the prefix; empty without one.
std::string After(const ProgramRun& run, const std::string& prefix)
{
    for (const std::string& line : run.lines)
        if (line.rfind(prefix, 0) == 0)
            return line.substr(prefix.size());
    return std::string();
}

// The plateau's samples hold 16383 of 32766 over a 20 m height, on a terrain whose corner is 1 m up.
const double kPlateau = 1.0 + 16383.0 / 32766.0 * 20.0;
} // namespace

TEST(PlayerTerrain, SpheresRestOnTheImportedTerrainAndTreesHaveCapsules)
{
    const ProgramRun run =
        RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--frames", "320", TALMAR_PLAYER_TERRAIN_BUNDLE}, {}, 120);
    ASSERT_EQ(0, run.status) << run.output;
    EXPECT_EQ(0u, After(run, "Terrain uses ").rfind("Hills of 129 x 129 samples over 128 x 20 x 128 ", 0)) << run.output;
    for (const char* sphere : {"Sphere A", "Sphere B", "Sphere C"})
    {
        SCOPED_TRACE(sphere);
        const std::string hit = After(run, std::string(sphere) + " OnCollisionEnter Terrain at ");
        ASSERT_FALSE(hit.empty()) << run.output;
        const std::string rest = After(run, std::string(sphere) + " rests at ");
        ASSERT_FALSE(rest.empty()) << run.output;
        double x = 0, y = 0, z = 0;
        ASSERT_EQ(3, std::sscanf(rest.c_str(), "%lf %lf %lf", &x, &y, &z)) << rest;
        EXPECT_NEAR(kPlateau + 0.5, y, 0.02) << rest;
    }
    // The first tree stands at (12, plateau, 22) with a capsule 4 m tall: the probe meets its top.
    const std::string tree = After(run, "Tree Probe OnCollisionEnter Terrain at ");
    ASSERT_FALSE(tree.empty()) << run.output;
    double at = 0, contact = 0;
    ASSERT_EQ(2, std::sscanf(tree.c_str(), "%lf contact %lf", &at, &contact)) << tree;
    EXPECT_NEAR(kPlateau + 4.0, contact, 0.1) << tree;
    EXPECT_NEAR(kPlateau + 4.25, at, 0.1) << tree;
    // Rays through the physics scene: down onto the plateau and the slope, where a hit's texture
    // coordinate is its place over the terrain's 128 x 128 m (the terrain's corner at (-20, 1, -10)),
    // and sideways at the first tree, whose capsule (radius 0.5) the terrain collider carries.
    const struct
    {
        const char* ray;
        double x, z;
    } downward[] = {{"plateau", -10, 90}, {"slope", 76.5, 54.25}};
    for (const auto& ray : downward)
    {
        SCOPED_TRACE(ray.ray);
        const std::string line = After(run, std::string("Ray ") + ray.ray + " hit Terrain at ");
        double distance = 0, x = 0, y = 0, z = 0, u = 0, v = 0;
        ASSERT_EQ(6, std::sscanf(line.c_str(), "%lf point %lf %lf %lf uv %lf %lf", &distance, &x, &y, &z, &u, &v))
            << run.output;
        EXPECT_NEAR(ray.x, x, 1e-3);
        EXPECT_NEAR(ray.z, z, 1e-3);
        EXPECT_NEAR(40.0 - y, distance, 1e-3);
        EXPECT_NEAR((ray.x + 20.0) / 128.0, u, 0.001);
        EXPECT_NEAR((ray.z + 10.0) / 128.0, v, 0.001);
    }
    double plateauDistance = 0;
    ASSERT_EQ(1, std::sscanf(After(run, "Ray plateau hit Terrain at ").c_str(), "%lf", &plateauDistance));
    EXPECT_NEAR(40.0 - kPlateau, plateauDistance, 20.0 * 1e-4);
    // The slope falls 10 m over the terrain's second half: 3.5 m below the plateau 22.5 m into it.
    double slopeDistance = 0;
    ASSERT_EQ(1, std::sscanf(After(run, "Ray slope hit Terrain at ").c_str(), "%lf", &slopeDistance));
    EXPECT_NEAR(40.0 - (kPlateau - 10.0 * 32.5 / 64.0), slopeDistance, 0.01);
    double treeDistance = 0, treeX = 0;
    ASSERT_EQ(2, std::sscanf(After(run, "Ray tree hit Terrain at ").c_str(), "%lf point %lf", &treeDistance, &treeX))
        << run.output;
    EXPECT_NEAR(11.5, treeDistance, 0.01);
    EXPECT_NEAR(11.5, treeX, 0.01);

    // The terrain's five splat layers lack the third texture, and its second tree prototype has no
    // prefab: each is said once while the terrain data loads (its detail layer and the first
    // prototype, a prefab with a mesh renderer, load quietly). Nothing else is logged but the
    // scripts' lines and the scripting host's notes on managed classes of subsystems still to come.
    const char* const expected[] = {"Terrain splat 2 is null.", "A tree couldn't be loaded because the prefab is missing"};
    ExpectNoErrorLines(run, {expected[0], expected[1]});
    int seen[2] = {0, 0};
    for (const std::string& line : run.lines)
    {
        if (line.find("(Filename:") == std::string::npos || line.find("TalmarEngineDebug") != std::string::npos ||
            line.find("couldn't be found! This might lead to random crashes later on!") != std::string::npos)
            continue;
        bool known = false;
        for (int i = 0; i < 2; ++i)
            if (line.rfind(expected[i], 0) == 0)
            {
                ++seen[i];
                known = true;
            }
        EXPECT_TRUE(known) << line;
    }
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(1, seen[i]) << expected[i] << "\n" << run.output;
}
