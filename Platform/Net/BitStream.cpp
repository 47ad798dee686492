// The networking kit's bit stream: appending and taking bits at any bit position.
#include "Platform/Net/BitStream.h"

#include <algorithm>

// Appends and takes bits over one byte buffer with two positions, the bits used and the read
// offset. Appends call Reserve first, which makes the bytes owned and long enough, and then either
// copy whole bytes at a byte boundary or go through AppendTopBits. Reads check the unread count,
// then copy whole bytes or go through TopBitsAt. Bits past the used count in the last byte stay
// zero, and m_Data has to be set again whenever the owned vector may have moved.
BitStream::BitStream(const std::uint8_t* data, size_t byteCount, bool copyData)
{
    if (data == nullptr)
        byteCount = 0;
    if (copyData)
    {
        m_Owned.assign(data, data + byteCount);
        m_Data = m_Owned.data();
    }
    else
    {
        m_Data = data;
        m_IsWrapped = true;
    }
    m_BitsUsed = byteCount * 8;
}

BitStream::BitStream(const BitStream& other)
{
    *this = other;
}

BitStream& BitStream::operator=(const BitStream& other)
{
    // Assigning the vector from a range of its own elements is not allowed, so self-assignment has
    // to leave early.
    if (this == &other)
        return *this;
    const size_t bytes = other.GetNumberOfBytesUsed();
    // The copy owns its bytes even when the other stream only wraps them, so it does not depend on
    // the lifetime of the received bytes.
    m_Owned.assign(other.m_Data, other.m_Data + bytes);
    m_Data = m_Owned.data();
    m_IsWrapped = false;
    m_BitsUsed = other.m_BitsUsed;
    m_ReadOffset = other.m_ReadOffset;
    return *this;
}

void BitStream::Reset()
{
    if (m_IsWrapped)
    {
        m_IsWrapped = false;
        m_Owned.clear();
    }
    // An owned buffer keeps its size and old contents here; AppendTopBits and the whole-byte copy
    // overwrite them as the stream grows again.
    m_Data = m_Owned.data();
    m_BitsUsed = 0;
    m_ReadOffset = 0;
}

void BitStream::Reserve(size_t bits)
{
    // Rounded up to whole bytes: 13 bits used and 6 more need (13 + 6 + 7) / 8 = 3 bytes.
    const size_t bytesNeeded = (m_BitsUsed + bits + 7) / 8;
    if (m_IsWrapped)
    {
        // The first write to wrapped bytes takes them over.
        std::vector<std::uint8_t> copy(m_Data, m_Data + GetNumberOfBytesUsed());
        m_Owned.swap(copy);
        m_IsWrapped = false;
    }
    // At least doubling the size keeps a long run of small appends from reallocating each time.
    if (m_Owned.size() < bytesNeeded)
        m_Owned.resize(std::max(bytesNeeded, m_Owned.size() * 2), 0);
    m_Data = m_Owned.data();
}

// The caller must have reserved the room. With 13 bits used, 6 bits of 0xFF are masked to 0xFC;
// three of them end byte 1 (0xFC >> 5 = 0x07) and three start byte 2 (0xE0), giving 19 bits used.
void BitStream::AppendTopBits(std::uint8_t byte, unsigned count)
{
    byte = static_cast<std::uint8_t>(byte & (0xFF00u >> count));
    std::uint8_t* data = m_Owned.data();
    const size_t index = m_BitsUsed >> 3;
    const unsigned shift = m_BitsUsed & 7;
    // Bits past the end are cleared as they are reached, so a stream cut back by SetWriteOffset
    // never shows old bits again.
    data[index] = static_cast<std::uint8_t>((data[index] & (0xFF00u >> shift)) | (byte >> shift));
    // When the bits end exactly at the byte boundary the next byte is left alone, since it may lie
    // beyond the reserved room.
    if (shift + count > 8)
        data[index + 1] = static_cast<std::uint8_t>(byte << (8 - shift));
    m_BitsUsed += count;
}

std::uint8_t BitStream::TopBitsAt(size_t offset, unsigned count) const
{
    const size_t index = offset >> 3;
    const unsigned shift = offset & 7;
    unsigned word = static_cast<unsigned>(m_Data[index]) << 8;
    // The second byte is read only when the bits reach into it; otherwise it could lie past the
    // end of the data.
    if (shift + count > 8)
        word |= m_Data[index + 1];
    return static_cast<std::uint8_t>(((word << shift) >> 8) & (0xFF00u >> count));
}

