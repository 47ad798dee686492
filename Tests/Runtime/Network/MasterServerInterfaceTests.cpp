// The master-server client: registering, listing and unregistering hosts against the master
// server service over real sockets on 127.0.0.1, and the client's reading of what a master
// server sends (host lists, identifiers, texts) from packets built here.
#include "Platform/Net/BitStream.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Platform/Net/TableSerializer.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/LogCapture.h"
#include "Tests/Runtime/Network/NetworkServicesTestSupport.h"
#include "Tools/NetServices/MasterServerService.h"

#include <cstring>

namespace
{

// A host-list table as a master server sends it: four cells of its own, the host's eight, the GUID.
struct HostRow
{
    std::string gameName = "Crates";
    // Addresses travel in fields of 16 bytes padded with zeroes: 8 characters and 8 zero bytes
    // make one field. Several addresses are several fields in a row.
    std::string ips = std::string("10.1.2.3") + std::string(8, '\0');
    double port = 25000;
    std::string guid = "77";
    std::string comment = "hello";
};

NetPacket HostListPacket(const std::vector<HostRow>& rows)
{
    DataTable table = MasterServerService::MakeHostTable();
    std::uint32_t id = 1;
    for (const HostRow& source : rows)
    {
        DataTableRow& row = *table.AddRow(id++);
        // Cells 0 to 3 stay as AddRow left them. From cell 4 on the order is fixed by position:
        // NAT, game name, players, limit, password, addresses, port, comment, GUID. A value set in
        // the wrong cell would be read as another property.
        row.cells[4].Set(1.0);
        row.cells[5].Set(source.gameName);
        row.cells[6].Set(2.9); // truncated to 2
        row.cells[7].Set(8.0);
        row.cells[8].Set(1.0);
        // The addresses contain zero bytes, so they are set with an explicit size; a C string
        // would end after the first address.
        row.cells[9].SetBinary(source.ips.data(), source.ips.size());
        row.cells[10].Set(source.port);
        row.cells[11].Set(source.comment);
        row.cells[12].Set(source.guid);
    }
    BitStream out;
    // The message ID comes first, because the client picks the reader for the rest of the packet
    // by it.
    out.Write(static_cast<std::uint8_t>(kNetTableQueryReply));
    TableSerializer::SerializeTable(table, out);
    NetPacket packet;
    packet.data.assign(out.GetData(), out.GetData() + out.GetNumberOfBytesUsed());
    return packet;
}

NetPacket PacketOf(const BitStream& stream)
{
    NetPacket packet;
    packet.data.assign(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    return packet;
}
} // namespace

TEST_F(NetworkServicesTest, AHostListReplyBecomesHostDataForItsValidRows)
{
    MasterServerInterface& client = MakeMasterServerClient("lister");
    LogCapture log;
    HostRow nameless;
    nameless.gameName = "";
    HostRow noPort;
    noPort.port = 0;
    HostRow two;
    two.ips = std::string("10.1.2.3") + std::string(8, '\0') + std::string("80.1.1.1") + std::string(8, '\0');
    SetWho("lister");
    // Five rows go in and three come out: the one without a name and the one with port 0 are
    // dropped, so the host with two addresses, third in the packet, becomes hosts[1].
    client.ProcessPacket(HostListPacket({HostRow(), nameless, two, noPort, HostRow()}));
    // The event is raised once for each valid row, not once for the reply.
    EXPECT_EQ(Count("lister OnMasterServerEvent 4"), 3u);
    EXPECT_EQ(log.Count(), 2u + 0u) << "two malformed rows"; // the info line needs debug level 1
    EXPECT_TRUE(log.Contains("Received malformed data in the host list from the master server"));
    const std::vector<HostData> hosts = client.PollHostList();
    ASSERT_EQ(hosts.size(), 3u);
    EXPECT_EQ(hosts[0].gameName, "Crates");
    EXPECT_EQ(hosts[0].useNat, 1);
    EXPECT_EQ(hosts[0].connectedPlayers, 2);
    EXPECT_EQ(hosts[0].playerLimit, 8);
    EXPECT_TRUE(hosts[0].passwordProtected);
    EXPECT_EQ(hosts[0].port, 25000);
    EXPECT_EQ(hosts[0].comment, "hello");
    EXPECT_EQ(hosts[0].guid, "77");
    EXPECT_EQ(hosts[0].IP, std::vector<std::string>{"10.1.2.3"});
    EXPECT_EQ(hosts[1].IP, (std::vector<std::string>{"10.1.2.3", "80.1.1.1"}));

    // No valid row: no event, an empty list; a table that does not read: an empty list.
    Take();
    // This reply also replaces the three hosts of the previous one, although it brings no valid
    // row itself.
    client.ProcessPacket(HostListPacket({nameless}));
    EXPECT_TRUE(client.PollHostList().empty());
    EXPECT_TRUE(Take().empty());
    NetPacket broken = HostListPacket({HostRow(), HostRow()});
    // Three missing bytes at the end make the table unreadable as a whole, so neither of its two
    // rows survives.
    broken.data.resize(broken.data.size() - 3);
    client.ProcessPacket(broken);
    EXPECT_TRUE(client.PollHostList().empty());
    EXPECT_TRUE(Take().empty());
}

TEST_F(NetworkServicesTest, AddressFieldsOfAHostAreBoundedAndChecked)
{
    MasterServerInterface& client = MakeMasterServerClient("lister");
    LogCapture log;
    HostRow twenty;
    // 8 + 12 gives 20 bytes, which is not a multiple of 16. The whole list is refused for its
    // size, even though the first 16 bytes would make a good field.
    twenty.ips = std::string("10.1.2.3") + std::string(12, '\0');
    HostRow unterminated; // a field of 16 characters without its zero byte, then a good one
    unterminated.ips = std::string("1234567890123456") + std::string("10.9.8.7") + std::string(8, '\0');
    HostRow named; // a host name where an address belongs is not kept
    // 15 characters and one zero byte fill exactly one field, so the size check passes and the
    // content is what gets refused.
    named.ips = std::string("example.invalid") + std::string(1, '\0');
    client.ProcessPacket(HostListPacket({twenty, unterminated, named}));
    EXPECT_TRUE(log.Contains("Malformed data inside IP information packet. Size was 20"));
    const std::vector<HostData> hosts = client.PollHostList();
    // Bad addresses cost a host its address list, not its place: all three rows are still listed.
    ASSERT_EQ(hosts.size(), 3u);
    EXPECT_TRUE(hosts[0].IP.empty());
    EXPECT_EQ(hosts[1].IP, std::vector<std::string>{"10.9.8.7"});
    EXPECT_TRUE(hosts[2].IP.empty());
}

TEST_F(NetworkServicesTest, IdentifiersTextsAndUnknownMessagesFromTheMasterServer)
{
    MasterServerInterface& client = MakeMasterServerClient("lister");
    LogCapture log;
    SetWho("lister");
    BitStream identifier;
    HostIdentifierMessage id;
    id.identifier = 42;
    id.Write(identifier);
    client.ProcessPacket(PacketOf(identifier));
    EXPECT_EQ(client.GetHostIdentifier(), 42);
    // The arrival of the identifier is what completes a registration, and event 3 reports it to
    // scripts.
    EXPECT_TRUE(Saw("lister OnMasterServerEvent 3"));

    BitStream text;
    MasterServerTextMessage message;
    message.text = "maintenance at noon";
    message.Write(text);
    client.ProcessPacket(PacketOf(text));
    EXPECT_TRUE(log.Contains("Message from master server: maintenance at noon"));

    // A length beyond the bytes that came is refused, not read.
    BitStream lying;
    lying.Write(static_cast<std::uint8_t>(kMasterServerText));
    // The length claims 100000 bytes while five follow, so a reader that believed it would run far
    // past the packet.
    lying.Write(UInt32(100000));
    lying.Write("short", 5);
    // The good text above logged the same prefix that must be absent below, so the log has to be
    // emptied first.
    log.Clear();
    client.ProcessPacket(PacketOf(lying));
    EXPECT_FALSE(log.Contains("Message from master server"));
    EXPECT_TRUE(log.Contains("Malformed text message from the master server"));

    BitStream unknown;
    unknown.Write(static_cast<std::uint8_t>(150));
    client.ProcessPacket(PacketOf(unknown));
    EXPECT_TRUE(log.Contains("Unknown message from master server"));
}

TEST_F(NetworkServicesTest, RegistrationIsRefusedWithoutTypeNameOrRunningServer)
{
    MasterServerInterface& client = MakeMasterServerClient("host", true);
    NetworkManager& manager = MakeManager("host", true);
    (void)manager;
    LogCapture log;
    SetWho("host");
    client.RegisterHost("", "name", "");
    client.RegisterHost("type", "", "");
    client.RegisterHost("type", "name", "");
    // No server runs during any of the three calls, yet the first two report the missing type (0)
    // and the missing game name (1). The names are therefore checked before the server, whose
    // absence gives 2.
    EXPECT_EQ(Take(), (std::vector<std::string>{"host OnMasterServerEvent 0", "host OnMasterServerEvent 1", "host OnMasterServerEvent 2"}));
    EXPECT_TRUE(log.Contains("It's not possible to register a host until it is running."));
}

TEST_F(NetworkServicesTest, AServerRegistersAClientListsItAndTheRegistrationGoes)
{
    // Fixing the local addresses makes the address list expected below independent of the machine
    // that runs the test.
    LocalIPsScope addresses({"10.1.2.3"});
    MasterServerService masterServer;
    // Port 0 lets the system choose a free port, so the clients must ask GetPort for the real one
    // after the start.
    ASSERT_TRUE(masterServer.Start(0));
    AddService(masterServer);
    NetworkManager& server = MakeManager("server", true);
    MasterServerInterface& host = MakeMasterServerClient("server", true);
    MasterServerInterface& lister = MakeMasterServerClient("lister");
    for (MasterServerInterface* client : {&host, &lister})
    {
        client->SetMasterServerAddress("127.0.0.1");
        client->SetMasterServerPort(masterServer.GetPort());
    }
    ASSERT_EQ(As("server", [&] { return server.InitializeServer(8, 0, false); }), 0);
    server.SetDebugLevel(2);
    LogCapture log;

    // The first registration passes at once, however early; a second within 2 seconds is ignored.
    As("server", [&] { host.RegisterHost("TalmarTest", "Crates", "first"); });
    EXPECT_TRUE(host.IsRegistrationPending());
    ASSERT_TRUE(WaitFor([&] { return Saw("server OnMasterServerEvent 3"); }));
    EXPECT_TRUE(host.IsRegistered());
    EXPECT_TRUE(log.Contains("Sent host registration to master server, registering a non-NAT assisted game as\n \"Crates\", 1, 9, "
                             "not password protected, \"first\""));
    const int identifier = host.GetHostIdentifier();
    EXPECT_GT(identifier, 0);
    As("server", [&] { host.RegisterHost("TalmarTest", "Crates", "second"); });
    ASSERT_TRUE(WaitFor([&] { return masterServer.FindTable("TalmarTest") != nullptr; }));
    // One more round gives a second registration the time to arrive, so that finding "first" in
    // the row means something.
    Round();
    const DataTable& table = *masterServer.FindTable("TalmarTest");
    ASSERT_EQ(table.GetRows().size(), 1u);
    EXPECT_EQ(table.GetRows()[0].cells[11].bytes, "first");

    As("lister", [&] { lister.QueryHostList("TalmarTest"); });
    ASSERT_TRUE(WaitFor([&] { return Saw("lister OnMasterServerEvent 4"); }));
    std::vector<HostData> hosts = lister.PollHostList();
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0].gameType, "TalmarTest");
    EXPECT_EQ(hosts[0].gameName, "Crates");
    EXPECT_EQ(hosts[0].connectedPlayers, 1);
    // The server was started for 8 players and counts itself as one more: 1 connected out of 9.
    // Once it is dedicated, the same numbers become 0 and 8.
    EXPECT_EQ(hosts[0].playerLimit, 9);
    EXPECT_EQ(hosts[0].port, server.GetInternalPort());
    EXPECT_EQ(hosts[0].IP, std::vector<std::string>{"10.1.2.3"});
    EXPECT_EQ(hosts[0].guid, server.GetPeer().GetMyGUID().ToString());
    EXPECT_EQ(hosts[0].comment, "first");

    // A dedicated server does not count itself.
    host.SetDedicatedServer(true);
    host.SetUpdateRate(1);
    AdvanceClock(2.0);
    ASSERT_TRUE(WaitFor([&] { return log.Contains("Sent host update to master server with identifier " + std::to_string(identifier)); }));
    // These cells are counted from the host's own first one, so index 2 and 3 are cells 6 and 7 of
    // a table row.
    EXPECT_EQ(host.GetHostCells()[2].cell.number, 0.0);
    EXPECT_EQ(host.GetHostCells()[3].cell.number, 8.0);
    // Nothing changed since: nothing is sent at the next period.
    log.Clear();
    // Two seconds are well past the update period of one second, so the silence comes from
    // unchanged values and not from the timer.
    AdvanceClock(2.0);
    Round();
    EXPECT_FALSE(log.Contains("Sent host update"));

    // Unregistering removes the row; the next list is empty.
    As("server", [&] { host.UnregisterHost(); });
    EXPECT_FALSE(host.IsRegistered());
    ASSERT_TRUE(WaitFor([&] { return masterServer.FindTable("TalmarTest")->GetRows().empty(); }));
    // The event of the first query has to go, or the check for its absence below would find it.
    Take();
    As("lister", [&] { lister.QueryHostList("TalmarTest"); });
    ASSERT_TRUE(WaitFor([&] { return lister.PollHostList().empty(); }));
    EXPECT_FALSE(Saw("lister OnMasterServerEvent 4"));

    // The idle query connection closes 20 seconds after the last query.
    ASSERT_TRUE(lister.GetQueryPeer().IsActive());
    AdvanceClock(21.0);
    Round();
    EXPECT_FALSE(lister.GetQueryPeer().IsActive());
}

