// NatTypeDetectionClient: the networking kit's plug-in that asks a connection tester what kind of
// address translator this peer sits behind. The tester sends a probe from a second port of its own
// and tells the client that port; the client reports a probe that got through and sends a datagram
// to that port, whose source port tells the tester whether the mapping changes per destination.
// The answer, 108 followed by the NAT type byte (1 full cone, 2 address-restricted, 3
// port-restricted, 4 symmetric), is handed out as a packet.
#pragma once

#include "Platform/Net/NetPlugin.h"

class NatTypeDetectionClient : public NetPlugin
{
public:
    // The datagrams' first byte.
    static constexpr std::uint8_t kDatagramMarker = 'T';

    // Starts a detection against the tester (connected). False when it cannot be asked.
    bool DetectNATType(const PeerAddress& tester);

    bool OnMessage(const PeerAddress& sender, const NetGUID& guid, const std::vector<std::uint8_t>& bytes) override;
    bool OnUnconnected(const PeerAddress& sender, const std::uint8_t* data, size_t size) override;

private:
    PeerAddress m_Tester;
};
