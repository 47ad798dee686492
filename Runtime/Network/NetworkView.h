// NetworkView: the component that gives a game object its identity in a network game, sends the
// state of one observed component from its owner to the other peers, and is the addressee of the
// scripts' remote procedure calls.
#pragma once

#include "Platform/Net/BitStream.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/Mono/MonoTypes.h"
#include "Runtime/Network/NetworkViewInterface.h"
#include "Runtime/Utilities/dynamic_bitset.h"

#include <set>
#include <string>
#include <vector>

struct RPCParameters;

class NetworkView : public Behaviour, public NetworkViewInterface
{
    REGISTER_DERIVED_CLASS(NetworkView, Behaviour)
    DECLARE_OBJECT_SERIALIZE(NetworkView)
public:
    enum StateSyncMode
    {
        kStateSyncOff = 0,
        kReliableDeltaCompressed = 1,
        kUnreliable = 2,
    };
    // RPC mode bits: recipients in bits 0-1, buffered in bit 2.
    enum
    {
        kRecipientsMask = 3,
        kToServer = 0,
        kToOthers = 1,
        kToAll = 2,
        kToPlayer = 3,
        kBufferedBit = 4,
    };

    NetworkView(BaseAllocator* allocator, ObjectCreationMode mode);
    ~NetworkView() override;

    // Installs the scripting host's RPC-name hook.
    static void InitializeClass();
    static void CleanupClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void AttachToManager() override;
    void DetachFromManager() override;

    // ---- What the network manager asks of a view. ----
    int GetViewInstanceID() const override { return GetInstanceID(); }
    NetworkViewID GetViewID() const override { return m_ViewID; }
    int GetGroup() const override { return static_cast<int>(m_Group); }
    PeerAddress GetOwnerAddress() const override { return m_OwnerAddress; }
    void SendState() override { SendState(m_OwnerAddress, true); }
    // broadcast: everybody whose address differs from `address`; else only `address`.
    void SendState(const PeerAddress& address, bool broadcast) override;
    void ReceiveState(BitStream& stream, const NetworkMessageInfo& info, int messageID) override;
    void ClearInitialStateSent() override;
    void SetInitialStateSent(int index, bool sent) override;
    void SetScopeIndex(int index, bool relevant) override;

    // ---- Fields. ----
    Talmar::Component* GetObserved() const;
    void SetObserved(Talmar::Component* component);
    // Groups 0 to 31; anything else is refused with an error.
    void SetGroup(unsigned group);
    int GetStateSynchronization() const { return m_StateSynchronization; }
    // Stored only: the list the manager keeps the view in changes at the next attach.
    void SetStateSynchronization(int mode) { m_StateSynchronization = mode; }
    void SetViewID(const NetworkViewID& id);
    bool SetScope(int playerID, bool relevant);
    bool GetScopeIndex(int index);
    bool GetInitialStateSent(int index) const;
    bool HasReceivedInitialState() const { return m_HasReceivedInitialState; }

    // Builds one state packet (127 or 128); false when nothing was written that differs from the
    // previous state, or the observed component has no state layout.
    bool WriteStatePacket(BitStream& stream, std::vector<UInt8>* deltaRecord, const UInt8* previousState,
                          size_t previousSize, int messageID);

    // ---- Script RPCs. ----
    // args: the script's object array (null for none).
    void RPC(const std::string& name, int mode, MonoArray* args);
    void RPCToPlayer(const std::string& name, int playerID, MonoArray* args);
    // The networking kit's handler of every script RPC name.
    static void ReceiveRPC(RPCParameters* parameters);
    // A server ends every script call it sends a client, its own, passed on, relayed or replayed,
    // with the player ID of the peer that made the call (32 bits after the arguments).
    static void StampSender(BitStream& call, int sender);
    // A call to one player as the server relays it: the view ID and mode, the relay flag 0, then the
    // arguments from the stream's read offset (which is kept).
    static BitStream RelayedCall(const NetworkViewID& viewID, std::uint8_t mode, BitStream& arguments);
    // Registers the name as a script RPC with every network manager, now and later.
    static void RegisterRPCName(const char* name);
    static const std::set<std::string>& GetRPCNames();

private:
    // The receivers of one send, split by whether they already have the initial state.
    void SendToReceivers(BitStream& stream, const std::vector<struct PlayerTableEntry>& receivers, int reliability,
                         const char* failure, const char* relayFailure, const char* relayLog);
    bool PackRPCHeader(BitStream& stream, const std::string& name);

    int m_StateSynchronization = kReliableDeltaCompressed;
    PPtr<Talmar::Component> m_Observed;
    NetworkViewID m_ViewID;
    PeerAddress m_OwnerAddress;
    UInt32 m_Group = 0;
    std::vector<UInt8> m_LastSentState;
    std::vector<UInt8> m_LastReceivedState;
    dynamic_bitset m_InitialStateSent;
    dynamic_bitset m_Scope;
    bool m_HasReceivedInitialState = false;
};

template <class TransferFunction> void NetworkView::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    TRANSFER(m_StateSynchronization);
    TRANSFER(m_Observed);
    transfer.Transfer(m_ViewID, "m_ViewID", static_cast<TransferMetaFlags>(16));
}