TEST_F(NetworkServicesTest, AOneCharacterGameNameIsRegisteredButNeverUpdatedByItself)
{
    LocalIPsScope addresses({"10.1.2.3"});
    MasterServerService masterServer;
    ASSERT_TRUE(masterServer.Start(0));
    AddService(masterServer);
    NetworkManager& server = MakeManager("server", true);
    MasterServerInterface& host = MakeMasterServerClient("server", true);
    host.SetMasterServerAddress("127.0.0.1");
    host.SetMasterServerPort(masterServer.GetPort());
    host.SetUpdateRate(1);
    ASSERT_EQ(As("server", [&] { return server.InitializeServer(8, 0, false); }), 0);
    server.SetDebugLevel(1);
    As("server", [&] { host.RegisterHost("TalmarTest", "X", ""); });
    ASSERT_TRUE(WaitFor([&] { return Saw("server OnMasterServerEvent 3"); }));
    LogCapture log;
    host.SetDedicatedServer(true); // a change the next update would carry
    // Five seconds cover several update periods, and the rounds after them give an update every
    // chance to be sent. Its absence is therefore due to the name's length.
    AdvanceClock(5.0);
    for (int i = 0; i < 20; ++i)
        Round();
    EXPECT_FALSE(log.Contains("Sent host update"));
}

TEST_F(NetworkServicesTest, AnUnsetMasterServerWithoutDefaultHostIsNeverContacted)
{
    MasterServerInterface& lister = MakeMasterServerClient("lister");
    LogCapture log;
    // The fixture's client has no address set here, unlike in the tests above, so the query ends
    // at name resolution: nothing stays pending and the query peer is not started.
    As("lister", [&] { lister.QueryHostList("TalmarTest"); });
    EXPECT_TRUE(log.Contains("Cannot resolve master server address"));
    EXPECT_FALSE(lister.IsQueryPending());
    EXPECT_FALSE(lister.GetQueryPeer().IsActive());
}
