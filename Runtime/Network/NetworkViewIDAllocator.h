// NetworkViewIDAllocator: the batches of allocated view IDs that a peer owns or deals out, the
// numbers it may still hand out, and who owns an ID.
#pragma once

#include "Runtime/Network/NetworkViewID.h"

#include <utility>
#include <vector>

class NetworkViewIDAllocator
{
public:
    // What AllocateBatch answers when no batch can be dealt.
    static constexpr UInt32 kNoBatch = 0xFFFFFFFFu;

    // Cleared with batch size 50, minimum 100, server player 0 and local player -1.
    NetworkViewIDAllocator();

    // Empties the batch owners, received batches and available numbers, sets requested to 0 and
    // stores the four values.
    void Clear(UInt32 batchSize, int minimumAvailable, int serverPlayer, int localPlayer);

    // Server: records the player as the owner of the next batch and answers its index. A batch
    // whose numbers would reach 2^29 (beyond every wire form of an ID) is not dealt: the error is
    // logged and kNoBatch answered.
    UInt32 AllocateBatch(int player);
    // Server, for its own batches: makes the batch's numbers available (batch 0 without number 0).
    void AddAvailableBatch(UInt32 batchIndex);
    // Client: a batch granted by the server becomes this peer's and its numbers available. A batch
    // beyond every wire form is refused with an error.
    void FeedAvailableBatch(UInt32 batchIndex);

    // The next available number as an allocated ID, or the unassigned ID when none is left.
    NetworkViewID AllocateViewID();
    // How many batches to ask for so that available plus requested numbers reach the minimum.
    int BatchesToRequest() const;
    // The player that owns the ID: scene IDs are the server player's; -1 on a server for a batch it
    // never dealt.
    int FindOwner(const NetworkViewID& id) const;
    // Server: the batches dealt to the player so far.
    size_t CountBatchesOf(int player) const;

    UInt32 GetBatchSize() const { return m_BatchSize; }
    int GetMinimumAvailable() const { return m_MinimumAvailable; }
    void SetMinimumAvailable(int minimum) { m_MinimumAvailable = minimum; }
    // Batches requested and not yet received (counted by the network manager).
    UInt32 GetRequestedBatches() const { return m_RequestedBatches; }
    void SetRequestedBatches(UInt32 count) { m_RequestedBatches = count; }
    int GetLocalPlayer() const { return m_LocalPlayer; }
    int GetServerPlayer() const { return m_ServerPlayer; }
    // The numbers still available, as {first, count} in the order they were added.
    const std::vector<std::pair<UInt32, UInt32>>& GetAvailable() const { return m_Available; }

private:
    // Whether every number of the batch fits the wire coding of an allocated ID.
    bool IsBatchSendable(UInt32 batchIndex) const;
    void AddNumbers(UInt32 first, UInt32 count);

    std::vector<int> m_BatchOwners;
    std::vector<UInt32> m_ReceivedBatches;
    std::vector<std::pair<UInt32, UInt32>> m_Available;
    UInt32 m_BatchSize = 0;
    int m_MinimumAvailable = 0;
    UInt32 m_RequestedBatches = 0;
    int m_LocalPlayer = 0;
    int m_ServerPlayer = 0;
};
