// The player program on a hinge scene built by the data builder: a 1 kg ball 2 m from its world
// anchor, released level with it, swings down onto a -30 ... 30 degree limit without bounce. One
// hinge has its limits stored, the other's script sets the same limits in Awake: both must stop at
// the limit and agree step for step.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

TEST(HingeLimitSceneInThePlayer, AStoredLimitHoldsFromTheFirstStepAsOneSetByScript)
{
    // 60 frames of 1/30 s: 100 fixed steps of 0.02 s at least; the probes log every fifth.
    const ProgramRun run =
        RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "75", TALMAR_HINGE_LIMIT_SCENE_BUNDLE},
                   {}, 120);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoErrorLines(run);
    std::map<std::string, std::vector<float>> angles;
    for (const std::string& line : MessagesStartingWith(run, "hinge "))
    {
        char name[32] = {0};
        int step = 0;
        float angle = 0;
        if (std::sscanf(line.c_str(), "hinge %31s step %d angle %f", name, &step, &angle) == 3)
            angles[name].push_back(angle);
    }
    const std::vector<float>& stored = angles["Stored"];
    const std::vector<float>& scripted = angles["Scripted"];
    ASSERT_GE(stored.size(), 24u) << "120 steps logged every 5\n" << run.output;
    ASSERT_EQ(stored.size(), scripted.size()) << run.output;
    for (size_t i = 0; i < stored.size(); ++i)
    {
        EXPECT_LE(std::fabs(stored[i]), 31.0F) << "stored, step " << i * 5 << "\n" << run.output;
        EXPECT_LE(std::fabs(scripted[i]), 31.0F) << "scripted, step " << i * 5;
        EXPECT_NEAR(stored[i], scripted[i], 0.5F) << "step " << i * 5;
    }
    // Gravity keeps the ball on the stop: it rests there.
    EXPECT_NEAR(std::fabs(stored.back()), 30.0F, 1.0F) << run.output;
    EXPECT_NEAR(stored.back(), stored[stored.size() - 2], 0.2F) << "at rest";
}
