// The immediate-mode GUI in the real player: a behaviour's OnGUI runs twice a frame headless (layout
// and repaint), and every queued mouse event adds a layout pass and its own call.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const int kRunTimeoutSeconds = 60;

// Update's count of OnGUI calls by frame.
std::map<int, int> CallsByFrame(const ProgramRun& run)
{
    std::map<int, int> calls;
    for (const std::string& line : MessagesStartingWith(run, "GUICounter frame "))
    {
        int frame = 0;
        int count = 0;
        if (std::sscanf(line.c_str(), "GUICounter frame %d calls %d", &frame, &count) == 2)
            calls[frame] = count;
    }
    return calls;
}
} // namespace

TEST(PlayerGUI, OnGUIRunsForLayoutAndRepaintEachFrameAndTwiceMoreForEachMouseEventOfATap)
{
    const fs::path bundle = TALMAR_PLAYER_GUI_BUNDLE;
    ASSERT_TRUE(fs::exists(bundle / "Data" / "mainData")) << "build the PlayerGUIBundle target first";
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "20", "--input",
                                       TALMAR_PLAYER_GUI_INPUT, bundle.string()},
                                      {}, kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectNoErrorLines(run);

    const std::map<int, int> calls = CallsByFrame(run);
    ASSERT_EQ(calls.size(), 20u) << run.output;
    // Between two Updates: the previous frame's layout and repaint, then this frame's input events.
    // Input of line frame N reaches the Update of frame count N + 1.
    std::map<int, int> added;
    for (auto it = std::next(calls.begin()); it != calls.end(); ++it)
        added[it->first] = it->second - std::prev(it)->second;
    for (const auto& [frame, count] : added)
    {
        if (frame != 6 && frame != 7 && frame != 13 && frame != 14)
        {
            EXPECT_EQ(count, 2) << "frame " << frame << " without input";
        }
    }
    // The first press also moves the emulated mouse onto the point: a drag comes before it.
    EXPECT_EQ(added.at(6), 2 + 4) << "drag and mouse down";
    EXPECT_EQ(added.at(7), 2 + 2) << "mouse up";
    EXPECT_EQ(added.at(13) + added.at(14) - 2 * 2, 4) << "layout and mouse down, layout and mouse up";
}
