// NetworkSettings: the host names of the outside services and the address GetLocalIP probes, read
// from the environment. The service names default to empty, so that an unset service cannot be
// resolved and nothing leaves the machine for it.
#pragma once

#include <string>

struct PeerAddress;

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
