// The game bundle in the real player: what its Data folder holds, the arena played headless with
// the play log (its state lines and a last frame that matches a golden, without a missing class or
// an exception), the thumb sticks played from an input file, the splash level handing over to the
// intro, a game pad's walk, aim, swap and pause menu, the scripted pad's reports, and the play
// script choosing between the game and the sample. A small bundle shows scene behaviours of the
// first pass, the game assembly and the dialect's first pass built and started.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/LocalHttpServer.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PlayerScreenshot.h"
#include "Tests/Support/PrivateDataFolder.h"
#include "Tests/Support/ProgramRun.h"

#include <cctype>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const int kRunTimeoutSeconds = 120;
// The headless play test plays the whole game through: in the sanitizer build, beside the rest of
// the suite, that takes longer than one level's run.
const int kPlayTestTimeoutSeconds = 480;

// A run must not miss an engine or script class, nor throw.
void ExpectCleanRun(const ProgramRun& run)
{
    EXPECT_EQ(run.output.find("couldn't be found"), std::string::npos) << run.output;
    ExpectNoErrorLines(run);
    EXPECT_EQ(run.output.find("failed!"), std::string::npos) << run.output;
}
} // namespace

TEST(PlayerGame, TheBundleHoldsItsFilesAndTheGameDialectAndEngineAssemblies)
{
    const fs::path data = fs::path(TALMAR_GAME_BUNDLE) / "Data";
    for (const char* file : {"mainData", "sharedassets0.assets", "talmar default resources", "Managed/TalmarEngine.dll",
                             "Managed/TalmarScript.Lang.dll", "Managed/Assembly-CSharp-firstpass.dll",
                             "Managed/Assembly-CSharp.dll", "Managed/Assembly-TalmarScript-firstpass.dll"})
        EXPECT_TRUE(fs::is_regular_file(data / file)) << (data / file);
}

// The value of `key=` in a play log state line ("" when the line has no such key).
std::string PlayLogValue(const std::string& line, const std::string& key)
{
    const std::string marker = " " + key + "=";
    const size_t at = line.find(marker);
    if (at == std::string::npos)
        return "";
    const size_t start = at + marker.size();
    return line.substr(start, line.find(' ', start) - start);
}

std::vector<double> PlayLogVector(const std::string& line, const std::string& key)
{
    std::vector<double> values;
    std::istringstream parts(PlayLogValue(line, key));
    for (std::string part; std::getline(parts, part, ',');)
        values.push_back(std::stod(part));
    return values;
}

// The run's last frame (its screenshot, removed here) against Tests/PlayerGame/Golden/<name>.png.
void ExpectShotMatchesGolden(const fs::path& shot, const ProgramRun& run, const std::string& name)
{
    const PngFile png = ReadPngFile(shot.string());
    fs::remove(shot);
    ASSERT_TRUE(png.ok) << run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = png.width * png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(png.width, png.height, png.rgb), GoldenPath("Tests/PlayerGame/Golden", name),
                              tolerance));
}

// The arena played headless for 90 frames with the play log on: the level loads, the player stands
// at height 1 with full health and armour in its idle clip, the follow camera keeps its offset, and
// the last frame matches the golden.
TEST(PlayerGame, TheArenaPlaysWithThePlayerIdleUnderTheFollowCamera)
{
    const fs::path shot = fs::temp_directory_path() / ("arena-" + std::to_string(getpid()) + ".png");
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                       "--frames", "90", "--screenshot", shot.string(), TALMAR_GAME_BUNDLE},
                                      {"TALMAR_PLAY_LOG=1", "TALMAR_START_LEVEL=Arena"}, kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    EXPECT_EQ(MessagesStartingWith(run, "play level "), std::vector<std::string>{"play level Arena"}) << run.output;
    const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
    ASSERT_GE(states.size(), 2u) << run.output;
    for (const std::string& line : states)
    {
        const std::vector<double> player = PlayLogVector(line, "player");
        const std::vector<double> camera = PlayLogVector(line, "cam");
        ASSERT_EQ(player.size(), 3u) << line;
        ASSERT_EQ(camera.size(), 3u) << line;
        EXPECT_DOUBLE_EQ(player[1], 1.0) << line;
        EXPECT_EQ(PlayLogValue(line, "hp"), "100") << line;
        EXPECT_EQ(PlayLogValue(line, "armor"), "50") << line;
        EXPECT_EQ(PlayLogValue(line, "dead"), "0") << line;
        EXPECT_EQ(PlayLogValue(line, "finished"), "0") << line;
        EXPECT_NE(PlayLogValue(line, "clip").find("idle"), std::string::npos) << line;
        // No pad: both thumb sticks show and nothing has the pad's focus.
        EXPECT_EQ(PlayLogValue(line, "pad") + PlayLogValue(line, "lvis") + PlayLogValue(line, "rvis"), "011") << line;
        EXPECT_EQ(PlayLogValue(line, "focus"), "-") << line;
        // The rig's offset (0, 0, -6.5) from the player, at its start height 6.5.
        EXPECT_NEAR(camera[0], player[0], 0.011) << line;
        EXPECT_NEAR(camera[1], 6.5, 0.011) << line;
        EXPECT_NEAR(camera[2], player[2] - 6.5, 0.011) << line;
    }
    ExpectShotMatchesGolden(shot, run, "Arena");
}

// The most draw calls each named camera made in one frame from frame `from` on, by the per-camera
// lines of --frame-stats ("frame N camera "NAME": D draw calls, ...").
std::map<std::string, int> MostCameraDraws(const ProgramRun& run, int from)
{
    std::map<std::string, int> most;
    for (const std::string& line : run.lines)
    {
        int frame = 0, draws = 0, used = 0;
        char name[64] = {};
        const char* format = "frame %d camera \"%63[^\"]\": %d draw calls%n";
        if (std::sscanf(line.c_str(), format, &frame, name, &draws, &used) == 3 && used > 0 && frame >= from)
            most[name] = std::max(most[name], draws);
    }
    return most;
}

// The menu and the HUD draw their sprites and labels in a handful of draw calls, not one each: the
// kit's buttons are slots of a sprite batch and the labels are drawn together (22 draws for the
// menu's home view and 21 for the arena's HUD when every sprite and label drew alone). The menu's
// camera draws the whole home view (the soldier's two materials, the lamp, the buttons and the
// labels); the HUD is the HUD camera's and the thumb sticks' camera's share of the frame.
TEST(PlayerGame, TheMenuAndTheHudDrawInAHandfulOfDrawCalls)
{
    const fs::path data = fs::temp_directory_path() / ("talmar-draws-" + std::to_string(getpid()));
    fs::create_directories(data);
    auto play = [&data](const char* level, int frames) {
        return RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333", "--frames",
                           std::to_string(frames), "--frame-stats", TALMAR_GAME_BUNDLE},
                          {"XDG_DATA_HOME=" + data.string(), "TALMAR_INTERNET_REACHABILITY=0",
                           std::string("TALMAR_START_LEVEL=") + level},
                          kRunTimeoutSeconds);
    };
    const ProgramRun menu = play("Menu", 40);
    const ProgramRun arena = play("Arena", 60);
    fs::remove_all(data);
    for (const ProgramRun* run : {&menu, &arena})
    {
        ASSERT_FALSE(run->timedOut) << run->output;
        ASSERT_EQ(run->status, 0) << run->output;
        ExpectCleanRun(*run);
    }
    // From the tenth frame on the level has loaded and every label shows its text.
    const std::map<std::string, int> menuDraws = MostCameraDraws(menu, 10);
    ASSERT_EQ(menuDraws.count("Menu Camera"), 1u) << menu.output;
    EXPECT_GE(menuDraws.at("Menu Camera"), 4) << "the soldier, the lamp, the buttons and the labels";
    EXPECT_LE(menuDraws.at("Menu Camera"), 6) << menu.output;

    const std::map<std::string, int> arenaDraws = MostCameraDraws(arena, 10);
    ASSERT_EQ(arenaDraws.count("HUD Camera"), 1u) << arena.output;
    ASSERT_EQ(arenaDraws.count("Controls Camera"), 1u) << arena.output;
    ASSERT_EQ(arenaDraws.count("Main Camera"), 1u) << arena.output;
    EXPECT_GE(arenaDraws.at("HUD Camera"), 3) << "the bars, the buttons and the labels";
    EXPECT_LE(arenaDraws.at("HUD Camera") + arenaDraws.at("Controls Camera"), 10) << arena.output;
}

// Game time of frame k of a run with --frame-time 0.0333 (frame 1 at 0, frame 2 at 0.02).
double FrameTime(int frame)
{
    return frame < 2 ? 0.0 : 0.02 + (frame - 2) * 0.0333;
}

// The play log's state lines between two frames of the input file (a line at the first frame's time
// may already show its events: the log writes after the frame's updates).
std::vector<std::string> StatesBetween(const std::vector<std::string>& states, int firstFrame, int lastFrame)
{
    std::vector<std::string> picked;
    for (const std::string& line : states)
    {
        const double t = std::stod(PlayLogValue(line, "t"));
        if (t > FrameTime(firstFrame) + 0.001 && t < FrameTime(lastFrame) - 0.001)
            picked.push_back(line);
    }
    return picked;
}

// The thumb sticks played headless from Tests/PlayerGame/sticks.txt: the sticks sit where the level
// places them; a press and a 60-point drag up on the move stick walk the player forward at its
// height in the run clip, the release stops it in the idle clip; a drag right on the aim stick turns
// it toward +x; a 200-point swipe releases the held move stick at once; the last frame, both knobs
// pulled off their centres, matches the golden.
TEST(PlayerGame, TheThumbSticksWalkAndTurnThePlayerAndASwipeReleasesThem)
{
    const fs::path shot = fs::temp_directory_path() / ("sticks-" + std::to_string(getpid()) + ".png");
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                       "--frames", "200", "--input", TALMAR_STICKS_INPUT, "--screenshot", shot.string(),
                                       TALMAR_GAME_BUNDLE},
                                      {"TALMAR_PLAY_LOG=0.5", "TALMAR_START_LEVEL=Arena"}, kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
    ASSERT_GE(states.size(), 12u) << run.output;
    // The view turns to landscape after frame 1; the sticks follow it.
    for (const std::string& line : StatesBetween(states, 2, 200))
    {
        const std::vector<double> left = PlayLogVector(line, "lstick");
        const std::vector<double> right = PlayLogVector(line, "rstick");
        ASSERT_EQ(left.size(), 2u) << line;
        ASSERT_EQ(right.size(), 2u) << line;
        EXPECT_NEAR(left[0], 70, 1.0) << line;
        EXPECT_NEAR(left[1], 250, 1.0) << line;
        EXPECT_NEAR(right[0], 410, 1.0) << line;
        EXPECT_NEAR(right[1], 250, 1.0) << line;
        EXPECT_DOUBLE_EQ(PlayLogVector(line, "player")[1], 1.0) << line;
    }

    // Walking: held, running, z rising by the same step each line, x kept.
    const std::vector<std::string> walking = StatesBetween(states, 34, 80);
    ASSERT_GE(walking.size(), 2u) << run.output;
    double lastZ = -1e9, lastStep = -1.0;
    for (const std::string& line : walking)
    {
        EXPECT_EQ(PlayLogValue(line, "lheld"), "1") << line;
        EXPECT_NE(PlayLogValue(line, "clip").find("run"), std::string::npos) << line;
        const std::vector<double> player = PlayLogVector(line, "player");
        const std::vector<double> move = PlayLogVector(line, "move");
        ASSERT_EQ(move.size(), 2u) << line;
        EXPECT_NEAR(move[0], 0.0, 0.011) << line;
        EXPECT_GT(move[1], 0.5) << line;
        EXPECT_NEAR(player[0], 0.0, 0.011) << line;
        if (lastZ > -1e9)
        {
            const double step = player[2] - lastZ;
            EXPECT_GT(step, 0.5) << line;
            if (lastStep > 0.0)
            {
                EXPECT_NEAR(step, lastStep, 0.05) << line;
            }
            lastStep = step;
        }
        lastZ = player[2];
    }

    // Released: idle and standing where it stopped.
    const std::vector<std::string> stopped = StatesBetween(states, 82, 100);
    ASSERT_GE(stopped.size(), 1u) << run.output;
    for (const std::string& line : stopped)
    {
        EXPECT_EQ(PlayLogValue(line, "lheld"), "0") << line;
        EXPECT_NE(PlayLogValue(line, "clip").find("idle"), std::string::npos) << line;
        EXPECT_EQ(PlayLogValue(line, "move"), "0.00,0.00") << line;
        EXPECT_NEAR(PlayLogVector(line, "player")[2], PlayLogVector(stopped.front(), "player")[2], 0.011) << line;
    }

    // Aiming right: held, and the player faces +x.
    const std::vector<std::string> aiming = StatesBetween(states, 106, 120);
    ASSERT_GE(aiming.size(), 1u) << run.output;
    for (const std::string& line : aiming)
    {
        EXPECT_EQ(PlayLogValue(line, "rheld"), "1") << line;
        EXPECT_NEAR(std::stod(PlayLogValue(line, "yaw")), 90.0, 1.0) << line;
    }

    // The swipe at frame 160 releases the move stick that was held since frame 130.
    const std::vector<std::string> held = StatesBetween(states, 131, 160);
    const std::vector<std::string> swiped = StatesBetween(states, 160, 175);
    ASSERT_GE(held.size(), 1u) << run.output;
    ASSERT_GE(swiped.size(), 1u) << run.output;
    EXPECT_EQ(PlayLogValue(held.back(), "lheld"), "1") << held.back();
    EXPECT_EQ(PlayLogValue(swiped.front(), "lheld"), "0") << swiped.front();

    ExpectShotMatchesGolden(shot, run, "Sticks");
}

