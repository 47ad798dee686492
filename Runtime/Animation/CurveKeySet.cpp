// CurveKeySet: linear probing over a power-of-two table kept at most half full.
#include "Runtime/Animation/CurveKeySet.h"

namespace
{
CurveKey EmptyMarker()
{
    CurveKey key;
    key.hash = CurveKeySet::kEmptyHash;
    return key;
}

size_t SlotCountForRoom(size_t room)
{
    // The count stays a power of two because SlotOf masks instead of dividing. Room for 20 keys
    // needs 40 slots and gets 64.
    size_t count = 16;
    while (count < room * 2)
        count *= 2;
    return count;
}
} // namespace

CurveKeySet::CurveKeySet(size_t room) : m_Slots(SlotCountForRoom(room), EmptyMarker()) {}

// Finds the key's slot, or the one an insertion should use. The loop ends only at a match or an
// empty slot, so the table must never fill up.
size_t CurveKeySet::SlotOf(const CurveKey& key, bool& found) const
{
    const size_t mask = m_Slots.size() - 1;
    size_t slot = key.hash & mask;
    size_t firstDeleted = m_Slots.size();
    for (;;)
    {
        const CurveKey& here = m_Slots[slot];
        if (here.hash == kEmptyHash)
        {
            found = false;
            return firstDeleted != m_Slots.size() ? firstDeleted : slot;
        }
        if (here.hash == kDeletedHash)
        {
            // The first deleted slot is remembered for reuse, but probing goes on because the key
            // may lie further along.
            if (firstDeleted == m_Slots.size())
                firstDeleted = slot;
        }
        else if (here == key)
        {
            found = true;
            return slot;
        }
        slot = (slot + 1) & mask;
    }
}

CurveKey& CurveKeySet::Insert(const CurveKey& key)
{
    bool found = false;
    size_t slot = SlotOf(key, found);
    if (found)
        return m_Slots[slot];
    // m_Used counts deleted slots too, since they lengthen probes. With 16 slots and 8 used, a
    // ninth insertion rehashes at 16 if 3 keys are live, but grows to 32 if 4 are.
    if ((m_Used + 1) * 2 > m_Slots.size())
    {
        // Deleted slots are dropped by the rehash; grow only when live keys need the room.
        Rehash((m_Live + 1) * 2 > m_Slots.size() / 2 ? m_Slots.size() * 2 : m_Slots.size());
        // The rehash moved the keys, so the earlier slot is stale, as are references handed out
        // before.
        slot = SlotOf(key, found);
    }
    if (m_Slots[slot].hash == kEmptyHash)
        ++m_Used;
    CurveKey& stored = m_Slots[slot];
    stored = key;
    stored.boundIndex = (int)m_Live;
    ++m_Live;
    return stored;
}

CurveKey* CurveKeySet::Find(const CurveKey& key)
{
    bool found = false;
    const size_t slot = SlotOf(key, found);
    return found ? &m_Slots[slot] : nullptr;
}

void CurveKeySet::Erase(CurveKey& key)
{
    // Marker slots are ignored, so erasing the same slot twice does not lower m_Live twice.
    if (key.hash < 2)
        return;
    key = CurveKey();
    // Marking the slot empty would cut off keys that were probed past it. m_Used therefore stays
    // unchanged.
    key.hash = kDeletedHash;
    --m_Live;
}

void CurveKeySet::Clear()
{
    m_Slots.assign(m_Slots.size(), EmptyMarker());
    m_Live = 0;
    m_Used = 0;
}

void CurveKeySet::Rehash(size_t slotCount)
{
    std::vector<CurveKey> old;
    old.swap(m_Slots);
    m_Slots.assign(slotCount, EmptyMarker());
    m_Used = 0;
    for (const CurveKey& key : old)
    {
        if (key.hash < 2)
            continue;
        bool found = false;
        // The new table has no deleted slots, so each key lands in an empty one. The copy keeps
        // its boundIndex.
        m_Slots[SlotOf(key, found)] = key;
        ++m_Used;
    }
}
