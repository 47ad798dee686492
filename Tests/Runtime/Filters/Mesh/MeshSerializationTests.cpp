// The mesh's stored form: field order and type tree, the index buffer's padding, the bind poses' row
// order, a bit-exact round trip, compressed meshes, and the check that empties a damaged read mesh.
#include "Tests/Runtime/Filters/Mesh/MeshTestSupport.h"

#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Runtime/Serialize/TypeTree.h"

#include <cstring>
#include <functional>
#include <string>

namespace
{
// The stored fields of a mesh written field by field in the file's order, so a test can store what
// the setters would never make.
struct StoredMesh
{
    // The damage test expects this name at the start of its error messages and on the emptied
    // mesh.
    std::string m_Name = "Stored";
    // An int rather than a bool, so it takes four bytes in the stream; the offsets worked out in
    // the tests below count on that.
    int m_Use16BitIndices = 1;
    std::vector<SubMesh> m_SubMeshes;
    // One byte in the stream. Zero means the plain arrays are read, while the compressed test sets
    // 1 to have the packed record read instead.
    UInt8 m_MeshCompression = 0;
    std::vector<UInt8> m_IndexBuffer;
    std::vector<Vector3f> m_Vertices;
    std::vector<BoneInfluence> m_Skin;
    std::vector<Matrix4x4f> m_BindPose;
    std::vector<Vector2f> m_UV, m_UV1;
    std::vector<Vector4f> m_Tangents;
    std::vector<Vector3f> m_Normals;
    // Written even when the mesh is not compressed, so the fields behind it follow in the same
    // order either way.
    CompressedMesh m_CompressedMesh;
    AABB m_LocalAABB;
    std::vector<ColorRGBA32> m_Colors;
    std::vector<UInt32> m_CollisionTriangles;
    int m_CollisionVertexCount = 0;
    int m_MeshUsageFlags = 0;

