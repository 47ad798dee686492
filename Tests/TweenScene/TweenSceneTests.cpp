// The tween scene played headless on a fixed frame time: every kind family's tween ends once, the
// resize ends exactly on its target scale, the ramp's last report is its end value, nothing throws,
// and the last frame matches the golden.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

TEST(TweenScene, EveryKindFamilyEndsOnceAndTheLastFrameMatchesTheGolden)
{
    const PlayerScreenshot shot =
        PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_TWEEN_SCENE_BUNDLE, 40, {"--unpaced", "--frame-time", "0.05"});
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ExpectNoErrorLines(shot.run);
    EXPECT_TRUE(MessagesStartingWith(shot.run, "Tween ").empty()) << "no tween error or warning\n" << shot.run.output;
    EXPECT_TRUE(MessagesStartingWith(shot.run, "Tweener.").empty()) << "no tween error or warning\n" << shot.run.output;
    std::vector<std::string> ends = MessagesStartingWith(shot.run, "TweenScene ");
    std::sort(ends.begin(), ends.end());
    EXPECT_EQ(ends, (std::vector<std::string>{
                        "TweenScene ended Facer",
                        "TweenScene ended Kicked",
                        "TweenScene ended Mover",
                        "TweenScene ended Ramp at 1.000",
                        "TweenScene ended Sizer at scale (2.000, 2.000, 2.000)",
                        "TweenScene ended Sounder",
                        "TweenScene ended Tinted",
                        "TweenScene ended Turner",
                    }))
        << shot.run.output;
    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = shot.png.width * shot.png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(shot.png.width, shot.png.height, shot.png.rgb),
                              GoldenPath("Tests/TweenScene/Golden", "TweenScene"), tolerance));
}
