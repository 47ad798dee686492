// LightweightDatabaseClient: the networking kit's plug-in that updates, removes and queries rows of
// a lightweight database server's tables. Requests carry a 3-byte protocol version; the server's
// answers (78 a table, 79 unknown table, 80 incorrect password) are handed out as packets.
#pragma once

#include "Platform/Net/DataTable.h"
#include "Platform/Net/NetPlugin.h"

#include <string>
#include <vector>

class BitStream;

class LightweightDatabaseClient : public NetPlugin
{
public:
    enum RowUpdateMode : std::uint8_t
    {
        kRowUpdateOnly = 0,
        kRowUpdateOrAdd = 1,
        kRowAddOnly = 2,
    };
    // No row identifier given.
    static constexpr std::uint32_t kNoRowID = 0xFFFFFFFFu;
    static constexpr size_t kMaximumUpdateCells = 64;

    // Each sends one request to the server at `target` over this peer's connection; false when the
    // plug-in is not attached or the send is refused.
    bool UpdateRow(const char* tableName, const char* password, const std::uint8_t version[3], RowUpdateMode mode,
                   std::uint32_t rowID, const std::vector<DataTableCellUpdate>& cells, const PeerAddress& target);
    bool RemoveRow(const char* tableName, const char* password, const std::uint8_t version[3], std::uint32_t rowID,
                   const PeerAddress& target);
    // No column subset, filters or row list: the whole table.
    bool QueryTable(const char* tableName, const char* password, const std::uint8_t version[3], const PeerAddress& target);

    bool OnMessage(const PeerAddress& sender, const NetGUID& guid, const std::vector<std::uint8_t>& bytes) override;

    // The request forms, for the server side and tests: each reads the fields after the id and the
    // version, false for a malformed request.
    struct Request
    {
        std::uint8_t id = 0;
        std::uint8_t version[3] = {};
        std::string table;
        std::string password;
        std::uint8_t mode = kRowUpdateOrAdd;
        std::uint32_t rowID = kNoRowID;
        std::vector<DataTableCellUpdate> cells;
    };
    static bool ReadRequest(BitStream& in, Request& request);

private:
    static void WriteHead(BitStream& out, std::uint8_t id, const char* tableName, const char* password, const std::uint8_t version[3]);
    bool SendRequest(const BitStream& stream, const PeerAddress& target);
};
