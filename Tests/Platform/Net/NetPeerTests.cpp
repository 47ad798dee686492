// The kit's peers over the in-process network: the handshake with its refusals, connection ends,
// delivery by reliability under loss and reordering, time stamps between clocks, calls by name,
// pings; sealed connections, and what becomes of messages and handshakes changed on the way.
#include "Platform/Crypto/X25519KeyPair.h"
#include "Platform/Net/BitStream.h"
#include "Platform/Net/FakeNetTransport.h"
#include "Platform/Net/FakeNetwork.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Platform/Net/StringCompressor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
const PeerAddress kLoopbackAt(std::uint16_t port)
{
    return PeerAddress(0x7F000001u, port);
}

class NetPeerTest : public ::testing::Test
{
protected:
    // The returned reference stays good while more peers are added, because the vector holds
    // pointers and not the peers themselves. The incoming limit is set equal to the connection
    // count; tests that need a lower one set it again afterwards.
    NetPeer& AddPeer(std::uint16_t port, unsigned short connections = 4, std::int64_t clockBias = 0)
    {
        m_Peers.push_back(std::make_unique<NetPeer>(std::make_unique<FakeNetTransport>(network, clockBias)));
        NetPeer& peer = *m_Peers.back();
        EXPECT_TRUE(peer.Startup(connections, 1, port, -99999));
        peer.SetMaximumIncomingConnections(connections);
        return peer;
    }
    // Advances the network's clock in 10 ms steps, taking every peer's packets.
    void Pump(unsigned milliseconds)
    {
        // Time moves in whole steps, so 25 would advance 30 ms. Each peer is emptied after each
        // step, which lets an answer sent in one step travel in the next.
        for (unsigned t = 0; t < milliseconds; t += 10)
        {
            network.AdvanceTime(10);
            for (auto& peer : m_Peers)
                while (std::unique_ptr<NetPacket> packet = peer->Receive())
                    received[peer.get()].push_back(std::move(*packet));
        }
    }
    // Lists the first byte of each packet since received was last cleared, in order of arrival. A
    // stamped packet shows as kNetTimeStamp, and a peer that got nothing yields an empty list.
    std::vector<int> IDs(NetPeer& peer)
    {
        std::vector<int> ids;
        for (const NetPacket& packet : received[&peer])
            ids.push_back(packet.data[0]);
        return ids;
    }

    // Declared before the peers so that it is destroyed after them: they still send closing
    // segments through it while they go.
    FakeNetwork network{7};
    std::vector<std::unique_ptr<NetPeer>> m_Peers;
    std::map<NetPeer*, std::vector<NetPacket>> received;
};

TEST_F(NetPeerTest, HandshakeTellsBothSidesGUIDsTheSeenAddressAndARoundTrip)
{
    NetPeer& server = AddPeer(25000);
    NetPeer& client = AddPeer(25001);
    network.SetDelay(20, 20);
    ASSERT_TRUE(client.Connect("127.0.0.1", 25000, nullptr, 0));
    EXPECT_FALSE(client.Connect("127.0.0.1", 25000, nullptr, 0)); // already being connected
    Pump(500);
    // Comparing the whole list also shows that the refused second Connect left no packet of its
    // own.
    EXPECT_EQ(IDs(client), std::vector<int>{kNetConnectionRequestAccepted});
    EXPECT_EQ(IDs(server), std::vector<int>{kNetNewIncomingConnection});
    EXPECT_EQ(received[&server][0].systemAddress, kLoopbackAt(25001));
    EXPECT_EQ(received[&server][0].guid, client.GetMyGUID());
    EXPECT_EQ(client.GetGuidFromSystemAddress(kLoopbackAt(25000)), server.GetMyGUID());
    // This is the client's own address as the server saw it, told to the client in the handshake.
    EXPECT_EQ(client.GetExternalID(kLoopbackAt(25000)), kLoopbackAt(25001));
    EXPECT_TRUE(server.IsConnected(kLoopbackAt(25001)));
    EXPECT_EQ(server.NumberOfConnections(), 1);
    // With a delay of 20 ms each way, no round trip can take less than 40 ms.
    EXPECT_GE(client.GetLastPing(kLoopbackAt(25000)), 40);
    // No connection exists to this port, and -1 is the answer for that.
    EXPECT_EQ(client.GetLastPing(kLoopbackAt(25009)), -1);
    const std::string text = client.GetMyGUID().ToString();
    NetGUID parsed;
    ASSERT_TRUE(parsed.FromString(text.c_str()));
    EXPECT_EQ(parsed, client.GetMyGUID());
    // The trailing letter makes the whole text invalid; it is not read as 12.
    EXPECT_FALSE(parsed.FromString("12x"));
}

