// NetworkView: identity, scope and initial-state bits, state sends and receives, and script RPCs.
#include "Runtime/Network/NetworkView.h"

#include "Platform/Net/NetLibraryMessageIDs.h"
#include "Platform/Net/NetPeer.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Network/BitstreamPacker.h"
#include "Runtime/Network/NetworkManager.h"
#include "Runtime/Network/NetworkMessageIDs.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkRPCArguments.h"
#include "Runtime/Network/ObservedStateSerialization.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

// Gives a game object its network identity and carries its observed component's state and its
// script calls between peers. SendState divides the players into those owed a first full state and
// those owed an update, WriteStatePacket serializes once for each group, and ReceiveState applies
// the result at the other end. In delta mode both ends keep the last state as the base of the
// next, so the bases must change in step. RPC and RPCToPlayer pack calls that ReceiveRPC takes
// apart, runs and, on a server, passes on. Scripts run on the way may destroy the view.
IMPLEMENT_CLASS_HAS_INIT(NetworkView)
IMPLEMENT_OBJECT_SERIALIZE(NetworkView)

namespace
{
std::set<std::string>& RPCNames()
{
    // A static inside the function is built on first use, so names can be registered before this
    // file's own globals would be ready.
    static std::set<std::string> names;
    return names;
}

void ScriptRPCNameHook(const char* name)
{
    NetworkView::RegisterRPCName(name);
}

// A receiver relayed through the proxy gets 134 and its address in the wire form (as every relay
// header carries it, so the proxy reads one form), then the packet.
std::vector<std::uint8_t> RelayedPacket(const BitStream& packet, const PeerAddress& receiver)
{
    BitStream header;
    WriteRelayToClientHeader(header, receiver);
    // The header is taken in whole bytes, so the packet behind it begins on a byte boundary and
    // can be appended unchanged.
    std::vector<std::uint8_t> bytes(header.GetData(), header.GetData() + header.GetNumberOfBytesUsed());
    bytes.insert(bytes.end(), packet.GetData(), packet.GetData() + packet.GetNumberOfBytesUsed());
    return bytes;
}
} // namespace

void NetworkView::InitializeClass()
{
    // From here until CleanupClass, script RPC names reported through the hook reach
    // RegisterRPCName.
    SetRPCNameHook(&ScriptRPCNameHook);
}

void NetworkView::CleanupClass()
{
    SetRPCNameHook(nullptr);
}

NetworkView::NetworkView(BaseAllocator* allocator, ObjectCreationMode mode)
    : Behaviour(allocator, mode), m_OwnerAddress(0, PeerAddress::kUnassignedIndex)
{
}

NetworkView::~NetworkView() = default; // the list nodes unlink themselves

void NetworkView::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    // A view added at run time is reset before it joins its game object: its default observed
    // component, the transform, is set here.
    if ((mode & kInstantiateOrCreateFromCodeAwakeFromLoad) != 0 && GetObserved() == nullptr && GetGameObjectPtr() != nullptr)
        m_Observed = GetTransformPtr();
    Super::AwakeAfterLoad(mode);
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager != nullptr)
        manager->AddView(*this);
    // Only a scene ID that came from disk takes the manager's current level prefix; an ID given at
    // run time is left alone, and without a manager the loaded ID stays as it is.
    if ((mode & kDidLoadFromDisk) != 0 && m_ViewID.IsSceneID() && manager != nullptr)
        m_ViewID.SetLevelPrefix(static_cast<UInt32>(manager->GetLevelPrefix()));
    // Done last, so that whatever ID was loaded or prefixed above, a prefab ends up with none.
    if (IsPrefab())
        m_ViewID = NetworkViewID::GetUnassigned();
}

void NetworkView::Reset()
{
    Super::Reset();
    if (GetObserved() == nullptr && GetGameObjectPtr() != nullptr)
        m_Observed = GetTransformPtr();
}

void NetworkView::AttachToManager()
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    // The list is chosen from the synchronization mode at the moment of the call.
    if (m_StateSynchronization != kStateSyncOff)
        manager->AddSynchronisedView(*this);
    else
        manager->AddNonSynchronisedView(*this);
}

void NetworkView::DetachFromManager()
{
    GetListNode().RemoveFromList();
}

