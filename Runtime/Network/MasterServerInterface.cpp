// MasterServerInterface: host registration, host lists and the master server's messages.
#include "Runtime/Network/MasterServerInterface.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/LightweightDatabaseClient.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Platform/Net/TableSerializer.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkSettings.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <arpa/inet.h>

#include <cmath>
#include <cstring>
#include <limits>

// Announces the running server as a row in the master server's table and fetches lists of other
// hosts. Registration uses the network manager's peer and queries use m_Peer, while
// m_MasterServerID and m_GameType are shared by both. Without a connection, RegisterHost and
// QueryHostList start one, set m_PendingRegister or m_PendingQuery and return; ProcessPacket calls
// them again with the stored names once the connection is accepted. MasterServerUpdate has to be
// called regularly: it resends the host row when due, closes an idle query peer and passes packets
// to ProcessPacket.
IMPLEMENT_CLASS(MasterServerInterface)
IMPLEMENT_OBJECT_SERIALIZE(MasterServerInterface)

namespace
{
const int kDefaultThreadPriority = -99999;
const unsigned kConnectAttempts = 12;
const unsigned kConnectIntervalMs = 500;
// Seconds that must lie between a registration and the last row sent; periodic updates move that
// time as well.
const double kRegistrationGuard = 2.0;
// Seconds without a query after which MasterServerUpdate may close the query peer.
const double kIdleQueryPeerTime = 20.0;
// Before any registration: the 2-second guard between registrations lets the first one through.
const double kNeverUpdated = -std::numeric_limits<double>::infinity();

// The order is shared by kHostCellNames, by the values array in RefreshHostCells and by the
// columns from kFirstHostCell on in a received host list, so a change here has to be made in all
// of them.
enum HostCell
{
    kCellNat,
    kCellGameName,
    kCellConnectedPlayers,
    kCellPlayerLimit,
    kCellPasswordProtected,
    kCellIPAddress,
    kCellPort,
    kCellComment,
    kHostCellCount,
};
// The size comes from the enum, so a forgotten name still compiles and leaves a null pointer at
// the end.
const char* const kHostCellNames[kHostCellCount] = {"NAT", "Game name", "Connected players", "Player limit",
                                                    "Password protected", "IP address", "Port", "Comment"};

// A numeric cell as an integer, truncated; values beyond an int (or not numbers) give 0.
int CellInteger(const DataTableCell& cell)
{
    // The cast truncates, so fractions just beyond the int range are still fine: 2147483647.9
    // gives 2147483647 and -2147483648.9 gives -2147483648. From the next whole number on, the
    // cast would be undefined.
    if (cell.isEmpty || cell.type != DataTableCell::kNumeric || !std::isfinite(cell.number) || cell.number >= 2147483648.0 ||
        cell.number <= -2147483649.0)
        return 0;
    return static_cast<int>(cell.number);
}

// Binary cells do not count as text, which is why ProcessHostList tests the IP cell, written as
// binary by RefreshHostCells, in another way.
bool CellHasText(const DataTableCell& cell)
{
    return !cell.isEmpty && cell.type == DataTableCell::kString && !cell.bytes.empty();
}

// The result can be null, so callers test it or, like RefreshHostCells, depend on an earlier test.
NetworkManager* Manager()
{
    return GetNetworkManagerPtr();
}

// The format must hold exactly one %s for the argument; messages without one end in %s and pass an
// empty text.
void InfoLog(const char* format, const std::string& argument)
{
    if (NetworkManager* manager = Manager())
        manager->NetLogInfo(nullptr, format, argument.c_str());
}

// "Logged as an error": through the network manager's error level when there is one.
void NetError(const char* text)
{
    // The text is passed as an argument and not as the format, so a percent sign in it does no
    // harm.
    if (NetworkManager* manager = Manager())
        manager->NetLogError(nullptr, "%s", text);
    else
        ErrorString(text);
}
} // namespace

// Only valid while an instance is set in the manager context; where there may be none, use the
// pointer form and test it.
MasterServerInterface& GetMasterServerInterface()
{
    return *GetMasterServerInterfacePtr();
}

MasterServerInterface* GetMasterServerInterfacePtr()
{
    return static_cast<MasterServerInterface*>(GetManagerPtrFromContext(ManagerContext::kMasterServerInterface));
}