    // The order of these calls is the format itself: a field moved here no longer matches what the
    // mesh reads, and the round-trip test compares the result byte for byte with the mesh's own
    // output. Nothing is checked, so inconsistent fields are written as they stand.
    std::vector<UInt8> Bytes()
    {
        std::vector<UInt8> bytes;
        BinaryWriteTransfer transfer(bytes);
        TRANSFER(m_Name);
        // A four-byte length and the six letters of "Stored" end at byte 10, so padding brings the
        // next field to byte 12.
        transfer.Align();
        TRANSFER(m_Use16BitIndices);
        TRANSFER(m_SubMeshes);
        TRANSFER(m_MeshCompression);
        // The single compression byte is followed by three bytes of padding.
        transfer.Align();
        TRANSFER(m_IndexBuffer);
        // The buffer's length is a multiple of two for whole indices but not always of four, so
        // the vertices need this padding before them.
        transfer.Align();
        TRANSFER(m_Vertices);
        TRANSFER(m_Skin);
        TRANSFER(m_BindPose);
        TRANSFER(m_UV);
        TRANSFER(m_UV1);
        TRANSFER(m_Tangents);
        TRANSFER(m_Normals);
        transfer.Align();
        TRANSFER(m_CompressedMesh);
        TRANSFER(m_LocalAABB);
        TRANSFER(m_Colors);
        TRANSFER(m_CollisionTriangles);
        TRANSFER(m_CollisionVertexCount);
        TRANSFER(m_MeshUsageFlags);
        transfer.Flush();
        return bytes;
    }
};

// A sound stored quad: four vertices with every channel, two triangles, collision data.
StoredMesh SoundQuad()
{
    StoredMesh stored;
    const UInt16 indices[] = {0, 1, 2, 2, 1, 3};
    stored.m_IndexBuffer.resize(12);
    std::memcpy(stored.m_IndexBuffer.data(), indices, 12);
    // Six two-byte indices fill the 12-byte buffer exactly and the range names all four vertices,
    // so raising either count by one is enough to make the sub-mesh invalid.
    SubMesh sub;
    sub.indexCount = 6;
    sub.triangleCount = 2;
    sub.vertexCount = 4;
    stored.m_SubMeshes.push_back(sub);
    stored.m_Vertices = Quad();
    stored.m_Normals.assign(4, Vector3f(0, 0, 1));
    stored.m_UV.assign(4, Vector2f(0.5F, 0.5F));
    stored.m_Colors.assign(4, ColorRGBA32(1, 2, 3, 4));
    stored.m_Skin.assign(4, BoneInfluence());
    // The highest collision index is 3, just below the collision vertex count of 4; lowering that
    // count to 3 is one of the damages tried later.
    stored.m_CollisionTriangles = {0, 1, 2, 2, 1, 3};
    stored.m_CollisionVertexCount = 4;
    return stored;
}

class MeshStoredFormTest : public MeshTest
{
};

TEST_F(MeshStoredFormTest, TheTypeTreeListsTheFieldsInFileOrderAtVersionFive)
{
    Mesh& mesh = MakeMesh();
    TypeTree tree;
    TypeTreeTransfer transfer(tree);
    mesh.VirtualRedirectTransfer(transfer);
    EXPECT_EQ(tree.m_Version, 5);
    std::vector<std::string> names;
    for (const TypeTree& child : tree.m_Children)
        names.push_back(child.m_Name);
    EXPECT_EQ(names, (std::vector<std::string>{"m_Name", "m_Use16BitIndices", "m_SubMeshes", "m_MeshCompression",
                                               "m_IndexBuffer", "m_Vertices", "m_Skin", "m_BindPose", "m_UV",
                                               "m_UV1", "m_Tangents", "m_Normals", "m_CompressedMesh",
                                               "m_LocalAABB", "m_Colors", "m_CollisionTriangles",
                                               "m_CollisionVertexCount", "m_MeshUsageFlags"}));
    // Starts at 1 because the name, child 0, is not expected to carry the flag. Comparing with the
    // whole mask demands every bit of it, not just one.
    for (size_t i = 1; i < tree.m_Children.size(); ++i)
        EXPECT_EQ(tree.m_Children[i].m_MetaFlag & kHideInEditorMask, kHideInEditorMask) << names[i];
    // Child 2 is m_SubMeshes; its first child is the array node, and that node's second child
    // describes the element.
    EXPECT_EQ(tree.m_Children[2].m_Children[0].m_Children[1].m_Type, "SubMesh");
    EXPECT_EQ(tree.m_Children[12].m_Type, "CompressedMesh");
    EXPECT_EQ(tree.m_Children[12].m_Children.size(), 10u);
    EXPECT_EQ(tree.m_Children[12].m_Children[5].m_Name, "m_Weights");
    EXPECT_EQ(tree.m_Children[12].m_Children[5].m_Type, "PackedBitVector");
    EXPECT_EQ(tree.m_Children[14].m_Children[0].m_Children[1].m_Type, "ColorRGBA");
}

TEST_F(MeshStoredFormTest, TheIndexBufferIsPaddedToFourBytes)
{
    // 30 indices take 60 bytes, already a multiple of four; 31 take 62 and need two bytes of
    // padding.
    for (int count : {30, 31})
    {
        // An empty name stores only its length, which keeps the offset below fixed.
        Mesh& mesh = MakeMesh("");
        ASSERT_TRUE(mesh.SetVertices(Quad().data(), 4));
        std::vector<UInt16> strip((size_t)count);
        // The remainder keeps the indices at 0 to 3, within the mesh's four vertices.
        for (int i = 0; i < count; ++i)
            strip[(size_t)i] = (UInt16)(i % 4);
        ASSERT_TRUE(mesh.SetTriangles16(strip.data(), count, 0, true));
        const std::vector<UInt8> bytes = Write(mesh);
        // Name (empty), m_Use16BitIndices, one sub-mesh of 48 bytes, compression and its padding.
        const size_t at = 4 + 4 + 4 + 48 + 4;
        SInt32 stored = 0;
        std::memcpy(&stored, bytes.data() + at, 4);
        // The stored count is in bytes, not indices: 60 or 62.
        EXPECT_EQ(stored, 2 * count);
        const size_t after = at + 4 + (size_t)stored;
        SInt32 vertexCount = -1;
        const size_t padding = count == 31 ? 2 : 0;
        for (size_t i = 0; i < padding; ++i)
            EXPECT_EQ(bytes[after + i], 0) << count;
        // The vertex count must come straight after the padding; with the two bytes left out or
        // added wrongly, these four bytes would not read as 4.
        std::memcpy(&vertexCount, bytes.data() + after + padding, 4);
        EXPECT_EQ(vertexCount, 4) << count;
    }
}

TEST_F(MeshStoredFormTest, BindPosesAreStoredRowByRow)
{
    Mesh& mesh = MakeMesh("");
    Matrix4x4f pose;
    // A translation sits in the matrix's last column, which makes the storage order visible.
    pose.SetTranslate(Vector3f(1, 2, 3));
    mesh.SetBindposes(&pose, 1);
    const std::vector<UInt8> bytes = Write(mesh);
    // ... the empty index buffer, vertices and skin, then the bind-pose count.
    const size_t at = 4 + 4 + 4 + 48 + 4 + 4 + 4 + 4;
    SInt32 count = 0;
    std::memcpy(&count, bytes.data() + at, 4);
    ASSERT_EQ(count, 1);
    float floats[16];
    std::memcpy(floats, bytes.data() + at + 4, sizeof(floats));
    // Row by row, the last column lands at floats 3, 7 and 11. Column by column it would land at
    // 12, 13 and 14, which is why float 12 is checked to be 0.
    EXPECT_EQ(floats[3], 1.0F);
    EXPECT_EQ(floats[7], 2.0F);
    EXPECT_EQ(floats[11], 3.0F);
    EXPECT_EQ(floats[12], 0.0F);
}

TEST_F(MeshStoredFormTest, APlainMeshRoundTripsBitForBit)
{
    // The quad already has positions, normals, one UV set, colours and skin. The lines below fill
    // the second UV set, tangents, bind poses, bounds and usage flags, so that a field dropped on
    // reading shows up in the comparison.
    StoredMesh stored = SoundQuad();
    stored.m_UV1.assign(4, Vector2f(1, 0));
    stored.m_Tangents.assign(4, Vector4f(1, 0, 0, -1));
    stored.m_BindPose.assign(2, Matrix4x4f::identity);
    // Centre and extent of the unit quad, which reaches from 0 to 1 in x and y.
    stored.m_LocalAABB = AABB(Vector3f(0.5F, 0.5F, 0), Vector3f(0.5F, 0.5F, 0));
    stored.m_MeshUsageFlags = 6;
    const std::vector<UInt8> bytes = stored.Bytes();
    LogCapture log;
    Mesh& mesh = Read(bytes);
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(mesh.GetVertexCount(), 4);
    EXPECT_EQ(mesh.GetTangents()[2].w, -1.0F);
    // Loading must not change a stored value or reorder a field, or the bytes written back would
    // differ.
    EXPECT_EQ(Write(mesh), bytes);
}

TEST_F(MeshStoredFormTest, ACompressedMeshIsReadFromItsPackedRecordNotItsPlainArrays)
{
    StoredMesh stored = SoundQuad();
    stored.m_MeshCompression = 1;
    // Bind poses come from the plain array even in a compressed mesh, so three are expected after
    // reading.
    stored.m_BindPose.assign(3, Matrix4x4f::identity);
    // A compressed mesh's plain arrays (but the bind poses) are not taken.
    const float positions[] = {0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    stored.m_CompressedMesh.m_Vertices.PackFloats(positions, 12, 20, false);
    const UInt16 indices[] = {0, 1, 2, 2, 1, 3};
    // The two triangles are packed as well, since the plain index buffer is ignored in this mode.
    stored.m_CompressedMesh.m_Triangles.PackInts(indices, 6);
    // Positions no packed vertex has: reading (1, 1, 0) for vertex 3 below shows that the packed
    // record was used.
    stored.m_Vertices.assign(4, Vector3f(9, 9, 9));
    {
        LogCapture log;
        Mesh& mesh = Read(stored.Bytes());
        EXPECT_EQ(log.Count(), 0u);
        ASSERT_EQ(mesh.GetVertexCount(), 4);
        EXPECT_EQ(mesh.GetVertices()[3], Vector3f(1, 1, 0));
        EXPECT_EQ(mesh.GetBindposes().size(), 3u);
        // The plain normals set by SoundQuad are still in the stream, so an empty channel shows
        // that they were passed over.
        EXPECT_TRUE(mesh.GetNormals().empty()) << "no packed normals";
        EXPECT_EQ(mesh.GetTotalIndexCount(), 6);
    }
    // A packed vector cut short, or with more than 32 bits, reads as empty and is named.
    const std::function<void(CompressedMesh&)> damages[] = {
        [](CompressedMesh& c) { c.m_Vertices.m_Data.pop_back(); },
        [](CompressedMesh& c) { c.m_Vertices.m_BitSize = 33; },
        // Zero-bit items need no data: only the item limit stops a count asking for gigabytes.
        [](CompressedMesh& c) {
            c.m_Vertices.m_BitSize = 0;
            c.m_Vertices.m_NumItems = 0xFFFFFFF0u;
        },
    };
    for (const auto& damage : damages)
    {
        // A fresh copy per damage, so that one damage does not carry over into the next.
        StoredMesh damaged = stored;
        damage(damaged.m_CompressedMesh);
        // ClearDamagedVectors alters the record it checks. It runs on a copy here, so the damaged
        // record still goes into the bytes that are read further down.
        CompressedMesh copy = damaged.m_CompressedMesh;
        EXPECT_NE(copy.ClearDamagedVectors(), "");
        EXPECT_EQ(copy.m_Vertices.m_NumItems, 0u);
        EXPECT_TRUE(copy.m_Vertices.m_Data.empty());
        LogCapture log;
        Read(damaged.Bytes());
        ASSERT_EQ(log.Count(), 1u);
        EXPECT_NE(log.Entries()[0].message.find("m_Vertices is damaged"), std::string::npos)
            << log.Entries()[0].message;
    }
}

TEST_F(MeshStoredFormTest, ADamagedMeshLoadsEmptyWithOneErrorNamingTheFault)
{
    // Each case breaks one rule of the sound quad and gives a piece of the expected message. The
    // odd first byte comes with five indices, ending at byte 11 of 12, so the range fits and only
    // its start is at fault. Writing 4 to byte 10 changes the low byte of the sixth index from 3
    // to 4, the first value outside four vertices.
    const struct
    {
        const char* name;
        std::function<void(StoredMesh&)> damage;
        const char* fault;
    } cases[] = {
        {"sub-mesh past the buffer", [](StoredMesh& m) { m.m_SubMeshes[0].indexCount = 7; }, "sub-mesh 0 covers"},
        {"sub-mesh far past the buffer", [](StoredMesh& m) { m.m_SubMeshes[0].firstByte = 0xFFFFFFF0u; },
         "sub-mesh 0 covers"},
        {"odd first byte", [](StoredMesh& m) { m.m_SubMeshes[0].firstByte = 1; m.m_SubMeshes[0].indexCount = 5; },
         "sub-mesh 0 covers"},
        {"vertex range past the vertices", [](StoredMesh& m) { m.m_SubMeshes[0].vertexCount = 5; },
         "names vertices"},
        {"index past the vertices", [](StoredMesh& m) { m.m_IndexBuffer[10] = 4; }, "an index is not below"},
        {"half an index", [](StoredMesh& m) { m.m_IndexBuffer.push_back(0); }, "whole 2-byte indices"},
        {"short normals", [](StoredMesh& m) { m.m_Normals.pop_back(); }, "m_Normals has 3 elements"},
        {"long colours", [](StoredMesh& m) { m.m_Colors.push_back(ColorRGBA32()); }, "m_Colors has 5"},
        {"short skin", [](StoredMesh& m) { m.m_Skin.resize(1); }, "m_Skin has 1"},
        {"too many vertices for 16 bits",
         [](StoredMesh& m) {
             // One more than the limit. The channels are cleared because their four elements would
             // no longer match the vertex count and would be a second fault.
             m.m_Vertices.resize(65536);
             m.m_Normals.clear();
             m.m_UV.clear();
             m.m_Colors.clear();
             m.m_Skin.clear();
         },
         "more than the 65535"},
        {"negative bone", [](StoredMesh& m) { m.m_Skin[2].boneIndex[1] = -3; }, "negative bone index -3"},
        {"collision indices not whole triangles", [](StoredMesh& m) { m.m_CollisionTriangles.pop_back(); },
         "not whole triangles"},
        {"collision vertex count past the vertices", [](StoredMesh& m) { m.m_CollisionVertexCount = 5; },
         "collision vertex count 5"},
        {"negative collision vertex count", [](StoredMesh& m) { m.m_CollisionVertexCount = -1; },
         "collision vertex count -1"},
        {"collision index past its count", [](StoredMesh& m) { m.m_CollisionVertexCount = 3; },
         "collision index 3"},
    };
    for (const auto& c : cases)
    {
        // Built anew for each case, so the damage in it is the single fault.
        StoredMesh stored = SoundQuad();
        c.damage(stored);
        LogCapture log;
        Mesh& mesh = Read(stored.Bytes());
        EXPECT_EQ(mesh.GetVertexCount(), 0) << c.name;
        EXPECT_EQ(mesh.GetTotalIndexCount(), 0) << c.name;
        // An emptied mesh has one empty sub-mesh, as a newly made one does, rather than none.
        EXPECT_EQ(mesh.GetSubMeshCount(), 1) << c.name;
        EXPECT_TRUE(mesh.GetCollisionTriangles().empty()) << c.name;
        // The name survives the emptying, which also lets the message say which mesh was damaged.
        EXPECT_EQ(std::string(mesh.GetName()), "Stored") << c.name;
        ASSERT_EQ(log.Count(), 1u) << c.name;
        const std::string message = log.Entries()[0].message;
        // rfind with position 0 tests for a prefix, because it cannot match further along.
        EXPECT_EQ(message.rfind("Mesh 'Stored'", 0), 0u) << message;
        EXPECT_NE(message.find(c.fault), std::string::npos) << c.name << ": " << message;
        int missing = 0;
        // With no vertices left there is no buffer to draw from, so callers get null.
        EXPECT_EQ(mesh.GetSharedVBO(kMeshChannelVertex, missing), nullptr) << c.name;
    }
    // The undamaged quad loads whole.
    StoredMesh stored = SoundQuad();
    LogCapture log;
    Mesh& mesh = Read(stored.Bytes());
    // No message here means that the faults above come from the damages and not from the quad they
    // start from.
    EXPECT_EQ(log.Count(), 0u);
    EXPECT_EQ(mesh.GetVertexCount(), 4);
}
} // namespace
