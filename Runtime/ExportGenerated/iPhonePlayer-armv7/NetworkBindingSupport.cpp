// Address texts for the network binding groups.
#include "Runtime/ExportGenerated/iPhonePlayer-armv7/NetworkBindingSupport.h"

#include "Platform/Net/NetPeer.h"

#include <cstdlib>

// Turns a script's address text into a PeerAddress by one of three routes: a colon means dotted
// IPv4 with a port, "localhost" becomes the loopback address, and the rest goes to the resolver.
bool SetPeerAddressFromText(PeerAddress& address, const std::string& text)
{
    const size_t colon = text.find(':');
    if (colon != std::string::npos)
    {
        // "a.b.c.d:port": both parts must read, or nothing changes.
        PeerAddress parsed = address;
        const std::string portText = text.substr(colon + 1);
        char* end = nullptr;
        const unsigned long port = std::strtoul(portText.c_str(), &end, 10);
        // "a.b.c.d:65535" passes, while port 65536, an empty port or "80x" fails.
        if (portText.empty() || *end != '\0' || port > 0xFFFF || !parsed.SetAddressFromText(text.substr(0, colon).c_str()))
            return false;
        parsed.port = static_cast<std::uint16_t>(port);
        address = parsed;
        return true;
    }
    if (text == "localhost")
        return address.SetAddressFromText("127.0.0.1");
    std::uint32_t resolved = 0;
    if (!NetPeer::ResolveHost(text.c_str(), resolved))
        return false;
    // Only the address field is replaced, so the caller's port survives.
    address.address = resolved;
    return true;
}
