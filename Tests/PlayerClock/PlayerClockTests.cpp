// The player's test clock in the real player: with a fixed frame time (or unpaced, one 1/30 s tick a
// frame) --frames N gives exactly N Updates, the frames a landscape bundle renders while its view is
// turned included, and each frame's Time.time follows docs/player.md: 0, then the time manager's
// start-up step of 0.02 s, then one step a frame.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const int kRunTimeoutSeconds = 60;

struct Reading
{
    int frame = 0;
    double time = 0.0;
    double delta = 0.0;
};

std::vector<Reading> Readings(const ProgramRun& run)
{
    std::vector<Reading> out;
    for (const std::string& line : MessagesStartingWith(run, "ClockProbe frame "))
    {
        Reading r;
        if (std::sscanf(line.c_str(), "ClockProbe frame %d time %lf delta %lf", &r.frame, &r.time, &r.delta) == 3)
            out.push_back(r);
    }
    return out;
}
} // namespace

TEST(PlayerClock, EachFrameRunsOneUpdateAtTheTimeTheDocumentGives)
{
    const fs::path bundle = TALMAR_PLAYER_CLOCK_BUNDLE;
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the PlayerClockBundle target first";
    struct Case
    {
        std::vector<std::string> options;
        double step;
    };
    const Case cases[] = {
        {{"--frame-time", "0.02"}, 0.02},
        {{"--unpaced", "--frame-time", "0.0333"}, 0.0333},
        {{"--unpaced"}, 1.0 / 30.0},
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> arguments{TALMAR_PLAYER_PROGRAM, "--headless", "--frames", "10"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        arguments.push_back(bundle.string());
        const std::string label = c.options.size() == 1 ? c.options[0] : c.options[0] + " " + c.options.back();
        const ProgramRun run = RunProgram(arguments, {}, kRunTimeoutSeconds);
        ASSERT_FALSE(run.timedOut) << label << "\n" << run.output;
        ASSERT_EQ(run.status, 0) << label << "\n" << run.output;
        ExpectNoErrorLines(run);
        const std::vector<Reading> readings = Readings(run);
        ASSERT_EQ(readings.size(), 10u) << label << "\n" << run.output;
        for (size_t k = 0; k < readings.size(); ++k)
        {
            // Frame 1 does not advance, frame 2 takes the fixed start-up step, each later one the step.
            const double expected = k == 0 ? 0.0 : 0.02 + static_cast<double>(k - 1) * c.step;
            EXPECT_EQ(readings[k].frame, static_cast<int>(k) + 1) << label;
            EXPECT_NEAR(readings[k].time, expected, 1e-5) << label << ", frame " << k + 1;
            if (k > 0)
            {
                EXPECT_NEAR(readings[k].delta, k == 1 ? 0.02 : c.step, 1e-5) << label << ", frame " << k + 1;
            }
        }
    }
}