MasterServerInterface::MasterServerInterface(BaseAllocator* allocator, ObjectCreationMode mode)
    : GlobalGameManager(allocator, mode), m_Peer(std::make_unique<NetPeer>(CreateNetTransport())),
      m_DatabaseClient(std::make_unique<LightweightDatabaseClient>()),
      m_DatabaseClientRegistration(std::make_unique<LightweightDatabaseClient>()), m_LastHostUpdateTime(kNeverUpdated),
      m_MasterServerID(0, kDefaultMasterServerPort), m_LastQueryTime(NetworkManager::RealtimeNow())
{
    // The column names are set once here, and later refreshes change only the cells beside them.
    m_HostDatabaseEntry.resize(kHostCellCount);
    for (int i = 0; i < kHostCellCount; ++i)
        m_HostDatabaseEntry[i].columnName = kHostCellNames[i];
}

MasterServerInterface::~MasterServerInterface()
{
    m_DatabaseClientRegistration.reset(); // leaves the network manager's peer
    m_Peer->Shutdown(0);
    // The context is cleared only if it still points to this object, so that destroying an old
    // instance does not remove its successor.
    if (GetMasterServerInterfacePtr() == this)
        SetManagerInContext(ManagerContext::kMasterServerInterface, nullptr);
}

template <class TransferFunction> void MasterServerInterface::Transfer(TransferFunction& transfer)
{
    // Only the base class's data is serialized; addresses, names and the host list exist at run
    // time only.
    Super::Transfer(transfer);
}

void MasterServerInterface::SetMasterServerAddress(const std::string& address)
{
    std::uint32_t resolved = 0;
    // An address of 0 is the unset state the constructor starts with, and ResolveAddress deals
    // with it before the next connect. A failed lookup ends there too, so the former server is not
    // used any longer. The port is never changed here.
    if (address.empty())
        m_MasterServerID.address = 0;
    else if (NetPeer::ResolveHost(address.c_str(), resolved))
        m_MasterServerID.address = resolved;
    else
    {
        ErrorString(FormatString("Cannot resolve master server address %s", address.c_str()));
        m_MasterServerID.address = 0;
    }
}

void MasterServerInterface::FailedToConnect(int code)
{
    NetworkMessageToEveryone(kFailedToConnectToMasterServer, code);
}

bool MasterServerInterface::ResolveAddress()
{
    if (NetworkSettings::ResolveUnsetAddress(m_MasterServerID, NetworkSettings::kMasterServer))
        return true;
    ErrorString("Cannot resolve master server address, you must be connected to the internet before using it or set the "
                "address to something accessible to you.");
    return false;
}

// Returns true only if the manager's peer is connected already, so that the caller can send at
// once. False means either a failure or a connect on its way; in the second case m_PendingRegister
// is set and the registration goes on when ProcessPacket sees the accept.
bool MasterServerInterface::ConnectToMasterServer()
{
    NetworkManager* manager = Manager();
    if (!ResolveAddress() || manager == nullptr)
        return false;
    NetPeer& peer = manager->GetPeer();
    if (peer.IsActive() && peer.IsConnected(m_MasterServerID))
        return true;
    const std::string host = m_MasterServerID.ToString(false);
    if (!peer.Connect(host.c_str(), m_MasterServerID.port, nullptr, 0, kConnectAttempts, kConnectIntervalMs))
    {
        ErrorString("Internal error while attempting to connect to master server\n");
        FailedToConnect(NetworkManager::kInternalDirectConnectFailed);
        // Nothing is on its way: the next call may try again.
        return false;
    }
    manager->NetLogInfo(nullptr, "Attempting to connect to master server at %s:%d", host.c_str(), m_MasterServerID.port);
    // While this is set, RegisterHost returns at once and MasterServerUpdate sends no update,
    // which keeps them from starting a second connect.
    m_PendingRegister = true;
    return false;
}

