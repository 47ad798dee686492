// Pool of fixed-size records ("bubbles") carved from larger blocks; freed bubbles are reused.
#pragma once

#include "Runtime/Utilities/Allocator.h"

#include <cstddef>
#include <mutex>

class MemoryPool
{
public:
    // bubbleSize: bytes of one record (rounded up to a multiple of the pointer size); blockSize: bytes
    // of each block taken from the allocator (at least one bubble). A thread-safe pool may be used from
    // several threads at once.
    MemoryPool(bool threadSafe, const char* name, size_t bubbleSize, size_t blockSize,
               BaseAllocator* allocator = nullptr);
    ~MemoryPool();
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // One bubble, adding a block when none is free. Null only when the memory is exhausted.
    void* Allocate();
    // The same, checking that the amount fits a bubble (larger requests log an error and give null).
    void* Allocate(size_t amount);
    // Returns a bubble of this pool; null is ignored.
    void Deallocate(void* ptr);
    // Frees every block at once; every bubble handed out becomes invalid.
    void DeallocateAll();

    const char* GetName() const { return m_Name; }
    size_t GetBubbleSize() const { return m_BubbleSize; }
    size_t GetBubblesPerBlock() const { return m_BubblesPerBlock; }
    size_t GetBlockCount() const;
    size_t GetAllocatedCount() const; // bubbles handed out and not yet returned

private:
    struct Bubble
    {
        Bubble* next;
    };
    struct Block
    {
        Block* next;
    };
    void* AllocateLocked();
    void AddBlock();

    bool m_ThreadSafe;
    const char* m_Name;
    size_t m_BubbleSize;
    size_t m_BubblesPerBlock;
    BaseAllocator* m_Allocator;
    Block* m_Blocks = nullptr;
    Bubble* m_FreeList = nullptr;
    size_t m_BlockCount = 0;
    size_t m_AllocatedCount = 0;
    mutable std::mutex m_Mutex;
};
