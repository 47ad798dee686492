// Pool of fixed-size records ("bubbles") carved from larger blocks; freed bubbles are reused.
#pragma once

#include "Runtime/Utilities/Allocator.h"

#include <cstddef>
#include <mutex>
#include <new>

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

// Standard-library allocator that takes single elements (the nodes of a set or a map) from one shared,
// thread-safe pool per element type, labelled "mempoolalloc", in 32768-byte blocks. Requests for more
// than one element (or for over-aligned types) go to the default allocator.
template <class T> class memory_pool
{
public:
    typedef T value_type;

    memory_pool() noexcept = default;
    template <class U> memory_pool(const memory_pool<U>&) noexcept {}

    T* allocate(size_t n)
    {
        void* p = UsesPool(n) ? SharedPool().Allocate() : GetDefaultAllocator().Allocate(n * sizeof(T), alignof(T));
        if (p == nullptr)
            throw std::bad_alloc(); // the standard containers need it; engine code never sees it
        return static_cast<T*>(p);
    }
    void deallocate(T* p, size_t n) noexcept
    {
        if (UsesPool(n))
            SharedPool().Deallocate(p);
        else
            GetDefaultAllocator().Deallocate(p);
    }

    template <class U> bool operator==(const memory_pool<U>&) const noexcept { return true; }
    template <class U> bool operator!=(const memory_pool<U>&) const noexcept { return false; }

    static bool UsesPool(size_t n) { return n == 1 && alignof(T) <= sizeof(void*); }
    static MemoryPool& SharedPool()
    {
        // Never destroyed: containers with static storage may free nodes during static destruction.
        alignas(MemoryPool) static unsigned char storage[sizeof(MemoryPool)];
        static MemoryPool* pool = ::new (storage) MemoryPool(true, "mempoolalloc", sizeof(T), 32768);
        return *pool;
    }
};
