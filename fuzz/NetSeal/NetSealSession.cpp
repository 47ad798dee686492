// The seal fuzz target's fixed-key seals and its handshake between two peers on the in-process network.
#include "fuzz/NetSeal/NetSealFuzzInput.h"

#include "Platform/Net/ConnectionSeal.h"
#include "Platform/Net/FakeNetTransport.h"
#include "Platform/Net/FakeNetwork.h"
#include "Platform/Net/NetPeer.h"

namespace
{
// One key for each direction; bytes past the listed ones are zero. Sealed message seeds already
// written to a corpus open only while these keys stay the same.
const std::uint8_t kToServer[ConnectionSeal::kKeySize] = {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE, 1, 2, 3, 4};
const std::uint8_t kToClient[ConnectionSeal::kKeySize] = {0xEF, 0xCD, 0xAB, 0x89, 0x67, 0x45, 0x23, 0x01, 5, 6, 7, 8};
const std::uint16_t kServerPort = 41000, kClientPort = 41001;
} // namespace

std::unique_ptr<ConnectionSeal> MakeFuzzSender()
{
    return std::make_unique<ConnectionSeal>(kToServer, kToClient);
}

// Takes the same two keys as the sender in the opposite order, so the key one end seals with is
// the key the other opens with.
std::unique_ptr<ConnectionSeal> MakeFuzzOpener()
{
    return std::make_unique<ConnectionSeal>(kToClient, kToServer);
}

// Network and peers are local and built anew, so no handshake carries state into the next.
FuzzHandshakeOutcome RunFuzzHandshake(bool serverSeals, std::uint8_t kind, const std::vector<std::uint8_t>* replacement)
{
    FuzzHandshakeOutcome outcome;
    FakeNetwork network;
    bool replaced = false;
    network.SetMeddler([&](FakeNetwork::Segment& segment) {
        // Only the first control message that starts with the kind is touched; later ones pass
        // unchanged. The emptiness test must come before the look at byte 0.
        if (!replaced && segment.kind == FakeNetwork::Segment::kData && segment.channel == NetTransport::kControlChannel &&
            !segment.bytes.empty() && segment.bytes[0] == kind)
        {
            replaced = true;
            if (replacement != nullptr)
                segment.bytes = *replacement;
            // Recorded after the swap, so with a replacement the outcome holds the replacement's
            // bytes.
            outcome.message = segment.bytes;
        }
        return true;
    });
    NetPeer server(std::make_unique<FakeNetTransport>(network));
    NetPeer client(std::make_unique<FakeNetTransport>(network));
    if (serverSeals)
        server.InitializeSecurity();
    server.Startup(4, 1, kServerPort, 0);
    server.SetMaximumIncomingConnections(4);
    client.Startup(2, 1, kClientPort, 0);
    client.Connect("127.0.0.1", kServerPort, "pw", 2);
    // Set after Connect but before the first Receive, so the server has the password by the time
    // it reads a request.
    server.SetIncomingPassword("pw", 2);
    // 30 steps of 10 give the handshake 300 time units; both queues are drained in each step.
    for (int step = 0; step < 30; ++step)
    {
        network.AdvanceTime(10);
        while (server.Receive())
        {
        }
        while (client.Receive())
        {
        }
    }
    // 0x7F000001 is 127.0.0.1. Each side is asked about the other's address, since the two may
    // disagree on whether the connection is up or sealed.
    const PeerAddress toServer(0x7F000001u, kServerPort), toClient(0x7F000001u, kClientPort);
    outcome.serverUp = server.IsConnected(toClient);
    outcome.serverSealed = server.IsSealed(toClient);
    outcome.clientUp = client.IsConnected(toServer);
    outcome.clientSealed = client.IsSealed(toServer);
    // The meddler refers to locals of this function, and the peers are still to be destroyed, so
    // it is detached before they go.
    network.SetMeddler(nullptr);
    return outcome;
}