// A server without a password takes any client, even one that offers a password; a server with one
// refuses both a near miss and an empty password.
TEST_F(NetPeerTest, PasswordsAreProvedWithoutTravellingAndWrongOnesRefusedWith23)
{
    struct Case
    {
        const char* serverPassword;
        const char* clientPassword;
        int expected;
    } cases[] = {
        {"", "", kNetConnectionRequestAccepted},
        {"", "anything", kNetConnectionRequestAccepted},
        {"open sesame", "open sesame", kNetConnectionRequestAccepted},
        {"open sesame", "open sesamE", kNetInvalidPassword},
        {"open sesame", "", kNetInvalidPassword},
    };
    // Each case takes two new ports, because the peers of earlier cases live on in the fixture and
    // keep theirs.
    std::uint16_t port = 25100;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.serverPassword) + " / " + c.clientPassword);
        bool passwordOnWire = false;
        const std::string clientPassword = c.clientPassword;
        network.SetTap([&](const FakeNetwork::Segment& segment) {
            const std::string bytes(segment.bytes.begin(), segment.bytes.end());
            // An empty password is left out because a search for an empty string succeeds in any
            // segment.
            passwordOnWire |= !clientPassword.empty() && bytes.find(clientPassword) != std::string::npos;
        });
        NetPeer& server = AddPeer(port++);
        NetPeer& client = AddPeer(port++);
        server.SetIncomingPassword(c.serverPassword, static_cast<int>(std::strlen(c.serverPassword)));
        client.Connect("127.0.0.1", server.GetInternalID().port, c.clientPassword, static_cast<int>(std::strlen(c.clientPassword)));
        Pump(300);
        EXPECT_EQ(IDs(client), std::vector<int>{c.expected});
        const bool accepted = c.expected == kNetConnectionRequestAccepted;
        // A refused client is no event for the server's user: its list stays empty.
        EXPECT_EQ(IDs(server), accepted ? std::vector<int>{kNetNewIncomingConnection} : std::vector<int>{});
        EXPECT_FALSE(passwordOnWire);
        EXPECT_EQ(server.GetIncomingPassword(), c.serverPassword);
    }
    // The tap reads this test's locals; the peers' closing segments come after they are gone.
    network.SetTap(nullptr);
}

TEST_F(NetPeerTest, IncomingConnectionsBeyondTheLimitAreRefusedWith18)
{
    NetPeer& server = AddPeer(25200, 4);
    server.SetMaximumIncomingConnections(1);
    NetPeer& first = AddPeer(25201);
    NetPeer& second = AddPeer(25202);
    first.Connect("localhost", 25200, nullptr, 0);
    // The first client is let in completely before the second starts, so it is certain which of
    // them gets the single place.
    Pump(100);
    second.Connect("127.0.0.1", 25200, nullptr, 0);
    Pump(300);
    EXPECT_EQ(IDs(first), std::vector<int>{kNetConnectionRequestAccepted});
    EXPECT_EQ(IDs(second), std::vector<int>{kNetNoFreeIncomingConnections});
    EXPECT_EQ(server.NumberOfConnections(), 1);
}

