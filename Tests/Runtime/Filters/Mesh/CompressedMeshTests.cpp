// The compressed mesh: bone weights in 31sts with the implied fourth bone, direction channels rebuilt
// from x, y and signs, shared texture-coordinate ranges, the levels' identical output, the reading
// transfer's round trip, and decoding that stays inside what it allocated.
#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include "Tests/Runtime/Filters/Mesh/MeshTestSupport.h"

#include <cmath>
#include <cstring>

namespace
{
// Sizes the buffer from m_NumItems before unpacking, because UnpackInts writes straight into
// caller memory. A failed unpack is reported as a test failure, and the values are still returned.
std::vector<UInt32> Ints(const PackedIntVector& vector)
{
    std::vector<UInt32> out(vector.m_NumItems);
    EXPECT_TRUE(vector.UnpackInts(out.data()));
    return out;
}
} // namespace

class CompressedMeshTest : public MeshTest
{
protected:
    // A triangle mesh of `vertices` vertices (indices 0, 1, 2 repeated) with the skin.
    Mesh& MakeSkinned(const std::vector<BoneInfluence>& skin)
    {
        // The skin decides the vertex count, since SetBoneWeights gets one influence per vertex.
        // The index list names vertices 0 to 2, so callers need to pass at least three influences.
        std::vector<Vector3f> positions;
        for (size_t i = 0; i < skin.size(); ++i)
            positions.emplace_back((float)i, 0.5F * (float)i, -1.0F);
        Mesh& mesh = MakeMesh(positions, {0, 1, 2});
        EXPECT_TRUE(mesh.SetBoneWeights(skin.data(), (int)skin.size()));
        return mesh;
    }
};