// The arena on a desktop player (platform 1) from Tests/PlayerGame/desktop.txt: the keyboard's
// Horizontal axis walks the player east while d is held (frames 40 to 100) and stops it after; the
// thumb sticks are not there and no pad is. The pause key p pauses the game (frame 140) with the
// time standing still and the pause panel up (RESUME and QUIT can be tapped), as the PAUSE button
// does, and its second press (frame 200) resumes it. Then w, a and s walk the player north, west and
// south in turn.
TEST(PlayerGame, OnADesktopPlayerWASDWalksThePlayerAndPOpensAndClosesThePausePanel)
{
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                       "--frames", "340", "--input", TALMAR_DESKTOP_INPUT, TALMAR_GAME_BUNDLE},
                                      {"TALMAR_PLAY_LOG=0.5", "TALMAR_START_LEVEL=Arena", "TALMAR_REPORTED_PLATFORM=1"},
                                      kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
    for (const std::string& line : StatesBetween(states, 2, 40))
        EXPECT_NEAR(PlayLogVector(line, "player")[0], 0.0, 0.011) << line;
    // The axis takes a few frames to come up to full and to fall back to rest.
    const std::vector<std::string> held = StatesBetween(states, 50, 100);
    ASSERT_GE(held.size(), 3u) << run.output;
    double lastX = 0.0;
    for (const std::string& line : held)
    {
        const std::vector<double> player = PlayLogVector(line, "player");
        EXPECT_GT(player[0], lastX + 0.5) << "x rises while d is held: " << line;
        EXPECT_NEAR(player[2], 0.0, 0.011) << line;
        lastX = player[0];
    }
    const std::vector<std::string> released = StatesBetween(states, 110, 131);
    ASSERT_GE(released.size(), 1u) << run.output;
    for (const std::string& line : released)
    {
        EXPECT_NEAR(PlayLogVector(line, "player")[0], PlayLogVector(released.front(), "player")[0], 0.011) << line;
        EXPECT_EQ(PlayLogValue(line, "pad"), "0") << line;
        EXPECT_EQ(PlayLogValue(line, "lvis") + PlayLogValue(line, "rvis"), "--") << line;
        EXPECT_EQ(PlayLogValue(line, "paused"), "0") << line;
    }

    // p: paused with the time standing still, then running again. While paused the game clock
    // stands, so the lines are told apart by their frame.
    std::vector<std::string> paused, resumed;
    for (const std::string& line : states)
    {
        const int frame = std::stoi(PlayLogValue(line, "frame"));
        if (frame > 141 && frame < 200)
            paused.push_back(line);
        else if (frame > 203)
            resumed.push_back(line);
    }
    ASSERT_GE(paused.size(), 2u) << run.output;
    ASSERT_GE(resumed.size(), 1u) << run.output;
    for (const std::string& line : paused)
    {
        EXPECT_EQ(PlayLogValue(line, "paused"), "1") << line;
        EXPECT_EQ(PlayLogValue(line, "timeScale"), "0") << line;
        const std::string buttons = PlayLogValue(line, "buttons");
        EXPECT_NE(buttons.find("ResumeButton@"), std::string::npos) << line;
        EXPECT_NE(buttons.find("QuitButton@"), std::string::npos) << line;
    }
    for (const std::string& line : resumed)
    {
        EXPECT_EQ(PlayLogValue(line, "paused"), "0") << line;
        EXPECT_EQ(PlayLogValue(line, "timeScale"), "1") << line;
        EXPECT_EQ(PlayLogValue(line, "buttons").find("ResumeButton@"), std::string::npos) << line;
    }

    // Each key held moves the player along its axis (x east, z north) and leaves the other as it was.
    struct Walk
    {
        const char* key;
        int from, to;
        int axis;       // 0 x, 2 z
        double sign;    // +1 rising, -1 falling
    };
    const Walk walks[] = {{"w", 210, 240, 2, 1.0}, {"a", 250, 280, 0, -1.0}, {"s", 290, 320, 2, -1.0}};
    for (const Walk& walk : walks)
    {
        // By frame: the game clock stood still through the pause.
        std::vector<std::string> held;
        for (const std::string& line : resumed)
        {
            const int frame = std::stoi(PlayLogValue(line, "frame"));
            if (frame > walk.from + 5 && frame < walk.to + 5)
                held.push_back(line);
        }
        ASSERT_GE(held.size(), 2u) << walk.key << "\n" << run.output;
        const std::vector<double> first = PlayLogVector(held.front(), "player");
        const std::vector<double> last = PlayLogVector(held.back(), "player");
        EXPECT_GT((last[walk.axis] - first[walk.axis]) * walk.sign, 1.0) << walk.key << ": " << held.back();
        EXPECT_NEAR(last[2 - walk.axis], first[2 - walk.axis], 0.011) << walk.key << ": " << held.back();
    }
}

// The game starts at the splash level, which fades its picture in for 0.5 s, holds it for 3 s and
// then loads the intro.
TEST(PlayerGame, TheSplashLoadsTheIntroAfterItsFadeAndHold)
{
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                       "--frames", "150", TALMAR_GAME_BUNDLE},
                                      {"TALMAR_PLAY_LOG=0.5"}, kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    const std::vector<std::string> lines = MessagesStartingWith(run, "play ");
    // The first state line after a load is written at the load's time.
    double splashAt = -1.0, introAt = -1.0;
    std::string level;
    for (const std::string& line : lines)
    {
        if (line.rfind("play level ", 0) == 0)
        {
            level = line.substr(11);
            continue;
        }
        const double t = std::stod(PlayLogValue(line, "t"));
        if (level == "Splash" && splashAt < 0.0)
            splashAt = t;
        if (level == "Intro" && splashAt >= 0.0 && introAt < 0.0)
            introAt = t;
    }
    EXPECT_EQ(MessagesStartingWith(run, "play level "),
              (std::vector<std::string>{"play level Splash", "play level Intro"}))
        << run.output;
    ASSERT_GE(splashAt, 0.0) << run.output;
    ASSERT_GE(introAt, 0.0) << run.output;
    EXPECT_NEAR(introAt - splashAt, 3.5, 0.15) << run.output;
}

// TALMAR_PLAY_SHOTS: the splash played for 100 frames with shots at frame 10 (fading in) and at the
// last frame; a damaged entry is named and play goes on. Both shots land in the documents folder,
// the last one is the frame --screenshot writes, and the fading frame is another picture.
TEST(PlayerGame, PlayShotsAreTakenAtTheirFramesAndADamagedEntryIsNamed)
{
    const std::string home = FreshDataHome();
    ASSERT_FALSE(home.empty());
    const fs::path shot = fs::temp_directory_path() / ("shots-last-" + std::to_string(getpid()) + ".png");
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                       "--frames", "100", "--screenshot", shot.string(), TALMAR_GAME_BUNDLE},
                                      {"XDG_DATA_HOME=" + home, "TALMAR_PLAY_SHOTS=10=fading.png,frame=oops.png,100=last.png"},
                                      kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    EXPECT_EQ(MessagesStartingWith(run, "play log: bad shot"),
              std::vector<std::string>{"play log: bad shot \"frame=oops.png\""})
        << run.output;
    const fs::path documents = fs::path(home) / "talmar" / "GameBundle" / "Documents";
    const PngFile fading = ReadPngFile((documents / "fading.png").string());
    const PngFile last = ReadPngFile((documents / "last.png").string());
    const PngFile screenshot = ReadPngFile(shot.string());
    fs::remove(shot);
    ASSERT_TRUE(fading.ok) << run.output;
    ASSERT_TRUE(last.ok) << run.output;
    ASSERT_TRUE(screenshot.ok) << run.output;
    EXPECT_EQ(last.width, 480);
    EXPECT_EQ(last.height, 320);
    EXPECT_TRUE(last.rgb == screenshot.rgb) << "the last frame's shot is the frame --screenshot writes";
    EXPECT_FALSE(fading.rgb == last.rgb) << "frame 10 is still fading in";
}

// The first level's touches on the thumb sticks (Tests/PlayerGame/m1-first-level.txt) played
// headless and seeded, its screenshot taken at frame `frames`.
ProgramRun RunFirstLevel(int frames, const fs::path& shot)
{
    const std::string script = std::string(TALMAR_SOURCE_FOLDER) + "/Tests/PlayerGame/m1-first-level.txt";
    return RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333", "--frames",
                       std::to_string(frames), "--input", script, "--screenshot", shot.string(), TALMAR_GAME_BUNDLE},
                      {"TALMAR_PLAY_LOG=1", "TALMAR_RANDOM_SEED=7", "TALMAR_START_LEVEL=Arena"}, kRunTimeoutSeconds);
}

void ExpectFrameMatches(const fs::path& shot, const char* golden)
{
    const PngFile png = ReadPngFile(shot.string());
    fs::remove(shot);
    ASSERT_TRUE(png.ok) << golden;
    GoldenTolerance tolerance;
    tolerance.perChannel = 12;
    tolerance.outliers = png.width * png.height / 200;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(png.width, png.height, png.rgb), GoldenPath("Tests/PlayerGame/Golden", golden),
                              tolerance))
        << golden;
}

int IntValue(const std::string& line, const std::string& key)
{
    const std::string value = PlayLogValue(line, key);
    return value.empty() || value == "-" ? -1 : std::stoi(value);
}

