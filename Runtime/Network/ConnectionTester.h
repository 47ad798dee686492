// ConnectionTester: tells whether this machine can be reached from outside and what kind of NAT it
// sits behind, with the help of a connection tester service. It has a peer of its own; the public
// address test asks the service to connect back to the network manager's peer, the NAT test runs
// the kit's NAT type detection. Codes: -2 error, -1 not determined yet, 2 reachable, 3 not
// reachable at the tested port, 4 public address without a server, 5 to 8 the NAT types.
#pragma once

#include "Platform/Net/PeerAddress.h"

#include <memory>

class NetPeer;
class NetworkManager;
class NatTypeDetectionClient;

class ConnectionTester
{
public:
    enum Mode
    {
        kIdle = 0,
        kNatTest = 1,
        kPublicAddressTest = 2,
    };
    // Seconds a test may run, and an error blocks new tests.
    static constexpr double kTimeLimit = 10.0;

    ConnectionTester(NetworkManager& manager, const PeerAddress& testerAddress);
    ~ConnectionTester();
    ConnectionTester(const ConnectionTester&) = delete;
    ConnectionTester& operator=(const ConnectionTester&) = delete;

    int RunTest(bool natTest);
    // Once a frame: the current code.
    int Update();
    // A new tester address: the running test stops and the status is undetermined again.
    void SetAddress(const PeerAddress& address);
    // The service reached the manager's peer from outside: the test is over with 2.
    void ReportReachable();

    int GetStatus() const { return m_Status; }
    int GetMode() const { return m_Mode; }
    NetPeer& GetPeer() { return *m_Peer; }

private:
    void EndTest(unsigned shutdownMs);

    NetworkManager& m_Manager;
    int m_Status = -1;
    int m_Mode = kIdle;
    std::unique_ptr<NetPeer> m_Peer;
    std::unique_ptr<NatTypeDetectionClient> m_NatTypeDetection;
    PeerAddress m_Address;
    double m_StartTime = 0.0;
};
