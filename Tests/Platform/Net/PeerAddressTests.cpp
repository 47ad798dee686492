// Peer addresses: the 6-byte wire form (complemented address bytes, big-endian port) and text.
#include "Platform/Net/PeerAddress.h"
#include "Platform/Net/BitStream.h"

#include <gtest/gtest.h>

// The stream written here is also the one read back, so the test covers both directions of the
// same six bytes.
TEST(PeerAddress, WireFormComplementsTheAddressAndKeepsThePortInNetworkOrder)
{
    PeerAddress address;
    ASSERT_TRUE(address.SetAddressFromText("192.168.1.10"));
    address.port = 25000;
    BitStream stream;
    address.Write(stream);
    // Each address byte is XORed with 0xFF: 192 is 0xC0 and becomes 0x3F, 10 is 0x0A and becomes
    // 0xF5. The port stays as it is, high byte first: 25000 is 0x61A8.
    const std::uint8_t expected[6] = {0x3F, 0x57, 0xFE, 0xF5, 0x61, 0xA8};
    ASSERT_EQ(stream.GetNumberOfBytesUsed(), 6u);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(stream.GetData()[i], expected[i]) << i;

    PeerAddress back;
    ASSERT_TRUE(back.Read(stream));
    EXPECT_EQ(back, address);
    EXPECT_EQ(back.ToString(), "192.168.1.10:25000");
    EXPECT_EQ(back.ToString(false), "192.168.1.10");
}

TEST(PeerAddress, ShortStreamsAndBadTextLeaveTheAddressAlone)
{
    PeerAddress address(0x7F000001, 80);
    std::uint8_t five[5] = {1, 2, 3, 4, 5};
    BitStream stream(five, sizeof(five), false);
    EXPECT_FALSE(address.Read(stream));
    // Five bytes are one short of the form, and the refused read must consume none of them.
    EXPECT_EQ(stream.GetReadOffset(), 0u);
    EXPECT_FALSE(address.SetAddressFromText("not an address"));
    EXPECT_FALSE(address.SetAddressFromText(nullptr));
    EXPECT_EQ(address, PeerAddress(0x7F000001, 80));
    // The connection index is no part of the identity.
    PeerAddress indexed(0x7F000001, 80);
    indexed.index = 3;
    EXPECT_EQ(indexed, address);
}
