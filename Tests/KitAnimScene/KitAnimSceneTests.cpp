// The kit's transitions in the fixture scene: a probe runs one transition that moves, grows and
// fades a sprite and its label. Played headless on a fixed frame time, the pair reaches the ends
// the elements give, the completion is logged once, nothing throws, and the last frame matches the
// golden. With the game's time scale set to 0 half way, every logged value stands still from then
// on and the transition never completes.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace
{
struct Shown
{
    int frame;
    std::string values;   // x, scale and the two alphas, as logged
    float x, scale, spriteAlpha, labelAlpha;
};

std::vector<Shown> ShownFrames(const ProgramRun& run)
{
    const std::regex line(R"(TransitionProbe frame (\d+): (x (-?[0-9.]+) scale ([0-9.]+) alpha ([0-9.]+)/([0-9.]+)))");
    std::vector<Shown> shown;
    for (const std::string& text : MessagesStartingWith(run, "TransitionProbe frame "))
    {
        std::smatch m;
        if (std::regex_match(text, m, line))
            shown.push_back({std::stoi(m[1]), m[2], std::stof(m[3]), std::stof(m[4]), std::stof(m[5]), std::stof(m[6])});
    }
    return shown;
}
}

TEST(KitAnimScene, ATransitionMovesScalesAndFadesASpriteAndItsLabelAndMatchesTheGolden)
{
    const PlayerScreenshot shot =
        PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_KIT_ANIM_BUNDLE, 30, {"--unpaced", "--frame-time", "0.05"});
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ExpectNoErrorLines(shot.run);
    EXPECT_TRUE(MessagesStartingWith(shot.run, "TransitionProbe: ").empty()) << shot.run.output;
    const std::vector<std::string> completed = MessagesStartingWith(shot.run, "TransitionProbe completed at frame ");
    ASSERT_EQ(completed.size(), 1u) << shot.run.output;

    const std::vector<Shown> shown = ShownFrames(shot.run);
    ASSERT_GE(shown.size(), 12u) << shot.run.output;
    const Shown& first = shown.front();
    const Shown& last = shown.back();
    EXPECT_LT(first.x, last.x) << "moved right";
    EXPECT_NEAR(last.scale, 2.0f, 1e-3f) << "grown to twice its size";
    EXPECT_NEAR(last.spriteAlpha, 0.33f, 1e-3f);
    EXPECT_NEAR(last.labelAlpha, 0.33f, 1e-3f) << "the label fades as an extra subject";
    for (size_t i = 1; i < shown.size(); i++)
        EXPECT_LE(shown[i].spriteAlpha, shown[i - 1].spriteAlpha + 1e-4f) << "the fade never goes back, frame " << shown[i].frame;

    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = shot.png.width * shot.png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(shot.png.width, shot.png.height, shot.png.rgb),
                              GoldenPath("Tests/KitAnimScene/Golden", "KitTransition"), tolerance));
}

TEST(KitAnimScene, AtTimeScaleZeroTheTransitionStandsStill)
{
    const PlayerScreenshot shot =
        PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_KIT_ANIM_FROZEN_BUNDLE, 30, {"--unpaced", "--frame-time", "0.05"});
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ExpectNoErrorLines(shot.run);
    EXPECT_TRUE(MessagesStartingWith(shot.run, "TransitionProbe completed").empty()) << "a frozen transition never completes";

    const std::vector<Shown> shown = ShownFrames(shot.run);
    ASSERT_GE(shown.size(), 12u) << shot.run.output;
    // The probe sets the time scale at frame 10; from the frame after it nothing moves.
    std::vector<Shown> frozen;
    for (const Shown& s : shown)
        if (s.frame > 10)
            frozen.push_back(s);
    ASSERT_GE(frozen.size(), 8u);
    EXPECT_GT(frozen.front().x, shown.front().x) << "it moved before the freeze";
    EXPECT_LT(frozen.front().spriteAlpha, 1.0f);
    for (const Shown& s : frozen)
        EXPECT_EQ(s.values, frozen.front().values) << "frame " << s.frame;
}
