// The four transfer kinds over records, containers, references and resource images.
#include "Runtime/Serialize/TransferFunctions.h"

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Rect.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

// A stand-in reference type with the interface the PPtr traits use.
struct Fake
{
    static const char* GetClassStringStatic() { return "Fake"; }
};
template <> class PPtr<Fake>
{
public:
    // ID 0 is the null reference: RecordingFunctor and FileMapper both map it to itself.
    PPtr(int id = 0) : m_ID(id) {}
    int GetInstanceID() const { return m_ID; }
    void SetInstanceID(int id) { m_ID = id; }
    bool operator==(const PPtr& o) const { return m_ID == o.m_ID; }
    bool operator<(const PPtr& o) const { return m_ID < o.m_ID; }

private:
    int m_ID;
};

namespace
{
struct Sample
{
    DECLARE_SERIALIZE(Sample)
    bool m_Flag = false;
    UInt8 m_Byte = 0;
    SInt32 m_Int = 0;
    float m_Float = 0;
    std::string m_Name;
    std::vector<UInt8> m_Bytes;
    std::vector<std::string> m_Names;
    std::vector<Vector3f> m_Points;
    std::map<std::string, SInt32> m_Map;
    std::vector<PPtr<Fake>> m_Refs;
    PPtr<Fake> m_Ref;
    AABB m_Bounds;
    ColorRGBA32 m_Color32;
    Rectf m_Rect;
};

// One body serves the writer, the reader, the type tree builder and the remapper, so the order of
// these lines is the stream order. Tests below hard-code byte offsets and the order of visited
// references; moving a field means updating them.
template <class TransferFunction> void Sample::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Flag);
    TRANSFER(m_Byte);
    // The flag and the byte fill offsets 0 and 1, so two zero bytes follow and m_Int starts at 4,
    // m_Float at 8 and m_Name at 12.
    transfer.Align();
    TRANSFER(m_Int);
    TRANSFER(m_Float);
    TRANSFER(m_Name);
    TRANSFER(m_Bytes);
    TRANSFER(m_Names);
    TRANSFER(m_Points);
    TRANSFER(m_Map);
    TRANSFER(m_Refs);
    // The only field passed with a flag of its own; the type tree and remap tests both look for it
    // on this reference.
    TRANSFER_WITH_FLAGS(m_Ref, kStrongPPtrMask);
    TRANSFER(m_Bounds);
    TRANSFER(m_Color32);
    TRANSFER(m_Rect);
}

Sample MakeSample()
{
    Sample s;
    s.m_Flag = true;
    s.m_Byte = 7;
    s.m_Int = -5;
    s.m_Float = 2.5F;
    s.m_Name = "abcde"; // needs 3 bytes of padding
    s.m_Bytes = {1, 2, 3};
    s.m_Names = {"x", "", "longer name"};
    s.m_Points = {Vector3f(1, 2, 3), Vector3f(4, 5, 6)};
    // The map sorts its keys, so "a" is written before "b" whatever the order here.
    s.m_Map = {{"b", 2}, {"a", 1}};
    // Covers a positive, a null and a negative ID.
    s.m_Refs = {PPtr<Fake>(10), PPtr<Fake>(0), PPtr<Fake>(-4)};
    s.m_Ref = PPtr<Fake>(42);
    s.m_Bounds = AABB(Vector3f(1, 1, 1), Vector3f(2, 2, 2));
    s.m_Color32 = ColorRGBA32(1, 2, 3, 4);
    s.m_Rect = Rectf(0, 1, 2, 3);
    return s;
}

std::vector<UInt8> Write(Sample& s, size_t blockSize = 4096)
{
    std::vector<UInt8> out;
    {
        // The inner scope destroys the writer before the vector is returned, so the caller never
        // sees output from a writer that is still alive.
        BinaryWriteTransfer w(out, 0, nullptr, blockSize);
        s.Transfer(w);
    }
    return out;
}
} // namespace

