// MemoryStream: growth, typed round trips, reads bounded by the data, wrapped blocks.
#include "Runtime/Dynamics/MemoryStream.h"

#include <gtest/gtest.h>

#include <vector>

TEST(MemoryStream, GrowsBy4096OrTwiceTheWrite)
{
    MemoryStream stream(nullptr, 0);
    std::vector<uint8_t> bytes(10000, 7);
    stream.storeBuffer(bytes.data(), 10);
    EXPECT_EQ(4096u, stream.GetCapacity());
    EXPECT_EQ(10u, stream.GetWritePosition());
    stream.storeBuffer(bytes.data(), 10000);
    EXPECT_EQ(4096u + 20000u, stream.GetCapacity());
    EXPECT_EQ(10010u, stream.GetWritePosition());
    EXPECT_TRUE(stream.OwnsBuffer());
}

TEST(MemoryStream, TypedValuesRoundTripInMachineOrder)
{
    MemoryStream stream(nullptr, 0);
    stream.storeByte(0xAB).storeWord(0xBEEF).storeDword(0xDEADBEEF).storeFloat(1.5F).storeDouble(-2.25);
    EXPECT_EQ(1u + 2u + 4u + 4u + 8u, stream.GetWritePosition());
    EXPECT_EQ(0xAB, stream.readByte());
    EXPECT_EQ(0xBEEF, stream.readWord());
    EXPECT_EQ(0xDEADBEEFu, stream.readDword());
    EXPECT_EQ(1.5F, stream.readFloat());
    EXPECT_EQ(-2.25, stream.readDouble());
}

TEST(MemoryStream, ReadsPastTheDataCopyNothingAndAnswerZero)
{
    // The capacity is 4096 bytes, but only 10 were written: the 11th byte is not data.
    MemoryStream stream(nullptr, 0);
    const uint8_t ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    stream.storeBuffer(ten, sizeof(ten));
    uint8_t out[11];
    std::fill(out, out + 11, 0xEE);
    stream.readBuffer(out, 11);
    EXPECT_EQ(0xEE, out[0]);
    EXPECT_EQ(0u, stream.GetReadPosition());
    stream.readBuffer(out, 8);
    EXPECT_EQ(8u, stream.GetReadPosition());
    EXPECT_EQ(0u, stream.readDword()); // 2 bytes left
    EXPECT_EQ(8u, stream.GetReadPosition());
    EXPECT_EQ(0x0A09, stream.readWord());
    EXPECT_EQ(0, stream.readByte());
}

TEST(MemoryStream, WrapsACallersBlockWithoutOwningIt)
{
    uint8_t block[4] = {0x78, 0x56, 0x34, 0x12};
    {
        MemoryStream stream(block, sizeof(block));
        EXPECT_FALSE(stream.OwnsBuffer());
        EXPECT_EQ(0x12345678u, stream.readDword());
        EXPECT_EQ(0u, stream.readDword());
        // A store moves the data into a buffer of the stream's own; the block is left as it was.
        stream.storeByte(0x99);
        EXPECT_TRUE(stream.OwnsBuffer());
        EXPECT_EQ(0x99, stream.GetBuffer()[4]);
    }
    EXPECT_EQ(0x78, block[0]); // the stack block was neither written nor freed
}
