// Two headless players on 127.0.0.1 with the master server: the server registers; the client finds
// it in the host list, connects, network-instantiates a prefab and moves it until the server's copy
// stands where the client put it; an RPC goes to the server and its answer back to the sender; the
// client quits and the server, seeing it leave, quits too. Nothing waits a fixed time: the master
// server runs in the test's process on a free port before the players start, the client asks for
// the host list until the server is in it, and each program has a generous time limit.
#include "Tests/Support/FreeUdpPort.h"
#include "Tests/Support/MasterServerThread.h"
#include "Tests/Support/PlayerLogChecks.h"
#include "Tests/Support/ProgramRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const int kPlayerTimeLimitSeconds = 120;
// The game type the bundle's server registers under (SessionStarter.GameType).
const char* const kGameType = "TalmarSessionTest";

struct Session
{
    ProgramRun server;
    ProgramRun client;
};

Session RunSession()
{
    Session session;
    const std::string gamePort = std::to_string(FreeUdpPort());
    std::string masterPort;
    {
        MasterServerThread master(kGameType);
        if (master.GetPort() == 0)
            return session;
        masterPort = std::to_string(master.GetPort());
        auto environment = [&](const char* role) {
            return std::vector<std::string>{"TALMAR_SESSION_PORT=" + gamePort, "TALMAR_SESSION_MASTER_PORT=" + masterPort,
                                            std::string("TALMAR_SESSION_ROLE=") + role};
        };
        const std::vector<std::string> player = {TALMAR_PLAYER_PROGRAM, "--headless", TALMAR_NETWORK_SESSION_BUNDLE};
        std::thread serverThread([&] { session.server = RunProgram(player, environment("server"), kPlayerTimeLimitSeconds); });
        // A query before the server's row exists is answered "unknown game type", an error: the
        // client starts once the master server holds the row.
        if (master.WaitForHost(kPlayerTimeLimitSeconds))
            session.client = RunProgram(player, environment("client"), kPlayerTimeLimitSeconds);
        serverThread.join();
    }
    return session;
}

// The side's messages in the order logged (without the log's source position).
std::vector<std::string> Steps(const ProgramRun& run, const std::string& side)
{
    return MessagesStartingWith(run, side + ": ");
}

bool HasStep(const std::vector<std::string>& steps, const std::string& step)
{
    return std::find(steps.begin(), steps.end(), step) != steps.end();
}

size_t IndexOf(const std::vector<std::string>& steps, const std::string& step)
{
    return static_cast<size_t>(std::find(steps.begin(), steps.end(), step) - steps.begin());
}

class NetworkSession : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(fs::exists(fs::path(TALMAR_NETWORK_SESSION_BUNDLE) / "Data" / "mainData"))
            << "build the NetworkSessionBundle target first";
        s_Session = RunSession();
    }
    static Session s_Session;
};
Session NetworkSession::s_Session;
} // namespace

TEST_F(NetworkSession, BothPlayersEndOnTheirOwnWithStatusZeroAndNoError)
{
    const Session& s = s_Session;
    ASSERT_FALSE(s.server.lines.empty()) << "the master server could not start";
    for (const ProgramRun* run : {&s.server, &s.client})
    {
        EXPECT_FALSE(run->timedOut) << run->output;
        EXPECT_EQ(run->status, 0) << run->output;
        EXPECT_EQ(run->output.find("session error: "), std::string::npos) << run->output;
        ExpectNoErrorLines(*run);
    }
}

TEST_F(NetworkSession, TheClientFindsTheRegisteredServerAndConnects)
{
    const std::vector<std::string> server = Steps(s_Session.server, "server"), client = Steps(s_Session.client, "client");
    EXPECT_TRUE(HasStep(server, "server: InitializeServer gave NoError")) << s_Session.server.output;
    EXPECT_TRUE(HasStep(server, "server: initialized as player 0")) << s_Session.server.output;
    EXPECT_TRUE(HasStep(server, "server: registered with the master server")) << s_Session.server.output;
    const std::string found = "client: found 'Two players' at ";
    EXPECT_TRUE(std::any_of(client.begin(), client.end(), [&](const std::string& s) { return s.rfind(found, 0) == 0; }))
        << s_Session.client.output;
    EXPECT_TRUE(HasStep(client, "client: Connect gave NoError")) << s_Session.client.output;
    EXPECT_TRUE(HasStep(client, "client: connected as player 1")) << s_Session.client.output;
    EXPECT_TRUE(HasStep(server, "server: player 1 connected")) << s_Session.server.output;
}

TEST_F(NetworkSession, TheServersCopyOfTheInstantiatedPrefabReachesWhereTheClientMovedIt)
{
    const std::vector<std::string> server = Steps(s_Session.server, "server"), client = Steps(s_Session.client, "client");
    EXPECT_TRUE(HasStep(client, "client: instantiated Mover")) << s_Session.client.output;
    EXPECT_TRUE(HasStep(server, "server: Mover(Clone) instantiated by player 1")) << s_Session.server.output;
    EXPECT_TRUE(HasStep(server, "server: the copy reached (3, 4, 5)")) << s_Session.server.output;
    EXPECT_TRUE(HasStep(client, "client: the server's copy reached (3, 4, 5)")) << s_Session.client.output;
}

TEST_F(NetworkSession, AnRPCGoesToTheServerAndItsAnswerBackToTheSender)
{
    const std::vector<std::string> server = Steps(s_Session.server, "server"), client = Steps(s_Session.client, "client");
    EXPECT_TRUE(HasStep(client, "client: moved to (3, 4, 5) and asks 41")) << s_Session.client.output;
    EXPECT_TRUE(HasStep(server, "server: asked 41 by player 1")) << s_Session.server.output;
    EXPECT_TRUE(HasStep(client, "client: answered 42")) << s_Session.client.output;
    EXPECT_LT(IndexOf(client, "client: moved to (3, 4, 5) and asks 41"), IndexOf(client, "client: answered 42"));
}

TEST_F(NetworkSession, TheServerSeesTheClientLeaveAndQuits)
{
    const std::vector<std::string> server = Steps(s_Session.server, "server"), client = Steps(s_Session.client, "client");
    EXPECT_TRUE(HasStep(client, "client: quits")) << s_Session.client.output;
    EXPECT_TRUE(HasStep(server, "server: player 1 disconnected")) << s_Session.server.output;
    EXPECT_TRUE(HasStep(server, "server: quits")) << s_Session.server.output;
    EXPECT_LT(IndexOf(server, "server: player 1 connected"), IndexOf(server, "server: player 1 disconnected"));
}
