// MasterServerService: host rows by game type, their owners and the table replies.
#include "Tools/NetServices/MasterServerService.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/LightweightDatabaseClient.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Platform/Net/TableSerializer.h"
#include "Runtime/Network/NetworkMessages.h"

#include <cstring>

namespace
{
// The host's cells, in the order of the table's cells 4 to 11, and their types.
const char* const kHostColumns[8] = {"NAT", "Game name", "Connected players", "Player limit",
                                     "Password protected", "IP address", "Port", "Comment"};
// Must stay parallel to kHostColumns: MakeHostTable pairs the two by index, and OnMessage drops a
// cell whose type differs from its column's.
const DataTableCell::Type kHostColumnTypes[8] = {DataTableCell::kNumeric, DataTableCell::kString,  DataTableCell::kNumeric,
                                                 DataTableCell::kNumeric, DataTableCell::kNumeric, DataTableCell::kBinary,
                                                 DataTableCell::kNumeric, DataTableCell::kString};
} // namespace

// Creates the table when the name is new and does not look at kMaximumTables, so callers must
// check the limit first.
DataTable& MasterServerService::MakeTable(const std::string& name)
{
    auto found = m_Tables.find(name);
    if (found != m_Tables.end())
        return found->second;
    return m_Tables[name] = MakeHostTable();
}

DataTable MasterServerService::MakeHostTable()
{
    // The order of the columns is fixed, as OnMessage addresses cells by number: 0 to 3 are kept
    // by the service, 4 to 11 come from the host, and 12 holds the GUID. A column inserted in
    // between would shift them.
    DataTable table;
    table.AddColumn("__System address", DataTableCell::kBinary);
    table.AddColumn("__Row ID", DataTableCell::kNumeric);
    table.AddColumn("__Last update", DataTableCell::kNumeric);
    table.AddColumn("__Updates", DataTableCell::kNumeric);
    for (int i = 0; i < 8; ++i)
        table.AddColumn(kHostColumns[i], kHostColumnTypes[i]);
    table.AddColumn("GUID", DataTableCell::kString);
    return table;
}

// Never creates a table, so a query for an unknown name leaves m_Tables as it was.
const DataTable* MasterServerService::FindTable(const std::string& name) const
{
    auto found = m_Tables.find(name);
    return found == m_Tables.end() ? nullptr : &found->second;
}

