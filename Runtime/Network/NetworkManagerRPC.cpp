// NetworkManager: remote procedure calls (delivery by mode, relaying, the buffer of calls for later
// players), view-ID batches, and the engine's own calls that instantiate and destroy objects.
#include "Runtime/Network/NetworkManager.h"

#include "Platform/Net/NetPeer.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/Transform.h"
#include "Runtime/Export/ScriptingExportUtility.h"
#include "Runtime/GameCode/GameObjectUtility.h"
#include "Runtime/Network/NetworkMessageIDs.h"
#include "Runtime/Network/NetworkMessages.h"
#include "Runtime/Network/NetworkRPCArguments.h"
#include "Runtime/Network/NetworkRPCPayloads.h"
#include "Runtime/Network/NetworkView.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>

namespace
{
// The list has an entry for each registered manager, because the static handlers here
// (RPCNetworkInstantiate, RPCNetworkDestroy and the two for view-ID batches) are plain callbacks
// without an object. They receive the peer that got the call and use FindManagerOfPeer to search
// this list for the manager behind it. Entries are raw pointers that own nothing, so a manager has
// to take itself out with UnregisterFromProcess before it dies.
std::vector<NetworkManager*>& Managers()
{
    // A function-local static is built on first use, so a manager that registers during static
    // initialisation still finds a constructed list.
    static std::vector<NetworkManager*> managers;
    return managers;
}

// Tests one group in a 32-bit mask. Group 3 gives 1u << 3 = 8, so a mask of 10 (binary 1010)
// contains it and a mask of 5 (binary 0101) does not. The range test must come first: shifting a
// 32-bit value by a negative count or by 32 and more is undefined behaviour.
bool GroupBitSet(UInt32 bits, int group)
{
    return group >= 0 && group < 32 && (bits & (1u << group)) != 0;
}

// Goes from the interface to the concrete NetworkView by way of the instance ID. The result is
// null for a null interface, and also when the ID no longer resolves to a NetworkView, so callers
// test one pointer for both cases.
NetworkView* ViewOf(NetworkViewInterface* view)
{
    return view ? dynamic_pptr_cast<NetworkView>(Object::IDToPointer(view->GetViewInstanceID())) : nullptr;
}

// Wraps the raw bits of a received call in a stream that the payload types can read.
BitStream PayloadOf(const RPCParameters& parameters)
{
    // The length arrives in bits and is rounded up to whole bytes: 13 bits give (13 + 7) / 8 = 2
    // bytes.
    BitStream stream(parameters.input, (parameters.numberOfBitsOfData + 7) / 8, true);
    // Sets the end back to the exact bit count. Without it a 13-bit payload would count as 16
    // bits, and the 3 padding bits would be readable and would travel along when the stream is
    // relayed.
    stream.SetWriteOffset(parameters.numberOfBitsOfData);
    return stream;
}
} // namespace

// ---- The managers of this process ----

void NetworkManager::RegisterWithProcess()
{
    // Puts the manager in the process list and binds the handlers to its peer. m_Peer must already
    // exist. Calling this twice without UnregisterFromProcess would leave two entries, and script
    // RPC names would then be registered twice on this manager.
    Managers().push_back(this);
    m_Peer->RegisterAsRemoteProcedureCall(kRPCNetworkInstantiate, &RPCNetworkInstantiate);
    m_Peer->RegisterAsRemoteProcedureCall(kRPCReceiveViewIDBatch, &RPCReceiveViewIDBatch);
    m_Peer->RegisterAsRemoteProcedureCall(kRPCRequestViewIDBatch, &RPCRequestViewIDBatch);
    m_Peer->RegisterAsRemoteProcedureCall(kRPCNetworkDestroy, &RPCNetworkDestroy);
    // Covers the script RPC names known at this moment. Names that turn up later reach the peer
    // through RegisterScriptRPCEverywhere, so the two together keep a peer complete whichever
    // comes first.
    for (const std::string& name : NetworkView::GetRPCNames())
        m_Peer->RegisterAsRemoteProcedureCall(name.c_str(), &NetworkView::ReceiveRPC);
}

void NetworkManager::UnregisterFromProcess()
{
    std::vector<NetworkManager*>& managers = Managers();
    // std::remove shifts the other managers forward and erase cuts off the tail. If this manager
    // is not in the list, nothing changes, so a second call does no harm.
    managers.erase(std::remove(managers.begin(), managers.end(), this), managers.end());
}

void NetworkManager::RegisterScriptRPCEverywhere(const char* name)
{
    for (NetworkManager* manager : Managers())
        manager->RegisterRPC(name, &NetworkView::ReceiveRPC);
}

// Linear search by peer address. Null means that no registered manager uses this peer, for example
// after its manager has unregistered. The handlers return at once in that case, and they use the
// same call after running scripts to learn whether their manager is still there.
NetworkManager* NetworkManager::FindManagerOfPeer(const NetPeer* peer)
{
    for (NetworkManager* manager : Managers())
        if (manager->m_Peer.get() == peer)
            return manager;
    return nullptr;
}

// ---- View IDs ----

