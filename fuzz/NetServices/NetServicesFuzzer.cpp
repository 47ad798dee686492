// Fuzz entry of the network services' readers. Byte 0 chooses the reader (NetServicesFuzzSeeds.h);
// the rest is what it is handed. Nothing may crash, read beyond the bytes or allocate by an
// unchecked count; a table read must come back the same when it is written and read again.
#include "Platform/Net/BitStream.h"
#include "Platform/Net/FakeNetTransport.h"
#include "Platform/Net/FakeNetwork.h"
#include "Platform/Net/LightweightDatabaseClient.h"
#include "Platform/Net/NatPunchthroughClient.h"
#include "Platform/Net/NatTypeDetectionClient.h"
#include "Platform/Net/NetPeer.h"
#include "Platform/Net/TableSerializer.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Network/ConnectionTester.h"

#include <cstring>
#include <vector>
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Tools/NetServices/ConnectionTesterService.h"
#include "Tools/NetServices/FacilitatorService.h"
#include "Tools/NetServices/MasterServerService.h"
#include "Tools/NetServices/ProxyService.h"
#include "fuzz/NetServices/NetServicesFuzzSeeds.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{
// Splits an input into a selector and a body and drives one network reader with that body. Cases
// that need transports first put a Network on the stack; it installs the transport factory and the
// clock for the peers and services declared after it, and removes both when the case ends.
// gNetwork is the link between that object and the free clock function, which can carry no state
// of its own. Broken expectations end in abort, which the fuzzer reports as a crash, while
// rejected input simply returns.
FakeNetwork* gNetwork = nullptr;

// Divides the fake network's time by 1000, so a count of 4000 reads as 4.0. With no Network alive
// it returns 0.0 and does not touch the pointer.
double NetworkClock()
{
    return gNetwork ? static_cast<double>(gNetwork->GetTime()) / 1000.0 : 0.0;
}

void StartEngineOnce()
{
    // The static's initializer runs on the first call only, so later inputs skip the start-up and
    // reuse the same engine.
    static const bool started = [] {
        InitializeEngineNoGraphics();
        // Messages about bad input are expected by the thousand: keep them quiet.
        AddLogEntryHandler([](const LogEntry&) { return false; });
        return true;
    }();
    (void)started;
}

// Every input gets a network of its own, so that nothing carries over between inputs.
struct Network
{
    Network()
    {
        gNetwork = &network;
        // The factory captures this object, and each transport it makes is built on this network,
        // so a Network has to outlive the peers and services declared after it.
        SetNetTransportFactory([this] { return std::make_unique<FakeNetTransport>(network); });
        NetworkManager::SetRealtimeClock(&NetworkClock);
    }
    ~Network()
    {
        // Both hooks are cleared in the destructor body, which runs before the network member is
        // destroyed, so neither can reach a dead network.
        SetNetTransportFactory(nullptr);
        NetworkManager::SetRealtimeClock(nullptr);
        gNetwork = nullptr;
    }
    FakeNetwork network{7};
};

// Wraps raw bytes as if they had arrived from the given address. The guid is a fixed one, so an
// input gives the same packet on each run.
NetPacket Packet(const std::uint8_t* data, size_t size, const PeerAddress& from)
{
    NetPacket packet;
    packet.systemAddress = from;
    packet.guid.g = 99;
    packet.data.assign(data, data + size);
    return packet;
}

// The same stored value, number bit for bit: a NaN read from the bytes must come back as that NaN.
bool SameCell(const DataTableCell& a, const DataTableCell& b)
{
    // Two empty cells match whatever type or number they hold. For the rest, memcmp also tells 0.0
    // from -0.0, which == would call equal.
    return a.isEmpty == b.isEmpty &&
           (a.isEmpty || (a.type == b.type && std::memcmp(&a.number, &b.number, sizeof a.number) == 0 && a.bytes == b.bytes));
}

bool SameCells(const std::vector<DataTableCell>& a, const std::vector<DataTableCell>& b)
{
    // The sizes are compared first, so indexing b in the loop stays in range.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameCell(a[i], b[i]))
            return false;
    return true;
}

