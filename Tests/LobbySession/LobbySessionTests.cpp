// The lobby in two headless players on 127.0.0.1 with the master server in the test's process, both
// on free ports. The first player accepts its stored name and taps the host command: it starts a
// server and registers it. The second, started once the master server holds that row, accepts its
// name and taps quick join, which finds the host and connects; it then types a chat line. Later the
// first player taps the start button: both load the game level and quit. Every step is played by
// the input files (taps and keys at frames, the players paced at 30 frames a second), and the logs
// are checked; the server's last frame is compared with its golden image.
#include "Tests/Support/FreeUdpPort.h"
#include "Tests/Support/GoldenImage.h"
#include "Tests/Support/MasterServerThread.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/PngFile.h"
#include "Tests/Support/ProgramRun.h"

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
            session.client = RunProgram(player("client"), environment("client"), kPlayerTimeLimitSeconds);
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

TEST_F(LobbySession, AfterTheStartButtonBothLoadTheGameLevelOnce)
{
    for (const char* side : {"server", "client"})
    {
        const ProgramRun& run = std::string(side) == "server" ? s_Session.server : s_Session.client;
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

// One player hosts, leaves by the server panel's leave button and hosts again: the button led back to
// the main menu with the server shut down. The lobby's connection test ran to its end: without the
// tester's address it ends at once.
TEST(GameBundleLobby, TheServerPanelsLeaveButtonLeadsBackToTheMainMenu)
{
    const fs::path bundle = fs::path(TALMAR_GAME_BUNDLE_DATA).parent_path();
    const fs::path prefs = fs::temp_directory_path() / ("lobby-leave-" + std::to_string(getpid()));
    fs::remove_all(prefs);
    const ProgramRun run = RunProgram({TALMAR_PLAYER_PROGRAM, "--headless", "--unpaced", "--frame-time", "0.0333333", "--frames",
                                       "90", "--input", std::string(TALMAR_LOBBY_SESSION_INPUT) + "/leave-input.txt",
                                       bundle.string()},
                                      {"TALMAR_START_LEVEL=Lobby", "XDG_DATA_HOME=" + prefs.string(), kMasterServerHere},
                                      kPlayerTimeLimitSeconds);
    fs::remove_all(prefs);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "Lobby player added: Ann").size(), 2u) << "hosted twice\n" << run.output;
    EXPECT_EQ(MessagesStartingWith(run, "Connection test: ").size(), 2u) << "the test's two summary lines\n" << run.output;
    ExpectNoErrorLines(run, {kConnectionTestFailed, kNoTesterAddress});
}