TEST_F(NetPeerTest, HandshakesHoldNoPlaceAreBoundedPerAddressAndStillEndAtTheTimeLimit)
{
    NetPeer& server = AddPeer(25210, 1);
    server.SetMaximumIncomingConnections(1);
    // Connections that open and never answer the challenge, all from 127.0.0.1.
    std::vector<std::unique_ptr<FakeNetTransport>> silent;
    // These are bare transports with no NetPeer on top: they open a connection, but nothing in
    // them can answer the server's challenge.
    for (int i = 0; i < 6; ++i)
    {
        silent.push_back(std::make_unique<FakeNetTransport>(network));
        ASSERT_TRUE(silent.back()->Open(0, 1));
        ASSERT_GE(silent.back()->Connect(kLoopbackAt(25210)), 0);
    }
    Pump(50);
    // Six attempts came from one address, yet the count stands at the bound for an address.
    EXPECT_EQ(server.NumberOfHalfOpenConnections(), NetPeer::kDefaultHalfOpenPerAddress);
    // The honest system still gets the one place, and the next is refused when its hello comes.
    NetPeer& honest = AddPeer(25211);
    // This peer comes from the same address, whose share of half-open connections is already used
    // up, and must get in all the same.
    honest.Connect("127.0.0.1", 25210, nullptr, 0);
    Pump(100);
    EXPECT_EQ(IDs(honest), std::vector<int>{kNetConnectionRequestAccepted});
    NetPeer& late = AddPeer(25212);
    late.Connect("127.0.0.1", 25210, nullptr, 0);
    Pump(100);
    EXPECT_EQ(IDs(late), std::vector<int>{kNetNoFreeIncomingConnections});
    EXPECT_EQ(server.NumberOfConnections(), 1);
    // The silent connections are already at least 250 ms old, so pumping the full limit once more
    // takes each of them past it.
    Pump(static_cast<unsigned>(NetPeer::kHandshakeTimeLimitMs));
    EXPECT_EQ(server.NumberOfHalfOpenConnections(), 0);
}

TEST_F(NetPeerTest, AConnectNobodyAnswersFailsWith15AfterItsAttempts)
{
    NetPeer& client = AddPeer(25300);
    ASSERT_TRUE(client.Connect("127.0.0.1", 25399, nullptr, 0, 12, 500));
    // Twelve attempts 500 ms apart last 6000 ms: at 4000 nothing may have been reported yet, and
    // at 6100 the failure must be there.
    Pump(4000);
    EXPECT_TRUE(IDs(client).empty());
    Pump(2100);
    EXPECT_EQ(IDs(client), std::vector<int>{kNetConnectionAttemptFailed});
    // A name that cannot be resolved fails at once through the return value, without a packet
    // later.
    EXPECT_FALSE(client.Connect("no.such.host.invalid", 1, nullptr, 0));
}

TEST_F(NetPeerTest, ClosesAreNotifiedWith19AndVanishedPeersTimeOutWith20)
{
    NetPeer& server = AddPeer(25400);
    NetPeer& a = AddPeer(25401);
    NetPeer& b = AddPeer(25402);
    NetPeer& c = AddPeer(25403);
    for (NetPeer* client : {&a, &b, &c})
        client->Connect("127.0.0.1", 25400, nullptr, 0);
    Pump(200);
    received.clear();

    // The side that closes gets a notification too, so the server's list is checked along with
    // a's.
    server.CloseConnection(kLoopbackAt(25401), true); // a: told
    Pump(200);
    EXPECT_EQ(IDs(a), std::vector<int>{kNetDisconnectionNotification});
    EXPECT_EQ(IDs(server), std::vector<int>{kNetDisconnectionNotification});

    // Closing the transport underneath the peer sends no notice, which leaves the server nothing
    // but its timeout to notice by.
    c.GetTransport().Close(); // c: vanishes without a word
    Pump(network.GetTimeout() + 200);
    // One entry for a and one for c: b stayed silent just as long, but its connection must outlive
    // the wait.
    EXPECT_EQ(IDs(server), (std::vector<int>{kNetDisconnectionNotification, kNetConnectionLost}));
    EXPECT_EQ(received[&server][1].systemAddress, kLoopbackAt(25403));

    server.Shutdown(100); // b: the server goes
    EXPECT_FALSE(server.IsActive());
    Pump(200);
    EXPECT_EQ(IDs(b), std::vector<int>{kNetDisconnectionNotification});
}

