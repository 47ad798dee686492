// NetworkViewID: wire coding and text form.
#include "Runtime/Network/NetworkViewID.h"

#include "Platform/Net/BitStream.h"

#include <cstdio>

namespace
{
// A right-aligned field of `bits` bits of the value, low byte first (the bit stream's convention
// for numbers held in little-endian memory).
void WriteField(BitStream& stream, UInt32 value, size_t bits)
{
    // Shifts, not a memory copy, put the low byte first on hosts of either byte order. A 10-bit
    // value 0x2A5 becomes the bytes A5 and 02: the first goes out whole, the second with its low
    // two bits.
    const std::uint8_t bytes[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                                   static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
    stream.WriteBits(bytes, bits);
}

UInt32 ReadField(BitStream& stream, size_t bits)
{
    // Must start at zero, because a short field fills only the leading bytes: a 10-bit read leaves
    // bytes 2 and 3 untouched, yet all four are combined below.
    std::uint8_t bytes[4] = {0, 0, 0, 0};
    stream.ReadBits(bytes, bits);
    return bytes[0] | (UInt32)bytes[1] << 8 | (UInt32)bytes[2] << 16 | (UInt32)bytes[3] << 24;
}
} // namespace

int NetworkViewID::GetWireBits() const
{
    if (IsSceneID())
    {
        // The short form spends 1 form bit, 1 type bit, 4 prefix bits and 10 number bits. Number
        // 1023 with prefix 15 still fits; number 1024 or prefix 16 needs the long form, 3 leading
        // bits plus 15 and 14.
        if (m_ID < 1024 && m_LevelPrefix <= 15)
            return kShortFormBits;
        return m_ID < kSceneNumberLimit && m_LevelPrefix < kScenePrefixLimit ? kLongFormBits : 0;
    }
    // Allocated IDs carry no prefix, so 14 bits remain for the number: 16383 is short, 16384 long.
    if (m_ID < (1u << 14))
        return kShortFormBits;
    return m_ID < kAllocatedLimit ? kLongFormBits : 0;
}

bool NetworkViewID::Write(BitStream& stream) const
{
    // Settled before the first bit goes out, so a refused ID leaves the stream as it was.
    const int bits = GetWireBits();
    if (bits == 0)
        return false;
    const bool longForm = bits == kLongFormBits;
    // Form bits: 16 or 32 bits, then the 32-bit form's second bit (0: not the reserved form), then
    // the type bit (1: allocated).
    stream.Write(longForm);
    if (longForm)
        stream.Write0();
    stream.Write(!IsSceneID());
    if (IsSceneID())
    {
        // Prefix before number, with the widths Read uses; change both together.
        WriteField(stream, m_LevelPrefix, longForm ? 15 : 4);
        WriteField(stream, m_ID, longForm ? 14 : 10);
    }
    else
        WriteField(stream, m_ID, longForm ? 29 : 14);
    return true;
}

bool NetworkViewID::Read(BitStream& stream)
{
    *this = NetworkViewID();
    if (stream.GetNumberOfUnreadBits() < kShortFormBits)
        return false;
    int form = 16;
    if (stream.ReadBit())
    {
        form = stream.ReadBit() ? 64 : 32;
        // Two form bits are already consumed, so the long form needs 30 more. The ID is still
        // unassigned on this exit, since no field has been set yet.
        if (stream.GetNumberOfUnreadBits() < static_cast<size_t>(form - 2))
            return false;
    }
    const bool allocated = stream.ReadBit();
    m_Type = allocated ? kAllocatedID : kSceneID;
    if (form == 64)
        return true;
    if (allocated)
        m_ID = ReadField(stream, form == 16 ? 14 : 29);
    else
    {
        m_LevelPrefix = ReadField(stream, form == 16 ? 4 : 15);
        m_ID = ReadField(stream, form == 16 ? 10 : 14);
    }
    return true;
}

std::string NetworkViewID::ToString() const
{
    char text[128];
    if (IsSceneID())
        std::snprintf(text, sizeof(text), "SceneID: %u Level Prefix: %u", m_ID, m_LevelPrefix);
    else
        std::snprintf(text, sizeof(text), "AllocatedID: %d", static_cast<int>(m_ID));
    return text;
}
