// NetworkManager: sessions, the player table, the per-frame dispatch of packets and the state passes.
#include "Runtime/Network/NetworkManager.h"

#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Input/TimeManager.h"
#include "Platform/Net/NatPunchthroughClient.h"
#include "Runtime/Network/ConnectionTester.h"
#include "Runtime/Network/MasterServerInterface.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkSettings.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Network/PingThread.h"
#include "Runtime/Network/PingTime.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"
#include "Runtime/Utilities/PlatformTime.h"

#include <cstdio>

// Runs a network session for one peer, as server or as client, on top of a single NetPeer.
// Starting or connecting brings the peer up, and the outcome of a connect comes back later as a
// packet. NetworkUpdate pulls packets once per frame and hands each to ProcessPacket, whose
// handlers fill the player table, answer the handshake and raise script messages; after that it
// sends view state at the send rate. Handlers share m_Packet and m_BitStream, so they run one at a
// time on the calling thread. Disconnect returns session state to its idle values, and the calls
// that start a server or connect to a single address begin with it.
IMPLEMENT_CLASS(NetworkManager)
IMPLEMENT_OBJECT_SERIALIZE(NetworkManager)

namespace
{
const int kDefaultThreadPriority = -99999;
const int kThreadSleepMs = 1;
// Both values go to NetPeer::Connect: twelve attempts at 500 ms intervals, so a silent target is
// given up after about six seconds.
const unsigned kConnectAttempts = 12;
const unsigned kConnectIntervalMs = 500;
// Seconds that ConnectToIPs waits for a pong, counted from the last ping it sent, before
// NetworkUpdate reports the failure.
const double kInternalConnectTimeLimit = 5.0;
const UInt32 kViewIDBatchSize = 50;
const UInt16 kFacilitatorPort = 50005;
const UInt16 kConnectionTesterPort = 10737;
const UInt16 kProxyPort = 10746;
// Shared by all managers in the process, since RealtimeNow is static; null means that no clock has
// been installed.
double (*gRealtimeClock)() = nullptr;

// An address of 0 with a port stands for a service whose host is still to be looked up.
// CommonConnect passes such a proxy address to ResolveUnsetAddress before it connects.
PeerAddress UnsetAddress(UInt16 port)
{
    return PeerAddress(0, port);
}

bool IsUnassigned(const PeerAddress& address)
{
    return address == UnassignedPeerAddress();
}

// Group bits: groups of 32 and up (and negative ones) select no bit.
void AssignGroupBit(UInt32& bits, int group, bool enabled)
{
    // The range test has to come before the shift, because shifting a 32-bit value by a negative
    // count or by 32 or more is undefined in C++. Enabling group 3 on 0x1 gives 0x9, and disabling
    // it again gives 0x1.
    if (group >= 0 && group < 32)
        bits = enabled ? bits | (1u << group) : bits & ~(1u << group);
}

bool TestGroupBit(UInt32 bits, int group)
{
    // A group outside 0 to 31 reads as disabled. With bits 0x5, groups 0 and 2 are on and group 1
    // is off.
    return group >= 0 && group < 32 && (bits & (1u << group)) != 0;
}
} // namespace

NetworkManager& GetNetworkManager()
{
    // Dereferences without a check, so a manager must be registered in the context. Code that may
    // run before or after the manager's lifetime has to use the pointer version and test for null.
    return *GetNetworkManagerPtr();
}

NetworkManager* GetNetworkManagerPtr()
{
    return static_cast<NetworkManager*>(GetManagerPtrFromContext(ManagerContext::kNetworkManager));
}

void NetworkManager::SetRealtimeClock(double (*clock)())
{
    gRealtimeClock = clock;
}

double NetworkManager::Realtime() const
{
    return RealtimeNow();
}

double NetworkManager::RealtimeNow()
{
    // An installed clock wins over everything, then the time manager, then the system's monotonic
    // clock. The sources need not share a zero point, so timestamps taken from one should not be
    // compared with values from another.
    if (gRealtimeClock != nullptr)
        return gRealtimeClock();
    if (TimeManager* time = GetTimeManagerPtr())
        return time->GetRealtimeSinceStartup();
    return GetMonotonicTimeSeconds();
}

// ---- Construction and serialization ----

NetworkManager::NetworkManager(BaseAllocator* allocator, ObjectCreationMode mode)
    : GlobalGameManager(allocator, mode), m_Peer(std::make_unique<NetPeer>(CreateNetTransport())),
      m_ServerAddress(UnassignedPeerAddress()), m_FacilitatorAddress(UnsetAddress(kFacilitatorPort)),
      m_OldMasterServerAddress(UnassignedPeerAddress()), m_OldFacilitatorAddress(UnassignedPeerAddress()),
      m_ConnTesterAddress(UnsetAddress(kConnectionTesterPort)), m_ProxyAddress(UnsetAddress(kProxyPort)),
      m_NatPunchthrough(std::make_unique<NatPunchthroughClient>()), m_PingThread(std::make_unique<PingThread>())
{
    RegisterWithProcess();
    m_Peer->SetOccasionalPing(true);
    // Puts the session fields into the same idle state that a real disconnect leaves. No message
    // is raised as long as the peer type does not start out as server or client.
    Disconnect(0, true);
}

NetworkManager::~NetworkManager()
{
    UnregisterFromProcess();
    // The ping thread has to end before the queued records are released and the list is emptied,
    // so that it is no longer running when they go.
    m_PingThread->WaitForExit();
    for (PingTime* record : m_PingQueue)
        record->Release();
    m_PingQueue.clear();
    m_Peer->Shutdown(0);
    // The list heads are members of this object. Views may outlive it, so their nodes are unlinked
    // before the heads disappear.
    ListNode<NetworkViewInterface>::ClearList(m_Sources);
    ListNode<NetworkViewInterface>::ClearList(m_NonSyncSources);
    ListNode<NetworkViewInterface>::ClearList(m_AllSources);
    // Several managers can exist at once, so the context entry is cleared only when it points to
    // this one.
    if (GetNetworkManagerPtr() == this)
        SetManagerInContext(ManagerContext::kNetworkManager, nullptr);
}

template <class TransferFunction> void NetworkManager::Transfer(TransferFunction& transfer)
{
    // The reverse map m_PrefabToAsset is not transferred; AwakeAfterLoad builds it from
    // m_AssetToPrefab. A new serialized field must be added here to survive a save and load.
    Super::Transfer(transfer);
    TRANSFER(m_DebugLevel);
    TRANSFER(m_Sendrate);
    TRANSFER(m_AssetToPrefab);
}

void NetworkManager::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // Must be emptied first, because emplace does not overwrite: an entry from an earlier load
    // would otherwise win over the new one.
    m_PrefabToAsset.clear();
    for (const auto& [guid, prefab] : m_AssetToPrefab)
        m_PrefabToAsset.emplace(prefab.GetInstanceID(), guid); // a prefab listed twice keeps its first GUID
}

