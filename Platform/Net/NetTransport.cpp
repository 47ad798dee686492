// The factory of the kit's transports.
#include "Platform/Net/NetTransport.h"

#include "Platform/Net/ENetTransport.h"

namespace
{
NetTransportFactory& Factory()
{
    // A function-local static is built on first use, so a factory can be installed even while
    // other files' statics are still being initialised.
    static NetTransportFactory factory;
    return factory;
}
} // namespace

void SetNetTransportFactory(NetTransportFactory factory)
{
    Factory() = std::move(factory);
}

std::unique_ptr<NetTransport> CreateNetTransport()
{
    if (Factory())
        return Factory()();
    return std::make_unique<ENetTransport>();
}
