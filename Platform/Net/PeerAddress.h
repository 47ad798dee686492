// The networking kit's peer address: an IPv4 address, a port and the peer's connection index, with
// its 6-byte wire form (the address bytes complemented, then the port, both in network order).
#pragma once

#include <cstdint>
#include <string>

class BitStream;

struct PeerAddress
{
    enum { kWireBits = 48 };
    static constexpr std::uint16_t kUnassignedIndex = 0xFFFF;

    std::uint32_t address = 0; // host order: 192.168.1.10 is 0xC0A8010A
    std::uint16_t port = 0;
    std::uint16_t index = kUnassignedIndex; // not part of the identity, never sent

    PeerAddress() = default;
    PeerAddress(std::uint32_t inAddress, std::uint16_t inPort) : address(inAddress), port(inPort) {}
    // A dotted IPv4 address ("192.168.1.10"); false, leaving the address unchanged, for other text.
    bool SetAddressFromText(const char* text);

    // "a.b.c.d", with ":port" when withPort is set.
    std::string ToString(bool withPort = true) const;

    void Write(BitStream& stream) const;
    // False, leaving the address unchanged, when the stream holds fewer than 48 unread bits.
    bool Read(BitStream& stream);

    friend bool operator==(const PeerAddress& a, const PeerAddress& b) { return a.address == b.address && a.port == b.port; }
    friend bool operator!=(const PeerAddress& a, const PeerAddress& b) { return !(a == b); }
};