NetworkViewID NetworkManager::AllocateViewID()
{
    NetworkViewIDAllocator& allocator = m_NetworkViewIDAllocator;
    // Tops up the supply before an ID is drawn. The server deals batches to itself on the spot,
    // while a client has to ask the server and wait.
    const int needed = allocator.BatchesToRequest();
    if (needed > 0 && IsServer())
    {
        for (int i = 0; i < needed; ++i)
        {
            const UInt32 batch = allocator.AllocateBatch(m_PlayerID);
            // kNoBatch means the allocator had none to give. It must not enter the available list,
            // so it is skipped and the loop goes on.
            if (batch != NetworkViewIDAllocator::kNoBatch)
                allocator.AddAvailableBatch(batch);
        }
    }
    else if (needed > 0 && IsClient())
    {
        // Records the outstanding requests before they are sent. With 1 batch already requested
        // and 2 more needed the count becomes 3, and RPCReceiveViewIDBatch lowers it by one for
        // each grant that arrives.
        allocator.SetRequestedBatches(allocator.GetRequestedBatches() + static_cast<UInt32>(needed));
        for (int i = 0; i < needed; ++i)
            if (!m_Peer->RPC(kRPCRequestViewIDBatch, nullptr, kHighPriority, kReliableOrdered, 0, m_ServerAddress, false, nullptr))
                NetLogError(nullptr, "Failed to request view id batch");
    }
    // On a client the batches asked for above are not here yet, since a grant is delivered later
    // through RPCReceiveViewIDBatch. This draw therefore lives on batches received earlier, and
    // the ID is unassigned when those are used up. Callers must be ready for an unassigned result.
    const NetworkViewID id = allocator.AllocateViewID();
    if (id.IsUnassigned())
        NetLogError(nullptr, "Failed to allocate view id because no NetworkView's were available to allocate from. You should "
                             "increase the minimum client NetworkViewID count.");
    NetLogInfo(nullptr, "Allocating view ID %s.\n", id.ToString().c_str());
    return id;
}

// Server side of a client's request for IDs. The batch is recorded under the sender's player ID,
// which is what FindOwner later compares when that client instantiates or destroys something.
void NetworkManager::RPCRequestViewIDBatch(RPCParameters* parameters)
{
    NetworkManager* self = FindManagerOfPeer(parameters->recipient);
    if (self == nullptr)
        return;
    if (!self->IsServer())
    {
        self->NetLogError(nullptr, "View ID batch request from %s ignored: this peer is not a server.",
                          parameters->sender.ToString().c_str());
        return;
    }
    const PlayerTableEntry* player = self->FindPlayer(parameters->sender);
    if (player == nullptr)
    {
        self->NetLogError(nullptr, "Failed to send RPC batch to because he is not in the player list!");
        return;
    }
    // The number is copied out of the table entry, so the rest of the method does not depend on
    // the entry's address staying valid.
    const int playerID = player->playerID;
    // A client holds a bounded number of batches: more would move every later joiner's IDs on.
    if (self->m_NetworkViewIDAllocator.CountBatchesOf(playerID) >= self->m_Limits.viewIDBatchesPerPlayer)
    {
        // insert reports true only when the player was not yet in the set, so repeated requests
        // over the limit are logged once per player and not each time.
        if (self->m_BatchWarned.insert(playerID).second)
            self->NetLogError(nullptr, "View ID batch request from player %d refused: the player already holds %d batches, the limit.",
                              playerID, static_cast<int>(self->m_Limits.viewIDBatchesPerPlayer));
        return;
    }
    const UInt32 batch = self->m_NetworkViewIDAllocator.AllocateBatch(playerID);
    if (batch == NetworkViewIDAllocator::kNoBatch)
        return;
    // The reply carries just the batch index and goes back to the requesting address on the same
    // reliable, ordered channel 0 that the other calls here use.
    BitStream grant;
    ReceiveViewIDBatchPayload payload;
    payload.batchIndex = batch;
    payload.Write(grant);
    if (!self->m_Peer->RPC(kRPCReceiveViewIDBatch, &grant, kHighPriority, kReliableOrdered, 0, parameters->sender, false, nullptr))
        self->NetLogError(nullptr, "Failed to send RPC batch to client!");
    else
        self->NetLogFull(nullptr, "Sent batch %d of size %d to %d\n", static_cast<int>(batch),
                         static_cast<int>(self->m_NetworkViewIDAllocator.GetBatchSize()), playerID);
}

// Client side of a grant: feeds the batch to the allocator and settles one outstanding request.
void NetworkManager::RPCReceiveViewIDBatch(RPCParameters* parameters)
{
    NetworkManager* self = FindManagerOfPeer(parameters->recipient);
    if (self == nullptr)
        return;
    BitStream stream = PayloadOf(*parameters);
    ReceiveViewIDBatchPayload payload;
    // Three conditions have to hold: the payload decodes, this peer is a client, and the sender is
    // its server. A batch taken from anyone else could hold IDs that the server has dealt to
    // another player.
    if (!payload.Read(stream) || !self->IsClient() || parameters->sender != self->m_ServerAddress)
    {
        self->NetLogError(nullptr, "Failed receiving RPC batch index");
        return;
    }
    NetworkViewIDAllocator& allocator = self->m_NetworkViewIDAllocator;
    allocator.FeedAvailableBatch(payload.batchIndex);
    // The count is lowered only while it is above zero, so a grant that matches no open request
    // leaves it at 0 instead of wrapping around.
    if (allocator.GetRequestedBatches() > 0)
        allocator.SetRequestedBatches(allocator.GetRequestedBatches() - 1);
}

