// NetworkManager: the global manager of the multiplayer game. It holds this machine's peer of the
// networking kit (as a server or a client), the table of connected players, the network views it
// sends the state of, and raises the networking script messages; once per frame it takes the
// waiting packets from the peer and dispatches them.
#pragma once

#include "Platform/Net/BitStream.h"
#include "Platform/Net/NetTypes.h"
#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Network/NetworkSettings.h"
#include "Runtime/Network/NetworkViewIDAllocator.h"
#include "Runtime/Network/NetworkViewInterface.h"
#include "Runtime/Serialize/GUID.h"
#include "Runtime/Utilities/dynamic_bitset.h"

#include <cstdarg>
#include <deque>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ConnectionTester;
class NatPunchthroughClient;
class NetPeer;
class NetworkView;
class PingThread;
class PingTime;
class Object;
struct RPCParameters;
namespace Talmar
{
class GameObject;
}

// One connected player (on a client: the server only).
struct PlayerTableEntry
{
    int playerID = -1;
    int scopeIndex = 0;
    PeerAddress address;
    UInt32 receivePermission = 0xFFFFFFFFu; // bit g: state and calls of group g are taken from the player
    UInt32 sendPermission = 0xFFFFFFFFu;    // bit g: state and calls of group g go to the player
    bool disconnected = false;
    bool relayed = false;
    std::string guid;
};

// A call a server keeps for players that join later: its payload exactly as it was sent.
struct BufferedRPC
{
    std::string name;
    NetworkViewID viewID;
    int sender = -1;
    int group = 0;
    BitStream payload;
    // What the record counts against its sender's share of the buffer.
    size_t GetSize() const { return name.size() + payload.GetNumberOfBytesUsed(); }
};