// An untouched arena is no silent empty room: from its first second the opening break's banner
// says where the enemies come in, over the countdown; the player starts inside the north spawn
// zone, so when the break ends wave 1 spawns there (the banner gone), and its enemies walk up to the
// player where the camera shows them (within 10 m) in the first seconds of the wave.
TEST(PlayerGame, AnUntouchedArenasFirstWaveComesToThePlayer)
{
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                       "--frames", "480", TALMAR_GAME_BUNDLE},
                                      {"TALMAR_PLAY_LOG=0.5", "TALMAR_START_LEVEL=Arena", "TALMAR_RANDOM_SEED=7"},
                                      kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
    ASSERT_FALSE(states.empty()) << run.output;
    double spawnedAt = -1, nearAt = -1;
    for (const std::string& line : states)
    {
        const double t = std::stod(PlayLogValue(line, "t"));
        if (t > 1.0)
        {
            EXPECT_EQ(PlayLogValue(line, "zone"), "North_Zone") << "the start lies in the north zone: " << line;
        }
        const std::string banner = PlayLogValue(line, "banner");
        if (PlayLogValue(line, "break") == "1")
        {
            EXPECT_EQ(banner.rfind("Enemies_come_in_at_the_corners/Next_wave_in_", 0), 0u) << line;
        }
        else
        {
            EXPECT_EQ(banner, "-") << "the banner goes with the break: " << line;
        }
        if (spawnedAt < 0 && PlayLogValue(line, "break") == "0" && IntValue(line, "spawned") > 0)
            spawnedAt = t;
        const std::string nearest = PlayLogValue(line, "nearest");
        if (nearAt < 0 && nearest != "-" && std::stod(nearest) < 10.0)
            nearAt = t;
        if (nearAt >= 0)
            break;
    }
    EXPECT_GE(spawnedAt, 10.0) << "wave 1 follows the 10 s break";
    EXPECT_LE(spawnedAt, 12.0) << "wave 1 spawns as it starts";
    EXPECT_GE(nearAt, 0.0) << "an enemy comes within 10 m";
    EXPECT_LE(nearAt, 15.0) << "an enemy comes within 10 m";
}

// The first playable level, played with touches on the thumb sticks: the move stick walks the
// player north into the second zone during the opening break, then round a small square; the aim
// stick is held and swept in circles, turning the player, and the gun fires. Wave 1 spawns and
// chases (spawned and alive rise, the nearest enemy comes closer), shots land and kill (each kill by
// the gun pays 10, a trap's kill nothing, and the score label shows the cash), the ammunition label runs down, the enemies' blows
// take the health below 100 with the bar following, wave 1 is cleared, and break 2 and wave 2
// follow with the wave label. Break 2 (frame 1150) and the wave 2 fight at the end match their
// goldens; no class is missing, unbuilt or throwing, and no input line is refused.
TEST(PlayerGame, TheFirstLevelPlaysItsFirstWaveAndBreakIntoTheSecond)
{
    const fs::path breakShot = fs::temp_directory_path() / ("m1-break-" + std::to_string(getpid()) + ".png");
    const ProgramRun atBreak = RunFirstLevel(1150, breakShot);
    ASSERT_FALSE(atBreak.timedOut) << atBreak.output;
    ASSERT_EQ(atBreak.status, 0) << atBreak.output;
    const std::vector<std::string> breakStates = MessagesStartingWith(atBreak, "play t=");
    ASSERT_FALSE(breakStates.empty()) << atBreak.output;
    EXPECT_EQ(PlayLogValue(breakStates.back(), "wave"), "2") << breakStates.back();
    EXPECT_EQ(PlayLogValue(breakStates.back(), "break"), "1") << breakStates.back();
    ExpectFrameMatches(breakShot, "M1Break");

    const fs::path waveShot = fs::temp_directory_path() / ("m1-wave-" + std::to_string(getpid()) + ".png");
    const ProgramRun run = RunFirstLevel(1700, waveShot);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    for (const char* built : {"ActorController.", "WaveSpawner.", "SpawnPoint.", "SpawnZone.", "PlayerGun.", "Projectile",
                              "QueuedHit.", "Waypoint", "Emitter", "VirtualStick", "input script"})
        for (const std::string& line : MessagesStartingWith(run, built))
            ADD_FAILURE() << line;
    const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
    ASSERT_GE(states.size(), 40u) << run.output;
    // The phases in order: 0 break 1, 1 wave 1, 2 break 2, 3 wave 2.
    int phase = 0;
    int lastSpawned = 0, lastKills = 0, lastShots = 0, lastHits = 0;
    bool spawnedRose = false, aliveRose = false, nearestFell = false, killed = false, hurt = false, ammoChanged = false;
    double lastNearest = 1e9;
    const std::string firstAmmo = PlayLogValue(states.front(), "ammo");
    for (const std::string& line : states)
    {
        const std::string wave = PlayLogValue(line, "wave");
        const std::string pause = PlayLogValue(line, "break");
        const int next = wave == "1" ? (pause == "1" ? 0 : 1) : (pause == "1" ? 2 : 3);
        ASSERT_TRUE(next == phase || next == phase + 1) << "phases out of order at " << line;
        phase = next;
        EXPECT_EQ(PlayLogValue(line, "dead"), "0") << line;
        const int spawned = IntValue(line, "spawned"), alive = IntValue(line, "alive"), kills = IntValue(line, "kills");
        const int shots = IntValue(line, "shots"), hits = IntValue(line, "hits"), cash = IntValue(line, "cash");
        EXPECT_GE(shots, lastShots) << line;
        EXPECT_GE(hits, lastHits) << line;
        EXPECT_GE(kills, lastKills) << line;
        EXPECT_LE(hits, shots) << line;
        EXPECT_EQ(cash % 10, 0) << "a kill pays 10: " << line;
        EXPECT_LE(cash, 10 * kills) << "only kills pay: " << line;
        if (phase <= 2)
        {
            EXPECT_EQ(cash, 10 * kills) << "wave 1 falls to the gun, each kill paying 10: " << line;
        }
        EXPECT_EQ(PlayLogValue(line, "scoreLabel"), "CASH_$" + std::to_string(cash)) << line;
        if (phase == 1)
        {
            spawnedRose |= spawned > lastSpawned && lastSpawned > 0;
            aliveRose |= alive > 1;
            const std::string nearest = PlayLogValue(line, "nearest");
            if (nearest != "-")
            {
                nearestFell |= std::stod(nearest) < lastNearest - 1.0;
                lastNearest = std::stod(nearest);
            }
            EXPECT_EQ(PlayLogValue(line, "waveLabel"), "Wave_1") << line;
        }
        if (phase == 3)
        {
            EXPECT_EQ(PlayLogValue(line, "waveLabel"), "Wave_2") << line;
        }
        killed |= kills > lastKills;
        ammoChanged |= PlayLogValue(line, "ammo") != firstAmmo;
        const double hp = std::stod(PlayLogValue(line, "hp"));
        EXPECT_NEAR(std::stod(PlayLogValue(line, "hpBar")), hp / 10, 0.011) << line;
        hurt |= hp < 100;
        lastSpawned = spawned;
        lastKills = kills;
        lastShots = shots;
        lastHits = hits;
    }
    EXPECT_EQ(phase, 3) << "break 2 and wave 2 follow wave 1: " << states.back();
    EXPECT_TRUE(spawnedRose && aliveRose) << "wave 1 spawns";
    EXPECT_TRUE(nearestFell) << "the enemies chase";
    EXPECT_TRUE(killed && lastHits > 0) << "shots land and kill";
    EXPECT_GE(IntValue(states.back(), "kills"), 12) << "wave 1 is cleared";
    EXPECT_TRUE(ammoChanged);
    EXPECT_TRUE(hurt) << "the enemies' blows reach the health";

    // The sticks drive it: the opening walk north (frames 31 to 75) enters the second zone before
    // wave 1; from frame 302 the aim stick is held
    // and the heading keeps turning, and from frame 332 the move stick is held and the player keeps
    // moving, until wave 2 starts (its start lets go of the sticks, which the fingers grip again at
    // frame 1240) and from then on until the player stands to take the blows (frame 1640).
    const std::vector<std::string> opening = StatesBetween(states, 76, 300);
    ASSERT_FALSE(opening.empty()) << run.output;
    EXPECT_GT(PlayLogVector(opening.front(), "player")[2], 4.0) << opening.front();
    EXPECT_NE(PlayLogValue(opening.front(), "zone"), "-") << opening.front();
    EXPECT_EQ(PlayLogValue(opening.front(), "break"), "1") << opening.front();
    int turns = 0, moves = 0;
    std::string lastYaw, lastPlayer;
    std::vector<std::string> held = StatesBetween(states, 332, 1150);
    for (const std::string& line : StatesBetween(states, 1300, 1580))
        held.push_back(line);
    for (const std::string& line : held)
    {
        EXPECT_EQ(PlayLogValue(line, "rheld"), "1") << line;
        EXPECT_EQ(PlayLogValue(line, "lheld"), "1") << line;
        turns += PlayLogValue(line, "yaw") != lastYaw ? 1 : 0;
        moves += PlayLogValue(line, "player") != lastPlayer ? 1 : 0;
        lastYaw = PlayLogValue(line, "yaw");
        lastPlayer = PlayLogValue(line, "player");
    }
    EXPECT_GE(turns, 35) << "the aim stick turns the player";
    EXPECT_GE(moves, 35) << "the move stick walks the player";
    ExpectFrameMatches(waveShot, "M1Wave");
}