// ---- Sending calls ----

bool NetworkManager::SendCall(const std::string& name, BitStream& payload, const PeerAddress& target, const NetTime* timeStamp,
                              const BitStream* header)
{
    return m_Peer->RPC(name.c_str(), &payload, kHighPriority, kReliableOrdered, 0, target, false, timeStamp, header);
}

// Sends a call that starts on this peer. A client hands it to the server, where ForwardRPC does
// the distribution and buffering. A server sends to its players directly and buffers under its own
// player ID. It does not run the call locally, so Instantiate does that itself afterwards, and it
// does not check the buffer share, so the caller must do so first.
void NetworkManager::PerformRPC(const std::string& name, int mode, BitStream& payload, const NetworkViewID& viewID, int group)
{
    const NetTime now = m_Peer->GetTime();
    if (IsClient())
    {
        if (m_UseProxy && GetSendingGlobal(group))
        {
            NetLogFull(nullptr, "Performing proxied RPC '%s' to server %s", name.c_str(), m_ServerAddress.ToString().c_str());
            BitStream header;
            WriteRelayToServerHeader(header);
            if (!SendCall(name, payload, m_ProxyAddress, &now, &header))
                NetLogError(nullptr, "Couldn't send proxied RPC function '%s' to proxy server\n", name.c_str());
        }
        else if (!SendCall(name, payload, m_ServerAddress, &now))
            NetLogError(nullptr, "Couldn't send RPC function '%s' to server\n", name.c_str());
    }
    else if (IsServer())
    {
        // The unassigned address matches no player, so nobody is excluded: the call started here
        // and has no remote sender to leave out.
        SendRPCToAll(name, payload, kHighPriority, UnassignedPeerAddress(), &now, group);
        NetLogInfo(nullptr, "Sent RPC call '%s' to all connected clients\n", name.c_str());
        if ((mode & NetworkView::kBufferedBit) != 0)
            AddBufferedRPC(name, m_PlayerID, viewID, group, payload);
    }
}

// Sends to one player by one of three routes: a client behind the proxy addresses the server
// through it, a server reaches a relayed player through it, and otherwise the call goes straight
// to the entry's address. Nothing is sent or logged when sending to that player is disabled for
// the group.
void NetworkManager::SendRPCToPlayer(const std::string& name, const PlayerTableEntry& entry, BitStream& payload, int group)
{
    const NetTime now = m_Peer->GetTime();
    if (!IsSendingEnabled(entry.address, group))
        return;
    bool sent;
    if (IsClient() && m_UseProxy)
    {
        NetLogFull(nullptr, "Client sending specific target RPC '%s' to %s", name.c_str(), entry.address.ToString().c_str());
        BitStream header;
        WriteRelayToServerHeader(header);
        sent = SendCall(name, payload, m_ProxyAddress, &now, &header);
    }
    else if (IsServer() && entry.relayed)
    {
        NetLogFull(nullptr, "Server sending specific target RPC '%s' to %s", name.c_str(), entry.address.ToString().c_str());
        BitStream header;
        WriteRelayToClientHeader(header, entry.address);
        sent = SendCall(name, payload, m_ProxyAddress, &now, &header);
    }
    else
        sent = SendCall(name, payload, entry.address, &now);
    if (!sent)
        NetLogError(nullptr, "Couldn't send RPC function '%s'\n", name.c_str());
}

void NetworkManager::SendRPCToAll(const std::string& name, BitStream& payload, PacketPriority, const PeerAddress& exclude,
                                  const NetTime* timeStamp, int group)
{
    // Walks a copy of the player table, so a change to m_Players while calls go out can not
    // invalidate the loop.
    for (const PlayerTableEntry& entry : std::vector<PlayerTableEntry>(m_Players))
    {
        // Skips the excluded address, players whose send permission lacks the group's bit, and
        // players marked as disconnected. A group outside 0 to 31 fails GroupBitSet and so reaches
        // nobody.
        if (entry.address == exclude || !GroupBitSet(entry.sendPermission, group) || entry.disconnected)
            continue;
        if (entry.relayed)
        {
            BitStream header;
            WriteRelayToClientHeader(header, entry.address);
            if (!SendCall(name, payload, m_ProxyAddress, timeStamp, &header))
                NetLogError(nullptr, "Couldn't send RPC function '%s' through proxy\n", name.c_str());
        }
        else if (!SendCall(name, payload, entry.address, timeStamp))
            NetLogError(nullptr, "Couldn't send RPC function '%s'\n", name.c_str());
    }
}

