// The services fuzz target's seeds: a selector byte, then a message written by the codecs' writers.
#include "fuzz/NetServices/NetServicesFuzzSeeds.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/LightweightDatabaseClient.h"
#include "Platform/Net/NatPunchthroughClient.h"
#include "Platform/Net/NatTypeDetectionClient.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/TableSerializer.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Tools/NetServices/MasterServerService.h"

namespace
{
// The selector is one byte and there is no option byte, so the message starts at byte 1; the
// replay keeps just that first byte intact.
std::vector<std::uint8_t> Seed(NetServicesFuzzSelector selector, const BitStream& stream)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve(1 + stream.GetNumberOfBytesUsed());
    bytes.push_back(selector);
    for (size_t i = 0; i < stream.GetNumberOfBytesUsed(); ++i)
        bytes.push_back(stream.GetData()[i]);
    return bytes;
}

// A stream holding only a message ID: a caller appends the fields, or uses it as it is for a
// message with nothing behind the ID.
BitStream Id(std::uint8_t id)
{
    BitStream stream;
    stream.Write(id);
    return stream;
}

// Two rows, with IDs 1 and 2 and the same contents. Cells are set by column number, so the numbers
// and value types have to follow the columns of MakeHostTable; columns not set here keep what
// AddRow gave them.
DataTable HostTable()
{
    DataTable table = MasterServerService::MakeHostTable();
    for (std::uint32_t id = 1; id <= 2; ++id)
    {
        DataTableRow& row = *table.AddRow(id);
        row.cells[5].Set(std::string("Crates"));
        row.cells[6].Set(2.0);
        row.cells[7].Set(9.0);
        // 8 characters and 8 zero bytes make 16. The zeros are added as a counted string and
        // passed on with the size, because a plain C string would end at the first of them.
        const std::string ips = std::string("10.1.2.3") + std::string(8, '\0');
        row.cells[9].SetBinary(ips.data(), ips.size());
        row.cells[10].Set(25000.0);
        row.cells[11].Set(std::string("comment"));
        row.cells[12].Set(std::string("1234"));
    }
    return table;
}

// The cells of an update name their column instead of relying on its position, so three are enough
// and their order is free.
std::vector<DataTableCellUpdate> HostCells()
{
    std::vector<DataTableCellUpdate> cells(3);
    cells[0].columnName = "Game name";
    cells[0].cell.Set(std::string("Crates"));
    cells[1].columnName = "Port";
    cells[1].cell.Set(25000.0);
    const std::string ips = std::string("10.1.2.3") + std::string(8, '\0');
    cells[2].columnName = "IP address";
    cells[2].cell.SetBinary(ips.data(), ips.size());
    return cells;
}

// The start shared by the update, remove and query requests: the ID, three single bytes and two
// strings. Each request appends its own fields directly behind it.
void WriteRequestHead(BitStream& out, std::uint8_t id)
{
    out.Write(id);
    // The loop variable's type decides the width: as std::uint8_t each value is written as one
    // byte, where a plain int would take four.
    for (std::uint8_t v : {2, 0, 0})
        out.Write(v);
    TableSerializer::WriteString(out, "TalmarTest");
    TableSerializer::WriteString(out, "");
}
} // namespace