// Reads the bytes as a table, writes that table out, reads the result and compares the two tables.
// Input that is refused counts as a pass, provided the table was left without columns and rows.
void CheckTable(const std::uint8_t* data, size_t size)
{
    BitStream in(data, size, false);
    DataTable table;
    if (!TableSerializer::DeserializeTable(in, table))
    {
        if (!table.GetColumns().empty() || !table.GetRows().empty())
            std::abort(); // a failed read leaves no half table
        return;
    }
    BitStream out;
    TableSerializer::SerializeTable(table, out);
    BitStream again(out.GetData(), out.GetNumberOfBytesUsed(), false);
    DataTable copy;
    // The row counts must agree before the loop below, which indexes the copy's rows by the first
    // table's count.
    if (!TableSerializer::DeserializeTable(again, copy) || copy.GetRows().size() != table.GetRows().size() ||
        copy.GetColumns().size() != table.GetColumns().size())
        std::abort();
    for (size_t r = 0; r < table.GetRows().size(); ++r)
        if (!SameCells(copy.GetRows()[r].cells, table.GetRows()[r].cells))
            std::abort();
}

// A server that uses a proxy, connected to it, and the proxy's peer that hands it the bytes.
void FromProxy(const std::uint8_t* data, size_t size)
{
    Network net;
    NetPeer proxy(CreateNetTransport());
    // The proxy listens on 27001 before the server starts, since that is the port the server is
    // told to connect to.
    proxy.Startup(4, 1, 27001, 0);
    proxy.SetMaximumIncomingConnections(4);
    NetworkManager* server = NewObject<NetworkManager>();
    server->SetUseProxy(true);
    server->SetProxyAddress(PeerAddress(0x7F000001u, 27001));
    server->InitializeServer(4, 27000, false);
    // At most 20 rounds of 10 time units, 200 in all. Each round advances the network, then lets
    // both ends process what arrived.
    for (int i = 0; i < 20 && !server->GetPeer().IsConnected(PeerAddress(0x7F000001u, 27001)); ++i)
    {
        net.network.AdvanceTime(10);
        while (proxy.Receive())
            ;
        server->NetworkUpdate();
    }
    const PeerAddress serverAddress(0x7F000001u, 27000);
    // The loop watched the server's side of the connection; this checks the proxy's side. Without
    // the abort a broken set-up would pass each input without the bytes ever reaching the server.
    if (!proxy.IsConnected(serverAddress))
    {
        std::fprintf(stderr, "NetServices: the server did not connect to its proxy\n");
        std::abort();
    }
    proxy.Send(reinterpret_cast<const char*>(data), static_cast<int>(size), kHighPriority, kReliableOrdered, 0, serverAddress, false);
    // The message needs network time and server updates to be delivered and handled, so five more
    // rounds follow the send.
    for (int i = 0; i < 5; ++i)
    {
        net.network.AdvanceTime(10);
        while (proxy.Receive())
            ;
        server->NetworkUpdate();
    }
    // Destroyed by hand while the proxy and the network, both locals, are still alive.
    DestroyObject(server);
}

void TesterReply(const std::uint8_t* data, size_t size)
{
    Network net;
    NetworkManager* manager = NewObject<NetworkManager>();
    {
        // The inner block ends the tester before the manager it was built on is destroyed.
        ConnectionTester tester(*manager, PeerAddress(0x7F000001u, 10737));
        tester.RunTest(true);
        // Queued straight into the tester's peer under the address the tester was given, after the
        // test has started, so that the next Update finds it.
        tester.GetPeer().PushPacket(std::make_unique<NetPacket>(Packet(data, size, PeerAddress(0x7F000001u, 10737))));
        tester.Update();
    }
    DestroyObject(manager);
}

// The using declaration makes HandlePacket public, so a packet can be handed over directly without
// a connected peer.
class OpenProxyService : public ProxyService
{
public:
    using ProxyService::HandlePacket;
};

class OpenTesterService : public ConnectionTesterService
{
public:
    using ConnectionTesterService::HandlePacket;
};

