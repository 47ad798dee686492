// The kit list scene played headless with its input file: a flick upward over the list is released
// (the UI manager's listener logs the position), the list snaps to a row further down than the first
// and comes to rest beyond the release position (it coasted on); a later tap on a row in the view
// selects that row. The last frame shows the snapped rows, the selected one in its selected look,
// cut at the view's edges.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The number after a prefix in the first message that starts with it; -1 when there is none.
double NumberAfter(const std::vector<std::string>& lines, const std::string& prefix)
{
    for (const std::string& line : lines)
        if (line.rfind(prefix, 0) == 0)
            return std::stod(line.substr(prefix.size()));
    return -1.0;
}
} // namespace

TEST(PlayerKitList, AFlickCoastsOnAndSnapsToALaterRowAndATapSelectsARow)
{
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_KIT_LIST_BUNDLE, 160,
                                                   {"--unpaced", "--frame-time", "0.0333", "--input", TALMAR_KIT_LIST_INPUT});
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ExpectNoErrorLines(shot.run);
    const std::vector<std::string> lines = MessagesStartingWith(shot.run, "kit: ");
    // The listener sees the release after the list has taken it, so the snap it started comes first;
    // the tap lets go of the list too, which snaps again, to the row nearest where it stands.
    ASSERT_EQ(lines.size(), 5u) << shot.run.output;
    const std::vector<std::string> starts = {"kit: snapped Row ", "kit: list release ", "kit: list rest ",
                                             "kit: selected Row ", "kit: snapped Row "};
    for (size_t i = 0; i < starts.size(); ++i)
        EXPECT_EQ(lines[i].rfind(starts[i], 0), 0u) << lines[i];
    EXPECT_NE(lines[0], "kit: snapped Row 0") << "the flick carries the list past its first row";
    EXPECT_GT(NumberAfter(lines, "kit: list rest "), NumberAfter(lines, "kit: list release ")) << "the list coasted on";
    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = shot.png.width * shot.png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(shot.png.width, shot.png.height, shot.png.rgb),
                              GoldenPath("Tests/PlayerKitList/Golden", "PlayerKitList"), tolerance));
}