FuzzSeeds MakeNetServicesSeeds()
{
    FuzzSeeds seeds;
    const PeerAddress client(0x7F000001u, 40000);

    // The ID byte comes first and the table is serialized behind it into the same stream.
    BitStream list = Id(kNetTableQueryReply);
    TableSerializer::SerializeTable(HostTable(), list);
    seeds.push_back({"host-list", Seed(kFuzzMasterServerReply, list)});
    HostIdentifierMessage identifier;
    identifier.identifier = 3;
    BitStream identifierStream;
    identifier.Write(identifierStream);
    seeds.push_back({"host-identifier", Seed(kFuzzMasterServerReply, identifierStream)});
    RedirectMessage redirect;
    redirect.masterServer = PeerAddress(0x7F000001u, 23467);
    redirect.facilitator = PeerAddress(0x7F000001u, 50006);
    BitStream redirectStream;
    redirect.Write(redirectStream);
    seeds.push_back({"redirect", Seed(kFuzzMasterServerReply, redirectStream)});
    MasterServerTextMessage text;
    text.text = "hello";
    BitStream textStream;
    text.Write(textStream);
    seeds.push_back({"text", Seed(kFuzzMasterServerReply, textStream)});
    // Messages of a single byte. The casts give the list one element type, and the number in the
    // name keeps the seeds apart.
    for (std::uint8_t id : {std::uint8_t(kNetUnknownTable), std::uint8_t(kNetConnectionRequestAccepted), std::uint8_t(kNetConnectionLost)})
        seeds.push_back({"master-id-" + std::to_string(id), Seed(kFuzzMasterServerReply, Id(id))});

    // The same table as in "host-list" but without the ID byte, as this selector is fed the table
    // alone.
    BitStream table;
    TableSerializer::SerializeTable(HostTable(), table);
    seeds.push_back({"table", Seed(kFuzzTable, table)});

    RelayInitAnswer answer;
    answer.port = 41000;
    BitStream answerStream;
    answer.Write(answerStream);
    seeds.push_back({"relay-answer", Seed(kFuzzFromProxy, answerStream)});
    // A relayed message is a header naming the client, followed by the client's own message in the
    // same stream; the next seeds are built the same way.
    BitStream relayedInit;
    WriteRelayedFromClientHeader(relayedInit, client);
    RelayedClientInitMessage init;
    init.Write(relayedInit);
    seeds.push_back({"relayed-init", Seed(kFuzzFromProxy, relayedInit)});
    BitStream relayedState;
    WriteRelayedFromClientHeader(relayedState, client);
    StateMessageHeader state;
    state.timeStamp = 500;
    state.viewID = NetworkViewID::AllocatedID(75);
    state.Write(relayedState);
    // A float behind the state header, so that the message has a body.
    relayedState.Write(1.5f);
    seeds.push_back({"relayed-state", Seed(kFuzzFromProxy, relayedState)});
    // The inner message is a bare ID, once a disconnection and once the number 99.
    for (std::uint8_t inner : {std::uint8_t(kNetDisconnectionNotification), std::uint8_t(99)})
    {
        BitStream relayed;
        WriteRelayedFromClientHeader(relayed, client);
        relayed.Write(inner);
        seeds.push_back({"relayed-" + std::to_string(inner), Seed(kFuzzFromProxy, relayed)});
    }

    BitStream natType = Id(kNetNatTypeDetectionResult);
    natType.Write(std::uint8_t(3));
    seeds.push_back({"nat-type", Seed(kFuzzTesterReply, natType)});
    for (std::uint8_t id : {std::uint8_t(kNetConnectionRequestAccepted), std::uint8_t(kNetConnectionAttemptFailed), std::uint8_t(kAddressTestNotReachable)})
        seeds.push_back({"tester-id-" + std::to_string(id), Seed(kFuzzTesterReply, Id(id))});

    BitStream update;
    WriteRequestHead(update, kNetTableUpdateRow);
    update.Write(std::uint8_t(LightweightDatabaseClient::kRowUpdateOrAdd));
    // A single bit, which leaves the count and the cells after it off the byte boundary.
    update.Write0();
    const std::vector<DataTableCellUpdate> cells = HostCells();
    // The count takes one byte, so this form holds at most 255 cells; here it is 3, and the loop
    // must write exactly as many name and cell pairs.
    update.Write(static_cast<std::uint8_t>(cells.size()));
    for (const DataTableCellUpdate& cell : cells)
    {
        TableSerializer::WriteString(update, cell.columnName);
        TableSerializer::SerializeCell(cell.cell, update);
    }
    seeds.push_back({"update-row", Seed(kFuzzMasterServerRequest, update)});
    BitStream remove;
    WriteRequestHead(remove, kNetTableRemoveRow);
    // The row to remove, written as 32 bits like the row IDs in HostTable.
    remove.Write(std::uint32_t(1));
    seeds.push_back({"remove-row", Seed(kFuzzMasterServerRequest, remove)});
    BitStream query;
    WriteRequestHead(query, kNetTableQuery);
    // Three zero bytes end the query; the cast keeps each to one byte.
    for (int i = 0; i < 3; ++i)
        query.Write(std::uint8_t(0));
    seeds.push_back({"query", Seed(kFuzzMasterServerRequest, query)});

    BitStream open = Id(kNetNatOpenRequest);
    open.Write(std::uint64_t(77));
    seeds.push_back({"open-nat", Seed(kFuzzFacilitatorRequest, open)});

    seeds.push_back({"detect", Seed(kFuzzTesterRequest, Id(kNetNatTypeDetectionRequest))});
    BitStream seen = Id(kNetNatTypeProbeSeen);
    seen.Write(std::uint32_t(0x5a17));
    seeds.push_back({"probe-seen", Seed(kFuzzTesterRequest, seen)});
    AddressTestRequest test;
    test.localPort = 25000;
    BitStream testStream;
    test.Write(testStream);
    seeds.push_back({"address-test", Seed(kFuzzTesterRequest, testStream)});

    RelayInitRequest request;
    BitStream requestStream;
    request.Write(requestStream);
    seeds.push_back({"relay-request", Seed(kFuzzProxyMessage, requestStream)});
    // Port 41000 is also the one that the "relay-answer" seed gives out.
    ProxiedClientInitMessage proxied;
    proxied.server = PeerAddress(0x7F000001u, 41000);
    proxied.password = "pw";
    BitStream proxiedStream;
    proxied.Write(proxiedStream);
    seeds.push_back({"proxied-init", Seed(kFuzzProxyMessage, proxiedStream)});
    // The direction towards the server has a header without an address; towards the client, below,
    // the header names the client.
    BitStream toServer;
    WriteRelayToServerHeader(toServer);
    ClientInitMessage clientInit;
    clientInit.Write(toServer);
    seeds.push_back({"to-server", Seed(kFuzzProxyMessage, toServer)});
    BitStream toClient;
    WriteRelayToClientHeader(toClient, client);
    SetPlayerIDMessage setID;
    setID.batchSize = 50;
    // The vector's two entries are written by the message's own writer, so any count on the wire
    // agrees with them.
    setID.batches = {1, 2};
    setID.Write(toClient);
    seeds.push_back({"to-client", Seed(kFuzzProxyMessage, toClient)});

    BitStream connectAt = Id(kNetNatConnectAt);
    PeerAddress(0x7F000001u, 27000).Write(connectAt);
    // The "punch" seed below carries the same 64-bit number 5, as "probe" repeats the 1 of
    // "probe-notice".
    connectAt.Write(std::uint64_t(5));
    connectAt.Write(std::uint8_t(1));
    seeds.push_back({"connect-at", Seed(kFuzzPluginMessage, connectAt)});
    BitStream notice = Id(kNetNatTypeProbeNotice);
    notice.Write(std::uint16_t(10738));
    notice.Write(std::uint32_t(1));
    seeds.push_back({"probe-notice", Seed(kFuzzPluginMessage, notice)});
    // These last two start with a datagram marker instead of a message ID, so the plugin input has
    // to tell both forms apart.
    BitStream punch;
    punch.Write(NatPunchthroughClient::kDatagramMarker);
    punch.Write(std::uint8_t(NatPunchthroughClient::kPunch));
    punch.Write(std::uint64_t(5));
    seeds.push_back({"punch", Seed(kFuzzPluginMessage, punch)});
    BitStream probe;
    probe.Write(NatTypeDetectionClient::kDatagramMarker);
    probe.Write(std::uint32_t(1));
    seeds.push_back({"probe", Seed(kFuzzPluginMessage, probe)});
    return seeds;
}
