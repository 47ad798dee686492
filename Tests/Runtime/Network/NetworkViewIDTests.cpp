// View IDs: the four wire forms and their limits, the read rules (short streams, the reserved
// form), text forms, equality and the stored form (number and type, no prefix).
#include "Runtime/Network/NetworkViewID.h"

#include "Platform/Net/BitStream.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Tests/Platform/Net/BitStreamTestSupport.h"

#include <gtest/gtest.h>

namespace
{
NetworkViewID Scene(UInt32 number, UInt32 prefix)
{
    NetworkViewID id = NetworkViewID::SceneID(number);
    id.SetLevelPrefix(prefix);
    return id;
}

// Builds the expected bits as text without using BitStream, so the comparison doesn't depend on
// the code under test.
std::string Field(UInt32 value, int bits)
{
    // A right-aligned field: the low byte first, then the remaining high bits.
    std::string out;
    const int low = bits >= 8 ? 8 : bits;
    for (int i = low - 1; i >= 0; --i)
        out += ((value >> i) & 1) ? '1' : '0';
    if (bits > 8)
    {
        for (int byte = 1; byte * 8 < bits; ++byte)
        {
            // The last group takes whatever is left: 29 bits split into 8, 8, 8 and 5. For 16384,
            // whose only set bit is bit 14, the groups are 00000000, 01000000, 00000000 and 00000.
            const int count = bits - byte * 8 >= 8 ? 8 : bits - byte * 8;
            for (int i = count - 1; i >= 0; --i)
                out += ((value >> (byte * 8 + i)) & 1) ? '1' : '0';
        }
    }
    return out;
}
} // namespace

TEST(NetworkViewID, EachFormWritesItsBitsAndReadsBack)
{
    // The first bit chooses between 16 and 32 bits in total. In the short form the type bit
    // follows at once (1 for allocated); in the long form a 0 comes between. The cases sit on both
    // sides of each switch: an allocated number goes long at 16384, a scene ID when its number
    // passes 1023 or its prefix passes 15.
    struct Case
    {
        const char* name;
        NetworkViewID id;
        std::string bits;
    } cases[] = {
        {"unassigned", NetworkViewID(), "01" + std::string(14, '0')},
        {"allocated 16383", NetworkViewID::AllocatedID(16383), "01" + Field(16383, 14)},
        {"allocated 16384", NetworkViewID::AllocatedID(16384), "101" + Field(16384, 29)},
        {"allocated 2^29 - 1", NetworkViewID::AllocatedID((1u << 29) - 1), "101" + Field((1u << 29) - 1, 29)},
        {"scene 1023 prefix 15", Scene(1023, 15), "00" + Field(15, 4) + Field(1023, 10)},
        {"scene 1023 prefix 16", Scene(1023, 16), "100" + Field(16, 15) + Field(1023, 14)},
        {"scene 1024 prefix 0", Scene(1024, 0), "100" + Field(0, 15) + Field(1024, 14)},
        {"scene 16383 prefix 32767", Scene(16383, 32767), "100" + Field(32767, 15) + Field(16383, 14)},
    };
    for (const Case& c : cases)
    {
        BitStream stream;
        ASSERT_TRUE(c.id.Write(stream)) << c.name;
        EXPECT_EQ(BitsOf(stream), c.bits) << c.name;
        EXPECT_EQ((size_t)c.id.GetWireBits(), c.bits.size()) << c.name;
        // Starts as a different ID, so a Read that left the old contents in place would fail the
        // comparison.
        NetworkViewID back = Scene(9, 9);
        EXPECT_TRUE(back.Read(stream)) << c.name;
        EXPECT_EQ(back, c.id) << c.name;
        EXPECT_EQ(stream.GetNumberOfUnreadBits(), 0u) << c.name;
    }
    // The 10-bit field of 683 is 10101011 then 10.
    EXPECT_EQ(Field(683, 10), "1010101110");
}

TEST(NetworkViewID, AnIDThatNoFormHoldsWritesNothingAndSaysSo)
{
    // Each value is one past its widest field: 29 bits for an allocated number, 14 for a scene
    // number and 15 for a level prefix.
    const NetworkViewID unwritable[] = {NetworkViewID::AllocatedID(1u << 29), Scene(16384, 0), Scene(5, 32768)};
    for (const NetworkViewID& id : unwritable)
    {
        BitStream stream;
        EXPECT_FALSE(id.Write(stream)) << id.ToString();
        // The range is settled before the first bit goes out, so a refused ID leaves no partial
        // header in the stream.
        EXPECT_EQ(stream.GetNumberOfBitsUsed(), 0u) << id.ToString();
        EXPECT_EQ(id.GetWireBits(), 0) << id.ToString();
    }
}