const GUID* NetworkManager::GetAssetGUID(int prefabInstanceID) const
{
    // The result points into m_PrefabToAsset and becomes invalid when AwakeAfterLoad rebuilds the
    // map, so callers should not keep it. A prefab that is not listed gives null.
    auto found = m_PrefabToAsset.find(prefabInstanceID);
    return found == m_PrefabToAsset.end() ? nullptr : &found->second;
}

// ---- Logging ----

void NetworkManager::Log(int minimumLevel, int mode, const Object* object, const char* format, va_list args) const
{
    // Errors ask for level 0, information for 1 and full detail for 2. At debug level 1,
    // NetLogError and NetLogInfo get through and NetLogFull is dropped before any formatting is
    // done.
    if (m_DebugLevel < minimumLevel)
        return;
    char text[4096];
    // vsnprintf cuts the text at 4095 characters plus the terminator, so long messages are
    // shortened rather than overrunning the buffer.
    std::vsnprintf(text, sizeof(text), format, args);
    ReportLogEntry(text, 0, __FILE__, __LINE__, mode, object ? object->GetInstanceID() : 0);
}

void NetworkManager::NetLogError(const Object* object, const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    Log(0, kError, object, format, args);
    va_end(args);
}

void NetworkManager::NetLogInfo(const Object* object, const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    Log(1, kLog, object, format, args);
    va_end(args);
}

void NetworkManager::NetLogFull(const Object* object, const char* format, ...) const
{
    va_list args;
    va_start(args, format);
    Log(2, kLog, object, format, args);
    va_end(args);
}

void NetworkManager::RaiseMessage(const MessageIdentifier& message, int argument, bool hasArgument)
{
    // Script handlers run inside this call and may change the session, for example by
    // disconnecting. Callers must not keep pointers or iterators into m_Players across it.
    SendMessageToEveryone(message, hasArgument ? MessageData::Int(argument) : MessageData());
}

bool NetworkManager::Send(const BitStream& stream, const PeerAddress& target)
{
    // Everything sent through here is reliable and ordered on channel 0, so messages to one peer
    // arrive in the order they were sent. The handshake depends on that order.
    return m_Peer->Send(stream, kHighPriority, kReliableOrdered, 0, target, false);
}

// ---- Starting and ending ----

bool NetworkManager::StartPeer(int connections, int listenPort)
{
    return m_Peer->Startup(static_cast<unsigned short>(connections), kThreadSleepMs, static_cast<unsigned short>(listenPort),
                           kDefaultThreadPriority);
}

// Returns kNoError once the peer is listening. Trouble with the NAT facilitator is logged but does
// not fail the call, so the server still runs for clients that can reach it directly.
int NetworkManager::InitializeServer(int connections, int listenPort, bool useNat)
{
    // Passing false keeps the security keys and the incoming password, which are set up before the
    // server starts. Ending the old session first also leaves the peer shut down, ready for a new
    // Startup.
    Disconnect(200, false);
    m_MaxConnections = connections;
    SetUseNat(useNat);
    m_Peer->SetHalfOpenLimits(m_Limits.halfOpenPerAddress, m_Limits.halfOpenTotal);
    // Two slots beyond the incoming limit remain for connections the server opens itself, such as
    // those to the facilitator and the proxy. For 32 players the peer gets 34 slots while 32 are
    // open to incoming connections.
    if (!StartPeer(connections + 2, listenPort))
    {
        ErrorString("Failed to initialize network interface. Is the listen port already in use?");
        return kCreateSocketOrThreadFailure;
    }
    m_Peer->SetMaximumIncomingConnections(static_cast<unsigned short>(connections));
    m_PlayerID = 0;
    m_SendingEnabled = 0xFFFFFFFFu;
    // The server is player 0 and joining clients are numbered by incrementing this value, so the
    // first one becomes player 1.
    m_HighestPlayerID = 0;
    // The allocator must be cleared before any batch is taken. The last two arguments are the
    // server's player ID and this client's own ID, as MsgSetPlayerID passes them; a server has no
    // client ID and passes -1.
    m_NetworkViewIDAllocator.Clear(kViewIDBatchSize, m_MinimumAllocatableViewIDs, 0, -1);
    const UInt32 firstBatch = m_NetworkViewIDAllocator.AllocateBatch(0);
    if (firstBatch != NetworkViewIDAllocator::kNoBatch)
        m_NetworkViewIDAllocator.AddAvailableBatch(firstBatch);
    // Has to be set before the proxy connect below, because OnConnectionAccepted looks at
    // IsServer() to tell a proxied server from a proxied client.
    m_PeerType = kServer;
    NetLogInfo(nullptr, "Running as server. Player ID is 0.");
    if (useNat && !m_Peer->IsConnected(m_FacilitatorAddress) && !ConnectToFacilitator())
        ErrorString("Failed to connect to NAT facilitator\n");
    if (m_UseProxy)
    {
        ConnectToProxyAsServer(); // OnServerInitialized follows the proxy's answer
        return kNoError;
    }
    RaiseMessage(kServerInitialized, 0);
    return kNoError;
}

