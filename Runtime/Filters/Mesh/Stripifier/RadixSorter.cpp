// RadixSorter: four byte passes, each skipped when one bucket holds every key.
#include "Runtime/Filters/Mesh/Stripifier/RadixSorter.h"

#include <cstddef>
#include <numeric>

namespace
{
// Sorts a list of ranks and leaves the keys in place. Sort counts all four bytes in one sweep,
// returns early when the kept ranks already give ascending keys, and otherwise scatters the ranks
// byte by byte from m_Ranks into m_Next and swaps the two. Because of the swaps, GetRanks should
// be called after the last Sort.
bool IsSorted(const uint32_t* keys, const std::vector<uint32_t>& ranks, bool signedKeys)
{
    for (size_t i = 1; i < ranks.size(); ++i)
    {
        const uint32_t a = keys[ranks[i - 1]], b = keys[ranks[i]];
        if (signedKeys ? (int32_t)a > (int32_t)b : a > b)
            return false;
    }
    return true;
}
} // namespace

RadixSorter& RadixSorter::Sort(const uint32_t* keys, int count, bool signedKeys)
{
    const size_t n = count > 0 ? (size_t)count : 0;
    if (n != m_Ranks.size())
    {
        m_Ranks.resize(n);
        m_Next.resize(n);
        std::iota(m_Ranks.begin(), m_Ranks.end(), 0u);
    }
    if (n == 0)
        return *this;

    uint32_t histogram[4][256] = {};
    for (size_t i = 0; i < n; ++i)
        for (int pass = 0; pass < 4; ++pass)
            ++histogram[pass][(keys[i] >> (8 * pass)) & 0xFF];
    if (IsSorted(keys, m_Ranks, signedKeys))
        return *this;

    for (int pass = 0; pass < 4; ++pass)
    {
        const uint32_t* counts = histogram[pass];
        if (counts[(keys[0] >> (8 * pass)) & 0xFF] == n)
            continue;
        uint32_t offsets[256];
        uint32_t running = 0;
        // In the top byte, 128 to 255 mark negative keys, so those buckets get the first places:
        // -1 (top byte 255) lands before 0.
        if (signedKeys && pass == 3)
        {
            for (int b = 128; b < 256; ++b)
                offsets[b] = running, running += counts[b];
            for (int b = 0; b < 128; ++b)
                offsets[b] = running, running += counts[b];
        }
        else
            for (int b = 0; b < 256; ++b)
                offsets[b] = running, running += counts[b];
        // Walking the ranks in their current order keeps equal bytes in that order, which the
        // later passes and chained calls rely on.
        for (uint32_t rank : m_Ranks)
            m_Next[offsets[(keys[rank] >> (8 * pass)) & 0xFF]++] = rank;
        m_Ranks.swap(m_Next);
    }
    return *this;
}
