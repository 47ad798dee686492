// One block of memory for the objects of one loading batch, freed when the last of them is gone.
#pragma once

#include "Runtime/Utilities/Allocator.h"

#include <atomic>
#include <cstddef>

// Loading a file reads many small objects at once; they come from one block sized for all of
// them instead of one heap allocation each. Every object keeps its own destruction: it hands its
// memory back through this allocator like any other, and the block (with the allocator itself)
// goes when the batch that filled it is over and every object from it is destroyed, in whatever
// order and on whatever thread that happens. Requests that no longer fit come from the default
// allocator and go back to it. The block itself is counted by the default allocator, whole.
class ObjectBlockAllocator : public BaseAllocator
{
public:
    // A new allocator with room for `capacity` bytes, held by the caller until Release.
    static ObjectBlockAllocator* Create(size_t capacity);

    // Allocation is for one thread at a time (the loader fills the block under its lock);
    // Deallocate and Release are safe from any thread.
    void* Allocate(size_t size, size_t align = kDefaultMemoryAlignment) override;
    void* Reallocate(void* p, size_t size, size_t align = kDefaultMemoryAlignment) override;
    void Deallocate(void* p) override;

    // The creator's hold ends: nothing more is allocated, and the block goes with its last object
    // (at once when none is alive). The allocator must not be used by the caller afterwards.
    void Release();

    bool Owns(const void* p) const;
    size_t GetCapacity() const { return m_Capacity; }
    size_t GetUsedBytes() const { return m_Used; }
    // Objects from the block still alive.
    size_t GetLiveBlockAllocations() const
    {
        return m_Holds.load(std::memory_order_acquire) - (m_Released ? 0 : 1) -
               m_SpareHolds.load(std::memory_order_relaxed);
    }

    // Made only through Create, destroyed only by its last hold; public for the allocation helpers.
    ObjectBlockAllocator(void* block, size_t capacity);
    ~ObjectBlockAllocator() override;

private:
    void DropHolds(size_t count);

    unsigned char* m_Block;
    size_t m_Capacity;
    size_t m_Used = 0;
    bool m_Released = false;
    // The creator's hold, one per live allocation from the block, and the spare ones.
    std::atomic<size_t> m_Holds{1};
    // Holds taken ahead, in runs, for allocations still to come, so that an allocation needs no
    // atomic add of its own; handed back by Release. Changed by the allocating thread only.
    std::atomic<size_t> m_SpareHolds{0};
};

// Rounds an object size as the block lays objects out, for sizing a block.
inline size_t ObjectBlockSlotSize(size_t size)
{
    return (size + kDefaultMemoryAlignment - 1) & ~(kDefaultMemoryAlignment - 1);
}