// The level loop in the Practice level (Tests/PlayerGame/m2-level-loop.txt, touches on the kit
// buttons and the aim stick): the practice help page pauses the game and three taps on the help's
// next button close it and resume; a tap on the pause button pauses with the resume button among
// the tappable controls and a second tap resumes; the aim stick held and swept clears waves 1 and
// 2, after which the intermission shows its countdown falling from 20 with the pause button out of
// reach, until wave 3 takes it away. The last frame matches its golden; nothing is missing, unbuilt
// or throwing.
TEST(PlayerGame, ThePracticeLevelLoopsThroughHelpPauseAndIntermission)
{
    const std::string script = std::string(TALMAR_SOURCE_FOLDER) + "/Tests/PlayerGame/m2-level-loop.txt";
    const fs::path shot = fs::temp_directory_path() / ("m2-" + std::to_string(getpid()) + ".png");
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                       "--frames", "2450", "--input", script, "--screenshot", shot.string(),
                                       TALMAR_GAME_BUNDLE},
                                      {"TALMAR_PLAY_LOG=0.25", "TALMAR_RANDOM_SEED=8", "TALMAR_START_LEVEL=Practice"},
                                      kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    // The run starts in the arena and loads Practice: the kept progress store takes nothing of the
    // arena's HUD along, so Practice wakes one UI manager of its own.
    EXPECT_EQ(run.output.find("a second UI manager woke up"), std::string::npos) << run.output;
    for (const char* built : {"IntermissionScreen.", "PauseController.", "PauseLock.", "HudController.", "RepairHint.",
                              "HudFireButton.", "SpinningPulse.", "UIPushButton.", "SpriteControlBase."})
        for (const std::string& line : MessagesStartingWith(run, built))
            ADD_FAILURE() << line;
    const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
    ASSERT_GE(states.size(), 100u) << run.output;

    // The steps in the order they must come; each finds its line after the one before.
    enum Step { HelpOpen, HelpClosed, Paused, Resumed, Intermission, IntermissionOver, Done };
    int step = HelpOpen;
    int lastCountdown = 21, countdownLines = 0;
    auto tappable = [](const std::string& line, const std::string& name) {
        return (";" + PlayLogValue(line, "buttons")).find(";" + name + "@") != std::string::npos;
    };
    for (const std::string& line : states)
    {
        const std::string help = PlayLogValue(line, "help"), paused = PlayLogValue(line, "paused");
        const std::string scale = PlayLogValue(line, "timeScale"), intermission = PlayLogValue(line, "intermission");
        EXPECT_EQ(PlayLogValue(line, "dead"), "0") << line;
        switch (step)
        {
        case HelpOpen:
            if (help == "1")
            {
                EXPECT_EQ(PlayLogValue(line, "page"), "PracticeHelpPage") << line;
                EXPECT_EQ(scale, "0") << line;
                EXPECT_TRUE(tappable(line, "HelpNextButton")) << line;
                step = HelpClosed;
            }
            break;
        case HelpClosed:
            if (help == "0")
            {
                EXPECT_EQ(scale, "1") << line;
                EXPECT_EQ(paused, "0") << line;
                step = Paused;
            }
            break;
        case Paused:
            if (paused == "1")
            {
                EXPECT_EQ(scale, "0") << line;
                EXPECT_TRUE(tappable(line, "ResumeButton")) << line;
                step = Resumed;
            }
            break;
        case Resumed:
            if (paused == "0")
            {
                EXPECT_EQ(scale, "1") << line;
                step = Intermission;
            }
            break;
        case Intermission:
            if (intermission == "1")
            {
                EXPECT_EQ(PlayLogValue(line, "wave"), "3") << "the intermission follows wave 2: " << line;
                step = IntermissionOver;
            }
            else
                break;
            [[fallthrough]];
        case IntermissionOver:
            if (intermission == "1")
            {
                const std::string countdown = PlayLogValue(line, "countdown");
                EXPECT_FALSE(tappable(line, "PauseButton")) << line;
                // The screen's first frame may still show the label's own text, before the count.
                const std::string seconds = countdown.substr(countdown.rfind('_') + 1);
                if (seconds.empty() || !std::isdigit(static_cast<unsigned char>(seconds[0])))
                    break;
                const int left = std::stoi(seconds);
                if (countdownLines++ == 0)
                {
                    EXPECT_EQ(left, 20) << line;
                }
                EXPECT_LE(left, lastCountdown) << line;
                lastCountdown = left;
                EXPECT_FALSE(tappable(line, "PauseButton")) << line;
            }
            else
            {
                EXPECT_EQ(PlayLogValue(line, "wave"), "3") << line;
                EXPECT_EQ(PlayLogValue(line, "break"), "0") << "wave 3 has started: " << line;
                step = Done;
            }
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(step, Done) << "the steps came in order up to step " << step << "; last line: " << states.back();
    EXPECT_LT(lastCountdown, 5) << "the countdown ran down";
    ExpectFrameMatches(shot, "M2");
}

// The first level's defences (Tests/PlayerGame/barricades-traps.txt, touches on the thumb sticks):
// the player fights wave 1 in the south zone, then stands in the repair zone of the zone's second
// barricade through the break. The turret trap is on from the start (for 90 seconds) and shoots the enemies coming past it: kills rise
// beyond the player's hits. Nobody places a trap, and the gun stays the primary weapon. The zone's
// enemies break its barricades; the repair runs while the player stays in the zone (the progress
// rising, under the barricade's 50) and pays 25 once done, and the rebuilt barricade stands again.
// The rebuilt barricade before the traps matches its golden; no class is missing, unbuilt or throwing.
TEST(PlayerGame, TheFirstLevelsBarricadeBreaksAndIsRepairedForItsRewardWhileTheTurretTrapKills)
{
    const fs::path shot = fs::temp_directory_path() / ("traps-" + std::to_string(getpid()) + ".png");
    const std::string script = std::string(TALMAR_SOURCE_FOLDER) + "/Tests/PlayerGame/barricades-traps.txt";
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333", "--frames",
                                       "1320", "--input", script, "--screenshot", shot.string(), TALMAR_GAME_BUNDLE},
                                      {"TALMAR_PLAY_LOG=1", "TALMAR_RANDOM_SEED=7", "TALMAR_START_LEVEL=Arena"},
                                      kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    for (const char* built : {"barricade \"", "Barricade.", "Trap", "PlacedTrap.", "TurretGun."})
        for (const std::string& line : MessagesStartingWith(run, built))
            ADD_FAILURE() << line;
    const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
    ASSERT_GE(states.size(), 40u) << run.output;
    EXPECT_EQ(PlayLogValue(states.front(), "barricades"), "2/2") << states.front();
    // The stages in order: 0 standing, 1 broken, 2 repairing, 3 paid, 4 standing again.
    int stage = 0, fewest = 2, lastCash = 0, lastKills = 0;
    double lastRepair = 0.0;
    for (const std::string& line : states)
    {
        const std::string barricades = PlayLogValue(line, "barricades");
        ASSERT_EQ(barricades.size(), 3u) << line;
        EXPECT_EQ(barricades.substr(1), "/2") << line;
        const int intact = barricades[0] - '0';
        const std::string repair = PlayLogValue(line, "repair");
        const int cash = IntValue(line, "cash"), kills = IntValue(line, "kills");
        EXPECT_EQ(PlayLogValue(line, "dead"), "0") << line;
        EXPECT_EQ(PlayLogValue(line, "trapOn"), "1") << "the turret trap is on: " << line;
        EXPECT_EQ(PlayLogValue(line, "traps"), "0") << line;
        EXPECT_EQ(PlayLogValue(line, "weapon"), "1") << "the gun is the primary: " << line;
        EXPECT_EQ(PlayLogValue(line, "fuel"), "-") << line;
        if (stage == 0 && intact < 2)
            stage = 1;
        if ((stage == 1 || stage == 2) && repair != "-" && std::stod(repair) > lastRepair)
        {
            stage = 2;
            EXPECT_LT(std::stod(repair), 50.0) << line;
            lastRepair = std::stod(repair);
        }
        if (stage == 2 && cash > lastCash)
        {
            stage = 3;
            EXPECT_EQ(cash - lastCash, 25) << "the repair pays 25: " << line;
            EXPECT_EQ(kills, lastKills) << "the repair runs through the break: " << line;
        }
        if (stage == 3 && intact > fewest)
            stage = 4;
        fewest = std::min(fewest, intact);
        lastCash = cash;
        lastKills = kills;
    }
    EXPECT_EQ(stage, 4) << "the barricade breaks, is repaired and stands again: " << states.back();
    EXPECT_GT(IntValue(states.back(), "kills"), IntValue(states.back(), "hits")) << "the turret trap kills: " << states.back();
    ExpectFrameMatches(shot, "Traps");
}

// The arena played with a game pad (Tests/PlayerGame/pad.txt on the pad platform, 11, the player
// holding both weapons): the connection hides the thumb sticks; the held left stick walks the
// player in a run clip; the right stick turns it east and fires; button 7 swaps the weapons;
// button 3 pauses with the focus on RESUME, down moves it to QUIT and up back, and button 5 taps
// RESUME, so the game runs again with the sticks still hidden; the disconnection shows them. The
// steps come in this order, and the last frame matches its golden.
TEST(PlayerGame, AGamePadWalksAimsSwapsAndWorksThePauseMenu)
{
    const std::string script = std::string(TALMAR_SOURCE_FOLDER) + "/Tests/PlayerGame/pad.txt";
    const fs::path shot = fs::temp_directory_path() / ("pad-run-" + std::to_string(getpid()) + ".png");
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                       "--frames", "330", "--screenshot", shot.string(), TALMAR_GAME_BUNDLE},
                                      {"TALMAR_PLAY_LOG=0.25", "TALMAR_RANDOM_SEED=7", "TALMAR_START_LEVEL=Arena",
                                       "TALMAR_REPORTED_PLATFORM=11", "TALMAR_PAD_INPUT=" + script,
                                       "TALMAR_EQUIP_WEAPONS=0"},
                                      kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    EXPECT_EQ(MessagesStartingWith(run, "pad input: "), std::vector<std::string>{}) << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "equip weapons: "), std::vector<std::string>{}) << run.output;
    const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
    ASSERT_GE(states.size(), 40u) << run.output;

    enum Step { Connected, Walked, Aimed, Swapped, Paused, FocusDown, FocusUp, Resumed, Disconnected, Done };
    int step = Connected;
    std::vector<double> start;
    std::string startWeapon, startShots;
    for (const std::string& line : states)
    {
        const std::string pad = PlayLogValue(line, "pad"), sticks = PlayLogValue(line, "lvis") + PlayLogValue(line, "rvis");
        const std::string paused = PlayLogValue(line, "paused"), focus = PlayLogValue(line, "focus");
        EXPECT_EQ(PlayLogValue(line, "dead"), "0") << line;
        if (std::stoi(PlayLogValue(line, "frame")) < 2)
            continue;
        if (step > Connected && step < Disconnected)
        {
            EXPECT_EQ(pad + sticks, "100") << "the sticks stay hidden while the pad is connected: " << line;
        }
        if (paused == "0")
        {
            EXPECT_EQ(focus, "-") << line;
        }
        switch (step)
        {
        case Connected:
            if (pad == "0")
            {
                EXPECT_EQ(sticks, "11") << line;
                start = PlayLogVector(line, "player");
                startWeapon = PlayLogValue(line, "weapons");
                startShots = PlayLogValue(line, "shots");
            }
            else
            {
                EXPECT_EQ(sticks, "00") << line;
                step = Walked;
            }
            break;
        case Walked:
        {
            const std::vector<double> player = PlayLogVector(line, "player");
            ASSERT_EQ(player.size(), 3u) << line;
            ASSERT_EQ(start.size(), 3u) << "a line before the connection";
            if (PlayLogValue(line, "clip").find("run") != std::string::npos &&
                std::abs(player[0] - start[0]) + std::abs(player[2] - start[2]) > 0.5)
                step = Aimed;
            break;
        }
        case Aimed:
            if (std::abs(std::stod(PlayLogValue(line, "yaw")) - 90.0) < 1.0 &&
                std::stoi(PlayLogValue(line, "shots")) > std::stoi(startShots))
                step = Swapped;
            break;
        case Swapped:
            if (PlayLogValue(line, "weapons") != startWeapon)
            {
                EXPECT_EQ(startWeapon, "0,1") << "the pistol given in hand, the rifle second";
                EXPECT_EQ(PlayLogValue(line, "weapons"), "1,0") << line;
                step = Paused;
            }
            break;
        case Paused:
            if (paused == "1")
            {
                EXPECT_EQ(focus, "ResumeButton") << line;
                EXPECT_EQ(PlayLogValue(line, "timeScale"), "0") << line;
                step = FocusDown;
            }
            break;
        case FocusDown:
            ASSERT_EQ(paused, "1") << line;
            if (focus == "QuitButton")
                step = FocusUp;
            else
                EXPECT_EQ(focus, "ResumeButton") << line;
            break;
        case FocusUp:
            ASSERT_EQ(paused, "1") << line;
            if (focus == "ResumeButton")
                step = Resumed;
            else
                EXPECT_EQ(focus, "QuitButton") << line;
            break;
        case Resumed:
            if (paused == "0")
            {
                EXPECT_EQ(PlayLogValue(line, "timeScale"), "1") << line;
                step = Disconnected;
            }
            else
                EXPECT_EQ(focus, "ResumeButton") << line;
            break;
        case Disconnected:
            if (pad == "0")
            {
                EXPECT_EQ(sticks, "11") << line;
                step = Done;
            }
            else
                EXPECT_EQ(sticks, "00") << line;
            break;
        default:
            EXPECT_EQ(pad + sticks, "011") << line;
            break;
        }
    }
    EXPECT_EQ(step, Done) << "the steps came in order up to step " << step << "; last line: " << states.back();
    ExpectShotMatchesGolden(shot, run, "Pad");
}

