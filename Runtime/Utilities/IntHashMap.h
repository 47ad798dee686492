// IntHashMap: a map from 32-bit integer keys to small values, in one array of slots.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Open addressing with linear probing, at most half full. Inserting and finding touch one run of
// neighbouring slots and allocate nothing while the map has room; reserve makes that room for a
// known number of entries at once. The slot count is a power of two. Keys handed out in sequence
// (instance IDs, path IDs) come in blocks of 16 neighbours: a block keeps to one group of 16 slots,
// so a walk over such keys walks memory in order, while the blocks are spread over the table by a
// multiplicative hash (the golden ratio's), so neighbouring blocks never line up into one long run.
// A look-up, an insert and an erase each walk at most a few groups however many neighbouring keys the
// map holds (a key's home is the slot HomeSlot gives). Erasing moves the run's later entries back,
// so no removed entries are left to probe past. Iteration visits every entry once, in no particular order; inserting or
// erasing invalidates iterators and pointers into the map.
template <class V> class IntHashMap
{
public:
    typedef std::int32_t key_type;
    typedef V mapped_type;

    struct Entry
    {
        key_type first;
        V second;
    };

private:
    static const size_t kFewestSlots = 16;
    struct Slot
    {
        Entry entry;
        bool used;
    };

public:
    template <class SlotPointer, class EntryReference> class Iterator
    {
    public:
        Iterator(SlotPointer slot, SlotPointer end) : m_Slot(slot), m_End(end) { SkipUnused(); }
        EntryReference operator*() const { return m_Slot->entry; }
        auto* operator->() const { return &m_Slot->entry; }
        Iterator& operator++()
        {
            ++m_Slot;
            SkipUnused();
            return *this;
        }
        bool operator==(const Iterator& other) const { return m_Slot == other.m_Slot; }
        bool operator!=(const Iterator& other) const { return m_Slot != other.m_Slot; }

    private:
        void SkipUnused()
        {
            while (m_Slot != m_End && !m_Slot->used)
                ++m_Slot;
        }
        SlotPointer m_Slot;
        SlotPointer m_End;
        friend class IntHashMap;
    };
    typedef Iterator<Slot*, Entry&> iterator;
    typedef Iterator<const Slot*, const Entry&> const_iterator;

    // The home slot of `key` in a table of 2^(64 - shift) slots (16 or more): keys go in blocks of 16
    // neighbours, each block to a group of 16 slots picked by the top bits of the block number's
    // product with 2^64 over the golden ratio, turned within the group by the product's next 4 bits.
    static size_t HomeSlot(key_type key, unsigned shift)
    {
        if (shift >= 64)
            return 0;
        const std::uint32_t k = (std::uint32_t)key;
        const std::uint64_t product = (std::uint64_t)(k >> 4) * 0x9E3779B97F4A7C15ull;
        const size_t group = (size_t)(product >> shift) & ~(size_t)15;
        const size_t turn = (size_t)(product >> (shift - 4));
        return group | ((k + turn) & 15);
    }
    // The most neighbouring used slots in a row (round the end of the table): the longest walk a
    // look-up, insert or erase can make.
    size_t LongestRun() const
    {
        size_t longest = 0, run = 0;
        // Twice round, so that a run across the wrap is counted whole.
        for (size_t i = 0; i < 2 * m_Slots.size(); i++)
        {
            run = m_Slots[i & (m_Slots.size() - 1)].used ? run + 1 : 0;
            longest = std::max(longest, std::min(run, m_Slots.size()));
        }
        return longest;
    }

    size_t size() const { return m_Size; }
    bool empty() const { return m_Size == 0; }

    iterator begin() { return iterator(m_Slots.data(), m_Slots.data() + m_Slots.size()); }
    iterator end() { return iterator(m_Slots.data() + m_Slots.size(), m_Slots.data() + m_Slots.size()); }
    const_iterator begin() const { return const_iterator(m_Slots.data(), m_Slots.data() + m_Slots.size()); }
    const_iterator end() const
    {
        return const_iterator(m_Slots.data() + m_Slots.size(), m_Slots.data() + m_Slots.size());
    }

    // Room for `count` entries in all without growing.
    void reserve(size_t count)
    {
        if (count > Capacity())
            Rehash(SlotCountFor(count));
    }

    iterator find(key_type key)
    {
        Slot* slot = FindSlot(key);
        return slot != nullptr ? iterator(slot, m_Slots.data() + m_Slots.size()) : end();
    }
    const_iterator find(key_type key) const
    {
        const Slot* slot = const_cast<IntHashMap*>(this)->FindSlot(key);
        return slot != nullptr ? const_iterator(slot, m_Slots.data() + m_Slots.size()) : end();
    }
    size_t count(key_type key) const { return const_cast<IntHashMap*>(this)->FindSlot(key) != nullptr ? 1 : 0; }

    // The entry of `key`, made with a value-initialised V when new.
    V& operator[](key_type key) { return Insert(key).first->second; }
    // Adds (key, value) unless the key is present; the entry, and whether it was added.
    std::pair<Entry*, bool> insert(key_type key, const V& value)
    {
        std::pair<Entry*, bool> result = Insert(key);
        if (result.second)
            result.first->second = value;
        return result;
    }

    size_t erase(key_type key)
    {
        Slot* slot = FindSlot(key);
        if (slot == nullptr)
            return 0;
        EraseSlot((size_t)(slot - m_Slots.data()));
        return 1;
    }
    void erase(iterator it) { EraseSlot((size_t)(it.m_Slot - m_Slots.data())); }

    // Removes every entry; the slots stay for reuse.
    void clear()
    {
        for (Slot& slot : m_Slots)
            slot = Slot{};
        m_Size = 0;
    }

private:
    // Slots are at most half used.
    size_t Capacity() const { return m_Slots.size() / 2; }
    // The smallest slot count of the table that holds `count` entries: a power of two, 16 or more.
    static size_t SlotCountFor(size_t count)
    {
        size_t slots = kFewestSlots;
        while (slots / 2 < count)
            slots *= 2;
        return slots;
    }
    size_t Home(key_type key) const { return HomeSlot(key, m_Shift); }
    size_t Next(size_t i) const { return (i + 1) & (m_Slots.size() - 1); }
    // Steps from slot `from` forward (wrapping) to slot `to`.
    size_t Distance(size_t from, size_t to) const { return (to - from) & (m_Slots.size() - 1); }
    Slot* FindSlot(key_type key)
    {
        if (m_Size == 0)
            return nullptr;
        for (size_t i = Home(key);; i = Next(i))
        {
            Slot& slot = m_Slots[i];
            if (!slot.used)
                return nullptr;
            if (slot.entry.first == key)
                return &slot;
        }
    }
    std::pair<Entry*, bool> Insert(key_type key)
    {
        // One probe: the run from the key's home ends at the key or at the free slot it goes to.
        Slot* free = nullptr;
        if (!m_Slots.empty())
            for (size_t i = Home(key);; i = Next(i))
            {
                Slot& slot = m_Slots[i];
                if (!slot.used)
                {
                    free = &slot;
                    break;
                }
                if (slot.entry.first == key)
                    return {&slot.entry, false};
            }
        if (m_Size + 1 > Capacity())
        {
            Rehash(SlotCountFor(m_Size + 1)); // the next size up: its slot count about doubles
            free = &FreeSlotFor(key);
        }
        Slot& slot = *free;
        slot.used = true;
        slot.entry.first = key;
        slot.entry.second = V();
        m_Size++;
        return {&slot.entry, true};
    }
    Slot& FreeSlotFor(key_type key)
    {
        size_t i = Home(key);
        while (m_Slots[i].used)
            i = Next(i);
        return m_Slots[i];
    }
    void Rehash(size_t slotCount)
    {
        std::vector<Slot> old;
        old.swap(m_Slots);
        m_Slots.assign(slotCount, Slot{});
        m_Shift = 64;
        for (size_t n = slotCount; n > 1; n /= 2)
            m_Shift--;
        for (Slot& slot : old)
            if (slot.used)
            {
                Slot& target = FreeSlotFor(slot.entry.first);
                target.used = true;
                target.entry.first = slot.entry.first;
                target.entry.second = std::move(slot.entry.second);
            }
    }
    void EraseSlot(size_t hole)
    {
        // Entries after the hole move back into it when the hole lies on their probe path (between
        // their home slot and where they are), so that every entry stays reachable from its home.
        for (size_t i = Next(hole); m_Slots[i].used; i = Next(i))
        {
            if (Distance(Home(m_Slots[i].entry.first), i) >= Distance(hole, i))
            {
                m_Slots[hole] = std::move(m_Slots[i]);
                hole = i;
            }
        }
        m_Slots[hole] = Slot{};
        m_Size--;
    }

    std::vector<Slot> m_Slots; // a power of two of them, or none
    unsigned m_Shift = 64;       // 64 less the bits of a slot index
    size_t m_Size = 0;
};
