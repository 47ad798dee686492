// NatTypeDetectionClient: the client side of the NAT type detection.
#include "Platform/Net/NatTypeDetectionClient.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"

bool NatTypeDetectionClient::DetectNATType(const PeerAddress& tester)
{
    if (m_Peer == nullptr || !m_Peer->IsConnected(tester))
        return false;
    // Remembered before the request goes out, because OnMessage and OnUnconnected measure notices
    // and probes against it. A later call replaces the tester.
    m_Tester = tester;
    BitStream out;
    out.Write(static_cast<std::uint8_t>(kNetNatTypeDetectionRequest));
    return m_Peer->Send(out, kHighPriority, kReliableOrdered, 0, tester, false);
}

bool NatTypeDetectionClient::OnMessage(const PeerAddress& sender, const NetGUID& guid, const std::vector<std::uint8_t>& bytes)
{
    const std::uint8_t id = bytes.empty() ? 0 : bytes[0];
    if (id == kNetNatTypeDetectionResult)
    {
        auto packet = std::make_unique<NetPacket>();
        packet->systemAddress = sender;
        packet->guid = guid;
        packet->data = bytes;
        m_Peer->PushPacket(std::move(packet));
        return true;
    }
    if (id != kNetNatTypeProbeNotice)
        return false;
    BitStream in(bytes.data(), bytes.size(), false);
    in.IgnoreBits(8);
    std::uint16_t port = 0;
    std::uint32_t token = 0;
    // The notice is consumed even when it is ignored. The answer goes to the tester's own IP with
    // just the port replaced, and the token goes back unchanged as the tester's means to match it.
    if (sender == m_Tester && in.Read(port) && in.Read(token) && port != 0)
    {
        BitStream out;
        out.Write(kDatagramMarker);
        out.Write(token);
        m_Peer->SendUnconnected(PeerAddress(sender.address, port), out.GetData(), out.GetNumberOfBytesUsed());
    }
    return true;
}

bool NatTypeDetectionClient::OnUnconnected(const PeerAddress& sender, const std::uint8_t* data, size_t size)
{
    BitStream in(data, size, false);
    std::uint8_t marker = 0;
    std::uint32_t token = 0;
    // False lets other plug-ins look at a datagram that is not a probe.
    if (!in.Read(marker) || marker != kDatagramMarker || !in.Read(token))
        return false;
    // Only probes from the tester's own machine are reported.
    if (m_Peer->IsConnected(m_Tester) && sender.address == m_Tester.address)
    {
        BitStream out;
        out.Write(static_cast<std::uint8_t>(kNetNatTypeProbeSeen));
        out.Write(token);
        m_Peer->Send(out, kHighPriority, kReliableOrdered, 0, m_Tester, false);
    }
    return true;
}
