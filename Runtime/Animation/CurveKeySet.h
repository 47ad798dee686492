// CurveKeySet: the open-addressing hash set of the curve keys of one animation. A key inserted for
// the first time gets the next bound index; keys can be erased (their slot marked deleted) while
// the set is walked in slot order.
#pragma once

#include "Runtime/Animation/CurveKey.h"

#include <cstddef>
#include <vector>

class CurveKeySet
{
public:
    // Room for `room` keys before the table grows.
    explicit CurveKeySet(size_t room = 1024);

    // The stored key equal to `key`: an existing one, or a copy of `key` given the next bound index
    // (the live size before the insertion: 0, 1, 2 ... while nothing is erased).
    CurveKey& Insert(const CurveKey& key);
    // The stored key equal to `key`, or null.
    CurveKey* Find(const CurveKey& key);
    // Marks the key's slot deleted; `key` must be a key stored in this set.
    void Erase(CurveKey& key);
    void Clear();

    // Inserted keys minus erased ones.
    size_t size() const { return m_Live; }
    bool empty() const { return m_Live == 0; }

    // Walks the live keys in slot order; erasing the current key keeps the walk valid.
    class iterator
    {
    public:
        iterator(CurveKey* slot, CurveKey* end) : m_Slot(slot), m_End(end) { Skip(); }
        CurveKey& operator*() const { return *m_Slot; }
        CurveKey* operator->() const { return m_Slot; }
        iterator& operator++()
        {
            ++m_Slot;
            Skip();
            return *this;
        }
        bool operator!=(const iterator& other) const { return m_Slot != other.m_Slot; }
        bool operator==(const iterator& other) const { return m_Slot == other.m_Slot; }

    private:
        void Skip()
        {
            while (m_Slot != m_End && m_Slot->hash < 2)
                ++m_Slot;
        }
        CurveKey* m_Slot;
        CurveKey* m_End;
    };
    iterator begin() { return iterator(m_Slots.data(), m_Slots.data() + m_Slots.size()); }
    iterator end() { return iterator(m_Slots.data() + m_Slots.size(), m_Slots.data() + m_Slots.size()); }

    // Marker hashes: 0 an empty slot, 1 a deleted one (real keys never hash below 2).
    static const std::uint32_t kEmptyHash = 0;
    static const std::uint32_t kDeletedHash = 1;

private:
    size_t SlotOf(const CurveKey& key, bool& found) const;
    void Rehash(size_t slotCount);

    std::vector<CurveKey> m_Slots; // a power of two
    size_t m_Live = 0;
    size_t m_Used = 0; // live and deleted slots
};