// Success means that the request went out, not that the server answered. The result arrives as a
// packet: acceptance leads to OnConnectionAccepted, and refusals raise kFailedToConnect from
// ProcessPacket.
int NetworkManager::CommonConnect(const PeerAddress& server, const std::string& password)
{
    SetUseNat(false);
    if (m_UseProxy)
    {
        if (!NetworkSettings::ResolveUnsetAddress(m_ProxyAddress, NetworkSettings::kProxy))
        {
            ErrorString("Cannot resolve proxy address, make sure you are connected to the internet before connecting to a server.");
            return kCreateSocketOrThreadFailure;
        }
        const std::string proxyHost = m_ProxyAddress.ToString(false);
        // The transport connection goes to the proxy and uses the proxy's password. The game
        // server's own address and password are kept in members until the proxy accepts.
        if (!m_Peer->Connect(proxyHost.c_str(), m_ProxyAddress.port, m_ProxyPassword.data(), static_cast<int>(m_ProxyPassword.size()),
                             kConnectAttempts, kConnectIntervalMs))
        {
            ErrorString(FormatString("Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str()));
            return kCreateSocketOrThreadFailure;
        }
        NetLogInfo(nullptr, "Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str());
        // OnConnectionAccepted reads this to tell the proxy which server is wanted. On the direct
        // path the field stays unset until the server accepts.
        m_ServerAddress = server;
        if (!password.empty())
            m_ConnectPassword = password;
        NetLogInfo(nullptr, "Running as client. No player ID set yet.");
        return kNoError;
    }
    const std::string host = server.ToString(false);
    if (!m_Peer->Connect(host.c_str(), server.port, password.data(), static_cast<int>(password.size()), kConnectAttempts,
                         kConnectIntervalMs))
    {
        ErrorString("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing "
                    "connections.");
        return kConnectionFailed;
    }
    NetLogInfo(nullptr, "Running as client. No player ID set yet.");
    return kNoError;
}

int NetworkManager::ConnectToSingleIP(const std::string& ip, int remotePort, int listenPort, const std::string& password)
{
    // Unlike InitializeServer this also drops the security keys and the incoming password, so
    // nothing left over from running a server carries into the client session.
    Disconnect(200, true);
    if (!StartPeer(2, listenPort))
    {
        ErrorString("Failed to initialize network connection before connecting.");
        return kCreateSocketOrThreadFailure;
    }
    std::uint32_t address = 0;
    if (!NetPeer::ResolveHost(ip.c_str(), address))
    {
        ErrorString("Failed to connect. This is caused by an incorrect parameters, internal error or too many existing "
                    "connections.");
        return kConnectionFailed;
    }
    return CommonConnect(PeerAddress(address, static_cast<UInt16>(remotePort)), password);
}

// A single address is connected to at once. With several, each one is pinged and the connect goes
// to whichever answers first, since it is not known beforehand which of a host's addresses is
// reachable from here.
int NetworkManager::ConnectToIPs(const std::vector<std::string>& ipList, int remotePort, int listenPort,
                                 const std::string& password)
{
    if (ipList.size() == 1)
        return ConnectToSingleIP(ipList[0], remotePort, listenPort, password);
    if (ipList.empty())
    {
        ErrorString("Empty host IP list given in Connect\n");
        return kEmptyConnectTarget;
    }
    // The connect happens later, in the pong handler, so the password has to be kept until then.
    if (!password.empty())
        m_ConnectPassword = password;
    for (const std::string& ip : ipList)
    {
        if (ip.empty())
            continue;
        // The first usable entry starts the peer and later ones find it active, so a single peer
        // and listen port serve all the pings.
        if (!m_Peer->IsActive() && !StartPeer(2, listenPort))
        {
            ErrorString("Failed to initialize network connection before connecting.");
            return kCreateSocketOrThreadFailure;
        }
        m_Peer->Ping(ip.c_str(), static_cast<unsigned short>(remotePort));
        m_ConnectingAfterPing = true;
        // Restarted for every ping, so the five-second limit runs from the last address tried.
        m_PingConnectTimestamp = Realtime();
    }
    return kNoError;
}

// Ends whatever session exists and can also be called when there is none; the disconnect message
// is raised only for a running server or client. The settings for proxy, facilitator and NAT are
// left alone, and ResetOnQuit handles those.
void NetworkManager::Disconnect(int timeoutMs, bool resetSecurity)
{
    // The master-server client works with the manager of the context (tests run several managers).
    MasterServerInterface* masterServer = GetMasterServerInterfacePtr();
    if (masterServer != nullptr && GetNetworkManagerPtr() == this)
    {
        // The host row is withdrawn through this manager's peer, so it must happen before the
        // shutdown below.
        masterServer->UnregisterHost();
        masterServer->DisconnectQueryPeer();
    }
    // A negative timeout is treated as 0. Cast directly to unsigned, -1 would become 4294967295
    // ms.
    m_Peer->Shutdown(static_cast<unsigned>(timeoutMs > 0 ? timeoutMs : 0), 0, kLowPriority);
    // Raised before the fields below are reset, so that script handlers can still look up the
    // players and the role that is ending.
    if (m_PeerType == kServer || m_PeerType == kClient)
        RaiseMessage(kDisconnectedFromServer, kNetDisconnectionNotification);
    if (resetSecurity)
    {
        m_Peer->DisableSecurity();
        m_Peer->SetIncomingPassword(nullptr, 0);
    }
    m_Players.clear();
    m_BufferedRPCs.clear();
    m_BufferWarned.clear();
    m_BatchWarned.clear();
    m_PeerType = kDisconnected;
    m_MessageQueueRunning = true;
    // Turns off state sending for every group. InitializeServer and MsgSetPlayerID set all 32 bits
    // again when a new session begins.
    m_SendingEnabled = 0;
    m_LevelPrefix = 0;
    m_ServerAddress = UnassignedPeerAddress();
    m_ConnectPassword.clear();
    m_PlayerID = -1;
    m_HighestPlayerID = 0;
    m_ConnectingAfterPing = false;
    // Lies in the past for a clock that starts at 0, so the first state pass of the next session
    // does not wait for a full interval at ordinary send rates.
    m_LastSendTime = -1.0f;
    // The scope indices and the views' initial-state marks must be reset together. The next
    // session hands out index 0 again, and a mark left from the old one would make a view look
    // already initialised for the new player.
    m_UsedInitIndices = dynamic_bitset();
    for (ListNode<NetworkViewInterface>* node = m_AllSources.GetNext(); node != nullptr && node != &m_AllSources;
         node = node->GetNext())
        (*node)->ClearInitialStateSent();
}

void NetworkManager::ResetOnQuit()
{
    // The player loop may call this hook when the application is not really quitting, so nothing
    // happens unless the input manager reports a quit.
    InputManager* input = GetInputManagerPtr();
    if (input == nullptr || !input->GetShouldQuit())
        return;
    Disconnect(100, true);
    // Disconnect leaves the configured values untouched, so they are put back to their starting
    // state here, ready for another run in the same process.
    SetMinimumAllocatableViewIDs(100);
    SetUseNat(false);
    m_FacilitatorAddress = UnsetAddress(kFacilitatorPort);
    m_ConnTesterAddress = UnsetAddress(kConnectionTesterPort);
    m_ConnTester.reset();
    m_ConnTesterStatus = -1;
    m_MaxConnections = 0;
    m_PingThread->WaitForExit();
    m_ProxyAddress = UnsetAddress(kProxyPort);
    m_UseProxy = false;
    m_ProxyPassword.clear();
}

void NetworkManager::CloseConnection(int playerID, bool sendNotification)
{
    // An unknown player ID gives the unassigned address, which is how the missing player is
    // detected. The table entry is not removed by this call.
    const PeerAddress address = GetPlayerAddress(playerID);
    if (IsUnassigned(address))
    {
        NetLogError(nullptr, "Couldn't close connection because the player is not connected.");
        return;
    }
    m_Peer->CloseConnection(address, sendNotification, 0, kLowPriority);
}

void NetworkManager::InitializeSecurity()
{
    // The keys have to be in place before the peer starts. Call this before InitializeServer,
    // which keeps them; ConnectToSingleIP discards them.
    if (m_Peer->IsActive())
    {
        NetLogError(nullptr, "You may not be connected when initializing security layer.");
        return;
    }
    m_Peer->InitializeSecurity();
}

void NetworkManager::SetIncomingPassword(const std::string& password)
{
    // An empty string is passed as null with length 0, which removes the password, the same way
    // Disconnect does.
    m_Peer->SetIncomingPassword(password.empty() ? nullptr : password.data(), static_cast<int>(password.size()));
}

std::string NetworkManager::GetIncomingPassword() const
{
    return m_Peer->GetIncomingPassword();
}

bool NetworkManager::IsPasswordProtected() const
{
    return !m_Peer->GetIncomingPassword().empty();
}

void NetworkManager::SetMaxConnections(int connections)
{
    // The value -1 freezes the session at its present size: with three players in the table the
    // limit becomes 3. Players already connected are not dropped here.
    if (connections == -1)
        connections = static_cast<int>(m_Players.size());
    m_Peer->SetMaximumIncomingConnections(static_cast<unsigned short>(connections));
    m_MaxConnections = connections;
}

void NetworkManager::SetMinimumAllocatableViewIDs(int count)
{
    // The member is used the next time the allocator is cleared and when batches are worked out
    // for a joining client; the second call makes the change effective in the current session.
    m_MinimumAllocatableViewIDs = count;
    m_NetworkViewIDAllocator.SetMinimumAvailable(count);
}

void NetworkManager::SetLevelPrefix(int prefix)
{
    // A refused value leaves the current prefix unchanged.
    if (prefix < 0 || prefix >= kLevelPrefixLimit)
    {
        NetLogError(nullptr, "Level prefix %d is refused: scene view IDs carry prefixes from 0 to %d only.", prefix,
                    kLevelPrefixLimit - 1);
        return;
    }
    m_LevelPrefix = prefix;
}

// ---- Players and groups ----

int NetworkManager::GetPlayerID(const PeerAddress& address) const
{
    for (const PlayerTableEntry& entry : m_Players)
        if (entry.address == address)
            return entry.playerID;
    // The value -1 means that no entry has this address. A server does not list itself, so its own
    // ID 0 is never found in its table.
    return -1;
}

PlayerTableEntry* NetworkManager::FindPlayer(int playerID)
{
    // The returned pointer refers to an element of the m_Players vector. Adding or removing a
    // player invalidates it, and so can a script message, so look the player up again afterwards.
    for (PlayerTableEntry& entry : m_Players)
        if (entry.playerID == playerID)
            return &entry;
    return nullptr;
}

PlayerTableEntry* NetworkManager::FindPlayer(const PeerAddress& address)
{
    for (PlayerTableEntry& entry : m_Players)
        if (entry.address == address)
            return &entry;
    return nullptr;
}

PeerAddress NetworkManager::GetPlayerAddress(int playerID) const
{
    for (const PlayerTableEntry& entry : m_Players)
        if (entry.playerID == playerID)
            return entry.address;
    return UnassignedPeerAddress();
}

int NetworkManager::GetPlayerPort(int playerID) const
{
    // On a proxied server the ID -2 stands for the server as reached through the proxy and is
    // answered without the table. GetPlayerIPAddress and GetPlayerGUID make the same exception, so
    // the three results belong together.
    if (playerID == -2 && m_UseProxy && IsServer())
        return m_RelayPort;
    const PeerAddress address = GetPlayerAddress(playerID);
    return IsUnassigned(address) ? 0 : address.port;
}

std::string NetworkManager::GetPlayerIPAddress(int playerID) const
{
    if (playerID == -2 && m_UseProxy && IsServer())
        return m_ProxyAddress.ToString(false);
    const PeerAddress address = GetPlayerAddress(playerID);
    return IsUnassigned(address) ? std::string() : address.ToString(false);
}

std::string NetworkManager::GetPlayerGUID(int playerID) const
{
    if (playerID == -2 && m_UseProxy && IsServer())
        return m_Peer->GetGuidFromSystemAddress(m_ProxyAddress).ToString();
    for (const PlayerTableEntry& entry : m_Players)
        if (entry.playerID == playerID)
            return entry.guid;
    return std::string();
}

int NetworkManager::GetLastPing(int playerID) const
{
    const PeerAddress address = GetPlayerAddress(playerID);
    // Gives -1 for a player who is not in the table, so a caller can tell this from a measured
    // ping of 0.
    return IsUnassigned(address) ? -1 : m_Peer->GetLastPing(address);
}

int NetworkManager::GetConnections(std::vector<int>& out) const
{
    out.clear();
    // On a server these are its clients. On a client the table holds a single entry, the server.
    for (const PlayerTableEntry& entry : m_Players)
        out.push_back(entry.playerID);
    return static_cast<int>(out.size());
}

void NetworkManager::SetReceivingEnabled(int playerID, int group, bool enabled)
{
    PlayerTableEntry* entry = FindPlayer(playerID);
    if (entry == nullptr)
    {
        NetLogError(nullptr, "SetReceivingEnabled failed because the player is not connected.");
        return;
    }
    // Permissions are kept per player and per group. MsgStateUpdate checks this mask for the
    // sender, so a cleared bit drops that player's updates for views in the group.
    AssignGroupBit(entry->receivePermission, group, enabled);
}

bool NetworkManager::IsReceivingEnabled(const PeerAddress& address, int group) const
{
    for (const PlayerTableEntry& entry : m_Players)
        if (entry.address == address)
            return TestGroupBit(entry.receivePermission, group);
    // An address that is not in the table has no permissions, which makes MsgStateUpdate ignore
    // state from peers that have not completed the handshake.
    return false;
}

void NetworkManager::SetSendingEnabled(int playerID, int group, bool enabled)
{
    PlayerTableEntry* entry = FindPlayer(playerID);
    if (entry == nullptr)
    {
        NetLogError(nullptr, "SetSendingEnabled failed because the player is not connected.");
        return;
    }
    NetLogInfo(nullptr, enabled ? "Enabling sending group %d for player %d" : "Disabling sending group %d for player %d", group,
               playerID);
    AssignGroupBit(entry->sendPermission, group, enabled);
}

bool NetworkManager::IsSendingEnabled(const PeerAddress& address, int group) const
{
    for (const PlayerTableEntry& entry : m_Players)
        if (entry.address == address)
            return TestGroupBit(entry.sendPermission, group);
    NetLogInfo(nullptr, "NetworkPlayer instance not found for address %s, probably not connected", address.ToString().c_str());
    return false;
}

void NetworkManager::SetSendingGlobal(int group, bool enabled)
{
    // This mask applies to the whole peer, whereas SetSendingEnabled works on one player.
    // SendStatePass skips a view when its group is off here, whoever would receive it.
    AssignGroupBit(m_SendingEnabled, group, enabled);
}

bool NetworkManager::GetSendingGlobal(int group) const
{
    return TestGroupBit(m_SendingEnabled, group);
}

// ---- This peer ----

int NetworkManager::GetInternalPort() const
{
    return m_Peer->IsActive() ? m_Peer->GetInternalID().port : 0;
}

int NetworkManager::GetExternalPort() const
{
    // Asks for this peer's address as the server side sees it, which can differ from the local one
    // behind a NAT. When it is unknown, the local port is the best answer available.
    const PeerAddress external = m_Peer->GetExternalID(m_ServerAddress);
    return IsUnassigned(external) ? GetInternalPort() : external.port;
}

std::string NetworkManager::GetExternalIP() const
{
    PeerAddress external = m_Peer->GetExternalID(m_ServerAddress);
    if (IsUnassigned(external))
        external = m_Peer->GetInternalID();
    return IsUnassigned(external) ? std::string("UNASSIGNED_SYSTEM_ADDRESS") : external.ToString(false);
}

std::string NetworkManager::GetLocalGUID() const
{
    return m_Peer->GetMyGUID().ToString();
}

double NetworkManager::GetTime() const
{
    // The peer counts milliseconds: 12345 becomes 12.345 seconds. MsgStateUpdate divides packet
    // stamps in the same way.
    return static_cast<double>(m_Peer->GetTime()) / 1000.0;
}

// ---- Views ----

void NetworkManager::AddSynchronisedView(NetworkViewInterface& view)
{
    // This list and m_NonSyncSources use the same node of the view, so a view can be linked into
    // just one of them. m_AllSources uses a separate node and can hold the view at the same time.
    ListNode<NetworkViewInterface>::PushBack(m_Sources, view.GetListNode());
}

void NetworkManager::AddNonSynchronisedView(NetworkViewInterface& view)
{
    ListNode<NetworkViewInterface>::PushBack(m_NonSyncSources, view.GetListNode());
}

void NetworkManager::AddView(NetworkViewInterface& view)
{
    ListNode<NetworkViewInterface>::PushBack(m_AllSources, view.GetAllViewsNode());
}

NetworkViewInterface* NetworkManager::FindNetworkView(const NetworkViewID& viewID)
{
    // Searches both lists, because RPCs and other lookups also concern views that do not
    // synchronise state. The search is linear, and a miss is logged here as well as by callers
    // that log for themselves.
    for (ListNode<NetworkViewInterface>* head : {&m_Sources, &m_NonSyncSources})
        for (ListNode<NetworkViewInterface>* node = head->GetNext(); node != nullptr && node != head; node = node->GetNext())
            if ((*node)->GetViewID() == viewID)
                return node->GetData();
    NetLogError(nullptr, "View ID %s not found during lookup. Strange behaviour may occur", viewID.ToString().c_str());
    return nullptr;
}

NetworkViewInterface* NetworkManager::FindViewByInstanceID(int instanceID)
{
    // Looks through synchronised views only and returns null without logging, since SendStatePass
    // expects some views to have vanished during the pass.
    for (ListNode<NetworkViewInterface>* node = m_Sources.GetNext(); node != nullptr && node != &m_Sources; node = node->GetNext())
        if ((*node)->GetViewInstanceID() == instanceID)
            return node->GetData();
    return nullptr;
}

int NetworkManager::AssignScopeIndex()
{
    // Takes the lowest free index, so the views' per-player marks stay compact. If 0, 1 and 2 are
    // handed out and the player with 1 leaves, the next one gets 1; if all three are in use, the
    // set grows and the result is 3.
    for (size_t i = 0; i < m_UsedInitIndices.size(); ++i)
    {
        if (m_UsedInitIndices.Test(i))
            continue;
        m_UsedInitIndices.Set(i);
        for (ListNode<NetworkViewInterface>* node = m_AllSources.GetNext(); node != nullptr && node != &m_AllSources;
             node = node->GetNext())
        {
            (*node)->SetInitialStateSent(static_cast<int>(i), false);
            (*node)->SetScopeIndex(static_cast<int>(i), true);
        }
        return static_cast<int>(i);
    }
    const size_t index = m_UsedInitIndices.size();
    // The new bit starts as true, which marks the index as used in the same step.
    m_UsedInitIndices.Resize(index + 1, true);
    for (ListNode<NetworkViewInterface>* node = m_AllSources.GetNext(); node != nullptr && node != &m_AllSources;
         node = node->GetNext())
        (*node)->SetScopeIndex(static_cast<int>(index), true);
    return static_cast<int>(index);
}

void NetworkManager::RegisterRPC(const char* name, RPCFunction handler)
{
    m_Peer->RegisterAsRemoteProcedureCall(name, handler);
}

// ---- Per frame ----

void NetworkManager::NetworkUpdate()
{
    // While the queue is paused no packet is taken, so messages wait inside the peer and are
    // handled in order once it runs again.
    std::unique_ptr<NetPacket> packet = m_MessageQueueRunning ? m_Peer->Receive() : nullptr;

    // Runs before this frame's packets are handled, so a pong read after the limit no longer
    // starts a connect.
    if (m_ConnectingAfterPing && Realtime() - m_PingConnectTimestamp > kInternalConnectTimeLimit)
    {
        m_ConnectingAfterPing = false;
        NetLogError(nullptr, "Unable to connect internally to NAT target(s), no response.");
        RaiseMessage(kFailedToConnect, kInternalDirectConnectFailed);
    }
    if (m_ConnTester)
        m_ConnTesterStatus = m_ConnTester->Update();
    StartQueuedPing();

    while (packet)
    {
        // Looked up anew for each packet, because handling the previous one may have run scripts
        // that change the master server's address.
        MasterServerInterface* masterServer = GetMasterServerInterfacePtr();
        if (masterServer != nullptr && packet->systemAddress == masterServer->GetMasterServerID())
            masterServer->ProcessPacket(*packet);
        else
            ProcessPacket(*packet);
        packet.reset();
        // The flag is tested again after each packet, since a handler may pause the queue. The
        // remaining packets then stay in the peer instead of being handled in this frame.
        if (m_MessageQueueRunning)
            packet = m_Peer->Receive();
    }

    if (m_Peer->IsActive())
    {
        const float now = static_cast<float>(Realtime());
        // At a send rate of 15 the interval is about 0.067 s, so after a pass at 10.0 the next
        // comes in the first frame past 10.067. A rate of 0 makes the interval infinite and
        // switches the pass off.
        if (1.0f / m_Sendrate + m_LastSendTime < now && !m_Players.empty())
        {
            SendStatePass();
            m_LastSendTime = now;
        }
    }
    // What this frame sent goes out now rather than at the next frame's receive.
    m_Peer->Flush();
    m_Peer->Sleep(0);
}

void NetworkManager::SendStatePass()
{
    // Sending runs scripts (OnSerializeNetworkView) that may destroy views: walk a copy of the list
    // by instance ID and find each view again.
    std::vector<int> views;
    for (ListNode<NetworkViewInterface>* node = m_Sources.GetNext(); node != nullptr && node != &m_Sources; node = node->GetNext())
        views.push_back((*node)->GetViewInstanceID());
    const PeerAddress own = m_Peer->GetInternalID();
    for (int instanceID : views)
    {
        NetworkViewInterface* view = FindViewByInstanceID(instanceID);
        // The view may have been destroyed by a script earlier in this pass, in which case the
        // lookup gives null.
        if (view == nullptr || !GetSendingGlobal(view->GetGroup()))
            continue;
        // The server sends all synchronised views whose group is enabled, including those owned by
        // clients, so that state reaches the other players. A client sends just the views it owns,
        // and to the server alone.
        if (IsServer())
            view->SendState();
        else if (IsClient() && view->GetOwnerAddress() == own)
            view->SendState(m_ServerAddress, false);
    }
}

void NetworkManager::ProcessPacket(const NetPacket& packet)
{
    // Remembers the outer packet so that a handler which processes another packet on the way gets
    // its own back afterwards.
    const NetPacket* previous = m_Packet;
    m_Packet = &packet;
    const std::vector<std::uint8_t>& data = packet.data;
    unsigned char id = data.empty() ? 0 : data[0];
    // A timestamped packet starts with the marker in byte 0 and eight bytes of time, so the real
    // message identifier is byte 9. The size must exceed 9 for that byte to exist.
    if (data.size() > 9 && id == kNetTimeStamp)
        id = data[9];
    ProcessPacket(id);
    m_Packet = previous;
}

void NetworkManager::ProcessPacket(unsigned char id)
{
    if (m_Packet == nullptr)
        return;
    const NetPacket& packet = *m_Packet;
    const std::string sender = packet.systemAddress.ToString();
    switch (id)
    {
    case kNetInternalPing:
        break;
    case kNetRemoteProcedureCall:
    {
        // The handler returns an error text, empty on success. A failed call is logged and the
        // packet dropped, with no effect on the connection.
        const std::string error = m_Peer->HandleRPCPacket(packet.data.data(), packet.data.size(), packet.systemAddress);
        if (!error.empty())
            NetLogError(nullptr, "%s", error.c_str());
        break;
    }
    case kNetConnectionRequestAccepted:
        OnConnectionAccepted(packet);
        break;
    case kNetConnectionAttemptFailed:
        ErrorString(FormatString("The connection request to %s failed. Are you sure the server can be connected to?", sender.c_str()));
        RaiseMessage(kFailedToConnect, kNetConnectionAttemptFailed);
        break;
    case kNetAlreadyConnected:
        NetLogError(nullptr,
                    "Failed to connect to %s because this system is already connected. This can occur when the network "
                    "connection is disconnected too quickly for the remote system to receive the disconnect notification, "
                    "for example when using Network.Disconnect(0).",
                    sender.c_str());
        RaiseMessage(kFailedToConnect, kNetAlreadyConnected);
        break;
    case kNetNewIncomingConnection:
        // Must be tested before the server check. Otherwise a peer that is not a server would
        // close the tester's connection as an unwanted one and the test could not succeed.
        if (packet.systemAddress == m_ConnTesterAddress)
        {
            // The tester reached this peer from outside: the public address test passed.
            if (m_ConnTester)
            {
                m_ConnTesterStatus = 2;
                m_ConnTester->ReportReachable();
            }
            break;
        }
        if (IsServer())
            NetLogInfo(nullptr, "New connection established (%s)", sender.c_str());
        else
        {
            // Clients do not accept connections, so the other side is told and dropped.
            m_Peer->CloseConnection(packet.systemAddress, true, 0, kLowPriority);
            NetLogError(nullptr, "New incoming connection but not a server.");
        }
        break;
    case kNetNoFreeIncomingConnections:
        ErrorString("The system we attempted to connect to is not accepting new connections.");
        RaiseMessage(kFailedToConnect, kNetNoFreeIncomingConnections);
        break;
    case kNetDisconnectionNotification:
    case kNetConnectionLost:
        OnConnectionEnded(packet, id);
        break;
    case kNetPublicKeyMismatch:
        ErrorString("We preset an RSA public key which does not match what the system we connected to is using.");
        RaiseMessage(kFailedToConnect, kNetPublicKeyMismatch);
        break;
    case kNetConnectionBanned:
        ErrorString("We are banned from the system we attempted to connect to.");
        RaiseMessage(kFailedToConnect, kNetConnectionBanned);
        break;
    case kNetInvalidPassword:
        if (packet.systemAddress == m_ProxyAddress)
            ErrorString("The proxy server is using a password and has refused our connection because we did not set it correctly.");
        else
            ErrorString("The remote system is using a password and has refused our connection because we did not set the "
                        "correct password.");
        RaiseMessage(kFailedToConnect, kNetInvalidPassword);
        break;
    case kNetModifiedPacket:
        ErrorString("A packet has been tampered with in transit.");
        break;
    case kNetPong:
        LogString(FormatString("Received pong from %s", sender.c_str()));
        // Only the first pong counts. Clearing the flag stops both later pongs from starting a
        // second connect and NetworkUpdate from reporting a timeout.
        if (m_ConnectingAfterPing)
        {
            m_ConnectingAfterPing = false;
            CommonConnect(packet.systemAddress, m_ConnectPassword);
        }
        break;
    case kNetNatTargetNotConnected:
    case kNetNatConnectionToTargetLost:
    case kNetNatPunchthroughFailed:
    case kNetNatPunchthroughSucceeded:
        ProcessNatResult(id);
        break;
    case kRelayedFromClient:
        MsgRelayedFromClient();
        break;
    case kRelayInit:
        MsgRelayInitAnswer();
        break;
    case kStateUpdate:
    case kStateInitial:
        MsgStateUpdate(packet.systemAddress);
        break;
    case kSetPlayerID:
        MsgSetPlayerID();
        break;
    case kClientInit:
        // Null marks a client that connected directly. For a relayed client, the caller passes the
        // address that the proxy reported.
        MsgClientInit(nullptr);
        break;
    case kRemoveRPCs:
        MsgRemoveRPCs();
        break;
    default:
        NetLogError(nullptr, "Unhandled message %d from %s", static_cast<int>(id), sender.c_str());
        break;
    }
}

// ---- The handshake ----

void NetworkManager::OnConnectionAccepted(const NetPacket& packet)
{
    // The facilitator is an outgoing connection too, so it has to be sorted out first; otherwise
    // it would be sent a client init and recorded as the game server.
    if (packet.systemAddress == m_FacilitatorAddress)
    {
        OnFacilitatorAccepted();
        return;
    }
    if (IsServer() && packet.systemAddress == m_ProxyAddress)
    {
        OnProxyAcceptedAsServer();
        return;
    }
    m_BitStream.Reset();
    if (m_UseProxy && packet.systemAddress == m_ProxyAddress)
    {
        // The proxy password went with the connect; 132 names the server and carries the
        // server's connect password in clear, as the proxy's protocol has it.
        ProxiedClientInitMessage init;
        init.server = m_ServerAddress;
        init.password = m_ConnectPassword;
        init.useNat = m_UseNat;
        init.Write(m_BitStream);
        NetLogInfo(nullptr, "Sending init req. to %s, relayed through proxy", m_ServerAddress.ToString().c_str());
    }
    else
    {
        ClientInitMessage init;
        init.Write(m_BitStream);
        // Set only for a direct connect. Through a proxy the field must keep naming the game
        // server until MsgSetPlayerID replaces it.
        m_ServerAddress = packet.systemAddress;
    }
    // This peer does not count as a client yet. That happens when the server's answer arrives in
    // MsgSetPlayerID.
    if (!Send(m_BitStream, packet.systemAddress))
        NetLogError(nullptr, "Failed to send client init to server.");
    NetLogInfo(nullptr, "Connected to %s\n", packet.systemAddress.ToString().c_str());
}

void NetworkManager::MsgClientInit(const PeerAddress* proxiedClient)
{
    const NetPacket& packet = *m_Packet;
    const PeerAddress address = proxiedClient ? *proxiedClient : packet.systemAddress;
    if (!IsServer())
    {
        NetLogError(nullptr, "Client init from %s ignored: this peer is not a server.", address.ToString().c_str());
        return;
    }
    // A repeated init must not create a second table entry or use up more view ID batches for the
    // same address.
    if (const PlayerTableEntry* known = FindPlayer(address))
    {
        NetLogError(nullptr, "Client init from %s ignored: it is already player %d.", address.ToString().c_str(), known->playerID);
        return;
    }
    SInt32 version = 0;
    if (proxiedClient != nullptr)
    {
        // The relay handler left the shared stream at the carried message.
        NetworkMessageHeader header;
        ReadMessageHeader(m_BitStream, header);
        RelayedClientInitMessage init;
        init.Read(m_BitStream);
        NetLogFull(nullptr, "Proxy version %d", init.proxyVersion);
        version = init.clientVersion;
    }
    else
    {
        m_BitStream = BitStream(packet.data.data(), packet.data.size(), true);
        NetworkMessageHeader header;
        ReadMessageHeader(m_BitStream, header);
        ClientInitMessage init;
        init.Read(m_BitStream);
        version = init.version;
    }
    // The counter is not lowered when a player leaves, so an ID is not given to someone else
    // within a session. The scope index, by contrast, is reused.
    const int playerID = ++m_HighestPlayerID;
    NetLogFull(nullptr, "Network protocol version %d connected", version);

    PlayerTableEntry entry;
    entry.playerID = playerID;
    entry.scopeIndex = AssignScopeIndex();
    entry.address = address;
    entry.relayed = proxiedClient != nullptr;
    entry.guid = packet.guid.ToString();
    m_Players.push_back(entry);
    if (entry.relayed)
        NetLogInfo(nullptr, "Registering new proxied client %s", address.ToString().c_str());

    SetPlayerIDMessage reply;
    reply.serverPlayerID = m_PlayerID;
    reply.playerID = playerID;
    reply.batchSize = m_NetworkViewIDAllocator.GetBatchSize();
    // Rounds up to whole batches. With batches of 50, a minimum of 100 gives 99 / 50 + 1 = 2
    // batches, and a minimum of 101 gives 100 / 50 + 1 = 3.
    const UInt32 batches = static_cast<UInt32>(m_MinimumAllocatableViewIDs - 1) / reply.batchSize + 1;
    for (UInt32 i = 0; i < batches; ++i)
    {
        const UInt32 batch = m_NetworkViewIDAllocator.AllocateBatch(playerID);
        // When the allocator has nothing left the batch is left out, and the client starts with
        // fewer view IDs.
        if (batch != NetworkViewIDAllocator::kNoBatch)
            reply.batches.push_back(batch);
    }
    NetLogFull(nullptr, "Allocated %d batches of size %d for player %d", static_cast<int>(reply.batches.size()),
               static_cast<int>(reply.batchSize), playerID);
    m_BitStream.Reset();
    // The packet goes to the proxy, so the header naming the client must precede the reply; the
    // proxy cannot tell otherwise whom it is for.
    if (entry.relayed)
        WriteRelayToClientHeader(m_BitStream, address);
    reply.Write(m_BitStream);
    if (!Send(m_BitStream, packet.systemAddress))
        NetLogError(nullptr, "Failed to send initialization message to new client");
    else
        NetLogInfo(nullptr, "Sent initalization to player %d", playerID);
    // The buffered calls follow the ID reply, since the client needs its player ID and the
    // server's table entry before it can place them. Scripts hear of the player last, when the
    // entry is complete.
    SendBufferedRPCs(entry);
    RaiseMessage(kPlayerConnected, playerID);
}

void NetworkManager::MsgSetPlayerID()
{
    const NetPacket& packet = *m_Packet;
    if (IsServer())
    {
        NetLogError(nullptr, "Player ID message from %s ignored: this peer is a server.", packet.systemAddress.ToString().c_str());
        return;
    }
    // With a proxy the message arrives from the proxy's address, while m_ServerAddress still names
    // the game server behind it.
    const bool fromServer = m_UseProxy ? packet.systemAddress == m_ProxyAddress : packet.systemAddress == m_ServerAddress;
    if (!IsUnassigned(m_ServerAddress) && !fromServer)
    {
        NetLogError(nullptr, "Player ID message from %s ignored: it is not the server.", packet.systemAddress.ToString().c_str());
        return;
    }
    m_BitStream = BitStream(packet.data.data(), packet.data.size(), true);
    NetworkMessageHeader header;
    ReadMessageHeader(m_BitStream, header);
    SetPlayerIDMessage message;
    // The whole message is read before any state changes, so a malformed one leaves the player ID,
    // the allocator and the table as they were.
    if (!message.Read(m_BitStream) || message.batchSize == 0)
    {
        NetLogError(nullptr, "Player ID message from %s is malformed and ignored.", packet.systemAddress.ToString().c_str());
        return;
    }
    m_PlayerID = message.playerID;
    // Clearing must come before the batches are fed in, because it starts the allocator afresh
    // with the server's batch size.
    m_NetworkViewIDAllocator.Clear(message.batchSize, m_MinimumAllocatableViewIDs, message.serverPlayerID, m_PlayerID);
    for (UInt32 batch : message.batches)
        m_NetworkViewIDAllocator.FeedAvailableBatch(batch);
    m_Players.clear();
    PlayerTableEntry server;
    server.playerID = message.serverPlayerID;
    server.scopeIndex = 0;
    // The server is listed under the address its packets come from, which is the proxy's when one
    // is used. Looking up a packet's sender therefore gives the server's player ID.
    server.address = packet.systemAddress;
    m_Players.push_back(server);
    m_PeerType = kClient;
    m_SendingEnabled = 0xFFFFFFFFu;
    // From here on SendStatePass sends to this address, so a proxied client has to address the
    // proxy instead of the server it first asked for.
    if (m_UseProxy)
        m_ServerAddress = m_ProxyAddress;
    // Raised after the role, ID and table are set, so a handler can use the network at once.
    RaiseMessage(kConnectedToServer, 0, false);
    NetLogInfo(nullptr, "Set player ID to %d\n", m_PlayerID);
}

// ---- Connections ending ----

void NetworkManager::OnConnectionEnded(const NetPacket& packet, unsigned char id)
{
    const PeerAddress& address = packet.systemAddress;
    // These are helper connections rather than players: a master server or facilitator that is no
    // longer in use, and the connection tester. Their closing does not affect the session.
    if ((IsServer() && (address == m_OldMasterServerAddress || address == m_OldFacilitatorAddress)) || address == m_ConnTesterAddress)
        return;
    // A running server needs the facilitator for clients that join later, so a lost connection is
    // opened again at once.
    if (IsServer() && address == m_FacilitatorAddress)
    {
        if (ConnectToFacilitator())
            LogString("Connection lost to NAT facilitator, reconnecting.\n");
        else
            ErrorString(FormatString("Failed to reconnect to NAT facilitator at %s\n", address.ToString().c_str()));
        return;
    }
    // Has to come before the server branch, because the proxy is not a player and PlayerLeaves
    // would report it as unknown.
    if (address == m_ProxyAddress)
    {
        NetLogFull(nullptr, "Lost connection to proxy server at %s", address.ToString().c_str());
        if (IsClient())
            RaiseMessage(kDisconnectedFromServer, id);
        return;
    }
    if (IsServer())
    {
        NetLogInfo(nullptr, "A client has disconnected from this server. Player ID %d, IP %s", GetPlayerID(address),
                   address.ToString().c_str());
        PlayerLeaves(address);
        return;
    }
    LogString("The server has disconnected from the client. Most likely the server has shut down.");
    // Scripts are told while the table still holds the server, so they can look it up; the table
    // and role are cleared afterwards.
    RaiseMessage(kDisconnectedFromServer, id);
    m_Players.clear();
    m_PeerType = kDisconnected;
}

void NetworkManager::PlayerLeaves(const PeerAddress& address)
{
    const int playerID = GetPlayerID(address);
    if (playerID == -1)
    {
        NetLogError(nullptr, "A client which was not in the connected player list disconnected. ???");
        return;
    }
    // The entry stays in the table, marked as gone, while the handlers run, so scripts can still
    // ask for the player's address or GUID. The lookup cannot fail, as GetPlayerID has just found
    // the ID.
    FindPlayer(playerID)->disconnected = true;
    RaiseMessage(kPlayerDisconnected, playerID);
    // Scripts ran: find the entry again.
    for (auto it = m_Players.begin(); it != m_Players.end(); ++it)
    {
        if (it->playerID != playerID)
            continue;
        if (it->scopeIndex >= 0 && static_cast<size_t>(it->scopeIndex) < m_UsedInitIndices.size())
            m_UsedInitIndices.Reset(static_cast<size_t>(it->scopeIndex));
        m_Players.erase(it);
        // Erasing invalidates the iterator, so the loop must end here.
        break;
    }
}

// ---- State ----

void NetworkManager::MsgStateUpdate(const PeerAddress& sender, size_t offset)
{
    const NetPacket& packet = *m_Packet;
    m_BitStream = BitStream(packet.data.data(), packet.data.size(), true);
    // The offset is in bytes and the stream counts bits, so 7 becomes 56. It lets a relayed packet
    // be read from the message it carries, past the relay header.
    m_BitStream.SetReadOffset(offset * 8);
    std::uint8_t id = 0;
    // Stays at -1 when the packet has no timestamp, which tells ReceiveState's user that the time
    // is unknown.
    double time = -1.0;
    m_BitStream.Read(id);
    if (id == kNetTimeStamp)
    {
        std::uint64_t stamp = 0;
        m_BitStream.Read(stamp);
        time = static_cast<double>(stamp) / 1000.0;
        // The identifier after the stamp replaces the marker. It is handed to ReceiveState at the
        // end, which can then tell an initial state from a later update.
        m_BitStream.Read(id);
    }
    NetworkViewID viewID;
    if (!viewID.Read(m_BitStream))
    {
        NetLogError(nullptr, "State update from %s is too short for a view ID and is ignored.", sender.ToString().c_str());
        return;
    }
    const int senderID = GetPlayerID(sender);
    NetworkViewInterface* view = FindNetworkView(viewID);
    if (view == nullptr)
    {
        NetLogError(nullptr, "Received state update for view id' %s' but the NetworkView doesn't exist", viewID.ToString().c_str());
        return;
    }
    // Needs the view, because the group comes from it. Senders outside the player table are also
    // stopped here, so from this point on senderID belongs to a known player.
    if (!IsReceivingEnabled(sender, view->GetGroup()))
    {
        NetLogInfo(nullptr, "Received state update for view '%s' and ignored it because the channel %d is disabled.\n",
                   viewID.ToString().c_str(), view->GetGroup());
        return;
    }
    if (IsClient())
    {
        // On a client a non-zero owner address marks a view this peer owns. Its own state is the
        // authoritative one, so an update from outside must not overwrite it.
        if (view->GetOwnerAddress().address != 0)
        {
            NetLogError(nullptr, "State update for an object this players owns has been received. Packet was ignored.");
            return;
        }
        const PeerAddress& server = m_UseProxy ? m_ProxyAddress : m_ServerAddress;
        if (sender != server)
        {
            NetLogError(nullptr, "State update was received from someone else than the server. Packet was ignored. Sender was %s",
                        sender.ToString().c_str());
            return;
        }
    }
    else if (IsServer() && m_NetworkViewIDAllocator.FindOwner(viewID) != senderID)
    {
        NetLogError(nullptr, "State update for view '%s' from player %d, who does not own it, was ignored.",
                    viewID.ToString().c_str(), senderID);
        return;
    }
    NetworkMessageInfo info;
    info.timestamp = time;
    info.sender = senderID;
    info.viewID = viewID;
    // The stream now stands just past the view ID, at the start of the view's own data, so nothing
    // more may be read from it before this call.
    view->ReceiveState(m_BitStream, info, id);
}