// ---- Fields ----

Talmar::Component* NetworkView::GetObserved() const
{
    return m_Observed;
}

void NetworkView::SetObserved(Talmar::Component* component)
{
    m_Observed = component;
}

void NetworkView::SetGroup(unsigned group)
{
    // Group 31 is stored; 32 is refused with an error and the old group stays. Without a manager
    // the error goes to the general log.
    if (group < 32)
    {
        m_Group = group;
        return;
    }
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->NetLogError(this, "Groups must be between 0 and 31.");
    else
        ReportLogEntry("Groups must be between 0 and 31.", 0, __FILE__, __LINE__, kError, GetInstanceID());
}

void NetworkView::SetViewID(const NetworkViewID& id)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager != nullptr)
    {
        manager->NetLogFull(this, "Assigning a view ID: old view ID '%s', new view ID '%s'\n", m_ViewID.ToString().c_str(),
                            id.ToString().c_str());
        // The owner's address follows from who was dealt the ID. An ID of our own gives this
        // peer's internal address, a server looks the other player's address up, and a client that
        // does not own the ID stores address 0.
        const int owner = manager->GetNetworkViewIDAllocator().FindOwner(id);
        if (owner == manager->GetPlayerID())
            m_OwnerAddress = manager->GetPeer().GetInternalID();
        else if (manager->IsServer())
            m_OwnerAddress = manager->GetPlayerAddress(owner);
        else
            m_OwnerAddress.address = 0;
        // Scope indices this view has no bit for yet start in scope, and existing bits keep their
        // value. With 2 bits held and 5 indices known, bits 2 to 4 are added as true.
        const size_t known = manager->GetScopeIndexCount();
        if (m_Scope.size() < known)
            m_Scope.Resize(known, true);
    }
    m_ViewID = id;
}

bool NetworkView::SetScope(int playerID, bool relevant)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    const PlayerTableEntry* entry = manager ? manager->FindPlayer(playerID) : nullptr;
    // A scope index of -1 marks a player that has none, which is refused just like an unknown
    // player.
    if (entry == nullptr || entry->scopeIndex == -1)
    {
        if (manager != nullptr)
            manager->NetLogError(this, "Player index %d not found when setting scope in network view %s", playerID,
                                 m_ViewID.ToString().c_str());
        return false;
    }
    SetScopeIndex(entry->scopeIndex, relevant);
    return true;
}

void NetworkView::SetScopeIndex(int index, bool relevant)
{
    if (index < 0)
        return;
    NetworkManager* manager = GetNetworkManagerPtr();
    const size_t i = static_cast<size_t>(index);
    if (i < m_Scope.size())
    {
        m_Scope.Assign(i, relevant);
        if (manager != nullptr)
            manager->NetLogInfo(this, "Scope index %d is now %s scope for %s", index, relevant ? "in" : "out of",
                                m_ViewID.ToString().c_str());
        return;
    }
    // The list grows just far enough, and indices skipped on the way are out of scope. With 2 bits
    // held, setting index 5 makes 6 bits: 2 to 4 false and 5 as asked.
    m_Scope.Resize(i + 1, false);
    m_Scope.Assign(i, relevant);
    if (manager != nullptr)
        manager->NetLogInfo(this, "New scope index %d is now %s scope for %s", index, relevant ? "in" : "out of",
                            m_ViewID.ToString().c_str());
}

bool NetworkView::GetScopeIndex(int index)
{
    if (index < 0)
        return false;
    if (static_cast<size_t>(index) < m_Scope.size())
        return m_Scope.Test(static_cast<size_t>(index));
    // Asking about an index beyond the list records it as in scope, so this getter changes the
    // view and a new player receives its state by default.
    SetScopeIndex(index, true);
    return true;
}

void NetworkView::SetInitialStateSent(int index, bool sent)
{
    if (index < 0)
        return;
    const size_t i = static_cast<size_t>(index);
    if (i < m_InitialStateSent.size())
    {
        m_InitialStateSent.Assign(i, sent);
        if (NetworkManager* manager = GetNetworkManagerPtr())
            manager->NetLogInfo(this, "Initial state being sent to index %d", index);
    }
    else if (sent)
    {
        m_InitialStateSent.Resize(i + 1, false);
        m_InitialStateSent.Set(i);
    }
}

