// Allocator objects: the interface every engine allocation goes through, and the default heap allocator.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>
#include <utility>

inline constexpr size_t kDefaultMemoryAlignment = 16;

class BaseAllocator
{
public:
    explicit BaseAllocator(const char* name) : m_Name(name) {}
    virtual ~BaseAllocator() = default;
    BaseAllocator(const BaseAllocator&) = delete;
    BaseAllocator& operator=(const BaseAllocator&) = delete;

    // align must be a power of two. Allocate answers null only when the memory is exhausted.
    virtual void* Allocate(size_t size, size_t align = kDefaultMemoryAlignment) = 0;
    // Like realloc: null pointer allocates; keeps the old block when the new one cannot be had.
    virtual void* Reallocate(void* p, size_t size, size_t align = kDefaultMemoryAlignment) = 0;
    // Null is ignored.
    virtual void Deallocate(void* p) = 0;

    const char* GetName() const { return m_Name; }
    // Bytes requested and not yet freed, and the number of live allocations.
    size_t GetAllocatedMemorySize() const { return m_AllocatedBytes.load(std::memory_order_relaxed); }
    size_t GetNumberOfAllocations() const { return m_AllocationCount.load(std::memory_order_relaxed); }

protected:
    void RegisterAllocation(size_t size)
    {
        m_AllocatedBytes.fetch_add(size, std::memory_order_relaxed);
        m_AllocationCount.fetch_add(1, std::memory_order_relaxed);
    }
    void RegisterDeallocation(size_t size)
    {
        m_AllocatedBytes.fetch_sub(size, std::memory_order_relaxed);
        m_AllocationCount.fetch_sub(1, std::memory_order_relaxed);
    }

private:
    const char* m_Name;
    std::atomic<size_t> m_AllocatedBytes{0};
    std::atomic<size_t> m_AllocationCount{0};
};

// The system heap. Thread-safe. Default allocator of every engine object and array.
class TalmarDefaultAllocator : public BaseAllocator
{
public:
    explicit TalmarDefaultAllocator(const char* name = "TalmarDefaultAllocator") : BaseAllocator(name) {}
    void* Allocate(size_t size, size_t align = kDefaultMemoryAlignment) override;
    void* Reallocate(void* p, size_t size, size_t align = kDefaultMemoryAlignment) override;
    void Deallocate(void* p) override;
};

// The one process-wide default allocator (a TalmarDefaultAllocator).
BaseAllocator& GetDefaultAllocator();

// Construction and destruction through an allocator (the engine's replacement for new/delete).
template <class T, class... Args> T* NewWithAllocator(BaseAllocator& allocator, Args&&... args)
{
    void* memory = allocator.Allocate(sizeof(T), alignof(T) > kDefaultMemoryAlignment ? alignof(T) : kDefaultMemoryAlignment);
    if (memory == nullptr)
        return nullptr;
    return ::new (memory) T(std::forward<Args>(args)...);
}

template <class T> void DeleteWithAllocator(BaseAllocator& allocator, T* object)
{
    if (object == nullptr)
        return;
    object->~T();
    allocator.Deallocate(const_cast<void*>(static_cast<const void*>(object)));
}
