// Packed bit vectors: the bit layout of floats, integers and quaternions, their precision, the
// stored form, and the refusal to unpack inconsistent vectors.
#include "Runtime/Filters/Mesh/PackedBitVector.h"

#include "Runtime/Math/Quaternion.h"
#include "Runtime/Serialize/TransferFunctions.h"
#include "Runtime/Serialize/TypeTree.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace
{
TEST(PackedFloatVector, QuantisesOverTheValuesOwnRange)
{
    const float values[] = {1.0F, 2.0F, 3.0F};
    PackedFloatVector packed;
    // With 2 bits the top step is 3, so 2.0 becomes (2 - 1) / 2 * 3 = 1.5, cut to 1. Items fill
    // each byte from its low bits: 0 | 1 << 2 | 3 << 4 = 0x34.
    packed.PackFloats(values, 3, 2, false);
    EXPECT_EQ(packed.m_Start, 1.0F);
    EXPECT_EQ(packed.m_Range, 2.0F);
    EXPECT_EQ(packed.m_BitSize, 2);
    EXPECT_EQ(packed.m_NumItems, 3u);
    EXPECT_EQ(packed.m_Data, std::vector<UInt8>{0x34}); // items 0, 1 (1.5 truncated), 3
    float out[3] = {};
    // The arguments after the output are the first item and the count, where -1 takes every item.
    // Item 1 comes back as 1 + 2 * 1 / 3, so the truncation is not undone.
    ASSERT_TRUE(packed.UnpackFloats(out, 0, -1));
    EXPECT_FLOAT_EQ(out[0], 1.0F);
    EXPECT_FLOAT_EQ(out[1], 1.6666666F);
    EXPECT_FLOAT_EQ(out[2], 3.0F);
    float middle = 0;
    ASSERT_TRUE(packed.UnpackFloats(&middle, 1, 1));
    EXPECT_FLOAT_EQ(middle, 1.6666666F);
    // Items 2 and 3 are asked for, but the last index is 2.
    EXPECT_FALSE(packed.UnpackFloats(out, 2, 2)) << "a range past the items";
}

TEST(PackedFloatVector, EqualValuesAndAdjustedBitSizes)
{
    const float same[] = {4.0F, 4.0F, 4.0F};
    PackedFloatVector packed;
    // Without adjustment the requested width is kept even for a zero range: three 8-bit items, all
    // zero. Unpacking then yields the start value.
    packed.PackFloats(same, 3, 8, false);
    EXPECT_EQ(packed.m_Range, 0.0F);
    EXPECT_EQ(packed.m_Data, std::vector<UInt8>(3, 0));
    float out[3] = {};
    ASSERT_TRUE(packed.UnpackFloats(out, 0, -1));
    EXPECT_EQ(out[2], 4.0F);
    // With adjustment a zero range needs no bits at all, and m_Start and m_NumItems alone restore
    // the values.
    packed.PackFloats(same, 3, 8, true);
    EXPECT_EQ(packed.m_BitSize, 0);
    EXPECT_TRUE(packed.m_Data.empty());
    ASSERT_TRUE(packed.UnpackFloats(out, 0, -1));
    EXPECT_EQ(out[1], 4.0F);

    const struct
    {
        float largest;
        // The requested 16 bits change by the base-2 logarithm of the range: 4 adds 2, 0.25 takes
        // away 2 and 1 leaves them as they are.
        int bits;
    } adjusted[] = {{4.0F, 18}, {0.25F, 14}, {1.0F, 16}};
    for (const auto& a : adjusted)
    {
        const float span[] = {0.0F, a.largest};
        packed.PackFloats(span, 2, 16, true);
        EXPECT_EQ(packed.m_BitSize, a.bits) << a.largest;
    }
    // The logarithm of this range is close to 100, so the adjusted size would be far above what
    // one item can hold.
    const float wide[] = {0.0F, 1e30F};
    packed.PackFloats(wide, 2, 16, true);
    EXPECT_EQ(packed.m_BitSize, 32) << "limited to 32 bits";
    float back[2] = {};
    ASSERT_TRUE(packed.UnpackFloats(back, 0, -1));
    EXPECT_FLOAT_EQ(back[1], 1e30F);
}

TEST(PackedIntVector, UsesTheFewestBitsForTheLargestValue)
{
    const UInt32 values[] = {5, 0, 7};
    PackedIntVector packed;
    // The largest value, 7, needs 3 bits. The items give 5 | 0 << 3 | 7 << 6 = 0x1C5, nine bits in
    // two bytes, with 7 split across the byte boundary.
    packed.PackInts(values, 3);
    EXPECT_EQ(packed.m_BitSize, 3);
    EXPECT_EQ(packed.m_Data, (std::vector<UInt8>{0xC5, 0x01}));
    UInt32 out[3] = {};
    ASSERT_TRUE(packed.UnpackInts(out));
    EXPECT_EQ(std::vector<UInt32>(out, out + 3), std::vector<UInt32>(values, values + 3));

    const struct
    {
        UInt32 largest;
        // The width grows just past each power of two: 255 fits in 8 bits and 256 needs 9. The
        // ends are special: 0 takes no bits, and 32 bits fill the whole word, where shifting a
        // UInt32 by its width would be undefined.
        int bits;
    } sizes[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {255, 8}, {256, 9}, {0xFFFFFFFFU, 32}};
    for (const auto& s : sizes)
    {
        const UInt32 one[] = {s.largest};
        packed.PackInts(one, 1);
        EXPECT_EQ(packed.m_BitSize, s.bits) << s.largest;
        // Starting from 1 shows that a zero packed in no bits is still written out.
        UInt32 back = 1;
        ASSERT_TRUE(packed.UnpackInts(&back));
        EXPECT_EQ(back, s.largest);
    }
    const UInt16 shorts[] = {300, 2};
    packed.PackInts(shorts, 2);
    UInt16 shortsBack[2] = {};
    ASSERT_TRUE(packed.UnpackInts(shortsBack));
    EXPECT_EQ(shortsBack[0], 300);

    // An empty input leaves no data, and unpacking it counts as success, not as an inconsistency.
    packed.PackInts(values, 0);
    EXPECT_TRUE(packed.m_Data.empty());
    EXPECT_TRUE(packed.UnpackInts(out));
}

// The 3-bit tag of quaternion i.
int TagOf(const PackedQuatVector& packed, int i) { return packed.m_Data.at((size_t)i * 4) & 7; }

TEST(PackedQuatVector, TagsTheLargestComponentAndKeepsItsSign)
{
    const Quaternionf quats[] = {Quaternionf(0, 0, 0, 1), Quaternionf(0, 0, 0, -1), Quaternionf(0.5F, 0.5F, 0.5F, 0.5F),
                                 Quaternionf(-0.6F, 0.6F, 0.2F, 0.4898979F)};
    PackedQuatVector packed;
    packed.PackQuats(quats, 4);
    EXPECT_EQ(packed.m_NumItems, 4u);
    EXPECT_EQ(packed.m_Data.size(), 16u);
    EXPECT_EQ(TagOf(packed, 0), 3);
    EXPECT_EQ(TagOf(packed, 1), 7);
    EXPECT_EQ(TagOf(packed, 2), 0) << "x wins the tie";
    EXPECT_EQ(TagOf(packed, 3), 4) << "x wins the tie on magnitude and is negative";
    Quaternionf out[4];
    ASSERT_TRUE(packed.UnpackQuats(out));
    for (int i = 0; i < 4; ++i)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(out[i][c], quats[i][c], 0.005F) << i << "," << c;
    // A quaternion and its negation are the same rotation, so only the sign bit of the tag can
    // tell them apart after packing.
    EXPECT_LT(out[1].w, 0.0F) << "not the equivalent positive quaternion";

    // Component bits after the tag, for the largest w: x 9 bits, y and z 10 bits each. x = 0
    // quantises to 255 of 511, y = 0 to 511 of 1023.
    const UInt32 word = (UInt32)packed.m_Data[0] | ((UInt32)packed.m_Data[1] << 8) | ((UInt32)packed.m_Data[2] << 16) |
                        ((UInt32)packed.m_Data[3] << 24);
    EXPECT_EQ((word >> 3) & 0x1FF, 255u);
    EXPECT_EQ((word >> 12) & 0x3FF, 511u);
    EXPECT_EQ((word >> 22) & 0x3FF, 511u);
}

TEST(PackedBitVector, InconsistentVectorsAreNotUnpacked)
{
    PackedIntVector ints;
    const UInt32 values[] = {5, 0, 7};
    ints.PackInts(values, 3);
    // Three 3-bit items need two bytes, and one is left.
    ints.m_Data.pop_back();
    UInt32 out[3] = {9, 9, 9};
    EXPECT_FALSE(ints.IsConsistent());
    EXPECT_FALSE(ints.UnpackInts(out));
    EXPECT_EQ(out[0], 9u) << "nothing written";
    ints.PackInts(values, 3);
    // Repacking restored the vector, so the bit size is now the only field that is wrong.
    ints.m_BitSize = 33;
    EXPECT_FALSE(ints.UnpackInts(out));

    PackedFloatVector floats;
    const float f[] = {1, 2};
    floats.PackFloats(f, 2, 12, false);
    // Two 12-bit items fill 3 bytes; three would need 36 bits, or 5 bytes.
    floats.m_NumItems = 3;
    EXPECT_FALSE(floats.IsConsistent());
    float fout[3];
    EXPECT_FALSE(floats.UnpackFloats(fout, 0, -1));

    PackedQuatVector quats;
    const Quaternionf q[] = {Quaternionf(0, 0, 0, 1)};
    quats.PackQuats(q, 1);
    // Two quaternions need 8 bytes and the data holds 4.
    quats.m_NumItems = 2;
    Quaternionf qout[2];
    EXPECT_FALSE(quats.UnpackQuats(qout));
}

TEST(PackedBitVector, EachFormStoresItsOwnFields)
{
    const struct
    {
        // Each callback transfers a default-built vector, since only the field names and their
        // order are looked at.
        std::function<void(TypeTreeTransfer&)> describe;
        std::vector<std::string> fields;
    } forms[] = {
        {[](TypeTreeTransfer& t) {
             PackedFloatVector v;
             t.Transfer(v, "v");
         },
         {"m_NumItems", "m_Range", "m_Start", "m_Data", "m_BitSize"}},
        {[](TypeTreeTransfer& t) {
             PackedIntVector v;
             t.Transfer(v, "v");
         },
         {"m_NumItems", "m_Data", "m_BitSize"}},
        {[](TypeTreeTransfer& t) {
             PackedQuatVector v;
             t.Transfer(v, "v");
         },
         {"m_NumItems", "m_Data"}},
    };
    for (const auto& form : forms)
    {
        TypeTree root;
        TypeTreeTransfer transfer(root);
        form.describe(transfer);
        const TypeTree& node = root.m_Children.at(0);
        // All three forms share one type name, so only the child fields tell them apart, and their
        // order counts in the comparison below.
        EXPECT_EQ(node.m_Type, "PackedBitVector");
        std::vector<std::string> fields;
        for (const TypeTree& child : node.m_Children)
            fields.push_back(child.m_Name);
        EXPECT_EQ(fields, form.fields);
    }

    // The stream: count, then the data bytes padded to 4, then the bit size padded to 4.
    PackedIntVector ints;
    const UInt32 values[] = {5, 0, 7};
    ints.PackInts(values, 3);
    std::vector<UInt8> bytes;
    BinaryWriteTransfer writer(bytes);
    writer.Transfer(ints, "ints");
    writer.Flush();
    EXPECT_EQ(bytes, (std::vector<UInt8>{3, 0, 0, 0, 2, 0, 0, 0, 0xC5, 0x01, 0, 0, 3, 0, 0, 0}));
    PackedIntVector back;
    BinaryReadTransfer reader(bytes.data(), bytes.data() + bytes.size());
    reader.Transfer(back, "ints");
    EXPECT_FALSE(reader.HasError());
    EXPECT_EQ(back.m_Data, ints.m_Data);
    EXPECT_EQ(back.m_BitSize, 3);
}
} // namespace
