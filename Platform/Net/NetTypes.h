// The networking kit's small records: send priorities and reliabilities, the 64-bit GUID of a peer,
// a received packet and the parameters a remote procedure receives.
#pragma once

#include "Platform/Net/PeerAddress.h"

#include <cstdint>
#include <string>
#include <vector>

class NetPeer;

// Send priorities. The layer's transport has no priority queues: every send goes out in call order.
enum PacketPriority
{
    kSystemPriority = 0,
    kHighPriority = 1,
    kMediumPriority = 2,
    kLowPriority = 3,
};

// Reliabilities: 1 and 3 travel on ordering channel 0 (unreliable ones sequenced against each other,
// an older one never delivered after a newer), 2 on its own reliable channel.
enum PacketReliability
{
    kUnreliable = 0,
    kUnreliableSequenced = 1,
    kReliable = 2,
    kReliableOrdered = 3,
};

// Milliseconds of the kit's clock.
typedef std::uint64_t NetTime;

// A peer's identity for the whole run: a random 64-bit value, shown as decimal text.
struct NetGUID
{
    static constexpr std::uint64_t kUnassignedValue = ~0ull;
    std::uint64_t g = kUnassignedValue;
    std::uint16_t systemIndex = 0xFFFF;

    std::string ToString() const;
    // Decimal text as ToString writes it; false, leaving the GUID unchanged, for anything else.
    bool FromString(const char* text);
    bool IsUnassigned() const { return g == kUnassignedValue; }
    friend bool operator==(const NetGUID& a, const NetGUID& b) { return a.g == b.g; }
    friend bool operator!=(const NetGUID& a, const NetGUID& b) { return a.g != b.g; }
};

// The unassigned address (every bit set).
inline PeerAddress UnassignedPeerAddress()
{
    return PeerAddress(0xFFFFFFFFu, 0xFFFF);
}

// A received message, or a connection event of the kit (its id in the first byte).
struct NetPacket
{
    PeerAddress systemAddress;
    NetGUID guid;
    std::vector<std::uint8_t> data;
    size_t GetLength() const { return data.size(); }
};

// What a registered remote procedure receives.
struct RPCParameters
{
    const std::uint8_t* input = nullptr; // the call's payload bits, most significant first
    size_t numberOfBitsOfData = 0;
    PeerAddress sender;
    NetTime remoteTimestamp = 0; // shifted to this peer's clock; 0 when the call carried none
    NetPeer* recipient = nullptr;
    const char* functionName = "";
};
typedef void (*RPCFunction)(RPCParameters* parameters);
