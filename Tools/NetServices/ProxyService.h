// ProxyService: the relay proxy. A server asks for a relay port (136) and its clients reach it
// through the proxy: a client names the server (132: its relay port at the proxy's address, or
// its own address), its messages for the server come with 133 and go on as 135 with the client's
// address; the server's messages for a client come with 134 and the client's address. Every relay
// header carries the address in the wire form. The connect password in 132 is the server's
// business: it is passed by nobody and never logged.
#pragma once

#include "Tools/NetServices/NetService.h"

#include <map>

class ProxyService : public NetService
{
public:
    static constexpr unsigned short kDefaultPort = 10746;

    // Relay ports are handed out from firstPort on, count of them (0: none, servers are told 0).
    void SetRelayPorts(unsigned short firstPort, unsigned count)
    {
        m_FirstRelayPort = firstPort;
        m_RelayPortCount = count;
    }

protected:
    void HandlePacket(const NetPacket& packet) override;

private:
    void ServerInit(const NetPacket& packet);
    void ClientInit(const NetPacket& packet);
    void ToServer(const PeerAddress& client, const std::uint8_t* message, size_t size);
    void ToClient(const NetPacket& packet);
    void Left(const PeerAddress& address);

    unsigned short m_FirstRelayPort = 20000;
    unsigned m_RelayPortCount = 100;
    std::map<unsigned short, PeerAddress> m_ServersByPort;
    std::map<PeerAddress, PeerAddress, bool (*)(const PeerAddress&, const PeerAddress&)> m_ServerOfClient{
        [](const PeerAddress& a, const PeerAddress& b) { return a.address != b.address ? a.address < b.address : a.port < b.port; }};
};