// The server's half of a client's call: passes it on to the other players and stores it if the
// mode asks for that. The sender's time stamp is kept, so receivers see when the call was made and
// not when it was relayed. On a client it only logs.
void NetworkManager::ForwardRPC(const std::string& name, int mode, const NetworkViewID& viewID, int group, NetTime timeStamp,
                                const PeerAddress& sender, BitStream& payload)
{
    const int recipients = mode & NetworkView::kRecipientsMask;
    NetLogFull(nullptr, "Relay RPC - name: %s - mode %d - sender %s", name.c_str(), recipients, sender.ToString().c_str());
    if (!IsServer())
        return;
    // Both modes exclude the sender. In the case of an instantiate the sender has already built
    // its own copy in Instantiate, and an echo would create a second one.
    if (recipients == NetworkView::kToOthers || recipients == NetworkView::kToAll)
        SendRPCToAll(name, payload, kHighPriority, sender, &timeStamp, group);
    // Buffering does not depend on the recipients. The record is filed under the original sender's
    // player ID and not the server's, so it counts against that player's share in BufferHasRoom
    // and that player can take it back with RemoveRPCs.
    if ((mode & NetworkView::kBufferedBit) != 0)
        AddBufferedRPC(name, GetPlayerID(sender), viewID, group, payload);
}

// Passes a client's call on to one named player, through the proxy if that player is relayed. The
// time stamp is the server's current time, unlike ForwardRPC, which keeps the sender's.
void NetworkManager::RelayRPCToPlayer(const std::string& name, BitStream& payload, int targetPlayerID)
{
    const PlayerTableEntry* found = FindPlayer(targetPlayerID);
    if (found == nullptr)
    {
        NetLogError(nullptr, "Couldn't relay RPC call '%s' because the player %d is not connected", name.c_str(), targetPlayerID);
        return;
    }
    // Works on a copy, so the pointer into the player table is not needed while the call is sent.
    const PlayerTableEntry target = *found;
    const NetTime now = m_Peer->GetTime();
    bool sent;
    if (target.relayed)
    {
        NetLogFull(nullptr, "Server sending proxied relay specific target RPC '%s' to %s", name.c_str(),
                   target.address.ToString().c_str());
        BitStream header;
        WriteRelayToClientHeader(header, target.address);
        sent = SendCall(name, payload, m_ProxyAddress, &now, &header);
    }
    else
        sent = SendCall(name, payload, target.address, &now);
    if (!sent)
        NetLogError(nullptr, "Couldn't relay RPC call '%s'", name.c_str());
}

// ---- The buffer ----

void NetworkManager::AddBufferedRPC(const std::string& name, int playerID, const NetworkViewID& viewID, int group,
                                    const BitStream& payload)
{
    BufferedRPC record;
    record.name = name;
    record.viewID = viewID;
    record.sender = playerID;
    record.group = group;
    record.payload = payload;
    m_BufferedRPCs.push_back(std::move(record));
    NetLogInfo(nullptr, "Added RPC '%s' to buffer.", name.c_str());
}

// Tells whether one more call of the given size fits a player's share, by adding up that player's
// records in the whole buffer. It reserves nothing, so the call should be added before another one
// is tested.
bool NetworkManager::BufferHasRoom(int playerID, size_t bytes)
{
    size_t calls = 0, used = 0;
    for (const BufferedRPC& record : m_BufferedRPCs)
        if (record.sender == playerID)
        {
            ++calls;
            used += record.GetSize();
        }
    // The count test is strict because one more call is about to be added, while the byte test may
    // reach the limit exactly. With a limit of 1000 bytes and 900 in use, 100 more fit and 101 do
    // not.
    if (calls < m_Limits.bufferedCallsPerPlayer && used + bytes <= m_Limits.bufferedBytesPerPlayer)
        return true;
    // Warns once per player. RemoveRPCs clears the mark when it removes one of that player's
    // calls.
    if (m_BufferWarned.insert(playerID).second)
        NetLogError(nullptr,
                    "Buffered calls of player %d refused: the player's share of the RPC buffer (%d calls, %d bytes) is used up. "
                    "Remove buffered calls with Network.RemoveRPCs.",
                    playerID, static_cast<int>(m_Limits.bufferedCallsPerPlayer), static_cast<int>(m_Limits.bufferedBytesPerPlayer));
    return false;
}

// Replays the buffer to one player in stored order, so an instantiate precedes the calls buffered
// after it. The calls carry the current time, not the time at which they were first made.
void NetworkManager::SendBufferedRPCs(const PlayerTableEntry& entry)
{
    const NetTime now = m_Peer->GetTime();
    for (BufferedRPC& record : m_BufferedRPCs)
    {
        if (entry.relayed)
        {
            BitStream header;
            WriteRelayToClientHeader(header, entry.address);
            if (!SendCall(record.name, record.payload, m_ProxyAddress, &now, &header))
                NetLogError(nullptr, "Couldn't send buffered RPCs to proxied client");
        }
        else if (!SendCall(record.name, record.payload, entry.address, &now))
            NetLogError(nullptr, "Couldn't send buffered RPCs to client");
    }
}