TEST_F(CompressedMeshTest, WeightsAreStoredInThirtyFirstsThatSumToThirtyOne)
{
    struct Case
    {
        const char* name;
        float weights[4];
        std::vector<UInt32> stored;
        // Can exceed the number of stored weights: three weights below 31 imply a fourth, whose
        // bone index still has to be stored, giving 3 weights but 4 indices.
        int indicesStored;
        float decoded[4];
        // Compared only when slot 3 decodes to a non-zero weight; in the other rows the 0 is a
        // filler. The 13 is the index that the loop below gives to slot 3, 10 + 3.
        int decodedBone3;
    } cases[] = {
        {"one bone", {1, 0, 0, 0}, {31}, 1, {1, 0, 0, 0}, 0},
        {"halves: the last absorbs the rounding", {0.5F, 0.5F, 0, 0}, {15, 16}, 2, {15 / 31.0F, 16 / 31.0F, 0, 0}, 0},
        {"three small weights: the fourth bone is implied", {0.97F, 0.01F, 0.01F, 0.01F}, {30, 0, 0}, 4,
         {30 / 31.0F, 0, 0, 1 / 31.0F}, 13},
        {"three weights below 31: bone 3 gets the rest", {0.4F, 0.3F, 0.3F, 0}, {12, 9, 9}, 4,
         {12 / 31.0F, 9 / 31.0F, 9 / 31.0F, 1 / 31.0F}, 13},
        {"all zero: full weight on the first bone", {0, 0, 0, 0}, {31}, 1, {1, 0, 0, 0}, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BoneInfluence influence;
        for (int k = 0; k < 4; ++k)
        {
            influence.weight[k] = c.weights[k];
            influence.boneIndex[k] = 10 + k;
        }
        // Three equal vertices make each packed vector three times one vertex's data, so the size
        // checks multiply by 3 and the first vertex's values are simply the prefix.
        Mesh& mesh = MakeSkinned({influence, influence, influence});
        CompressedMesh packed;
        packed.Compress(mesh, 1);
        const std::vector<UInt32> weights = Ints(packed.m_Weights);
        // Must stop the test on a mismatch, because the next check builds a range of
        // c.stored.size() elements from this vector.
        ASSERT_EQ(weights.size(), c.stored.size() * 3);
        EXPECT_EQ(std::vector<UInt32>(weights.begin(), weights.begin() + (long)c.stored.size()), c.stored);
        // The largest stored value is 31, binary 11111, so five bits are enough.
        EXPECT_LE(packed.m_Weights.m_BitSize, 5);
        EXPECT_EQ(packed.m_BoneIndices.m_NumItems, (UInt32)c.indicesStored * 3);

        Mesh& back = MakeMesh();
        packed.Decompress(back);
        ASSERT_EQ(back.GetBoneWeights().size(), 3u);
        for (const BoneInfluence& decoded : back.GetBoneWeights())
        {
            for (int k = 0; k < 4; ++k)
                EXPECT_FLOAT_EQ(decoded.weight[k], c.decoded[k]) << "slot " << k;
            EXPECT_EQ(decoded.boneIndex[0], 10);
            if (c.decoded[3] != 0)
            {
                EXPECT_EQ(decoded.boneIndex[3], c.decodedBone3);
            }
        }
    }
}

// Packs every direction and texture channel of a three-vertex mesh, checks the packed form first
// and then the decoded one. The vertices include a normal with negative z and one with z = 0, the
// cases in which the stored sign matters.
TEST_F(CompressedMeshTest, ChannelsComeBackWithinTheirQuantisation)
{
    const std::vector<Vector3f> positions = {Vector3f(-1, 0, 0), Vector3f(1, 0.1F, 0), Vector3f(0, 0.05F, 0.5F)};
    Mesh& mesh = MakeMesh(positions, {0, 1, 2});
    const Vector3f normals[] = {Vector3f(0, 0, 1), Vector3f(0.6F, 0, -0.8F), Vector3f(1, 0, 0)};
    mesh.SetNormals(normals, 3);
    const Vector4f tangents[] = {Vector4f(1, 0, 0, -1), Vector4f(0, 0.6F, 0.8F, 1), Vector4f(0, 1, 0, 1)};
    mesh.SetTangents(tangents, 3);
    const Vector2f uv[] = {Vector2f(0, 0), Vector2f(1, 1), Vector2f(0.5F, 0.25F)};
    const Vector2f uv1[] = {Vector2f(2, 2), Vector2f(3, 3), Vector2f(4, 0)};
    mesh.SetUV(uv, 3);
    mesh.SetUV1(uv1, 3);

    CompressedMesh packed;
    packed.Compress(mesh, 2);
    EXPECT_EQ(packed.m_Vertices.m_BitSize, 20);
    // Three vertices times two components times two sets gives 12 floats. The second set reaches 4
    // while the first stays within 0 to 1, so the common range is 0 to 4.
    EXPECT_EQ(packed.m_UV.m_NumItems, 12u) << "both sets share one vector";
    EXPECT_EQ(packed.m_UV.m_BitSize, 16 + 2) << "range 4: two more bits";
    // One sign per normal, set only when z is above zero: 1, -0.8 and 0 give 1, 0, 0.
    EXPECT_EQ(Ints(packed.m_NormalSigns), (std::vector<UInt32>{1, 0, 0}));
    // Two signs per tangent, z first and then w. The second tangent has z = 0.8 and w = 1 and
    // gives 1, 1; the third has z = 0 and w = 1 and gives 0, 1.
    EXPECT_EQ(Ints(packed.m_TangentSigns), (std::vector<UInt32>{0, 0, 1, 1, 0, 1}));
    EXPECT_EQ(packed.m_Triangles.m_NumItems, 3u);
    EXPECT_EQ(packed.m_BindPoses.m_NumItems, 0u) << "bind poses stay plain";

    Mesh& back = MakeMesh();
    packed.Decompress(back);
    ASSERT_EQ(back.GetVertexCount(), 3);
    for (int i = 0; i < 3; ++i)
    {
        // The widest axis is x, from -1 to 1, so one 20-bit step is 2 / (2^20 - 1). The factor
        // 1.01 leaves room for float rounding.
        for (int a = 0; a < 3; ++a)
            EXPECT_NEAR(back.GetVertices()[(size_t)i][a], positions[(size_t)i][a], 2.0F / 1048575.0F * 1.01F);
        // The tolerance is wide because z is derived from x and y, which magnifies a small error
        // when x is near 1. If x = 1 came back as 0.996, z would be sqrt(1 - 0.992), about 0.089.
        EXPECT_NEAR(back.GetNormals()[(size_t)i].z, normals[i].z, 0.09F) << i;
        EXPECT_NEAR(back.GetUV()[(size_t)i].x, uv[i].x, 0.001F);
        EXPECT_NEAR(back.GetUV1()[(size_t)i].x, uv1[i].x, 0.001F);
        // Exact comparison works because w is kept as a sign alone and comes back as 1 or -1.
        EXPECT_EQ(back.GetTangents()[(size_t)i].w, tangents[i].w);
    }
    EXPECT_GT(back.GetNormals()[0].z, 0.99F);
    EXPECT_LE(back.GetNormals()[2].z, 0.0F) << "z = 0 has sign 0: z comes back 0 or slightly negative";
    // The index buffer comes back; sub-meshes are never compressed (the stored mesh keeps them).
    ASSERT_EQ(back.GetTotalIndexCount(), 3);
    UInt16 third = 0;
    // Indices are 16 bits wide, so the third starts at byte 4. Copying the bytes avoids reading a
    // UInt16 through a byte pointer.
    std::memcpy(&third, back.GetIndexBuffer().data() + 4, 2);
    EXPECT_EQ(third, 2);
}

// Writes one skinned mesh at three levels and compares the bytes, then reads the level 3 result
// back to show that the packed form survives serialisation.
TEST_F(CompressedMeshTest, LevelsOneToThreeWriteIdenticalBytesAndTheMeshReadsBack)
{
    BoneInfluence influence;
    influence.weight[0] = 0.6F;
    influence.weight[1] = 0.4F;
    influence.boneIndex[1] = 1;
    Mesh& mesh = MakeSkinned({influence, influence, influence, influence});
    const Matrix4x4f poses[2];
    mesh.SetBindposes(poses, 2);
    mesh.RecalculateNormals();
    std::vector<std::vector<UInt8>> written;
    for (int level : {1, 2, 3})
    {
        mesh.SetMeshCompression((UInt8)level);
        written.push_back(Write(mesh));
    }
    // The level byte itself differs; everything else is the same.
    for (size_t i = 1; i < written.size(); ++i)
    {
        // Equal sizes are required before the loop, which indexes both arrays with the same b.
        ASSERT_EQ(written[i].size(), written[0].size());
        int differing = 0;
        for (size_t b = 0; b < written[0].size(); ++b)
            differing += written[i][b] != written[0][b] ? 1 : 0;
        EXPECT_EQ(differing, 1) << "only m_MeshCompression differs";
    }
    mesh.SetMeshCompression(0);
    EXPECT_LT(written[0].size(), Write(mesh).size());

    LogCapture log;
    // written[2] is the level 3 output, which is why the mesh read back reports compression 3.
    Mesh& back = Read(written[2]);
    EXPECT_EQ(log.Count(), 0u);
    ASSERT_EQ(back.GetVertexCount(), 4);
    EXPECT_EQ(back.GetMeshCompression(), 3);
    EXPECT_EQ(back.GetBindposes().size(), 2u);
    // 0.6 * 31 is 18.6, stored as 18; the second and last weight takes the remainder, 31 - 18 =
    // 13.
    EXPECT_FLOAT_EQ(back.GetBoneWeights()[0].weight[0], 18 / 31.0F);
    EXPECT_FLOAT_EQ(back.GetBoneWeights()[0].weight[1], 13 / 31.0F);
    EXPECT_EQ(back.GetTotalIndexCount(), 3);
}

TEST_F(CompressedMeshTest, SecondTextureCoordinatesAloneAreDroppedWithAnError)
{
    Mesh& mesh = MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 1, 0)}, {0, 1, 2});
    const Vector2f uv1[] = {Vector2f(0, 0), Vector2f(1, 0), Vector2f(0, 1)};
    mesh.SetUV1(uv1, 3);
    // The capture has to exist before Compress runs, since the error is logged during that call.
    LogCapture log;
    CompressedMesh packed;
    packed.Compress(mesh, 1);
    EXPECT_EQ(packed.m_UV.m_NumItems, 0u);
    ASSERT_EQ(log.Count(), 1u);
    EXPECT_NE(log.Messages()[0].find("only have a UV1 channel but no UV0 channel"), std::string::npos);
}

