// The game's fixture scene with a probe added through talmar_game_fixture_bundle, played headless
// for 10 frames: it ends cleanly, the probe finds every tagged object with its behaviours by the
// game's tag constants, and the last frame (the main camera's view under the UI camera) matches the
// golden.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(GameFixture, TenHeadlessFramesFindEveryTaggedObjectWithItsBehavioursAndMatchTheGolden)
{
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_GAME_FIXTURE_BUNDLE, 10, {"--unpaced"});
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    EXPECT_EQ(shot.run.output.find("Exception"), std::string::npos) << shot.run.output;
    EXPECT_EQ(shot.run.output.find("couldn't be found"), std::string::npos) << shot.run.output;
    EXPECT_EQ(shot.run.output.find("script on this Behaviour is missing"), std::string::npos) << shot.run.output;
    EXPECT_EQ(MessagesStartingWith(shot.run, "FixtureProbe "),
              (std::vector<std::string>{
                  "FixtureProbe ManagerTag: Manager has WaveSpawner LevelState PlatformScreenInfo UseButton "
                  "IntermissionScreen HudController LightingSwitcher",
                  "FixtureProbe PlayerTag: Player has GameController",
                  "FixtureProbe PauseTag: Pause has PauseController",
                  "FixtureProbe LeftStickTag: LeftStick has VirtualStickLeft",
                  "FixtureProbe RightStickTag: RightStick has VirtualStickRight",
                  "FixtureProbe GamePrefsTag: Store has GamePrefs",
              }))
        << shot.run.output;
    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = shot.png.width * shot.png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(shot.png.width, shot.png.height, shot.png.rgb),
                              GoldenPath("Tests/GameFixture/Golden", "FixtureScene"), tolerance));
}