bool NetworkView::GetInitialStateSent(int index) const
{
    return index >= 0 && static_cast<size_t>(index) < m_InitialStateSent.size() && m_InitialStateSent.Test(static_cast<size_t>(index));
}

void NetworkView::ClearInitialStateSent()
{
    // With no bits left, the next SendState treats each player it selects as new and sends a full
    // initial state.
    m_InitialStateSent = dynamic_bitset();
    m_OwnerAddress.address = 0;
}

// ---- State ----

bool NetworkView::WriteStatePacket(BitStream& stream, std::vector<UInt8>* deltaRecord, const UInt8* previousState,
                                   size_t previousSize, int messageID)
{
    NetworkManager& manager = GetNetworkManager();
    // The order written here is the wire format: a relay byte for the proxy when a client uses
    // one, the time stamp mark and 64-bit time, the message ID, the view ID and then the observed
    // state.
    stream.Reset();
    if (manager.GetUseProxy() && manager.IsClient())
        stream.Write(static_cast<std::uint8_t>(kRelayToServer));
    stream.Write(static_cast<std::uint8_t>(kNetTimeStamp));
    stream.Write(static_cast<std::uint64_t>(manager.GetPeer().GetTime()));
    stream.Write(static_cast<std::uint8_t>(messageID));
    if (!WriteViewIDOrRefuse(stream, m_ViewID, messageID))
        return false;
    Talmar::Component* observed = GetObserved();
    if (observed == nullptr)
        return false;
    // The record collects the state being written, for use as the next delta base, while the
    // previous state is what it is compared with. The last argument selects writing; ReceiveState
    // passes true to read.
    BitstreamPacker packer(stream, deltaRecord, previousState, previousSize, false);
    NetworkMessageInfo info;
    info.viewID = m_ViewID;
    // The script body may destroy this view: nothing of it is touched after the call.
    const std::string observedText = ObjectToString(observed);
    // The instance ID outlives the object, so the error path can find out whether the view still
    // exists without touching it.
    const int selfID = GetInstanceID();
    if (!SerializeObservedState(packer, *observed, info))
    {
        if (NetworkManager* still = GetNetworkManagerPtr())
            still->NetLogError(Object::IDToPointer(selfID),
                               "Network View synchronization of  %s is not supported. Pack the state manually from a script.",
                               observedText.c_str());
        return false;
    }
    // False also when nothing changed since the previous state, which lets SendState leave out an
    // update without news.
    return packer.Differs() && packer.HasNoErrors();
}

void NetworkView::SendToReceivers(BitStream& stream, const std::vector<PlayerTableEntry>& receivers, int reliability,
                                  const char* failure, const char* relayFailure, const char* relayLog)
{
    NetworkManager& manager = GetNetworkManager();
    NetPeer& peer = manager.GetPeer();
    for (const PlayerTableEntry& receiver : receivers)
    {
        if (receiver.relayed)
        {
            // The relay header names the final receiver, so each relayed player needs a copy of
            // its own, sent to the proxy's address instead of the player's.
            const std::vector<std::uint8_t> bytes = RelayedPacket(stream, receiver.address);
            manager.NetLogFull(this, relayLog, receiver.address.ToString().c_str());
            if (!peer.Send(reinterpret_cast<const char*>(bytes.data()), static_cast<int>(bytes.size()), kHighPriority,
                           static_cast<PacketReliability>(reliability), 0, manager.GetProxyAddress(), false))
                manager.NetLogError(this, "%s", relayFailure);
        }
        else if (!peer.Send(stream, kHighPriority, static_cast<PacketReliability>(reliability), 0, receiver.address, false))
            manager.NetLogError(this, "%s", failure);
    }
}

