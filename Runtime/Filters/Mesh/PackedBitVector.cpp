// PackedBitVector: packing and unpacking of the three bit-packed array forms.
#include "Runtime/Filters/Mesh/PackedBitVector.h"

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Packs arrays of floats, integers and quaternions into byte vectors with a fixed number of bits
// per item, and unpacks them again. All three forms go through WriteBits and ReadBits, which place
// item i at bit i times the item size, so a range of items can be read without the ones before it.
// Floats are stored as steps within their range, integers with just the bits the largest needs,
// and quaternions in 32 bits each. Unpacking first checks that the data is long enough for the
// stated item count.
INSTANTIATE_TEMPLATE_TRANSFER(PackedFloatVector)
INSTANTIATE_TEMPLATE_TRANSFER(PackedIntVector)
INSTANTIATE_TEMPLATE_TRANSFER(PackedQuatVector)

namespace
{
const int kQuatTagBits = 3;

// ORs the low `bits` bits of value into the stream at bit position `position`.
void WriteBits(UInt8* data, UInt64 position, UInt32 value, int bits)
{
    // Each pass fills the current byte up to its end. Five bits at position 6 go as two bits into
    // byte 0 and three into byte 1, low bits first. Since bits are only ORed in, the bytes must be
    // zero beforehand, which the packers ensure by assigning zeros.
    for (int done = 0; done < bits;)
    {
        const int shift = (int)(position & 7);
        const int take = std::min(8 - shift, bits - done);
        const UInt32 mask = (1U << take) - 1U;
        data[position >> 3] |= (UInt8)(((value >> done) & mask) << shift);
        done += take;
        position += (UInt64)take;
    }
}

UInt32 ReadBits(const UInt8* data, UInt64 position, int bits)
{
    UInt32 value = 0;
    for (int done = 0; done < bits;)
    {
        const int shift = (int)(position & 7);
        const int take = std::min(8 - shift, bits - done);
        const UInt32 mask = (1U << take) - 1U;
        value |= (((UInt32)data[position >> 3] >> shift) & mask) << done;
        done += take;
        position += (UInt64)take;
    }
    return value;
}

// 2^bits - 1 (all 32 bits for 32).
UInt32 MaxItemValue(int bits) { return bits >= 32 ? 0xFFFFFFFFU : (1U << bits) - 1U; }

// t (already limited to 0..1) times 2^bits - 1, truncated towards zero.
UInt32 QuantiseUnit(float t, int bits)
{
    const float scaled = t * (float)MaxItemValue(bits);
    // As a float, 2^32 - 1 rounds up to 2^32, so t = 1 with 32 bits would give a value too large
    // for UInt32, and converting it would be undefined.
    return scaled >= 4294967295.0F ? 0xFFFFFFFFU : (UInt32)scaled;
}

// Limits to 0..1; a value that is not a number becomes 0.
float Saturate(float t)
{
    // The negated comparison is also true for a value that is not a number, which t < 0 would let
    // through.
    if (!(t >= 0.0F))
        return 0.0F;
    return t > 1.0F ? 1.0F : t;
}

template <class T> int BitsForLargest(const T* data, int count)
{
    UInt32 largest = 0;
    for (int i = 0; i < count; ++i)
        largest = std::max<UInt32>(largest, (UInt32)data[i]);
    // Adding 1 before the logarithm gives a power of two its extra bit: 7 needs log2(8) = 3 bits,
    // 8 needs log2(9) = 3.17, rounded up to 4. When all items are 0 the size is 0 bits and no data
    // is stored.
    const float bits = std::ceil(std::log2((float)largest + 1.0F));
    return std::clamp((int)bits, 0, 32);
}

template <class T> void PackIntItems(PackedIntVector& vector, const T* data, int count)
{
    count = std::max(count, 0);
    const int bits = BitsForLargest(data, count);
    vector.m_NumItems = (UInt32)count;
    vector.m_BitSize = (UInt8)bits;
    vector.m_Data.assign(PackedBitVectorByteCount((UInt64)count, (UInt64)bits), 0);
    for (int i = 0; i < count; ++i)
        WriteBits(vector.m_Data.data(), (UInt64)i * (UInt64)bits, (UInt32)data[i], bits);
}

template <class T> bool UnpackIntItems(const PackedIntVector& vector, T* out)
{
    if (!vector.IsConsistent())
        return false;
    // Every item is written, so out needs room for m_NumItems values. With a bit size of 0 each
    // one reads as 0.
    for (UInt32 i = 0; i < vector.m_NumItems; ++i)
        out[i] = (T)ReadBits(vector.m_Data.data(), (UInt64)i * vector.m_BitSize, vector.m_BitSize);
    return true;
}

bool HoldsItems(const std::vector<UInt8>& data, UInt32 count, int bits)
{
    // Data longer than needed is accepted; only too few bytes or a bit size outside 0 to 32 fails.
    return bits >= 0 && bits <= 32 && data.size() >= PackedBitVectorByteCount(count, (UInt64)bits);
}
} // namespace

