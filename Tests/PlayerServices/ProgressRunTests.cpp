// The progress store across headless runs of the game bundle that share one preferences folder:
// a first launch plays the first level into wave 2 and earns the break's reward and the wave-2
// achievement, the next launch keeps the balance, an edited balance resets the progress and quits,
// the launch after it starts with 15 credits and shows the reset notice (its last frame against a
// golden), and a preferences file the engine cannot read starts afresh.
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PngFile.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const char kResetNotice[] = "YOUR_SAVED_PROGRESS_WAS_RESET";

struct Launch
{
    ProgramRun run;
    std::vector<std::string> states; // the play log's state lines
};

// The value of `key` in a play-log state line ("-" when absent).
std::string Value(const std::string& line, const std::string& key)
{
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos)
        return "-";
    const size_t start = at + key.size() + 2;
    return line.substr(start, line.find(' ', start) - start);
}

Launch Play(const fs::path& folder, const fs::path& shot = fs::path())
{
    std::vector<std::string> arguments = {TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333",
                                          "--frames", "60"};
    if (!shot.empty())
    {
        arguments.push_back("--screenshot");
        arguments.push_back(shot.string());
    }
    arguments.push_back(TALMAR_GAME_BUNDLE);
    Launch launch;
    // Each launch plays the arena, whose HUD shows the store's notices.
    launch.run = RunProgram(arguments, {"XDG_DATA_HOME=" + folder.string(), "TALMAR_PLAY_LOG=0.5",
                                        "TALMAR_START_LEVEL=Arena", "TALMAR_INTERNET_REACHABILITY=0"},
                            120);
    launch.states = MessagesStartingWith(launch.run, "play t=");
    return launch;
}

// The first level's run with the M1 settings and its touches on the thumb sticks
// (Tests/PlayerGame/m1-first-level.txt), over the folder, to `frames`. It is online through a local
// network, so that an achievement reaches the game service's stand-in, whose answer brings its
// notice.
Launch PlayFirstLevel(const fs::path& folder, int frames)
{
    Launch launch;
    launch.run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333", "--frames",
                             std::to_string(frames), "--input", TALMAR_FIRST_LEVEL_INPUT, TALMAR_GAME_BUNDLE},
                            {"XDG_DATA_HOME=" + folder.string(), "TALMAR_PLAY_LOG=1", "TALMAR_RANDOM_SEED=7",
                             "TALMAR_START_LEVEL=Arena", "TALMAR_INTERNET_REACHABILITY=2"},
                            120);
    launch.states = MessagesStartingWith(launch.run, "play t=");
    return launch;
}

// The first line of the launch whose `key` has `value` ("" when none has).
std::string FirstWith(const Launch& launch, const std::string& key, const std::string& value)
{
    for (const std::string& line : launch.states)
        if (Value(line, key) == value)
            return line;
    return "";
}

fs::path PrefsFile(const fs::path& folder)
{
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.path().filename() == "prefs")
            return entry.path();
    return fs::path();
}

// Rewrites the saved balance as `value` (the store keeps floats in C's hexadecimal form).
void EditBalance(const fs::path& file, double value)
{
    std::ifstream in(file);
    std::ostringstream out;
    char number[64];
    std::snprintf(number, sizeof(number), "%a", value);
    for (std::string line; std::getline(in, line);)
        out << (line.rfind("f Credits ", 0) == 0 ? std::string("f Credits ") + number : line) << "\n";
    in.close();
    std::ofstream(file) << out.str();
}

size_t CountNotices(const Launch& launch, const std::string& text)
{
    size_t shown = 0;
    bool up = false;
    for (const std::string& line : launch.states)
    {
        const bool now = Value(line, "notice") == text;
        if (now && !up)
            ++shown;
        up = now;
    }
    return shown;
}
} // namespace

