// One block of memory for the objects of one loading batch, freed when the last of them is gone.
#include "Runtime/Utilities/ObjectBlockAllocator.h"

#include <cstdint>
#include <cstring>

// Hands out memory by moving an offset through one block and frees that block by counting holds.
// The creator owns one hold and each live allocation another; holds for coming allocations are
// added in runs and tracked as spare. Deallocate drops one hold, Release drops the creator's
// together with the spares, and whichever brings the count to zero deletes the allocator and its
// block. Requests the block cannot serve pass to the default allocator, and Owns tells the two
// kinds apart when memory comes back.
ObjectBlockAllocator* ObjectBlockAllocator::Create(size_t capacity)
{
    capacity = ObjectBlockSlotSize(capacity);
    void* block = capacity != 0 ? GetDefaultAllocator().Allocate(capacity, kDefaultMemoryAlignment) : nullptr;
    if (block == nullptr)
        capacity = 0; // no block: every request goes to the default allocator
    ObjectBlockAllocator* allocator = NewWithAllocator<ObjectBlockAllocator>(GetDefaultAllocator(), block, capacity);
    // No allocator exists to own the block, so it is freed here.
    if (allocator == nullptr)
        GetDefaultAllocator().Deallocate(block);
    return allocator;
}

ObjectBlockAllocator::ObjectBlockAllocator(void* block, size_t capacity)
    : BaseAllocator("ObjectBlockAllocator"), m_Block(static_cast<unsigned char*>(block)), m_Capacity(capacity)
{
}

ObjectBlockAllocator::~ObjectBlockAllocator() { GetDefaultAllocator().Deallocate(m_Block); }

bool ObjectBlockAllocator::Owns(const void* p) const
{
    const unsigned char* c = static_cast<const unsigned char*>(p);
    return m_Block != nullptr && c >= m_Block && c < m_Block + m_Capacity;
}

void* ObjectBlockAllocator::Allocate(size_t size, size_t align)
{
    // The mask below works only for a power of two; other alignments go to the default allocator.
    if (!m_Released && m_Block != nullptr && align != 0 && (align & (align - 1)) == 0)
    {
        const std::uintptr_t base = reinterpret_cast<std::uintptr_t>(m_Block);
        // The address is aligned, not the offset: base 0x1000 with 16 bytes used and align 32
        // gives 0x1020, offset 32.
        const std::uintptr_t start = (base + m_Used + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
        const size_t end = static_cast<size_t>(start - base) + ObjectBlockSlotSize(size == 0 ? 1 : size);
        if (end <= m_Capacity)
        {
            m_Used = end;
            size_t spare = m_SpareHolds.load(std::memory_order_relaxed);
            // The first allocation raises the holds from 1 to 65 and leaves 63 spare, so 65 - 1 -
            // 63 = 1 is alive. The next 63 only lower the spare count.
            if (spare == 0)
            {
                const size_t kHoldRun = 64;
                m_Holds.fetch_add(kHoldRun, std::memory_order_relaxed);
                spare = kHoldRun;
            }
            m_SpareHolds.store(spare - 1, std::memory_order_relaxed);
            return reinterpret_cast<void*>(start);
        }
    }
    return GetDefaultAllocator().Allocate(size, align);
}

void* ObjectBlockAllocator::Reallocate(void* p, size_t size, size_t align)
{
    if (!Owns(p))
        return GetDefaultAllocator().Reallocate(p, size, align);
    // A block allocation cannot grow in place: it moves to the heap with what it held (as much of
    // the block as lies behind it, at most the new size).
    void* fresh = GetDefaultAllocator().Allocate(size, align);
    if (fresh == nullptr)
        return nullptr;
    const size_t available = m_Capacity - static_cast<size_t>(static_cast<unsigned char*>(p) - m_Block);
    std::memcpy(fresh, p, size < available ? size : available);
    // Must follow the copy: this may drop the last hold and free the block that p lies in.
    Deallocate(p);
    return fresh;
}

void ObjectBlockAllocator::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    if (!Owns(p))
    {
        GetDefaultAllocator().Deallocate(p);
        return;
    }
    DropHolds(1);
}

void ObjectBlockAllocator::Release()
{
    if (m_Released)
        return;
    m_Released = true;
    // Both go in one subtraction. After three allocations there are 65 holds and 61 spare, so 62
    // are dropped and 3 remain for the live objects.
    DropHolds(1 + m_SpareHolds.exchange(0, std::memory_order_relaxed));
}

void ObjectBlockAllocator::DropHolds(size_t count)
{
    // fetch_sub returns the count before the subtraction, so equality means that no hold is left.
    // The acquire-release order makes other threads' earlier work on the block visible before it
    // is destroyed. Members must not be touched after this call, as the object may be gone.
    if (m_Holds.fetch_sub(count, std::memory_order_acq_rel) == count)
        DeleteWithAllocator(GetDefaultAllocator(), this);
}
