// NovodexAllocator: the kit's allocator over the system heap; the kit's memory is not counted by
// the engine's allocators.
#pragma once

#include "Platform/Physics/NxFoundation.h"

class NovodexAllocator : public NxUserAllocator
{
public:
    void* malloc(size_t size) override;
    void* mallocDebug(size_t size, const char* fileName, int line) override;
    void* realloc(void* memory, size_t size) override;
    void free(void* memory) override;
};
