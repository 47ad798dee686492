// The lobby in headless players on 127.0.0.1 with the master server in the test's process, all on
// free ports. The first player accepts its stored name and taps the host command: it starts a
// server and registers it. The second, started once the master server holds that row, accepts its
// name and taps quick join, which finds the host and connects; it then types a chat line. A third,
// hostile, client joins beside it under the host's name and forges chat calls. Later the first
// player taps the start button: all load the game level and quit. Every step is played by the
// input files (taps and keys at frames, the players paced at 30 frames a second), and the logs are
// checked; the server's last frame is compared with its golden image.
#include "Tests/Support/FreeUdpPort.h"
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/MasterServerThread.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PngFile.h"
#include "Tests/Support/ProgramRun.h"
#include "Tests/Support/PrivateDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const int kPlayerTimeLimitSeconds = 150;
// The game type the lobby registers under and the browser asks for (LobbyHostBrowser.BrowserGameType).
const char* const kGameType = "TalmarLobby";
const char* const kChatLine = "hello lobby";
// No connection tester answers in the tests: the lobby's connection test ends in its failure text
// (NatTester.ErrorText), which is logged on purpose.
const char* const kConnectionTestFailed = "The connection test failed";
// The outside services' hosts of a lone player's run: this machine, where none answers. Unset, the
// engine logs that it cannot resolve them; a connection test without its tester's address ends at
// once with that error.
const char* const kTesterHere = "TALMAR_CONNECTION_TESTER_HOST=127.0.0.1";
const char* const kMasterServerHere = "TALMAR_MASTER_SERVER_HOST=127.0.0.1";
const char* const kNoTesterAddress = "Cannot resolve connection tester address";
// The server's run: its start tap is at frame 750 (server-input.txt), the game level a few frames on.
const int kServerFrames = 900;

struct Session
{
    ProgramRun server;
    ProgramRun client;
    ProgramRun hostile;
    PngFile lastFrame;
};

Session RunSession()
{
    Session session;
    const fs::path folder = fs::temp_directory_path() / ("lobby-session-" + std::to_string(getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string shot = (folder / "server.png").string();
    const std::string gamePort = std::to_string(FreeUdpPort());
    {
        MasterServerThread master(kGameType);
        if (master.GetPort() == 0)
            return session;
        const std::string masterPort = std::to_string(master.GetPort());
        // Each side keeps its preferences in a folder of its own. The connection tester's host is
        // this machine, where none answers.
        auto environment = [&](const std::string& role) {
            return std::vector<std::string>{"TALMAR_SESSION_PORT=" + gamePort, "TALMAR_SESSION_MASTER_PORT=" + masterPort,
                                            "TALMAR_SESSION_ROLE=" + role, "XDG_DATA_HOME=" + (folder / role).string(),
                                            kTesterHere};
        };
        auto player = [&](const std::string& role) {
            std::vector<std::string> arguments = {TALMAR_PLAYER_PROGRAM, "--headless", "--frame-time", "0.0333333",
                                                  "--input", std::string(TALMAR_LOBBY_SESSION_INPUT) + "/" + role + "-input.txt"};
            // A script's quit skips the screenshot: the server runs to its frame limit instead.
            if (role == "server")
                arguments.insert(arguments.end(), {"--frames", std::to_string(kServerFrames), "--screenshot", shot});
            arguments.push_back(TALMAR_LOBBY_SESSION_BUNDLE);
            return arguments;
        };
        std::thread serverThread(
            [&] { session.server = RunProgram(player("server"), environment("server"), kPlayerTimeLimitSeconds); });
        if (master.WaitForHost(kPlayerTimeLimitSeconds))
        {
            std::thread hostileThread(
                [&] { session.hostile = RunProgram(player("hostile"), environment("hostile"), kPlayerTimeLimitSeconds); });
            session.client = RunProgram(player("client"), environment("client"), kPlayerTimeLimitSeconds);
            hostileThread.join();
        }
        serverThread.join();
    }
    if (session.server.status == 0)
        session.lastFrame = ReadPngFile(shot);
    fs::remove_all(folder);
    return session;
}

bool Logged(const ProgramRun& run, const std::string& message)
{
    return run.output.find(message) != std::string::npos;
}

class LobbySession : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(fs::exists(fs::path(TALMAR_LOBBY_SESSION_BUNDLE) / "Data" / "mainData"))
            << "build the LobbySessionBundle target first";
        s_Session = RunSession();
    }
    static Session s_Session;
};
Session LobbySession::s_Session;
} // namespace

