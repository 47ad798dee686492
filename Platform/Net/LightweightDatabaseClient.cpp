// LightweightDatabaseClient: requests to a lightweight database server and its answers.
#include "Platform/Net/LightweightDatabaseClient.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Platform/Net/TableSerializer.h"

// Builds the requests for a lightweight database server and reads them back, and passes the
// server's answers on to the peer's packet queue. Each request starts with the head written here:
// message ID, three version bytes, table name and password; a null name or password is sent as an
// empty string. UpdateRow, RemoveRow and QueryTable append their own part and send the result
// through SendRequest. ReadRequest takes the fields in exactly the order they were written, so a
// change to one side needs the same change to the other.
void LightweightDatabaseClient::WriteHead(BitStream& out, std::uint8_t id, const char* tableName, const char* password,
                                          const std::uint8_t version[3])
{
    out.Write(id);
    for (int i = 0; i < 3; ++i)
        out.Write(version[i]);
    TableSerializer::WriteString(out, tableName ? tableName : "");
    TableSerializer::WriteString(out, password ? password : "");
}

bool LightweightDatabaseClient::SendRequest(const BitStream& stream, const PeerAddress& target)
{
    return m_Peer != nullptr && m_Peer->Send(stream, kHighPriority, kReliableOrdered, 0, target, false);
}

bool LightweightDatabaseClient::UpdateRow(const char* tableName, const char* password, const std::uint8_t version[3],
                                          RowUpdateMode mode, std::uint32_t rowID, const std::vector<DataTableCellUpdate>& cells,
                                          const PeerAddress& target)
{
    BitStream out;
    WriteHead(out, kNetTableUpdateRow, tableName, password, version);
    out.Write(static_cast<std::uint8_t>(mode));
    // A flag tells the reader whether an ID follows, so kNoRowID itself is never sent.
    out.Write(rowID != kNoRowID);
    if (rowID != kNoRowID)
        out.Write(rowID);
    // Cells past the limit are left out of the message; ReadRequest refuses a larger count.
    const size_t count = cells.size() < kMaximumUpdateCells ? cells.size() : kMaximumUpdateCells;
    out.Write(static_cast<std::uint8_t>(count));
    for (size_t i = 0; i < count; ++i)
    {
        TableSerializer::WriteString(out, cells[i].columnName);
        TableSerializer::SerializeCell(cells[i].cell, out);
    }
    return SendRequest(out, target);
}

bool LightweightDatabaseClient::RemoveRow(const char* tableName, const char* password, const std::uint8_t version[3],
                                          std::uint32_t rowID, const PeerAddress& target)
{
    BitStream out;
    WriteHead(out, kNetTableRemoveRow, tableName, password, version);
    out.Write(rowID);
    return SendRequest(out, target);
}

bool LightweightDatabaseClient::QueryTable(const char* tableName, const char* password, const std::uint8_t version[3],
                                           const PeerAddress& target)
{
    BitStream out;
    WriteHead(out, kNetTableQuery, tableName, password, version);
    // The explicit type matters: ReadRequest reads each of these three counts as one byte.
    out.Write(std::uint8_t(0)); // columns: all
    out.Write(std::uint8_t(0)); // filters: none
    out.Write(std::uint8_t(0)); // row IDs: all
    return SendRequest(out, target);
}

bool LightweightDatabaseClient::ReadRequest(BitStream& in, Request& request)
{
    // Starting afresh keeps cells from an earlier read out of a reused request. When the answer is
    // false, the request may be partly filled and must not be used.
    request = Request();
    if (!in.Read(request.id))
        return false;
    for (int i = 0; i < 3; ++i)
        if (!in.Read(request.version[i]))
            return false;
    if (!TableSerializer::ReadString(in, request.table, DataTable::kMaximumNameLength) ||
        !TableSerializer::ReadString(in, request.password, DataTable::kMaximumNameLength))
        return false;
    // The rest of the message depends on the ID: a removal has just the row ID, a query three
    // counts whose values are not kept, and an ID other than the three requests is refused.
    if (request.id == kNetTableRemoveRow)
        return in.Read(request.rowID);
    if (request.id == kNetTableQuery)
    {
        std::uint8_t columns = 0, filters = 0, rows = 0;
        return in.Read(columns) && in.Read(filters) && in.Read(rows);
    }
    if (request.id != kNetTableUpdateRow)
        return false;
    bool hasRowID = false;
    std::uint8_t count = 0;
    // The order of these tests is the order on the wire, and the first failure stops the reading.
    // Without the flag no ID is read, and request.rowID keeps its default.
    if (!in.Read(request.mode) || request.mode > kRowAddOnly || !in.Read(hasRowID) || (hasRowID && !in.Read(request.rowID)) ||
        !in.Read(count) || count > kMaximumUpdateCells)
        return false;
    for (std::uint8_t i = 0; i < count; ++i)
    {
        DataTableCellUpdate update;
        // A name that is too long or a cell that cannot be read rejects the entire request, not
        // just that cell.
        if (!TableSerializer::ReadString(in, update.columnName, DataTable::kMaximumNameLength) ||
            !TableSerializer::DeserializeCell(in, update.cell))
            return false;
        request.cells.push_back(std::move(update));
    }
    return true;
}

bool LightweightDatabaseClient::OnMessage(const PeerAddress& sender, const NetGUID& guid, const std::vector<std::uint8_t>& bytes)
{
    const std::uint8_t id = bytes.empty() ? 0 : bytes[0];
    // An empty message counts as ID 0. False says the message was not taken here; only the three
    // server answers are.
    if (id != kNetTableQueryReply && id != kNetUnknownTable && id != kNetIncorrectTablePassword)
        return false;
    auto packet = std::make_unique<NetPacket>();
    packet->systemAddress = sender;
    packet->guid = guid;
    // The bytes are kept whole, including the leading ID, so whoever takes the packet can tell the
    // answers apart.
    packet->data = bytes;
    m_Peer->PushPacket(std::move(packet));
    return true;
}