TEST(Transfer, BinaryRoundTripIsByteIdenticalAcrossBlockSizes)
{
    Sample s = MakeSample();
    std::vector<UInt8> bytes = Write(s);
    // A block of 7 is not a multiple of the four-byte values, and a block of 1 is smaller than any
    // of them, so values have to cross block borders.
    for (size_t blockSize : {4096U, 7U, 1U})
    {
        SCOPED_TRACE(blockSize);
        EXPECT_EQ(Write(s, blockSize), bytes);
        Sample r;
        BinaryReadTransfer read(bytes.data(), bytes.data() + bytes.size(), 0, nullptr, blockSize);
        r.Transfer(read);
        ASSERT_FALSE(read.HasError()) << read.GetErrorMessage();
        // The reader must use up the stream exactly; leftover bytes would mean that reading and
        // writing disagree on the layout.
        EXPECT_EQ(read.GetRemaining(), 0U);
        EXPECT_EQ(r.m_Name, "abcde");
        EXPECT_EQ(r.m_Names, s.m_Names);
        EXPECT_EQ(r.m_Map, s.m_Map);
        EXPECT_EQ(r.m_Refs, s.m_Refs);
        EXPECT_EQ(r.m_Ref.GetInstanceID(), 42);
        EXPECT_EQ(r.m_Color32, s.m_Color32);
        EXPECT_EQ(r.m_Rect, s.m_Rect);
        // Writing the copy again also covers the fields not compared one by one above, such as
        // m_Points, m_Bytes and m_Bounds.
        EXPECT_EQ(Write(r), bytes);
    }
}

TEST(Transfer, StringAndByteArrayLayout)
{
    // bool, byte, pad to 4, then int ... the string "abcde" is length 5, 5 bytes, 3 zero bytes.
    Sample s = MakeSample();
    std::vector<UInt8> bytes = Write(s);
    // The last comparison below reads bytes 24 to 31, so a shorter stream has to stop the test
    // here.
    ASSERT_GE(bytes.size(), 32U);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(bytes[1], 7);
    EXPECT_EQ(bytes[2], 0);
    EXPECT_EQ(bytes[3], 0);
    const UInt8 name[] = {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0, 0, 0};
    // Offset 12 is 4 for the padded flag and byte, 4 for the int and 4 for the float.
    EXPECT_EQ(0, memcmp(bytes.data() + 12, name, sizeof(name)));
    // The string took 4 + 5 + 3 = 12 bytes, so the array starts at 24. Its three bytes are padded
    // with one zero, as the string's were.
    const UInt8 byteArray[] = {3, 0, 0, 0, 1, 2, 3, 0};
    EXPECT_EQ(0, memcmp(bytes.data() + 24, byteArray, sizeof(byteArray)));
}

