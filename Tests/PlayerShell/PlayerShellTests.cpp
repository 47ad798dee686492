// The player program on its probe bundles: the orientation a script requests in Start holds against
// the player settings' request; the desktop keyboard (a virtual X display, keys typed into it) and
// the input file's lines fill the on-screen keyboard and reach the GUI as key-down events; the
// reachability setting reaches the scripts; an unknown TALMAR_ setting is reported once.
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"
#include "Tests/Support/PrivateDataFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>

namespace fs = std::filesystem;

namespace
{
const int kRunTimeoutSeconds = 90;

std::string Bundle(const std::string& name)
{
    return (fs::path(TALMAR_PLAYER_SHELL_BUNDLES) / name).string();
}

// A headless run, which logs no exception or error.
ProgramRun RunHeadless(const std::string& bundle, int frames, const std::vector<std::string>& environment = {},
                       const std::string& input = "")
{
    std::vector<std::string> arguments = {TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames",
                                          std::to_string(frames)};
    if (!input.empty())
        arguments.insert(arguments.end(), {"--input", input});
    arguments.push_back(bundle);
    const ProgramRun run = RunProgram(arguments, environment, kRunTimeoutSeconds);
    ExpectNoErrorLines(run);
    return run;
}

// The program found on PATH, or "" when there is none.
std::string OnPath(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size())
    {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        if (!candidate.empty() && access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
        start = end + 1;
    }
    return "";
}

// A program that runs while the test reads its output line by line; killed when still running at
// the end of the test.
class LiveProgram
{
public:
    // With a descriptor number above 2, the program's descriptor of that number is a pipe whose
    // other end `side` reads.
    LiveProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int sideFd = -1)
    {
        m_Pid = SpawnProgram(arguments, environment, &m_Output, sideFd, &m_Side);
        if (m_Output >= 0)
            fcntl(m_Output, F_SETFL, O_NONBLOCK);
    }
    ~LiveProgram()
    {
        if (m_Pid > 0 && !m_Ended)
        {
            kill(m_Pid, SIGKILL);
            waitpid(m_Pid, nullptr, 0);
        }
        if (m_Output >= 0)
            close(m_Output);
        if (m_Side >= 0)
            close(m_Side);
    }
    bool Started() const { return m_Pid > 0; }

    // Reads the side pipe up to its first line end (or its end); "" after the time limit.
    std::string ReadSideLine(int seconds)
    {
        std::string line;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (std::chrono::steady_clock::now() < deadline)
        {
            pollfd wait{m_Side, POLLIN, 0};
            if (poll(&wait, 1, 100) <= 0)
                continue;
            char c = 0;
            if (read(m_Side, &c, 1) != 1 || c == '\n')
                return line;
            line += c;
        }
        return "";
    }

    // Reads output until a line holds the text: true when one did before the time limit or the end.
    bool WaitForLine(const std::string& text, int seconds)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        for (;;)
        {
            for (; m_Checked < m_Lines.size(); ++m_Checked)
                if (m_Lines[m_Checked].find(text) != std::string::npos)
                {
                    ++m_Checked;
                    return true;
                }
            if (m_Ended || std::chrono::steady_clock::now() > deadline)
                return false;
            Pump();
        }
    }

    const std::vector<std::string>& Lines() const { return m_Lines; }
    std::string Output() const
    {
        std::string all;
        for (const std::string& line : m_Lines)
            all += line + "\n";
        return all + m_Partial;
    }

private:
    // Takes what the program printed; once its output is closed, collects its exit status.
    void Pump()
    {
        pollfd wait{m_Output, POLLIN, 0};
        if (poll(&wait, 1, 50) > 0)
        {
            char buffer[4096];
            const ssize_t n = read(m_Output, buffer, sizeof(buffer));
            for (ssize_t i = 0; i < n; ++i)
            {
                if (buffer[i] == '\n')
                {
                    m_Lines.push_back(m_Partial);
                    m_Partial.clear();
                }
                else
                    m_Partial += buffer[i];
            }
            if (n == 0 && !m_Ended)
            {
                int status = 0;
                m_Ended = true;
                if (waitpid(m_Pid, &status, 0) == m_Pid && WIFEXITED(status))
                    m_Status = WEXITSTATUS(status);
            }
        }
    }

    pid_t m_Pid = -1;
    int m_Output = -1;
    int m_Side = -1;
    bool m_Ended = false;
    int m_Status = -1;
    std::vector<std::string> m_Lines;
    std::string m_Partial;
    size_t m_Checked = 0;
};