// The menu's shop worked with a game pad (Tests/PlayerGame/menu-pad.txt): every buy button of both
// shop pages joins the pad navigator's lists (none is left out), the first row's button on the
// Extras page buys its item with the store's 15 credits, and the last row's button behind MORE is
// reached (its list scrolled to it) and answers that the credits are short.
TEST(PlayerGame, AGamePadReachesTheBuyButtonsOfBothShopPages)
{
    const std::string script = std::string(TALMAR_SOURCE_FOLDER) + "/Tests/PlayerGame/menu-pad.txt";
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                       "--frames", "260", TALMAR_GAME_BUNDLE},
                                      {"TALMAR_PLAY_LOG=0.25", "TALMAR_RANDOM_SEED=7", "TALMAR_START_LEVEL=Menu",
                                       "TALMAR_REPORTED_PLATFORM=11", "TALMAR_PAD_INPUT=" + script},
                                      kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    EXPECT_EQ(MessagesStartingWith(run, "pad input: "), std::vector<std::string>{}) << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "menu pad navigator "), std::vector<std::string>{}) << run.output;
    const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
    ASSERT_GE(states.size(), 30u) << run.output;

    enum Step { Extras, Bought, Behind, Refused };
    int step = Extras;
    for (const std::string& line : states)
    {
        const std::string page = PlayLogValue(line, "menuState"), credits = PlayLogValue(line, "credits");
        const std::string notice = PlayLogValue(line, "notice");
        switch (step)
        {
        case Extras:
            EXPECT_EQ(credits, "15") << line;
            if (page == "6")
                step = Bought;
            break;
        case Bought:
            if (credits == "0")
            {
                EXPECT_EQ(page, "6") << "bought on the Extras page: " << line;
                EXPECT_EQ(notice, "Ammo_Upgrade_UNLOCKED") << line;
                step = Behind;
            }
            else
                EXPECT_EQ(credits, "15") << line;
            break;
        case Behind:
            EXPECT_EQ(credits, "0") << line;
            if (page == "7")
                step = Refused;
            break;
        case Refused:
            EXPECT_EQ(page, "7") << line;
            if (notice == "NOT_ENOUGH_CREDITS")
                step = Refused + 1;
            break;
        default:
            EXPECT_EQ(notice, "NOT_ENOUGH_CREDITS") << line;
            break;
        }
    }
    EXPECT_EQ(step, Refused + 1) << "the steps came in order up to step " << step << "; last line: " << states.back();
}

// The scripted pad of TALMAR_PAD_INPUT rides on the play log's object in the real player: its bad
// lines are reported once each, by number, and the game plays on; a file that is not there is named.
TEST(PlayerGame, TheScriptedPadReportsItsBadLinesByNumberAndTheGamePlaysOn)
{
    const fs::path pad = fs::temp_directory_path() / ("pad-" + std::to_string(getpid()) + ".txt");
    {
        std::ofstream out(pad);
        out << "# connect, then two lines no pad gives\n2 connect\n3 jump\n4 button 11 down\n5 dir up down\n8 dir up up\n";
    }
    struct Case
    {
        std::string file;
        std::vector<std::string> reports;
    };
    const Case cases[] = {
        {pad.string(),
         {"pad input: line 3: unknown event \"jump\": \"3 jump\"",
          "pad input: line 4: the button is not a number from 1 to 10: \"4 button 11 down\""}},
        {pad.string() + ".missing", {}},
    };
    for (const Case& c : cases)
    {
        const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                           "--frames", "12", TALMAR_GAME_BUNDLE},
                                          {"TALMAR_PAD_INPUT=" + c.file}, kRunTimeoutSeconds);
        ASSERT_FALSE(run.timedOut) << run.output;
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectCleanRun(run);
        const std::vector<std::string> reports = MessagesStartingWith(run, "pad input: ");
        if (c.reports.empty())
        {
            ASSERT_EQ(reports.size(), 1u) << run.output;
            EXPECT_EQ(reports[0].rfind("pad input: cannot read \"" + c.file + "\": ", 0), 0u) << reports[0];
        }
        else
            EXPECT_EQ(reports, c.reports) << run.output;
    }
    fs::remove(pad);
}

TEST(PlayerGame, SceneBehavioursOfTheFirstPassTheGameAndTheDialectBuildAndStart)
{
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "3",
                                       std::string(TALMAR_FIRST_PASS_SCENE_BUNDLE)},
                                      {}, kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    EXPECT_EQ(MessagesStartingWith(run, "FirstPassGreeter started: "),
              std::vector<std::string>{"FirstPassGreeter started: built and started"})
        << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "GameWatcher sees: "), std::vector<std::string>{"GameWatcher sees: built and started"})
        << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "DialectTally counted "), std::vector<std::string>{"DialectTally counted 3"})
        << run.output;
}

// scripts/play without a display: with no choice (or --game) it plays the whole-game play test and
// prints the driver's summary line; --sample plays the engine's sample and --level NAME the game from
// that level headless for 90 frames, with a screenshot (--desktop: on a desktop platform, without the
// thumb sticks; the level's name is case-blind); --window needs a display, player options need a
// choice of bundle or level, and a level the game lacks is refused with the game's levels.
TEST(PlayerGame, ThePlayScriptPlaysTheGameWithGameAndTheSampleWithout)
{
    struct Case
    {
        std::vector<std::string> options;
        int status;
        std::string printed; // a line that starts so
        bool shot;
    };
    const Case cases[] = {
        {{}, 0, "play test: ", false},
        {{"--sample", "--unpaced"}, 0, "play: no display; ran 90 frames headless on SampleBundle.", true},
        {{"--level", "Depot", "--unpaced"}, 0, "play: no display; ran 90 frames headless on GameBundle from level Depot.",
         true},
        {{"--window"}, 2, "play: --window needs a display", false},
        {{"--game", "--unpaced"}, 2, "play: the headless play test takes no player options", false},
        {{"--desktop"}, 2, "play: the headless play test takes no player options (--desktop", false},
        {{"--level", "arena", "--desktop", "--unpaced"}, 0,
         "play: no display; ran 90 frames headless on GameBundle from level arena.", true},
        {{"--level", "Arena2"}, 2,
         "play: the game has no level \"Arena2\"; its levels: Splash Lobby Arena Promo Practice Login Loading Depot Intro Menu",
         false},
    };
    for (const Case& c : cases)
    {
        const fs::path shot = fs::temp_directory_path() / ("play-script-" + std::to_string(getpid()) + ".png");
        std::vector<std::string> arguments = {"/bin/bash", TALMAR_PLAY_SCRIPT};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProgramRun run = RunProgram(arguments,
                                          {"TALMAR_PLAY_NO_BUILD=1", "DISPLAY=", "WAYLAND_DISPLAY=", "TALMAR_PLAY_LOG=1",
                                           std::string("BUILD_DIR=") + TALMAR_BUILD_FOLDER,
                                           "TALMAR_PLAY_SCREENSHOT=" + shot.string()},
                                          c.options.empty() ? kPlayTestTimeoutSeconds : kRunTimeoutSeconds);
        const std::string what = c.options.empty() ? std::string("no options") : c.options[0];
        ASSERT_FALSE(run.timedOut) << what << "\n" << run.output;
        EXPECT_EQ(run.status, c.status) << what << "\n" << run.output;
        EXPECT_EQ(MessagesStartingWith(run, c.printed).size(), 1u) << what << "\n" << run.output;
        EXPECT_EQ(fs::is_regular_file(shot), c.shot) << what << "\n" << run.output;
        fs::remove(shot);
        if (c.options.size() > 1 && c.options[1] == "Depot")
        {
            EXPECT_EQ(MessagesStartingWith(run, "play level "), (std::vector<std::string>{"play level Depot"}))
                << run.output;
        }
        // The desktop controls: a desktop platform has no thumb sticks.
        if (c.options.size() > 2 && c.options[2] == "--desktop")
        {
            const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
            ASSERT_FALSE(states.empty()) << run.output;
            EXPECT_EQ(PlayLogValue(states.back(), "lstick"), "-") << states.back();
        }
    }
}

// The arena's orientation set-up turns the screen with the device between the two landscapes; a
// portrait device leaves the screen as it was.
TEST(PlayerGame, TheScreenFollowsTheDeviceBetweenTheLandscapesOnly)
{
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                       "--frames", "200", "--input", TALMAR_ORIENTATION_INPUT, TALMAR_GAME_BUNDLE},
                                      {"TALMAR_PLAY_LOG=0.5", "TALMAR_START_LEVEL=Arena"}, kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
    const std::vector<std::string> right = StatesBetween(states, 33, 88);
    const std::vector<std::string> portrait = StatesBetween(states, 93, 148);
    const std::vector<std::string> left = StatesBetween(states, 153, 200);
    ASSERT_GE(right.size(), 1u) << run.output;
    ASSERT_GE(portrait.size(), 1u) << run.output;
    ASSERT_GE(left.size(), 1u) << run.output;
    for (const std::string& line : right)
        EXPECT_EQ(PlayLogValue(line, "orientation"), "4") << line;
    for (const std::string& line : portrait)
        EXPECT_EQ(PlayLogValue(line, "orientation"), "4") << line;
    for (const std::string& line : left)
        EXPECT_EQ(PlayLogValue(line, "orientation"), "3") << line;
}

