// Peers in two processes over real ENet on 127.0.0.1, directly and through a relay that drops a
// fifth of the datagrams and reorders others: the handshake, ordered and sequenced delivery, stamps
// on the receiver's clock and round trips, as both programs report them, plain and sealed.
#include "Tests/Support/FreeUdpPort.h"
#include "Tests/Support/ProgramRun.h"
#include "Tests/Support/UdpRelay.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace
{
std::string Program()
{
    const char* binary = std::getenv("TALMAR_BINARY_DIR");
    return std::string(binary ? binary : ".") + "/Tests/Platform/Net/NetPeerProcess";
}

void ExpectBothOk(const ProgramRun& server, const ProgramRun& client)
{
    EXPECT_EQ(server.status, 0) << server.output;
    EXPECT_EQ(client.status, 0) << client.output;
    EXPECT_NE(server.output.find("server: client connected from 127.0.0.1:"), std::string::npos)
        << server.output;
    EXPECT_NE(server.output.find("server: received 200 client messages in order"), std::string::npos)
        << server.output;
    EXPECT_NE(server.output.find("server: ok"), std::string::npos) << server.output;
    EXPECT_NE(client.output.find("client: 200 ordered in order"), std::string::npos) << client.output;
    EXPECT_NE(client.output.find("client: ok"), std::string::npos) << client.output;
    EXPECT_EQ(server.output.find("FAIL"), std::string::npos);
    EXPECT_EQ(client.output.find("FAIL"), std::string::npos);
}

void RunPair(unsigned short serverPort, unsigned short clientTarget, ProgramRun& server, ProgramRun& client,
             bool sealed = false)
{
    std::vector<std::string> serverArguments{Program(), "server", std::to_string(serverPort), "200"};
    if (sealed)
        serverArguments.push_back("sealed");
    // The client starts once the server says its port is open (or the server has ended).
    std::mutex mutex;
    std::condition_variable changed;
    bool listening = false;
    auto tell = [&] {
        std::lock_guard<std::mutex> lock(mutex);
        listening = true;
        changed.notify_all();
    };
    std::thread serverThread([&] {
        server = RunProgram(serverArguments, {}, 60, [&](pid_t, const std::string& line) {
            if (line.find("server: listening on ") != std::string::npos)
                tell();
        });
        tell();
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return listening; });
    }
    client = RunProgram({Program(), "client", "127.0.0.1", std::to_string(clientTarget), "200"}, {}, 60);
    serverThread.join();
}

TEST(NetPeerProcessTest, TwoProcessesTalkDirectly)
{
    const unsigned short port = FreeUdpPort();
    ASSERT_NE(port, 0);
    ProgramRun server, client;
    RunPair(port, port, server, client);
    ExpectBothOk(server, client);
}

// Both programs through a relay that drops a fifth of the datagrams and holds back others.
void RunThroughLossyRelay(unsigned seed, bool sealed)
{
    const unsigned short port = FreeUdpPort();
    ASSERT_NE(port, 0);
    UdpRelay::Conditions conditions;
    conditions.seed = seed;
    conditions.loss = 0.2;
    conditions.reordering = 0.3;
    UdpRelay relay(port, conditions);
    ASSERT_NE(relay.GetPort(), 0);
    ProgramRun server, client;
    RunPair(port, relay.GetPort(), server, client, sealed);
    ExpectBothOk(server, client);
    EXPECT_GT(relay.GetDropped(), 0u);
    EXPECT_EQ(server.output.find(", sealed") != std::string::npos, sealed) << server.output;
    EXPECT_EQ(client.output.find(", sealed") != std::string::npos, sealed) << client.output;
}

TEST(NetPeerProcessTest, TwoProcessesTalkThroughALossyReorderingRelay)
{
    RunThroughLossyRelay(53, false);
}

TEST(NetPeerProcessTest, SealedProcessesTalkThroughALossyReorderingRelay)
{
    // Losses and late datagrams are no seal failures: every message arrives as in the plain run.
    RunThroughLossyRelay(59, true);
}
} // namespace
