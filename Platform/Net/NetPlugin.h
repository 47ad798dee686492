// NetPlugin: a plug-in of the networking kit's peer. Attached to a peer it sees the messages on the
// peer's connections before the peer filters them, the raw datagrams the peer does not use itself,
// the connection events, and is updated whenever the peer is serviced. It hands packets to the
// peer's receive queue through the peer (NetPeer::PushPacket).
#pragma once

#include "Platform/Net/NetTypes.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class NetPeer;

class NetPlugin
{
public:
    NetPlugin() = default;
    // Detaches from its peer.
    virtual ~NetPlugin();
    NetPlugin(const NetPlugin&) = delete;
    NetPlugin& operator=(const NetPlugin&) = delete;

    virtual void OnAttach(NetPeer& peer) { m_Peer = &peer; }
    virtual void OnDetach() { m_Peer = nullptr; }
    NetPeer* GetPeer() const { return m_Peer; }

    // A message on an established connection; true when the plug-in took it (the peer drops it).
    virtual bool OnMessage(const PeerAddress&, const NetGUID&, const std::vector<std::uint8_t>&) { return false; }
    // A raw datagram from an address without a connection; true when the plug-in took it.
    virtual bool OnUnconnected(const PeerAddress&, const std::uint8_t*, size_t) { return false; }
    // A connection event (14, 15, 17, 19, 20 ...) as the peer hands it out; the packet still goes out.
    virtual void OnConnectionEvent(std::uint8_t, const PeerAddress&, const NetGUID&) {}
    // Each time the peer services its transport.
    virtual void Update() {}

protected:
    NetPeer* m_Peer = nullptr;
};
