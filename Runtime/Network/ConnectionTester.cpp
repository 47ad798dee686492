// ConnectionTester: the public address test and the NAT test against a connection tester service.
#include "Runtime/Network/ConnectionTester.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/NatTypeDetectionClient.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkUtility.h"
#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Runs one test at a time over a peer of its own, with the outcome in m_Status and the running
// test in m_Mode. RunTest opens the connection to the tester service and returns at once. Update,
// called repeatedly, reads the packets, starts the actual test when the connection is accepted,
// and turns the answer into a code. ReportReachable ends the test from outside, since that result
// does not arrive at this peer. m_StartTime limits both a running test and the wait after an
// error.
const int kDefaultThreadPriority = -99999;
const unsigned kConnectAttempts = 12;
const unsigned kConnectIntervalMs = 500;

// The kit's NAT types 1..4 (full cone, address-restricted, port-restricted, symmetric) as codes.
int StatusOfNatType(int type)
{
    // The codes do not follow the order of the types: 3 and 4 become 5 and 6, while 1 and 2 become
    // 7 and 8. Anything else is an error, including the 0 that Update passes for a packet without
    // a type byte.
    switch (type)
    {
    case 1:
        return 7;
    case 2:
        return 8;
    case 3:
        return 5;
    case 4:
        return 6;
    default:
        return -2;
    }
}
} // namespace

ConnectionTester::ConnectionTester(NetworkManager& manager, const PeerAddress& testerAddress)
    : m_Manager(manager), m_Peer(std::make_unique<NetPeer>(CreateNetTransport())),
      m_NatTypeDetection(std::make_unique<NatTypeDetectionClient>()), m_Address(testerAddress)
{
    m_Peer->AttachPlugin(*m_NatTypeDetection);
}

ConnectionTester::~ConnectionTester()
{
    // The plugin is declared after the peer and so is destroyed before it; it has to be detached
    // while both exist.
    m_Peer->DetachPlugin(*m_NatTypeDetection);
    m_Peer->Shutdown(0);
}

void ConnectionTester::SetAddress(const PeerAddress& address)
{
    m_Address = address;
    m_Peer->Shutdown(0);
    // Replacing a -2 also lifts the wait that RunTest imposes after an error.
    m_Status = -1;
    m_Mode = kIdle;
}

// Does not touch m_Status, so the result has to be set by the caller; once the mode is idle,
// Update just returns it.
void ConnectionTester::EndTest(unsigned shutdownMs)
{
    m_Mode = kIdle;
    m_Peer->Shutdown(shutdownMs, 0, kLowPriority);
}

void ConnectionTester::ReportReachable()
{
    m_Status = 2;
    EndTest(200);
}

int ConnectionTester::RunTest(bool natTest)
{
    const double now = NetworkManager::RealtimeNow();
    // The wait counts from the start of the failed test, not from the error. For a test begun at
    // 100.0 that failed at 103.0, calls up to 110.0 return -2 and the first one after that may
    // start again.
    if (m_Status == -2)
    {
        if (now - m_StartTime <= kTimeLimit)
            return -2;
        m_StartTime = now;
        m_Status = -1;
    }
    // A call during a running test neither restarts it nor changes its kind.
    if (m_Mode > kIdle)
        return -1;
    if (!m_Peer->IsActive() && !m_Peer->Startup(2, 1, 0, kDefaultThreadPriority))
    {
        ErrorString("Failed to initialize network connection before NAT test.");
        return -2;
    }
    m_StartTime = now;
    const std::string host = m_Address.ToString(false);
    // A public address test asked for where HavePublicAddress is false goes on below as a NAT
    // test.
    if (!natTest && HavePublicAddress())
    {
        m_Manager.NetLogInfo(nullptr, "Starting public address connection test\n");
        if (m_Manager.IsServer())
        {
            if (!m_Peer->Connect(host.c_str(), m_Address.port, nullptr, 0, kConnectAttempts, kConnectIntervalMs))
            {
                ErrorString("Failed to connect the connection tester.\n");
                return -2;
            }
            m_Mode = kPublicAddressTest;
            return -1;
        }
        // Without a server nothing could answer the service, so it is not contacted at all. This
        // call still returns -1, and the 4 is seen from the next Update on.
        m_Status = 4;
        EndTest(200);
        return -1;
    }
    if (m_Peer->IsConnected(m_Address))
    {
        // Connected already (no accept notice follows): the detection starts now.
        m_Mode = kNatTest;
        m_NatTypeDetection->DetectNATType(m_Address);
        return -1;
    }
    m_Manager.NetLogInfo(nullptr, "Connecting to connection tester at %s", m_Address.ToString().c_str());
    if (!m_Peer->Connect(host.c_str(), m_Address.port, nullptr, 0, kConnectAttempts, kConnectIntervalMs))
    {
        ErrorString("Failed to connect to connection tester during NAT test.\n");
        return -2;
    }
    // The mode changes only after Connect has succeeded, so a failed start leaves the tester idle.
    m_Mode = kNatTest;
    return -1;
}