// Removes the buffered calls that match all three filters. A player ID of -1 and an unassigned
// view ID each match anything. Groups have no such wildcard, they are a bit mask: 5 (binary 101)
// selects groups 0 and 2. The buffer is the server's, so a client sends the request there and
// changes nothing locally.
void NetworkManager::RemoveRPCs(int playerID, const NetworkViewID& viewID, UInt32 groupBits)
{
    if (IsClient())
    {
        RemoveRPCsMessage message;
        message.playerID = playerID;
        message.viewID = viewID;
        message.groupBits = groupBits;
        BitStream stream;
        if (message.Write(stream) && Send(stream, m_ServerAddress))
            NetLogInfo(nullptr, "Sent remove RPCs player command to server");
        else
            NetLogError(nullptr, "Failed to send remove RPCs command to network");
        return;
    }
    int removed = 0;
    for (auto it = m_BufferedRPCs.begin(); it != m_BufferedRPCs.end();)
    {
        // The range test guards the shift, as in GroupBitSet. A record whose group lies outside 0
        // to 31 is therefore never matched, even with all bits set.
        const bool matches = it->group >= 0 && it->group < 32 && (groupBits & (1u << it->group)) != 0 &&
                             (it->viewID == viewID || viewID.IsUnassigned()) && (it->sender == playerID || playerID == -1);
        if (!matches)
        {
            ++it;
            continue;
        }
        NetLogInfo(nullptr, "RPC %s with %s, player ID %d and group %d, removed from RPC buffer.", it->name.c_str(),
                   it->viewID.ToString().c_str(), it->sender, it->group);
        m_BufferWarned.erase(it->sender); // the share may have room again: a new refusal is warned about
        // erase returns the element after the removed one, so the loop must not advance again in
        // this branch. The log line and the warning mark above need the record and have to come
        // before this.
        it = m_BufferedRPCs.erase(it);
        ++removed;
    }
    NetLogInfo(nullptr, "%d RPC function were removed with RemoveRPC", removed);
}

void NetworkManager::MsgRemoveRPCs()
{
    const NetPacket& packet = *m_Packet;
    BitStream stream(packet.data.data(), packet.data.size(), true);
    NetworkMessageHeader header;
    RemoveRPCsMessage message;
    // The header must be read before the message, as both come from the same stream. The
    // conditions run left to right, so a peer that is not a server does not parse the packet at
    // all.
    if (!IsServer() || !ReadMessageHeader(stream, header) || !message.Read(stream))
    {
        NetLogError(nullptr, "Remove RPCs command from %s ignored.", packet.systemAddress.ToString().c_str());
        return;
    }
    // A client acts for itself only: -1 names its own calls, and another player's calls stay.
    const int senderID = GetPlayerID(packet.systemAddress);
    // GetPlayerID gives -1 for an address that is not a player. This has to be caught here,
    // because RemoveRPCs takes -1 to mean the calls of all players.
    if (senderID == -1 || (message.playerID != -1 && message.playerID != senderID))
    {
        NetLogError(nullptr, "Remove RPCs command from %s for the calls of player %d refused: a client may only remove its own calls.",
                    packet.systemAddress.ToString().c_str(), message.playerID);
        return;
    }
    // Passes the resolved sender ID and not the message's field. A client may send -1 for itself,
    // and handing that on would clear the calls of every player in the chosen groups.
    RemoveRPCs(senderID, message.viewID, message.groupBits);
}

// ---- Instantiate and destroy ----

void NetworkManager::CollectViews(Talmar::GameObject& root, std::vector<NetworkView*>& views)
{
    for (int i = 0; i < root.GetComponentCount(); ++i)
        if (Talmar::Component* component = root.GetComponentPtrAtIndex(i))
            if (component->IsDerivedFrom(CLASS_NetworkView))
                views.push_back(static_cast<NetworkView*>(component));
    if (Transform* transform = root.GetTransformPtr())
        for (int i = 0; i < transform->GetChildrenCount(); ++i)
            if (Talmar::GameObject* child = transform->GetChild(i).GetGameObjectPtr())
                CollectViews(*child, views);
}

// Translates the address to a player ID and compares it with the player to whom the ID's batch was
// dealt.
bool NetworkManager::SenderOwns(const NetworkViewID& viewID, const PeerAddress& sender) const
{
    // A connection that is no player owns nothing (an ID of a batch never dealt has owner -1 too).
    const int player = GetPlayerID(sender);
    return player != -1 && m_NetworkViewIDAllocator.FindOwner(viewID) == player;
}