void NetworkView::SendState(const PeerAddress& address, bool broadcast)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    if (manager == nullptr)
        return;
    std::vector<PlayerTableEntry> updates, initials;
    for (const PlayerTableEntry& player : manager->GetPlayerTable())
    {
        // When broadcasting, the address is the one player to leave out; otherwise it is the only
        // one to serve.
        const bool addressed = broadcast ? player.address != address : player.address == address;
        // On a client every entry of the player table qualifies, whatever the address argument.
        // Elsewhere the player must match it and have sending enabled for this view's group.
        const bool candidate = manager->IsClient() || (addressed && manager->IsSendingEnabled(player.address, static_cast<int>(m_Group)));
        if (!candidate || !GetScopeIndex(player.scopeIndex))
            continue;
        if (GetInitialStateSent(player.scopeIndex))
            updates.push_back(player);
        else
        {
            initials.push_back(player);
            // Marked as soon as the player is queued, so that its next state goes out as an
            // update.
            SetInitialStateSent(player.scopeIndex, true);
        }
    }
    const int selfID = GetInstanceID();
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    // Updates go first, because they are coded against the old base, which the initial state below
    // replaces.
    if (!updates.empty())
    {
        std::vector<UInt8> record;
        record.reserve(m_LastSentState.capacity());
        BitStream stream;
        const bool differs = WriteStatePacket(stream, delta ? &record : nullptr, delta ? m_LastSentState.data() : nullptr,
                                              delta ? m_LastSentState.size() : 0, kStateUpdate);
        if (Object::IDToPointer(selfID) == nullptr)
            return; // the script body destroyed the view
        if (differs)
        {
            // A delta is readable only on top of the one before it, so none may be lost or
            // overtaken. Without deltas an update stands alone, and a late or lost one is simply
            // superseded.
            SendToReceivers(stream, updates, delta ? kReliableOrdered : kUnreliableSequenced, "Failed to send state update",
                            "Failed to send relayed state update", "Sending state update relay message through proxy, destination is %s");
            manager->NetLogFull(this, "Sending generic state update, broadcast %s, view ID '%s'\n", broadcast ? "on" : "off",
                                m_ViewID.ToString().c_str());
            // The base moves on only when an update was sent. When nothing differed, the
            // receivers' base is still the old one, and so must ours be.
            record.swap(m_LastSentState);
        }
    }
    if (!initials.empty())
    {
        std::vector<UInt8> record;
        BitStream stream;
        // Written with no previous state, so that the packet is complete in itself: a receiver of
        // an initial state empties its base first.
        WriteStatePacket(stream, delta ? &record : nullptr, nullptr, 0, kStateInitial);
        if (Object::IDToPointer(selfID) == nullptr)
            return;
        SendToReceivers(stream, initials, kReliableOrdered, "Failed to send initial update", "Failed to send relayed initial update",
                        "Sending initial state relay message through proxy, destination is %s");
        manager->NetLogFull(this, "Sending generic initial state update, broadcast %s, view ID '%s'\n", broadcast ? "on" : "off",
                            m_ViewID.ToString().c_str());
        // The state just sent becomes the base of the next delta. Without delta coding the record
        // is empty, and the swap leaves the base empty as well.
        record.swap(m_LastSentState);
    }
}

void NetworkView::ReceiveState(BitStream& stream, const NetworkMessageInfo& info, int messageID)
{
    NetworkManager& manager = GetNetworkManager();
    const bool delta = m_StateSynchronization == kReliableDeltaCompressed;
    if (messageID == kStateInitial)
    {
        m_HasReceivedInitialState = true;
        // An initial state is read against an empty base, matching how SendState wrote it. Keeping
        // the old base would decode the packet against values the sender did not use.
        m_LastReceivedState.clear();
    }
    else if (!m_HasReceivedInitialState && delta)
    {
        // A delta without its base cannot be decoded. Without delta coding each update is
        // complete, so it is accepted even when no initial state came before.
        manager.NetLogError(this, "Received state update for view ID %s but no initial state has ever been sent. Ignoring message.\n",
                            m_ViewID.ToString().c_str());
        return;
    }
    std::vector<UInt8> record;
    record.reserve(m_LastReceivedState.size());
    BitstreamPacker packer(stream, delta ? &record : nullptr, delta ? m_LastReceivedState.data() : nullptr,
                           delta ? m_LastReceivedState.size() : 0, true);
    // The ID and its text are copied because reading the state may run a script that destroys this
    // view; members are used again only after the check below.
    const int selfID = GetInstanceID();
    const std::string idText = m_ViewID.ToString();
    Talmar::Component* observed = GetObserved();
    if (observed == nullptr)
    {
        LogString("Receiving state for an object whose network view exists but the observed object no longer exists");
        return;
    }
    if (!SerializeObservedState(packer, *observed, info))
    {
        manager.NetLogError(this, "Network View synchronization error. Received packet but the observed class is not supported as a "
                                  "synchronization type");
        return;
    }
    NetworkManager* still = GetNetworkManagerPtr();
    if (Object::IDToPointer(selfID) == nullptr || still == nullptr)
        return;
    // A short or damaged body is not taken as the next delta base.
    if (!packer.HasNoErrors())
    {
        still->NetLogError(this, "Received a damaged state update for view ID %s. The update was discarded.", idText.c_str());
        return;
    }
    still->NetLogFull(this, "Received state update for view ID %s\n", idText.c_str());
    // The state just read becomes the base, the counterpart of the swap in SendState. Skipping it
    // on success would make the next delta decode wrongly.
    record.swap(m_LastReceivedState);
}

