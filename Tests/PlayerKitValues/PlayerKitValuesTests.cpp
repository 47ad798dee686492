// The kit's value controls played headless with their input file: dragging the slider's knob to the
// track's middle reports each step, a tap on the radio Hard sets it and clears Easy, a tap on the
// toggle turns the sound off, and a name typed on the on-screen keyboard is committed once when the
// keyboard is done; the last frame shows the knob mid-track, Hard selected and the name.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(PlayerKitValues, TheKnobRadiosToggleAndFieldReportTheirChangesAndTheLastFrameShowsThem)
{
    const PlayerScreenshot shot = PlayToScreenshot(TALMAR_PLAYER_PROGRAM, TALMAR_KIT_VALUES_BUNDLE, 50,
                                                   {"--unpaced", "--frame-time", "0.0333", "--input", TALMAR_KIT_VALUES_INPUT});
    ASSERT_EQ(shot.run.status, 0) << shot.run.output;
    ExpectNoErrorLines(shot.run);

    std::vector<std::string> others;
    std::vector<std::string> volume;
    for (const std::string& line : MessagesStartingWith(shot.run, "kit: "))
        (line.rfind("kit: Volume ", 0) == 0 ? volume : others).push_back(line);
    // The start reports the value once; each 30-pixel step of the drag moves the knob an eighth of
    // the 240-pixel track, and the drag ends at its middle.
    EXPECT_EQ(volume, (std::vector<std::string>{"kit: Volume 0.00", "kit: Volume 0.13", "kit: Volume 0.25",
                                                "kit: Volume 0.38", "kit: Volume 0.50"}))
        << shot.run.output;
    EXPECT_EQ(others, (std::vector<std::string>{
                          "kit: Sound On",
                          "kit: Easy False",
                          "kit: Hard True",
                          "kit: Sound Off",
                          "kit: Name commit Ada",
                      }))
        << shot.run.output;

    ASSERT_TRUE(shot.png.ok) << shot.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = shot.png.width * shot.png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(shot.png.width, shot.png.height, shot.png.rgb),
                              GoldenPath("Tests/PlayerKitValues/Golden", "PlayerKitValues"), tolerance));
}
