// ConnectionTesterService: connect-back tests and NAT type detection.
#include "Tools/NetServices/ConnectionTesterService.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/NatTypeDetectionClient.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/Network/NetworkMessages.h"

namespace
{
// How long a detection waits for the probe to be reported before judging by the echo.
const NetTime kProbeWaitMs = 1000;
const NetTime kDetectionLimitMs = 3000;
// The limit applies to each pending list on its own. A request that arrives when its list is full
// is dropped without a reply.
const size_t kMaximumPending = 256;
} // namespace

ConnectionTesterService::ConnectionTesterService() : m_ProbeTransport(CreateNetTransport())
{
}

ConnectionTesterService::~ConnectionTesterService()
{
    m_ProbeTransport->Close();
}

bool ConnectionTesterService::StartTester(unsigned short port)
{
    // If the service port does not start, the probe transport is not opened either. The port it
    // ends up on is read back with GetLocalPort when a notice is written.
    return Start(port) && m_ProbeTransport->Open(0, 1);
}

bool ConnectionTesterService::OnMessage(const PeerAddress& sender, const NetGUID&, const std::vector<std::uint8_t>& bytes)
{
    const std::uint8_t id = bytes.empty() ? 0 : bytes[0];
    if (id == kNetNatTypeDetectionRequest)
    {
        // Returning true counts the request as handled, though the asker gets no answer.
        if (m_Silent || m_Detections.size() >= kMaximumPending)
            return true;
        Detection detection;
        detection.client = sender;
        // The token ties the probe, the notice, the echo and the client's report to this one
        // detection, since one client may have several pending.
        detection.token = m_NextToken++;
        detection.start = GetServicePeer().GetTime();
        if (m_AnsweredNatType != 0)
        {
            // A preset type is answered at once: no probe goes out and nothing is left pending for
            // Tick.
            Answer(detection, m_AnsweredNatType);
            return true;
        }
        // Marker first, then token: Tick expects the same layout in the datagrams that come back
        // to this transport.
        BitStream probe;
        probe.Write(NatTypeDetectionClient::kDatagramMarker);
        probe.Write(detection.token);
        m_ProbeTransport->SendUnconnected(sender, probe.GetData(), probe.GetNumberOfBytesUsed());
        m_ProbeTransport->Flush();
        // The notice travels over the client's existing connection, so it does not depend on the
        // probe getting through. It gives the client the second port and the token to use there.
        BitStream notice;
        notice.Write(static_cast<std::uint8_t>(kNetNatTypeProbeNotice));
        notice.Write(m_ProbeTransport->GetLocalPort());
        notice.Write(detection.token);
        GetServicePeer().Send(notice, kHighPriority, kReliableOrdered, 0, sender, false);
        m_Detections.push_back(detection);
        return true;
    }
    if (id == kNetNatTypeProbeSeen)
    {
        BitStream in(bytes.data(), bytes.size(), false);
        in.IgnoreBits(8);
        std::uint32_t token = 0;
        // Token and sender must both match, so one client's report cannot settle another's
        // detection. This only sets the flag; the next Tick sends the answer.
        if (in.Read(token))
            for (Detection& detection : m_Detections)
                if (detection.token == token && detection.client == sender)
                    detection.probeSeen = true;
        return true;
    }
    return false;
}

// Sends the result only. Taking the detection off the pending list is left to the caller, as Tick
// does.
void ConnectionTesterService::Answer(const Detection& detection, int type)
{
    BitStream out;
    out.Write(static_cast<std::uint8_t>(kNetNatTypeDetectionResult));
    out.Write(static_cast<std::uint8_t>(type));
    GetServicePeer().Send(out, kHighPriority, kReliableOrdered, 0, detection.client, false);
    Log("NAT type " + std::to_string(type) + " for " + detection.client.ToString());
}