// ---- Script RPCs ----

void NetworkView::StampSender(BitStream& call, int sender)
{
    // The sender is always the last 32 bits of a call, which is where ReceiveRPC on a client cuts
    // it off.
    call.Write(static_cast<std::int32_t>(sender));
}

BitStream NetworkView::RelayedCall(const NetworkViewID& viewID, std::uint8_t mode, BitStream& arguments)
{
    BitStream call;
    viewID.Write(call);
    call.WriteBits(&mode, 3);
    // The relay bit is written as 0, so the target takes the call as a direct one. The target ID
    // that followed the bit on the way to the server is left out.
    call.Write0();
    const size_t start = arguments.GetReadOffset();
    call.Write(arguments, arguments.GetNumberOfUnreadBits());
    // Copying the arguments moved the read position; it is put back so that the caller's stream
    // can still be read from the same place.
    arguments.SetReadOffset(start);
    return call;
}

void NetworkView::RegisterRPCName(const char* name)
{
    // A name is passed on only the first time it is inserted; null and repeated names end here.
    if (name == nullptr || !RPCNames().insert(name).second)
        return;
    NetworkManager::RegisterScriptRPCEverywhere(name);
}

const std::set<std::string>& NetworkView::GetRPCNames()
{
    return RPCNames();
}

bool NetworkView::PackRPCHeader(BitStream& stream, const std::string& name)
{
    NetworkManager* manager = GetNetworkManagerPtr();
    // Refusals come before the first bit is written. On success the stream holds only the view ID,
    // and the caller must add the 3 mode bits next, in the order ReceiveRPC reads them.
    if (manager == nullptr || manager->GetPeerType() == NetworkManager::kDisconnected)
    {
        if (manager != nullptr)
            manager->NetLogError(this, "Can't send RPC function since no connection was started.");
        else
            ReportLogEntry("Can't send RPC function since no connection was started.", 0, __FILE__, __LINE__, kError, GetInstanceID());
        return false;
    }
    if (!manager->GetSendingGlobal(static_cast<int>(m_Group)))
    {
        manager->NetLogInfo(this, "RPC %s is ignored since the group of its network view is disabled.", name.c_str());
        return false;
    }
    return WriteViewIDOrRefuse(stream, m_ViewID, 0, name.c_str());
}

void NetworkView::RPC(const std::string& name, int mode, MonoArray* args)
{
    BitStream stream;
    if (!PackRPCHeader(stream, name))
        return;
    // The 3 bits hold the recipients and the buffered flag together.
    const std::uint8_t modeBits = static_cast<std::uint8_t>(mode & 7);
    stream.WriteBits(&modeBits, 3);
    // The local call further down has to start reading here, past the header that only a remote
    // receiver takes apart.
    const size_t argumentsStart = stream.GetWriteOffset();
    Talmar::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !PackRPC(*go, name, stream, args, this))
        return;
    // A server ends the call with its own player ID, as every call it sends.
    NetworkManager& network = GetNetworkManager();
    if (network.IsServer())
        StampSender(stream, network.GetPlayerID());
    // Copied now, since the local call may destroy the view before PerformRPC needs them.
    const NetworkViewID viewID = m_ViewID;
    const int group = static_cast<int>(m_Group);
    // A server's own call beyond its share of the buffer is refused before it runs anywhere.
    if (network.IsServer() && (mode & kBufferedBit) != 0 &&
        !network.BufferHasRoom(network.GetPlayerID(), name.size() + stream.GetNumberOfBytesUsed()))
        return;
    if ((mode & kRecipientsMask) == kToAll)
    {
        // The same packed stream serves the local call and the network, so the script runs here on
        // the arguments the others will get.
        stream.SetReadOffset(argumentsStart);
        InvokeRPC(*go, name, stream, network.GetPlayerID(network.GetPeer().GetInternalID()), viewID, network.GetPeer().GetTime(), this);
    }
    // The local call may have ended the view, or the session.
    if (NetworkManager* manager = GetNetworkManagerPtr())
        manager->PerformRPC(name, mode & 7, stream, viewID, group);
}

