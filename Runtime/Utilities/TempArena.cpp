// Bump allocation in a chain of blocks.
#include "Runtime/Utilities/TempArena.h"

#include <cstdint>
#include <cstring>

// Serves short-lived allocations by moving an offset through the current block, chaining a new
// block when a request does not fit. Single allocations are not freed; Release ends them all
// together and can keep the first block for reuse. The block header sits in front of its memory,
// and the arena tracks the first block for freeing and the current one for allocating.
// TemporaryAllocator builds on an arena and stores each size before its memory, which lets
// Reallocate know how much to copy.
struct TempArena::Block
{
    Block* next;
    size_t capacity;
    size_t used;
    // The block's memory follows the header.
    unsigned char* Data() { return reinterpret_cast<unsigned char*>(this + 1); }
};

namespace
{
// A fitting offset inside a block for an allocation of size with align, or SIZE_MAX when it does not fit.
size_t FitOffset(unsigned char* data, size_t used, size_t capacity, size_t size, size_t align)
{
    std::uintptr_t at = reinterpret_cast<std::uintptr_t>(data) + used;
    std::uintptr_t aligned = (at + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
    size_t offset = used + static_cast<size_t>(aligned - at);
    // Comparing with the space left, after the offset is known to be within capacity, avoids a sum
    // offset + size that could wrap.
    if (offset > capacity || size > capacity - offset)
        return SIZE_MAX;
    return offset;
}
} // namespace

TempArena::TempArena(size_t blockSize, BaseAllocator* allocator)
    : m_BlockSize(blockSize > 0 ? blockSize : 1), m_Allocator(allocator ? allocator : &GetDefaultAllocator())
{
}

TempArena::~TempArena()
{
    Release(false);
}

TempArena::Block* TempArena::NewBlock(size_t capacity)
{
    void* memory = m_Allocator->Allocate(sizeof(Block) + capacity, kDefaultMemoryAlignment);
    if (memory == nullptr)
        return nullptr;
    Block* block = static_cast<Block*>(memory);
    block->next = nullptr;
    block->capacity = capacity;
    block->used = 0;
    ++m_BlockCount;
    return block;
}

void* TempArena::Allocate(size_t size, size_t align)
{
    if (align == 0 || (align & (align - 1)) != 0)
        align = kDefaultMemoryAlignment;
    // Even an empty request takes a byte, so that it gets an address of its own.
    if (size == 0)
        size = 1;

    // Bump inside the current block; when it does not fit, chain a new block.
    if (m_Current != nullptr)
    {
        size_t offset = FitOffset(m_Current->Data(), m_Current->used, m_Current->capacity, size, align);
        if (offset != SIZE_MAX)
        {
            // Padding counts as used: with 10 bytes used and data aligned to 16, a request of 8 at
            // align 16 lands at offset 16 and adds 14.
            m_UsedBytes += offset + size - m_Current->used;
            m_Current->used = offset + size;
            return m_Current->Data() + offset;
        }
    }

    size_t capacity = m_BlockSize;
    // Alignment padding is at most align - 1 bytes, so the extra align leaves room for it. With
    // blocks of 64, a request for 100 at align 16 gets a block of 116.
    if (size + align > capacity)
        capacity = size + align;
    Block* block = NewBlock(capacity);
    if (block == nullptr)
        return nullptr;
    // Linked only after the allocation succeeded, so a failure leaves the chain as it was. Space
    // left in the previous block stays unused until Release.
    if (m_First == nullptr)
        m_First = block;
    else
        m_Current->next = block;
    m_Current = block;

    size_t offset = FitOffset(block->Data(), 0, block->capacity, size, align);
    block->used = offset + size;
    m_UsedBytes += block->used;
    return block->Data() + offset;
}

void TempArena::Release(bool keepFirstBlock)
{
    Block* block = m_First;
    if (keepFirstBlock && block != nullptr)
    {
        // The rest of the chain is detached before the first block's link is cleared; otherwise
        // the loop below could not reach it.
        block = block->next;
        m_First->next = nullptr;
        m_First->used = 0;
        m_Current = m_First;
        m_BlockCount = 1;
    }
    else
    {
        m_First = nullptr;
        m_Current = nullptr;
        m_BlockCount = 0;
    }
    while (block != nullptr)
    {
        Block* next = block->next;
        m_Allocator->Deallocate(block);
        block = next;
    }
    m_UsedBytes = 0;
}

TempArena& GetTempArena()
{
    // One arena shared by all callers. Its methods take no lock, so callers must not use it from
    // two threads at once.
    static TempArena arena(64 * 1024);
    return arena;
}

// Each temporary allocation keeps its size just in front of it, so that Reallocate can copy the contents.
void* TemporaryAllocator::Allocate(size_t size, size_t align)
{
    // The gap in front of the result is align bytes, so this minimum makes sure the stored size
    // fits in it. With an 8-byte size_t, 100 bytes at align 8 become 116 at align 16, with the
    // size in the 8 bytes before the result.
    if (align < sizeof(size_t) * 2)
        align = sizeof(size_t) * 2;
    unsigned char* base = static_cast<unsigned char*>(m_Arena.Allocate(size + align, align));
    if (base == nullptr)
        return nullptr;
    unsigned char* p = base + align;
    std::memcpy(p - sizeof(size_t), &size, sizeof(size_t));
    return p;
}

void* TemporaryAllocator::Reallocate(void* p, size_t size, size_t align)
{
    // Always moves to new memory; the old allocation stays in the arena until its release. Null p
    // acts as a plain allocation, and on failure the old contents are untouched.
    void* fresh = Allocate(size, align);
    if (p != nullptr && fresh != nullptr)
    {
        size_t oldSize;
        std::memcpy(&oldSize, static_cast<unsigned char*>(p) - sizeof(size_t), sizeof(size_t));
        // Copies the smaller size: growing from 100 to 300 copies 100, shrinking to 40 copies 40.
        std::memcpy(fresh, p, oldSize < size ? oldSize : size);
    }
    return fresh;
}