// Rounded up to whole bytes: 3 items of 10 bits are 30 bits, (30 + 7) / 8 = 4 bytes.
size_t PackedBitVectorByteCount(UInt64 count, UInt64 bitSize) { return (size_t)((count * bitSize + 7) / 8); }

std::string DescribePackedBitVectorDamage(UInt32 numItems, int bitSize, size_t dataSize)
{
    if (bitSize < 0 || bitSize > 32)
        return FormatString("its bit size %d is above 32", bitSize);
    const size_t needed = PackedBitVectorByteCount(numItems, (UInt64)bitSize);
    if (dataSize < needed)
        return FormatString("its %zu data bytes cannot hold %u items of %d bits (%zu bytes)", dataSize, numItems,
                            bitSize, needed);
    return std::string();
}

// ---- Floats ----

void PackedFloatVector::PackFloats(const float* data, int count, int bitSize, bool adjustBitSize)
{
    count = std::max(count, 0);
    float smallest = std::numeric_limits<float>::infinity();
    float largest = -std::numeric_limits<float>::infinity();
    for (int i = 0; i < count; ++i)
    {
        // A value that is not a number fails both comparisons and so leaves the range alone;
        // Saturate later stores it as 0, which unpacks as m_Start.
        if (data[i] < smallest)
            smallest = data[i];
        if (data[i] > largest)
            largest = data[i];
    }
    m_Range = largest - smallest;
    m_Start = smallest;
    m_NumItems = (UInt32)count;

    int bits = bitSize;
    if (adjustBitSize)
    {
        // Equal values need no bits, because m_Start alone restores them.
        if (m_Range == 0.0F)
            bits = 0;
        else
        {
            // The requested size is meant for a range of 1 and grows or shrinks with the range,
            // which keeps the step about equal. For 10 bits, a range of 8 gives 10 + 3 = 13 and a
            // range of 0.25 gives 10 - 2 = 8.
            const float extra = std::ceil(std::log2(m_Range));
            bits = std::isfinite(extra) ? bitSize + (int)std::clamp(extra, -64.0F, 64.0F) : (extra > 0.0F ? 32 : 0);
        }
    }
    bits = std::clamp(bits, 0, 32);
    m_BitSize = (UInt8)bits;
    m_Data.assign(PackedBitVectorByteCount((UInt64)count, (UInt64)bits), 0);

    // For a zero range this is infinite, and 0 times infinity is not a number, which Saturate
    // turns into 0.
    const float scale = 1.0F / m_Range;
    for (int i = 0; i < count; ++i)
    {
        // With values from 0 to 10 in 4 bits, 5 becomes 0.5 * 15 = 7.5 and is stored as 7. It
        // unpacks as 7 / 1.5, about 4.67: truncation makes results come out low by up to one step.
        const float t = Saturate((data[i] - m_Start) * scale);
        WriteBits(m_Data.data(), (UInt64)i * (UInt64)bits, QuantiseUnit(t, bits), bits);
    }
}

bool PackedFloatVector::UnpackFloats(float* out, int start, int count) const
{
    if (!IsConsistent() || start < 0 || (UInt32)start > m_NumItems)
        return false;
    // A count of -1 asks for all items from start to the end.
    if (count == -1)
        count = (int)(m_NumItems - (UInt32)start);
    // The sum is made in 64 bits so that it cannot wrap round and pass the check.
    if (count < 0 || (UInt64)start + (UInt64)count > m_NumItems)
        return false;
    const int bits = m_BitSize;
    const float divisor = (float)MaxItemValue(bits) * (1.0F / m_Range);
    for (int i = 0; i < count; ++i)
    {
        // With 0 bits the highest item value is 0 and the division below would have no usable
        // divisor.
        if (bits == 0)
        {
            out[i] = m_Start;
            continue;
        }
        const UInt32 q = ReadBits(m_Data.data(), ((UInt64)start + (UInt64)i) * (UInt64)bits, bits);
        out[i] = (float)q / divisor + m_Start;
    }
    return true;
}

