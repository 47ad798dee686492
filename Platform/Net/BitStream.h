// The networking kit's bit stream: bits fill each byte from its most significant bit, whole numbers
// travel big-endian at any bit position, and n-bit fields are taken right-aligned from memory.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <vector>

class BitStream
{
public:
    // An empty stream that grows as it is written.
    BitStream() = default;
    // A stream over received bytes, read from its first bit. Without copyData the stream only
    // wraps the bytes, which must outlive it; the first write then takes a copy of them.
    BitStream(const std::uint8_t* data, size_t byteCount, bool copyData);
    BitStream(const BitStream& other);
    BitStream& operator=(const BitStream& other);

    // ---- Writing (at the write offset, which is the number of bits used). ----
    void Write0();
    void Write1();
    void Write(bool value) { value ? Write1() : Write0(); }
    // bitCount bits from input. Every full byte goes out whole, most significant bit first; the last
    // bitCount % 8 bits are, right-aligned, the low bits of the next byte, else its high bits.
    void WriteBits(const std::uint8_t* input, size_t bitCount, bool rightAligned = true);
    // Bytes at the current bit position (unaligned when the stream is not at a byte boundary).
    void Write(const char* bytes, size_t byteCount) { WriteBits(reinterpret_cast<const std::uint8_t*>(bytes), byteCount * 8); }
    // A whole number or float, big-endian.
    template <class T> void Write(T value)
    {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "whole numbers and floats only");
        std::uint8_t bytes[sizeof(T)];
        ToBigEndian(value, bytes);
        WriteBits(bytes, sizeof(T) * 8);
    }
    // Copies bitCount bits from source's read offset on (advancing it) to the end of this stream,
    // at any alignment of either. False, and nothing copied, when source holds fewer unread bits.
    bool Write(BitStream& source, size_t bitCount);

    // ---- Reading (at the read offset). Every read fails, consuming nothing, when fewer bits are
    // left than it needs. ----
    bool Read(bool& value);
    bool ReadBit() { bool v = false; return Read(v) && v; }
    // The inverse of WriteBits: output receives (bitCount + 7) / 8 bytes.
    bool ReadBits(std::uint8_t* output, size_t bitCount, bool rightAligned = true);
    bool Read(char* bytes, size_t byteCount) { return ReadBits(reinterpret_cast<std::uint8_t*>(bytes), byteCount * 8); }
    template <class T> bool Read(T& value)
    {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "whole numbers and floats only");
        std::uint8_t bytes[sizeof(T)];
        if (!ReadBits(bytes, sizeof(T) * 8))
            return false;
        value = FromBigEndian<T>(bytes);
        return true;
    }

    // ---- Offsets. ----
    size_t GetNumberOfBitsUsed() const { return m_BitsUsed; }
    size_t GetNumberOfBytesUsed() const { return (m_BitsUsed + 7) / 8; }
    size_t GetWriteOffset() const { return m_BitsUsed; }
    // Moves the end of the written bits (a smaller offset drops bits, a larger one adds zero bits).
    void SetWriteOffset(size_t bits);
    size_t GetReadOffset() const { return m_ReadOffset; }
    // Clamped to the bits used.
    void SetReadOffset(size_t bits) { m_ReadOffset = bits < m_BitsUsed ? bits : m_BitsUsed; }
    size_t GetNumberOfUnreadBits() const { return m_BitsUsed - m_ReadOffset; }
    // Skips bits (at most to the end).
    void IgnoreBits(size_t bits) { SetReadOffset(m_ReadOffset + bits); }
    void ResetReadPointer() { m_ReadOffset = 0; }
    // Empties the stream (keeping its storage) and starts reading and writing again at bit 0.
    void Reset();

    // The bytes written; the last one holds zero bits past the bits used.
    const std::uint8_t* GetData() const { return m_Data; }

private:
    template <class T> static void ToBigEndian(T value, std::uint8_t* out)
    {
        typedef std::conditional_t<sizeof(T) == 1, std::uint8_t,
                std::conditional_t<sizeof(T) == 2, std::uint16_t, std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>
            Word;
        const Word word = std::bit_cast<Word>(value);
        for (size_t i = 0; i < sizeof(T); ++i)
            out[i] = static_cast<std::uint8_t>(word >> (8 * (sizeof(T) - 1 - i)));
    }
    template <class T> static T FromBigEndian(const std::uint8_t* in)
    {
        typedef std::conditional_t<sizeof(T) == 1, std::uint8_t,
                std::conditional_t<sizeof(T) == 2, std::uint16_t, std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>
            Word;
        Word word = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            word = static_cast<Word>((word << 8) | in[i]);
        return std::bit_cast<T>(word);
    }

    // Makes the bytes owned and writable, with room for bits more bits after the bits used.
    void Reserve(size_t bits);
    // Appends the top `count` bits (1..8) of byte.
    void AppendTopBits(std::uint8_t byte, unsigned count);
    // The `count` bits (1..8) at the bit offset, as the top bits of a byte (the rest zero).
    std::uint8_t TopBitsAt(size_t offset, unsigned count) const;

    std::vector<std::uint8_t> m_Owned;
    const std::uint8_t* m_Data = nullptr; // m_Owned's bytes, or the wrapped received bytes
    bool m_IsWrapped = false;
    size_t m_BitsUsed = 0;
    size_t m_ReadOffset = 0;
};