void BitStream::Write0()
{
    Reserve(1);
    AppendTopBits(0, 1);
}

void BitStream::Write1()
{
    Reserve(1);
    AppendTopBits(0x80, 1);
}

void BitStream::WriteBits(const std::uint8_t* input, size_t bitCount, bool rightAligned)
{
    if (bitCount == 0)
        return;
    Reserve(bitCount);
    const size_t fullBytes = bitCount / 8;
    if ((m_BitsUsed & 7) == 0)
    {
        std::memcpy(m_Owned.data() + (m_BitsUsed >> 3), input, fullBytes);
        m_BitsUsed += fullBytes * 8;
    }
    else
    {
        for (size_t i = 0; i < fullBytes; ++i)
            AppendTopBits(input[i], 8);
    }
    const unsigned rest = bitCount % 8;
    if (rest != 0)
    {
        const std::uint8_t last = input[fullBytes];
        // Right-aligned bits move up to the top, where AppendTopBits expects them: the 5-bit value
        // 0x13 becomes 0x98.
        AppendTopBits(rightAligned ? static_cast<std::uint8_t>(last << (8 - rest)) : last, rest);
    }
}

bool BitStream::Write(BitStream& source, size_t bitCount)
{
    if (source.GetNumberOfUnreadBits() < bitCount)
        return false;
    if (&source == this)
    {
        // Copying a stream onto its own end: copy from a snapshot of the bits.
        BitStream snapshot(*this);
        const bool ok = Write(snapshot, bitCount);
        // The inner call advanced only the snapshot's read offset, so this stream's own is moved
        // here.
        m_ReadOffset += bitCount;
        return ok;
    }
    Reserve(bitCount);
    size_t offset = source.m_ReadOffset;
    for (size_t left = bitCount; left > 0;)
    {
        const unsigned count = left >= 8 ? 8 : static_cast<unsigned>(left);
        AppendTopBits(source.TopBitsAt(offset, count), count);
        offset += count;
        left -= count;
    }
    source.m_ReadOffset = offset;
    return true;
}

bool BitStream::Read(bool& value)
{
    if (GetNumberOfUnreadBits() < 1)
        return false;
    value = (m_Data[m_ReadOffset >> 3] & (0x80u >> (m_ReadOffset & 7))) != 0;
    ++m_ReadOffset;
    return true;
}

bool BitStream::ReadBits(std::uint8_t* output, size_t bitCount, bool rightAligned)
{
    if (GetNumberOfUnreadBits() < bitCount)
        return false;
    if (bitCount == 0)
        return true;
    const size_t fullBytes = bitCount / 8;
    if ((m_ReadOffset & 7) == 0)
        std::memcpy(output, m_Data + (m_ReadOffset >> 3), fullBytes);
    else
        for (size_t i = 0; i < fullBytes; ++i)
            output[i] = TopBitsAt(m_ReadOffset + i * 8, 8);
    m_ReadOffset += fullBytes * 8;
    const unsigned rest = bitCount % 8;
    if (rest != 0)
    {
        const std::uint8_t top = TopBitsAt(m_ReadOffset, rest);
        // Undoes the shift of WriteBits: 5 bits taken as 0x98 come back as 0x13.
        output[fullBytes] = rightAligned ? static_cast<std::uint8_t>(top >> (8 - rest)) : top;
        m_ReadOffset += rest;
    }
    return true;
}

void BitStream::SetWriteOffset(size_t bits)
{
    if (bits > m_BitsUsed)
    {
        const size_t added = bits - m_BitsUsed;
        Reserve(added);
        for (size_t left = added; left > 0;)
        {
            const unsigned count = left >= 8 ? 8 : static_cast<unsigned>(left);
            AppendTopBits(0, count);
            left -= count;
        }
        return;
    }
    // Cutting back may clear bits in the last byte, so wrapped bytes are copied first; the m_Owned
    // access below also relies on that. It must happen before m_BitsUsed shrinks, because Reserve
    // copies the bytes in use.
    if (m_IsWrapped && bits < m_BitsUsed)
        Reserve(0);
    m_BitsUsed = bits;
    if ((bits & 7) != 0)
        m_Owned[bits >> 3] = static_cast<std::uint8_t>(m_Owned[bits >> 3] & (0xFF00u >> (bits & 7)));
    // Keeps the read offset within the bits used; otherwise the unsigned unread count would wrap
    // to a huge number.
    if (m_ReadOffset > m_BitsUsed)
        m_ReadOffset = m_BitsUsed;
}
