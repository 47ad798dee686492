// The game's kit font in the fixture scene: a probe puts a score label and a two-line, right-
// justified label with one colour tag before the UI camera, pixel-perfect. Played headless for 10
// frames, the labels show their texts in the kit font, each line's width on screen equals its width
// in font pixels, and the last frame matches the golden.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

TEST(GameText, TwoKitFontLabelsArePixelPerfectAndMatchTheGolden)
{
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_GAME_TEXT_BUNDLE, 10, {"--unpaced"});
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ExpectNoErrorLines(shot.run);
    EXPECT_EQ(shot.run.output.find("is refused"), std::string::npos) << shot.run.output;
    const std::vector<std::string> lines = MessagesStartingWith(shot.run, "TextProbe ");
    ASSERT_EQ(lines.size(), 2u) << shot.run.output;
    const std::regex score(R"(TextProbe ScoreLabel: "SCORE 120" in DejaVuSans 32 px, 1 line\(s\), )"
                           R"(widths \(font/screen px\): (\d+)/(\d+), block (\d+) px)");
    const std::regex best(R"(TextProbe BestLabel: "BEST 4500\|WAVE 3" in DejaVuSans 32 px, 2 line\(s\), )"
                          R"(widths \(font/screen px\): (\d+)/(\d+) (\d+)/(\d+), block (\d+) px)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lines[0], m, score)) << lines[0];
    EXPECT_GT(std::stoi(m[1]), 100) << "nine glyphs of a 32-pixel face";
    EXPECT_EQ(m[1], m[2]) << "one font pixel a screen pixel";
    EXPECT_EQ(m[1], m[3]) << "one line: the block is the line";
    ASSERT_TRUE(std::regex_match(lines[1], m, best)) << lines[1];
    EXPECT_EQ(m[1], m[2]);
    EXPECT_EQ(m[3], m[4]);
    EXPECT_EQ(std::max(std::stoi(m[1]), std::stoi(m[3])), std::stoi(m[5])) << "the block is the wider line";

    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = shot.png.width * shot.png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(shot.png.width, shot.png.height, shot.png.rgb),
                              GoldenPath("Tests/GameText/Golden", "KitFontLabels"), tolerance));
}
