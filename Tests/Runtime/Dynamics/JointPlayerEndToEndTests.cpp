// The player program on the joint scene: a rod swinging on a hinge limited to -30 ... 60 degrees
// after a sideways kick, a chain of three links on character joints hanging from the world with its
// bottom link kicked, and a 100 kg crate on a fixed joint that breaks above 50 N. Every body's probe
// logs its position after each fixed step (and the rod its hinge's angle), every "OnJointBreak"
// with its force, and the step where its joint is gone.
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Sample
{
    float x = 0, y = 0, z = 0;
    float angle = NAN;
};

float Distance(const Sample& a, float x, float y, float z)
{
    return std::sqrt((a.x - x) * (a.x - x) + (a.y - y) * (a.y - y) + (a.z - z) * (a.z - z));
}

// One run of the scene, shared by the tests: the probe lines without their prefix, and each
// body's logged steps by name.
class JointSceneInThePlayer : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_Run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "150",
                            TALMAR_JOINT_SCENE_BUNDLE},
                           {}, 120);
        s_Probes.clear();
        s_Steps.clear();
        for (const std::string& line : s_Run.lines)
        {
            if (line.rfind("probe ", 0) != 0)
                continue;
            const std::string text = line.substr(6, line.find(" (Filename:") - 6);
            s_Probes.push_back(text);
            std::istringstream in(text);
            std::string word;
            int step = 0;
            if (!(in >> word >> step) || word != "step")
                continue;
            // The name may hold a space ("Link 1"): the three numbers after it end the line, or the
            // angle follows them.
            std::vector<std::string> rest;
            while (in >> word)
                rest.push_back(word);
            const bool angled = rest.size() >= 5 && rest[rest.size() - 2] == "angle";
            const size_t numbers = rest.size() - (angled ? 5 : 3);
            std::string name;
            for (size_t i = 0; i < numbers; ++i)
                name += (i > 0 ? " " : "") + rest[i];
            Sample sample;
            sample.x = std::stof(rest[numbers]);
            sample.y = std::stof(rest[numbers + 1]);
            sample.z = std::stof(rest[numbers + 2]);
            if (angled)
                sample.angle = std::stof(rest.back());
            s_Steps[name].push_back(sample);
        }
    }

    static ProgramRun s_Run;
    static std::vector<std::string> s_Probes;
    static std::map<std::string, std::vector<Sample>> s_Steps;
};

ProgramRun JointSceneInThePlayer::s_Run;
std::vector<std::string> JointSceneInThePlayer::s_Probes;
std::map<std::string, std::vector<Sample>> JointSceneInThePlayer::s_Steps;
} // namespace

TEST_F(JointSceneInThePlayer, PlaysHeadlessToTheEnd)
{
    ASSERT_EQ(0, s_Run.status) << s_Run.output;
    EXPECT_FALSE(s_Run.timedOut);
    // 150 frames of 1/30 s: 250 fixed steps of 0.02 s, each logged by every body.
    for (const char* body : {"Pendulum", "Link 1", "Link 2", "Link 3", "Crate"})
        EXPECT_GE(s_Steps[body].size(), 245u) << body << "\n" << s_Run.output;
}

TEST_F(JointSceneInThePlayer, TheKickedPendulumSwingsToBothStopsAndStaysInsideThem)
{
    const std::vector<Sample>& steps = s_Steps["Pendulum"];
    ASSERT_FALSE(steps.empty()) << s_Run.output;
    float lowest = 0, highest = 0;
    for (const Sample& s : steps)
    {
        ASSERT_FALSE(std::isnan(s.angle)) << "every pendulum line carries its hinge's angle";
        lowest = std::min(lowest, s.angle);
        highest = std::max(highest, s.angle);
        // The rod's centre stays 1 m from the hinge at (0, 3, 0), in the plane of the swing.
        EXPECT_NEAR(1.0F, Distance(s, 0, 3, 0), 0.03F);
        EXPECT_NEAR(0.0F, s.z, 0.01F);
    }
    // The kick would carry it to about 87 degrees: the stops end the swing on either side.
    EXPECT_LE(highest, 61.0F);
    EXPECT_GE(highest, 55.0F);
    EXPECT_GE(lowest, -31.0F);
    EXPECT_LE(lowest, -25.0F);
}

TEST_F(JointSceneInThePlayer, TheChainHangsFromTheWorldLinkBelowLink)
{
    const std::vector<Sample>& top = s_Steps["Link 1"];
    const std::vector<Sample>& middle = s_Steps["Link 2"];
    const std::vector<Sample>& bottom = s_Steps["Link 3"];
    ASSERT_FALSE(top.empty()) << s_Run.output;
    ASSERT_EQ(top.size(), middle.size());
    ASSERT_EQ(top.size(), bottom.size());
    float swing = 0;
    for (size_t i = 0; i < top.size(); ++i)
    {
        // The top link turns about its anchor at (4, 4, 0), 0.4 m above its centre; each next link
        // keeps its centre 0.8 m from the one above, give or take the bend its swing limit allows.
        EXPECT_NEAR(0.4F, Distance(top[i], 4, 4, 0), 0.02F) << "step " << i;
        EXPECT_NEAR(0.78F, Distance(middle[i], top[i].x, top[i].y, top[i].z), 0.04F) << "step " << i;
        EXPECT_NEAR(0.78F, Distance(bottom[i], middle[i].x, middle[i].y, middle[i].z), 0.04F) << "step " << i;
        EXPECT_GT(top[i].y, middle[i].y);
        EXPECT_GT(middle[i].y, bottom[i].y);
        // Held up: unjointed, the bottom link would lie on the floor at 0.1 m.
        EXPECT_GT(bottom[i].y, 1.95F) << "step " << i;
        swing = std::max(swing, std::fabs(bottom[i].z));
    }
    EXPECT_GT(swing, 0.2F) << "the kick swings the chain";
}

TEST_F(JointSceneInThePlayer, TheCratesJointBreaksOnceWithItsForceThenIsGone)
{
    std::vector<std::string> breaks;
    size_t breakAt = s_Probes.size(), goneAt = s_Probes.size();
    for (size_t i = 0; i < s_Probes.size(); ++i)
    {
        if (s_Probes[i].rfind("Crate OnJointBreak ", 0) == 0)
        {
            breaks.push_back(s_Probes[i]);
            breakAt = std::min(breakAt, i);
        }
        if (s_Probes[i].rfind("Crate joint gone at step ", 0) == 0)
            goneAt = std::min(goneAt, i);
    }
    ASSERT_EQ(1u, breaks.size()) << s_Run.output;
    // The force that broke it: the crate's weight, 100 kg x 9.81 m/s².
    EXPECT_NEAR(981.0F, std::stof(breaks[0].substr(breaks[0].rfind(' ') + 1)), 20.0F) << breaks[0];
    EXPECT_LT(breakAt, goneAt) << "the joint is gone after the break";
    EXPECT_NE(s_Probes.size(), goneAt) << s_Run.output;
    // The handler's DestroyImmediate is refused inside the step; the step removes the joint itself.
    size_t refusals = 0;
    for (const std::string& line : s_Run.lines)
        refusals += line.find("Destroying object immediately is not permitted during physics") != std::string::npos;
    EXPECT_EQ(1u, refusals) << s_Run.output;
    // Free, the crate falls onto the floor and rests there.
    const std::vector<Sample>& crate = s_Steps["Crate"];
    ASSERT_FALSE(crate.empty());
    EXPECT_NEAR(0.5F, crate.back().y, 0.02F);
    EXPECT_NEAR(-4.0F, crate.back().x, 0.05F);
}
