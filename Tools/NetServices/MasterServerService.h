// MasterServerService: the master server. One lightweight-database table per game type: cells 0 to
// 3 are the server's own (the host's address, its row ID, the time of its last update, its number
// of updates), 4 to 11 the host's cells, 12 the host's GUID. A host may change and remove only its
// own rows, which go when its connection ends; a new row's identifier is sent to the host (200).
#pragma once

#include "Platform/Net/DataTable.h"
#include "Tools/NetServices/NetService.h"

#include <map>

class MasterServerService : public NetService
{
public:
    static constexpr unsigned short kDefaultPort = 23466;
    static constexpr size_t kMaximumTables = 256;

    bool OnMessage(const PeerAddress& sender, const NetGUID& guid, const std::vector<std::uint8_t>& bytes) override;
    void OnConnectionEvent(std::uint8_t id, const PeerAddress& address, const NetGUID& guid) override;

    const DataTable* FindTable(const std::string& name) const;
    // An empty table of a game type: the server's four cells, the host's eight, the GUID.
    static DataTable MakeHostTable();

private:
    DataTable& MakeTable(const std::string& name);

    struct Owner
    {
        PeerAddress address;
        std::string table;
    };
    std::map<std::string, DataTable> m_Tables;
    std::map<std::uint32_t, Owner> m_Owners; // by row ID
    std::uint32_t m_NextRowID = 1;
};