class NetworkManager : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(NetworkManager, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(NetworkManager)
public:
    enum PeerType
    {
        kDisconnected = 0,
        kServer = 1,
        kClient = 2,
    };
    // Script-facing results of the start calls.
    enum
    {
        kNoError = 0,
        kCreateSocketOrThreadFailure = -2,
        kConnectionFailed = -3,
        kEmptyConnectTarget = -4,
        kInternalDirectConnectFailed = -5,
    };
    // Level prefixes from here up have no wire form in a scene view ID.
    static constexpr int kLevelPrefixLimit = 32768;

    NetworkManager(BaseAllocator* allocator, ObjectCreationMode mode);
    ~NetworkManager() override;

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    bool IsExcludedFromAssetGarbageScan() override { return true; }

    // ---- The player loop's hooks. ----
    void OnFrame() override { NetworkUpdate(); }
    void OnPlayerQuit() override { ResetOnQuit(); }
    // Once a frame while playing: dispatch, failed multi-address connects, state sends.
    void NetworkUpdate();
    // At quit (when the input manager's quit request stands): disconnect and back to the defaults.
    void ResetOnQuit();

    // ---- Starting and ending connections (outcomes arrive through packets and script messages). ----
    int InitializeServer(int connections, int listenPort, bool useNat);
    int ConnectToSingleIP(const std::string& ip, int remotePort, int listenPort, const std::string& password = std::string());
    int ConnectToIPs(const std::vector<std::string>& ipList, int remotePort, int listenPort,
                     const std::string& password = std::string());
    void Disconnect(int timeoutMs, bool resetSecurity = true);
    void CloseConnection(int playerID, bool sendNotification);
    void InitializeSecurity();
    void SetIncomingPassword(const std::string& password);
    std::string GetIncomingPassword() const;
    bool IsPasswordProtected() const;
    void SetMaxConnections(int connections);
    int GetMaxConnections() const { return m_MaxConnections; }
    // Attaches the NAT punch-through plug-in to the peer (true) or detaches it (false).
    void SetUseNat(bool useNat);
    bool GetUseNat() const { return m_UseNat; }

    // ---- NAT punch-through, the relay proxy and the connection test. ----
    // Connects to the server with the GUID through the facilitator (0 or -2).
    int ConnectToGuid(const NetGUID& guid, int listenPort, const std::string& password);
    // The outcome code of the connection test (see ConnectionTester).
    int TestConnection(bool natTest, bool forceTest);
    static bool HavePublicAddress();
    void SetUseProxy(bool useProxy) { m_UseProxy = useProxy; }
    bool GetUseProxy() const { return m_UseProxy; }
    const PeerAddress& GetProxyAddress() const { return m_ProxyAddress; }
    void SetProxyAddress(const PeerAddress& address) { m_ProxyAddress = address; }
    // Sent to the proxy as the connection password; never logged.
    const std::string& GetProxyPassword() const { return m_ProxyPassword; }
    void SetProxyPassword(const std::string& password) { m_ProxyPassword = password; }
    // The public port the proxy reserved for this server (0 for none).
    UInt16 GetRelayPort() const { return m_RelayPort; }
    const PeerAddress& GetFacilitatorAddress() const { return m_FacilitatorAddress; }
    // Closes the connection to the current facilitator and moves to the new one (connecting to it
    // at once while the close to the old one is still on its way).
    void SetFacilitatorAddress(const PeerAddress& address);
    // The facilitator's address, the default host resolved first when it is unset; false (with the
    // error `context` names) when it cannot be resolved.
    bool ResolveFacilitatorAddress(const char* error);
    const PeerAddress& GetConnectionTesterAddress() const { return m_ConnTesterAddress; }
    // Stores the address, makes the tester when missing, resets it and forgets the last result.
    void SetConnectionTesterAddress(const PeerAddress& address);
    ConnectionTester* GetConnectionTester() { return m_ConnTester.get(); }
    int GetLastTestResult() const { return m_ConnTesterStatus; }
    void SetOldMasterServerAddress(const PeerAddress& address) { m_OldMasterServerAddress = address; }
    NatPunchthroughClient& GetNatPunchthrough() { return *m_NatPunchthrough; }

    // ---- Pings. ----
    // Hands the record to the ping thread (it takes a reference): at once when the thread is idle,
    // otherwise after the pings queued before it.
    void PingAsync(PingTime* record);
    size_t GetQueuedPingCount() const { return m_PingQueue.size(); }
    bool IsPingThreadRunning() const;

    // ---- Players and groups. ----
    int GetPlayerID(const PeerAddress& address) const;
    PeerAddress GetPlayerAddress(int playerID) const;
    PlayerTableEntry* FindPlayer(int playerID);
    PlayerTableEntry* FindPlayer(const PeerAddress& address);
    int GetPlayerPort(int playerID) const;
    std::string GetPlayerIPAddress(int playerID) const;
    std::string GetPlayerGUID(int playerID) const;
    int GetLastPing(int playerID) const;
    int GetAveragePing(int playerID) const { return GetLastPing(playerID); }
    int GetConnections(std::vector<int>& out) const;
    std::vector<PlayerTableEntry> GetPlayerTable() const { return m_Players; }
    void SetReceivingEnabled(int playerID, int group, bool enabled);
    bool IsReceivingEnabled(const PeerAddress& address, int group) const;
    void SetSendingEnabled(int playerID, int group, bool enabled);
    bool IsSendingEnabled(const PeerAddress& address, int group) const;
    void SetSendingGlobal(int group, bool enabled);
    bool GetSendingGlobal(int group) const;

    // ---- This peer. ----
    int GetPeerType() const { return m_PeerType; }
    bool IsServer() const { return m_PeerType == kServer; }
    bool IsClient() const { return m_PeerType == kClient; }
    int GetPlayerID() const { return m_PlayerID; }
    int GetInternalPort() const;
    int GetExternalPort() const;
    std::string GetExternalIP() const;
    std::string GetLocalGUID() const;
    double GetTime() const;
    NetPeer& GetPeer() { return *m_Peer; }

    // ---- Settings. ----
    float GetSendRate() const { return m_Sendrate; }
    void SetSendRate(float rate) { m_Sendrate = rate; }
    int GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int level) { m_DebugLevel = level; }
    int GetMinimumAllocatableViewIDs() const { return m_MinimumAllocatableViewIDs; }
    void SetMinimumAllocatableViewIDs(int count);
    int GetLevelPrefix() const { return m_LevelPrefix; }
    // A prefix scene view IDs cannot carry (negative, or 32768 and up) is refused with an error.
    void SetLevelPrefix(int prefix);
    bool GetMessageQueueRunning() const { return m_MessageQueueRunning; }
    void SetMessageQueueRunning(bool run) { m_MessageQueueRunning = run; }
    NetworkViewIDAllocator& GetNetworkViewIDAllocator() { return m_NetworkViewIDAllocator; }
    // What a server grants each participant (the handshake bounds apply from the next start).
    const NetworkLimits& GetLimits() const { return m_Limits; }
    void SetLimits(const NetworkLimits& limits) { m_Limits = limits; }

    // ---- Views. ----
    void AddSynchronisedView(NetworkViewInterface& view);
    void AddNonSynchronisedView(NetworkViewInterface& view);
    void AddView(NetworkViewInterface& view);
    NetworkViewInterface* FindNetworkView(const NetworkViewID& viewID);
    int AssignScopeIndex();
    // Scope indexes handed out so far (used or free again).
    size_t GetScopeIndexCount() const { return m_UsedInitIndices.size(); }
    void RegisterRPC(const char* name, RPCFunction handler);
    // Registers a script RPC name with the peer of every network manager (new ones take every
    // name known so far when they are made).
    static void RegisterScriptRPCEverywhere(const char* name);
    // The manager whose peer received a call; null when none.
    static NetworkManager* FindManagerOfPeer(const NetPeer* peer);

    // ---- View IDs. ----
    // The next free ID of this peer (asking for batches first when fewer than the minimum are
    // left), or the unassigned ID after an error when none is left.
    NetworkViewID AllocateViewID();

    // ---- Remote procedure calls. ----
    // A call made here: to the server, or from the server to every player (buffered when mode has bit 4).
    void PerformRPC(const std::string& name, int mode, BitStream& payload, const NetworkViewID& viewID, int group);
    void SendRPCToPlayer(const std::string& name, const PlayerTableEntry& entry, BitStream& payload, int group);
    // To every player but the one at `exclude` (unassigned: nobody excluded); timeStamp may be null.
    void SendRPCToAll(const std::string& name, BitStream& payload, PacketPriority priority, const PeerAddress& exclude,
                      const NetTime* timeStamp, int group);
    // A server's forwarding and buffering of an arriving call.
    void ForwardRPC(const std::string& name, int mode, const NetworkViewID& viewID, int group, NetTime timeStamp,
                    const PeerAddress& sender, BitStream& payload);
    void RelayRPCToPlayer(const std::string& name, BitStream& payload, int targetPlayerID);
    void AddBufferedRPC(const std::string& name, int playerID, const NetworkViewID& viewID, int group, const BitStream& payload);
    // Whether the buffer takes a call of `bytes` from the player within its share; the first
    // refusal for a player is warned about, naming the player.
    bool BufferHasRoom(int playerID, size_t bytes);
    void SendBufferedRPCs(const PlayerTableEntry& entry);
    // Player -1 and the unassigned view ID match every record; groupBits selects the groups.
    void RemoveRPCs(int playerID, const NetworkViewID& viewID, UInt32 groupBits);
    const std::vector<BufferedRPC>& GetBufferedRPCs() const { return m_BufferedRPCs; }

    // ---- Objects across the session. ----
    // prefab: a prefab game object or a component of one. The new object, or null after an error.
    Object* Instantiate(Object& prefab, const Vector3f& position, const Quaternionf& rotation, int group);
    Object* InstantiateFromStream(BitStream& payload, const PeerAddress& sender, NetTime timeStamp);
    void DestroyViewID(const NetworkViewID& viewID);
    void DestroyPlayerObjects(int playerID);
    // The network views of a hierarchy, in the order instantiation assigns their IDs: each game
    // object's views in component order, then its children in order, depth first.
    static void CollectViews(Talmar::GameObject& root, std::vector<NetworkView*>& views);

    // ---- Prefabs by asset GUID. ----
    typedef std::map<GUID, PPtr<Talmar::GameObject>> AssetToPrefab;
    const AssetToPrefab& GetAssetToPrefab() const { return m_AssetToPrefab; }
    void SetAssetToPrefab(const AssetToPrefab& prefabs) { m_AssetToPrefab = prefabs; }
    // The GUID a prefab was registered under; null when it is none of them.
    const GUID* GetAssetGUID(int prefabInstanceID) const;

    // ---- Dispatch of the current packet (public for the fuzz target). ----
    void ProcessPacket(unsigned char id);
    // Takes the packet as the one being dispatched and dispatches it.
    void ProcessPacket(const NetPacket& packet);

    // ---- Logging by the debug level (errors unless below 0; info from 1; full from 2). ----
    void NetLogError(const Object* object, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    void NetLogInfo(const Object* object, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    void NetLogFull(const Object* object, const char* format, ...) const __attribute__((format(printf, 3, 4)));

    // Where the real time of the state passes and of the wait for pongs is read (null: the time manager).
    static void SetRealtimeClock(double (*clock)());
    // That clock now, in seconds.
    static double RealtimeNow();

private:
    void Log(int minimumLevel, int mode, const Object* object, const char* format, va_list args) const;
    double Realtime() const;
    bool StartPeer(int connections, int listenPort);
    int CommonConnect(const PeerAddress& server, const std::string& password);
    void RaiseMessage(const struct MessageIdentifier& message, int argument, bool hasArgument = true);
    bool Send(const BitStream& stream, const PeerAddress& target);

    void OnConnectionAccepted(const NetPacket& packet);
    void OnConnectionEnded(const NetPacket& packet, unsigned char id);
    void PlayerLeaves(const PeerAddress& address);
    void MsgClientInit(const PeerAddress* proxiedClient);
    void MsgSetPlayerID();
    // offset: the byte the message starts at (behind a relay header).
    void MsgStateUpdate(const PeerAddress& sender, size_t offset = 0);
    void MsgRemoveRPCs();
    // NAT, proxy and tester parts of the dispatch.
    bool ConnectToFacilitator();
    void ConnectToProxyAsServer();
    void OnFacilitatorAccepted();
    void OnProxyAcceptedAsServer();
    void ProcessNatResult(unsigned char id);
    void MsgRelayedFromClient();
    void MsgRelayInitAnswer();
    void StartQueuedPing();
    // The process-wide list that calls find their manager in, and the handlers on this peer.
    void RegisterWithProcess();
    void UnregisterFromProcess();
    bool SendCall(const std::string& name, BitStream& payload, const PeerAddress& target, const NetTime* timeStamp,
                  const BitStream* header = nullptr);
    // Whether the view ID may be acted on for the sender (on a server: the sender owns it).
    bool SenderOwns(const NetworkViewID& viewID, const PeerAddress& sender) const;
    static void RPCNetworkInstantiate(RPCParameters* parameters);
    static void RPCNetworkDestroy(RPCParameters* parameters);
    static void RPCRequestViewIDBatch(RPCParameters* parameters);
    static void RPCReceiveViewIDBatch(RPCParameters* parameters);
    void SendStatePass();
    NetworkViewInterface* FindViewByInstanceID(int instanceID);

    bool m_MessageQueueRunning = true;
    float m_Sendrate = 15.0f;
    float m_LastSendTime = -1.0f;
    int m_PeerType = kDisconnected;
    int m_PlayerID = -1;
    int m_HighestPlayerID = 0;
    int m_MinimumAllocatableViewIDs = 100;
    std::unique_ptr<NetPeer> m_Peer;
    const NetPacket* m_Packet = nullptr;
    int m_LevelPrefix = 0;
    BitStream m_BitStream;
    PeerAddress m_ServerAddress;
    std::string m_ConnectPassword;
    ListNode<NetworkViewInterface> m_Sources;
    ListNode<NetworkViewInterface> m_NonSyncSources;
    ListNode<NetworkViewInterface> m_AllSources;
    std::vector<PlayerTableEntry> m_Players;
    int m_DebugLevel = 0;
    NetworkViewIDAllocator m_NetworkViewIDAllocator;
    UInt32 m_SendingEnabled = 0;
    bool m_UseNat = false;
    PeerAddress m_FacilitatorAddress;
    bool m_ConnectingAfterPing = false;
    double m_PingConnectTimestamp = 0;
    PeerAddress m_OldMasterServerAddress;
    PeerAddress m_OldFacilitatorAddress;
    dynamic_bitset m_UsedInitIndices;
    int m_ConnTesterStatus = -1;
    PeerAddress m_ConnTesterAddress;
    int m_MaxConnections = 0;
    PeerAddress m_ProxyAddress;
    bool m_UseProxy = false;
    std::string m_ProxyPassword;
    UInt16 m_RelayPort = 0;
    std::unique_ptr<ConnectionTester> m_ConnTester;
    std::unique_ptr<NatPunchthroughClient> m_NatPunchthrough;
    NetGUID m_NATTarget;
    std::unique_ptr<PingThread> m_PingThread;
    std::deque<PingTime*> m_PingQueue;
    AssetToPrefab m_AssetToPrefab;
    std::map<int, GUID> m_PrefabToAsset;
    std::vector<BufferedRPC> m_BufferedRPCs;
    NetworkLimits m_Limits;
    // Players already warned about their share of the buffer, and of view-ID batches.
    std::set<int> m_BufferWarned;
    std::set<int> m_BatchWarned;
};

NetworkManager& GetNetworkManager();
NetworkManager* GetNetworkManagerPtr();
