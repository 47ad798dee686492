// The kit's peers over real ENet hosts on the loopback: the handshake, a refused busy port, a
// password refusal, messages both ways and a close; a datagram changed on its way to a sealed
// connection is refused where a plain one delivers it changed.
#include "Platform/Net/BitStream.h"
#include "Platform/Net/ENetTransport.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Tests/Support/UdpRelay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
// Services both peers until `done` holds or two seconds pass.
template <class Done> bool PumpUntil(NetPeer& a, NetPeer& b, std::vector<int>& idsA, std::vector<int>& idsB, Done done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // done is tested before the peers are serviced, so a condition that already holds takes no
    // packets.
    while (!done() && std::chrono::steady_clock::now() < end)
    {
        // Receive is called until it returns nothing, for a before b. The first byte of a packet
        // is kept as its id and the rest is dropped.
        while (auto packet = a.Receive())
            idsA.push_back(packet->data[0]);
        while (auto packet = b.Receive())
            idsB.push_back(packet->data[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // Asked once more, so a condition met in the last round counts even when the time is up.
    return done();
}

TEST(ENetTransportTest, PeersShakeHandsTalkAndCloseOverLoopback)
{
    NetPeer server(std::make_unique<ENetTransport>());
    ASSERT_TRUE(server.Startup(4, 1, 0, 0));
    server.SetMaximumIncomingConnections(4);
    // Startup was given port 0, which leaves the choice to the system; the port really bound is
    // read back here.
    const std::uint16_t port = server.GetInternalID().port;
    ASSERT_NE(port, 0);
    NetPeer busy(std::make_unique<ENetTransport>());
    EXPECT_FALSE(busy.Startup(2, 1, port, 0));

    NetPeer client(std::make_unique<ENetTransport>());
    ASSERT_TRUE(client.Startup(2, 1, 0, 0));
    std::vector<int> serverIDs, clientIDs;
    ASSERT_TRUE(client.Connect("127.0.0.1", port, nullptr, 0));
    // The id lists grow through the whole test, so the later waits build on this one: one
    // handshake id per side here, then a second entry for the message and for the close.
    ASSERT_TRUE(PumpUntil(server, client, serverIDs, clientIDs, [&] { return !clientIDs.empty() && !serverIDs.empty(); }));
    EXPECT_EQ(clientIDs, std::vector<int>{kNetConnectionRequestAccepted});
    EXPECT_EQ(serverIDs, std::vector<int>{kNetNewIncomingConnection});
    EXPECT_GE(client.GetLastPing(PeerAddress(0x7F000001u, port)), 0);

    BitStream message;
    // The first byte serves as the message's id, so 200 comes back through serverIDs.
    message.Write(std::uint8_t(200));
    message.Write(std::uint32_t(12345));
    EXPECT_TRUE(client.Send(message, kHighPriority, kReliableOrdered, 0, PeerAddress(0x7F000001u, port), false));
    ASSERT_TRUE(PumpUntil(server, client, serverIDs, clientIDs, [&] { return serverIDs.size() == 2; }));
    EXPECT_EQ(serverIDs.back(), 200);

    server.Shutdown(300);
    // The server is still serviced through Receive after its Shutdown, while the client waits for
    // the notice.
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
    // Both passwords are 5 bytes long, so the refusal rests on their content and not on their
    // length.
    ASSERT_TRUE(client.Connect("127.0.0.1", server.GetInternalID().port, "wrong", 5));
    ASSERT_TRUE(PumpUntil(server, client, serverIDs, clientIDs, [&] { return !clientIDs.empty(); }));
    EXPECT_EQ(clientIDs, std::vector<int>{kNetInvalidPassword});
    EXPECT_TRUE(serverIDs.empty());
}

TEST(ENetTransportTest, ADatagramChangedOnTheWayIsRefusedWith26OnlyWhenSealed)
{
    for (const bool sealed : {false, true})
    {
        SCOPED_TRACE(sealed ? "sealed" : "plain");
        NetPeer server(std::make_unique<ENetTransport>());
        // The client makes no such call: what its IsSealed returns further down follows from the
        // server's setup.
        if (sealed)
            server.InitializeSecurity();
        ASSERT_TRUE(server.Startup(4, 1, 0, 0));
        server.SetMaximumIncomingConnections(4);
        // The relay flips the last byte of the first large datagram (the end of a message's
        // payload; ENet itself carries no checksum) and otherwise passes everything.
        UdpRelay::Conditions conditions;
        conditions.loss = 0;
        conditions.reordering = 0;
        // mutable lets the lambda keep its flag between datagrams. The 400-byte messages pass the
        // 300-byte limit; handshake datagrams must stay below it, or the flip would be spent
        // before the first message.
        conditions.changeToServer = [changed = false](std::vector<std::uint8_t>& bytes) mutable {
            if (changed || bytes.size() < 300)
                return false;
            // In the plain round this turns the last 'a' of the first message, 0x61, into 'A',
            // 0x41, so it matches none of the sent messages.
            bytes.back() ^= 0x20;
            return changed = true;
        };
        UdpRelay relay(server.GetInternalID().port, conditions);
        ASSERT_NE(relay.GetPort(), 0);
        NetPeer client(std::make_unique<ENetTransport>());
        ASSERT_TRUE(client.Startup(2, 1, 0, 0));
        ASSERT_TRUE(client.Connect("127.0.0.1", relay.GetPort(), nullptr, 0));
        std::vector<NetPacket> atServer;
        std::vector<int> clientIDs;
        // Keeps whole packets for the server, as their contents are compared later, and ids alone
        // for the client.
        auto pump = [&](auto done, int milliseconds = 3000) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
            while (!done() && std::chrono::steady_clock::now() < end)
            {
                while (auto packet = server.Receive())
                    atServer.push_back(std::move(*packet));
                while (auto packet = client.Receive())
                    clientIDs.push_back(packet->data[0]);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            return done();
        };
        ASSERT_TRUE(pump([&] { return !clientIDs.empty() && !atServer.empty(); }));
        ASSERT_EQ(clientIDs, std::vector<int>{kNetConnectionRequestAccepted});
        const PeerAddress toServer = PeerAddress(0x7F000001u, relay.GetPort());
        EXPECT_EQ(client.IsSealed(toServer), sealed);
        // Drops the handshake notice, so that the exact id lists below start with the first of the
        // three messages.
        atServer.clear();
        // Three messages, each in a datagram of its own.
        std::vector<std::vector<std::uint8_t>> sent;
        for (std::uint8_t i = 0; i < 3; ++i)
        {
            std::vector<std::uint8_t> message(400, static_cast<std::uint8_t>('a' + i));
            message[0] = 200;
            sent.push_back(message);
            ASSERT_TRUE(client.Send(reinterpret_cast<const char*>(message.data()), static_cast<int>(message.size()), kHighPriority,
                                    kReliableOrdered, 0, toServer, false));
            client.Flush();
            // The condition never holds, so this services both peers for the full 100 ms. Together
            // with Flush it lets a message leave before the next is queued; sharing a datagram
            // would blur which message was changed.
            pump([] { return false; }, 100);
        }
        // A refused message yields a packet too, its report, so both rounds wait for three.
        pump([&] { return atServer.size() >= 3; });
        EXPECT_EQ(relay.GetChanged(), 1u);
        std::vector<int> ids;
        size_t intact = 0;
        for (const NetPacket& packet : atServer)
        {
            ids.push_back(packet.data[0]);
            // Compares the full content and adds 1 for a match, since three ids of 200 alone would
            // not reveal the changed message.
            intact += std::find(sent.begin(), sent.end(), packet.data) != sent.end();
        }
        if (sealed)
        {
            // The changed message is dropped and reported; the others arrive as they were sent.
            EXPECT_EQ(ids, (std::vector<int>{kNetModifiedPacket, 200, 200}));
            EXPECT_EQ(intact, 2u);
        }
        else
        {
            EXPECT_EQ(ids, (std::vector<int>{200, 200, 200}));
            EXPECT_EQ(intact, 2u); // one of them arrived changed
        }
        // The relay stands between the peers, so the server's address for the client is taken from
        // a packet. The empty() test keeps back() from being called on an empty vector.
        EXPECT_TRUE(server.IsConnected(atServer.empty() ? PeerAddress() : atServer.back().systemAddress));
        // The report stays on the receiving side: the sender gets no such id.
        EXPECT_TRUE(std::find(clientIDs.begin(), clientIDs.end(), int(kNetModifiedPacket)) == clientIDs.end());
    }
}
} // namespace
