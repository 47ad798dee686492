// The wrapped allocation functions of the heap allocation counter.
#include "bench/Support/HeapAllocationCounter.h"

#include <atomic>
#include <cstddef>

namespace
{
// Constant-initialised, so the count is ready even for allocations made before other globals are
// constructed; atomic because several threads may allocate at once.
std::atomic<long> gHeapAllocations{0};
} // namespace

long GetHeapAllocationCount()
{
    return gHeapAllocations.load();
}

extern "C"
{
// The wrappers forward to glibc's own entry points, since calling malloc from inside malloc would
// recurse without end.
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);

void* malloc(std::size_t size)
{
    ++gHeapAllocations;
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size)
{
    ++gHeapAllocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size)
{
    // One call counts once, whether the block moves or stays, and frees are not subtracted, so a
    // stretch of work is measured as the difference of two readings.
    ++gHeapAllocations;
    return __libc_realloc(p, size);
}
void* memalign(std::size_t alignment, std::size_t size)
{
    ++gHeapAllocations;
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size)
{
    ++gHeapAllocations;
    *out = __libc_memalign(alignment, size);
    return *out != nullptr ? 0 : 12;
}
void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    ++gHeapAllocations;
    return __libc_memalign(alignment, size);
}
}
