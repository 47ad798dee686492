// NetworkSettings: the outside services' host names from the environment.
#include "Runtime/Network/NetworkSettings.h"

#include "Platform/Device/Settings/TestSettings.h"
#include "Platform/Net/NetPeer.h"

namespace
{
// Ties each outside service to one environment setting with an empty fallback, and looks a host up
// only for an address that is still 0, with ResolveUnsetAddress taking the name from
// GetDefaultHost and the IPv4 value from NetPeer::ResolveHost.
std::string FromEnvironment(const char* name, const char* fallback)
{
    return GetTestSettingOr(name, fallback);
}
} // namespace

std::string NetworkSettings::GetDefaultHost(Service service)
{
    switch (service)
    {
    case kMasterServer:
        return FromEnvironment("TALMAR_MASTER_SERVER_HOST", "");
    case kFacilitator:
        return FromEnvironment("TALMAR_FACILITATOR_HOST", "");
    case kProxy:
        return FromEnvironment("TALMAR_PROXY_HOST", "");
    case kConnectionTester:
        return FromEnvironment("TALMAR_CONNECTION_TESTER_HOST", "");
    }
    return std::string();
}

std::string NetworkSettings::GetLocalIPProbeAddress()
{
    // A documentation address (TEST-NET-2): routed by the default route, owned by nobody.
    return FromEnvironment("TALMAR_LOCAL_IP_PROBE_ADDRESS", "198.51.100.1");
}

bool NetworkSettings::ResolveUnsetAddress(PeerAddress& address, Service service)
{
    // An address that is already set counts as success without any lookup.
    if (address.address != 0)
        return true;
    // The lookup writes to a local, so that a failed one cannot disturb the caller's address.
    std::uint32_t resolved = 0;
    if (!NetPeer::ResolveHost(GetDefaultHost(service).c_str(), resolved))
        return false;
    address.address = resolved;
    return true;
}
