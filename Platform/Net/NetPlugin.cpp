// NetPlugin: a plug-in leaves its peer when it goes.
#include "Platform/Net/NetPlugin.h"

#include "Platform/Net/NetPeer.h"

NetPlugin::~NetPlugin()
{
    if (m_Peer != nullptr)
        m_Peer->DetachPlugin(*this);
}
