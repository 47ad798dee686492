// NetService: the peer, the update loop and the log of an outside service.
#include "Tools/NetServices/NetService.h"

#include "Platform/Net/NetPeer.h"

#include <cstdio>

// Runs a networking peer as a service: Start opens the port and attaches the service to the peer
// as a plug-in, Update drains received packets into HandlePacket, then ticks and flushes, and Stop
// undoes Start. Derived services override HandlePacket and Tick, and send and report through
// SendBytes and Log.
NetService::NetService() : m_ServicePeer(std::make_unique<NetPeer>(CreateNetTransport()))
{
}

NetService::~NetService()
{
    // Detaches the plug-in while m_ServicePeer still exists, since members are destroyed after
    // this body.
    Stop();
}

bool NetService::Start(unsigned short port, unsigned short maxConnections)
{
    if (!m_ServicePeer->Startup(maxConnections, 1, port, 0))
        return false;
    m_ServicePeer->SetMaximumIncomingConnections(maxConnections);
    m_ServicePeer->AttachPlugin(*this);
    return true;
}

void NetService::Stop()
{
    if (GetPeer() != nullptr)
        m_ServicePeer->DetachPlugin(*this);
    m_ServicePeer->Shutdown(0);
}

unsigned short NetService::GetPort() const
{
    return m_ServicePeer->GetInternalID().port;
}

void NetService::Update()
{
    // The peer updates its plug-ins while it is serviced: that call only ticks.
    if (m_InUpdate)
    {
        Tick();
        return;
    }
    // Set before Receive, which can call back into Update; without the flag the nested call would
    // drain packets inside the outer loop.
    m_InUpdate = true;
    while (std::unique_ptr<NetPacket> packet = m_ServicePeer->Receive())
        HandlePacket(*packet);
    Tick();
    m_ServicePeer->Flush();
    m_InUpdate = false;
}

void NetService::Log(const std::string& line)
{
    m_Log.push_back(line);
    if (m_Echo)
    {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}

bool NetService::SendBytes(const std::vector<std::uint8_t>& bytes, const PeerAddress& target)
{
    return m_ServicePeer->Send(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), kHighPriority,
                               kReliableOrdered, 0, target, false);
}
