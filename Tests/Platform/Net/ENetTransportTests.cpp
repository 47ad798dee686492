// The kit's peers over real ENet hosts on the loopback: the handshake, a refused busy port, a
// password refusal, messages both ways and a close.
#include "Platform/Net/BitStream.h"
#include "Platform/Net/ENetTransport.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Services both peers until `done` holds or two seconds pass.
template <class Done> bool PumpUntil(NetPeer& a, NetPeer& b, std::vector<int>& idsA, std::vector<int>& idsB, Done done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < end)
    {
        while (auto packet = a.Receive())
            idsA.push_back(packet->data[0]);
        while (auto packet = b.Receive())
            idsB.push_back(packet->data[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

TEST(ENetTransportTest, PeersShakeHandsTalkAndCloseOverLoopback)
{
    NetPeer server(std::make_unique<ENetTransport>());
    ASSERT_TRUE(server.Startup(4, 1, 0, 0));
    server.SetMaximumIncomingConnections(4);
    const std::uint16_t port = server.GetInternalID().port;
    ASSERT_NE(port, 0);
    NetPeer busy(std::make_unique<ENetTransport>());
    EXPECT_FALSE(busy.Startup(2, 1, port, 0));

    NetPeer client(std::make_unique<ENetTransport>());
    ASSERT_TRUE(client.Startup(2, 1, 0, 0));
    std::vector<int> serverIDs, clientIDs;
    ASSERT_TRUE(client.Connect("127.0.0.1", port, nullptr, 0));
    ASSERT_TRUE(PumpUntil(server, client, serverIDs, clientIDs, [&] { return !clientIDs.empty() && !serverIDs.empty(); }));
    EXPECT_EQ(clientIDs, std::vector<int>{kNetConnectionRequestAccepted});
    EXPECT_EQ(serverIDs, std::vector<int>{kNetNewIncomingConnection});
    EXPECT_GE(client.GetLastPing(PeerAddress(0x7F000001u, port)), 0);

    BitStream message;
    message.Write(std::uint8_t(200));
    message.Write(std::uint32_t(12345));
    EXPECT_TRUE(client.Send(message, kHighPriority, kReliableOrdered, 0, PeerAddress(0x7F000001u, port), false));
    ASSERT_TRUE(PumpUntil(server, client, serverIDs, clientIDs, [&] { return serverIDs.size() == 2; }));
    EXPECT_EQ(serverIDs.back(), 200);

    server.Shutdown(300);
    ASSERT_TRUE(PumpUntil(server, client, serverIDs, clientIDs, [&] { return clientIDs.size() == 2; }));
    EXPECT_EQ(clientIDs.back(), kNetDisconnectionNotification);
}

TEST(ENetTransportTest, AWrongPasswordIsRefusedWith23)
{
    NetPeer server(std::make_unique<ENetTransport>());
    ASSERT_TRUE(server.Startup(4, 1, 0, 0));
    server.SetMaximumIncomingConnections(4);
    server.SetIncomingPassword("right", 5);
    NetPeer client(std::make_unique<ENetTransport>());
    ASSERT_TRUE(client.Startup(2, 1, 0, 0));
    std::vector<int> serverIDs, clientIDs;
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetInternalID().port, "wrong", 5));
    ASSERT_TRUE(PumpUntil(server, client, serverIDs, clientIDs, [&] { return !clientIDs.empty(); }));
    EXPECT_EQ(clientIDs, std::vector<int>{kNetInvalidPassword});
    EXPECT_TRUE(serverIDs.empty());
}
} // namespace