TEST(ProgressRun, TheBalanceSurvivesLaunchesAndAnEditedOneResetsOnce)
{
    const fs::path folder = fs::temp_directory_path() / ("talmar-progress-run-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);

    // The first launch plays the first level past the second break into wave 2: 15 credits, 2 more
    // as break 2 opens (the between-wave reward), and 2 more with the wave-2 achievement as wave 2
    // starts, whose notice shows; the achievement is recorded once.
    const Launch first = PlayFirstLevel(folder, 1400);
    ASSERT_EQ(first.run.status, 0) << first.run.output;
    ExpectNoErrorLines(first.run);
    ASSERT_FALSE(first.states.empty()) << first.run.output;
    EXPECT_EQ(Value(first.states.front(), "credits"), "15") << first.states.front();
    EXPECT_EQ(Value(first.states.front(), "achievements"), "0") << first.states.front();
    EXPECT_EQ(Value(first.states.front(), "notice"), "-") << first.states.front();
    EXPECT_NE(Value(first.states.back(), "detail"), "-") << first.states.back();
    std::vector<std::string> balances;
    for (const std::string& line : first.states)
        if (balances.empty() || balances.back() != Value(line, "credits"))
            balances.push_back(Value(line, "credits"));
    EXPECT_EQ(balances, (std::vector<std::string>{"15", "17", "19"})) << first.run.output;
    const std::string rewarded = FirstWith(first, "credits", "17");
    EXPECT_EQ(Value(rewarded, "wave") + Value(rewarded, "break"), "21") << "break 2 pays: " << rewarded;
    EXPECT_EQ(Value(rewarded, "achievements"), "0") << rewarded;
    const std::string achieved = FirstWith(first, "credits", "19");
    EXPECT_EQ(Value(achieved, "wave") + Value(achieved, "break"), "20") << "wave 2 starts: " << achieved;
    EXPECT_EQ(Value(achieved, "achievements"), "1") << achieved;
    EXPECT_EQ(Value(achieved, "notice"), "ACHIEVEMENT_UNLOCKED") << achieved;
    EXPECT_EQ(MessagesStartingWith(first.run, "AchievementRecorder: "),
              std::vector<std::string>{"AchievementRecorder: achievement 1143212 recorded"})
        << first.run.output;
    const fs::path prefs = PrefsFile(folder);
    ASSERT_FALSE(prefs.empty()) << "the first launch saved its preferences";

    // The next launch starts with what the first one saved, and records nothing again.
    const Launch second = Play(folder);
    ASSERT_EQ(second.run.status, 0) << second.run.output;
    ASSERT_FALSE(second.states.empty()) << second.run.output;
    EXPECT_EQ(Value(second.states.front(), "credits"), "19");
    EXPECT_EQ(Value(second.states.back(), "achievements"), "0") << second.states.back();
    EXPECT_EQ(CountNotices(second, kResetNotice), 0u) << "a verified balance shows no notice";

    EditBalance(prefs, 99.0);
    const Launch edited = Play(folder);
    ASSERT_EQ(edited.run.status, 0) << edited.run.output;
    EXPECT_LT(edited.states.size(), second.states.size()) << "the reset quits the launch";
    for (const std::string& line : edited.states)
        EXPECT_NE(Value(line, "credits"), "99") << line;

    const fs::path shot = folder / "notice.png";
    const Launch after = Play(folder, shot);
    ASSERT_EQ(after.run.status, 0) << after.run.output;
    ASSERT_FALSE(after.states.empty()) << after.run.output;
    EXPECT_EQ(Value(after.states.front(), "credits"), "15");
    EXPECT_EQ(CountNotices(after, kResetNotice), 1u) << after.run.output;
    EXPECT_EQ(Value(after.states.back(), "notice"), kResetNotice) << "still up in the last frame";
    const PngFile png = ReadPngFile(shot.string());
    ASSERT_TRUE(png.ok) << after.run.output;
    GoldenTolerance tolerance;
    tolerance.perChannel = 8;
    tolerance.outliers = png.width * png.height / 500;
    EXPECT_TRUE(MatchesGolden(GoldenFromRgb(png.width, png.height, png.rgb), GoldenPath("Tests/PlayerGame/Golden", "Notice"),
                              tolerance));

    const Launch once = Play(folder);
    EXPECT_EQ(CountNotices(once, kResetNotice), 0u) << "the reset notice shows once";

    // A preferences file the engine cannot read: the store starts empty, as on a first launch, and the
    // engine's one error names the file.
    std::ofstream(prefs, std::ios::trunc) << "\x01\x02 not a preferences file\n";
    const Launch damaged = Play(folder);
    ASSERT_EQ(damaged.run.status, 0) << damaged.run.output;
    EXPECT_EQ(ErrorEntries(damaged.run).size(), 1u) << damaged.run.output;
    ExpectNoErrorLines(damaged.run, {("The player preferences file '" + prefs.string() + "' is damaged").c_str()});
    ASSERT_FALSE(damaged.states.empty()) << damaged.run.output;
    EXPECT_EQ(Value(damaged.states.back(), "credits"), "15");
    EXPECT_EQ(CountNotices(damaged, kResetNotice), 0u);

    std::error_code error;
    fs::remove_all(folder, error);
}
