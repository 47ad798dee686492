// NatPunchthroughClient: punching through address translators via a facilitator.
#include "Platform/Net/NatPunchthroughClient.h"

#include "Platform/Net/BitStream.h"
#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"

namespace
{
// With the default limit of 5000 ms, an attempt sends about 50 punches before it is given up.
const unsigned kPunchIntervalMs = 100;
// Bounds how many announced peers are punched at once; an announcement beyond it is consumed
// without starting an attempt.
const size_t kMaximumAttempts = 32;
} // namespace

// This only asks. The attempt begins when the facilitator's kNetNatConnectAt reaches OnMessage, so
// the time limit does not cover the wait for the facilitator.
bool NatPunchthroughClient::OpenNAT(const NetGUID& target, const PeerAddress& facilitator)
{
    if (m_Peer == nullptr || !m_Peer->IsConnected(facilitator))
        return false;
    BitStream out;
    out.Write(static_cast<std::uint8_t>(kNetNatOpenRequest));
    out.Write(target.g);
    return m_Peer->Send(out, kHighPriority, kReliableOrdered, 0, facilitator, false);
}

void NatPunchthroughClient::PushResult(std::uint8_t id, const PeerAddress& address, const NetGUID& guid, bool initiator)
{
    // A failure carries the initiator as a bool, a success as a whole byte, and the other two
    // results leave it out, so a reader must take the form that belongs to the id.
    BitStream out;
    out.Write(id);
    if (id == kNetNatPunchthroughFailed)
        out.Write(initiator);
    else if (id == kNetNatPunchthroughSucceeded)
        out.Write(static_cast<std::uint8_t>(initiator ? 1 : 0));
    out.Write(guid.g);
    auto packet = std::make_unique<NetPacket>();
    packet->systemAddress = address;
    packet->guid = guid;
    packet->data.assign(out.GetData(), out.GetData() + out.GetNumberOfBytesUsed());
    m_Peer->PushPacket(std::move(packet));
}

bool NatPunchthroughClient::OnMessage(const PeerAddress& sender, const NetGUID&, const std::vector<std::uint8_t>& bytes)
{
    const std::uint8_t id = bytes.empty() ? 0 : bytes[0];
    if (id != kNetNatConnectAt && id != kNetNatTargetNotConnected && id != kNetNatConnectionToTargetLost)
        return false;
    BitStream in(bytes.data(), bytes.size(), false);
    in.IgnoreBits(8);
    // No attempt exists for these two answers: they come instead of an address. The packet bears
    // the facilitator's address, and the initiator argument is not written for these ids.
    if (id != kNetNatConnectAt)
    {
        NetGUID target;
        if (in.Read(target.g))
            PushResult(id, sender, target, true);
        return true;
    }
    Attempt attempt;
    std::uint8_t initiator = 0;
    if (!attempt.address.Read(in) || !in.Read(attempt.guid.g) || !in.Read(initiator) || m_Attempts.size() >= kMaximumAttempts)
        return true;
    attempt.initiator = initiator != 0;
    attempt.deadline = m_Peer->GetTime() + m_TimeLimitMs;
    // Zero makes the next Update send the first punch at once.
    attempt.nextSend = 0;
    // One attempt is kept for a GUID: a repeated announcement takes over the new address and
    // starts the time limit afresh.
    for (Attempt& existing : m_Attempts)
        if (existing.guid == attempt.guid)
        {
            existing = attempt;
            return true;
        }
    m_Attempts.push_back(attempt);
    return true;
}

void NatPunchthroughClient::SendDatagram(const PeerAddress& address, std::uint8_t kind)
{
    BitStream out;
    out.Write(kDatagramMarker);
    out.Write(kind);
    out.Write(m_Peer->GetMyGUID().g);
    m_Peer->SendUnconnected(address, out.GetData(), out.GetNumberOfBytesUsed());
}

// False leaves a datagram with another marker to the next plug-in.
bool NatPunchthroughClient::OnUnconnected(const PeerAddress& sender, const std::uint8_t* data, size_t size)
{
    BitStream in(data, size, false);
    std::uint8_t marker = 0, kind = 0;
    NetGUID from;
    if (!in.Read(marker) || marker != kDatagramMarker || !in.Read(kind) || !in.Read(from.g))
        return false;
    for (size_t i = 0; i < m_Attempts.size(); ++i)
    {
        // Only the peer the facilitator announced counts, at the address the datagram came from
        // (a translator may have given it another port than the facilitator saw).
        if (m_Attempts[i].guid != from)
            continue;
        m_Attempts[i].address = sender;
        // Only a punch is answered. Answering an answer would keep both sides sending to each
        // other without end.
        if (kind == kPunch)
            SendDatagram(sender, kPunchAnswer);
        // Finish erases the entry, so the loop must be left right after it.
        Finish(i, true);
        return true;
    }
    // A late punch from a peer already reached is answered once more, so its side finishes too.
    if (kind == kPunch)
        SendDatagram(sender, kPunchAnswer);
    return true;
}

void NatPunchthroughClient::Finish(size_t index, bool succeeded)
{
    // Copied first, because the erase destroys the element the result is built from.
    const Attempt attempt = m_Attempts[index];
    m_Attempts.erase(m_Attempts.begin() + static_cast<std::ptrdiff_t>(index));
    PushResult(succeeded ? kNetNatPunchthroughSucceeded : kNetNatPunchthroughFailed, attempt.address, attempt.guid, attempt.initiator);
}

void NatPunchthroughClient::Update()
{
    const NetTime now = m_Peer->GetTime();
    for (size_t i = 0; i < m_Attempts.size();)
    {
        Attempt& attempt = m_Attempts[i];
        if (now > attempt.deadline)
        {
            // The next attempt slides into index i, so i stays as it is and the reference above
            // must not be used again.
            Finish(i, false);
            continue;
        }
        if (now >= attempt.nextSend)
        {
            attempt.nextSend = now + kPunchIntervalMs;
            SendDatagram(attempt.address, kPunch);
        }
        ++i;
    }
}

void NatPunchthroughClient::OnDetach()
{
    // Running attempts end here without a result packet.
    m_Attempts.clear();
    NetPlugin::OnDetach();
}
