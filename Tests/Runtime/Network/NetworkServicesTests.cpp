// NAT punch-through through a facilitator, a relayed session through the proxy and the connection
// tester's results, each with its service in this process, over real sockets on 127.0.0.1.
#include "Platform/Net/BitStream.h"
#include "Platform/Net/NatPunchthroughClient.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Network/NetworkServicesTestSupport.h"
#include "Tests/Support/ProgramRun.h"
#include "Tools/NetServices/ConnectionTesterService.h"
#include "Tools/NetServices/FacilitatorService.h"
#include "Tools/NetServices/ProxyService.h"

#include <cstdlib>

namespace
{
// One entry per call received, in order of arrival. Server and client register the same function,
// so the position in this list tells which side's call it was.
std::vector<std::string> gRelayedCalls;

void RelayedCall(RPCParameters* parameters)
{
    gRelayedCalls.push_back(parameters->sender.ToString());
}

} // namespace

// ---- NAT punch-through ----

TEST_F(NetworkServicesTest, AClientPunchesThroughToAServerViaTheFacilitator)
{
    FacilitatorService facilitator;
    // Port 0 lets the system pick a free port, which keeps parallel runs from colliding. The real
    // number is read back with GetPort() once the service has started.
    ASSERT_TRUE(facilitator.Start(0));
    AddService(facilitator);
    NetworkManager& server = MakeManager("server");
    NetworkManager& client = MakeManager("client");
    server.SetDebugLevel(1);
    client.SetDebugLevel(1);
    server.SetFacilitatorAddress(Local(facilitator.GetPort()));
    client.SetFacilitatorAddress(Local(facilitator.GetPort()));
    LogCapture log;
    ASSERT_EQ(As("server", [&] { return server.InitializeServer(4, 0, true); }), 0);
    // The server has to be known at the facilitator before the client asks for its GUID. Asking
    // for a GUID that is not connected there fails with 69, as the next test shows.
    ASSERT_TRUE(WaitFor([&] { return log.Contains("Connected to facilitator at 127.0.0.1:"); }));

    // The client is given only the GUID, no address. The server's address has to come out of the
    // punch-through.
    ASSERT_EQ(As("client", [&] { return client.ConnectToGuid(server.GetPeer().GetMyGUID(), 0, ""); }), 0);
    EXPECT_TRUE(log.Contains("Sent connect request to facilitator at 127.0.0.1:"));
    // The two sides learn of the connection separately and possibly in different rounds, so both
    // messages are awaited before the results are checked.
    ASSERT_TRUE(WaitFor([&] { return Saw("client OnConnectedToServer") && Saw("server OnPlayerConnected 1"); }));
    EXPECT_TRUE(log.Contains("Doing NAT punch through to " + server.GetPeer().GetMyGUID().ToString()));
    // Everything runs on the loopback with no translation in between, so the punched address
    // carries the server's own port.
    EXPECT_TRUE(log.Contains("Successfully performed NAT punchthrough to 127.0.0.1:" + std::to_string(server.GetInternalPort())));
    EXPECT_TRUE(log.Contains("Successfully accepted NAT punchthrough connection from 127.0.0.1:"));
    EXPECT_EQ(client.GetPlayerID(), 1);
    EXPECT_FALSE(Saw("client OnFailedToConnect 73"));
}

