// A small program of two roles for the tests of peers in two processes over real ENet: "server
// <port> <count> [sealed]" waits for one client (sealing its connection when told), sends it
// <count> reliable-ordered, <count> unreliable sequenced and <count>/10 time-stamped messages,
// takes <count> reliable-ordered ones back and says it has them; "client <host> <port> <count>"
// connects and checks what arrives (a message that fails its seal, 26, fails it). Each prints what it saw and "<role>: ok" or "<role>: FAIL <why>"; the exit status is 0 only for ok. The
// server's clock runs 600 s ahead, so stamps that were not shifted to the client's clock show.
#include "Platform/Net/BitStream.h"
#include "Platform/Net/ENetTransport.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace
{
// Plays one end of a two-process conversation; main picks the role, and each end polls its NetPeer
// about once a millisecond for at most 40 seconds. The client sends its messages once it is
// accepted and the server sends its own in one burst, so both streams can be under way together.
// The end is a chain: the server sends kGotAll when it holds the client's messages, the client
// checks its totals and disconnects, and the server takes that as success only after kGotAll went
// out. A broken expectation returns through Fail and becomes exit status 1.
enum : std::uint8_t
{
    kOrdered = 200,
    kSequenced = 201,
    kStamped = 202,
    kFromClient = 210,
    kGotAll = 220,
};
// Given to the server's transport as its clock offset. A stamp left unshifted would look about
// 600000 ms in the future to the client, far outside the -250 to 5000 ms that RunClient accepts.
const std::int64_t kServerClockBiasMs = 600000;

typedef std::chrono::steady_clock Clock;

// Returns 1 so that a role can end with "return Fail(...)" and main can pass the value on as the
// exit status.
int Fail(const char* role, const std::string& why)
{
    std::printf("%s: FAIL %s\n", role, why.c_str());
    std::fflush(stdout);
    return 1;
}

// The layout is one id byte and then a 32-bit index; ReadMessage has to read the fields in the
// same order.
BitStream Message(std::uint8_t id, std::uint32_t index)
{
    BitStream stream;
    stream.Write(id);
    stream.Write(index);
    return stream;
}

// Reads both forms of message. A leading kNetTimeStamp is followed by a 64-bit time and the real
// id, so a stamped message comes back as kStamped, not as kNetTimeStamp. Returns false when the
// bytes run out, and leaves stamp alone when the message carries none.
bool ReadMessage(const NetPacket& packet, std::uint8_t& id, std::uint32_t& index, std::uint64_t* stamp = nullptr)
{
    BitStream in(packet.data.data(), packet.data.size(), false);
    if (!in.Read(id))
        return false;
    if (id == kNetTimeStamp)
    {
        std::uint64_t time = 0;
        if (!in.Read(time) || !in.Read(id))
            return false;
        if (stamp)
            *stamp = time;
    }
    return in.Read(index);
}

int RunServer(unsigned short port, std::uint32_t count, bool sealed)
{
    NetPeer peer(std::make_unique<ENetTransport>(kServerClockBiasMs));
    // The server alone decides on sealing: RunClient has no such switch and just prints what
    // IsSealed tells it.
    if (sealed)
        peer.InitializeSecurity();
    if (!peer.Startup(4, 1, port, 0))
        return Fail("server", "cannot open port " + std::to_string(port));
    peer.SetMaximumIncomingConnections(4);
    peer.SetOccasionalPing(true);
    // The port it has (the one asked for, or the one the system gave for 0).
    std::printf("server: listening on %u\n", static_cast<unsigned>(peer.GetInternalID().port));
    // RunPair reads the port from this line before it starts the client, so the line has to leave
    // the buffer now.
    std::fflush(stdout);
    PeerAddress client;
    // These go from false to true once each, in this order, and so keep the burst and the kGotAll
    // message from being sent twice.
    bool connected = false, sent = false, toldAll = false;
    std::uint32_t nextFromClient = 0;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(40);
    while (Clock::now() < end)
    {
        while (std::unique_ptr<NetPacket> packet = peer.Receive())
        {
            const std::uint8_t first = packet->data[0];
            if (first == kNetNewIncomingConnection)
            {
                client = packet->systemAddress;
                connected = true;
                std::printf("server: client connected from %s%s\n", client.ToString().c_str(), peer.IsSealed(client) ? ", sealed" : "");
            }
            else if (first == kNetDisconnectionNotification || first == kNetConnectionLost)
            {
                // Once kGotAll is sent, a lost connection counts as well as a proper disconnect,
                // because the client prints its own verdict.
                if (!toldAll)
                    return Fail("server", "the client left early");
                std::printf("server: client left (%d); last ping %d\n", first, peer.GetLastPing(client));
                std::printf("server: ok\n");
                return 0;
            }
            else
            {
                std::uint8_t id = 0;
                std::uint32_t index = 0;
                if (!ReadMessage(*packet, id, index) || id != kFromClient)
                    return Fail("server", "unexpected message " + std::to_string(first));
                // Equality catches gaps, repeats and swaps alike: when 5 is due, a repeated 4
                // fails and so does an early 6.
                if (index != nextFromClient)
                    return Fail("server", "client message " + std::to_string(index) + " where " + std::to_string(nextFromClient) +
                                              " was due");
                ++nextFromClient;
            }
        }
        if (connected && !sent)
        {
            for (std::uint32_t i = 0; i < count; ++i)
            {
                peer.Send(Message(kOrdered, i), kHighPriority, kReliableOrdered, 0, client, false);
                peer.Send(Message(kSequenced, i), kHighPriority, kUnreliableSequenced, 0, client, false);
                // Stamps go out for i = 0, 10, 20 and so on, which makes 20 for a count of 200 and
                // 2 for a count of 15. The client expects this number rounded up.
                if (i % 10 == 0)
                {
                    BitStream stamped;
                    stamped.Write(std::uint8_t(kNetTimeStamp));
                    stamped.Write(static_cast<std::uint64_t>(peer.GetTime()));
                    stamped.Write(std::uint8_t(kStamped));
                    stamped.Write(i);
                    peer.Send(stamped, kHighPriority, kReliableOrdered, 0, client, false);
                }
                // Spreads the burst a little: 200 messages of each kind get ten pauses, at least
                // 20 ms in all.
                if (i % 20 == 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            sent = true;
            std::printf("server: sent %u of each\n", count);
        }
        // Waiting for sent puts kGotAll behind all the data on the same reliable ordered channel.
        // When the client reads it, every ordered and stamped message must have come before it, so
        // the totals can be checked at once.
        if (sent && !toldAll && nextFromClient >= count)
        {
            peer.Send(Message(kGotAll, nextFromClient), kHighPriority, kReliableOrdered, 0, client, false);
            toldAll = true;
            std::printf("server: received %u client messages in order\n", nextFromClient);
        }
        std::fflush(stdout);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return Fail("server", "timed out");
}

int RunClient(const char* host, unsigned short port, std::uint32_t count)
{
    NetPeer peer(std::make_unique<ENetTransport>());
    if (!peer.Startup(2, 1, 0, 0))
        return Fail("client", "cannot open a port");
    peer.SetOccasionalPing(true);
    // True only means that the attempt has begun; its outcome comes later as a packet.
    if (!peer.Connect(host, port, nullptr, 0))
        return Fail("client", "connect refused");
    PeerAddress server;
    std::uint32_t nextOrdered = 0, sequencedSeen = 0, stamps = 0;
    // Starts at -1 so that index 0 counts as newer than nothing seen yet.
    std::int64_t lastSequenced = -1, worstAge = 0;
    bool gotAll = false;
    const Clock::time_point end = Clock::now() + std::chrono::seconds(40);
    while (Clock::now() < end && !gotAll)
    {
        while (std::unique_ptr<NetPacket> packet = peer.Receive())
        {
            const std::uint8_t first = packet->data[0];
            if (first == kNetConnectionRequestAccepted)
            {
                server = packet->systemAddress;
                std::printf("client: connected to %s%s\n", server.ToString().c_str(), peer.IsSealed(server) ? ", sealed" : "");
                for (std::uint32_t i = 0; i < count; ++i)
                    peer.Send(Message(kFromClient, i), kHighPriority, kReliableOrdered, 0, server, false);
                continue;
            }
            if (first == kNetConnectionAttemptFailed || first == kNetDisconnectionNotification || first == kNetConnectionLost)
                return Fail("client", "connection ended with " + std::to_string(first));
            std::uint8_t id = 0;
            std::uint32_t index = 0;
            std::uint64_t stamp = 0;
            if (!ReadMessage(*packet, id, index, &stamp))
                return Fail("client", "unreadable message " + std::to_string(first));
            if (id == kOrdered)
            {
                if (index != nextOrdered)
                    return Fail("client", "ordered message " + std::to_string(index) + " where " + std::to_string(nextOrdered) + " was due");
                ++nextOrdered;
            }
            else if (id == kSequenced)
            {
                // Gaps are allowed, since these messages may be lost, but going back is not: after
                // 7 a 9 is fine, and then 8 or a second 9 fails.
                if (static_cast<std::int64_t>(index) <= lastSequenced)
                    return Fail("client", "sequenced message " + std::to_string(index) + " after " + std::to_string(lastSequenced));
                lastSequenced = index;
                ++sequencedSeen;
            }
            else if (id == kStamped)
            {
                // Shifted to this clock, the stamp lies a little in the past.
                const std::int64_t age = static_cast<std::int64_t>(peer.GetTime()) - static_cast<std::int64_t>(stamp);
                // A slightly negative age leaves room for error in the estimated clock difference,
                // and the upper bound leaves room for messages that had to be sent again.
                if (age < -250 || age > 5000)
                    return Fail("client", "stamp " + std::to_string(stamp) + " is " + std::to_string(age) + " ms old on this clock");
                worstAge = std::max(worstAge, age);
                ++stamps;
            }
            else if (id == kGotAll)
                gotAll = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!gotAll)
        return Fail("client", "timed out with " + std::to_string(nextOrdered) + " ordered messages");
    const int ping = peer.GetLastPing(server);
    // The division rounds up to match the server's i % 10: 200 gives 20, 15 gives 2 and 0 gives 0.
    // Sequenced messages are left out of the check because losing some is allowed.
    if (nextOrdered != count || stamps != (count + 9) / 10 || ping < 0)
        return Fail("client", "ordered " + std::to_string(nextOrdered) + ", stamps " + std::to_string(stamps) + ", ping " +
                                  std::to_string(ping));
    std::printf("client: %u ordered in order, %u sequenced never older, %u stamps at most %lld ms old, last ping %d\n", nextOrdered,
                sequencedSeen, stamps, static_cast<long long>(worstAge), ping);
    // The close ends with the local notification: the server acknowledged it, or the transport gave
    // up on a lost peer. Until then the peer keeps servicing, so a dropped notice is sent again.
    peer.CloseConnection(server, true);
    bool closed = false;
    // Closing shares the deadline set at the start, so the whole run stays within the 40 seconds.
    while (!closed && Clock::now() < end)
    {
        // Other packets still queued are taken and ignored; the "closed ||" keeps a notice already
        // seen from being undone by a later packet.
        while (std::unique_ptr<NetPacket> packet = peer.Receive())
            closed = closed || packet->data[0] == kNetDisconnectionNotification;
        if (!closed)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (!closed)
        return Fail("client", "timed out closing the connection");
    peer.Shutdown(100);
    std::printf("client: ok\n");
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    // Into a pipe, stdout would otherwise be fully buffered, and a reading parent would get the
    // lines late.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Five arguments pass only if the last is "sealed", so argc == 5 can serve as the flag.
    if ((argc == 4 || (argc == 5 && std::strcmp(argv[4], "sealed") == 0)) && std::strcmp(argv[1], "server") == 0)
        return RunServer(static_cast<unsigned short>(std::atoi(argv[2])), static_cast<std::uint32_t>(std::atoi(argv[3])), argc == 5);
    if (argc == 5 && std::strcmp(argv[1], "client") == 0)
        return RunClient(argv[2], static_cast<unsigned short>(std::atoi(argv[3])), static_cast<std::uint32_t>(std::atoi(argv[4])));
    std::fprintf(stderr, "usage: NetPeerProcess server <port> <count> [sealed] | client <host> <port> <count>\n");
    // Status 2 tells wrong usage apart from a failed run, which gives 1.
    return 2;
}
