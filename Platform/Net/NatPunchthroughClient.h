// NatPunchthroughClient: the networking kit's plug-in that opens a direct path to another peer
// through a NAT facilitator both are connected to. The facilitator tells each side the address the
// other is seen at; both then send small datagrams to each other, which opens the mapping of each
// side's address translator, until one comes through (74) or the time limit passes (73). Results
// are handed out as packets: 69 target not connected and 71 target lost (the target's GUID after
// the id), 73 failed (a flag: this side initiated, then the target's GUID), 74 succeeded (a byte:
// this side initiated, then the target's GUID), each from the other side's address.
#pragma once

#include "Platform/Net/NetPlugin.h"

#include <vector>

class NatPunchthroughClient : public NetPlugin
{
public:
    // The datagrams' first byte and kinds.
    static constexpr std::uint8_t kDatagramMarker = 'N';
    enum : std::uint8_t
    {
        kPunch = 1,
        kPunchAnswer = 2,
    };

    // Asks the facilitator (connected) to open a path to the peer with the GUID. False when the
    // plug-in is not attached or the request cannot be sent.
    bool OpenNAT(const NetGUID& target, const PeerAddress& facilitator);
    void SetTimeLimitMs(unsigned milliseconds) { m_TimeLimitMs = milliseconds; }

    bool OnMessage(const PeerAddress& sender, const NetGUID& guid, const std::vector<std::uint8_t>& bytes) override;
    bool OnUnconnected(const PeerAddress& sender, const std::uint8_t* data, size_t size) override;
    void Update() override;
    void OnDetach() override;

private:
    struct Attempt
    {
        PeerAddress address;
        NetGUID guid;
        bool initiator = false;
        NetTime deadline = 0;
        NetTime nextSend = 0;
    };
    void SendDatagram(const PeerAddress& address, std::uint8_t kind);
    void Finish(size_t index, bool succeeded);
    void PushResult(std::uint8_t id, const PeerAddress& address, const NetGUID& guid, bool initiator);

    std::vector<Attempt> m_Attempts;
    unsigned m_TimeLimitMs = 5000;
};
