// Benchmark: reliable-ordered messages of 64 bytes and 1 KiB per second between two of the kit's
// peers over ENet on the loopback (the client sends a batch, the server echoes every message, the
// client waits for the echoes), next to two bare ENet hosts echoing the same payloads the same way.
#include "bench/Support/BenchmarkRun.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/ENetTransport.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"

#include <benchmark/benchmark.h>
#include <enet/enet.h>

#include <chrono>
#include <memory>
#include <vector>

namespace
{
// Measures echo round trips over two stacks, each with a server and a client driven by a single
// thread. LayerPair and ENetPair connect in their constructors and record success in ready, which
// the benchmarks test before timing anything. Each iteration sends a batch, then alternates
// between servicing the server, which echoes, and the client, which counts, until the batch is
// back or a deadline passes. Because nothing runs in the background, both ends have to be polled
// in the same loop or the exchange stalls.
const int kBatch = 100;
// A steady clock cannot jump when the system time is changed, so the deadlines below hold.
typedef std::chrono::steady_clock Clock;

struct LayerPair
{
    NetPeer server{std::make_unique<ENetTransport>()};
    NetPeer client{std::make_unique<ENetTransport>()};
    PeerAddress serverAddress;
    PeerAddress clientAddress;
    bool ready = false;

    LayerPair()
    {
        if (!server.Startup(4, 1, 0, 0) || !client.Startup(2, 1, 0, 0))
            return;
        server.SetMaximumIncomingConnections(4);
        serverAddress = server.GetInternalID();
        // The port comes from the started server's own address, so no fixed port is assumed here.
        client.Connect("127.0.0.1", serverAddress.port, nullptr, 0);
        const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
        bool accepted = false, incoming = false;
        // Both ends are polled in turn until each has reported the connection, or for five seconds
        // at most. A failed Startup returns earlier and leaves ready false.
        while (!(accepted && incoming) && Clock::now() < end)
        {
            while (auto packet = client.Receive())
                accepted |= packet->data[0] == kNetConnectionRequestAccepted;
            while (auto packet = server.Receive())
                if (packet->data[0] == kNetNewIncomingConnection)
                {
                    incoming = true;
                    // The server needs this address to send its echoes back.
                    clientAddress = packet->systemAddress;
                }
        }
        ready = accepted && incoming;
    }
};

void LayerReliableOrderedEcho(benchmark::State& state)
{
    // The pair is connected on the first call and reused for both payload sizes and any repeated
    // run, so connecting is never timed.
    static LayerPair pair;
    if (!pair.ready)
    {
        state.SkipWithError("the peers could not connect");
        return;
    }
    std::vector<char> payload(static_cast<size_t>(state.range(0)), 'x');
    // The first byte serves as the message ID. Both ends count or echo only messages starting with
    // 200, so connection notices are ignored. Where char is signed this stores -56, but the
    // received bytes are compared as unsigned and read 200 again.
    payload[0] = static_cast<char>(200);
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            pair.client.Send(payload.data(), static_cast<int>(payload.size()), kHighPriority, kReliableOrdered, 0, pair.serverAddress, false);
        pair.client.Flush();
        int echoed = 0;
        const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
        // Without the deadline, a lost connection would leave this loop waiting forever.
        while (echoed < kBatch && Clock::now() < end)
        {
            while (auto packet = pair.server.Receive())
                if (packet->data[0] == 200)
                    pair.server.Send(reinterpret_cast<const char*>(packet->data.data()), static_cast<int>(packet->data.size()),
                                     kHighPriority, kReliableOrdered, 0, pair.clientAddress, false);
            pair.server.Flush();
            // The comparison adds 1 for an echo and 0 for any other message.
            while (auto packet = pair.client.Receive())
                echoed += packet->data[0] == 200;
        }
        if (echoed < kBatch)
            state.SkipWithError("echoes went missing");
    }
    // An item is one message there and back. Bytes count the payload once, though it crosses the
    // loopback twice: 100 messages of 1,024 bytes count as 102,400 per iteration.
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetBytesProcessed(state.iterations() * kBatch * state.range(0));
}

struct ENetPair
{
    ENetHost* server = nullptr;
    ENetHost* client = nullptr;
    ENetPeer* toServer = nullptr;
    bool ready = false;

    ENetPair()
    {
        enet_initialize();
        // Port 0 lets the system pick a free port, which is read back from the socket below for
        // the client to connect to.
        ENetAddress any = {ENET_HOST_ANY, 0};
        server = enet_host_create(&any, 4, 3, 0, 0);
        client = enet_host_create(nullptr, 1, 3, 0, 0);
        if (server == nullptr || client == nullptr)
            return;
        ENetAddress bound;
        enet_socket_get_address(server->socket, &bound);
        ENetAddress target;
        enet_address_set_host(&target, "127.0.0.1");
        target.port = bound.port;
        toServer = enet_host_connect(client, &target, 3, 0);
        const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
        ENetEvent event;
        bool up = false, incoming = false;
        while (!(up && incoming) && Clock::now() < end)
        {
            // A timeout of 0 makes the service call return at once, so one thread can alternate
            // between the hosts while the handshake goes back and forth.
            if (enet_host_service(client, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                up = true;
            if (enet_host_service(server, &event, 0) > 0 && event.type == ENET_EVENT_TYPE_CONNECT)
                incoming = true;
        }
        ready = up && incoming;
    }
};

void BareENetReliableEcho(benchmark::State& state)
{
    static ENetPair pair;
    if (!pair.ready)
    {
        state.SkipWithError("the hosts could not connect");
        return;
    }
    std::vector<char> payload(static_cast<size_t>(state.range(0)), 'x');
    for (auto _ : state)
    {
        // ENet copies the payload into each packet, so the same buffer can be sent again; a packet
        // queued by enet_peer_send then belongs to ENet.
        for (int i = 0; i < kBatch; ++i)
            enet_peer_send(pair.toServer, 0, enet_packet_create(payload.data(), payload.size(), ENET_PACKET_FLAG_RELIABLE));
        enet_host_flush(pair.client);
        int echoed = 0;
        ENetEvent event;
        const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
        while (echoed < kBatch && Clock::now() < end)
        {
            while (enet_host_service(pair.server, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                {
                    // The echo is a new packet with its own copy of the data, because a received
                    // packet belongs to the caller, who has to destroy it.
                    enet_peer_send(event.peer, 0, enet_packet_create(event.packet->data, event.packet->dataLength, ENET_PACKET_FLAG_RELIABLE));
                    enet_packet_destroy(event.packet);
                }
            enet_host_flush(pair.server);
            while (enet_host_service(pair.client, &event, 0) > 0)
                if (event.type == ENET_EVENT_TYPE_RECEIVE)
                {
                    ++echoed;
                    enet_packet_destroy(event.packet);
                }
        }
        if (echoed < kBatch)
            state.SkipWithError("echoes went missing");
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
    state.SetBytesProcessed(state.iterations() * kBatch * state.range(0));
}
} // namespace

// Rates use wall-clock time, since CPU time would leave out any time spent waiting for the
// network.
BENCHMARK(LayerReliableOrderedEcho)->Arg(64)->Arg(1024)->UseRealTime();
BENCHMARK(BareENetReliableEcho)->Arg(64)->Arg(1024)->UseRealTime();

TALMAR_BENCHMARK_MAIN()
