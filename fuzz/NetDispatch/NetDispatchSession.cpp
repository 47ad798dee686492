// The dispatch fuzz target's session: engine start once, a server and a client per input.
#include "fuzz/NetDispatch/NetDispatchSession.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/FakeNetTransport.h"
#include "Platform/Net/FakeNetwork.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/GameCode/InitializeEngine.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
FakeNetwork* gNetwork = nullptr;

double NetworkClock()
{
    return gNetwork ? static_cast<double>(gNetwork->GetTime()) / 1000.0 : 0.0;
}

bool StartEngineOnce()
{
    static const bool started = [] {
        InitializeEngineNoGraphics();
        // The manager's messages about bad input are expected by the thousand: keep them quiet.
        AddLogEntryHandler([](const LogEntry&) { return false; });
        return true;
    }();
    return started;
}
} // namespace

// A view that reads what it is given as state, bit by bit, as a real view's unpacking would.
class NetDispatchView : public NetworkViewInterface
{
public:
    NetDispatchView(int instanceID, NetworkViewID id) : m_InstanceID(instanceID), m_ID(id) {}
    int GetViewInstanceID() const override { return m_InstanceID; }
    NetworkViewID GetViewID() const override { return m_ID; }
    int GetGroup() const override { return 0; }
    PeerAddress GetOwnerAddress() const override { return UnassignedPeerAddress(); }
    void SendState() override {}
    void SendState(const PeerAddress&, bool) override {}
    void ReceiveState(BitStream& stream, const NetworkMessageInfo&, int) override
    {
        float value = 0;
        while (stream.Read(value))
            m_Sum += value;
    }
    void ClearInitialStateSent() override {}
    void SetInitialStateSent(int, bool) override {}
    void SetScopeIndex(int, bool) override {}

private:
    int m_InstanceID;
    NetworkViewID m_ID;
    double m_Sum = 0;
};

NetDispatchSession::NetDispatchSession()
{
    if (!StartEngineOnce())
        return;
    m_Network = std::make_unique<FakeNetwork>(1);
    gNetwork = m_Network.get();
    FakeNetwork* network = m_Network.get();
    SetNetTransportFactory([network] { return std::make_unique<FakeNetTransport>(*network); });
    NetworkManager::SetRealtimeClock(&NetworkClock);
    // A script call name both peers take, so that script calls reach their reader.
    NetworkView::RegisterRPCName("Tell");
    m_Server = NewObject<NetworkManager>();
    m_Client = NewObject<NetworkManager>();
    // A view of the client's first batch and a scene view, on both sides.
    m_ServerView = std::make_unique<NetDispatchView>(1, NetworkViewID::AllocatedID(75));
    m_ClientView = std::make_unique<NetDispatchView>(2, NetworkViewID::SceneID(5));
    m_Server->AddSynchronisedView(*m_ServerView);
    m_Client->AddSynchronisedView(*m_ClientView);
    m_Server->InitializeServer(4, 27000, false);
    m_Client->ConnectToSingleIP("127.0.0.1", 27000, 0, "");
    Update(10);
    m_Ready = m_Client->IsClient();
}

NetDispatchSession::~NetDispatchSession()
{
    DestroyObject(m_Client);
    DestroyObject(m_Server);
    SetNetTransportFactory(nullptr);
    NetworkManager::SetRealtimeClock(nullptr);
    gNetwork = nullptr;
}

void NetDispatchSession::Update(int frames)
{
    for (int i = 0; i < frames; ++i)
    {
        m_Network->AdvanceTime(10);
        m_Server->NetworkUpdate();
        m_Client->NetworkUpdate();
    }
}

void NetDispatchSession::Deliver(bool toClient, bool controlChannel, const std::uint8_t* data, size_t size)
{
    if (size == 0)
        return;
    NetworkManager& from = toClient ? *m_Server : *m_Client;
    NetworkManager& to = toClient ? *m_Client : *m_Server;
    // Straight onto the sender's transport, past its peer, as a modified peer would send it.
    NetTransport& transport = from.GetPeer().GetTransport();
    const PeerAddress target(0x7F000001u, static_cast<std::uint16_t>(to.GetInternalPort()));
    const int connection = from.GetPeer().GetConnectionHandle(target);
    transport.Send(connection, controlChannel ? NetTransport::kControlChannel : NetTransport::kOrderedChannel, true, data, size);
    Update(3);
}
