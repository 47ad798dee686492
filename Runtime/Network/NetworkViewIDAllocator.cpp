// NetworkViewIDAllocator: dealing batches, handing out numbers and finding owners.
#include "Runtime/Network/NetworkViewIDAllocator.h"

#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cstdint>

// Deals view ID numbers out in batches of equal size and works out from a number alone who owns
// it. Batch b covers the numbers from b * size up to (b + 1) * size - 1, so a division leads from
// an ID back to its batch. On the dealing side AllocateBatch records the owner and
// AddAvailableBatch opens the numbers for local use; on the receiving side FeedAvailableBatch does
// both. AllocateViewID then consumes the available ranges from the front. Clear discards all of
// this, and must come before any batch is dealt under a new size.
NetworkViewIDAllocator::NetworkViewIDAllocator()
{
    Clear(50, 100, 0, -1);
}

void NetworkViewIDAllocator::Clear(UInt32 batchSize, int minimumAvailable, int serverPlayer, int localPlayer)
{
    m_BatchOwners.clear();
    m_ReceivedBatches.clear();
    m_Available.clear();
    m_RequestedBatches = 0;
    m_BatchSize = batchSize;
    m_MinimumAvailable = minimumAvailable;
    m_ServerPlayer = serverPlayer;
    m_LocalPlayer = localPlayer;
}

bool NetworkViewIDAllocator::IsBatchSendable(UInt32 batchIndex) const
{
    // The product is taken in 64 bits so that it cannot wrap. With size 50, batch 10737417 ends at
    // 536870900 and passes; the next would end at 536870950, beyond 2^29.
    return ((std::uint64_t)batchIndex + 1) * m_BatchSize <= NetworkViewID::kAllocatedLimit;
}

void NetworkViewIDAllocator::AddNumbers(UInt32 first, UInt32 count)
{
    // Empty ranges must stay out of the list: AllocateViewID takes a number before it decrements
    // the count, which would wrap from 0. Batch 0 of size 1 is such a case.
    if (count > 0)
        m_Available.emplace_back(first, count);
}

UInt32 NetworkViewIDAllocator::AllocateBatch(int player)
{
    // The index is the position in m_BatchOwners, which FindOwner relies on, so entries may only
    // be appended.
    const UInt32 index = (UInt32)m_BatchOwners.size();
    if (!IsBatchSendable(index))
    {
        ErrorString(FormatString("No view ID batch can be dealt to player %d: batch %u of size %u would hold numbers "
                                 "that no view ID can carry",
                                 player, index, m_BatchSize));
        return kNoBatch;
    }
    m_BatchOwners.push_back(player);
    return index;
}

void NetworkViewIDAllocator::AddAvailableBatch(UInt32 batchIndex)
{
    if (!IsBatchSendable(batchIndex))
    {
        ErrorString(FormatString("View ID batch %u of size %u is refused: it holds numbers that no view ID can carry",
                                 batchIndex, m_BatchSize));
        return;
    }
    // Number 0 is the unassigned ID. With size 50, batch 0 yields 1 to 49 and batch 1 yields 50 to
    // 99.
    if (batchIndex == 0)
        AddNumbers(1, m_BatchSize > 0 ? m_BatchSize - 1 : 0);
    else
        AddNumbers(batchIndex * m_BatchSize, m_BatchSize);
}

void NetworkViewIDAllocator::FeedAvailableBatch(UInt32 batchIndex)
{
    if (!IsBatchSendable(batchIndex))
    {
        ErrorString(FormatString("View ID batch %u of size %u is refused: it holds numbers that no view ID can carry",
                                 batchIndex, m_BatchSize));
        return;
    }
    m_ReceivedBatches.push_back(batchIndex);
    AddNumbers(batchIndex * m_BatchSize, m_BatchSize);
}

NetworkViewID NetworkViewIDAllocator::AllocateViewID()
{
    if (m_Available.empty())
        return NetworkViewID::GetUnassigned();
    std::pair<UInt32, UInt32>& first = m_Available.front();
    const NetworkViewID id = NetworkViewID::AllocatedID(first.first);
    ++first.first;
    // The erase invalidates the reference, but the ID was already built as a copy.
    if (--first.second == 0)
        m_Available.erase(m_Available.begin());
    return id;
}

int NetworkViewIDAllocator::BatchesToRequest() const
{
    if (m_BatchSize == 0)
        return 0;
    // Batches on their way count in full, so asking again before they arrive does not request them
    // twice.
    std::int64_t total = (std::int64_t)m_RequestedBatches * m_BatchSize;
    for (const std::pair<UInt32, UInt32>& range : m_Available)
        total += range.second;
    if (total >= m_MinimumAvailable)
        return 0;
    // Rounds up. With minimum 100, size 50 and 30 numbers left, 70 are missing: 69 / 50 + 1 gives
    // 2 batches.
    return (int)((m_MinimumAvailable - total - 1) / (std::int64_t)m_BatchSize + 1);
}

int NetworkViewIDAllocator::FindOwner(const NetworkViewID& id) const
{
    if (id.IsSceneID())
        return m_ServerPlayer;
    const bool isServer = m_ReceivedBatches.empty();
    if (m_BatchSize == 0)
        return isServer ? -1 : m_ServerPlayer;
    const UInt32 batch = id.GetIndex() / m_BatchSize;
    if (isServer)
        return batch < m_BatchOwners.size() ? m_BatchOwners[batch] : -1;
    // A receiving peer knows only its own batches, so any other number is put down to the server
    // player, even if another client holds it.
    return std::find(m_ReceivedBatches.begin(), m_ReceivedBatches.end(), batch) != m_ReceivedBatches.end() ? m_LocalPlayer
                                                                                                           : m_ServerPlayer;
}

size_t NetworkViewIDAllocator::CountBatchesOf(int player) const
{
    // Counts batches dealt, whether or not their numbers are used up.
    return static_cast<size_t>(std::count(m_BatchOwners.begin(), m_BatchOwners.end(), player));
}
