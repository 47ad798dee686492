// The bit stream: bit order, right-aligned fields, big-endian whole values at any bit position,
// unaligned copies, offsets, wrapped received bytes and reads past the end.
#include "Tests/Platform/Net/BitStreamTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

// The bits 101 take the top of the byte and the rest stays 0: 10100000 is 0xA0. The byte count
// rounds up, so 3 bits use 1 byte.
TEST(BitStream, FlagsFillEachByteFromItsMostSignificantBit)
{
    BitStream stream;
    stream.Write1();
    stream.Write0();
    stream.Write(true);
    EXPECT_EQ(BitsOf(stream), "101");
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 3u);
    EXPECT_EQ(stream.GetNumberOfBytesUsed(), 1u);
    EXPECT_EQ(stream.GetData()[0], 0xA0);
}

TEST(BitStream, RightAlignedFieldsTakeTheLowByteFirst)
{
    // A 10-bit 683 (1010101011): the low byte 10101011, then bits 9 and 8.
    const std::uint8_t value[2] = {683 & 0xFF, 683 >> 8};
    BitStream stream;
    stream.WriteBits(value, 10);
    EXPECT_EQ(BitsOf(stream), "1010101110");

    // Prefilled with ones, so the read must also clear the six unused high bits of the second byte
    // for the two to give 683 again.
    std::uint8_t back[2] = {0xFF, 0xFF};
    ASSERT_TRUE(stream.ReadBits(back, 10));
    EXPECT_EQ(back[0] | back[1] << 8, 683);

    // Without right alignment the last byte's high bits go out.
    BitStream high;
    // Right-aligned, the same call would send the low two bits of 0xC0, which are 00.
    const std::uint8_t top = 0xC0;
    high.WriteBits(&top, 2, false);
    EXPECT_EQ(BitsOf(high), "11");
}

TEST(BitStream, WholeValuesAreBigEndianAtAnyBitPosition)
{
    BitStream stream;
    stream.Write1();
    stream.Write(static_cast<std::uint16_t>(0x1234));
    stream.Write(static_cast<std::int32_t>(-2));
    stream.Write(static_cast<std::uint64_t>(0x0102030405060708ull));
    stream.Write(1.0F);
    // The flag takes bit 0, so the values start at bits 1, 17, 49 and 113, none of them on a byte
    // boundary.
    EXPECT_EQ(BitsOf(stream, 1).substr(0, 16), "0001001000110100");
    EXPECT_EQ(BitsOf(stream, 17).substr(0, 32), std::string(31, '1') + "0");
    EXPECT_EQ(BitsOf(stream, 113), "00111111100000000000000000000000"); // 1.0f is 3F800000

    bool flag = false;
    std::uint16_t u16 = 0;
    std::int32_t i32 = 0;
    std::uint64_t u64 = 0;
    float f = 0.0F;
    // The values sit in the stream without type or length, so the reads must repeat the order and
    // widths of the writes. && keeps that order and stops at the first failure.
    ASSERT_TRUE(stream.Read(flag) && stream.Read(u16) && stream.Read(i32) && stream.Read(u64) && stream.Read(f));
    EXPECT_TRUE(flag);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(i32, -2);
    EXPECT_EQ(u64, 0x0102030405060708ull);
    EXPECT_EQ(f, 1.0F);
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
}

TEST(BitStream, ReadsPastTheEndFailAndConsumeNothing)
{
    BitStream stream;
    stream.Write(static_cast<std::uint16_t>(0xBEEF));
    std::uint32_t tooWide = 7;
    // Asks for 32 bits where 16 are left: the target keeps its 7 and the offset stays at 0, so the
    // 16-bit read further down still gets the whole value.
    EXPECT_FALSE(stream.Read(tooWide));
    EXPECT_EQ(tooWide, 7u);
    EXPECT_EQ(stream.GetReadOffset(), 0u);
    std::uint8_t bytes[3] = {};
    EXPECT_FALSE(stream.ReadBits(bytes, 17));
    std::uint16_t fits = 0;
    EXPECT_TRUE(stream.Read(fits));
    EXPECT_EQ(fits, 0xBEEF);
    bool bit = true;
    EXPECT_FALSE(stream.Read(bit));
}