// Starts a network instantiate on this peer: identifies the prefab by GUID, allocates one view ID
// per view, sends the call, then builds the local object from the very stream that was sent.
// Returns null if the peer is not connected, the object is not a registered prefab, the payload
// can not be written, or the server's buffer share is used up.
Object* NetworkManager::Instantiate(Object& prefab, const Vector3f& position, const Quaternionf& rotation, int group)
{
    if (m_PeerType == kDisconnected)
    {
        NetLogError(nullptr, "Failed Network.Instantiate because we are not connected.");
        return nullptr;
    }
    Talmar::GameObject* go = nullptr;
    // This value stands for the game object itself. It is replaced by a real index when the caller
    // passed a component, so that the receiver can return the matching component of its copy.
    int componentIndex = NetworkInstantiatePayload::kGameObjectComponentIndex;
    if (prefab.IsDerivedFrom(CLASS_GameObject))
        go = static_cast<Talmar::GameObject*>(&prefab);
    else if (prefab.IsDerivedFrom(CLASS_Component))
    {
        Talmar::Component& component = static_cast<Talmar::Component&>(prefab);
        go = component.GetGameObjectPtr();
        componentIndex = go ? go->GetComponentIndex(&component) : -1;
    }
    if (go == nullptr || componentIndex < 0 || componentIndex > NetworkInstantiatePayload::kGameObjectComponentIndex)
    {
        NetLogError(nullptr, "The prefab '%s' reference must be a component or game object.", prefab.GetName());
        return nullptr;
    }
    // Instance IDs differ between processes, so the asset's GUID goes on the wire. The receiver
    // turns it back into a prefab through m_AssetToPrefab.
    const GUID* guid = GetAssetGUID(go->GetInstanceID());
    if (guid == nullptr)
    {
        NetLogError(nullptr, "The object %s must be a prefab in the project view.", go->GetName());
        return nullptr;
    }
    std::vector<NetworkView*> views;
    CollectViews(*go, views);
    NetworkInstantiatePayload payload;
    payload.group = static_cast<UInt32>(group);
    std::copy(std::begin(guid->data), std::end(guid->data), payload.prefabGUID);
    payload.componentIndex = static_cast<UInt8>(componentIndex);
    payload.position = position;
    payload.rotation = rotation;
    // Draws the IDs in the order of CollectViews. On a client that has run out, some may be
    // unassigned, and the server then refuses the whole call.
    for (size_t i = 0; i < views.size(); ++i)
        payload.viewIDs.push_back(AllocateViewID());
    BitStream stream;
    if (!payload.Write(stream))
    {
        NetLogError(nullptr, "Network.Instantiate of %s is not sent: a view ID can not be coded on the wire.", go->GetName());
        return nullptr;
    }
    // The server's own calls count against a share too, and this is tested before anything is
    // sent: PerformRPC sends and buffers in one go without asking. A client skips the test because
    // its share is checked on the server, in RPCNetworkInstantiate.
    if (IsServer() && !BufferHasRoom(m_PlayerID, std::string(kRPCNetworkInstantiate).size() + stream.GetNumberOfBytesUsed()))
        return nullptr;
    PerformRPC(kRPCNetworkInstantiate, NetworkView::kToAll | NetworkView::kBufferedBit, stream,
               payload.viewIDs.empty() ? NetworkViewID::GetUnassigned() : payload.viewIDs[0], group);
    // Writing and sending are done, so the stream is rewound and read back. The local object is
    // thus made by the same code as the remote ones.
    stream.ResetReadPointer();
    return InstantiateFromStream(stream, m_Peer->GetInternalID(), m_Peer->GetTime());
}

// Builds the object from a payload, both for the local caller and for a received call. The order
// matters: the copy is made, its views get their IDs, and after that the copy is awakened and told
// about the instantiate. Scripts that run on awakening therefore already find the view IDs in
// place.
Object* NetworkManager::InstantiateFromStream(BitStream& stream, const PeerAddress& sender, NetTime timeStamp)
{
    NetworkInstantiatePayload payload;
    if (!payload.Read(stream))
    {
        NetLogError(nullptr, "Network.Instantiate from %s is damaged and was ignored.", sender.ToString().c_str());
        return nullptr;
    }
    GUID guid;
    std::copy(std::begin(payload.prefabGUID), std::end(payload.prefabGUID), guid.data);
    // A GUID missing from the table and an entry with a null prefab are separate failures with
    // their own messages.
    auto found = m_AssetToPrefab.find(guid);
    if (found == m_AssetToPrefab.end())
    {
        NetLogError(nullptr, "Network.Instantiate on the receiving client failed because the asset couldn't be found in the project");
        return nullptr;
    }
    Talmar::GameObject* prefab = found->second;
    if (prefab == nullptr)
    {
        NetLogError(nullptr, "Network.Instantiate sent component but found asset is not a prefab.");
        return nullptr;
    }
    Object* source = prefab;
    if (payload.componentIndex != NetworkInstantiatePayload::kGameObjectComponentIndex)
    {
        // The index comes from the sender, whose prefab may have more components than this one.
        // With 4 components the indices 0 to 3 are accepted and 4 is refused.
        if (payload.componentIndex >= prefab->GetComponentCount())
        {
            NetLogError(nullptr, "Network.Instantiate component index is out of bounds.");
            return nullptr;
        }
        source = prefab->GetComponentPtrAtIndex(payload.componentIndex);
        if (source == nullptr)
            return nullptr;
    }
    std::vector<Object*> clones;
    Object* clone = CloneObject(*source, payload.position, payload.rotation, &clones);
    // Cloning a component returns the new component, so its game object has to be fetched before
    // the views can be collected. A null at either step ends up as a null cloneGO.
    Talmar::GameObject* cloneGO = clone == nullptr                         ? nullptr
                                  : clone->IsDerivedFrom(CLASS_GameObject) ? static_cast<Talmar::GameObject*>(clone)
                                                                           : static_cast<Talmar::Component*>(clone)->GetGameObjectPtr();
    if (cloneGO == nullptr)
    {
        NetLogError(nullptr, "Network.Instantiate of %s failed: the prefab could not be copied.", prefab->GetName());
        return nullptr;
    }
    // The IDs go to the copy's views in the sender's walk; more IDs than the prefab has views
    // are never assigned.
    std::vector<NetworkView*> views;
    CollectViews(*cloneGO, views);
    for (size_t i = 0; i < views.size() && i < payload.viewIDs.size(); ++i)
        views[i]->SetViewID(payload.viewIDs[i]);
    if (views.size() != payload.viewIDs.size())
        NetLogError(nullptr, "Network.Instantiate received non-matching number of view id's as contained in prefab");
    // Takes the instance IDs while the pointers are valid. AwakenClones and SendNetworkInstantiate
    // can run scripts that destroy the new object, so from here on it is looked up by ID and the
    // old pointers are not used.
    const int cloneID = clone->GetInstanceID();
    const int cloneGOID = cloneGO->GetInstanceID();
    AwakenClones(clones);
    NetworkMessageInfo info;
    // The time stamp is in milliseconds and scripts get seconds: 2500 becomes 2.5.
    info.timestamp = static_cast<double>(timeStamp) / 1000.0;
    info.sender = GetPlayerID(sender);
    info.viewID = NetworkViewID::GetUnassigned();
    if (Talmar::GameObject* awake = dynamic_pptr_cast<Talmar::GameObject>(Object::IDToPointer(cloneGOID)))
        SendNetworkInstantiate(*awake, info);
    // Null if a script has destroyed the object in the meantime, so a caller can not take a valid
    // call for a living object.
    return Object::IDToPointer(cloneID);
}