TEST_F(NetPeerTest, ReliableOrderedArriveOnceInOrderAndSequencedNeverOlderAfterNewer)
{
    // The bad conditions are set before Connect, so the handshake has to get through them as well;
    // that is why it is given 3000 ms.
    network.SetLoss(0.2);
    network.SetDelay(5, 40);
    network.SetReordering(0.3, 100);
    NetPeer& server = AddPeer(25500);
    NetPeer& client = AddPeer(25501);
    client.Connect("127.0.0.1", 25500, nullptr, 0);
    Pump(3000);
    ASSERT_EQ(IDs(client), std::vector<int>{kNetConnectionRequestAccepted});
    received.clear();
    for (std::uint32_t i = 0; i < 200; ++i)
    {
        BitStream message;
        message.Write(std::uint8_t(200));
        message.Write(i);
        // Odd numbers go reliable and ordered, even ones unreliable and sequenced, 100 of each.
        // Both kinds share channel 0, and the receiver tells them apart by the same parity.
        const PacketReliability reliability = i % 2 ? kReliableOrdered : kUnreliableSequenced;
        EXPECT_TRUE(client.Send(message, kHighPriority, reliability, 0, kLoopbackAt(25500), false));
        Pump(10);
    }
    Pump(3000);
    std::vector<std::uint32_t> ordered, sequenced;
    for (const NetPacket& packet : received[&server])
    {
        BitStream in(packet.data.data(), packet.data.size(), false);
        std::uint8_t id = 0;
        std::uint32_t i = 0;
        in.Read(id);
        in.Read(i);
        (i % 2 ? ordered : sequenced).push_back(i);
    }
    ASSERT_EQ(ordered.size(), 100u);
    // The odd numbers are 1, 3 and so on up to 199, so position k must hold 2k + 1; a repeated or
    // swapped message breaks the match at its place.
    for (size_t k = 0; k < ordered.size(); ++k)
        EXPECT_EQ(ordered[k], 2 * k + 1);
    EXPECT_TRUE(std::is_sorted(sequenced.begin(), sequenced.end()));
    EXPECT_LT(sequenced.size(), 100u); // some were lost
    EXPECT_GT(network.GetDroppedCount(), 0u);
}

// What the last call brought, and how many there were. A handler receives nothing but its
// RPCParameters, so it leaves its findings in this global, and each test that uses it resets it
// first.
struct CallRecord
{
    std::string name;
    std::vector<bool> bits;
    PeerAddress sender;
    NetTime stamp = 0;
    int calls = 0;
} gCall;

void RecordCall(RPCParameters* parameters)
{
    gCall.name = parameters->functionName;
    // Rounds the bits up to whole bytes: 3 bits need 1 byte, 9 need 2 and 0 need none. The loop
    // below still reads only the bits that count.
    BitStream in(parameters->input, (parameters->numberOfBitsOfData + 7) / 8, false);
    gCall.bits.clear();
    for (size_t i = 0; i < parameters->numberOfBitsOfData; ++i)
        gCall.bits.push_back(in.ReadBit());
    gCall.sender = parameters->sender;
    gCall.stamp = parameters->remoteTimestamp;
    // Unlike the other fields, this one adds up over calls, so a test can see that a handler ran
    // twice or not at all.
    ++gCall.calls;
}