std::vector<std::string> Messages(const std::vector<std::string>& lines, const std::string& prefix)
{
    ProgramRun run;
    run.lines = lines;
    return MessagesStartingWith(run, prefix);
}
} // namespace

TEST(PlayerShell, TheOrientationAScriptRequestsInStartTurnsTheViewAndHolds)
{
    struct Case
    {
        const char* bundle;
        int requested;
        const char* size;
    };
    // Player settings 1 request 2 (upside down), 2 request 4 (landscape right), 4 autorotation.
    const Case cases[] = {
        {"Orientation-1-3", 3, "480x320"},
        {"Orientation-2-1", 1, "320x480"},
        {"Orientation-4-4", 4, "480x320"},
    };
    const int frames = 20;
    for (const Case& c : cases)
    {
        const ProgramRun run = RunHeadless(Bundle(c.bundle), frames);
        ASSERT_FALSE(run.timedOut) << c.bundle << "\n" << run.output;
        ASSERT_EQ(run.status, 0) << c.bundle << "\n" << run.output;
        const std::vector<std::string> lines = MessagesStartingWith(run, "orientation frame ");
        ASSERT_GE(lines.size(), static_cast<size_t>(frames)) << c.bundle << "\n" << run.output;
        // The request is set in the first frame's Start and applied after that frame: from the
        // second Update on, every frame reads it back with the size turned to match.
        const std::string expected = " " + std::to_string(c.requested) + " " + c.size;
        for (size_t i = 1; i < lines.size(); ++i)
        {
            const std::string tail = lines[i].substr(lines[i].find(' ', std::string("orientation frame ").size()));
            EXPECT_EQ(tail, expected) << c.bundle << ": " << lines[i];
        }
    }
}

TEST(PlayerShell, TheInputFilesKeysFillTheKeyboardAndReachTheGUIAsKeyDownEvents)
{
    const ProgramRun run = RunHeadless(Bundle("Desk"), 14, {}, TALMAR_PLAYER_SHELL_DESK_INPUT);
    ASSERT_FALSE(run.timedOut) << run.output;
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<std::string> keyboard = MessagesStartingWith(run, "keyboard frame ");
    ASSERT_FALSE(keyboard.empty()) << run.output;
    EXPECT_NE(keyboard.back().find("text \"ac\" done"), std::string::npos) << run.output;
    // Return gives character 10, a letter its own; the keyboard's lines are not key presses.
    EXPECT_EQ(MessagesStartingWith(run, "gui key down "),
              (std::vector<std::string>{"gui key down 13 character 10", "gui key down 97 character 97"}))
        << run.output;
}

// A virtual X display of the given size for the test's windows; the server picks a free display
// and writes its number on descriptor 3. `display` is "" when it did not start.
struct VirtualDisplay
{
    explicit VirtualDisplay(const std::string& size)
        : server({OnPath("Xvfb"), "-displayfd", "3", "-screen", "0", size + "x24", "-nolisten", "tcp"}, {}, 3)
    {
        const std::string number = server.Started() ? server.ReadSideLine(30) : "";
        if (!number.empty())
            display = "DISPLAY=:" + number;
    }
    LiveProgram server;
    std::string display;
};

