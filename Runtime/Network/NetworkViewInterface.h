// NetworkViewInterface: what the network manager asks of a network view (its identity, group and
// owner, the state it sends and receives, its per-player bits), with the list nodes under which the
// manager keeps it.
#pragma once

#include "Platform/Net/PeerAddress.h"
#include "Runtime/Network/NetworkMessageInfo.h"
#include "Runtime/Network/NetworkViewID.h"
#include "Runtime/Utilities/LinkedList.h"

class BitStream;

class NetworkViewInterface
{
public:
    NetworkViewInterface() : m_Node(this), m_AllNode(this) {}
    virtual ~NetworkViewInterface() = default;

    // The view's object, found again after each call that may run scripts.
    virtual int GetViewInstanceID() const = 0;
    virtual NetworkViewID GetViewID() const = 0;
    virtual int GetGroup() const = 0;
    // The address of the player that owns the view; unassigned for views this peer does not own.
    virtual PeerAddress GetOwnerAddress() const = 0;
    // Server: sends the state to everybody but the owner. Client: to the target only.
    virtual void SendState() = 0;
    virtual void SendState(const PeerAddress& target, bool immediately) = 0;
    virtual void ReceiveState(BitStream& stream, const NetworkMessageInfo& info, int messageID) = 0;
    virtual void ClearInitialStateSent() = 0;
    virtual void SetInitialStateSent(int scopeIndex, bool sent) = 0;
    virtual void SetScopeIndex(int scopeIndex, bool inScope) = 0;

    // In the synchronised or the non-synchronised list.
    ListNode<NetworkViewInterface>& GetListNode() { return m_Node; }
    // In the list of all views.
    ListNode<NetworkViewInterface>& GetAllViewsNode() { return m_AllNode; }

private:
    ListNode<NetworkViewInterface> m_Node;
    ListNode<NetworkViewInterface> m_AllNode;
};