// Handles a received instantiate. All refusals come before the object is built: damaged payload,
// disabled group, wrong sender, foreign view IDs, full buffer share. After that a server builds
// its own copy and passes the call on to the other players.
void NetworkManager::RPCNetworkInstantiate(RPCParameters* parameters)
{
    NetworkManager* self = FindManagerOfPeer(parameters->recipient);
    if (self == nullptr)
        return;
    BitStream stream = PayloadOf(*parameters);
    const PeerAddress sender = parameters->sender;
    NetworkInstantiatePayload payload;
    {
        // The check reads from a copy, which leaves the read position of the original at the start
        // for InstantiateFromStream.
        BitStream copy(stream);
        if (!payload.Read(copy))
        {
            self->NetLogError(nullptr, "Network.Instantiate from %s is damaged and was ignored.", sender.ToString().c_str());
            return;
        }
    }
    const int group = static_cast<int>(payload.group);
    if (!self->IsReceivingEnabled(sender, group))
    {
        self->NetLogInfo(nullptr, "Network.Instantiate was ignored since the group of the network view is disabled.");
        return;
    }
    // A client takes objects from its server only; a server takes from a client only objects whose
    // view IDs are all the client's own (an unassigned ID, what a client that ran dry sends, is
    // nobody's: such an object would be the server's own on every peer).
    if (self->IsClient() && sender != self->m_ServerAddress)
    {
        self->NetLogError(nullptr, "Network.Instantiate from %s was refused: it is not the server.", sender.ToString().c_str());
        return;
    }
    if (self->IsServer())
    {
        const int player = self->GetPlayerID(sender);
        // One bad ID refuses the whole object. A prefab without views has no IDs to check and
        // passes.
        for (const NetworkViewID& id : payload.viewIDs)
            if (id.IsUnassigned() || !self->SenderOwns(id, sender))
            {
                self->NetLogError(nullptr, "Network.Instantiate from player %d was refused: view ID %s %s.", player,
                                  id.ToString().c_str(), id.IsUnassigned() ? "is not assigned" : "belongs to another player");
                return;
            }
        // Tested before the object is built, because ForwardRPC at the end buffers the call under
        // this player without asking again.
        if (!self->BufferHasRoom(player, std::string(kRPCNetworkInstantiate).size() + stream.GetNumberOfBytesUsed()))
            return;
    }
    self->InstantiateFromStream(stream, sender, parameters->remoteTimestamp);
    // The instantiate may have run scripts that ended the session: find the manager again.
    if ((self = FindManagerOfPeer(parameters->recipient)) == nullptr)
        return;
    // InstantiateFromStream has read the stream to its end, so it is rewound before being passed
    // on. ForwardRPC does nothing further on a client, so this part matters on the server.
    stream.ResetReadPointer();
    self->ForwardRPC(kRPCNetworkInstantiate, NetworkView::kToAll | NetworkView::kBufferedBit, NetworkViewID::GetUnassigned(), group,
                     parameters->remoteTimestamp, sender, stream);
}

