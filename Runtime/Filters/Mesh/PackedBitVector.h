// PackedBitVector: the three bit-packed arrays that share the serialized type "PackedBitVector":
// quantised floats (PackedFloatVector), small unsigned integers (PackedIntVector) and unit
// quaternions in 32 bits each (PackedQuatVector). Items of n bits lie back to back in m_Data, least
// significant bit first. Used by compressed meshes and by the compressed rotation curves of clips.
#pragma once

#include "Runtime/Serialize/TransferFunctionsFwd.h"

#include <cstddef>
#include <string>
#include <vector>

class Quaternionf;

// Bytes of a stream of `count` items of `bitSize` bits: ceil(count * bitSize / 8).
size_t PackedBitVectorByteCount(UInt64 count, UInt64 bitSize);
// Why a stored vector of these items cannot be unpacked (its bit size is above 32 or its data is
// shorter than its items need), or "" when it can.
std::string DescribePackedBitVectorDamage(UInt32 numItems, int bitSize, size_t dataSize);

class PackedFloatVector
{
public:
    DECLARE_SERIALIZE_NO_PPTR(PackedBitVector)

    // Replaces the content with `count` values quantised to `bitSize` bits over their own range.
    // With adjustBitSize the bit size grows by ceil(log2(range)), so one step keeps about the same
    // absolute size whatever the range.
    void PackFloats(const float* data, int count, int bitSize, bool adjustBitSize);
    // Writes `count` values starting at item `start` (count -1: up to m_NumItems). Writes nothing
    // and answers false when the range lies outside the items or the vector is inconsistent.
    bool UnpackFloats(float* out, int start, int count) const;

    // m_BitSize is at most 32 and m_Data holds every item's bits: what the unpacker needs.
    bool IsConsistent() const;
    std::string DescribeDamage() const { return DescribePackedBitVectorDamage(m_NumItems, m_BitSize, m_Data.size()); }
    // No items (what a damaged stored vector reads as).
    void Clear() { *this = PackedFloatVector(); }

    UInt32 m_NumItems = 0;
    float m_Range = 0.0F;
    float m_Start = 0.0F;
    UInt8 m_BitSize = 0;
    std::vector<UInt8> m_Data;
};

class PackedIntVector
{
public:
    DECLARE_SERIALIZE_NO_PPTR(PackedBitVector)

    // Replaces the content; the bit size is the fewest bits that hold the largest value.
    void PackInts(const UInt32* data, int count);
    void PackInts(const UInt16* data, int count);
    // Writes all m_NumItems values (the 16-bit form keeps the low 16 bits). Writes nothing and
    // answers false when the vector is inconsistent.
    bool UnpackInts(UInt32* out) const;
    bool UnpackInts(UInt16* out) const;

    bool IsConsistent() const;
    std::string DescribeDamage() const { return DescribePackedBitVectorDamage(m_NumItems, m_BitSize, m_Data.size()); }
    void Clear() { *this = PackedIntVector(); }

    UInt32 m_NumItems = 0;
    UInt8 m_BitSize = 0;
    std::vector<UInt8> m_Data;
};

class PackedQuatVector
{
public:
    DECLARE_SERIALIZE_NO_PPTR(PackedBitVector)

    // Each quaternion: a 3-bit tag (index of the largest component, bit 2 set when it is negative)
    // and the three other components in 9 or 10 bits.
    void PackQuats(const Quaternionf* data, int count);
    // Writes all m_NumItems quaternions; nothing (false) when the vector is inconsistent.
    bool UnpackQuats(Quaternionf* out) const;

    bool IsConsistent() const;
    std::string DescribeDamage() const { return DescribePackedBitVectorDamage(m_NumItems, 32, m_Data.size()); }
    void Clear() { *this = PackedQuatVector(); }

    UInt32 m_NumItems = 0;
    std::vector<UInt8> m_Data;
};

template <class TransferFunction> void PackedFloatVector::Transfer(TransferFunction& transfer)
{
    transfer.TransferWithTypeString(m_NumItems, "m_NumItems", "UInt32");
    TRANSFER(m_Range);
    TRANSFER(m_Start);
    TRANSFER(m_Data);
    TRANSFER(m_BitSize);
    transfer.Align();
}

template <class TransferFunction> void PackedIntVector::Transfer(TransferFunction& transfer)
{
    transfer.TransferWithTypeString(m_NumItems, "m_NumItems", "UInt32");
    TRANSFER(m_Data);
    TRANSFER(m_BitSize);
    transfer.Align();
}

template <class TransferFunction> void PackedQuatVector::Transfer(TransferFunction& transfer)
{
    transfer.TransferWithTypeString(m_NumItems, "m_NumItems", "UInt32");
    TRANSFER(m_Data);
    transfer.Align();
}