void NetworkView::RPCToPlayer(const std::string& name, int playerID, MonoArray* args)
{
    BitStream stream;
    if (!PackRPCHeader(stream, name))
        return;
    NetworkManager& manager = GetNetworkManager();
    const std::uint8_t modeBits = kToPlayer;
    stream.WriteBits(&modeBits, 3);
    PlayerTableEntry receiver;
    // A target in our own player table is called directly, with a 0 bit. Otherwise a client asks
    // the server, player 0, to relay, with a 1 bit and the target's ID. A client calling player 5,
    // whom it does not know, sends view ID, mode, 1, 5 and then the arguments to player 0.
    if (const PlayerTableEntry* target = manager.FindPlayer(playerID))
    {
        stream.Write0();
        receiver = *target;
    }
    else if (const PlayerTableEntry* server = manager.IsClient() ? manager.FindPlayer(0) : nullptr)
    {
        stream.Write1();
        stream.Write(static_cast<std::int32_t>(playerID));
        receiver = *server;
    }
    else
    {
        manager.NetLogError(this, "Can't send RPC function because the target is not connected to the server.");
        return;
    }
    Talmar::GameObject* go = GetGameObjectPtr();
    if (go == nullptr || !PackRPC(*go, name, stream, args, this))
        return;
    // A server gets here only with a direct call, and the receiving client expects the sender at
    // the end.
    if (manager.IsServer())
        StampSender(stream, manager.GetPlayerID());
    manager.SendRPCToPlayer(name, receiver, stream, static_cast<int>(m_Group));
}