// The use button's run (Tests/PlayerGame/use-and-buy.txt with the key presses of
// use-and-buy-keys.txt), headless and seeded: the player earns cash in the first wave, picks up a
// dropped power-up, then uses the rifle station, the weapon crate and the gate. Each use shows its
// caption with the price, and cash falls by that price (beside what kills pay) only at those three
// uses: the station refills the rifle, the crate hands over a loaded weapon of a kind the player did
// not carry and counts its purchase, the gate opens. The pickup slows time to 0.40 while its slow
// motion lasts; the flicker area switches the lighting to dark and back to normal. The player lives
// to the end, whose frame matches the golden.
TEST(PlayerGame, TheUseButtonBuysAtTheStationTheCrateAndTheGateAndAPickupSlowsTime)
{
    const fs::path shot = fs::temp_directory_path() / ("shop-" + std::to_string(getpid()) + ".png");
    const std::string folder = std::string(TALMAR_SOURCE_FOLDER) + "/Tests/PlayerGame/";
    const ProgramRun run =
        RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333", "--frames", "1800",
                    "--input", folder + "use-and-buy-keys.txt", "--screenshot", shot.string(), TALMAR_GAME_BUNDLE},
                   {"TALMAR_PLAY_LOG=0.5", "TALMAR_RANDOM_SEED=31", "TALMAR_START_LEVEL=Arena",
                    "TALMAR_PLAY_DRIVE=" + folder + "use-and-buy.txt"},
                   kRunTimeoutSeconds);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    for (const char* built : {"UseButton", "WeaponStation", "PurchasableGate", "WeaponCrate", "RandomPlacer",
                              "LightingSwitcher", "LightingZone", "PowerUp", "MoneyLabel", "PlayDriver", "play drive:"})
        for (const std::string& line : MessagesStartingWith(run, built))
            ADD_FAILURE() << line;
    const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
    ASSERT_GE(states.size(), 80u) << run.output;

    struct Purchase
    {
        std::string caption;
        int paid;
    };
    std::vector<Purchase> purchases;
    std::vector<std::string> presets;
    bool dropped = false, slowed = false;
    for (size_t i = 0; i < states.size(); ++i)
    {
        const std::string& line = states[i];
        EXPECT_EQ(PlayLogValue(line, "dead"), "0") << line;
        const std::string scale = PlayLogValue(line, "timeScale");
        EXPECT_EQ(scale, PlayLogValue(line, "slowmo") == "1" ? "0.4" : "1") << line;
        // Only a pickup slows time; one dropped at the player's feet may be taken between two lines.
        dropped |= IntValue(line, "powerups") > 0;
        slowed |= scale == "0.4";
        const std::string preset = PlayLogValue(line, "lighting");
        if (presets.empty() || presets.back() != preset)
            presets.push_back(preset);
        if (i == 0)
            continue;
        const std::string& before = states[i - 1];
        const int paid = IntValue(before, "cash") + 10 * (IntValue(line, "kills") - IntValue(before, "kills")) -
                         IntValue(line, "cash");
        EXPECT_GE(paid, 0) << line;
        const bool crateBought = IntValue(line, "crateBuys") > IntValue(before, "crateBuys");
        const bool gateOpened = PlayLogValue(line, "gate") != PlayLogValue(before, "gate");
        if (paid == 0)
        {
            EXPECT_FALSE(crateBought || gateOpened) << "nothing is had for free: " << line;
            continue;
        }
        // The caption the player saw when paying: a bought crate moves away and takes it along.
        const std::string caption =
            PlayLogValue(line, "use") != "-" ? PlayLogValue(line, "use") : PlayLogValue(before, "use");
        if (caption == "-")
        {
            // No use in reach: kills that paid nothing (a trap's), not a purchase.
            EXPECT_EQ(paid % 10, 0) << line;
            EXPECT_FALSE(crateBought || gateOpened) << "nothing is bought out of reach: " << line;
            continue;
        }
        purchases.push_back({caption, paid});
        // The ammunition label reads "<magazine>/<reserve>".
        const std::string ammoBefore = PlayLogValue(before, "ammo"), ammo = PlayLogValue(line, "ammo");
        const int reserveBefore = std::stoi(ammoBefore.substr(ammoBefore.find('/') + 1));
        const int reserve = std::stoi(ammo.substr(ammo.find('/') + 1));
        if (caption == "RIFLE_-_20")
        {
            EXPECT_GT(std::stoi(ammo) + reserve, std::stoi(ammoBefore) + reserveBefore) << "the station refills: " << line;
        }
        if (caption == "WEAPON_CRATE_-_3_CREDITS_OR_30_CASH")
        {
            // The crate hands over a kind the player did not carry ("weapons" lists the carried kinds),
            // loaded; a launcher's label is its magazine alone.
            EXPECT_TRUE(crateBought) << line;
            const std::string carried = "," + PlayLogValue(before, "weapons") + ",";
            EXPECT_EQ(carried.find("," + PlayLogValue(line, "weapon") + ","), std::string::npos)
                << "the crate hands over a weapon the player did not carry: " << line;
            EXPECT_GT(std::stoi(ammo), 0) << "the crate's weapon comes loaded: " << line;
        }
        EXPECT_EQ(gateOpened, caption == "OPEN_GATE_-_50") << line;
        if (gateOpened)
        {
            EXPECT_EQ(PlayLogValue(line, "gate"), "1") << line;
        }
    }
    ASSERT_EQ(purchases.size(), 3u) << states.back();
    const std::vector<std::pair<std::string, int>> expected = {
        {"RIFLE_-_20", 20}, {"WEAPON_CRATE_-_3_CREDITS_OR_30_CASH", 30}, {"OPEN_GATE_-_50", 50}};
    for (size_t i = 0; i < expected.size(); ++i)
    {
        EXPECT_EQ(purchases[i].caption, expected[i].first) << i;
        EXPECT_EQ(purchases[i].paid, expected[i].second) << purchases[i].caption;
    }
    EXPECT_EQ(PlayLogValue(states.back(), "gate"), "1");
    EXPECT_EQ(IntValue(states.back(), "crateBuys"), 1);
    EXPECT_TRUE(dropped && slowed) << "kills drop pickups and a slow-motion pickup slows time";
    // No preset until the flicker area, then it blinks between dark and normal and stays normal.
    ASSERT_GE(presets.size(), 3u) << states.back();
    EXPECT_EQ(presets.front(), "-");
    EXPECT_EQ(presets.back(), "normal");
    for (size_t i = 1; i < presets.size(); ++i)
        EXPECT_TRUE(presets[i] == "dark" || presets[i] == "normal") << presets[i];
    EXPECT_NE(std::find(presets.begin(), presets.end(), "dark"), presets.end()) << "the flicker darkens the lighting";
    ExpectFrameMatches(shot, "Shop");
}

// Slow motion ends with its level: the use button's run picks up its slow-motion pickup, and the
// restart button, the menu button or the pause menu's QUIT (after pausing; the HUD's buttons lie
// under the pause menu's cover), pressed while time runs at 0.40, loads a level that runs at the
// normal time scale from its first state line on.
TEST(PlayerGame, ALevelLoadedDuringSlowMotionRunsAtTheNormalTimeScale)
{
    const std::string folder = std::string(TALMAR_SOURCE_FOLDER) + "/Tests/PlayerGame/";
    const fs::path input = fs::temp_directory_path() / ("slow-" + std::to_string(getpid()) + ".txt");
    struct Case
    {
        const char* what;
        std::vector<std::string> taps; // "<frame> <x> <y>", view points
        const char* next;
    };
    // The HUD's buttons: pause (451, 16), restart (210, 16), menu (270, 16); the pause menu's QUIT
    // (240, 179). Slow motion runs from about frame 480 for 375 frames.
    const Case cases[] = {{"restart", {"560 210 16"}, "Arena"},
                          {"pause, then quit", {"540 451 16", "560 240 179"}, "Menu"},
                          {"menu", {"560 270 16"}, "Menu"}};
    for (const Case& c : cases)
    {
        {
            std::ofstream out(input);
            for (const std::string& tap : c.taps)
            {
                std::istringstream fields(tap);
                int frame = 0;
                std::string x, y;
                fields >> frame >> x >> y;
                out << frame << " touch began 0 " << x << " " << y << "\n" << frame + 1 << " touch ended 0 " << x << " " << y << "\n";
            }
        }
        const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                           "--frames", "700", "--input", input.string(), TALMAR_GAME_BUNDLE},
                                          {"TALMAR_PLAY_LOG=0.5", "TALMAR_RANDOM_SEED=31", "TALMAR_START_LEVEL=Arena",
                                           "TALMAR_PLAY_DRIVE=" + folder + "use-and-buy.txt"},
                                          kRunTimeoutSeconds);
        ASSERT_FALSE(run.timedOut) << c.what << "\n" << run.output;
        ASSERT_EQ(run.status, 0) << c.what << "\n" << run.output;
        ExpectCleanRun(run);
        const std::vector<std::string> lines = MessagesStartingWith(run, "play ");
        int levels = 0;
        bool slowBefore = false;
        size_t after = 0;
        for (const std::string& line : lines)
        {
            if (line.rfind("play level ", 0) == 0)
            {
                ++levels;
                if (levels == 2)
                {
                    EXPECT_EQ(line, std::string("play level ") + c.next) << c.what;
                }
                continue;
            }
            if (line.rfind("play t=", 0) != 0)
                continue;
            if (levels == 1)
                slowBefore |= PlayLogValue(line, "timeScale") == "0.4";
            if (levels < 2)
                continue;
            ++after;
            EXPECT_EQ(PlayLogValue(line, "timeScale"), "1") << c.what << ": " << line;
        }
        EXPECT_TRUE(slowBefore) << c.what << ": the first level slowed down before the tap\n" << run.output;
        EXPECT_EQ(levels, 2) << c.what << "\n" << run.output;
        EXPECT_GE(after, 3u) << c.what << "\n" << run.output;
    }
    fs::remove(input);
}

// The loading level cycles its texts for its six seconds and then loads the arena; the login level,
// with no stored name and no service address in its scene data, stays on its screen.
TEST(PlayerGame, TheLoadingLevelLoadsTheArenaAfterSixSecondsAndTheLoginLevelWaits)
{
    struct Case
    {
        std::string level;
        std::vector<std::string> loads;
        double arenaAfter; // seconds from the level's first state line to the arena's, or < 0
    };
    for (const Case& c : {Case{"Loading", {"play level Loading", "play level Arena"}, 6.0},
                          Case{"Login", {"play level Login"}, -1.0}})
    {
        const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                           "--frames", "250", TALMAR_GAME_BUNDLE},
                                          {"TALMAR_PLAY_LOG=0.5", "TALMAR_START_LEVEL=" + c.level}, kRunTimeoutSeconds);
        ASSERT_FALSE(run.timedOut) << run.output;
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectCleanRun(run);
        EXPECT_EQ(MessagesStartingWith(run, "play level "), c.loads) << c.level;
        double startAt = -1.0, arenaAt = -1.0;
        std::string level;
        for (const std::string& line : MessagesStartingWith(run, "play "))
        {
            if (line.rfind("play level ", 0) == 0)
            {
                level = line.substr(11);
                continue;
            }
            const double t = std::stod(PlayLogValue(line, "t"));
            if (level == c.level && startAt < 0.0)
                startAt = t;
            if (level == "Arena" && startAt >= 0.0 && arenaAt < 0.0)
                arenaAt = t;
        }
        ASSERT_GE(startAt, 0.0) << run.output;
        if (c.arenaAfter > 0.0)
            EXPECT_NEAR(arenaAt - startAt, c.arenaAfter, 0.1) << run.output;
        else
            EXPECT_LT(arenaAt, 0.0) << run.output;
    }
}

// A Depot run: the level started directly (after the arena's first frame), with the given touches
// (none when script is empty), stopped after frames frames with the last one in shot. Its 4,000
// frames of fighting take about 40 s alone and several times that in the sanitizer build on a
// loaded machine, hence the limit.
ProgramRun RunDepot(int frames, const std::string& script, const fs::path& shot, const fs::path& audio = {})
{
    std::vector<std::string> arguments = {TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                          "--frames", std::to_string(frames)};
    if (!script.empty())
        arguments.insert(arguments.end(), {"--input", script});
    if (!audio.empty())
        arguments.insert(arguments.end(), {"--audio-out", audio.string()});
    arguments.insert(arguments.end(), {"--screenshot", shot.string(), TALMAR_GAME_BUNDLE});
    return RunProgram(arguments, {"TALMAR_PLAY_LOG=0.25", "TALMAR_RANDOM_SEED=3", "TALMAR_START_LEVEL=Depot"}, 600);
}

// A level run without an exception, a missing class, an unanswered native message or an unbuilt
// member.
void ExpectCleanLevelRun(const ProgramRun& run)
{
    ExpectCleanRun(run);
    for (const char* fault : {"SendMessage: object", ": not built"})
        EXPECT_EQ(run.output.find(fault), std::string::npos) << fault << "\n" << run.output;
}

// Depot's annex gate, locked, holds a player pushing into it: the move stick walks the player from
// its start towards the gate's middle, then straight at it for almost six seconds. In frames of 1/30 s and
// of 1/4 s (1.5 m a step, five times the blocker's thickness) the player stays on the hall's side,
// its centre no nearer the blocker (0.3 m thick, its near face at x = 14.45) than its radius (0.4),
// and ends up against it.
TEST(PlayerGame, DepotsLockedGateHoldsThePlayerPushingIntoItInShortAndLongFrames)
{
    for (const double frameTime : {1.0 / 30.0, 0.25})
    {
        SCOPED_TRACE("frame time " + std::to_string(frameTime));
        const auto frame = [&](double seconds) { return std::to_string(2 + (int)std::lround(seconds / frameTime)); };
        const fs::path drive = fs::temp_directory_path() / ("gate-drive-" + std::to_string(getpid()) + ".txt");
        {
            std::ofstream out(drive);
            out << "2 move 60 60\n" << frame(2.2) << " move 60 0\n";
        }
        const ProgramRun run =
            RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", std::to_string(frameTime),
                        "--frames", frame(8.0), TALMAR_GAME_BUNDLE},
                       {"TALMAR_PLAY_LOG=0.25", "TALMAR_RANDOM_SEED=3", "TALMAR_START_LEVEL=Depot",
                        "TALMAR_PLAY_DRIVE=" + drive.string()},
                       kRunTimeoutSeconds);
        fs::remove(drive);
        ASSERT_FALSE(run.timedOut) << run.output;
        ASSERT_EQ(run.status, 0) << run.output;
        ExpectCleanLevelRun(run);
        const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
        ASSERT_GE(states.size(), 20u) << run.output;
        for (const std::string& line : states)
        {
            const std::vector<double> player = PlayLogVector(line, "player");
            ASSERT_EQ(player.size(), 3u) << line;
            EXPECT_LE(player[0], 14.45 - 0.4 + 0.01) << line;
            EXPECT_EQ(PlayLogValue(line, "gate"), "0") << "locked: " << line;
        }
        const std::vector<double> last = PlayLogVector(states.back(), "player");
        EXPECT_GE(last[0], 14.45 - 0.4 - 0.01) << "pushed up against the blocker: " << states.back();
        EXPECT_LT(std::fabs(last[2]), 2.0) << "in the gate's opening: " << states.back();
        EXPECT_EQ(PlayLogValue(states.back(), "dead"), "0") << states.back();
    }
}