int ConnectionTester::Update()
{
    // The limit covers connecting and testing together, as m_StartTime is set once in RunTest.
    if (m_Mode > kIdle && NetworkManager::RealtimeNow() - m_StartTime > kTimeLimit)
    {
        LogString("Timeout during connection test");
        m_Mode = kIdle;
        return -2;
    }
    if (!m_Peer->IsActive() || m_Mode == kIdle)
        return m_Status;
    const PeerAddress& facilitator = m_Manager.GetFacilitatorAddress();
    while (std::unique_ptr<NetPacket> packet = m_Peer->ReceiveHandlingRPCs())
    {
        const std::uint8_t id = packet->data[0];
        const PeerAddress& sender = packet->systemAddress;
        // A packet is taken to end the test unless its case clears this.
        bool finished = true;
        switch (id)
        {
        case kNetConnectionRequestAccepted:
            finished = false;
            if (sender == facilitator)
                break;
            if (m_Mode == kNatTest)
            {
                m_Manager.NetLogInfo(nullptr, "Starting NAT connection test\n");
                m_NatTypeDetection->DetectNATType(m_Address);
            }
            else if (m_Mode == kPublicAddressTest)
            {
                AddressTestRequest request;
                // This is the port of the manager's peer, which the service is to reach from
                // outside, not the port of the tester's own peer.
                request.localPort = m_Manager.GetPeer().GetInternalID().port;
                BitStream stream;
                request.Write(stream);
                m_Peer->Send(stream, kHighPriority, kReliable, 0, m_Address, false);
                m_Manager.NetLogInfo(nullptr, "Connection Tester requesting test on external IP and port %d", request.localPort);
            }
            break;
        case kNetConnectionAttemptFailed:
            if (sender == facilitator)
                m_Manager.NetLogError(nullptr, "ConnectionTester is unable to connect to the facilitator, test finished.");
            else
                m_Manager.NetLogInfo(nullptr, "Connection tester failed to connect to %s", sender.ToString().c_str());
            m_Status = -2;
            break;
        case kNetNoFreeIncomingConnections:
            m_Manager.NetLogError(nullptr, "The facilitator is not accepting new connections, test finished.");
            m_Status = -2;
            break;
        case kNetDisconnectionNotification:
        case kNetConnectionBanned:
            m_Status = -2;
            break;
        case kNetConnectionLost:
            m_Manager.NetLogError(nullptr, "Connection Tester lost connection with facilitator.");
            m_Status = -2;
            break;
        case kNetNatTypeDetectionResult:
        {
            const int type = packet->data.size() > 1 ? packet->data[1] : 0;
            m_Status = StatusOfNatType(type);
            if (m_Status == -2)
                m_Manager.NetLogError(nullptr, "Connection Tester returned invalid NAT type.");
            break;
        }
        case kAddressTestNotReachable:
            m_Status = 3;
            // EndTest is called right here with its own shutdown time, so the EndTest(0) below
            // must not follow.
            finished = false;
            EndTest(200);
            break;
        default:
            finished = false;
            m_Manager.NetLogInfo(nullptr, "ConnectionTester received invalid message type %d from %s", id, sender.ToString().c_str());
            break;
        }
        if (finished)
        {
            EndTest(0);
            break;
        }
        // A case above may have shut the peer down without setting finished, and receiving then
        // has to stop.
        if (!m_Peer->IsActive())
            break;
    }
    return m_Status;
}
