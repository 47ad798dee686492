// The default heap allocator. Each block carries a small header in front of the aligned pointer with the
// start of the underlying heap block and the requested size.
#include "Runtime/Utilities/Allocator.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
struct BlockHeader
{
    void* base;
    size_t size;
    size_t align;
};

BlockHeader* HeaderOf(void* p)
{
    return static_cast<BlockHeader*>(p) - 1;
}

size_t FixAlignment(size_t align)
{
    if (align < alignof(BlockHeader))
        align = alignof(BlockHeader);
    // Round up to a power of two.
    size_t a = 1;
    while (a < align)
        a <<= 1;
    return a;
}
} // namespace

void* TalmarDefaultAllocator::Allocate(size_t size, size_t align)
{
    align = FixAlignment(align);
    size_t total = size + sizeof(BlockHeader) + align;
    if (total < size) // overflow
        return nullptr;
    void* base = std::malloc(total);
    if (base == nullptr)
        return nullptr;
    std::uintptr_t start = reinterpret_cast<std::uintptr_t>(base) + sizeof(BlockHeader);
    std::uintptr_t aligned = (start + align - 1) & ~(static_cast<std::uintptr_t>(align) - 1);
    void* p = reinterpret_cast<void*>(aligned);
    BlockHeader* header = HeaderOf(p);
    header->base = base;
    header->size = size;
    header->align = align;
    RegisterAllocation(size);
    return p;
}

void* TalmarDefaultAllocator::Reallocate(void* p, size_t size, size_t align)
{
    if (p == nullptr)
        return Allocate(size, align);
    BlockHeader* old = HeaderOf(p);
    void* fresh = Allocate(size, align);
    if (fresh == nullptr)
        return nullptr;
    std::memcpy(fresh, p, old->size < size ? old->size : size);
    Deallocate(p);
    return fresh;
}

void TalmarDefaultAllocator::Deallocate(void* p)
{
    if (p == nullptr)
        return;
    BlockHeader* header = HeaderOf(p);
    RegisterDeallocation(header->size);
    std::free(header->base);
}

BaseAllocator& GetDefaultAllocator()
{
    // Never destroyed: objects may still be freed during static destruction.
    alignas(TalmarDefaultAllocator) static unsigned char storage[sizeof(TalmarDefaultAllocator)];
    static TalmarDefaultAllocator* allocator = ::new (storage) TalmarDefaultAllocator();
    return *allocator;
}