TEST(BitStream, UnalignedCopyTakesBitsFromTheSourcesReadOffset)
{
    BitStream source;
    source.Write0();
    source.Write(static_cast<std::uint32_t>(0xDEADBEEF));
    source.Write1();
    source.Write1();
    source.IgnoreBits(1);

    BitStream target;
    target.Write1();
    target.Write1();
    target.Write1();
    // source holds 1 + 32 + 2 = 35 bits, 34 of them unread. The copy runs from bit 1 of source to
    // bit 3 of target and moves the source's read offset to its end, so one more bit fails and
    // adds nothing to target.
    ASSERT_TRUE(target.Write(source, 34));
    EXPECT_EQ(source.GetNumberOfUnreadBits(), 0u);
    EXPECT_FALSE(target.Write(source, 1));
    EXPECT_EQ(BitsOf(target), "111" + BitsOf(source, 1));
    EXPECT_EQ(target.GetNumberOfBitsUsed(), 37u);
}

TEST(BitStream, OffsetsAndReset)
{
    BitStream stream;
    stream.Write(static_cast<std::uint8_t>(0xFF));
    stream.Write(static_cast<std::uint8_t>(0xFF));
    stream.SetWriteOffset(4);
    EXPECT_EQ(BitsOf(stream), "1111");
    // Bits past a cut never show again.
    stream.Write0();
    // Growing from 5 to 12 bits uncovers places that held ones before the cut; they must read as
    // 0.
    stream.SetWriteOffset(12);
    EXPECT_EQ(BitsOf(stream), "111100000000");
    stream.SetReadOffset(100);
    EXPECT_EQ(stream.GetReadOffset(), 12u);
    stream.ResetReadPointer();
    stream.IgnoreBits(3);
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 9u);
    stream.Reset();
    EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u);
    EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u);
}

TEST(BitStream, WrappedBytesAreReadInPlaceAndCopiedOnTheFirstWrite)
{
    std::uint8_t received[3] = {0x12, 0x34, 0x56};
    BitStream wrapped(received, sizeof(received), false);
    EXPECT_EQ(wrapped.GetData(), received);
    EXPECT_EQ(wrapped.GetNumberOfBitsUsed(), 24u);
    std::uint16_t first = 0;
    ASSERT_TRUE(wrapped.Read(first));
    EXPECT_EQ(first, 0x1234);

    // received has no room for a fourth byte, so the stream must move to a buffer of its own
    // before it grows. Bit 24 is the top bit of byte 3, hence 0x80, and the read offset of 16
    // survives the move.
    wrapped.Write1();
    EXPECT_NE(wrapped.GetData(), received);
    EXPECT_EQ(received[2], 0x56);
    EXPECT_EQ(wrapped.GetData()[3], 0x80);
    EXPECT_EQ(wrapped.GetReadOffset(), 16u);

    BitStream copied(received, sizeof(received), true);
    received[0] = 0;
    EXPECT_EQ(copied.GetData()[0], 0x12);

    // A null pointer gives an empty stream, even with a length of 10.
    BitStream empty(nullptr, 10, false);
    EXPECT_EQ(empty.GetNumberOfBitsUsed(), 0u);
}

TEST(BitStream, BytesAtAnUnalignedPosition)
{
    BitStream stream;
    stream.Write1();
    stream.Write("AB", 2);
    char back[2] = {};
    stream.IgnoreBits(1);
    ASSERT_TRUE(stream.Read(back, 2));
    EXPECT_EQ(std::memcmp(back, "AB", 2), 0);
    // 1, then 'A' (01000001) and 'B' (01000010).
    EXPECT_EQ(BitsOf(stream), "10100000101000010");
}