TEST_F(NetPeerTest, CallsByNameReachTheirHandlerWithBitsSenderAndAStampOnTheReceiversClock)
{
    // The client's clock runs 100 s ahead of the server's.
    NetPeer& server = AddPeer(25600, 4, 0);
    NetPeer& client = AddPeer(25601, 4, 100000);
    network.SetDelay(30, 30);
    server.RegisterAsRemoteProcedureCall("Greet", &RecordCall);
    client.Connect("127.0.0.1", 25600, nullptr, 0);
    Pump(300);
    received.clear();
    gCall = CallRecord();

    BitStream parameters;
    parameters.Write1();
    parameters.Write0();
    parameters.Write1(); // 3 bits: the call carries exactly these
    const NetTime stamp = client.GetTime();
    ASSERT_TRUE(client.RPC("Greet", &parameters, kHighPriority, kReliableOrdered, 0, kLoopbackAt(25600), false, &stamp));
    Pump(100);
    ASSERT_EQ(received[&server].size(), 1u);
    const NetPacket& call = received[&server][0];
    EXPECT_EQ(call.data[0], kNetTimeStamp);
    // Byte 0 is the stamp's id and bytes 1 to 8 are the 64-bit time, which puts the id of the call
    // itself at byte 9.
    EXPECT_EQ(call.data[9], kNetRemoteProcedureCall);
    // Pump only collects packets, so the handler has not run before this line.
    EXPECT_EQ(server.HandleRPCPacket(call.data.data(), call.data.size(), call.systemAddress), "");
    EXPECT_EQ(gCall.name, "Greet");
    EXPECT_EQ(gCall.bits, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(gCall.sender, kLoopbackAt(25601));
    // Sent 30 ms before it arrived, on the server's clock: about 30 ms before the server's now.
    const std::int64_t age = static_cast<std::int64_t>(server.GetTime()) - static_cast<std::int64_t>(gCall.stamp);
    EXPECT_GE(age, 0);
    // The 100 ms pumped since the stamp was taken fit under this bound. Left on the client's
    // clock, the stamp would lie 100 s ahead and the age would be negative.
    EXPECT_LE(age, 150);

    // The receive form that dispatches calls hands none out.
    client.RPC("Greet", nullptr, kHighPriority, kReliableOrdered, 0, kLoopbackAt(25600), false, nullptr);
    // Time is advanced directly because Pump would take the packet with Receive and leave nothing
    // for ReceiveHandlingRPCs.
    network.AdvanceTime(100);
    EXPECT_EQ(server.ReceiveHandlingRPCs(), nullptr);
    EXPECT_EQ(gCall.calls, 2);
    // A call with null parameters arrives with zero bits.
    EXPECT_TRUE(gCall.bits.empty());
    // A name of 300 characters is turned down by the sender itself.
    EXPECT_FALSE(client.RPC(std::string(300, 'n').c_str(), nullptr, kHighPriority, kReliableOrdered, 0, kLoopbackAt(25600), false, nullptr));
}

TEST_F(NetPeerTest, MalformedOrUnknownCallsAnswerAnErrorAndCallNothing)
{
    NetPeer& server = AddPeer(25700);
    server.RegisterAsRemoteProcedureCall("Greet", &RecordCall);
    gCall = CallRecord();
    // Builds a call by hand, as id, encoded name, 32-bit bit count and body, so that the count can
    // claim something other than what follows.
    auto callBytes = [](const char* name, std::uint32_t claimedBits, size_t realBytes) {
        BitStream call;
        call.Write(std::uint8_t(kNetRemoteProcedureCall));
        StringCompressor::EncodeString(name, 256, call);
        call.Write(claimedBits);
        for (size_t i = 0; i < realBytes; ++i)
            call.Write(std::uint8_t(0xAB));
        return std::vector<std::uint8_t>(call.GetData(), call.GetData() + call.GetNumberOfBytesUsed());
    };
    // The error field holds a part of the expected text. The second case claims 4294967280 bits
    // but brings 2 bytes, which are 16.
    struct Case
    {
        const char* what;
        std::vector<std::uint8_t> bytes;
        const char* error;
    } cases[] = {
        {"unknown", callBytes("Nobody", 8, 1), "not registered"},
        {"bits beyond the bytes", callBytes("Greet", 0xFFFFFFF0u, 2), "more bits than it holds"},
        {"no name", {kNetRemoteProcedureCall}, "no readable name"},
        {"not a call", {kNetPong, 1, 2}, "has id 28"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string error = server.HandleRPCPacket(c.bytes.data(), c.bytes.size(), kLoopbackAt(1));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    // One check after all the cases is enough, since no call resets the counter in between.
    EXPECT_EQ(gCall.calls, 0);
}

TEST_F(NetPeerTest, UnconnectedPingsArePongedWithTheirTimeAndBusyPortsRefused)
{
    NetPeer& a = AddPeer(25800);
    AddPeer(25801);
    a.Ping("127.0.0.1", 25801);
    // The network's clock has not moved since the ping was sent, so this is the very time it
    // carries, and the pong can be compared for equality.
    const NetTime sent = a.GetTime();
    Pump(50);
    ASSERT_EQ(IDs(a), std::vector<int>{kNetPong});
    BitStream in(received[&a][0].data.data(), received[&a][0].data.size(), false);
    std::uint8_t id = 0;
    std::uint64_t time = 0;
    in.Read(id);
    ASSERT_TRUE(in.Read(time));
    EXPECT_EQ(time, sent);
    EXPECT_EQ(received[&a][0].systemAddress, kLoopbackAt(25801));

    // Made outside AddPeer, which expects Startup to succeed; here the port is already held by a.
    NetPeer busy(std::make_unique<FakeNetTransport>(network));
    EXPECT_FALSE(busy.Startup(4, 1, 25800, 0));
    EXPECT_FALSE(busy.IsActive());
}
// Sends a 200 message carrying the text.
bool SendText(NetPeer& from, const PeerAddress& to, const std::string& text, PacketReliability reliability = kReliableOrdered)
{
    std::string message = std::string(1, char(200)) + text;
    return from.Send(message.data(), static_cast<int>(message.size()), kHighPriority, reliability, 0, to, false);
}

// Drops the id byte that SendText puts in front. The packet must hold at least that byte.
std::string Text(const NetPacket& packet)
{
    return std::string(packet.data.begin() + 1, packet.data.end());
}

TEST_F(NetPeerTest, SealedConnectionsCarryEverythingBothWaysAndNothingPlainCrossesTheWire)
{
    const std::string marker = "plain-marker";
    std::uint16_t port = 26000;
    // The plain round comes first and proves that the tap can find the marker at all; without it,
    // finding nothing in the sealed round would mean little.
    for (const bool sealed : {false, true})
    {
        SCOPED_TRACE(sealed ? "sealed" : "plain");
        bool markerOnWire = false;
        network.SetTap([&](const FakeNetwork::Segment& segment) {
            markerOnWire |= std::string(segment.bytes.begin(), segment.bytes.end()).find(marker) != std::string::npos;
        });
        NetPeer& server = AddPeer(port++);
        NetPeer& client = AddPeer(port++);
        server.SetOccasionalPing(true);
        client.SetOccasionalPing(true);
        if (sealed)
            server.InitializeSecurity(); // the client follows the server
        server.SetIncomingPassword("open sesame", 11);
        server.RegisterAsRemoteProcedureCall("Greet", &RecordCall);
        client.Connect("127.0.0.1", server.GetInternalID().port, "open sesame", 11);
        // The handshake is finished on a quiet network before the conditions are made worse.
        Pump(1500);
        ASSERT_EQ(IDs(client), std::vector<int>{kNetConnectionRequestAccepted});
        const PeerAddress toServer = server.GetInternalID(), toClient = client.GetInternalID();
        // Losses, delays and late datagrams from here on: none of them is a seal failure.
        network.SetLoss(0.1);
        network.SetDelay(5, 30);
        network.SetReordering(0.3, 80);
        EXPECT_EQ(client.IsSealed(toServer), sealed);
        EXPECT_EQ(server.IsSealed(toClient), sealed);
        received.clear();
        gCall = CallRecord();

        for (int i = 0; i < 60; ++i)
        {
            // Of the 60 messages from the client 30 are ordered and 30 sequenced; the server's 60
            // are reliable without order, so for those only the number is checked.
            SendText(client, toServer, marker + std::to_string(i), i % 2 ? kReliableOrdered : kUnreliableSequenced);
            SendText(server, toClient, marker + std::to_string(i), kReliable);
            Pump(10);
        }
        BitStream parameters;
        parameters.Write(std::uint32_t(0xC0FFEE));
        const NetTime stamp = client.GetTime();
        client.RPC("Greet", &parameters, kHighPriority, kReliableOrdered, 0, toServer, false, &stamp);
        Pump(3000);
        std::vector<int> ordered, sequenced;
        for (const NetPacket& packet : received[&server])
        {
            // The Greet call was sent with a stamp, so it is the one packet here that starts with
            // kNetTimeStamp.
            if (packet.data[0] == kNetTimeStamp)
            {
                EXPECT_EQ(server.HandleRPCPacket(packet.data.data(), packet.data.size(), packet.systemAddress), "");
                continue;
            }
            ASSERT_EQ(packet.data[0], 200);
            // The number follows the marker: "plain-marker17" gives 17.
            const int i = std::stoi(Text(packet).substr(marker.size()));
            (i % 2 ? ordered : sequenced).push_back(i);
        }
        EXPECT_EQ(ordered.size(), 30u);
        EXPECT_TRUE(std::is_sorted(ordered.begin(), ordered.end()));
        EXPECT_TRUE(std::is_sorted(sequenced.begin(), sequenced.end()));
        EXPECT_FALSE(sequenced.empty());
        EXPECT_EQ(received[&client].size(), 60u);
        EXPECT_EQ(gCall.calls, 1);
        EXPECT_EQ(gCall.bits.size(), 32u);
        // Pings run sealed as well.
        EXPECT_GE(client.GetLastPing(toServer), 10);
        // The marker must be seen in the plain round and must not be seen in the sealed one.
        EXPECT_EQ(markerOnWire, !sealed);
        for (auto& [peer, packets] : received)
            for (const NetPacket& packet : packets)
                EXPECT_NE(packet.data[0], kNetModifiedPacket);

        // The next round's handshake needs the quiet network back.
        network.SetLoss(0);
        network.SetDelay(1, 1);
        network.SetReordering(0, 0);
    }
    network.SetTap(nullptr);
}

TEST_F(NetPeerTest, ChangedForgedAndReplayedMessagesAreDroppedAndReportedWith26)
{
    NetPeer& server = AddPeer(26100);
    NetPeer& client = AddPeer(26101);
    server.InitializeSecurity();
    client.Connect("127.0.0.1", 26100, nullptr, 0);
    Pump(200);
    ASSERT_TRUE(server.IsSealed(kLoopbackAt(26101)));
    received.clear();

    // Somebody in the middle keeps the client's data segments and flips a bit of one when told.
    std::vector<FakeNetwork::Segment> kept;
    bool flipNext = false;
    // Looks only at data segments from the client's port and lets everything through by returning
    // true. The copy is kept after the flip, so kept[1] is the changed message and kept[0] and
    // kept[2] are as they were sent.
    network.SetMeddler([&](FakeNetwork::Segment& segment) {
        if (segment.kind != FakeNetwork::Segment::kData || segment.fromPort != 26101)
            return true;
        if (flipNext)
        {
            segment.bytes[segment.bytes.size() / 2] ^= 0x10;
            flipNext = false;
        }
        kept.push_back(segment);
        return true;
    });
    SendText(client, kLoopbackAt(26100), "first");
    Pump(50);
    flipNext = true;
    SendText(client, kLoopbackAt(26100), "changed");
    SendText(client, kLoopbackAt(26100), "third");
    Pump(50);
    network.SetMeddler(nullptr);
    // Each text has to travel in one segment, because the lines below pick the segments by
    // position.
    ASSERT_EQ(kept.size(), 3u);
    FakeNetwork::Segment replayed = kept[0];
    network.Post(replayed); // the first message once more
    FakeNetwork::Segment plain = kept[0];
    // Starts with 200 like a genuine text message, so only the missing seal can give it away.
    plain.bytes = {200, 'p', 'l', 'a', 'i', 'n', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    network.Post(plain); // a message that was never sealed
    FakeNetwork::Segment moved = kept[2];
    moved.channel = NetTransport::kReliableChannel; // sealed for another channel
    network.Post(moved);
    Pump(50);

    // In order: "first", the changed message, "third", and then one report each for the replayed,
    // the plain and the moved segment. A bad message does not hold up the good one behind it.
    EXPECT_EQ(IDs(server), (std::vector<int>{200, kNetModifiedPacket, 200, kNetModifiedPacket, kNetModifiedPacket, kNetModifiedPacket}));
    std::vector<std::string> texts;
    for (const NetPacket& packet : received[&server])
    {
        if (packet.data[0] == 200)
            texts.push_back(Text(packet));
        else
            EXPECT_EQ(packet.systemAddress, kLoopbackAt(26101));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"first", "third"}));
    // The sender is told nothing, and the connection stays up both ways.
    EXPECT_TRUE(IDs(client).empty());
    EXPECT_TRUE(server.IsConnected(kLoopbackAt(26101)));
    SendText(server, kLoopbackAt(26101), "still here");
    Pump(50);
    ASSERT_EQ(received[&client].size(), 1u);
    EXPECT_EQ(Text(received[&client][0]), "still here");
}

TEST_F(NetPeerTest, AHandshakeWhoseSealDoesNotMatchFailsTheConnectAndReports26)
{
    // Control messages: the challenge is kind 1, nonce (16), GUID (8), clock (8), seal byte, key
    // (32); the hello is kind 2, GUID (8), proof (32), clock (8), seal byte, key (32).
    const size_t kChallengeSeal = 33, kHelloSeal = 49;
    X25519KeyPair intruder;
    // Clears the seal byte and cuts off the key behind it, so the message looks like one from a
    // side that does not seal.
    auto stripKey = [](std::vector<std::uint8_t>& bytes, size_t at) {
        bytes[at] = 0;
        bytes.resize(at + 1);
    };
    // Overwrites the key in place, so the length and the seal byte stay believable; it needs a
    // message that already carries a key.
    auto swapKey = [&](std::vector<std::uint8_t>& bytes, size_t at) {
        std::copy(intruder.GetPublicKey(), intruder.GetPublicKey() + kX25519KeySize, bytes.begin() + at + 1);
    };
    // Turns a plain message into one that offers a key. The key is appended, so the message must
    // end with its seal byte.
    auto offerKey = [&](std::vector<std::uint8_t>& bytes, size_t at) {
        bytes[at] = 1;
        bytes.insert(bytes.end(), intruder.GetPublicKey(), intruder.GetPublicKey() + kX25519KeySize);
    };
    // There are three outcomes. A key missing or unexpected is noticed by the server, which
    // reports 26 and ends the attempt. A swapped key gets past the server, which announces a
    // connection, until the client finds that the seals do not match. With a password, the swap
    // already fails the proof and looks like a wrong password.
    struct Case
    {
        const char* what;
        bool serverSeals;
        const char* password;
        int kind; // the control message changed
        std::function<void(std::vector<std::uint8_t>&, size_t)> change;
        std::vector<int> client, server;
    } cases[] = {
        {"the challenge's key taken out", true, "", 1, stripKey, {kNetConnectionAttemptFailed}, {kNetModifiedPacket}},
        {"the hello's key taken out", true, "", 2, stripKey, {kNetConnectionAttemptFailed}, {kNetModifiedPacket}},
        {"a key in the hello to a plain server", false, "", 2, offerKey, {kNetConnectionAttemptFailed}, {kNetModifiedPacket}},
        {"the challenge's key swapped", true, "", 1, swapKey, {kNetModifiedPacket, kNetConnectionAttemptFailed},
         {kNetNewIncomingConnection, kNetDisconnectionNotification}},
        {"the hello's key swapped", true, "", 2, swapKey, {kNetModifiedPacket, kNetConnectionAttemptFailed},
         {kNetNewIncomingConnection, kNetDisconnectionNotification}},
        // Under a password the proof covers both keys: a swap fails it.
        {"the challenge's key swapped, with a password", true, "pw", 1, swapKey, {kNetInvalidPassword}, {}},
    };
    std::uint16_t port = 26200;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        NetPeer& server = AddPeer(port++);
        NetPeer& client = AddPeer(port++);
        if (c.serverSeals)
            server.InitializeSecurity();
        server.SetIncomingPassword(c.password, static_cast<int>(std::strlen(c.password)));
        // Each control message carries its kind in the first byte; only the kind named by the case
        // is changed, at the seal offset belonging to that kind.
        network.SetMeddler([&](FakeNetwork::Segment& segment) {
            if (segment.kind == FakeNetwork::Segment::kData && segment.channel == NetTransport::kControlChannel &&
                !segment.bytes.empty() && segment.bytes[0] == c.kind)
                c.change(segment.bytes, c.kind == 1 ? kChallengeSeal : kHelloSeal);
            return true;
        });
        client.Connect("127.0.0.1", server.GetInternalID().port, c.password, static_cast<int>(std::strlen(c.password)));
        Pump(300);
        // The meddler refers to the current case, so it is taken out before the loop moves on.
        network.SetMeddler(nullptr);
        EXPECT_EQ(IDs(client), c.client);
        EXPECT_EQ(IDs(server), c.server);
        // Holds even where the server had already announced the connection: no half of a failed
        // handshake may stay behind on either side.
        EXPECT_EQ(server.NumberOfConnections(), 0);
        EXPECT_EQ(client.NumberOfConnections(), 0);
    }
}
} // namespace