// Brings the cells up to date and returns whether anything had changed. SendHostUpdate sends
// nothing on false, while RegisterHost sends in either case. A network manager must exist; both
// callers come here only after ConnectToMasterServer returned true, which guarantees one.
bool MasterServerInterface::RefreshHostCells()
{
    NetworkManager& manager = *Manager();
    LocalIPs addresses;
    const int count = GetLocalIPs(addresses);
    if (count == 0)
        ErrorString("Could not retreive internal IP address. Host registration failed.");
    // The fields lie one behind another and are taken as a single block: two addresses of 16 bytes
    // give 32 bytes, which ProcessHostList splits again.
    const std::string ipBytes(addresses[0], static_cast<size_t>(count) * kLocalIPFieldSize);
    // A server that is not dedicated counts its own player. With 3 players in the table and a
    // maximum of 32 connections the cells say 4 and 33, on a dedicated server 3 and 32.
    const int extra = m_IsDedicatedServer ? 0 : 1;
    // Indexed by HostCell; the constant zeros only hold the places of the text and binary cells
    // and are never used.
    const double values[kHostCellCount] = {
        manager.GetUseNat() ? 1.0 : 0.0,
        0.0,
        static_cast<double>(manager.GetPlayerTable().size() + extra),
        static_cast<double>(manager.GetMaxConnections() + extra),
        manager.IsPasswordProtected() ? 1.0 : 0.0,
        0.0,
        static_cast<double>(manager.GetPeer().GetInternalID().port),
        0.0,
    };
    std::vector<DataTableCellUpdate>& cells = m_HostDatabaseEntry;
    // An empty cell never counts as equal, even if its number would match. Exact comparison is
    // enough because all these values are whole numbers.
    const auto numberIs = [&](int i) { return !cells[i].cell.isEmpty && cells[i].cell.number == values[i]; };
    bool unchanged = !cells[kCellGameName].cell.isEmpty && numberIs(kCellNat);
    if (cells[kCellGameName].cell.bytes != m_GameName)
    {
        unchanged = false;
        cells[kCellGameName].cell.Set(m_GameName);
    }
    unchanged = unchanged && numberIs(kCellConnectedPlayers) && numberIs(kCellPlayerLimit) && numberIs(kCellPasswordProtected) &&
                numberIs(kCellPort);
    unchanged = unchanged && !cells[kCellIPAddress].cell.isEmpty && cells[kCellIPAddress].cell.bytes == ipBytes;
    unchanged = unchanged && !cells[kCellComment].cell.isEmpty && cells[kCellComment].cell.bytes == m_Comment;
    if (unchanged)
        return false;
    // One difference is enough to rewrite all the cells, as SendRowUpdate always sends the
    // complete row.
    for (int i = 0; i < kHostCellCount; ++i)
    {
        cells[i].cell.Clear();
        if (i == kCellGameName)
            cells[i].cell.Set(m_GameName);
        else if (i == kCellComment)
            cells[i].cell.Set(m_Comment);
        else if (i == kCellIPAddress)
            cells[i].cell.SetBinary(ipBytes.data(), ipBytes.size());
        else
            cells[i].cell.Set(values[i]);
    }
    return true;
}

// The registration client must be attached to the manager's peer by now, which RegisterHost takes
// care of. The caller passes kNoRowID as long as the server has not told the row's identifier.
void MasterServerInterface::SendRowUpdate(std::uint32_t rowID)
{
    m_DatabaseClientRegistration->UpdateRow(m_GameType.c_str(), "", m_Version, LightweightDatabaseClient::kRowUpdateOrAdd, rowID,
                                            m_HostDatabaseEntry, m_MasterServerID);
}

// Often takes two passes. The first stores the names and starts the connect, then returns; the
// second comes from ProcessPacket after the accept, with the stored names, and sends the row.
void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment)
{
    const double now = NetworkManager::RealtimeNow();
    // Such calls are dropped without an event. After a row sent at 10.0, a call at 11.5 does
    // nothing and one at 12.0 goes through.
    if (m_PendingRegister || now - m_LastHostUpdateTime < kRegistrationGuard)
        return;
    NetworkManager* manager = Manager();
    // The three checks come before any member is changed, so a refused call leaves the names of an
    // earlier registration in place.
    if (gameType.empty())
    {
        ErrorString("Empty game type given during host registration, aborting");
        NetworkMessageToEveryone(kMasterServerEvent, kRegistrationFailedGameType);
        return;
    }
    if (gameName.empty())
    {
        ErrorString("Empty game name given during host registration, aborting");
        NetworkMessageToEveryone(kMasterServerEvent, kRegistrationFailedGameName);
        return;
    }
    if (manager == nullptr || !manager->GetPeer().IsActive())
    {
        ErrorString("It's not possible to register a host until it is running.");
        NetworkMessageToEveryone(kMasterServerEvent, kRegistrationFailedNoServer);
        return;
    }
    // Stored before the connect, because the second pass takes its arguments from these members.
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    // Done on the first pass already, so that the client is in place when the connection comes up.
    manager->GetPeer().AttachPlugin(*m_DatabaseClientRegistration);
    if (!ConnectToMasterServer())
        return;
    RefreshHostCells();
    m_LastHostUpdateTime = now;
    SendRowUpdate(LightweightDatabaseClient::kNoRowID);
    const std::vector<DataTableCellUpdate>& cells = m_HostDatabaseEntry;
    manager->NetLogFull(nullptr,
                        "Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", %d, %d, %s, \"%s\"",
                        manager->GetUseNat() ? "" : "non-", m_GameName.c_str(), CellInteger(cells[kCellConnectedPlayers].cell),
                        CellInteger(cells[kCellPlayerLimit].cell),
                        manager->IsPasswordProtected() ? "password protected" : "not password protected", m_Comment.c_str());
    // Means that the row was sent, not that it was accepted: the confirmation comes later as
    // kMasterServerHostID. From now on MasterServerUpdate sends periodic updates.
    m_Registered = true;
}

