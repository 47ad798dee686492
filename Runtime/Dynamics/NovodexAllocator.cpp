// NovodexAllocator: the kit's allocator over the system heap.
#include "Runtime/Dynamics/NovodexAllocator.h"

#include <cstdlib>

// Hands each request straight to the C heap, so blocks from either allocation call can be resized
// or freed here; mallocDebug ignores its extra arguments.
void* NovodexAllocator::malloc(size_t size)
{
    return std::malloc(size);
}

void* NovodexAllocator::mallocDebug(size_t size, const char*, int)
{
    return std::malloc(size);
}

void* NovodexAllocator::realloc(void* memory, size_t size)
{
    return std::realloc(memory, size);
}

void NovodexAllocator::free(void* memory)
{
    std::free(memory);
}