TEST(Transfer, TypeTreeDescribesNodesSizesFlagsAndVersions)
{
    Sample s;
    TypeTree tree;
    // The object's address and size are passed in so that nodes can hold member offsets, which the
    // m_ByteOffset check below relies on.
    TypeTreeTransfer t(tree, 0, &s, sizeof(s));
    s.Transfer(t);

    const TypeTree* node = FindTypeTreeNodeByPath(tree, "m_Int");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_Type, "int");
    EXPECT_EQ(node->m_ByteSize, 4);
    EXPECT_EQ(node->m_ByteOffset, (int)((const char*)&s.m_Int - (const char*)&s));

    node = FindTypeTreeNodeByPath(tree, "m_Byte");
    // Align() comes after m_Byte in Transfer, and it marks that node; the root carries a separate
    // flag saying that some child aligns.
    EXPECT_EQ(node->m_MetaFlag & kAlignBytesFlag, kAlignBytesFlag);
    EXPECT_EQ(tree.m_MetaFlag & kAnyChildUsesAlignBytesFlag, kAnyChildUsesAlignBytesFlag);

    node = FindTypeTreeNodeByPath(tree, "m_Refs.Array");
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_IsArray, 1);
    // A size of -1 marks data whose length varies. It carries upwards too: the root is also -1
    // because it contains strings and arrays.
    EXPECT_EQ(node->m_ByteSize, -1);
    // An array node has exactly two children: the count, then one node that describes the element
    // type for all elements.
    ASSERT_EQ(node->m_Children.size(), 2U);
    EXPECT_EQ(node->m_Children[0].m_Name, "size");
    EXPECT_EQ(node->m_Children[0].m_Type, "int");
    EXPECT_EQ(node->m_Children[1].m_Type, "PPtr<Fake>");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Refs")->m_Type, "vector");

    node = FindTypeTreeNodeByPath(tree, "m_Ref");
    // A reference is stored as two four-byte integers, whatever the size of the object in memory.
    EXPECT_EQ(node->m_ByteSize, 8);
    EXPECT_EQ(node->m_MetaFlag, kStrongPPtrMask);
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Ref.m_PathID")->m_Type, "SInt32");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Ref.m_PathID")->m_MetaFlag, 1);

    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Map.Array.data.first")->m_Type, "string");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Map.Array.data")->m_Type, "pair");
    // Two vectors of three floats: 2 * 12 = 24 bytes.
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Bounds")->m_ByteSize, 24);
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Bounds.m_Center")->m_MetaFlag, 0x2000);
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Color32")->m_Version, 2);
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Color32")->m_MetaFlag, 0x2000);
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Color32.rgba")->m_Type, "unsigned int");
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Rect")->m_Version, 2);
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Name")->m_ByteSize, -1);
    EXPECT_EQ(tree.m_ByteSize, -1);
    // An unknown last step and an empty path both give null, not the nearest parent or the root.
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, "m_Bounds.m_Nope"), nullptr);
    EXPECT_EQ(FindTypeTreeNodeByPath(tree, ""), nullptr);
}

TEST(Transfer, TypeTreeStoredFormRoundTripsAndRejectsTruncation)
{
    Sample s;
    TypeTree tree;
    TypeTreeTransfer t(tree);
    s.Transfer(t);
    std::vector<UInt8> bytes;
    WriteTypeTree(tree, bytes);
    TypeTree back;
    const UInt8* cursor = bytes.data();
    ASSERT_TRUE(ReadTypeTree(back, &cursor, bytes.data() + bytes.size()));
    EXPECT_TRUE(IsStreamedLayoutEqual(tree, back));
    // The cursor must stop right at the end, which lets a caller go on reading whatever follows a
    // stored tree.
    EXPECT_EQ(cursor, bytes.data() + bytes.size());
    // The cuts begin at 0, so empty input has to fail as well, and stay below the full size, so no
    // pass sees the complete tree.
    for (size_t cut = 0; cut < bytes.size(); cut += 13)
    {
        cursor = bytes.data();
        EXPECT_FALSE(ReadTypeTree(back, &cursor, bytes.data() + cut)) << cut;
    }
}

namespace
{
struct RecordingFunctor : GenerateIDFunctor
{
    std::vector<std::pair<SInt32, int>> seen;
    SInt32 GenerateID(SInt32 id, TransferMetaFlags flags) override
    {
        seen.push_back({id, flags});
        // Null stays null; other IDs move by 1000, which makes a written-back value easy to tell
        // from the original.
        return id == 0 ? 0 : id + 1000;
    }
};
} // namespace

