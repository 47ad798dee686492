// Network views in two processes over real ENet through a relay that drops and reorders datagrams:
// a client instantiates a prefab and moves its copy; once the loss stops, the server's copy holds
// the client's end point; destroying the client's player objects removes both copies.
#include "Tests/Support/FreeUdpPort.h"
#include "Tests/Support/ProgramRun.h"
#include "Tests/Support/UdpRelay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>

namespace
{
std::string Program()
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    return std::string(binary ? binary : ".") + "/Tests/Runtime/Network/NetworkViewProcess";
}

TEST(NetworkViewProcessTest, AnInstantiatedCopyFollowsItsOwnerThroughALossyRelayAndIsDestroyedWithIt)
{
    const unsigned short port = FreeUdpPort();
    ASSERT_NE(port, 0);
    UdpRelay::Conditions conditions;
    conditions.seed = 71;
    conditions.loss = 0.25;
    conditions.reordering = 0.3;
    UdpRelay relay(port, conditions);
    ASSERT_NE(relay.GetPort(), 0);
    ProgramRun server, client;
    std::thread serverThread(
        [&] {
            server = RunProgram({Program(), "server", std::to_string(port)}, {}, 60);
        });
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // the server's port opens
    std::thread lossEnds(
        [&]
        {
            std::this_thread::sleep_for(std::chrono::seconds(6));
            relay.StopLoss();
        });
    client = RunProgram({Program(), "client", "127.0.0.1", std::to_string(relay.GetPort())}, {}, 60);
    lossEnds.join();
    serverThread.join();
    EXPECT_EQ(client.status, 0) << client.output;
    // The server's failures show the client's side too: what the client did, and when, tells a
    // message that never arrived from one that was never sent.
    const std::string both = "server:\n" + server.output + "client:\n" + client.output;
    EXPECT_EQ(server.status, 0) << both;
    EXPECT_NE(client.output.find("client: ok"), std::string::npos) << client.output;
    EXPECT_NE(server.output.find("server: the copy matches the end point"), std::string::npos) << both;
    EXPECT_NE(server.output.find("server: the copy was destroyed"), std::string::npos) << both;
    EXPECT_NE(server.output.find("server: ok"), std::string::npos) << both;
    EXPECT_GT(relay.GetDropped(), 0u);
}
} // namespace