// Fills the packed vectors by hand with counts that contradict each other. The positions decide:
// six floats are two vertices, and surplus normals and weights beyond those two are dropped.
TEST_F(CompressedMeshTest, DecodingStaysInsideTheVertexCountWhenVectorsDisagree)
{
    CompressedMesh packed;
    const float positions[] = {0, 0, 0, 1, 1, 1};
    packed.m_Vertices.PackFloats(positions, 6, 20, false);
    const float pairs[] = {0, 0, 0, 0, 0, 0, 0, 0};
    // Only x and y of a normal are packed, so eight floats stand for four normals.
    packed.m_Normals.PackFloats(pairs, 8, 8, false); // four normals for two vertices
    const UInt32 oneSign[] = {1};
    packed.m_NormalSigns.PackInts(oneSign, 1); // and fewer signs than normals
    // A weight of 31 completes a vertex by itself, so each entry here is a whole vertex with one
    // bone.
    const UInt32 weights[] = {31, 31, 31, 31, 31};
    packed.m_Weights.PackInts(weights, 5); // five vertices' weights
    const UInt32 bones[] = {1};
    packed.m_BoneIndices.PackInts(bones, 1); // one index for them all
    const float poses[20] = {};
    packed.m_BindPoses.PackFloats(poses, 20, 8, false); // not a multiple of 16
    Mesh& back = MakeMesh();
    packed.Decompress(back);
    EXPECT_EQ(back.GetVertexCount(), 2);
    EXPECT_EQ(back.GetNormals().size(), 2u);
    EXPECT_EQ(back.GetBoneWeights().size(), 2u);
    EXPECT_EQ(back.GetBoneWeights()[0].boneIndex[0], 1);
    EXPECT_EQ(back.GetBoneWeights()[1].boneIndex[0], 0) << "indices ran out";
    // Twenty floats hold one complete matrix of 16; the remaining four are ignored.
    EXPECT_EQ(back.GetBindposes().size(), 1u);
}
