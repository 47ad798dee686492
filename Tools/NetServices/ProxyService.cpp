// ProxyService: relays between servers and the clients that reach them through the proxy.
#include "Tools/NetServices/ProxyService.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/Network/NetworkMessages.h"

// Relays messages between servers and clients that are connected to this one peer. HandlePacket
// dispatches on the first byte: a server first gets a relay port in m_ServersByPort, then a client
// naming that server is tied to it in m_ServerOfClient, and only such tied pairs have messages
// passed in either direction. Left updates the maps when a connection ends, so a relay port can be
// given out again.
void ProxyService::HandlePacket(const NetPacket& packet)
{
    const std::vector<std::uint8_t>& data = packet.data;
    switch (data[0])
    {
    case kRelayInit:
        ServerInit(packet);
        break;
    case kProxiedClientInit:
        ClientInit(packet);
        break;
    case kRelayToServer:
        // ToServer looks the client up with operator[], which would insert an entry for an unknown
        // one, so the client must already be tied to a server.
        if (m_ServerOfClient.count(packet.systemAddress) != 0)
            ToServer(packet.systemAddress, data.data() + 1, data.size() - 1);
        break;
    case kRelayToClient:
        ToClient(packet);
        break;
    case kNetDisconnectionNotification:
    case kNetConnectionLost:
        Left(packet.systemAddress);
        break;
    default:
        break;
    }
}

void ProxyService::ServerInit(const NetPacket& packet)
{
    RelayInitAnswer answer;
    // Takes the lowest free port and stops once answer.port is set: with 20000 and 20001 held, the
    // third pass gives 20002. When every port is held or the count is 0, the server is still
    // answered, with port 0.
    for (unsigned i = 0; i < m_RelayPortCount && answer.port == 0; ++i)
    {
        const unsigned short port = static_cast<unsigned short>(m_FirstRelayPort + i);
        if (m_ServersByPort.count(port) == 0)
        {
            m_ServersByPort[port] = packet.systemAddress;
            answer.port = port;
        }
    }
    BitStream out;
    answer.Write(out);
    GetServicePeer().Send(out, kHighPriority, kReliableOrdered, 0, packet.systemAddress, false);
    Log("relay port " + std::to_string(answer.port) + " for server " + packet.systemAddress.ToString());
}

void ProxyService::ClientInit(const NetPacket& packet)
{
    BitStream in(packet.data.data(), packet.data.size(), false);
    NetworkMessageHeader header;
    ProxiedClientInitMessage init;
    if (!ReadMessageHeader(in, header) || !init.Read(in))
    {
        Log("malformed client init from " + packet.systemAddress.ToString());
        return;
    }
    PeerAddress server = UnassignedPeerAddress();
    // The named port is tried as a relay port first; only if none matches is the whole address
    // compared with the servers' own.
    auto byPort = m_ServersByPort.find(init.server.port);
    if (byPort != m_ServersByPort.end())
        server = byPort->second;
    else
        for (const auto& [port, address] : m_ServersByPort)
            if (address == init.server)
                server = address;
    if (server == UnassignedPeerAddress() || !GetServicePeer().IsConnected(server))
    {
        Log("client " + packet.systemAddress.ToString() + " names no server of this proxy (" + init.server.ToString() + ")");
        GetServicePeer().CloseConnection(packet.systemAddress, true);
        return;
    }
    // Must precede ToServer, which reads its target from this map.
    m_ServerOfClient[packet.systemAddress] = server;
    BitStream message;
    RelayedClientInitMessage relayed;
    relayed.Write(message);
    ToServer(packet.systemAddress, message.GetData(), message.GetNumberOfBytesUsed());
    Log("client " + packet.systemAddress.ToString() + " relayed to server " + server.ToString());
}

void ProxyService::ToServer(const PeerAddress& client, const std::uint8_t* message, size_t size)
{
    BitStream out;
    WriteRelayedFromClientHeader(out, client);
    out.Write(reinterpret_cast<const char*>(message), size);
    GetServicePeer().Send(out, kHighPriority, kReliableOrdered, 0, m_ServerOfClient[client], false);
}

void ProxyService::ToClient(const NetPacket& packet)
{
    BitStream in(packet.data.data(), packet.data.size(), false);
    in.IgnoreBits(8);
    PeerAddress client;
    if (!ReadRelayAddress(in, client))
        return;
    // Only to a client this server was relayed to.
    auto found = m_ServerOfClient.find(client);
    if (found == m_ServerOfClient.end() || found->second != packet.systemAddress)
    {
        Log("server " + packet.systemAddress.ToString() + " relays to a client not its own: " + client.ToString());
        return;
    }
    // The payload starts where reading the header stopped, converted from bits to bytes: a read
    // offset of 56 bits gives byte 7. The client receives it without the relay header.
    const size_t offset = in.GetReadOffset() / 8;
    GetServicePeer().Send(reinterpret_cast<const char*>(packet.data.data() + offset), static_cast<int>(packet.data.size() - offset),
                          kHighPriority, kReliableOrdered, 0, client, false);
}

void ProxyService::Left(const PeerAddress& address)
{
    auto client = m_ServerOfClient.find(address);
    if (client != m_ServerOfClient.end())
    {
        // The server learns of the client's end from a relayed one-byte message, sent before the
        // erase because ToServer still needs the entry.
        const std::uint8_t goodbye = kNetDisconnectionNotification;
        ToServer(address, &goodbye, 1);
        m_ServerOfClient.erase(client);
        Log("client " + address.ToString() + " left");
        return;
    }
    for (auto it = m_ServersByPort.begin(); it != m_ServersByPort.end(); ++it)
        if (it->second == address)
        {
            Log("server " + address.ToString() + " left; relay port " + std::to_string(it->first) + " free");
            m_ServersByPort.erase(it);
            break;
        }
    // erase returns the next iterator, so entries can be removed during the walk. The clients'
    // connections are not closed here, but their later messages for the server fail the check in
    // HandlePacket and are dropped.
    for (auto it = m_ServerOfClient.begin(); it != m_ServerOfClient.end();)
        it = it->second == address ? m_ServerOfClient.erase(it) : std::next(it);
}
