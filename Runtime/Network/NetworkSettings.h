// NetworkSettings: the host names of the outside services and the address GetLocalIP probes, read
// from the environment. The service names default to empty, so that an unset service cannot be
// resolved and nothing leaves the machine for it.
#pragma once

#include "Platform/Net/NetPeer.h"

#include <cstddef>
#include <string>

struct PeerAddress;

// What a server grants one participant, so that a hostile one cannot take what the others need.
// The defaults lie far beyond what an honest game reaches; a manager holds its own copy
// (NetworkManager::SetLimits). See docs/network-coding.md.
struct NetworkLimits
{
    // Calls (script RPCs and instantiates) the buffer holds for one sending player, and their bytes.
    size_t bufferedCallsPerPlayer = 1024;
    size_t bufferedBytesPerPlayer = 1024 * 1024;
    // View-ID batches one client may hold (those dealt at joining included).
    size_t viewIDBatchesPerPlayer = 128;
    // Incoming connections still in their handshake: from one IP address, and in all.
    unsigned short halfOpenPerAddress = NetPeer::kDefaultHalfOpenPerAddress;
    unsigned short halfOpenTotal = NetPeer::kDefaultHalfOpenTotal;
};

class NetworkSettings
{
public:
    enum Service
    {
        kMasterServer,
        kFacilitator,
        kProxy,
        kConnectionTester,
    };
    // TALMAR_MASTER_SERVER_HOST, TALMAR_FACILITATOR_HOST, TALMAR_PROXY_HOST,
    // TALMAR_CONNECTION_TESTER_HOST.
    static std::string GetDefaultHost(Service service);
    // TALMAR_LOCAL_IP_PROBE_ADDRESS, a dotted IPv4 address; nothing is ever sent to it.
    static std::string GetLocalIPProbeAddress();
    // An unset address (address 0) takes the service's default host, resolved now; its port stays.
    // False, the address unchanged, when it is unset and the host cannot be resolved.
    static bool ResolveUnsetAddress(PeerAddress& address, Service service);
};