TEST_F(LobbySession, QuickJoinFindsTheHostBothListsHoldBothNamesAndTheChatLineReachesTheServer)
{
    ASSERT_FALSE(s_Session.server.lines.empty()) << "the master server could not start";
    for (const ProgramRun* run : {&s_Session.server, &s_Session.client})
    {
        EXPECT_FALSE(run->timedOut) << run->output;
        EXPECT_EQ(run->status, 0) << run->output;
        EXPECT_FALSE(Logged(*run, "session error: ")) << run->output;
        ExpectNoErrorLines(*run, {kConnectionTestFailed});
        EXPECT_TRUE(Logged(*run, "Lobby player added: Ann")) << run->output;
        EXPECT_TRUE(Logged(*run, "Lobby player added: Bob")) << run->output;
    }
    EXPECT_TRUE(Logged(s_Session.client, "Quick join connects to Ann at ")) << s_Session.client.output;
    EXPECT_TRUE(Logged(s_Session.client, "Quick join connected after ")) << s_Session.client.output;
    EXPECT_TRUE(Logged(s_Session.server, "chat: Bob joined the lobby")) << s_Session.server.output;
    EXPECT_TRUE(Logged(s_Session.server, std::string("chat: Bob: ") + kChatLine)) << s_Session.server.output;
}

// A control character of a chat name or line reaching a log line: C0 and C1 controls, and the
// Unicode line and paragraph separators (UTF-8 E2 80 A8 and E2 80 A9).
bool HasControlCharacter(const std::string& line)
{
    for (size_t i = 0; i < line.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        const unsigned char next = i + 1 < line.size() ? static_cast<unsigned char>(line[i + 1]) : 0;
        const unsigned char last = i + 2 < line.size() ? static_cast<unsigned char>(line[i + 2]) : 0;
        if (c < 0x20 || c == 0x7F || (c == 0xC2 && next >= 0x80 && next < 0xA0) ||
            (c == 0xE2 && next == 0x80 && (last == 0xA8 || last == 0xA9)))
            return true;
    }
    return false;
}

// The hostile client joined under the host's name and, once connected, called the chat's remote
// operations itself: lines naming the host, the other client and no one (a system line), to every
// kind of recipient, a second registration, and a line of its own holding line breaks, a bell, an
// escape sequence and a line separator. Each peer shows every line the hostile client sent under
// the numbered name the server gave it (the name a line names is never taken), its own line
// without its control characters, and no log line of any player holds a control character or
// starts with the forged text.
TEST_F(LobbySession, AHostileClientCannotPostUnderAnotherNameNorPutControlCharactersInALineOrALog)
{
    const ProgramRun& hostile = s_Session.hostile;
    ASSERT_TRUE(Logged(hostile, "hostile: forging")) << hostile.output;
    EXPECT_EQ(hostile.status, 0) << hostile.output;
    EXPECT_FALSE(Logged(hostile, "session error: ")) << hostile.output;
    EXPECT_TRUE(Logged(s_Session.server, "chat: Ann (2) joined the lobby")) << s_Session.server.output;
    for (const ProgramRun* run : {&s_Session.server, &s_Session.client})
    {
        EXPECT_EQ(MessagesStartingWith(*run, "chat: Ann (2): hiplay level Menu[2Jx").size(), 1u) << run->output;
        for (const std::string& line : MessagesStartingWith(*run, "chat: "))
        {
            if (line.find("I am") != std::string::npos || line.find("a system line") != std::string::npos)
            {
                EXPECT_EQ(line.rfind("chat: Ann (2): ", 0), 0u) << "a forged line under another name: " << line;
            }
            EXPECT_NE(line.rfind("chat: Ann: ", 0), 0u) << "a line under the host's name, which the host never said: " << line;
            if (line.rfind("chat: Bob: ", 0) == 0)
            {
                EXPECT_EQ(line, std::string("chat: Bob: ") + kChatLine) << "a line under Bob's name, which Bob never said";
            }
        }
    }
    for (const ProgramRun* run : {&s_Session.server, &s_Session.client, &s_Session.hostile})
        for (const std::string& line : run->lines)
        {
            EXPECT_FALSE(HasControlCharacter(line)) << "a control character in the log line: " << line;
            EXPECT_NE(line.rfind("play level", 0), 0u) << "a forged log line: " << line;
        }
}