bool MasterServerService::OnMessage(const PeerAddress& sender, const NetGUID& guid, const std::vector<std::uint8_t>& bytes)
{
    const std::uint8_t id = bytes.empty() ? 0 : bytes[0];
    if (id != kNetTableUpdateRow && id != kNetTableRemoveRow && id != kNetTableQuery)
        return false;
    BitStream in(bytes.data(), bytes.size(), false);
    LightweightDatabaseClient::Request request;
    // An empty table name is treated like an unreadable request: logged and consumed, with no
    // reply to the sender.
    if (!LightweightDatabaseClient::ReadRequest(in, request) || request.table.empty())
    {
        Log("malformed table request from " + sender.ToString());
        return true;
    }
    NetPeer& peer = GetServicePeer();
    if (id == kNetTableQuery)
    {
        // Removing rows leaves their table in place, so a game type whose hosts have all left is
        // answered with an empty table, not with kNetUnknownTable.
        const DataTable* table = FindTable(request.table);
        BitStream out;
        if (table == nullptr)
            out.Write(static_cast<std::uint8_t>(kNetUnknownTable));
        else
        {
            out.Write(static_cast<std::uint8_t>(kNetTableQueryReply));
            TableSerializer::SerializeTable(*table, out);
        }
        peer.Send(out, kHighPriority, kReliableOrdered, 0, sender, false);
        Log("query of \"" + request.table + "\" from " + sender.ToString());
        return true;
    }
    if (id == kNetTableRemoveRow)
    {
        auto owner = m_Owners.find(request.rowID);
        // Only the address that registered a row may remove it.
        if (owner == m_Owners.end() || owner->second.address != sender)
        {
            Log("refused removal of row " + std::to_string(request.rowID) + " from " + sender.ToString());
            return true;
        }
        // The table name comes from the owner record, not from the request, so a wrong name in the
        // request does no harm. The record is erased last because this line still reads it.
        m_Tables[owner->second.table].RemoveRow(request.rowID);
        m_Owners.erase(owner);
        Log("removed row " + std::to_string(request.rowID));
        return true;
    }
    // An update: the host's cells by name, nothing else.
    if (m_Tables.size() >= kMaximumTables && FindTable(request.table) == nullptr)
    {
        // At the limit only new names are refused; hosts can still register and update in the
        // tables that exist.
        Log("refused a new table from " + sender.ToString());
        return true;
    }
    DataTable& table = MakeTable(request.table);
    DataTableRow* row = nullptr;
    bool added = false;
    if (request.rowID != LightweightDatabaseClient::kNoRowID)
    {
        auto owner = m_Owners.find(request.rowID);
        // The table must match as well as the address: the row is looked up in the requested
        // table, while its ID was given out for the recorded one.
        if (owner == m_Owners.end() || owner->second.address != sender || owner->second.table != request.table)
        {
            Log("refused update of row " + std::to_string(request.rowID) + " from " + sender.ToString());
            return true;
        }
        row = table.FindRow(request.rowID);
    }
    else if (request.mode != LightweightDatabaseClient::kRowUpdateOnly)
    {
        // One counter serves all tables, so a row ID is enough as the key of m_Owners.
        const std::uint32_t rowID = m_NextRowID++;
        row = table.AddRow(rowID);
        if (row != nullptr)
        {
            added = true;
            // The owner is recorded only once the row exists, so a failed AddRow leaves no record
            // behind.
            m_Owners[rowID] = {sender, request.table};
            std::uint8_t address[6];
            BitStream addressStream;
            sender.Write(addressStream);
            // Cell 0 takes the first six bytes of the address in its serialized form. The copy
            // relies on PeerAddress::Write having produced at least that many.
            std::memcpy(address, addressStream.GetData(), 6);
            row->cells[0].SetBinary(address, sizeof(address));
            row->cells[1].Set(static_cast<double>(rowID));
            row->cells[12].Set(guid.ToString());
        }
    }
    // Reached without a row when an update-only request gives no row ID, or when AddRow or FindRow
    // returns null. The sender is not told.
    if (row == nullptr)
        return true;
    for (const DataTableCellUpdate& update : request.cells)
    {
        const int column = table.ColumnIndex(update.columnName);
        // Keeps hosts out of the service's own cells: "__Row ID" (1) and "GUID" (12) are skipped.
        // A "Port" sent as a string is skipped too, while the other cells of the request still
        // apply.
        if (column < 4 || column >= 12 || table.GetColumns()[column].type != update.cell.type)
            continue;
        row->cells[column] = update.cell;
    }
    // Time and count change on every accepted update, the registration included, even if none of
    // its cells were taken. The time is on the service peer's clock.
    row->cells[2].Set(static_cast<double>(peer.GetTime()));
    row->cells[3].Set(row->cells[3].number + 1.0);
    Log(std::string(added ? "registered" : "updated") + " row " + std::to_string(row->rowID) + " in \"" + request.table + "\" for " +
        sender.ToString());
    // Only a new row is answered. The host needs this ID for later updates, because a request
    // without one adds another row unless it is update-only.
    if (added)
    {
        HostIdentifierMessage message;
        message.identifier = row->rowID;
        BitStream out;
        message.Write(out);
        peer.Send(out, kHighPriority, kReliableOrdered, 0, sender, false);
    }
    return true;
}

// Drops every row the departed address owns, in whichever tables they are. RemoveRow reads the
// owner entry, so it comes before the erase, which then yields the next entry to visit.
void MasterServerService::OnConnectionEvent(std::uint8_t id, const PeerAddress& address, const NetGUID&)
{
    if (id != kNetDisconnectionNotification && id != kNetConnectionLost)
        return;
    for (auto it = m_Owners.begin(); it != m_Owners.end();)
    {
        if (it->second.address == address)
        {
            m_Tables[it->second.table].RemoveRow(it->first);
            Log("removed row " + std::to_string(it->first) + " of a host that left");
            it = m_Owners.erase(it);
        }
        else
            ++it;
    }
}
