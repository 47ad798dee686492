// The static batching bundle in the real player: a script batches 50 props with
// StaticBatching.Combine in its 30th frame, and from that frame on the frame statistics count far
// fewer draw calls; the last frame's screenshot shows the batched props, the script's green line, the
// yellow trail it drew by moving the trail's head and its three red particles, on black.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace
{
struct Pixel
{
    int r, g, b;
};

// The colour of the pixel where a point of the z = 0 plane lands: the camera stands 10 units in front
// of the plane with a vertical field of view of 60 degrees.
Pixel At(const PngFile& png, double x, double y)
{
    const double unitsToPixels = png.height / 2.0 / (10.0 * std::tan(30.0 * M_PI / 180.0));
    const int px = static_cast<int>(png.width / 2.0 + x * unitsToPixels);
    const int py = static_cast<int>(png.height / 2.0 - y * unitsToPixels);
    const uint8_t* p = &png.rgb[(static_cast<size_t>(py) * png.width + px) * 3];
    return Pixel{p[0], p[1], p[2]};
}

bool IsColour(const Pixel& p, bool r, bool g, bool b)
{
    auto on = [](int value, bool wanted) { return wanted ? value > 200 : value < 60; };
    return on(p.r, r) && on(p.g, g) && on(p.b, b);
}

std::string Describe(const Pixel& p)
{
    return "(" + std::to_string(p.r) + ", " + std::to_string(p.g) + ", " + std::to_string(p.b) + ")";
}
} // namespace

TEST(PlayerBatching, FiftyBatchedPropsTakeFewerDrawCallsBesideTheScriptsLineTrailAndParticles)
{
    const std::filesystem::path bundle = TALMAR_PLAYER_BATCHING_BUNDLE;
    ASSERT_TRUE(std::filesystem::exists(bundle / "Data" / "mainData")) << "build the PlayerBatchingBundle target first";
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, bundle, 60, {"--unpaced", "--frame-stats"});
    const ProgramRun& run = shot.run;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoErrorLines(run);
    EXPECT_EQ(MessagesStartingWith(run, "batching "),
              (std::vector<std::string>{"batching particles 3", "batching combined 50 props in frame 30"}))
        << run.output;

    // Each frame's draw calls and batches, split at the script's line: the frame that batched renders
    // batched. From the fifth frame on the trail has its two points and is drawn too.
    std::vector<int> before, after;
    int framesWithoutBatch = 0;
    bool batched = false;
    for (const std::string& line : run.lines)
    {
        int frame = 0, drawCalls = 0, batches = 0;
        if (line.rfind("batching combined", 0) == 0)
            batched = true;
        else if (std::sscanf(line.c_str(), "frame %d: %d draw calls, %d batches", &frame, &drawCalls, &batches) == 3 &&
                 frame >= 5)
        {
            (batched ? after : before).push_back(drawCalls);
            framesWithoutBatch += batched && batches == 0;
        }
    }
    ASSERT_TRUE(batched) << run.output;
    ASSERT_GE(before.size(), 20u) << run.output;
    ASSERT_GE(after.size(), 20u) << run.output;
    const int fewestBefore = *std::min_element(before.begin(), before.end());
    const int mostAfter = *std::max_element(after.begin(), after.end());
    // 50 props and the line, trail and particles before; after, the props in one batched draw or two.
    EXPECT_GE(fewestBefore, 53) << run.output;
    EXPECT_LE(mostAfter, fewestBefore - 48) << run.output;
    EXPECT_EQ(framesWithoutBatch, 0) << run.output;

    const PngFile& png = shot.png;
    ASSERT_TRUE(png.ok) << run.output;
    ASSERT_GT(png.width, 100);
    ASSERT_GT(png.height, 100);
    const struct
    {
        const char* what;
        double x, y;
        bool r, g, b;
    } expected[] = {
        {"the first prop", -2.25, 1.5, false, false, true},
        {"a middle prop", 0.25, 2.5, false, false, true},
        {"the last prop", 2.25, 3.5, false, false, true},
        {"between props", 0.0, 2.75, false, false, false},
        {"the line's start", -2.2, -1.0, false, true, false},
        {"the line's middle", 0.0, -1.0, false, true, false},
        {"the line's end", 2.2, -1.0, false, true, false},
        {"the trail's tail", -2.0, -2.5, true, true, false},
        {"the trail's middle", 0.5, -2.5, true, true, false},
        {"the trail's head", 2.3, -2.5, true, true, false},
        {"the left particle", -1.5, -4.0, true, false, false},
        {"the middle particle", 0.0, -4.0, true, false, false},
        {"the right particle", 1.5, -4.0, true, false, false},
        {"between the particles", -0.75, -4.0, false, false, false},
        {"between line and trail", 0.0, -1.75, false, false, false},
        {"beside the line", 3.0, -1.0, false, false, false},
    };
    for (const auto& e : expected)
    {
        const Pixel p = At(png, e.x, e.y);
        EXPECT_TRUE(IsColour(p, e.r, e.g, e.b)) << e.what << ": " << Describe(p);
    }
}
