// The networking kit's peer address: text form and wire form.
#include "Platform/Net/PeerAddress.h"

#include "Platform/Net/BitStream.h"

#include <arpa/inet.h>

#include <cstdio>

// Converts an IPv4 address and port between dotted text, host-order fields and the 48-bit wire
// form.
bool PeerAddress::SetAddressFromText(const char* text)
{
    in_addr parsed;
    if (text == nullptr || inet_pton(AF_INET, text, &parsed) != 1)
        return false;
    address = ntohl(parsed.s_addr);
    return true;
}

std::string PeerAddress::ToString(bool withPort) const
{
    char text[32];
    if (withPort)
        std::snprintf(text, sizeof(text), "%u.%u.%u.%u:%u", address >> 24, (address >> 16) & 0xFF, (address >> 8) & 0xFF,
                      address & 0xFF, (unsigned)port);
    else
        std::snprintf(text, sizeof(text), "%u.%u.%u.%u", address >> 24, (address >> 16) & 0xFF, (address >> 8) & 0xFF,
                      address & 0xFF);
    return text;
}

void PeerAddress::Write(BitStream& stream) const
{
    stream.Write(static_cast<std::uint32_t>(~address));
    stream.Write(port);
}

bool PeerAddress::Read(BitStream& stream)
{
    // Both parts go into locals first, so a failed read leaves address and port as they were.
    std::uint32_t complemented = 0;
    std::uint16_t readPort = 0;
    if (stream.GetNumberOfUnreadBits() < kWireBits || !stream.Read(complemented) || !stream.Read(readPort))
        return false;
    address = ~complemented;
    port = readPort;
    return true;
}
