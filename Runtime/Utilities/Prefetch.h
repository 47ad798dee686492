// A hint to the memory that the bytes at address will be read soon: every 64-byte line of them is
// fetched. Only a hint: the address need not be valid, nothing is read through it.
#pragma once

#include <cstddef>

inline void PrefetchBytes(const void* address, size_t bytes)
{
    for (size_t offset = 0; offset < bytes; offset += 64)
        __builtin_prefetch(static_cast<const char*>(address) + offset);
}
