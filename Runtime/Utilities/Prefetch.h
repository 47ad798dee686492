// A hint to the memory that the bytes at address will be read soon: every 64-byte line they touch
// is fetched (the first and the last line too when the bytes do not start on a line). Only a hint:
// the address need not be valid, nothing is read through it.
#pragma once

#include <cstddef>
#include <cstdint>

inline void PrefetchBytes(const void* address, size_t bytes)
{
    // Stepped as a pointer: the compiler keeps the hints of a loop over an address, not over an
    // integer made into one.
    const char* first = static_cast<const char*>(address);
    const char* end = first + bytes;
    for (const char* line = first - (reinterpret_cast<uintptr_t>(first) & 63u); line < end; line += 64)
        __builtin_prefetch(line);
}
