// The bytes of the engine's messages: the header (an optional time stamp, then the id), the relay
// headers, and one record per message with its writer and reader.
//
// Every Write builds the whole message from its first byte. Every Read takes the fields that follow
// the header, in order, and stops at the first field the stream is too short for: that field and
// the ones after it are 0 and the answer is false. Counts and lengths from outside are checked
// against the bits left before anything is allocated. A writer answers false, with an error logged,
// when a field has no wire form (a view ID beyond every form): that message must not be sent.
#pragma once

#include "Platform/Net/PeerAddress.h"
#include "Runtime/Network/NetworkMessageIDs.h"
#include "Runtime/Network/NetworkViewID.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class BitStream;

// ---- Header ----

struct NetworkMessageHeader
{
    bool hasTimeStamp = false;
    UInt64 timeStamp = 0; // the sender's clock in milliseconds
    UInt8 id = 0;
};

void WriteMessageID(BitStream& stream, UInt8 id);
// The time-stamp marker (27), the time as an unsigned 64-bit big-endian count, then the id.
void WriteTimeStampedMessageID(BitStream& stream, UInt64 timeStamp, UInt8 id);
// Reads the header at the read offset: a message that starts with the marker and holds more than
// 9 bytes carries a time stamp and its id in the tenth byte; any other message's id is its first
// byte (so a 9-byte message starting with 27 has id 27). False for an empty message.
bool ReadMessageHeader(BitStream& stream, NetworkMessageHeader& header);
// The id of the message in these bytes by the same rule; 0 for no bytes.
UInt8 GetMessageID(const std::uint8_t* data, size_t size);

// ---- Relay headers, written in front of the message they carry (which starts at its own header) ----

// 133: a client sends a message for the server through the proxy.
void WriteRelayToServerHeader(BitStream& stream);
// 134: a server sends a message for a proxied client through the proxy.
void WriteRelayToClientHeader(BitStream& stream, const PeerAddress& client);
// 135: the proxy hands the server a client's message.
void WriteRelayedFromClientHeader(BitStream& stream, const PeerAddress& client);
// After the id of 134 or 135: the client's address; the carried message follows it.
bool ReadRelayAddress(BitStream& stream, PeerAddress& client);

// ---- Messages ----

// 127 and 128: time-stamped header and view ID; the state body follows (BitstreamPacker).
struct StateMessageHeader
{
    UInt8 id = kStateUpdate;
    UInt64 timeStamp = 0;
    NetworkViewID viewID;

    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream); // the view ID
};

// 129: the server tells a new client its player ID and the view-ID batches dealt to it.
struct SetPlayerIDMessage
{
    SInt32 version = kNetworkProtocolVersion;
    SInt32 serverPlayerID = 0;
    SInt32 playerID = 0;
    UInt32 batchSize = 0;
    std::vector<UInt32> batches; // only the indexes the message really holds

    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};

// 130: a client asks the server to remove buffered calls (player -1 and the unassigned view ID
// stand for any).
struct RemoveRPCsMessage
{
    SInt32 playerID = -1;
    NetworkViewID viewID;
    UInt32 groupBits = 0;

    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};

// 131 from a client.
struct ClientInitMessage
{
    SInt32 version = kNetworkProtocolVersion;

    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};

// 131 as the proxy hands it on inside 135: the proxy's version, then the client's.
struct RelayedClientInitMessage
{
    SInt32 proxyVersion = kNetworkProtocolVersion;
    SInt32 clientVersion = kNetworkProtocolVersion;

    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};

// 132: a client asks the proxy to relay it to a server. The password travels in clear: the proxy
// connection is no safer than the server connection it stands for.
struct ProxiedClientInitMessage
{
    SInt32 version = kNetworkProtocolVersion;
    PeerAddress server;
    std::string password; // sent only when not empty
    bool useNat = false;
    SInt32 natVersion = kNetworkProtocolVersion;

    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};

// 136 from the server.
struct RelayInitRequest
{
    SInt32 version = kNetworkProtocolVersion;

    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};

// 136 from the proxy: the port it reserved for the server (0: none).
struct RelayInitAnswer
{
    SInt32 proxyVersion = kNetworkProtocolVersion;
    UInt16 port = 0;

    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};

// 200: the identifier of the host's registration.
struct HostIdentifierMessage
{
    UInt32 identifier = 0;

    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};

// 201: where the master server and the facilitator moved to.
struct RedirectMessage
{
    PeerAddress masterServer;
    PeerAddress facilitator;

    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};

// 202: a text from the master server. A length below 1 (as a signed number) is an empty text; a
// length beyond the bytes the message holds is refused (false, empty text).
struct MasterServerTextMessage
{
    std::string text;

    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};

// 253: the connection tester is asked to reach this port from outside. (254, the tester's "not
// reachable", is only its id.)
struct AddressTestRequest
{
    SInt32 localPort = 0;

    bool Write(BitStream& stream) const;
    bool Read(BitStream& stream);
};

// Writes the view ID, or logs that message `messageID` (an id, or 0 for a call's payload named by
// `what`) is refused because no wire form holds the ID, and answers false.
bool WriteViewIDOrRefuse(BitStream& stream, const NetworkViewID& viewID, int messageID, const char* what = "");
