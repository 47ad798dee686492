// Fixed-size record pool with an intrusive free list.
#include "Runtime/Utilities/MemoryPool.h"

#include "Runtime/Utilities/LogAssert.h"

namespace
{
// Block header size rounded to keep every bubble aligned to kDefaultMemoryAlignment.
constexpr size_t kBlockHeaderSize = kDefaultMemoryAlignment;

// A free bubble stores the free-list link in its own bytes, so it needs at least a pointer's size,
// and a multiple of it keeps the next bubble's link aligned. With 8-byte pointers, 1 becomes 8 and
// 20 becomes 24.
size_t RoundBubbleSize(size_t size)
{
    const size_t unit = sizeof(void*);
    if (size < unit)
        size = unit;
    return (size + unit - 1) / unit * unit;
}
} // namespace

// The count per block uses the already rounded size: m_BubbleSize is declared before
// m_BubblesPerBlock and so is initialised first. Blocks of 1024 bytes with 24-byte bubbles hold
// 42, and a block size below one bubble still gives 1. The name is kept as a pointer, so its text
// must outlive the pool.
MemoryPool::MemoryPool(bool threadSafe, const char* name, size_t bubbleSize, size_t blockSize, BaseAllocator* allocator)
    : m_ThreadSafe(threadSafe), m_Name(name ? name : ""), m_BubbleSize(RoundBubbleSize(bubbleSize)),
      m_BubblesPerBlock(blockSize / m_BubbleSize > 0 ? blockSize / m_BubbleSize : 1),
      m_Allocator(allocator ? allocator : &GetDefaultAllocator())
{
}

MemoryPool::~MemoryPool()
{
    DeallocateAll();
}

void MemoryPool::AddBlock()
{
    void* memory = m_Allocator->Allocate(kBlockHeaderSize + m_BubbleSize * m_BubblesPerBlock, kDefaultMemoryAlignment);
    if (memory == nullptr)
        return;
    Block* block = static_cast<Block*>(memory);
    block->next = m_Blocks;
    m_Blocks = block;
    ++m_BlockCount;
    // Thread the new bubbles onto the free list so that they are handed out in address order.
    unsigned char* first = static_cast<unsigned char*>(memory) + kBlockHeaderSize;
    // Pushing from the last bubble down to the first leaves bubble 0 at the head.
    for (size_t i = m_BubblesPerBlock; i-- > 0;)
    {
        Bubble* bubble = reinterpret_cast<Bubble*>(first + i * m_BubbleSize);
        bubble->next = m_FreeList;
        m_FreeList = bubble;
    }
}

void* MemoryPool::AllocateLocked()
{
    if (m_FreeList == nullptr)
        AddBlock();
    // Still empty means that AddBlock got no memory; the pool is then unchanged and a later call
    // may try again.
    if (m_FreeList == nullptr)
        return nullptr;
    Bubble* bubble = m_FreeList;
    m_FreeList = bubble->next;
    ++m_AllocatedCount;
    return bubble;
}

void* MemoryPool::Allocate()
{
    if (!m_ThreadSafe)
        return AllocateLocked();
    std::lock_guard<std::mutex> lock(m_Mutex);
    return AllocateLocked();
}

void* MemoryPool::Allocate(size_t amount)
{
    if (amount > m_BubbleSize)
    {
        ErrorString(FormatString("MemoryPool '%s': allocation of %zu bytes exceeds the bubble size %zu", m_Name,
                                 amount, m_BubbleSize));
        return nullptr;
    }
    return Allocate();
}

void MemoryPool::Deallocate(void* ptr)
{
    if (ptr == nullptr)
        return;
    // Deferred, so that the mutex is taken only for a thread-safe pool but released on every path.
    std::unique_lock<std::mutex> lock(m_Mutex, std::defer_lock);
    if (m_ThreadSafe)
        lock.lock();
    Bubble* bubble = static_cast<Bubble*>(ptr);
    // The link overwrites the start of the returned record, and this bubble is the next one handed
    // out.
    bubble->next = m_FreeList;
    m_FreeList = bubble;
    --m_AllocatedCount;
}

void MemoryPool::DeallocateAll()
{
    std::unique_lock<std::mutex> lock(m_Mutex, std::defer_lock);
    if (m_ThreadSafe)
        lock.lock();
    while (m_Blocks != nullptr)
    {
        // The link lies inside the block, so it is read before the block is freed.
        Block* next = m_Blocks->next;
        m_Allocator->Deallocate(m_Blocks);
        m_Blocks = next;
    }
    // Every free bubble lay in a block that is now gone, so the list must be emptied with them.
    m_FreeList = nullptr;
    m_BlockCount = 0;
    m_AllocatedCount = 0;
}

size_t MemoryPool::GetBlockCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_BlockCount;
}

size_t MemoryPool::GetAllocatedCount() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_AllocatedCount;
}