TEST(PlayerShell, TheDesktopKeyboardTypesIntoTheOnScreenKeyboardAndItsReturnReachesTheGUI)
{
    const std::string xvfb = OnPath("Xvfb"), xdotool = OnPath("xdotool");
    ASSERT_FALSE(xvfb.empty() || xdotool.empty()) << "Xvfb and xdotool come with scripts/bootstrap";
    VirtualDisplay screen("640x480");
    ASSERT_FALSE(screen.display.empty()) << "Xvfb did not start:\n" << screen.server.Output();
    const std::string display = screen.display;

    LiveProgram player({TALMAR_PLAYER_PROGRAM, "--window", "--frames", "600", Bundle("Desk")},
                       {display, "SDL_AUDIODRIVER=dummy"});
    ASSERT_TRUE(player.Started());
    ASSERT_TRUE(player.WaitForLine("keyboard frame ", 60)) << player.Output();
    auto type = [&](const std::vector<std::string>& keys) {
        std::vector<std::string> arguments = {xdotool, "search", "--sync", "--name", "^Talmar$", "windowfocus",
                                              "--sync", "%1", "key", "--delay", "80"};
        arguments.insert(arguments.end(), keys.begin(), keys.end());
        const ProgramRun run = RunProgram(arguments, {display}, 30);
        EXPECT_EQ(run.status, 0) << run.output;
    };
    type({"a", "b", "BackSpace", "c", "Return"});
    ASSERT_TRUE(player.WaitForLine(" done", 30)) << player.Output();
    type({"Return"});
    ASSERT_TRUE(player.WaitForLine("gui key down ", 30)) << player.Output();
    const std::vector<std::string> keyboard = Messages(player.Lines(), "keyboard frame ");
    ASSERT_FALSE(keyboard.empty());
    EXPECT_NE(keyboard.back().find("text \"ac\" done"), std::string::npos) << player.Output();
    // While the keyboard was open its keys were its own: the GUI saw only the Return after it.
    EXPECT_EQ(Messages(player.Lines(), "gui key down "), (std::vector<std::string>{"gui key down 13 character 10"}))
        << player.Output();
}

TEST(PlayerShell, TheReachabilitySettingReachesTheScriptsInEachOfItsValues)
{
    for (const char* value : {"0", "1", "2"})
    {
        const ProgramRun run = RunHeadless(Bundle("Desk"), 3, {std::string("TALMAR_INTERNET_REACHABILITY=") + value});
        ASSERT_EQ(run.status, 0) << run.output;
        // Both script calls answer it.
        EXPECT_EQ(MessagesStartingWith(run, "reachability "),
                  (std::vector<std::string>{std::string("reachability ") + value + " " + value}))
            << run.output;
    }
}

TEST(PlayerShell, TheReportedPlatformSettingSetsTheScriptsPlatformAndABadValueKeepsTheDeviceCode)
{
    struct Case
    {
        const char* setting; // null: unset
        const char* platform;
        size_t reports;
    };
    static const Case kCases[] = {{nullptr, "platform 8", 0}, {"11", "platform 11", 0}, {"1", "platform 1", 0},
                                  {"pad", "platform 8", 1},   {"12", "platform 8", 1}};
    for (const Case& c : kCases)
    {
        std::vector<std::string> environment;
        if (c.setting != nullptr)
            environment.push_back(std::string("TALMAR_REPORTED_PLATFORM=") + c.setting);
        const ProgramRun run = RunHeadless(Bundle("Desk"), 3, environment);
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_EQ(MessagesStartingWith(run, "platform "), (std::vector<std::string>{c.platform})) << run.output;
        const std::vector<std::string> reports = MessagesStartingWith(run, "TALMAR_REPORTED_PLATFORM: ");
        ASSERT_EQ(reports.size(), c.reports) << run.output;
        if (c.reports > 0)
        {
            EXPECT_EQ(reports[0], std::string("TALMAR_REPORTED_PLATFORM: \"") + c.setting +
                                      "\" is not a platform code from 0 to 11; ignored")
                << run.output;
        }
    }
}

