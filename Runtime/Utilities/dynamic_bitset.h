// Growable bit set stored in 32-bit words: bit n lives in word n >> 5 at position n & 31.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Tests bit n of a word array. No range check: the caller keeps n inside the set.
inline bool BitSetTest(const std::uint32_t* words, size_t n)
{
    return (words[n >> 5] >> (n & 31)) & 1u;
}

inline void BitSetAssign(std::uint32_t* words, size_t n, bool value)
{
    std::uint32_t mask = 1u << (n & 31);
    if (value)
        words[n >> 5] |= mask;
    else
        words[n >> 5] &= ~mask;
}

class dynamic_bitset
{
public:
    dynamic_bitset() = default;
    explicit dynamic_bitset(size_t bitCount) { Init(bitCount); }

    // bitCount bits, all cleared.
    void Init(size_t bitCount)
    {
        m_Words.assign(WordCount(bitCount), 0u);
        m_BitCount = bitCount;
    }
    // Keeps the first bits; new bits take the fill value.
    void Resize(size_t bitCount, bool fill = false)
    {
        size_t old = m_BitCount;
        m_Words.resize(WordCount(bitCount), fill ? ~0u : 0u);
        m_BitCount = bitCount;
        // The old last word's unused bits are kept clear, so only they need the fill.
        for (size_t n = old; n < bitCount && (n & 31) != 0; ++n)
            BitSetAssign(m_Words.data(), n, fill);
        ClearUnusedBits();
    }

    void Assign(size_t n, bool value) { BitSetAssign(m_Words.data(), n, value); }
    void Set(size_t n) { Assign(n, true); }
    void Reset(size_t n) { Assign(n, false); }
    bool Test(size_t n) const { return BitSetTest(m_Words.data(), n); }
    bool operator[](size_t n) const { return Test(n); }

    void SetAll(bool value)
    {
        for (std::uint32_t& w : m_Words)
            w = value ? ~0u : 0u;
        ClearUnusedBits();
    }
    size_t Count() const
    {
        size_t count = 0;
        for (std::uint32_t w : m_Words)
            count += static_cast<size_t>(__builtin_popcount(w));
        return count;
    }

    size_t Size() const { return m_BitCount; }
    size_t size() const { return m_BitCount; }
    const std::uint32_t* GetWords() const { return m_Words.data(); }
    std::uint32_t* GetWords() { return m_Words.data(); }
    size_t GetWordCount() const { return m_Words.size(); }

private:
    static size_t WordCount(size_t bits) { return (bits + 31) >> 5; }
    void ClearUnusedBits()
    {
        if ((m_BitCount & 31) != 0 && !m_Words.empty())
            m_Words.back() &= (1u << (m_BitCount & 31)) - 1u;
    }

    std::vector<std::uint32_t> m_Words;
    size_t m_BitCount = 0;
};