TEST_F(NetworkServicesTest, FailedPunchThroughsReachTheInitiatorsScriptsAndOnlyTheServersLog)
{
    FacilitatorService facilitator;
    ASSERT_TRUE(facilitator.Start(0));
    AddService(facilitator);
    // A peer at the facilitator without the punch-through plug-in answers no punches.
    NetPeer mute(CreateNetTransport());
    // A bare peer instead of a NetworkManager, so nothing on this side reacts to a punch request.
    ASSERT_TRUE(mute.Startup(2, 1, 0, 0));
    ASSERT_TRUE(mute.Connect("127.0.0.1", facilitator.GetPort(), nullptr, 0));
    ASSERT_TRUE(WaitFor([&] {
        // Round() does not know this peer, so the condition itself has to drain its incoming
        // packets. The later waits that involve it do the same.
        while (mute.Receive())
            ;
        return mute.IsConnected(Local(facilitator.GetPort()));
    }));

    NetworkManager& client = MakeManager("client");
    client.SetFacilitatorAddress(Local(facilitator.GetPort()));
    // Brings the failure well inside WaitFor()'s default of 60 seconds.
    client.GetNatPunchthrough().SetTimeLimitMs(1500);
    LogCapture log;
    // The target is connected to the facilitator, so the attempt gets as far as punching and fails
    // there with 73, not with the 69 of an unknown target.
    ASSERT_EQ(As("client", [&] { return client.ConnectToGuid(mute.GetMyGUID(), 0, ""); }), 0);
    ASSERT_TRUE(WaitFor([&] { return Saw("client OnFailedToConnect 73"); }));
    EXPECT_TRUE(log.Contains("Initiating NAT punchthrough attempt to target " + mute.GetMyGUID().ToString() + " failed"));

    // A GUID nobody at the facilitator has: 69.
    NetGUID nobody;
    nobody.g = 12345;
    // The same client is used again, which also shows that a failed attempt does not keep it from
    // starting another.
    ASSERT_EQ(As("client", [&] { return client.ConnectToGuid(nobody, 0, ""); }), 0);
    ASSERT_TRUE(WaitFor([&] { return Saw("client OnFailedToConnect 69"); }));
    EXPECT_TRUE(log.Contains("NAT target 12345 not connected to NAT facilitator 127.0.0.1:"));

    // The receiving side: a server asked to punch to the mute peer only logs.
    NetworkManager& server = MakeManager("server");
    server.SetFacilitatorAddress(Local(facilitator.GetPort()));
    server.GetNatPunchthrough().SetTimeLimitMs(1500);
    ASSERT_EQ(As("server", [&] { return server.InitializeServer(4, 0, true); }), 0);
    // As for the mute peer, the facilitator can only bring in a server that is already connected
    // to it.
    ASSERT_TRUE(WaitFor([&] { return server.GetPeer().IsConnected(Local(facilitator.GetPort())); }));
    BitStream request;
    // The mute peer has no plug-in to make the request, so it is written by hand: the message ID
    // in one byte, then the GUID of the target. Since the mute peer asks, the server becomes the
    // receiving side.
    request.Write(static_cast<std::uint8_t>(kNetNatOpenRequest));
    request.Write(server.GetPeer().GetMyGUID().g);
    ASSERT_TRUE(mute.Send(request, kHighPriority, kReliableOrdered, 0, Local(facilitator.GetPort()), false));
    ASSERT_TRUE(WaitFor([&] {
        while (mute.Receive())
            ;
        return log.Contains("Receiving NAT punchthrough attempt from target " + mute.GetMyGUID().ToString() + " failed");
    }));
    // The awaited log line marks the end of the attempt, so the message is missing because it was
    // not raised, not because the check came early.
    EXPECT_FALSE(Saw("server OnFailedToConnect 73"));
}

// ---- The relay proxy ----