// Handles both ends of a connect-back: the request that starts it, and the later packet from the
// target that tells how it went.
void ConnectionTesterService::HandlePacket(const NetPacket& packet)
{
    const std::uint8_t id = packet.data[0];
    if (id == kAddressTestRequest)
    {
        BitStream in(packet.data.data(), packet.data.size(), false);
        NetworkMessageHeader header;
        AddressTestRequest request;
        // The port range is checked before the cast to 16 bits below; without it 65537 would wrap
        // to port 1 and the wrong port would be tested.
        if (m_Silent || !ReadMessageHeader(in, header) || !request.Read(in) || request.localPort <= 0 || request.localPort > 65535 ||
            m_ConnectBacks.size() >= kMaximumPending)
            return;
        ConnectBack back;
        back.client = packet.systemAddress;
        // The address is the one the packet came from, and only the port is taken from the
        // request, so an asker can have only its own address tested.
        back.target = PeerAddress(packet.systemAddress.address, static_cast<std::uint16_t>(request.localPort));
        const std::string host = back.target.ToString(false);
        // An attempt that cannot even start is answered here and never enters m_ConnectBacks, so
        // it does not wait for an outcome packet.
        if (!GetServicePeer().Connect(host.c_str(), back.target.port, nullptr, 0, 4, 500))
        {
            const std::uint8_t notReachable = kAddressTestNotReachable;
            SendBytes({notReachable}, back.client);
            return;
        }
        m_ConnectBacks.push_back(back);
        Log("connecting back to " + back.target.ToString());
        return;
    }
    for (size_t i = 0; i < m_ConnectBacks.size(); ++i)
    {
        if (m_ConnectBacks[i].target != packet.systemAddress)
            continue;
        const ConnectBack back = m_ConnectBacks[i];
        if (id == kNetConnectionRequestAccepted || id == kNetInvalidPassword)
        {
            // Reached (a password refusal is an answer too).
            Log("reached " + back.target.ToString());
            // Success sends the asker nothing; only the test connection is closed.
            GetServicePeer().CloseConnection(back.target, true);
        }
        else if (id == kNetConnectionAttemptFailed || id == kNetNoFreeIncomingConnections)
        {
            Log("could not reach " + back.target.ToString());
            SendBytes({std::uint8_t(kAddressTestNotReachable)}, back.client);
        }
        else
            continue;
        // One outcome settles one entry. The loop must stop after the erase, because the later
        // entries have moved down by one. Other packets from the target leave its entry pending.
        m_ConnectBacks.erase(m_ConnectBacks.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
}

// Echoes are drained before any detection is judged, so one that has already arrived counts in
// this pass.
void ConnectionTesterService::Tick()
{
    NetTransportEvent event;
    while (m_ProbeTransport->Service(event))
    {
        if (event.type != NetTransportEvent::kUnconnected)
            continue;
        BitStream in(event.bytes.data(), event.bytes.size(), false);
        std::uint8_t marker = 0;
        std::uint32_t token = 0;
        if (!in.Read(marker) || marker != NatTypeDetectionClient::kDatagramMarker || !in.Read(token))
            continue;
        // Only the address is compared, not the port, because the port is what is being measured:
        // a translator may have given this destination a different one.
        for (Detection& detection : m_Detections)
            if (detection.token == token && event.address.address == detection.client.address)
                detection.echoPort = event.address.port;
    }
    const NetTime now = GetServicePeer().GetTime();
    for (size_t i = 0; i < m_Detections.size();)
    {
        const Detection& detection = m_Detections[i];
        const NetTime waited = now - detection.start;
        int type = 0;
        // Type 0 means undecided. A reported probe gives 1 at once. For a client connected from
        // port 6000, an echo from 6000 gives 3 and one from 6001 gives 4, but only after more than
        // 1000 ms, which leaves time for a probe report. With neither, the answer is 4 after more
        // than 3000 ms.
        if (detection.probeSeen)
            type = 1;
        else if (detection.echoPort >= 0 && waited > kProbeWaitMs)
            type = detection.echoPort == detection.client.port ? 3 : 4;
        else if (waited > kDetectionLimitMs)
            type = 4;
        if (type == 0)
        {
            ++i;
            continue;
        }
        // Answer must run before the erase, since detection refers into the vector. The index
        // stays put because the next entry moves into this slot.
        Answer(detection, type);
        m_Detections.erase(m_Detections.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