TEST(Transfer, RemapVisitsReferencesWithFlagsAndWritesBackOnlyWhenAsked)
{
    for (bool writeBack : {false, true})
    {
        // A fresh sample for each pass, since the write-back pass changes the IDs it visits.
        Sample s = MakeSample();
        RecordingFunctor f;
        PPtrRemapTransfer remap(&f, writeBack);
        s.Transfer(remap);
        // The order follows Sample::Transfer: the elements of m_Refs, then m_Ref. The null
        // reference is reported too, and only m_Ref carries a flag.
        std::vector<std::pair<SInt32, int>> expected = {{10, 0}, {0, 0}, {-4, 0}, {42, kStrongPPtrMask}};
        EXPECT_EQ(f.seen, expected);
        EXPECT_EQ(s.m_Ref.GetInstanceID(), writeBack ? 1042 : 42);
        EXPECT_EQ(s.m_Refs[0].GetInstanceID(), writeBack ? 1010 : 10);
        EXPECT_EQ(s.m_Int, -5);
        // The flag pushed for m_Ref has to be popped again by the end of the transfer.
        EXPECT_EQ(remap.GetMetaFlags(), kNoTransferFlags);
    }
}

TEST(Transfer, RemapMetaFlagStackCombinesAndRestores)
{
    // A null functor will do here because no reference is transferred.
    PPtrRemapTransfer remap(nullptr, false);
    remap.PushMetaFlags(kHideInEditorMask);
    remap.PushMetaFlags(kStrongPPtrMask);
    EXPECT_EQ(remap.GetMetaFlags(), kHideInEditorMask | kStrongPPtrMask);
    remap.PopMetaFlags();
    EXPECT_EQ(remap.GetMetaFlags(), kHideInEditorMask);
    remap.PopMetaFlags();
    remap.PopMetaFlags(); // an extra pop is harmless
    EXPECT_EQ(remap.GetMetaFlags(), kNoTransferFlags);
}

namespace
{
// An invertible mapping: ID 7 becomes file 1, path 70, and 70 / 10 gives 7 back. Null is the pair
// 0, 0 in both directions.
struct FileMapper : FileIdentifierMapper
{
    void InstanceIDToLocalIdentifier(SInt32 id, SInt32& fileID, SInt32& pathID) override
    {
        fileID = id == 0 ? 0 : 1;
        pathID = id == 0 ? 0 : id * 10;
    }
    SInt32 LocalIdentifierToInstanceID(SInt32 fileID, SInt32 pathID) override
    {
        return fileID == 0 && pathID == 0 ? 0 : pathID / 10;
    }
};
} // namespace

TEST(Transfer, ReferencesUseFileLocalPairsOnlyWithTheFileOption)
{
    PPtr<Fake> ref(7);
    FileMapper mapper;
    std::vector<UInt8> plain, local;
    {
        BinaryWriteTransfer w(plain, 0, &mapper);
        w.Transfer(ref, "r");
        // Both writers get the mapper, so the option alone decides whether it is used. Without it
        // the ID itself is written, followed by a zero.
        BinaryWriteTransfer wl(local, kReadWriteFromSerializedFile, &mapper);
        wl.Transfer(ref, "r");
    }
    const UInt8 plainBytes[] = {7, 0, 0, 0, 0, 0, 0, 0};
    const UInt8 localBytes[] = {1, 0, 0, 0, 70, 0, 0, 0};
    ASSERT_EQ(plain.size(), 8U);
    ASSERT_EQ(local.size(), 8U);
    EXPECT_EQ(0, memcmp(plain.data(), plainBytes, 8));
    EXPECT_EQ(0, memcmp(local.data(), localBytes, 8));
    PPtr<Fake> back;
    BinaryReadTransfer r(local.data(), local.data() + 8, kReadWriteFromSerializedFile, &mapper);
    r.Transfer(back, "r");
    EXPECT_EQ(back.GetInstanceID(), 7);
}

