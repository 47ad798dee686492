// Growable array (data pointer, size, capacity) over an engine allocator. A negative stored capacity
// marks a borrowed buffer that the array neither grows in place nor frees.
#pragma once

#include "Runtime/Utilities/Allocator.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>
#include <utility>

// Keeps m_Size live elements at the front of one contiguous block and treats the slots behind them
// as raw memory, so adding constructs in place and removing runs destructors. Appends and inserts
// make room through grow, which at least doubles, while reserve, assign and the resizes ask for
// the exact count; both ways end in reallocate, which moves the elements and leaves earlier
// pointers, references and iterators invalid. A borrowed buffer is left for owned storage as soon
// as elements are added. Indexing is unchecked, and front, back and pop_back need a non-empty
// array.
template <class T> class dynamic_array
{
public:
    typedef T value_type;
    typedef T* iterator;
    typedef const T* const_iterator;
    typedef size_t size_type;

    dynamic_array() : m_Allocator(&GetDefaultAllocator()) {}
    explicit dynamic_array(BaseAllocator& allocator) : m_Allocator(&allocator) {}
    explicit dynamic_array(size_t count, const T& value = T()) : m_Allocator(&GetDefaultAllocator())
    {
        resize_initialized(count, value);
    }
    dynamic_array(std::initializer_list<T> values) : m_Allocator(&GetDefaultAllocator())
    {
        reserve(values.size());
        for (const T& v : values)
            push_back(v);
    }
    // The copy shares the source's allocator, whereas copy assignment keeps the target's own.
    dynamic_array(const dynamic_array& other) : m_Allocator(other.m_Allocator) { assign(other.begin(), other.end()); }
    // Swapping with the still empty new array leaves the source empty but usable, with its
    // allocator.
    dynamic_array(dynamic_array&& other) noexcept : m_Allocator(other.m_Allocator) { swap(other); }
    ~dynamic_array()
    {
        clear();
        free_storage();
    }

    dynamic_array& operator=(const dynamic_array& other)
    {
        if (this != &other)
            assign(other.begin(), other.end());
        return *this;
    }
    dynamic_array& operator=(dynamic_array&& other) noexcept
    {
        if (this != &other)
        {
            // tmp takes the source's storage and, after the swap, holds this array's old elements,
            // which its destructor releases through the old allocator. This array therefore ends
            // up with the source's allocator.
            dynamic_array tmp(std::move(other));
            swap(tmp);
        }
        return *this;
    }

    // Uses the given memory as the array's storage, size end - begin, without taking ownership; the array
    // copies into its own storage when it has to grow.
    void assign_external(T* begin, T* end)
    {
        clear();
        free_storage();
        m_Data = begin;
        m_Size = static_cast<size_t>(end - begin);
        // The negated size makes owns_data false. An empty range stores 0, which counts as owned
        // with no room, so the next append allocates.
        m_Capacity = -static_cast<std::ptrdiff_t>(m_Size);
    }
    bool owns_data() const { return m_Capacity >= 0; }

    // The range must lie outside this array, because clear destroys the old elements before any
    // are copied. It is walked twice, once to count and once to copy, so single-pass iterators do
    // not fit.
    template <class It> void assign(It first, It last)
    {
        clear();
        reserve(static_cast<size_t>(std::distance(first, last)));
        for (; first != last; ++first)
            ::new (m_Data + m_Size++) T(*first);
    }

    size_t size() const { return m_Size; }
    size_t capacity() const { return static_cast<size_t>(m_Capacity < 0 ? -m_Capacity : m_Capacity); }
    bool empty() const { return m_Size == 0; }
    T* data() { return m_Data; }
    const T* data() const { return m_Data; }
    iterator begin() { return m_Data; }
    iterator end() { return m_Data + m_Size; }
    const_iterator begin() const { return m_Data; }
    const_iterator end() const { return m_Data + m_Size; }
    T& operator[](size_t i) { return m_Data[i]; }
    const T& operator[](size_t i) const { return m_Data[i]; }
    T& front() { return m_Data[0]; }
    const T& front() const { return m_Data[0]; }
    T& back() { return m_Data[m_Size - 1]; }
    const T& back() const { return m_Data[m_Size - 1]; }
    BaseAllocator& get_allocator() const { return *m_Allocator; }

    void reserve(size_t count)
    {
        // A borrowed buffer may have shrunk below its capacity; the second test still moves to
        // owned storage rather than build new elements in the borrowed memory.
        if (count > capacity() || (!owns_data() && count > m_Size))
            reallocate(count);
    }

    void push_back(const T& value)
    {
        // The ownership test forces a move out of a borrowed buffer even when pop_back has left
        // spare slots in it.
        if (m_Size == capacity() || !owns_data())
        {
            T copy(value); // value may live inside this array
            grow(m_Size + 1);
            ::new (m_Data + m_Size) T(std::move(copy));
        }
        else
            ::new (m_Data + m_Size) T(value);
        ++m_Size;
    }
    void push_back(T&& value) { emplace_back(std::move(value)); }
    template <class... Args> T& emplace_back(Args&&... args)
    {
        if (m_Size == capacity() || !owns_data())
        {
            // Built before growing, since the arguments may refer to elements that reallocate is
            // about to move and destroy.
            T made(std::forward<Args>(args)...);
            grow(m_Size + 1);
            ::new (m_Data + m_Size) T(std::move(made));
        }
        else
            ::new (m_Data + m_Size) T(std::forward<Args>(args)...);
        return m_Data[m_Size++];
    }
    void pop_back()
    {
        --m_Size;
        m_Data[m_Size].~T();
    }

    // Inserts before position; returns the position of the first inserted element.
    iterator insert(iterator position, const T& value) { return insert(position, 1, value); }
    iterator insert(iterator position, size_t count, const T& value)
    {
        // Kept as an index because grow may replace the block that position points into.
        size_t index = static_cast<size_t>(position - m_Data);
        if (count == 0)
            return m_Data + index;
        // Copied first: value may be an element of this array, which growing or shifting would
        // move away.
        T copy(value);
        if (m_Size + count > capacity() || !owns_data())
            grow(m_Size + count);
        // Leaves count raw slots at index, which is why the loop constructs instead of assigning.
        // m_Size must keep its old value until then, as shift_right uses it to find the tail.
        shift_right(index, count);
        for (size_t i = 0; i < count; ++i)
            ::new (m_Data + index + i) T(copy);
        m_Size += count;
        return m_Data + index;
    }
    template <class It> iterator insert(iterator position, It first, It last)
    {
        size_t index = static_cast<size_t>(position - m_Data);
        size_t count = static_cast<size_t>(std::distance(first, last));
        if (count == 0)
            return m_Data + index;
        dynamic_array copy(*m_Allocator); // the range may come from this array
        copy.assign(first, last);
        if (m_Size + count > capacity() || !owns_data())
            grow(m_Size + count);
        shift_right(index, count);
        for (size_t i = 0; i < count; ++i)
            ::new (m_Data + index + i) T(std::move(copy.m_Data[i]));
        m_Size += count;
        return m_Data + index;
    }

    // Removes elements keeping the order of the rest; returns the position after the removed ones.
    iterator erase(iterator position) { return erase(position, position + 1); }
    iterator erase(iterator first, iterator last)
    {
        size_t index = static_cast<size_t>(first - m_Data);
        size_t count = static_cast<size_t>(last - first);
        if (count == 0)
            return first;
        // Assigns the tail down over the removed elements, then destroys the leftover slots at the
        // end. Erasing [1, 3) of six moves elements 3 to 5 into 1 to 3, destroys slots 4 and 5 and
        // leaves size 4.
        std::move(m_Data + index + count, m_Data + m_Size, m_Data + index);
        for (size_t i = m_Size - count; i < m_Size; ++i)
            m_Data[i].~T();
        m_Size -= count;
        return m_Data + index;
    }

    void resize_initialized(size_t count, const T& value = T())
    {
        if (count > m_Size)
        {
            // Protects against value being an element of this array, since reserve may move it.
            T copy(value);
            reserve(count);
            for (size_t i = m_Size; i < count; ++i)
                ::new (m_Data + i) T(copy);
        }
        else
            destroy_tail(count);
        m_Size = count;
    }
    // For trivial element types: grows without initialising the new elements.
    void resize_uninitialized(size_t count)
    {
        static_assert(std::is_trivially_copyable_v<T>, "resize_uninitialized needs a trivial element type");
        // Shrinking needs no destructor calls because trivially copyable types have trivial
        // destructors. New elements hold indeterminate values until written.
        reserve(count);
        m_Size = count;
    }
    void resize(size_t count) { resize_initialized(count); }

    void clear() { destroy_tail(0); }

    void swap(dynamic_array& other) noexcept
    {
        std::swap(m_Data, other.m_Data);
        std::swap(m_Size, other.m_Size);
        std::swap(m_Capacity, other.m_Capacity);
        // The allocator travels with the block, so each block goes back to the allocator it came
        // from.
        std::swap(m_Allocator, other.m_Allocator);
    }

private:
    void grow(size_t needed)
    {
        // Doubling keeps repeated appends cheap on average. An empty array asked for 1 gets 4, a
        // full one of 4 asked for 5 gets 8, and one of 4 asked for 20 gets 20.
        size_t target = capacity() * 2;
        if (target < needed)
            target = needed;
        if (target < 4)
            target = 4;
        reallocate(target);
    }
    // Requires count to be at least m_Size. Elements are moved one by one and the originals
    // destroyed, also in a borrowed buffer, whose memory itself is not freed. The positive
    // capacity stored at the end marks the new block as owned.
    void reallocate(size_t count)
    {
        T* fresh = static_cast<T*>(m_Allocator->Allocate(sizeof(T) * count, alignof(T) > kDefaultMemoryAlignment ? alignof(T) : kDefaultMemoryAlignment));
        for (size_t i = 0; i < m_Size; ++i)
        {
            ::new (fresh + i) T(std::move(m_Data[i]));
            m_Data[i].~T();
        }
        free_storage();
        m_Data = fresh;
        m_Capacity = static_cast<std::ptrdiff_t>(count);
    }
    void shift_right(size_t index, size_t count)
    {
        // Runs from the last element down, so each target slot is either past the old end or
        // already vacated. With size 5, index 2 and count 2, elements 4, 3, 2 go to 6, 5, 4.
        // Comparing before the decrement lets the loop end correctly at index 0.
        for (size_t i = m_Size; i-- > index;)
        {
            ::new (m_Data + i + count) T(std::move(m_Data[i]));
            m_Data[i].~T();
        }
    }
    void destroy_tail(size_t from)
    {
        for (size_t i = from; i < m_Size; ++i)
            m_Data[i].~T();
        // A from at or beyond the size changes nothing, so clearing an empty array is harmless.
        if (from < m_Size)
            m_Size = from;
    }
    // Leaves m_Size alone, since reallocate still needs it; other callers destroy the elements
    // with clear first.
    void free_storage()
    {
        if (m_Capacity > 0)
            m_Allocator->Deallocate(m_Data);
        m_Data = nullptr;
        m_Capacity = 0;
    }

    T* m_Data = nullptr;
    size_t m_Size = 0;
    // Positive for an owned block, zero when there is nothing to free, negative for borrowed
    // memory; the magnitude is the number of slots.
    std::ptrdiff_t m_Capacity = 0;
    // Set by every constructor and not owned; it must outlive any block the array took from it.
    BaseAllocator* m_Allocator;
};
