// MasterServerInterface: the master-server client. A running server registers its host row under a
// game type through the network manager's peer and keeps it up to date; any peer lists the hosts
// of a game type through a query peer of its own. The master server's redirects (201), row
// identifiers (200) and texts (202) are handled here, and the script hears of everything through
// OnMasterServerEvent, OnFailedToConnectToMasterServer and OnDisconnectedFromMasterServer.
#pragma once

#include "Platform/Net/DataTable.h"
#include "Platform/Net/PeerAddress.h"
#include "Runtime/BaseClasses/GameManager.h"

#include <memory>
#include <string>
#include <vector>

class LightweightDatabaseClient;
class NetPeer;
struct NetPacket;

// One entry of the host list.
struct HostData
{
    int useNat = 0;
    std::string gameType;
    std::string gameName;
    int connectedPlayers = 0;
    int playerLimit = 0;
    std::vector<std::string> IP;
    int port = 0;
    bool passwordProtected = false;
    std::string comment;
    std::string guid;
};

class MasterServerInterface : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(MasterServerInterface, GlobalGameManager)
    DECLARE_OBJECT_SERIALIZE(MasterServerInterface)
public:
    // Codes of OnMasterServerEvent.
    enum
    {
        kRegistrationFailedGameType = 0,
        kRegistrationFailedGameName = 1,
        kRegistrationFailedNoServer = 2,
        kRegistrationSucceeded = 3,
        kHostListReceived = 4,
    };
    static constexpr unsigned short kDefaultMasterServerPort = 23466;
    // The row's cells from the master server's table that hold the host, and its GUID.
    static constexpr int kFirstHostCell = 4;
    static constexpr int kGuidCell = 12;

    MasterServerInterface(BaseAllocator* allocator, ObjectCreationMode mode);
    ~MasterServerInterface() override;

    // ---- The player loop's hooks. ----
    void OnFrame() override { MasterServerUpdate(); }
    void OnPlayerQuit() override { ResetOnQuit(); }
    void MasterServerUpdate();
    void ResetOnQuit();

    // ---- Registration. ----
    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void UnregisterHost();
    void SendHostUpdate();

    // ---- Host lists. ----
    void QueryHostList(const std::string& gameType);
    void QueryHostList() { QueryHostList(m_GameType); }
    void ClearHostList() { m_HostList.clear(); }
    std::vector<HostData> PollHostList() const { return m_HostList; }

    // ---- Settings. ----
    std::string GetMasterServerAddress() const { return m_MasterServerID.ToString(false); }
    void SetMasterServerAddress(const std::string& address);
    int GetMasterServerPort() const { return m_MasterServerID.port; }
    void SetMasterServerPort(int port) { m_MasterServerID.port = static_cast<unsigned short>(port); }
    const PeerAddress& GetMasterServerID() const { return m_MasterServerID; }
    int GetUpdateRate() const { return m_UpdateRate; }
    void SetUpdateRate(int seconds) { m_UpdateRate = seconds; }
    bool GetDedicatedServer() const { return m_IsDedicatedServer; }
    void SetDedicatedServer(bool dedicated) { m_IsDedicatedServer = dedicated; }

    // ---- Packets. ----
    // Any packet from the master server's address, from either peer.
    void ProcessPacket(const NetPacket& packet);
    void DisconnectQueryPeer();

    // ---- State, for the script API and tests. ----
    bool IsRegistered() const { return m_Registered; }
    bool IsRegistrationPending() const { return m_PendingRegister; }
    bool IsQueryPending() const { return m_PendingQuery; }
    int GetHostIdentifier() const { return m_RowID; }
    const std::string& GetGameType() const { return m_GameType; }
    NetPeer& GetQueryPeer() { return *m_Peer; }
    const std::vector<DataTableCellUpdate>& GetHostCells() const { return m_HostDatabaseEntry; }

private:
    bool ResolveAddress();
    bool ConnectToMasterServer();
    bool RefreshHostCells();
    void SendRowUpdate(std::uint32_t rowID);
    void ProcessHostList(const NetPacket& packet);
    void ProcessRedirect(const NetPacket& packet);
    // The text of a failed connect's code (-2, -3, -5, or the kit's id).
    void FailedToConnect(int code);

    std::unique_ptr<NetPeer> m_Peer;
    std::unique_ptr<LightweightDatabaseClient> m_DatabaseClient;
    std::unique_ptr<LightweightDatabaseClient> m_DatabaseClientRegistration;
    bool m_PendingRegister = false;
    bool m_PendingQuery = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostData> m_HostList;
    int m_RowID = -1;
    bool m_Registered = false;
    double m_LastHostUpdateTime;
    PeerAddress m_MasterServerID;
    std::uint8_t m_Version[3] = {2, 0, 0};
    int m_UpdateRate = 10;
    std::vector<DataTableCellUpdate> m_HostDatabaseEntry;
    bool m_IsDedicatedServer = false;
    double m_LastQueryTime;
};

MasterServerInterface& GetMasterServerInterface();
MasterServerInterface* GetMasterServerInterfacePtr();