// Offers the same bytes to three plug-ins as a message from a known peer, to two of them again as
// an unconnected datagram, and finally to the database client's request reader.
void PluginMessage(const std::uint8_t* data, size_t size)
{
    Network net;
    NetPeer peer(CreateNetTransport());
    peer.Startup(2, 1, 27002, 0);
    NatPunchthroughClient punch;
    NatTypeDetectionClient detection;
    LightweightDatabaseClient database;
    peer.AttachPlugin(punch);
    peer.AttachPlugin(detection);
    peer.AttachPlugin(database);
    const std::vector<std::uint8_t> bytes(data, data + size);
    const PeerAddress from(0x7F000001u, 50005);
    NetGUID guid;
    guid.g = 5;
    punch.OnMessage(from, guid, bytes);
    detection.OnMessage(from, guid, bytes);
    database.OnMessage(from, guid, bytes);
    punch.OnUnconnected(from, data, size);
    detection.OnUnconnected(from, data, size);
    BitStream in(data, size, false);
    LightweightDatabaseClient::Request request;
    LightweightDatabaseClient::ReadRequest(in, request);
    // Moves time on by 6000 before draining the peer, so work that depends on elapsed time sees
    // the later clock.
    net.network.AdvanceTime(6000);
    while (peer.Receive())
        ;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    // An empty input has no selector byte to read.
    if (size < 1)
        return 0;
    StartEngineOnce();
    // The remainder maps each byte value to a reader: with nine selectors, byte 10 gives 1, the
    // table case.
    const std::uint8_t selector = data[0] % kFuzzSelectorCount;
    const std::uint8_t* body = data + 1;
    const size_t length = size - 1;
    const PeerAddress sender(0x7F000001u, 23466);
    NetGUID guid;
    guid.g = 77;
    const std::vector<std::uint8_t> bytes(body, body + length);
    switch (selector)
    {
    case kFuzzMasterServerReply:
    {
        // Packets are built only from bodies of at least one byte; the table, message and plug-in
        // cases take an empty body too.
        if (length == 0)
            break;
        MasterServerInterface* client = NewObject<MasterServerInterface>();
        client->ProcessPacket(Packet(body, length, sender));
        for (const HostData& host : client->PollHostList())
            for (const std::string& ip : host.IP)
                if (ip.size() >= 16)
                    std::abort(); // an address text never runs past its field
        DestroyObject(client);
        break;
    }
    case kFuzzTable:
        CheckTable(body, length);
        break;
    case kFuzzFromProxy:
        if (length > 0)
            FromProxy(body, length);
        break;
    case kFuzzTesterReply:
        if (length > 0)
            TesterReply(body, length);
        break;
    case kFuzzMasterServerRequest:
    {
        // Declared before the service, so it is destroyed after it; the other service cases keep
        // the same order.
        Network net;
        MasterServerService service;
        service.Start(23466);
        service.OnMessage(sender, guid, bytes);
        service.OnMessage(sender, guid, bytes); // a second time: the row exists now
        // Comes after both messages, so the event meets whatever they left in the service for this
        // sender.
        service.OnConnectionEvent(20, sender, guid);
        break;
    }
    case kFuzzFacilitatorRequest:
    {
        Network net;
        FacilitatorService service;
        service.Start(50005);
        service.OnMessage(sender, guid, bytes);
        break;
    }
    case kFuzzTesterRequest:
    {
        Network net;
        OpenTesterService service;
        service.StartTester(10737);
        service.OnMessage(sender, guid, bytes);
        if (length > 0)
            service.HandlePacket(Packet(body, length, sender));
        // Time passes between the request and Update, so the service's timed work runs with the
        // request 4000 units old.
        net.network.AdvanceTime(4000);
        service.Update();
        break;
    }
    case kFuzzProxyMessage:
    {
        if (length == 0)
            break;
        Network net;
        OpenProxyService service;
        service.Start(10746);
        service.HandlePacket(Packet(body, length, sender));
        break;
    }
    case kFuzzPluginMessage:
        PluginMessage(body, length);
        break;
    default:
        break;
    }
    return 0;
}
