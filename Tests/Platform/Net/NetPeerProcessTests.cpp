// Peers in two processes over real ENet on 127.0.0.1, directly and through a relay that drops a
// fifth of the datagrams and reorders others: the handshake, ordered and sequenced delivery, stamps
// on the receiver's clock and round trips, as both programs report them, plain and sealed.
#include "Tests/Support/ProgramRun.h"
#include "Tests/Support/UdpRelay.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <functional>
#include <memory>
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

// The server opens a port of the system's choosing and says which: a port found free here and
// handed to it could be taken meanwhile by a socket of a test running beside this one. The client
// starts once the server has said so (or has ended), towards the port `targetFor` answers for the
// server's.
void RunPair(ProgramRun& server, ProgramRun& client, bool sealed,
             const std::function<unsigned short(unsigned short)>& targetFor)
{
    std::vector<std::string> serverArguments{Program(), "server", "0", "200"};
    if (sealed)
        serverArguments.push_back("sealed");
    std::mutex mutex;
    std::condition_variable changed;
    bool told = false;
    unsigned short serverPort = 0;
    auto tell = [&](unsigned short port) {
        std::lock_guard<std::mutex> lock(mutex);
        if (told)
            return;
        told = true;
        serverPort = port;
        changed.notify_all();
    };
    std::thread serverThread([&] {
        const std::string listening = "server: listening on ";
        server = RunProgram(serverArguments, {}, 60, [&](pid_t, const std::string& line) {
            const size_t at = line.find(listening);
            if (at != std::string::npos)
                tell(static_cast<unsigned short>(std::atoi(line.c_str() + at + listening.size())));
        });
        tell(0);
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return told; });
    }
    if (serverPort != 0)
        client = RunProgram({Program(), "client", "127.0.0.1", std::to_string(targetFor(serverPort)), "200"}, {}, 60);
    else
        ADD_FAILURE() << "the server opened no port";
    serverThread.join();
}

TEST(NetPeerProcessTest, TwoProcessesTalkDirectly)
{
    ProgramRun server, client;
    RunPair(server, client, false, [](unsigned short serverPort) { return serverPort; });
    ExpectBothOk(server, client);
}

// Both programs through a relay that drops a fifth of the datagrams and holds back others.
void RunThroughLossyRelay(unsigned seed, bool sealed)
{
    UdpRelay::Conditions conditions;
    conditions.seed = seed;
    conditions.loss = 0.2;
    conditions.reordering = 0.3;
    std::unique_ptr<UdpRelay> relay;
    ProgramRun server, client;
    RunPair(server, client, sealed, [&](unsigned short serverPort) {
        relay = std::make_unique<UdpRelay>(serverPort, conditions);
        EXPECT_NE(relay->GetPort(), 0);
        return relay->GetPort();
    });
    ExpectBothOk(server, client);
    ASSERT_NE(relay, nullptr);
    EXPECT_GT(relay->GetDropped(), 0u);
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