void NetworkView::ReceiveRPC(RPCParameters* parameters)
{
    // The call arrives through a static function, so the manager is found from the peer that
    // received it.
    NetworkManager* manager = NetworkManager::FindManagerOfPeer(parameters->recipient);
    if (manager == nullptr)
        return;
    const std::string name = parameters->functionName;
    const std::string from = parameters->sender.ToString();
    // The bit count is rounded up to whole bytes, and the write position then set to the exact
    // bit. A call of 13 bits takes 2 bytes, and the 3 padding bits are never read as data.
    BitStream stream(parameters->input, (parameters->numberOfBitsOfData + 7) / 8, true);
    stream.SetWriteOffset(parameters->numberOfBitsOfData);
    NetworkViewID viewID;
    std::uint8_t mode = 0;
    bool relay = false;
    std::int32_t target = 0;
    const bool headerRead = viewID.Read(stream) && stream.ReadBits(&mode, 3);
    // The relay bit is present only in calls to a single player; reading it for other modes would
    // swallow the first bit of the arguments.
    if (!headerRead || ((mode & kRecipientsMask) == kToPlayer && !stream.Read(relay)))
    {
        manager->NetLogError(nullptr, "RPC '%s' from %s is too short for its header and is ignored.", name.c_str(), from.c_str());
        return;
    }
    manager->NetLogFull(nullptr, "Received RPC '%s'- mode %d - sender %s", name.c_str(), mode & kRecipientsMask, from.c_str());
    // Only a server relays. Its check stands first, so the target ID is read there alone; a
    // request that ends before the ID is dropped as well.
    if (relay && (!manager->IsServer() || !stream.Read(target)))
    {
        manager->NetLogError(nullptr, "Relay request of RPC '%s' from %s is ignored.", name.c_str(), from.c_str());
        return;
    }
    // Calls are taken from registered players only (on a client: its server). A server knows the
    // sender by its connection; a client reads the sender the server put at the end of the call.
    int sender = manager->GetPlayerID(parameters->sender);
    if (sender == -1)
    {
        manager->NetLogError(nullptr, "RPC '%s' from %s is refused: it is not a connected player.", name.c_str(), from.c_str());
        return;
    }
    if (manager->IsClient())
    {
        // Checked before the subtraction below, which would wrap around on a call of fewer than 32
        // bits.
        if (stream.GetNumberOfUnreadBits() < 32)
        {
            manager->NetLogError(nullptr, "RPC '%s' from %s is too short for its header and is ignored.", name.c_str(), from.c_str());
            return;
        }
        const size_t arguments = stream.GetReadOffset();
        // With 100 bits used and the arguments starting at bit 40, the end is 68: bits 68 to 99
        // give the sender, and the arguments keep bits 40 to 67.
        const size_t end = stream.GetNumberOfBitsUsed() - 32;
        std::int32_t stamped = -1;
        stream.SetReadOffset(end);
        stream.Read(stamped);
        stream.SetWriteOffset(end); // the arguments end where the sender begins
        stream.SetReadOffset(arguments);
        sender = stamped;
    }
    NetworkViewInterface* found = manager->FindNetworkView(viewID);
    // The manager's entry leads to the object by its instance ID, so an entry whose object is
    // gone, or is not a NetworkView, gives null and is handled as a missing view.
    NetworkView* view = found ? dynamic_pptr_cast<NetworkView>(Object::IDToPointer(found->GetViewInstanceID())) : nullptr;
    if (view == nullptr)
    {
        // Nothing of a view that does not exist is used: the call (or its relay) is dropped here.
        manager->NetLogError(nullptr, "Could't invoke RPC function '%s' because the networkView '%s' doesn't exist", name.c_str(),
                             viewID.ToString().c_str());
        return;
    }
    const int group = view->GetGroup();
    if (!manager->IsReceivingEnabled(parameters->sender, group))
    {
        manager->NetLogInfo(view, "RPC %s is ignored since the group of the network view is disabled.", name.c_str());
        return;
    }
    Talmar::GameObject* go = view->GetGameObjectPtr();
    if (go == nullptr)
        return;
    // Remembered because checking and forwarding may move the read position before the call is run
    // here.
    const size_t argumentsStart = stream.GetReadOffset();
    if (manager->IsServer())
    {
        // Nothing goes on to other players, nor into the buffer, before it was read against the
        // method that takes it.
        if (!CheckRPCArguments(*go, name, stream, view))
            return;
        const bool buffered = (mode & kBufferedBit) != 0;
        // Calls to the others, to all, or with the buffered flag travel further. A call addressed
        // to the server alone, or to it as the single player, is just run below.
        const bool passedOn = buffered || (mode & kRecipientsMask) == kToOthers || (mode & kRecipientsMask) == kToAll;
        if (relay)
        {
            // The call is rebuilt without its relay request and stamped with the sender known from
            // the connection, not with anything the client wrote. The server then returns, so a
            // relayed call does not run here.
            BitStream call = RelayedCall(viewID, mode, stream);
            StampSender(call, sender);
            manager->NetLogFull(nullptr, "Relay RPC to specifc target - player ID %s", std::to_string(target).c_str());
            manager->RelayRPCToPlayer(name, call, target);
            return;
        }
        if (passedOn)
        {
            // The call goes on as it came, its sender's player ID appended.
            StampSender(stream, sender);
            // The size includes the stamp added just above, as it is stored with the call. A call
            // beyond its sender's share is dropped whole: neither forwarded, nor buffered, nor run
            // on the server.
            if (buffered && !manager->BufferHasRoom(sender, name.size() + stream.GetNumberOfBytesUsed()))
                return;
            manager->ForwardRPC(name, mode, viewID, group, parameters->remoteTimestamp, parameters->sender, stream);
        }
        // Forwarding runs no script: the view and its game object still stand.
        stream.SetReadOffset(argumentsStart);
    }
    // The last step on purpose: the script may destroy the view or its game object, and nothing
    // here uses them afterwards.
    InvokeRPC(*go, name, stream, sender, view->GetViewID(), parameters->remoteTimestamp, view);
}
