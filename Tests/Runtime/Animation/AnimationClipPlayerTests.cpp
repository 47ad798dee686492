// The player loads the animation clips of the sample's first level (one plain, one with compressed
// rotation curves): a headless run ends with status 0 and without a line about a clip or an object
// that could not be made or read; and the sample's animated beacon follows its curve.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include "Runtime/Animation/Curves/AnimationCurve.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

TEST(AnimationClipsInThePlayer, TheSampleLevelWithPlainAndCompressedClipsPlaysCleanly)
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    const fs::path bundle = fs::path(binary && *binary ? binary : TALMAR_TEST_BINARY_DIR) / "SampleBundle";
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the SampleBundle target first";
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--frames", "3", bundle.string()});
    EXPECT_EQ(run.status, 0) << run.output;
    for (const std::string& line : run.lines)
        for (const char* failure : {"class 74", "AnimationClip", "Animation Clip", "cannot be made", "is corrupted",
                                    "which is not loaded", "serialized layout", "Runtime/Animation/"})
            EXPECT_EQ(line.find(failure), std::string::npos) << line;
}

// The sample's beacon: an animation component written by the data builder plays its clip (a Hermite
// curve of the local position, looping over 0..4, with three events) from the level's load on. Its
// probe logs the frame's time and the position after the animation pass, so every logged position
// is the curve at that time less one offset (when the state was enabled), and each event's handler
// runs once with its parameter.
TEST(AnimationComponentInThePlayer, TheSampleBeaconFollowsItsCurveEveryFrameAndFiresEachEventOnce)
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    const fs::path bundle = fs::path(binary && *binary ? binary : TALMAR_TEST_BINARY_DIR) / "SampleBundle";
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the SampleBundle target first";
    const ProgramRun run =
        RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "30", bundle.string()});
    ASSERT_EQ(run.status, 0) << run.output;

    // The clip's y curve as the sample describes it.
    AnimationCurve curve;
    const Keyframe keys[3] = {Keyframe(0.0F, 0.0F), Keyframe(0.5F, 0.6F), Keyframe(4.0F, 2.0F)};
    const float slopes[3] = {2.0F, 0.4F, 0.2F};
    std::vector<Keyframe> withSlopes(keys, keys + 3);
    for (int i = 0; i < 3; ++i)
        withSlopes[(size_t)i].inSlope = withSlopes[(size_t)i].outSlope = slopes[i];
    curve.Assign(withSlopes.data(), withSlopes.data() + 3);

    std::vector<std::pair<double, Vector3f>> frames;
    std::map<std::string, int> events;
    for (const std::string& line : run.lines)
    {
        double t = 0;
        Vector3f p;
        if (std::sscanf(line.c_str(), "BeaconProbe time=%lf position=(%f, %f, %f)", &t, &p.x, &p.y, &p.z) == 4)
            frames.emplace_back(t, p);
        else if (line.rfind("BeaconProbe On", 0) == 0)
            ++events[line.substr(12, line.find(" (Filename") - 12)];
        // An error of the animation code names its source file; a failed handler call logs an exception.
        for (const char* failure : {"Runtime/Animation/", "Exception", "Failed to call"})
            EXPECT_EQ(line.find(failure), std::string::npos) << line;
    }
    ASSERT_GE(frames.size(), 30u) << run.output;

    // The offset from the first frame that moved: the curve rises monotonically over its range.
    const auto moved = std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.second.y > 0.0F; });
    ASSERT_NE(moved, frames.end());
    double low = 0.0, high = 4.0;
    for (int i = 0; i < 60; ++i)
    {
        const double mid = (low + high) / 2;
        (curve.EvaluateHoldingEnds((float)mid) < moved->second.y ? low : high) = mid;
    }
    const double offset = moved->first - low;
    for (const auto& [t, p] : frames)
    {
        const double local = std::max(0.0, t - offset);
        const float wrapped = (float)(local - std::floor(local / 4.0) * 4.0);
        EXPECT_NEAR(p.y, curve.EvaluateHoldingEnds(wrapped), 1e-5F) << "at time " << t;
        EXPECT_EQ(p.x, 6.0F);
        EXPECT_EQ(p.z, 4.0F);
    }
    EXPECT_EQ(events, (std::map<std::string, int>{
                          {"OnBeaconLit 3", 1}, {"OnBeaconGlow 0.25", 1}, {"OnBeaconSignal ahoy", 1}}));
}

// The sample's ramp: a script builds a clip at run time (a line from 0 to 5 over the first second
// on the local x), adds it with an event to an animation component it adds, and plays it; it logs
// the state's time and the position after each animation pass, and the event's handler logs what it
// was lent and the change it was refused. A curve field described in the level is evaluated at the
// start. No managed animation class is missing from the engine assembly.
TEST(AnimationScriptsInThePlayer, AClipBuiltByAScriptPlaysAndItsEventIsLentReadOnly)
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    const fs::path bundle = fs::path(binary && *binary ? binary : TALMAR_TEST_BINARY_DIR) / "SampleBundle";
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the SampleBundle target first";
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--frames", "90", bundle.string()});
    ASSERT_EQ(run.status, 0) << run.output;

    int positions = 0;
    int halfEvents = 0;
    int starts = 0;
    for (const std::string& line : run.lines)
    {
        float t = 0, x = 0;
        if (std::sscanf(line.c_str(), "RampBuilder time=%f x=%f", &t, &x) == 2)
        {
            if (t <= 1.0F)
            {
                EXPECT_NEAR(x, 5.0F * t, 1e-4F) << line;
                ++positions;
            }
        }
        else if (line.rfind("RampBuilder OnRampHalf ", 0) == 0)
        {
            EXPECT_EQ(line.rfind("RampBuilder OnRampHalf 2.5 at 0.5 refused: AnimationEvents sent by an Animation Event "
                                 "callback may not modify the AnimationEvent data",
                                 0),
                      0u)
                << line;
            ++halfEvents;
        }
        else if (line.rfind("RampBuilder easing", 0) == 0)
        {
            EXPECT_EQ(line.rfind("RampBuilder easing(0.5)=1 easing(1)=2 ramp(0.5)=2.5", 0), 0u) << line;
            ++starts;
        }
        for (const char* missing : {"Class AnimationCurve ", "Class AnimationEvent ", "Class Keyframe "})
            EXPECT_EQ(line.find(missing), std::string::npos) << line;
    }
    ExpectNoErrorLines(run);
    EXPECT_EQ(starts, 1) << run.output;
    EXPECT_EQ(halfEvents, 1) << run.output;
    EXPECT_GE(positions, 10) << run.output;
}
