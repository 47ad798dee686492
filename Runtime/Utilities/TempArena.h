// Bump allocation of short-lived scratch memory in blocks, all released in one step.
#pragma once

#include "Runtime/Utilities/Allocator.h"

#include <cstddef>

class TempArena
{
public:
    // Blocks of blockSize bytes come from the given allocator (the default allocator when null); a
    // request larger than a block gets a block of its own.
    explicit TempArena(size_t blockSize = 64 * 1024, BaseAllocator* allocator = nullptr);
    ~TempArena();
    TempArena(const TempArena&) = delete;
    TempArena& operator=(const TempArena&) = delete;

    // Never null for a reasonable size. The memory stays valid until the next Release.
    void* Allocate(size_t size, size_t align = kDefaultMemoryAlignment);
    template <class T> T* Allocate(size_t count) { return static_cast<T*>(Allocate(sizeof(T) * count, alignof(T))); }

    // Frees every block; with keepFirstBlock the first block stays allocated and is rewound, so a
    // steady per-frame use costs no heap traffic.
    void Release(bool keepFirstBlock);

    size_t GetBlockCount() const { return m_BlockCount; }
    size_t GetBlockSize() const { return m_BlockSize; }
    // Bytes handed out since the last Release (alignment padding included).
    size_t GetUsedBytes() const { return m_UsedBytes; }

private:
    struct Block;
    Block* NewBlock(size_t capacity);

    size_t m_BlockSize;
    BaseAllocator* m_Allocator;
    Block* m_First = nullptr;
    Block* m_Current = nullptr;
    size_t m_BlockCount = 0;
    size_t m_UsedBytes = 0;
};

// The global per-frame arena. The player loop calls Release(true) on it at the end of every frame.
// Main thread only.
TempArena& GetTempArena();

// BaseAllocator face of an arena: Deallocate does nothing, the memory goes at the arena's Release.
class TemporaryAllocator : public BaseAllocator
{
public:
    explicit TemporaryAllocator(TempArena& arena, const char* name = "TemporaryAllocator")
        : BaseAllocator(name), m_Arena(arena)
    {
    }
    void* Allocate(size_t size, size_t align = kDefaultMemoryAlignment) override;
    // Fresh memory holding the old contents (the old memory stays until the arena's Release).
    void* Reallocate(void* p, size_t size, size_t align = kDefaultMemoryAlignment) override;
    void Deallocate(void*) override {}

private:
    TempArena& m_Arena;
};
