// The kit list scene played headless with its input file: a short flick upward over the list is
// released (the UI manager's listener logs the position), the list coasts on, snaps to a row in its
// middle and comes to rest there; a later tap on a row in the view selects that row. The last frame
// shows the snapped rows, the selected one in its selected look, cut at the view's edges.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PlayerKitList, AFlickCoastsOnAndSnapsToALaterRowAndATapSelectsARow)
{
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_KIT_LIST_BUNDLE, 160,
                                                   {"--unpaced", "--frame-time", "0.0333", "--input", TALMAR_KIT_LIST_INPUT});
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ExpectNoErrorLines(shot.run);
    const std::vector<std::string> lines = MessagesStartingWith(shot.run, "kit: ");
    // The listener sees the release after the list has taken it, so the snap it started comes first;
    // the tap lets go of the list too, which snaps again, to the row nearest where it stands. The 40
    // points dragged move the list by 0.047 of its scroll range; it coasts on to 0.340, where the
    // snapped row 7 sits (each row a further 0.064), and the tap in the view's middle selects it.
    EXPECT_EQ(lines, (std::vector<std::string>{"kit: snapped Row 7", "kit: list release 0.047", "kit: list rest 0.340",
                                               "kit: selected Row 7", "kit: snapped Row 7"}))
        << shot.run.output;
    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = shot.png.width * shot.png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(shot.png.width, shot.png.height, shot.png.rgb),
                              GoldenPath("Tests/PlayerKitList/Golden", "PlayerKitList"), tolerance));
}