TEST_F(NetworkServicesTest, AClientReachesAServerThroughTheProxyWithStateAndCallsRelayedBothWays)
{
    ProxyService proxy;
    ASSERT_TRUE(proxy.Start(0));
    // The first port to hand out and how many there are. The only server here gets the first one,
    // 41000, and the checks below rely on that.
    proxy.SetRelayPorts(41000, 4);
    AddService(proxy);
    NetworkManager& server = MakeManager("server");
    NetworkManager& client = MakeManager("client");
    server.SetDebugLevel(2);
    client.SetDebugLevel(2);
    for (NetworkManager* manager : {&server, &client})
    {
        manager->SetUseProxy(true);
        manager->SetProxyAddress(Local(proxy.GetPort()));
        manager->SetProxyPassword("relay-secret");
    }
    LogCapture log;
    ASSERT_EQ(As("server", [&] { return server.InitializeServer(4, 0, false); }), 0);
    // Initialization has returned 0, but the message is held back while the proxy is asked for a
    // port. It then arrives with -2 instead of the plain 0.
    EXPECT_FALSE(Saw("server OnServerInitialized 0"));
    ASSERT_TRUE(WaitFor([&] { return Saw("server OnServerInitialized -2"); }));
    EXPECT_EQ(server.GetRelayPort(), 41000);
    // The -2 from the message also works as a player ID: looked up that way, it yields the relay's
    // address and port.
    EXPECT_EQ(server.GetPlayerPort(-2), 41000);
    EXPECT_EQ(server.GetPlayerIPAddress(-2), "127.0.0.1");
    EXPECT_TRUE(log.Contains("Successfully initialized relay service from proxy server. Using port 41000."));

    // The client connects to the relay port at the proxy, not to the server's own port. The
    // password serves the log search further down.
    ASSERT_EQ(As("client", [&] { return client.ConnectToSingleIP("127.0.0.1", 41000, 0, "game-secret"); }), 0);
    ASSERT_TRUE(WaitFor([&] { return Saw("client OnConnectedToServer") && Saw("server OnPlayerConnected 1"); }));
    EXPECT_TRUE(log.Contains("Sending init req. to 127.0.0.1:41000, relayed through proxy"));
    EXPECT_TRUE(log.Contains("Registering new proxied client 127.0.0.1:" + std::to_string(client.GetInternalPort())));
    const std::vector<PlayerTableEntry> players = server.GetPlayerTable();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_TRUE(players[0].relayed);
    // The table holds the client's own port rather than the proxy's, so relayed players can still
    // be told apart by address.
    EXPECT_EQ(players[0].address.port, client.GetInternalPort());

    // A call each way: 133 from the client, 134 from the server.
    gRelayedCalls.clear();
    server.RegisterRPC("RelayedCall", &RelayedCall);
    client.RegisterRPC("RelayedCall", &RelayedCall);
    BitStream payload;
    payload.Write(UInt32(7));
    BitStream header;
    // The header goes in front of the call and marks it for forwarding. The call itself is sent to
    // the proxy's port, because the client's session runs through the proxy.
    WriteRelayToServerHeader(header);
    const NetTime now = client.GetPeer().GetTime();
    ASSERT_TRUE(client.GetPeer().RPC("RelayedCall", &payload, kHighPriority, kReliableOrdered, 0, Local(proxy.GetPort()), false,
                                     &now, &header));
    // Waiting for the first call before sending the second fixes the order: index 0 is the
    // client's call, index 1 the server's.
    ASSERT_TRUE(WaitFor([&] { return gRelayedCalls.size() == 1; }));
    EXPECT_EQ(gRelayedCalls[0], "127.0.0.1:" + std::to_string(client.GetInternalPort())); // the caller is the client itself
    // The server names the player by ID and leaves the route to the manager. The same payload is
    // reused, as RelayedCall() looks only at the sender.
    server.RelayRPCToPlayer("RelayedCall", payload, 1);
    ASSERT_TRUE(WaitFor([&] { return gRelayedCalls.size() == 2; }));
    EXPECT_EQ(gRelayedCalls[1], "127.0.0.1:" + std::to_string(proxy.GetPort())); // it came from the proxy

    // No log holds either password.
    for (const std::string& line : log.Messages())
    {
        EXPECT_EQ(line.find("relay-secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("game-secret"), std::string::npos) << line;
    }
    // Both passwords end in "secret", so one search of the proxy's log covers the two of them.
    for (const std::string& line : proxy.GetLog())
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;

    As("client", [&] { client.Disconnect(200, true); });
    // The server hears of the departure through the proxy, yet reports it under the ID the player
    // was given on joining.
    ASSERT_TRUE(WaitFor([&] { return Saw("server OnPlayerDisconnected 1"); }));
    EXPECT_TRUE(log.Contains("A proxied client has disconnected from this server. Player ID 1"));
}

TEST_F(NetworkServicesTest, AProxyWithoutPortsAndRelayedMessagesFromOthersAreHandled)
{
    ProxyService proxy;
    ASSERT_TRUE(proxy.Start(0));
    // A count of zero leaves the proxy running and answering but with no port to give, which
    // reaches the scripts as -1.
    proxy.SetRelayPorts(41000, 0);
    AddService(proxy);
    NetworkManager& server = MakeManager("server");
    server.SetUseProxy(true);
    server.SetProxyAddress(Local(proxy.GetPort()));
    LogCapture log;
    ASSERT_EQ(As("server", [&] { return server.InitializeServer(4, 0, false); }), 0);
    ASSERT_TRUE(WaitFor([&] { return Saw("server OnServerInitialized -1"); }));
    EXPECT_TRUE(server.IsServer()); // it keeps running, without relay
    EXPECT_EQ(server.GetRelayPort(), 0);

    // A peer connected directly poses as the proxy with a relayed client init: refused.
    NetPeer poser(CreateNetTransport());
    ASSERT_TRUE(poser.Startup(2, 1, 0, 0));
    // Connects to the server's own port, bypassing the proxy. The server therefore sees a sender
    // that differs from the proxy address it was given.
    ASSERT_TRUE(poser.Connect("127.0.0.1", static_cast<unsigned short>(server.GetInternalPort()), nullptr, 0));
    ASSERT_TRUE(WaitFor([&] {
        while (poser.Receive())
            ;
        return poser.IsConnected(Local(static_cast<unsigned short>(server.GetInternalPort())));
    }));
    BitStream forged;
    // The header claims a client at port 999, and a regular init message follows. The content is
    // in the form a relayed init has, so the refusal rests on who sent it.
    WriteRelayedFromClientHeader(forged, Local(999));
    RelayedClientInitMessage init;
    init.Write(forged);
    ASSERT_TRUE(poser.Send(forged, kHighPriority, kReliableOrdered, 0, Local(static_cast<unsigned short>(server.GetInternalPort())), false));
    ASSERT_TRUE(WaitFor([&] {
        while (poser.Receive())
            ;
        return log.Contains("it is not this server's proxy");
    }));
    // The log line above shows that the message was handled, so an empty table is its outcome and
    // not an early look.
    EXPECT_TRUE(server.GetPlayerTable().empty());
    EXPECT_FALSE(Saw("server OnPlayerConnected 1"));
}

// ---- The connection tester ----

TEST_F(NetworkServicesTest, TheNatTestReportsTheTestersNatTypeAsItsCode)
{
    ConnectionTesterService tester;
    ASSERT_TRUE(tester.StartTester(0));
    AddService(tester);
    NetworkManager& manager = MakeManager("tester");
    manager.SetDebugLevel(1);
    LogCapture log;
    // Detected: on this machine the probe from the tester's second port gets through (type 1).
    manager.SetConnectionTesterAddress(Local(tester.GetPort()));
    // The call starts the test and answers -1 while it is running. The result arrives through
    // later rounds, which is why GetLastTestResult() is polled.
    EXPECT_EQ(manager.TestConnection(true, true), -1);
    ASSERT_TRUE(WaitFor([&] { return manager.GetLastTestResult() != -1; }));
    EXPECT_EQ(manager.GetLastTestResult(), 7);
    EXPECT_TRUE(log.Contains("Starting NAT connection test"));

    // The kit's types 1..4 and one it does not have.
    const std::pair<int, int> cases[] = {{1, 7}, {2, 8}, {3, 5}, {4, 6}, {9, -2}};
    for (const auto& [type, code] : cases)
    {
        // From here on the tester answers with the given type whatever its probe finds. Type 3,
        // for example, has to come out as code 5, and the unknown type 9 as -2.
        tester.SetAnsweredNatType(type);
        manager.SetConnectionTesterAddress(Local(tester.GetPort()));
        // Drops the lines of earlier cases, so the log check at the end of the loop concerns this
        // type alone.
        log.Clear();
        EXPECT_EQ(manager.TestConnection(true, true), -1);
        ASSERT_TRUE(WaitFor([&] { return manager.GetLastTestResult() != -1; })) << type;
        EXPECT_EQ(manager.GetLastTestResult(), code) << type;
        // Without the force argument a finished test is not started again and its code is returned
        // at once. The next pass has to force a new one.
        EXPECT_EQ(manager.TestConnection(true, false), code) << "kept until forced";
        // Comparing the two truths checks both directions: the line must appear for type 9 and
        // must be absent for types 1 to 4.
        EXPECT_EQ(log.Contains("Connection Tester returned invalid NAT type."), code == -2) << type;
    }
}

TEST_F(NetworkServicesTest, ThePublicAddressTestConnectsBackToAServerOrReportsNoServer)
{
    // Makes the machine count as having a public address, although the traffic stays on 127.0.0.1.
    // Declared first, it is in force until all the other locals are gone.
    LocalIPsScope publicMachine({"80.1.1.1"});
    ConnectionTesterService tester;
    ASSERT_TRUE(tester.StartTester(0));
    AddService(tester);

    // Not a server: -1 on the first call, 4 from the next frame on.
    NetworkManager& idle = MakeManager("idle");
    idle.SetConnectionTesterAddress(Local(tester.GetPort()));
    EXPECT_EQ(idle.TestConnection(false, false), -1);
    // One round is enough: with no server to connect back to, the outcome does not depend on an
    // answer from the tester.
    Round();
    EXPECT_EQ(idle.TestConnection(false, false), 4);

    // A server that can be reached: 2.
    NetworkManager& server = MakeManager("server");
    // The server has to be running before the test starts, otherwise the result would be the 4
    // seen above.
    ASSERT_EQ(As("server", [&] { return server.InitializeServer(4, 0, false); }), 0);
    server.SetConnectionTesterAddress(Local(tester.GetPort()));
    EXPECT_EQ(server.TestConnection(false, true), -1);
    ASSERT_TRUE(WaitFor([&] { return server.GetLastTestResult() != -1; }));
    EXPECT_EQ(server.GetLastTestResult(), 2);

    // A server that takes no connections: the tester cannot reach it, 3.
    NetworkManager& full = MakeManager("full");
    // With zero connections allowed the manager is a server all the same, so the test goes ahead
    // and ends in 3 rather than in 4.
    ASSERT_EQ(As("full", [&] { return full.InitializeServer(0, 0, false); }), 0);
    full.SetConnectionTesterAddress(Local(tester.GetPort()));
    EXPECT_EQ(full.TestConnection(false, true), -1);
    ASSERT_TRUE(WaitFor([&] { return full.GetLastTestResult() != -1; }));
    EXPECT_EQ(full.GetLastTestResult(), 3);
}

TEST_F(NetworkServicesTest, ASilentTesterTimesOutOnceAndThenReportsItsKeptStatus)
{
    ConnectionTesterService tester;
    ASSERT_TRUE(tester.StartTester(0));
    tester.SetSilent(true);
    AddService(tester);
    NetworkManager& manager = MakeManager("tester");
    manager.SetConnectionTesterAddress(Local(tester.GetPort()));
    LogCapture log;
    EXPECT_EQ(manager.TestConnection(true, true), -1);
    // The tester accepts the connection and then says nothing. Waiting for the connection first
    // makes sure that the timeout comes from the missing answer.
    ASSERT_TRUE(WaitFor([&] { return manager.GetConnectionTester()->GetPeer().IsConnected(Local(tester.GetPort())); }));
    Round();
    EXPECT_EQ(manager.GetLastTestResult(), -1);
    // Moves the managers' clock one second past the limit, so the timeout is reached without
    // really waiting for it.
    AdvanceClock(ConnectionTester::kTimeLimit + 1.0);
    // Rounds are run singly here because -2 is reported for one round only. The next one already
    // reads -1 again.
    Round();
    EXPECT_EQ(manager.GetLastTestResult(), -2);
    EXPECT_TRUE(log.Contains("Timeout during connection test"));
    Round();
    EXPECT_EQ(manager.GetLastTestResult(), -1); // once; the status itself was kept
    // The -1 alone looks the same as a test still running, so the mode is what proves that this
    // one is over.
    EXPECT_EQ(manager.GetConnectionTester()->GetMode(), ConnectionTester::kIdle);
}

// ---- The service programs ----

TEST(NetworkServicePrograms, EachServiceListensOnThePortItIsGivenAndRefusesBadOptions)
{
    // The build folder comes from the environment. Without it the programs are looked for below
    // the current directory.
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    const std::string folder = std::string(binary ? binary : ".") + "/Tools/NetServices/";
    for (const char* name : {"talmar-masterserver", "talmar-facilitator", "talmar-proxy", "talmar-conntester"})
    {
        // Port 0 avoids clashes with whatever is already listening, and the half second makes the
        // program end by itself with status 0.
        const ProgramRun run = RunProgram({folder + name, "--port", "0", "--seconds", "0.5"}, {}, 60);
        EXPECT_EQ(run.status, 0) << name << ": " << run.output;
        EXPECT_NE(run.output.find(std::string(name) + " listening on port "), std::string::npos) << run.output;
        // 70000 is above 65535, the highest port number. No running time is given, because the
        // program is expected to stop at its options with status 2.
        const ProgramRun bad = RunProgram({folder + name, "--port", "70000"}, {}, 60);
        EXPECT_EQ(bad.status, 2) << name << ": " << bad.output;
    }
}