// The second arena, Depot, played headless with Tests/PlayerGame/depot.txt (the aim stick swept, the
// move stick walking the player to and fro), the run's start level: the help trigger
// beside the start opens the help (the game stopped) and three taps on NEXT close it; wave 1 opens
// with a break, then fights, kills rising and each kill by the gun paying 10 (a trap's kill pays
// nothing); waves 1 and 2 are cleared with the player alive, into wave 3, and the intermission
// shows in the break before wave 5, not earlier. A second run stopped
// mid-wave 1 matches its golden: an enemy chasing the player over the polished floor, which
// mirrors the player, the crate and the posts. An untouched player lives through wave 1 (the
// turret guards the start) and dies in wave 2 or 3.
TEST(PlayerGame, DepotIsFoughtThroughTwoWavesAndAnUntouchedPlayerDiesInTheSecondOrThird)
{
    const std::string script = std::string(TALMAR_SOURCE_FOLDER) + "/Tests/PlayerGame/depot.txt";
    const fs::path shot = fs::temp_directory_path() / ("depot-" + std::to_string(getpid()) + ".png");
    const ProgramRun run = RunDepot(4000, script, shot);
    fs::remove(shot);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanLevelRun(run);
    EXPECT_EQ(MessagesStartingWith(run, "play level "), (std::vector<std::string>{"play level Depot"}))
        << run.output;
    // Depot wakes one UI manager of its own, as Practice does.
    EXPECT_EQ(run.output.find("a second UI manager woke up"), std::string::npos) << run.output;
    const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
    ASSERT_GE(states.size(), 300u) << run.output;
    ASSERT_EQ(PlayLogValue(states.front(), "wave") + PlayLogValue(states.front(), "break"), "11") << states.front();

    enum Step { HelpOpen, HelpClosed, WaveOne, WaveTwo, WaveThree, Done };
    int step = HelpOpen;
    int kills = 0, cash = 0, killSteps = 0;
    bool intermission = false;
    for (const std::string& line : states)
    {
        const std::string wave = PlayLogValue(line, "wave"), inBreak = PlayLogValue(line, "break");
        // The intermission comes with the break before wave 5, the first it may (the defaults).
        if (PlayLogValue(line, "intermission") == "1")
        {
            EXPECT_EQ(wave + inBreak, "51") << line;
            intermission = true;
        }
        const int nowKills = IntValue(line, "kills"), nowCash = IntValue(line, "cash");
        if (step < WaveThree)
        {
            EXPECT_EQ(PlayLogValue(line, "dead"), "0") << line;
        }
        if (inBreak == "0" && (wave == "1" || wave == "2"))
        {
            // In the first two fights the cash moves only with kills, 10 for each the gun made.
            EXPECT_GE(nowKills, kills) << line;
            EXPECT_EQ((nowCash - cash) % 10, 0) << line;
            EXPECT_LE(nowCash - cash, 10 * (nowKills - kills)) << line;
            if (nowKills > kills)
                ++killSteps;
        }
        kills = nowKills;
        cash = nowCash;
        switch (step)
        {
        case HelpOpen:
            if (PlayLogValue(line, "help") == "1")
            {
                EXPECT_EQ(PlayLogValue(line, "page"), "PracticeHelpPage") << line;
                EXPECT_EQ(PlayLogValue(line, "timeScale"), "0") << line;
                EXPECT_EQ(wave + inBreak, "11") << "the help opens in the first break: " << line;
                step = HelpClosed;
            }
            break;
        case HelpClosed:
            if (PlayLogValue(line, "help") == "0")
            {
                EXPECT_EQ(PlayLogValue(line, "timeScale"), "1") << line;
                step = WaveOne;
            }
            break;
        case WaveOne:
            if (wave == "1" && inBreak == "0")
                step = WaveTwo;
            break;
        case WaveTwo:
            if (wave == "2")
            {
                EXPECT_EQ(inBreak, "1") << "wave 2 opens with its break: " << line;
                EXPECT_GE(nowCash, 40) << "the gun's kills pay in wave 1: " << line;
                step = WaveThree;
            }
            break;
        case WaveThree:
            if (wave == "3")
                step = Done;
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(step, Done) << "the help, then waves 1 and 2 cleared: " << states.back();
    EXPECT_GE(killSteps, 6) << states.back();
    EXPECT_TRUE(intermission) << "the sweep lives into wave 5's intermission: " << states.back();

    const fs::path midWave = fs::temp_directory_path() / ("depot-mid-" + std::to_string(getpid()) + ".png");
    const ProgramRun atMidWave = RunDepot(580, script, midWave);
    ASSERT_FALSE(atMidWave.timedOut) << atMidWave.output;
    ASSERT_EQ(atMidWave.status, 0) << atMidWave.output;
    const std::vector<std::string> midStates = MessagesStartingWith(atMidWave, "play t=");
    ASSERT_FALSE(midStates.empty()) << atMidWave.output;
    EXPECT_EQ(PlayLogValue(midStates.back(), "wave") + PlayLogValue(midStates.back(), "break"), "10") << midStates.back();
    EXPECT_GE(IntValue(midStates.back(), "alive"), 1) << midStates.back();
    ExpectFrameMatches(midWave, "Depot");

    const fs::path idleShot = fs::temp_directory_path() / ("depot-idle-" + std::to_string(getpid()) + ".png");
    const ProgramRun idle = RunDepot(2400, "", idleShot);
    fs::remove(idleShot);
    ASSERT_FALSE(idle.timedOut) << idle.output;
    ASSERT_EQ(idle.status, 0) << idle.output;
    ExpectCleanLevelRun(idle);
    std::string diedIn;
    for (const std::string& line : MessagesStartingWith(idle, "play t="))
    {
        if (PlayLogValue(line, "dead") == "1")
        {
            diedIn = PlayLogValue(line, "wave");
            break;
        }
    }
    EXPECT_TRUE(diedIn == "2" || diedIn == "3") << "the untouched player dies in wave " << diedIn;
}

// The 16-bit samples of a WAV file the player wrote (every channel, interleaved); empty when the
// file is not a 16-bit PCM WAV.
std::vector<int16_t> ReadWavSamples(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    auto word = [&](size_t at) { return uint32_t(uint8_t(bytes[at])) | uint32_t(uint8_t(bytes[at + 1])) << 8; };
    auto dword = [&](size_t at) { return word(at) | word(at + 2) << 16; };
    std::vector<int16_t> samples;
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return samples;
    bool pcm16 = false;
    for (size_t at = 12; at + 8 <= bytes.size();)
    {
        const std::string id = bytes.substr(at, 4);
        const size_t size = dword(at + 4);
        if (at + 8 + size > bytes.size())
            break;
        if (id == "fmt " && size >= 16)
            pcm16 = word(at + 8) == 1 && word(at + 22) == 16;
        if (id == "data" && pcm16)
            for (size_t i = at + 8; i + 1 < at + 8 + size; i += 2)
                samples.push_back(int16_t(word(i)));
        at += 8 + size + (size & 1);
    }
    return samples;
}

// The Depot fight's sound mix (the aim sweep of depot.txt, 90 s, written with --audio-out) is heard:
// its loudest moment peaks between -6 and -1 dBFS with no sample clipped, and the fight itself (the
// median of the loudest sample of each second: the shots, the hits, the enemies) is no quieter than
// -16 dBFS, not the murmur that the camera's distance made of it.
TEST(PlayerGame, TheDepotFightIsMixedLoudWithoutClipping)
{
    const std::string script = std::string(TALMAR_SOURCE_FOLDER) + "/Tests/PlayerGame/depot.txt";
    const std::string tag = std::to_string(getpid());
    const fs::path shot = fs::temp_directory_path() / ("depot-mix-" + tag + ".png");
    const fs::path audio = fs::temp_directory_path() / ("depot-mix-" + tag + ".wav");
    const ProgramRun run = RunDepot(2700, script, shot, audio);
    fs::remove(shot);
    const std::vector<int16_t> samples = ReadWavSamples(audio);
    fs::remove(audio);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    const size_t second = 44100 * 2; // the offline mix: 44.1 kHz stereo
    ASSERT_GE(samples.size(), second * 89) << "the mix of 90 s of play";
    auto dBFS = [](int peak) { return 20.0 * std::log10(std::max(peak, 1) / 32768.0); };
    int peak = 0;
    size_t clipped = 0;
    std::vector<double> secondPeaks;
    for (size_t start = 0; start + second <= samples.size(); start += second)
    {
        int loudest = 0;
        for (size_t i = start; i < start + second; ++i)
        {
            const int magnitude = std::abs(int(samples[i]));
            loudest = std::max(loudest, magnitude);
            clipped += magnitude >= 32767 ? 1 : 0;
        }
        peak = std::max(peak, loudest);
        secondPeaks.push_back(dBFS(loudest));
    }
    EXPECT_EQ(clipped, 0u);
    EXPECT_GE(dBFS(peak), -6.0);
    EXPECT_LE(dBFS(peak), -1.0);
    std::sort(secondPeaks.begin(), secondPeaks.end());
    EXPECT_GE(secondPeaks[secondPeaks.size() / 2], -16.0) << "the median second's peak";
}

// The frames of the whole game's run.
const int kM3Frames = 1700;

// The game from its splash (Tests/PlayerGame/m3-whole-game.txt, touches): the splash hands over to
// the intro, the intro to the menu; Scores shows the test server's three players and the two blank
// rows, asked once for board 1; Options' DetailLow changes the detail level; on Extras, MORE and the
// fifth row's buy button buy the ammunition upgrade (the balance drops by its price, one more item
// is owned, the notice says it is unlocked); LevelButtonA plays the arena, where the player walks into
// a spawn zone and dies in wave 1; on the results panel the name Ada is typed and sent (the server
// gets one post with that name), and Continue opens the menu on its pending page, the shop. Its own
// preferences folder, no exception and no class left unbuilt; the last frame (the shop page)
// against its golden.
TEST(PlayerGame, TheGameGoesFromTheSplashThroughTheMenuPagesIntoTheArena)
{
    const std::string scores = "name^Ada^waves^12^score^3400^ratio^61^cash^900^end^1^"
                               "name^Brook^waves^9^score^2100^ratio^48^cash^400^end^1^"
                               "name^Cyd^waves^4^score^700^ratio^30^cash^120^end^1";
    LocalHttpServer server(
        [&scores](const RecordedHttpRequest& request, int client) {
            std::string body;
            if (request.path.rfind("/scores/", 0) == 0)
                body = scores;
            else if (request.path == "/post")
                body = "ok";
            else
                return false;
            LocalHttpServer::SendAll(client, LocalHttpServer::Response("200 OK", body));
            return true;
        },
        280.0);
    const fs::path folder = fs::temp_directory_path() / ("talmar-m3-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string source = std::string(TALMAR_SOURCE_FOLDER) + "/Tests/PlayerGame/";
    const fs::path shot = folder / "m3.png";
    const ProgramRun run =
        RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333", "--frames",
                    std::to_string(kM3Frames), "--input", source + "m3-whole-game.txt", "--screenshot", shot.string(),
                    TALMAR_GAME_BUNDLE},
                   {"XDG_DATA_HOME=" + folder.string(), "TALMAR_WEB_BASE=" + server.URL(""), "TALMAR_PLAY_LOG=0.25",
                    "TALMAR_RANDOM_SEED=7", "TALMAR_INTERNET_REACHABILITY=2"},
                   280);
    const std::vector<RecordedHttpRequest> requests = server.Requests();
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanRun(run);
    EXPECT_EQ(run.output.find(" not built"), std::string::npos) << run.output;

    // The milestones in order; each is looked for after the one before.
    enum Step { Intro, Menu, Scores, Options, DetailChanged, Extras, Bought, Arena, Results, BackAtMenu, PendingPage, Done };
    int step = Intro;
    std::string detailBefore;
    int creditsBefore = -1, ownedBefore = -1;
    for (const std::string& line : MessagesStartingWith(run, "play "))
    {
        const std::string level = line.rfind("play level ", 0) == 0 ? line.substr(11) : "";
        switch (step)
        {
        case Intro:
            if (level == "Intro")
                step = Menu;
            break;
        case Menu:
            if (level == "Menu")
                step = Scores;
            break;
        case Scores:
            if (level.empty() && PlayLogValue(line, "menuState") == "3" && PlayLogValue(line, "rows") == "5")
            {
                detailBefore = PlayLogValue(line, "detail");
                step = Options;
            }
            break;
        case Options:
            if (level.empty() && PlayLogValue(line, "menuState") == "4")
                step = DetailChanged;
            break;
        case DetailChanged:
            if (level.empty() && PlayLogValue(line, "detail") != detailBefore)
            {
                EXPECT_EQ(PlayLogValue(line, "detail"), "skinA") << line;
                step = Extras;
            }
            break;
        case Extras:
            if (level.empty() && PlayLogValue(line, "menuState") == "6")
            {
                creditsBefore = IntValue(line, "credits");
                ownedBefore = IntValue(line, "owned");
                step = Bought;
            }
            break;
        case Bought:
            if (level.empty() && IntValue(line, "owned") == ownedBefore + 1)
            {
                EXPECT_EQ(IntValue(line, "credits"), creditsBefore - 15) << "the ammunition upgrade costs 15: " << line;
                EXPECT_EQ(PlayLogValue(line, "notice"), "Ammo_Upgrade_UNLOCKED") << line;
                step = Arena;
            }
            break;
        case Arena:
            if (level == "Arena")
                step = Results;
            break;
        case Results:
            if (level.empty() && PlayLogValue(line, "dead") == "1" && PlayLogValue(line, "results") == "1")
                step = BackAtMenu;
            break;
        case BackAtMenu:
            if (level == "Menu")
                step = PendingPage;
            break;
        case PendingPage:
            if (level.empty() && PlayLogValue(line, "menuState") == "6")
                step = Done;
            break;
        default:
            break;
        }
    }
    EXPECT_EQ(step, Done) << "the milestones came in order up to step " << step << "\n" << run.output;

    size_t boardRequests = 0, posts = 0;
    for (const RecordedHttpRequest& request : requests)
    {
        if (request.path.rfind("/scores/", 0) == 0)
        {
            ++boardRequests;
            EXPECT_EQ(request.path, "/scores/1?top=100");
        }
        if (request.path == "/post")
        {
            ++posts;
            EXPECT_EQ(request.body.rfind("name=Ada&", 0), 0u) << "the typed name is posted: " << request.body;
        }
    }
    EXPECT_EQ(boardRequests, 1u) << "one visit of the Scores page asks once";
    EXPECT_EQ(posts, 1u);
    ExpectFrameMatches(shot, "M3");
    std::error_code error;
    fs::remove_all(folder, error);
}

// The results panel of the practice level (Tests/PlayerGame/results-and-shop.txt): the idle player
// dies and the panel shows; the name typed into NameField and SubmitNameButton post one form to the
// test server whose name field is that name; ContinueButton goes back to the menu, which opens the
// page the panel asked for, the shop (state 6). The typed name stands in its field as large as the
// panel's other texts (frame 935, golden ResultsNameTyped).
TEST(PlayerGame, TheResultsPanelPostsTheTypedNameAndContinueOpensTheMenusShop)
{
    LocalHttpServer server(
        [](const RecordedHttpRequest& request, int client) {
            if (request.path.rfind("/post", 0) != 0)
                return false;
            LocalHttpServer::SendAll(client, LocalHttpServer::Response("200 OK", "OK"));
            return true;
        },
        200.0);
    const fs::path folder = fs::temp_directory_path() / ("talmar-results-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const ProgramRun run =
        RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333", "--frames", "1060",
                    "--input", std::string(TALMAR_SOURCE_FOLDER) + "/Tests/PlayerGame/results-and-shop.txt",
                    TALMAR_GAME_BUNDLE},
                   {"XDG_DATA_HOME=" + folder.string(), "TALMAR_WEB_BASE=" + server.URL(""), "TALMAR_PLAY_LOG=0.25",
                    "TALMAR_RANDOM_SEED=12", "TALMAR_START_LEVEL=Practice", "TALMAR_PLAY_SHOTS=935=typed-name.png"},
                   200);
    const std::vector<RecordedHttpRequest> requests = server.Requests();
    const fs::path shot = folder / "talmar" / "GameBundle" / "Documents" / "typed-name.png";
    const bool shotTaken = fs::exists(shot);
    if (shotTaken)
        ExpectFrameMatches(shot, "ResultsNameTyped");
    std::error_code error;
    fs::remove_all(folder, error);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(shotTaken) << "the shot of frame 935\n" << run.output;
    ExpectCleanRun(run);
    EXPECT_EQ(run.output.find(" not built"), std::string::npos) << run.output;

    enum Step { Results, Menu, Shop, Done };
    int step = Results;
    for (const std::string& line : MessagesStartingWith(run, "play "))
    {
        const std::string level = line.rfind("play level ", 0) == 0 ? line.substr(11) : "";
        if (step == Results && level.empty() && PlayLogValue(line, "results") == "1")
        {
            EXPECT_EQ(PlayLogValue(line, "dead"), "1") << line;
            step = Menu;
        }
        else if (step == Menu && level == "Menu")
            step = Shop;
        else if (step == Shop && level.empty() && PlayLogValue(line, "menuState") == "6")
            step = Done;
    }
    EXPECT_EQ(step, Done) << "the milestones came in order up to step " << step << "\n" << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "results: score sent").size(), 1u) << run.output;

    size_t posts = 0;
    for (const RecordedHttpRequest& request : requests)
        if (request.path.rfind("/post", 0) == 0)
        {
            ++posts;
            EXPECT_EQ(request.method, "POST");
            EXPECT_EQ(request.body.rfind("name=Ada&", 0), 0u) << "the name comes first: " << request.body;
        }
    EXPECT_EQ(posts, 1u);
}