TEST(Transfer, CorruptSizesAndTruncationFailWithoutOverreading)
{
    Sample s = MakeSample();
    std::vector<UInt8> bytes = Write(s);
    // Every truncation fails and leaves a value of the right shape.
    for (size_t cut = 0; cut < bytes.size(); cut++)
    {
        // The part is copied into a vector of its own, so the bytes after the cut are not sitting
        // behind it for the reader to pick up.
        std::vector<UInt8> part(bytes.begin(), bytes.begin() + (std::ptrdiff_t)cut);
        Sample r;
        BinaryReadTransfer read(part.data(), part.data() + part.size());
        r.Transfer(read);
        EXPECT_TRUE(read.HasError()) << cut;
    }
    // A huge or negative count is refused before anything is allocated.
    for (SInt32 count : {0x7FFFFFFF, -1, 1 << 20})
    {
        std::vector<UInt8> data(16, 0);
        // After the count only 12 bytes are left. Each string needs at least a four-byte length,
        // so no more than three could fit, and 1 << 20 is as impossible as the other two counts.
        memcpy(data.data(), &count, 4);
        std::vector<std::string> names;
        BinaryReadTransfer read(data.data(), data.data() + data.size());
        read.Transfer(names, "names");
        EXPECT_TRUE(read.HasError()) << count;
        EXPECT_TRUE(names.empty());
    }
}

namespace
{
struct ImageHolder
{
    DECLARE_SERIALIZE_NO_PPTR(ImageHolder)
    SInt32 m_Before = 0;
    dynamic_array<float> m_Samples;
    SInt32 m_After = 0;
};
template <class TransferFunction> void ImageHolder::Transfer(TransferFunction& transfer)
{
    TRANSFER(m_Before);
    // The mode covers just the next array and then ends by itself, so m_After is written to the
    // stream as usual.
    transfer.EnableResourceImage(kActiveResourceImage);
    TRANSFER(m_Samples);
    TRANSFER(m_After);
}
} // namespace

TEST(Transfer, ResourceImageArrayPointsIntoTheImageWithoutOwningIt)
{
    ImageHolder h;
    h.m_Before = 1;
    h.m_After = 2;
    for (int i = 0; i < 5; i++)
        h.m_Samples.push_back(i * 0.5F);
    // The three bytes already there push the array to the next 16-byte boundary, hence the offset
    // of 16 expected below.
    std::vector<UInt8> stream, image(3, 9); // the image already holds other data
    {
        BinaryWriteTransfer w(stream);
        w.SetResourceImageOutput(&image);
        h.Transfer(w);
    }
    // Four integers of four bytes; the 20 bytes of floats are only in the image.
    ASSERT_EQ(stream.size(), 16U); // before, ri_size, ri_offset, after
    SInt32 riSize, riOffset;
    memcpy(&riSize, stream.data() + 4, 4);
    memcpy(&riOffset, stream.data() + 8, 4);
    // The size counts elements, not bytes: 5, not 20.
    EXPECT_EQ(riSize, 5);
    EXPECT_EQ(riOffset, 16);

    // Describes the image without copying it, so the vector must stay alive and unchanged while
    // back.m_Samples points into it.
    ResourceImage ri{"file.resS", image.data(), image.size()};
    ImageHolder back;
    BinaryReadTransfer r(stream.data(), stream.data() + stream.size());
    r.SetActiveResourceImage(&ri);
    back.Transfer(r);
    ASSERT_FALSE(r.HasError());
    EXPECT_FALSE(r.IsInResourceImageMode());
    ASSERT_EQ(back.m_Samples.size(), 5U);
    EXPECT_FALSE(back.m_Samples.owns_data());
    EXPECT_EQ((const UInt8*)back.m_Samples.data(), image.data() + 16);
    EXPECT_EQ(back.m_Samples[4], 2.0F);
    EXPECT_EQ(back.m_After, 2);

    // An offset outside the image is refused.
    riOffset = 1 << 20;
    // Replaces ri_offset, at byte 8 after m_Before and ri_size, with 1048576. The floats end at 16
    // + 20 = 36, so this lies far beyond the image.
    memcpy(stream.data() + 8, &riOffset, 4);
    ImageHolder bad;
    BinaryReadTransfer r2(stream.data(), stream.data() + stream.size());
    r2.SetActiveResourceImage(&ri);
    bad.Transfer(r2);
    EXPECT_TRUE(r2.HasError());
    EXPECT_TRUE(bad.m_Samples.empty());
}
