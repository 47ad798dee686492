// The game's fixture scene with a probe added through talmar_game_fixture_bundle, played headless
// for 10 frames: it ends cleanly, the probe finds every tagged object with its behaviours by the
// game's tag constants, and the last frame (the main camera's view under the UI camera) matches the
// golden. With the sprite quad probe the UI camera shows three own-mesh sprites pinned to the
// screen and a batch of twenty tiles, which the frame statistics count as one draw. With the atlas
// probe, at 0.1 s a frame, the game atlas's coin spins, a composite sprite fills the bar and then
// shows the sword, and a static sprite shows the blaster.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// The draw calls of the last "frame N: D draw calls" line, -1 without one.
int LastFrameDrawCalls(const ProgramRun& run)
{
    int drawCalls = -1;
    for (const std::string& line : run.lines)
    {
        int frame = 0, count = 0;
        if (std::sscanf(line.c_str(), "frame %d: %d draw calls", &frame, &count) == 2)
            drawCalls = count;
    }
    return drawCalls;
}
} // namespace

TEST(GameFixture, TenHeadlessFramesFindEveryTaggedObjectWithItsBehavioursAndMatchTheGolden)
{
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_GAME_FIXTURE_BUNDLE, 10, {"--unpaced"});
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ExpectNoErrorLines(shot.run);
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

TEST(GameFixture, SpriteQuadsDrawThreeOwnMeshesAndABatchOfTwentyAsOneDrawAndMatchTheGolden)
{
    const PlayerScreenshot plain = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_GAME_FIXTURE_BUNDLE, 10, {"--unpaced", "--frame-stats"});
    ASSERT_EQ(plain.run.status, 0) << plain.run.output;
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_SPRITE_QUADS_BUNDLE, 10, {"--unpaced", "--frame-stats"});
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ExpectNoErrorLines(shot.run);
    EXPECT_EQ(MessagesStartingWith(shot.run, "SpriteQuadProbe "),
              (std::vector<std::string>{"SpriteQuadProbe own: 3 sprites, 3 renderers",
                                        "SpriteQuadProbe batch: 20 sprites in 20 slots"}))
        << shot.run.output;
    const int plainDraws = LastFrameDrawCalls(plain.run), spriteDraws = LastFrameDrawCalls(shot.run);
    ASSERT_GE(plainDraws, 0) << plain.run.output;
    EXPECT_EQ(spriteDraws - plainDraws, 4) << "three own meshes and one batch\n" << shot.run.output;

    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = shot.png.width * shot.png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(shot.png.width, shot.png.height, shot.png.rgb),
                              GoldenPath("Tests/GameFixture/Golden", "SpriteQuads"), tolerance));
}

TEST(GameFixture, AtlasSpritesPlayTheCoinTheCompositeAndTheStillFrameByFrameAndMatchTheGolden)
{
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_ATLAS_SPRITES_BUNDLE, 12, {"--frame-time", "0.1"});
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ExpectNoErrorLines(shot.run);
    // The coin runs at 8 frames a second from the ticker's first pass (frame 3); the bar's fill at 4
    // ends after its fourth frame, and the composite's second step, the sword, shows in frame 11.
    const char* coin = "0 0 0 1 2 3 0 0 1 2 3 0";
    const char* fill = "0 0 0 0 1 1 2 2 2 3 3 0";
    std::vector<std::string> expected;
    for (int frame = 0; frame < 12; frame++)
    {
        const int step = frame == 11 ? 1 : 0;
        expected.push_back("AtlasSpriteProbe " + std::to_string(frame) + ": coin " + std::string(1, coin[2 * frame]) +
                           ", composite step " + std::to_string(step) + " frame " + std::string(1, fill[2 * frame]) +
                           ", still 1");
    }
    EXPECT_EQ(MessagesStartingWith(shot.run, "AtlasSpriteProbe "), expected) << shot.run.output;
    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = shot.png.width * shot.png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(shot.png.width, shot.png.height, shot.png.rgb),
                              GoldenPath("Tests/GameFixture/Golden", "AtlasSprites"), tolerance));
}
