// FacilitatorService: the NAT facilitator. A peer asks to reach another peer connected here by its
// GUID; the facilitator tells each side the address it sees the other at, and both then punch
// through their address translators (69 when the target is not connected).
#pragma once

#include "Tools/NetServices/NetService.h"

class FacilitatorService : public NetService
{
public:
    static constexpr unsigned short kDefaultPort = 50005;

    bool OnMessage(const PeerAddress& sender, const NetGUID& guid, const std::vector<std::uint8_t>& bytes) override;
};
