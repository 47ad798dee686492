// RadixSorter: a least-significant-byte radix sort of 32-bit keys that answers a rank permutation.
// The ranks survive from call to call over the same count, so chained calls sort stably by several
// keys (the last call's key the most significant).
#pragma once

#include <cstdint>
#include <vector>

class RadixSorter
{
public:
    // Sorts starting from the order the previous call over the same count left (the identity for a
    // new count); signed keys put the negative ones first.
    RadixSorter& Sort(const uint32_t* keys, int count, bool signedKeys);
    const uint32_t* GetRanks() const { return m_Ranks.data(); }

private:
    std::vector<uint32_t> m_Ranks;
    std::vector<uint32_t> m_Next;
};
