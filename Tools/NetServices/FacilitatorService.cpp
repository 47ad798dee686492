// FacilitatorService: introduces the two sides of a punch-through to each other.
#include "Tools/NetServices/FacilitatorService.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"

namespace
{
// Both sides get this same layout: message id, the other side's address, its GUID, then 1 for the
// side that asked and 0 for its target.
void WriteConnectAt(BitStream& out, const PeerAddress& address, const NetGUID& guid, bool initiator)
{
    out.Write(static_cast<std::uint8_t>(kNetNatConnectAt));
    address.Write(out);
    out.Write(guid.g);
    out.Write(static_cast<std::uint8_t>(initiator ? 1 : 0));
}
} // namespace

bool FacilitatorService::OnMessage(const PeerAddress& sender, const NetGUID& guid, const std::vector<std::uint8_t>& bytes)
{
    if (bytes.empty() || bytes[0] != kNetNatOpenRequest)
        return false;
    BitStream in(bytes.data(), bytes.size(), false);
    in.IgnoreBits(8);
    NetGUID target;
    // A request too short to hold a GUID is consumed without a reply.
    if (!in.Read(target.g))
        return true;
    NetPeer& peer = GetServicePeer();
    const PeerAddress targetAddress = peer.GetSystemAddressFromGuid(target);
    BitStream out;
    // A peer that asks for itself gets the same refusal as one that asks for an unknown target.
    if (targetAddress == UnassignedPeerAddress() || targetAddress == sender)
    {
        out.Write(static_cast<std::uint8_t>(kNetNatTargetNotConnected));
        // The GUID goes back so that the asker can tell which request failed.
        out.Write(target.g);
        peer.Send(out, kHighPriority, kReliableOrdered, 0, sender, false);
        Log("punch-through from " + sender.ToString() + " to " + target.ToString() + ": target not connected");
        return true;
    }
    WriteConnectAt(out, targetAddress, target, true);
    peer.Send(out, kHighPriority, kReliableOrdered, 0, sender, false);
    // A second stream is needed: out still holds the asker's message, and writing there would
    // append to it.
    BitStream toTarget;
    WriteConnectAt(toTarget, sender, guid, false);
    peer.Send(toTarget, kHighPriority, kReliableOrdered, 0, targetAddress, false);
    Log("punch-through from " + sender.ToString() + " to " + targetAddress.ToString());
    return true;
}