TEST(NetworkViewID, ReadFailsOnShortStreamsAndReadsTheReservedFormAsNumberZero)
{
    auto streamOf = [](const std::string& bits) {
        BitStream stream;
        for (char b : bits)
            stream.Write(b == '1');
        return stream;
    };
    NetworkViewID id = Scene(3, 3);
    // The shortest form takes 16 bits, so 15 can't hold any ID. The failed read also resets the
    // target, which held a scene ID before.
    BitStream fifteen = streamOf(std::string(15, '0'));
    EXPECT_FALSE(id.Read(fifteen));
    EXPECT_EQ(id, NetworkViewID());

    // A 32-bit form with only 20 bits.
    id = Scene(3, 3);
    // The header 101 is complete and promises a 29-bit number, but only 17 bits follow.
    BitStream shortLong = streamOf("101" + std::string(17, '1'));
    EXPECT_FALSE(id.Read(shortLong));
    EXPECT_EQ(id, NetworkViewID());

    // The reserved form: 1, 1, the type bit, and nothing more is read; it needs 62 bits after the
    // first two.
    BitStream reservedAllocated = streamOf("111" + std::string(61, '1'));
    EXPECT_TRUE(id.Read(reservedAllocated));
    EXPECT_EQ(id, NetworkViewID());
    EXPECT_EQ(reservedAllocated.GetReadOffset(), 3u);
    BitStream reservedScene = streamOf("110" + std::string(61, '1'));
    EXPECT_TRUE(id.Read(reservedScene));
    EXPECT_EQ(id, NetworkViewID::SceneID(0));
    // Only 41 bits follow the first two here, so the length check fails although the 3 bits that
    // would be read are present.
    BitStream reservedShort = streamOf("111" + std::string(40, '1'));
    EXPECT_FALSE(id.Read(reservedShort));
}

TEST(NetworkViewID, TextFormsAndEquality)
{
    EXPECT_EQ(Scene(5, 2).ToString(), "SceneID: 5 Level Prefix: 2");
    EXPECT_EQ(NetworkViewID::AllocatedID(51).ToString(), "AllocatedID: 51");
    // The unassigned ID is the allocated type with number 0 and has no text form of its own.
    EXPECT_EQ(NetworkViewID().ToString(), "AllocatedID: 0");
    EXPECT_TRUE(NetworkViewID().IsUnassigned());
    EXPECT_NE(Scene(5, 2), Scene(5, 3));
    EXPECT_NE(NetworkViewID::SceneID(5), NetworkViewID::AllocatedID(5));
    EXPECT_EQ(Scene(5, 2), Scene(5, 2));
}

namespace
{
// Gives the ID a named field, so that one Transfer function serves the type tree, the binary
// writer and the binary reader.
struct ViewHolder
{
    DECLARE_SERIALIZE(ViewHolder)
    NetworkViewID m_ViewID;
};
template <class TransferFunction> void ViewHolder::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_ViewID);
}
} // namespace

TEST(NetworkViewID, StoredFormHoldsNumberAndTypeButNoPrefix)
{
    ViewHolder holder;
    holder.m_ViewID = Scene(77, 4);
    TypeTree tree;
    TypeTreeTransfer describe(tree);
    holder.Transfer(describe);
    const TypeTree* node = FindTypeTreeNodeByPath(tree, "m_ViewID");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_Type, "NetworkViewID");
    ASSERT_EQ(node->m_Children.size(), 2u);
    EXPECT_EQ(node->m_Children[0].m_Name, "m_ID");
    EXPECT_EQ(node->m_Children[0].m_Type, "UInt32");
    EXPECT_EQ(node->m_Children[1].m_Name, "m_Type");
    EXPECT_EQ(node->m_Children[1].m_Type, "UInt32");

    std::vector<UInt8> bytes;
    {
        BinaryWriteTransfer writer(bytes);
        holder.Transfer(writer);
    }
    ASSERT_EQ(bytes.size(), 8u);
    ViewHolder back;
    // The prefix is set before the read and differs from the 4 of the written ID, so finding 9
    // afterwards shows that the read neither restored the old prefix nor cleared this one.
    back.m_ViewID.SetLevelPrefix(9);
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    back.Transfer(reader);
    EXPECT_EQ(back.m_ViewID.GetIndex(), 77u);
    EXPECT_TRUE(back.m_ViewID.IsSceneID());
    EXPECT_EQ(back.m_ViewID.GetLevelPrefix(), 9u); // set by the level, not by the file
}