// Destroys the object that holds the view, then tells the others: a client informs the server,
// which relays it, and a server informs its players. If the view is not found, nothing is sent.
void NetworkManager::DestroyViewID(const NetworkViewID& viewID)
{
    NetLogInfo(nullptr, "Destroying object with view ID '%s'", viewID.ToString().c_str());
    NetworkView* view = ViewOf(FindNetworkView(viewID));
    if (view == nullptr)
    {
        NetLogError(nullptr, "Couldn't destroy object because the associate network view was not found");
        return;
    }
    // The server would refuse another player's object: a client keeps its copy too.
    if (IsClient() && m_NetworkViewIDAllocator.FindOwner(viewID) != m_PlayerID)
    {
        NetLogError(view, "Network.Destroy of view ID '%s' refused: a client can only destroy its own objects.",
                    viewID.ToString().c_str());
        return;
    }
    // The group has to be read first, because the view goes away together with its object and the
    // send below still needs it.
    const int group = view->GetGroup();
    DestroyObjectFromScripting(view->GetGameObjectPtr(), -1.0F);
    BitStream stream;
    NetworkDestroyPayload payload;
    payload.viewID = viewID;
    if (!payload.Write(stream))
        return;
    if (IsClient())
    {
        // The entry is copied for the call, so it does not depend on the table. If the server's
        // address has no entry, the first player in the table is used instead, and with an empty
        // table nothing is sent.
        if (const PlayerTableEntry* server = FindPlayer(m_ServerAddress))
            SendRPCToPlayer(kRPCNetworkDestroy, PlayerTableEntry(*server), stream, group);
        else if (!m_Players.empty())
            SendRPCToPlayer(kRPCNetworkDestroy, PlayerTableEntry(m_Players.front()), stream, group);
    }
    else if (IsServer())
        SendRPCToAll(kRPCNetworkDestroy, stream, kHighPriority, UnassignedPeerAddress(), nullptr, group);
}

// Handles a received destroy. The rights are checked before the view is looked up, and a server
// then passes the call on to everyone but its sender.
void NetworkManager::RPCNetworkDestroy(RPCParameters* parameters)
{
    NetworkManager* self = FindManagerOfPeer(parameters->recipient);
    if (self == nullptr)
        return;
    BitStream stream = PayloadOf(*parameters);
    NetworkDestroyPayload payload;
    if (!payload.Read(stream))
    {
        self->NetLogError(nullptr, "Network.Destroy from %s is damaged and was ignored.", parameters->sender.ToString().c_str());
        return;
    }
    const NetworkViewID viewID = payload.viewID;
    self->NetLogFull(nullptr, "Network destroying view ID '%s'", viewID.ToString().c_str());
    // The server destroys for a client only what the client owns; a client takes orders from its server only.
    if (self->IsServer() && !self->SenderOwns(viewID, parameters->sender))
    {
        self->NetLogError(nullptr, "Network.Destroy of view ID '%s' from player %d refused: the view belongs to another player.",
                          viewID.ToString().c_str(), self->GetPlayerID(parameters->sender));
        return;
    }
    if (self->IsClient() && parameters->sender != self->m_ServerAddress)
    {
        self->NetLogError(nullptr, "Network.Destroy from %s refused: it is not the server.", parameters->sender.ToString().c_str());
        return;
    }
    // Stays 0 if the view is not found here. The server still relays the call in that case, to the
    // players who have group 0 enabled, since they may still hold the object.
    int group = 0;
    if (NetworkView* view = ViewOf(self->FindNetworkView(viewID)))
    {
        group = view->GetGroup();
        DestroyObjectFromScripting(view->GetGameObjectPtr(), -1.0F);
    }
    else
        self->NetLogError(nullptr, "Couldn't perform remote Network.Destroy because the network view '%s' could not be located.",
                          viewID.ToString().c_str());
    // Destroying can run scripts that end the session, so the manager is looked up again before it
    // is used. On a client the handler ends here.
    if ((self = FindManagerOfPeer(parameters->recipient)) != nullptr && self->IsServer())
        self->SendRPCToAll(kRPCNetworkDestroy, stream, kHighPriority, parameters->sender, nullptr, group);
}

// Destroys the objects of one player in two passes: first it collects the IDs of the views that
// player owns, then it destroys them one by one. Destroying while walking the lists would change
// them under the loop. A client may name only itself, a server any player.
void NetworkManager::DestroyPlayerObjects(int playerID)
{
    if (IsClient() && playerID != m_PlayerID)
    {
        NetLogError(nullptr, "A client can only destroy his own player objects, %d is a remote player", playerID);
        return;
    }
    NetLogInfo(nullptr, "Destroying objects belonging to player %d", playerID);
    std::vector<NetworkViewID> owned;
    // Views sit in two lists, and both must be searched. The lists are circular, so a walk is over
    // when it comes back to the head.
    for (ListNode<NetworkViewInterface>* head : {&m_Sources, &m_NonSyncSources})
        for (ListNode<NetworkViewInterface>* node = head->GetNext(); node != nullptr && node != head; node = node->GetNext())
            if (m_NetworkViewIDAllocator.FindOwner((*node)->GetViewID()) == playerID)
                owned.push_back((*node)->GetViewID());
    // Destroying runs scripts that may remove further views: each is looked up again.
    int destroyed = 0;
    for (const NetworkViewID& id : owned)
    {
        bool present = false;
        for (ListNode<NetworkViewInterface>* head : {&m_Sources, &m_NonSyncSources})
            for (ListNode<NetworkViewInterface>* node = head->GetNext(); node != nullptr && node != head && !present;
                 node = node->GetNext())
                present = (*node)->GetViewID() == id;
        // An object may hold several views, and destroying it for the first one removes the rest.
        // Without this test DestroyViewID would log an error for each of those leftover IDs.
        if (!present)
            continue;
        DestroyViewID(id);
        ++destroyed;
    }
    if (destroyed == 0)
        LogString(FormatString("No objects for the given player ID were deleted %d", playerID));
}
