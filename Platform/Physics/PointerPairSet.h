// PointerPairSet: a set of pointer pairs in one array (open addressing, linear probing). The scene
// finds its trigger overlaps afresh in every step and keeps two such sets; a set of nodes would
// allocate and free one node for every overlap of every step.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class PointerPairSet
{
public:
    typedef std::pair<const void*, const void*> Key;

    // True when the key was not in the set (and is now).
    bool insert(const Key& key)
    {
        if ((m_Count + 1) * 2 > m_Keys.size())
            Grow();
        size_t slot = SlotOf(key);
        while (m_Used[slot])
        {
            if (m_Keys[slot] == key)
                return false;
            slot = (slot + 1) & (m_Keys.size() - 1);
        }
        m_Used[slot] = 1;
        m_Keys[slot] = key;
        ++m_Count;
        return true;
    }

    bool contains(const Key& key) const
    {
        if (m_Count == 0)
            return false;
        for (size_t slot = SlotOf(key); m_Used[slot]; slot = (slot + 1) & (m_Keys.size() - 1))
            if (m_Keys[slot] == key)
                return true;
        return false;
    }

    size_t size() const { return m_Count; }
    bool empty() const { return m_Count == 0; }

    // Empties the set and keeps its room for the next step.
    void clear()
    {
        if (m_Count == 0)
            return;
        m_Used.assign(m_Used.size(), 0);
        m_Count = 0;
    }

    // Removes every key the predicate holds for (rare: a shape leaving the scene), by building the
    // set again from the keys that stay.
    template <class Predicate> void erase_if(Predicate predicate)
    {
        const std::vector<Key> kept = KeysWhere([&predicate](const Key& key) { return !predicate(key); });
        if (kept.size() == m_Count)
            return;
        clear();
        for (const Key& key : kept)
            insert(key);
    }

    void swap(PointerPairSet& other)
    {
        m_Keys.swap(other.m_Keys);
        m_Used.swap(other.m_Used);
        std::swap(m_Count, other.m_Count);
    }

private:
    size_t SlotOf(const Key& key) const
    {
        // Both addresses mixed, so that the pairs of one shape spread over the table.
        uint64_t h = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key.first)) * 0x9E3779B97F4A7C15ull ^
                     static_cast<uint64_t>(reinterpret_cast<uintptr_t>(key.second)) * 0xC2B2AE3D27D4EB4Full;
        h ^= h >> 29;
        return static_cast<size_t>(h) & (m_Keys.size() - 1);
    }

    // The keys in the set that the filter holds for, in slot order.
    template <class Filter> std::vector<Key> KeysWhere(Filter filter) const
    {
        std::vector<Key> keys;
        keys.reserve(m_Count);
        for (size_t slot = 0; slot < m_Keys.size(); ++slot)
            if (m_Used[slot] && filter(m_Keys[slot]))
                keys.push_back(m_Keys[slot]);
        return keys;
    }

    // Twice the room (at least 64 slots); the set stays at most half full.
    void Grow()
    {
        const std::vector<Key> keys = KeysWhere([](const Key&) { return true; });
        const size_t room = m_Keys.empty() ? 64 : m_Keys.size() * 2;
        m_Keys.assign(room, Key());
        m_Used.assign(room, 0);
        m_Count = 0;
        for (const Key& key : keys)
            insert(key);
    }

    std::vector<Key> m_Keys;
    std::vector<uint8_t> m_Used;
    size_t m_Count = 0;
};