TEST_F(LobbySession, AfterTheStartButtonEveryPlayerLoadsTheGameLevelOnce)
{
    for (const char* side : {"server", "client", "hostile"})
    {
        const ProgramRun& run = std::string(side) == "server" ? s_Session.server
                                : std::string(side) == "client" ? s_Session.client
                                                                : s_Session.hostile;
        EXPECT_EQ(MessagesStartingWith(run, std::string(side) + ": game level loaded").size(), 1u) << run.output;
    }
    const PngFile& png = s_Session.lastFrame;
    ASSERT_TRUE(png.ok) << "server status " << s_Session.server.status << "\n" << s_Session.server.output;
    const GoldenImage seen = GoldenFromRgb(png.width, png.height, png.rgb);
    GoldenTolerance tolerance;
    tolerance.perChannel = 24;
    tolerance.outliers = png.width * png.height / 500;
    EXPECT_TRUE(MatchesGolden(seen, GoldenPath("Tests/LobbySession/Golden", "ServerLastFrame"), tolerance));
}

// The game's own bundle holds the lobby as a level of its own, which loads by name (the arena does
// not link to it; the play log's start setting loads it here).
TEST(GameBundleLobby, TheLobbyLevelLoadsByName)
{
    const fs::path bundle = fs::path(TALMAR_GAME_BUNDLE_DATA).parent_path();
    const fs::path prefs = fs::temp_directory_path() / ("lobby-level-" + std::to_string(getpid()));
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frames", "20", bundle.string()},
                                      {"TALMAR_START_LEVEL=Lobby", "XDG_DATA_HOME=" + prefs.string(), kTesterHere, kMasterServerHere},
                                      kPlayerTimeLimitSeconds);
    fs::remove_all(prefs);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(Logged(run, "Network event logger ready")) << run.output;
    EXPECT_FALSE(Logged(run, "couldn't be loaded")) << run.output;
    ExpectNoErrorLines(run, {kConnectionTestFailed});
}

// The game bundle's lobby level played for 90 frames by the scripted input file of that name, with
// fresh preferences of its own.
ProgramRun PlayGameLobby(const std::string& input)
{
    const fs::path bundle = fs::path(TALMAR_GAME_BUNDLE_DATA).parent_path();
    const fs::path prefs = fs::temp_directory_path() / ("lobby-" + input + "-" + std::to_string(getpid()));
    fs::remove_all(prefs);
    ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333333", "--frames",
                                 "90", "--input", std::string(TALMAR_LOBBY_SESSION_INPUT) + "/" + input, bundle.string()},
                                {"TALMAR_START_LEVEL=Lobby", "XDG_DATA_HOME=" + prefs.string(), kMasterServerHere},
                                kPlayerTimeLimitSeconds);
    fs::remove_all(prefs);
    return run;
}

// One player hosts, leaves by the server panel's leave button and hosts again: the button led back to
// the main menu with the server shut down. The lobby's connection test ran to its end: without the
// tester's address it ends at once.
TEST(GameBundleLobby, TheServerPanelsLeaveButtonLeadsBackToTheMainMenu)
{
    const ProgramRun run = PlayGameLobby("leave-input.txt");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "Lobby player added: Ann").size(), 2u) << "hosted twice\n" << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "Connection test: ").size(), 2u) << "the test's two summary lines\n" << run.output;
    ExpectNoErrorLines(run, {kConnectionTestFailed, kNoTesterAddress});
}

// One player opens the host list, goes back by its Back button and hosts a game from the main menu:
// the host list led back to the main menu (before, only a connection left it).
TEST(GameBundleLobby, TheHostListsBackButtonLeadsBackToTheMainMenu)
{
    const ProgramRun run = PlayGameLobby("browse-back-input.txt");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "Lobby player added: Ann").size(), 1u) << "hosted from the main menu\n" << run.output;
    ExpectNoErrorLines(run, {kConnectionTestFailed, kNoTesterAddress});
}