TEST(PlayerShell, AnUnknownTalmarSettingIsReportedOnceAndABadReachabilityIsNamed)
{
    const ProgramRun run =
        RunHeadless(Bundle("Desk"), 3, {"TALMAR_START_LEVL=Arena", "TALMAR_INTERNET_REACHABILITY=wifi"});
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "Unknown setting "),
              (std::vector<std::string>{"Unknown setting TALMAR_START_LEVL (the TALMAR_ settings are listed in docs/player.md)"}))
        << run.output;
    EXPECT_FALSE(MessagesStartingWith(run, "TALMAR_INTERNET_REACHABILITY: \"wifi\" is not a whole number").empty())
        << run.output;
}

// A window on a machine without an audio device says once that the game plays without sound; with
// a device (SDL's dummy one) it says nothing of it.
TEST(PlayerShell, AWindowWithoutAnAudioDeviceSaysThatItPlaysWithoutSound)
{
    ASSERT_FALSE(OnPath("Xvfb").empty()) << "Xvfb comes with scripts/bootstrap";
    VirtualDisplay screen("640x480");
    ASSERT_FALSE(screen.display.empty()) << "Xvfb did not start:\n" << screen.server.Output();
    // (SDL's audio driver, whether it has a device)
    const std::pair<const char*, bool> drivers[] = {{"no-such-driver", false}, {"dummy", true}};
    for (const auto& [driver, device] : drivers)
    {
        const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--window", "--frames", "5", Bundle("Desk")},
                                          {screen.display, std::string("SDL_AUDIODRIVER=") + driver}, kRunTimeoutSeconds);
        ASSERT_FALSE(run.timedOut) << driver << "\n" << run.output;
        ASSERT_EQ(run.status, 0) << driver << "\n" << run.output;
        EXPECT_EQ(MessagesStartingWith(run, "-> no audio device: the game plays without sound").size(), device ? 0u : 1u)
            << driver << "\n" << run.output;
    }
}

namespace
{
// A window's picture as xwd writes it (ZPixmap, 24 or 32 bits a pixel): its size and each pixel's
// red, green and blue. False for a file it cannot read.
struct WindowPicture
{
    int width = 0, height = 0;
    std::vector<uint32_t> rgb; // 0xRRGGBB, rows from the top
};

bool ReadWindowPicture(const std::string& path, WindowPicture* picture)
{
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    std::vector<unsigned char> bytes;
    unsigned char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(file);
    auto card = [&](size_t index) -> uint32_t {
        const size_t at = index * 4;
        return at + 4 > bytes.size() ? 0
                                     : (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
                                           (uint32_t(bytes[at + 2]) << 8) | uint32_t(bytes[at + 3]);
    };
    const uint32_t headerSize = card(0), format = card(2), width = card(4), height = card(5), byteOrder = card(7),
                   bitsPerPixel = card(11), bytesPerLine = card(12), redMask = card(14), greenMask = card(15),
                   blueMask = card(16), colours = card(19);
    if (card(1) != 7 || format != 2 || (bitsPerPixel != 32 && bitsPerPixel != 24) || width == 0 || height == 0)
        return false;
    const size_t start = size_t(headerSize) + size_t(colours) * 12;
    if (start + size_t(bytesPerLine) * height > bytes.size())
        return false;
    auto channel = [](uint32_t pixel, uint32_t mask) {
        int shift = 0;
        while (mask != 0 && (mask & 1u) == 0)
        {
            mask >>= 1;
            ++shift;
        }
        return (pixel >> shift) & 0xFFu;
    };
    picture->width = int(width);
    picture->height = int(height);
    picture->rgb.resize(size_t(width) * height);
    const size_t step = bitsPerPixel / 8;
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x)
        {
            const unsigned char* p = bytes.data() + start + size_t(y) * bytesPerLine + x * step;
            uint32_t pixel = 0;
            for (size_t i = 0; i < step; ++i)
                pixel |= byteOrder == 0 ? uint32_t(p[i]) << (8 * i) : uint32_t(p[i]) << (8 * (step - 1 - i));
            picture->rgb[size_t(y) * width + x] =
                (channel(pixel, redMask) << 16) | (channel(pixel, greenMask) << 8) | channel(pixel, blueMask);
        }
    return true;
}

// The value of one key of a play-log state line ("" when it has none).
std::string StateValue(const std::string& line, const std::string& key)
{
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos)
        return "";
    const size_t start = at + key.size() + 2;
    return line.substr(start, line.find(' ', start) - start);
}
} // namespace