// Depot's shop run (Tests/PlayerGame/depot-shop.txt driving the player, depot-shop-keys.txt pressing
// the use key, a fresh preferences folder with the starting 15 credits): the spark trap's switch
// first offers only its plain prompt; the switch group along the south wall is offered with its
// price and bought with credits, and so is the speed boost beside it, which comes on; back at the
// spark trap's switch the prompt is its selected label, and buying it switches the trap on; in the
// break before wave 3 the BLASTER station sells the blast gun for cash, it comes to hand, and its
// blasts then kill enemies. Every credit or cash spent is one of these prices.
TEST(PlayerGame, DepotSellsTheSwitchGroupItsTrapSwitchesABoostAndTheBlastGun)
{
    const std::string home = FreshDataHome();
    ASSERT_FALSE(home.empty());
    const std::string folder = std::string(TALMAR_SOURCE_FOLDER) + "/Tests/PlayerGame/";
    const fs::path shot = fs::temp_directory_path() / ("depot-shop-" + std::to_string(getpid()) + ".png");
    const ProgramRun run =
        RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333", "--frames", "2400",
                    "--input", folder + "depot-shop-keys.txt", "--screenshot", shot.string(), TALMAR_GAME_BUNDLE},
                   {"XDG_DATA_HOME=" + home, "TALMAR_PLAY_LOG=0.25", "TALMAR_RANDOM_SEED=1", "TALMAR_START_LEVEL=Depot",
                    "TALMAR_PLAY_DRIVE=" + folder + "depot-shop.txt"},
                   240);
    fs::remove(shot);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectCleanLevelRun(run);
    for (const char* built : {"UseButton", "ScoreTrigger", "ShopItem", "TrapSwitch", "BlastVolume", "WeaponStation",
                              "GameController", "PlayDriver", "play drive:"})
        for (const std::string& line : MessagesStartingWith(run, built))
            ADD_FAILURE() << line;
    const std::vector<std::string> states = MessagesStartingWith(run, "play t=");
    ASSERT_GE(states.size(), 300u) << run.output;

    // Each purchase: the caption shown when paying, and what it cost in credits or cash.
    std::vector<std::pair<std::string, std::string>> purchases;
    bool plainPrompt = false, selectedPrompt = false, blastKills = false;
    int blastsBeforeGun = -1;
    for (size_t i = 1; i < states.size(); ++i)
    {
        const std::string& line = states[i];
        const std::string& before = states[i - 1];
        EXPECT_EQ(PlayLogValue(line, "dead"), "0") << line;
        const std::string use = PlayLogValue(line, "use");
        if (use == "Sparks?")
        {
            plainPrompt = true;
            EXPECT_TRUE(purchases.empty()) << "the plain prompt comes before the group is bought: " << line;
        }
        if (use == "Switch_on_-_Sparks:_3_credits")
            selectedPrompt = true;
        const std::string caption = PlayLogValue(before, "use") != "-" ? PlayLogValue(before, "use") : use;
        const double spentCredits = std::stod(PlayLogValue(before, "credits")) - std::stod(PlayLogValue(line, "credits"));
        // (A turret's kill pays nothing, so only a fall of the cash is a purchase.)
        const int spentCash = IntValue(before, "cash") - IntValue(line, "cash");
        if (spentCredits > 0)
            purchases.push_back({caption, std::to_string(static_cast<int>(spentCredits)) + " credits"});
        if (spentCash > 0)
            purchases.push_back({caption, std::to_string(spentCash) + " cash"});
        if (spentCredits > 0 && caption == "SPEED_BOOST_-_3_-_CREDITS")
        {
            EXPECT_EQ(PlayLogValue(line, "boost"), "speed") << line;
        }
        if (spentCredits > 0 && caption == "Switch_on_-_Sparks:_3_credits")
        {
            EXPECT_EQ(IntValue(line, "trapOn"), IntValue(before, "trapOn") + 1) << "the bought switch turns its trap on: " << line;
        }
        if (spentCash > 0)
        {
            EXPECT_EQ(PlayLogValue(line, "weapon"), "2") << "the blast gun comes to hand: " << line;
            blastsBeforeGun = IntValue(line, "blasts");
        }
        if (blastsBeforeGun >= 0 && IntValue(line, "blasts") > IntValue(before, "blasts") &&
            IntValue(line, "kills") > IntValue(before, "kills"))
            blastKills = true;
    }
    EXPECT_TRUE(plainPrompt) << "the spark trap's switch offers its plain prompt before the group is bought";
    EXPECT_TRUE(selectedPrompt) << "and its selected label after";
    const std::vector<std::pair<std::string, std::string>> expected = {{"TRAP_SWITCHES_-_5_-_CREDITS", "5 credits"},
                                                                       {"SPEED_BOOST_-_3_-_CREDITS", "3 credits"},
                                                                       {"Switch_on_-_Sparks:_3_credits", "3 credits"},
                                                                       {"BLASTER_-_40", "40 cash"}};
    ASSERT_EQ(purchases.size(), expected.size()) << states.back();
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(purchases[i], expected[i]) << i;
    EXPECT_EQ(blastsBeforeGun, 0) << "no blast before the blast gun";
    EXPECT_TRUE(blastKills) << "the blast gun's blasts kill enemies: " << states.back();
}