bool PackedFloatVector::IsConsistent() const { return HoldsItems(m_Data, m_NumItems, m_BitSize); }

// ---- Integers ----

void PackedIntVector::PackInts(const UInt32* data, int count) { PackIntItems(*this, data, count); }
void PackedIntVector::PackInts(const UInt16* data, int count) { PackIntItems(*this, data, count); }
bool PackedIntVector::UnpackInts(UInt32* out) const { return UnpackIntItems(*this, out); }
bool PackedIntVector::UnpackInts(UInt16* out) const { return UnpackIntItems(*this, out); }
bool PackedIntVector::IsConsistent() const { return HoldsItems(m_Data, m_NumItems, m_BitSize); }

// ---- Quaternions ----

namespace
{
// Bits of component c when the largest component (left out) is `largest`.
int QuatComponentBits(int c, int largest) { return c == (largest + 1) % 4 ? 9 : 10; }
} // namespace

// Stores three components of each quaternion and leaves out the one of largest magnitude, which
// unpacking finds from the unit length. The input must therefore be normalised.
void PackedQuatVector::PackQuats(const Quaternionf* data, int count)
{
    count = std::max(count, 0);
    m_NumItems = (UInt32)count;
    m_Data.assign(PackedBitVectorByteCount((UInt64)count, 32), 0);
    for (int i = 0; i < count; ++i)
    {
        const Quaternionf& q = data[i];
        int largest = 0;
        float largestMagnitude = std::fabs(q[0]);
        for (int c = 1; c < 4; ++c)
            if (std::fabs(q[c]) > largestMagnitude)
            {
                largest = c;
                largestMagnitude = std::fabs(q[c]);
            }
        UInt64 position = (UInt64)i * 32;
        // The root taken when unpacking is never negative, so the sign travels in the tag: -0.9 as
        // the largest, at component 2, gives 2 + 4 = 6.
        const UInt32 tag = (UInt32)largest + (q[largest] < 0.0F ? 4U : 0U);
        WriteBits(m_Data.data(), position, tag, kQuatTagBits);
        position += kQuatTagBits;
        for (int c = 0; c < 4; ++c)
        {
            if (c == largest)
                continue;
            // The component after the left-out one, wrapping from 3 to 0, gets 9 bits and the
            // other two 10, so that 3 + 9 + 10 + 10 fills exactly 32 bits.
            const int bits = QuatComponentBits(c, largest);
            WriteBits(m_Data.data(), position, QuantiseUnit(Saturate((q[c] + 1.0F) * 0.5F), bits), bits);
            position += (UInt64)bits;
        }
    }
}

bool PackedQuatVector::UnpackQuats(Quaternionf* out) const
{
    if (!IsConsistent())
        return false;
    for (UInt32 i = 0; i < m_NumItems; ++i)
    {
        UInt64 position = (UInt64)i * 32;
        const UInt32 tag = ReadBits(m_Data.data(), position, kQuatTagBits);
        position += kQuatTagBits;
        const int largest = (int)(tag & 3U);
        Quaternionf q(0.0F, 0.0F, 0.0F, 0.0F);
        float sumOfSquares = 0.0F;
        for (int c = 0; c < 4; ++c)
        {
            if (c == largest)
                continue;
            // Sizes and order must match PackQuats exactly, since a wrong size would shift every
            // component after it.
            const int bits = QuatComponentBits(c, largest);
            const UInt32 item = ReadBits(m_Data.data(), position, bits);
            position += (UInt64)bits;
            // Undoes the mapping of -1..1 onto 0..1. A component of 0 in 10 bits was stored as 511
            // (511.5 truncated) and returns as 511 / 511.5 - 1, about -0.001.
            q[c] = (float)((double)item / ((double)MaxItemValue(bits) * 0.5) - 1.0);
            sumOfSquares += q[c] * q[c];
        }
        // Quantisation (or a stored quaternion that was not of unit length) can push the sum past
        // 1; the largest component is then 0 rather than not a number.
        const float largestValue = std::sqrt(std::max(0.0F, 1.0F - sumOfSquares));
        q[largest] = (tag & 4U) != 0 ? -largestValue : largestValue;
        out[i] = q;
    }
    return true;
}

bool PackedQuatVector::IsConsistent() const { return HoldsItems(m_Data, m_NumItems, 32); }