// The game in a window enlarged from 480 x 320 to 960 x 640 fills it, drawn twice as large (no black
// border of an unscaled picture), and a click where the enlarged PAUSE button shows presses it.
TEST(PlayerShell, AnEnlargedWindowShowsTheWholeGameScaledAndAClickThereReachesTheButtonItShows)
{
    const std::string xdotool = OnPath("xdotool"), xwd = OnPath("xwd");
    ASSERT_FALSE(OnPath("Xvfb").empty() || xdotool.empty() || xwd.empty())
        << "Xvfb, xdotool and xwd come with scripts/bootstrap";
    VirtualDisplay screen("1280x800");
    ASSERT_FALSE(screen.display.empty()) << "Xvfb did not start:\n" << screen.server.Output();

    LiveProgram player({TALMAR_PLAYER_PROGRAM, "--window", TALMAR_GAME_BUNDLE},
                       {screen.display, "SDL_AUDIODRIVER=dummy", "TALMAR_START_LEVEL=Arena", "TALMAR_PLAY_LOG=0.25"});
    ASSERT_TRUE(player.Started());
    // Past the first frames, in which the view turns to landscape and the window with it.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(player.WaitForLine("play t=", 90)) << player.Output();
    const ProgramRun found = RunProgram({xdotool, "search", "--sync", "--name", "^Talmar$"}, {screen.display}, 30);
    ASSERT_EQ(found.status, 0) << found.output;
    ASSERT_FALSE(found.lines.empty()) << found.output;
    const std::string window = found.lines.front();
    const ProgramRun sized =
        RunProgram({xdotool, "windowmove", "--sync", window, "0", "0", "windowsize", "--sync", window, "960", "640"},
                   {screen.display}, 30);
    ASSERT_EQ(sized.status, 0) << sized.output;
    // A few frames at the new size.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(player.WaitForLine("play t=", 30)) << player.Output();

    const std::string shot = (fs::temp_directory_path() / ("talmar-window-" + std::to_string(getpid()) + ".xwd")).string();
    const ProgramRun taken = RunProgram({xwd, "-silent", "-id", window, "-out", shot}, {screen.display}, 30);
    ASSERT_EQ(taken.status, 0) << taken.output;
    WindowPicture picture;
    const bool read = ReadWindowPicture(shot, &picture);
    fs::remove(shot);
    ASSERT_TRUE(read) << "xwd wrote no picture it can read";
    ASSERT_EQ(picture.width, 960);
    ASSERT_EQ(picture.height, 640);
    // The arena's view has no black of its own; an unscaled picture left three quarters black.
    size_t black = 0;
    for (uint32_t pixel : picture.rgb)
        black += pixel == 0 ? 1 : 0;
    EXPECT_LT(black, picture.rgb.size() / 50) << black << " of " << picture.rgb.size() << " pixels are black";

    // The PAUSE button, where the play log places it in the view, shows twice as far from the corner.
    std::string state;
    for (const std::string& line : player.Lines())
        if (line.find("play t=") != std::string::npos)
            state = line;
    const std::string buttons = StateValue(state, "buttons");
    const size_t at = buttons.find("PauseButton@");
    ASSERT_NE(at, std::string::npos) << state;
    float x = 0, y = 0;
    ASSERT_EQ(std::sscanf(buttons.c_str() + at, "PauseButton@%f,%f", &x, &y), 2) << buttons;
    ASSERT_EQ(StateValue(state, "paused"), "0") << state;
    const ProgramRun clicked = RunProgram({xdotool, "mousemove", "--sync", "--window", window,
                                           std::to_string(int(x * 2)), std::to_string(int(y * 2)), "click", "1"},
                                          {screen.display}, 30);
    ASSERT_EQ(clicked.status, 0) << clicked.output;
    EXPECT_TRUE(player.WaitForLine("paused=1", 30)) << player.Output();
}