void MasterServerInterface::SendHostUpdate()
{
    // Without a connection this only starts one, and the accept then leads to a full RegisterHost.
    // Unchanged cells leave m_LastHostUpdateTime alone, so a change is noticed at the next
    // MasterServerUpdate and not a whole interval later.
    if (!ConnectToMasterServer() || !RefreshHostCells())
        return;
    m_LastHostUpdateTime = NetworkManager::RealtimeNow();
    NetworkManager& manager = *Manager();
    // -1 stands for an identifier that has not arrived yet, so the row is sent as a new one.
    if (m_RowID == -1)
    {
        SendRowUpdate(LightweightDatabaseClient::kNoRowID);
        manager.NetLogInfo(nullptr, "Sent new host update to master server");
    }
    else
    {
        SendRowUpdate(static_cast<std::uint32_t>(m_RowID));
        manager.NetLogInfo(nullptr, "Sent host update to master server with identifier %d", m_RowID);
    }
    m_Registered = true;
}

void MasterServerInterface::UnregisterHost()
{
    if (NetworkManager* manager = Manager())
    {
        NetPeer& peer = manager->GetPeer();
        // The row can be removed only over a live connection with the client attached to this
        // peer; otherwise just the local state is reset.
        if (peer.IsConnected(m_MasterServerID) && m_DatabaseClientRegistration->GetPeer() == &peer)
            m_DatabaseClientRegistration->RemoveRow(m_GameType.c_str(), "", m_Version, static_cast<std::uint32_t>(m_RowID),
                                                    m_MasterServerID);
        // The manager must still count as a server at this point, or the client stays attached to
        // its peer.
        if (manager->IsServer())
            peer.DetachPlugin(*m_DatabaseClientRegistration);
    }
    // The row ID and the game type are cleared only now because RemoveRow above needs them.
    m_RowID = -1;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    // Set even for calls that are dropped below, so that they too keep an idle query peer open for
    // another 20 seconds.
    m_LastQueryTime = NetworkManager::RealtimeNow();
    // A call made while a connect is under way is dropped and its game type is not stored.
    if (m_PendingQuery)
        return;
    if (gameType.empty())
    {
        ErrorString("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_GameType = gameType;
    if (!ResolveAddress())
        return;
    // Only the request goes out here; the hosts arrive later as kNetTableQueryReply.
    if (m_Peer->IsActive() && m_Peer->IsConnected(m_MasterServerID))
    {
        m_DatabaseClient->QueryTable(m_GameType.c_str(), "", m_Version, m_MasterServerID);
        return;
    }
    if (!m_Peer->Startup(1, 30, 0, kDefaultThreadPriority))
        FailedToConnect(NetworkManager::kCreateSocketOrThreadFailure);
    m_Peer->AttachPlugin(*m_DatabaseClient);
    const std::string host = m_MasterServerID.ToString(false);
    if (!m_Peer->Connect(host.c_str(), m_MasterServerID.port, nullptr, 0, kConnectAttempts, kConnectIntervalMs))
    {
        if (m_Peer->IsActive() && m_Peer->NumberOfConnections() >= m_Peer->GetMaximumNumberOfPeers())
            ErrorString("Internal error while connecting to master server. Too many connected peers.");
        else
        {
            ErrorString("Internal error while attempting to connect to master server.");
            FailedToConnect(NetworkManager::kConnectionFailed);
        }
        return; // nothing is on its way: the next query may try again
    }
    // Set only after Connect has succeeded, since the accept notice is what makes ProcessPacket
    // repeat the query.
    m_PendingQuery = true;
}

// Closes the query connection only: the hosts received so far stay in m_HostList, and registration
// on the manager's peer goes on.
void MasterServerInterface::DisconnectQueryPeer()
{
    m_Peer->Shutdown(200, 0, kLowPriority);
    m_Peer->DetachPlugin(*m_DatabaseClient);
    m_PendingQuery = false; // no answer can come any more
}

void MasterServerInterface::MasterServerUpdate()
{
    if (!m_Peer)
        return;
    const double now = NetworkManager::RealtimeNow();
    // An update rate of 0 or less turns periodic updates off. With a rate of 10 and the last row
    // sent at 50.0, the next one is due at the first call after 60.0. Names shorter than two bytes
    // are not updated.
    if (m_UpdateRate > 0 && m_Registered && now - m_LastHostUpdateTime > m_UpdateRate && m_GameName.size() >= 2 && !m_PendingRegister)
        SendHostUpdate();
    // A host that is registered, or waiting to be, keeps its query peer open however long ago the
    // last query was.
    if (m_Peer->IsActive() && !m_Registered && !m_PendingRegister && now - m_LastQueryTime > kIdleQueryPeerTime)
    {
        m_Peer->Shutdown(50, 0, kLowPriority);
        // Without this, a query still waiting for its connect would block all later ones.
        m_PendingQuery = false;
    }
    // Drains the query peer only; packets of the manager's peer must be passed to ProcessPacket by
    // the code that reads that peer.
    while (std::unique_ptr<NetPacket> packet = m_Peer->ReceiveHandlingRPCs())
        ProcessPacket(*packet);
}

void MasterServerInterface::ProcessPacket(const NetPacket& packet)
{
    if (packet.data.empty())
        return;
    const std::string sender = packet.systemAddress.ToString();
    const std::uint8_t id = GetMessageID(packet.data.data(), packet.data.size());
    NetworkManager* manager = Manager();
    switch (id)
    {
    case kNetConnectionRequestAccepted:
        InfoLog("Connected to master server at %s", sender);
        // Each waiting step goes on once the peer it needs is connected (both peers report here).
        if (m_PendingRegister && manager != nullptr && manager->GetPeer().IsConnected(m_MasterServerID))
        {
            // Has to be cleared before the call, because RegisterHost returns at once while it is
            // set.
            m_PendingRegister = false;
            m_LastHostUpdateTime = kNeverUpdated; // the registration the connect waited for is not a repeat
            // The copies keep the arguments independent of the members that RegisterHost assigns
            // them to.
            RegisterHost(std::string(m_GameType), std::string(m_GameName), std::string(m_Comment));
        }
        if (m_PendingQuery && m_Peer->IsConnected(m_MasterServerID))
        {
            // Cleared first for the same reason: QueryHostList drops calls while a query is
            // pending.
            m_PendingQuery = false;
            QueryHostList(std::string(m_GameType));
        }
        break;
    case kNetConnectionAttemptFailed:
        ErrorString(FormatString("Failed to connect to master server at %s", sender.c_str()));
        FailedToConnect(kNetConnectionAttemptFailed);
        m_PendingRegister = false;
        // This also stops the periodic updates until a row is sent again.
        m_Registered = false;
        break;
    case kNetAlreadyConnected:
        NetError("Already connected to the master server, the server probably hasn't cleaned up because of an abrupt disconnection.");
        FailedToConnect(kNetAlreadyConnected);
        m_PendingQuery = false;
        break;
    case kNetDisconnectionNotification:
        InfoLog("Disconnected from master server%s", "");
        NetworkMessageToEveryone(kDisconnectedFromMasterServer, kNetDisconnectionNotification);
        m_PendingQuery = false;
        break;
    case kNetConnectionLost:
        if (manager != nullptr && manager->IsServer())
        {
            InfoLog("Lost connection to master server, reconnecting and resending host info%s", "");
            // With both flags cleared the registration starts over: SendHostUpdate finds no
            // connection and opens one, which sets m_PendingRegister, and the accept then calls
            // RegisterHost with the stored names.
            m_PendingRegister = false;
            m_Registered = false;
            SendHostUpdate();
        }
        else
        {
            ErrorString("Connection with master server lost");
            NetworkMessageToEveryone(kDisconnectedFromMasterServer, kNetConnectionLost);
            m_PendingQuery = false;
        }
        break;
    case kNetConnectionBanned:
        ErrorString("Temporarily banned from the master server");
        FailedToConnect(kNetConnectionBanned);
        break;
    case kNetTableQueryReply:
        ProcessHostList(packet);
        break;
    case kNetUnknownTable:
        ErrorString("Unkown game type");
        break;
    case kNetIncorrectTablePassword:
        ErrorString("Incorrect master server password");
        break;
    case kMasterServerHostID:
    {
        BitStream stream(packet.data.data(), packet.data.size(), false);
        NetworkMessageHeader header;
        HostIdentifierMessage message;
        // The header is read first because the message body follows it in the stream.
        if (!ReadMessageHeader(stream, header) || !message.Read(stream))
        {
            NetError("Malformed host identifier from the master server");
            break;
        }
        if (manager != nullptr)
            manager->NetLogInfo(nullptr, "Received identifier %u from master server", message.identifier);
        NetworkMessageToEveryone(kMasterServerEvent, kRegistrationSucceeded);
        // SendHostUpdate and UnregisterHost name the row by this identifier from now on.
        m_RowID = static_cast<int>(message.identifier);
        break;
    }
    case kMasterServerRedirect:
        ProcessRedirect(packet);
        break;
    case kMasterServerText:
    {
        BitStream stream(packet.data.data(), packet.data.size(), false);
        NetworkMessageHeader header;
        MasterServerTextMessage message;
        ReadMessageHeader(stream, header);
        if (!message.Read(stream))
            NetError("Malformed text message from the master server");
        else if (!message.text.empty())
            LogString(FormatString("Message from master server: %s", message.text.c_str()));
        break;
    }
    default:
        NetError(FormatString("Unknown message from master server (%s) %d", sender.c_str(), id).c_str());
        break;
    }
}

void MasterServerInterface::ProcessHostList(const NetPacket& packet)
{
    InfoLog("Incoming host list query response from master server.%s", "");
    BitStream stream(packet.data.data(), packet.data.size(), false);
    // Steps over the one-byte message ID in front of the table.
    stream.IgnoreBits(8);
    DataTable table;
    const bool read = TableSerializer::DeserializeTable(stream, table);
    // Emptied before the result is looked at, so a malformed reply leaves no hosts of an earlier
    // query behind.
    m_HostList.clear();
    if (!read)
    {
        NetError("Received malformed data in the host list from the master server\n");
        return;
    }
    // The game type is not read from the rows; each host gets the one stored here last.
    const std::string gameType = m_GameType;
    for (const DataTableRow& row : table.GetRows())
    {
        const std::vector<DataTableCell>& cells = row.cells;
        // The size is tested first because the other tests index the row, which relies on
        // kGuidCell being the last column used. CellInteger gives 0 for an empty or non-numeric
        // cell, so one comparison covers a missing, a wrong and a zero port. A bad row is skipped
        // and the others are still added.
        if (cells.size() <= static_cast<size_t>(kGuidCell) || !CellHasText(cells[kFirstHostCell + kCellGameName]) ||
            cells[kFirstHostCell + kCellIPAddress].isEmpty || cells[kFirstHostCell + kCellIPAddress].bytes.empty() ||
            CellInteger(cells[kFirstHostCell + kCellPort]) == 0 || !CellHasText(cells[kGuidCell]))
        {
            NetError("Received malformed data in the host list from the master server\n");
            continue;
        }
        HostData host;
        host.useNat = CellInteger(cells[kFirstHostCell + kCellNat]);
        host.gameType = gameType;
        host.gameName = cells[kFirstHostCell + kCellGameName].bytes;
        host.connectedPlayers = CellInteger(cells[kFirstHostCell + kCellConnectedPlayers]);
        host.playerLimit = CellInteger(cells[kFirstHostCell + kCellPlayerLimit]);
        host.passwordProtected = CellInteger(cells[kFirstHostCell + kCellPasswordProtected]) != 0;
        host.port = CellInteger(cells[kFirstHostCell + kCellPort]);
        const DataTableCell& comment = cells[kFirstHostCell + kCellComment];
        // The comment is optional: a missing one becomes an empty text and does not cost the host
        // its place.
        host.comment = CellHasText(comment) ? comment.bytes : std::string();
        host.guid = cells[kGuidCell].bytes;
        const std::string& ips = cells[kFirstHostCell + kCellIPAddress].bytes;
        // A block that does not divide into whole fields is not split at all, and the host enters
        // the list without addresses.
        if (ips.size() % kLocalIPFieldSize != 0)
            ErrorString(FormatString("Malformed data inside IP information packet. Size was %d", static_cast<int>(ips.size())));
        else
        {
            // The first empty field ends the list. In a block of 48 bytes whose third field is
            // empty, the fields at 0 and 16 are read and the loop stops at 32.
            for (size_t offset = 0; offset < ips.size() && ips[offset] != '\0'; offset += kLocalIPFieldSize)
            {
                // A field without its zero byte ends at its 16 bytes; only dotted IPv4 addresses are
                // kept, so that nothing from the list can make a connect resolve a host name.
                const char* field = ips.data() + offset;
                const std::string text(field, strnlen(field, kLocalIPFieldSize));
                in_addr parsed;
                if (inet_pton(AF_INET, text.c_str(), &parsed) == 1)
                    host.IP.push_back(text);
                else
                    NetError("Received a malformed IP address in the host list from the master server");
            }
        }
        m_HostList.push_back(std::move(host));
        // Sent once for each host, after it was added: three good rows and a bad one give three
        // events, and a reply without usable rows gives none.
        NetworkMessageToEveryone(kMasterServerEvent, kHostListReceived);
    }
}

void MasterServerInterface::ProcessRedirect(const NetPacket& packet)
{
    BitStream stream(packet.data.data(), packet.data.size(), false);
    NetworkMessageHeader header;
    RedirectMessage message;
    ReadMessageHeader(stream, header);
    const auto usable = [](const PeerAddress& address) {
        return address.address != 0 && address != UnassignedPeerAddress() && address.port != 0;
    };
    // Both addresses are tested before anything changes, so a bad redirect leaves the current
    // server in use.
    if (!message.Read(stream) || !usable(message.masterServer) || !usable(message.facilitator))
    {
        NetError("Malformed redirect from the master server ignored");
        return;
    }
    NetworkManager* manager = Manager();
    if (manager == nullptr)
        return;
    manager->SetFacilitatorAddress(message.facilitator);
    manager->SetOldMasterServerAddress(m_MasterServerID);
    // Kept because the old connection has to be closed after m_MasterServerID is already the new
    // address.
    const PeerAddress previous = m_MasterServerID;
    m_MasterServerID = message.masterServer;
    // Both flags describe the old server; the new one knows nothing of this host yet.
    m_PendingRegister = false;
    m_Registered = false;
    if (manager->IsServer())
    {
        manager->GetPeer().CloseConnection(previous, true, 0, kLowPriority);
        manager->NetLogInfo(nullptr, "Redirecting master server host updates to %s", m_MasterServerID.ToString().c_str());
        manager->NetLogInfo(nullptr, "Changing facilitator location to %s", message.facilitator.ToString().c_str());
        // The new address is not connected as a rule, so this usually starts the connect and the
        // registration follows on its accept.
        SendHostUpdate();
    }
    else
    {
        manager->NetLogInfo(nullptr, "Redirecting master server host list queries to %s", m_MasterServerID.ToString().c_str());
        manager->NetLogInfo(nullptr, "Changing facilitator location to %s", message.facilitator.ToString().c_str());
        // Must come before the query: it clears m_PendingQuery, which would make QueryHostList
        // return at once, and it drops the connection to the old server.
        DisconnectQueryPeer();
        QueryHostList();
    }
}

void MasterServerInterface::ResetOnQuit()
{
    // Only a quit that goes on (no script cancelled it) resets the client.
    InputManager* input = GetInputManagerPtr();
    // A missing input manager is treated like a cancelled quit, and everything stays as it is.
    if (input == nullptr || !input->GetShouldQuit())
        return;
    // Only the query peer is shut down here; the manager's peer is not touched.
    m_Peer->Shutdown(100);
    m_HostList.clear();
    // Drops an address that was set by hand or by a redirect, so the next use has to resolve the
    // server again.
    m_MasterServerID = PeerAddress(0, kDefaultMasterServerPort);
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_RowID = -1;
    // With the pending flags left set, RegisterHost and QueryHostList would go on dropping calls
    // after the reset.
    m_PendingRegister = false;
    m_PendingQuery = false;
    m_Registered = false;
    m_UpdateRate = 10;
    m_IsDedicatedServer = false;
}
