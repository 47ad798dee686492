// Mesh combining: two quads with matrices, joined strips, channels a mesh lacks, skipped null meshes,
// and the refusals that leave the output as it was.
#include "Tests/Runtime/Filters/Mesh/MeshTestSupport.h"

#include "Runtime/Filters/Mesh/MeshCombiner.h"

#include <string>

// Runs CombineMeshes on small meshes built in code and compares the vertices, indices and sub-mesh
// ranges it writes into a separate output mesh. The helpers make the inputs, as a list quad or a
// zigzag strip, and read the output's index buffer back as 16-bit values. The first flag of the
// call decides whether the inputs merge into one sub-mesh, the second whether their matrices are
// applied. The successful tests check what is written, while the last one copies the output's
// index buffer before the call and expects it unchanged afterwards.
class MeshCombinerTest : public MeshTest
{
protected:
    // A quad of four vertices and six list indices.
    Mesh& MakeQuad() { return MakeMesh(Quad(), {0, 2, 1, 1, 2, 3}); }
    // Vertex i lies at x = i with y alternating between 0 and 1, so {0, 1, 2, 3} gives (0,0),
    // (1,1), (2,0), (3,1). One vertex is made per strip entry, so the values passed in must stay
    // below strip.size().
    Mesh& MakeStrip(const std::vector<UInt32>& strip)
    {
        Mesh& mesh = MakeMesh();
        std::vector<Vector3f> positions;
        for (size_t i = 0; i < strip.size(); ++i)
            positions.emplace_back(static_cast<float>(i), static_cast<float>(i & 1), 0.0F);
        EXPECT_TRUE(mesh.SetVertices(positions.data(), static_cast<int>(positions.size())));
        EXPECT_TRUE(mesh.SetTriangles(strip.data(), static_cast<int>(strip.size()), 0, true));
        return mesh;
    }
    // The index buffer is a byte vector, so the bytes are copied into 16-bit values, two per
    // index.
    static std::vector<UInt16> Indices(const Mesh& mesh)
    {
        std::vector<UInt16> out(mesh.GetIndexBuffer().size() / 2);
        std::memcpy(out.data(), mesh.GetIndexBuffer().data(), out.size() * 2);
        return out;
    }
};

TEST_F(MeshCombinerTest, TwoQuadsWithMatricesGiveTwoSubMeshesOverEightVertices)
{
    Mesh& a = MakeQuad();
    Mesh& b = MakeQuad();
    Mesh& out = MakeMesh("Combined");
    Matrix4x4f moved;
    moved.SetTranslate(Vector3f(10, 0, 0));
    // The null instance stands between the quads, so a slot wrongly kept for it would shift the
    // second quad's sub-mesh or first vertex.
    CombineMeshes({{&a, 0, Matrix4x4f::identity}, {nullptr, 0, Matrix4x4f::identity}, {&b, 0, moved}}, out, false,
                  true);
    EXPECT_EQ(out.GetVertexCount(), 8);
    EXPECT_EQ(out.GetTotalIndexCount(), 12);
    ASSERT_EQ(out.GetSubMeshCount(), 2) << "the null mesh makes no sub-mesh";
    EXPECT_EQ(out.GetSubMeshFast(0).firstVertex, 0u);
    EXPECT_EQ(out.GetSubMeshFast(1).firstVertex, 4u);
    EXPECT_EQ(out.GetSubMeshFast(0).triangleCount, 2u);
    EXPECT_EQ(out.GetSubMeshFast(1).triangleCount, 2u);
    // The first quad's six indices take two bytes each, so the second range starts at byte 12.
    EXPECT_EQ(out.GetSubMeshFast(1).firstByte, 12u);
    const std::vector<UInt16> indices = Indices(out);
    // The quad's own list {0, 2, 1, 1, 2, 3} raised by the four vertices that precede it.
    EXPECT_EQ(std::vector<UInt16>(indices.begin() + 6, indices.end()), (std::vector<UInt16>{4, 6, 5, 5, 6, 7}));
    // Vertex 5 is the second quad's vertex 1, at x = 1 before the move by 10.
    EXPECT_FLOAT_EQ(out.GetVertices()[5].x, 11.0F);
    EXPECT_FLOAT_EQ(out.GetBounds().GetMax().x, 11.0F);
    EXPECT_EQ(out.GetCollisionVertexCount(), 8);
}

TEST_F(MeshCombinerTest, MergedStripsAreJoinedWithDegenerateIndices)
{
    struct Case
    {
        std::vector<UInt32> first, second;
        std::vector<UInt16> expected;
    };
    // A join repeats the last index of one strip and the first of the next. After three indices
    // one more repeat is needed, so in both cases the second strip starts at position 6; an odd
    // start would flip its winding.
    const Case cases[] = {
        {{0, 1, 2, 3}, {0, 1, 2, 3}, {0, 1, 2, 3, 3, 4, 4, 5, 6, 7}},
        {{0, 1, 2}, {0, 1, 2, 3}, {0, 1, 2, 2, 3, 3, 3, 4, 5, 6}},
    };
    for (const Case& c : cases)
    {
        Mesh& out = MakeMesh("Strips");
        CombineMeshes({{&MakeStrip(c.first), 0, Matrix4x4f::identity}, {&MakeStrip(c.second), 0, Matrix4x4f::identity}},
                      out, true, false);
        ASSERT_EQ(out.GetSubMeshCount(), 1);
        EXPECT_EQ(out.GetSubMeshFast(0).isTriStrip, 1u);
        EXPECT_EQ(Indices(out), c.expected);
        EXPECT_EQ(out.GetSubMeshFast(0).indexCount, 10u);
        // Joining adds indices but no vertices: 8 and 7 vertices here, against 10 indices both
        // times.
        EXPECT_EQ(out.GetSubMeshFast(0).vertexCount, static_cast<UInt32>(c.first.size() + c.second.size()));
    }
}

TEST_F(MeshCombinerTest, AMeshWithoutNormalsGetsUpNormalsAlignedWithItsVertices)
{
    Mesh& withNormals = MakeQuad();
    std::vector<Vector3f> normals(4, Vector3f(0, 0, -1));
    ASSERT_TRUE(withNormals.SetNormals(normals.data(), 4));
    Mesh& bare = MakeMesh({Vector3f(0, 0, 0), Vector3f(1, 0, 0), Vector3f(0, 0, 1)}, {0, 1, 2});
    Mesh& out = MakeMesh("Mixed");
    Matrix4x4f scaled;
    scaled.SetScale(Vector3f(3, 3, 3));
    CombineMeshes({{&withNormals, 0, scaled}, {&bare, 0, scaled}}, out, true, true);
    ASSERT_EQ(out.GetNormals().size(), 7u);
    EXPECT_EQ(out.GetNormals()[3], Vector3f(0, 0, -1)) << "the matrix's columns are made unit length first";
    // Vertices 4 to 6 come from the bare triangle. Without filled-in normals the array would hold
    // four entries for seven vertices.
    for (int i = 4; i < 7; ++i)
        EXPECT_EQ(out.GetNormals()[i], Vector3f(0, 1, 0)) << i;
    EXPECT_EQ(out.GetSubMeshFast(0).indexCount, 9u);
    EXPECT_EQ(out.GetSubMeshFast(0).triangleCount, 3u);
}

TEST_F(MeshCombinerTest, RefusalsLogAndLeaveTheOutputUntouched)
{
    Mesh& quad = MakeQuad();
    Mesh& strip = MakeStrip({0, 1, 2, 3});
    struct Case
    {
        std::vector<CombineInstance> instances;
        std::string message;
    };
    std::vector<Case> cases;
    cases.push_back({{{&quad, 0, Matrix4x4f::identity}, {nullptr, 0, Matrix4x4f::identity}},
                     "Output mesh can't be the same as one of the input meshes!"});
    cases.push_back({{{&strip, 1, Matrix4x4f::identity}}, "Submesh index out of range: 1!"});
    cases.push_back({{{&quad, -1, Matrix4x4f::identity}}, "Submesh index out of range: -1!"});
    // With two instances and the bad index on the second, the expected text carries no number,
    // unlike the two cases above.
    cases.push_back({{{&quad, 0, Matrix4x4f::identity}, {&strip, 2, Matrix4x4f::identity}}, "Submesh index out of range!"});
    // 65,536 vertices would wrap the 16-bit indices.
    Mesh& big = MakeMesh();
    // 40000 vertices are accepted in one mesh; naming the mesh twice asks for 80000.
    std::vector<Vector3f> positions(40000, Vector3f(0, 0, 0));
    ASSERT_TRUE(big.SetVertices(positions.data(), 40000));
    ASSERT_TRUE(big.SetTriangles(std::vector<UInt32>{0, 1, 2}.data(), 3, 0, false));
    cases.push_back({{{&big, 0, Matrix4x4f::identity}, {&big, 0, Matrix4x4f::identity}}, "65535"});
    for (size_t i = 0; i < cases.size(); ++i)
    {
        Case& c = cases[i];
        // The first case names the output among its inputs.
        Mesh& out = i == 0 ? quad : MakeQuad();
        if (i == 0)
            c.instances[1].mesh = &quad;
        // Taken by value, because a reference would compare the buffer with itself after the call.
        const std::vector<UInt8> before = out.GetIndexBuffer();
        LogCapture log;
        CombineMeshes(c.instances, out, false, false);
        ASSERT_EQ(log.Entries().size(), 1u) << c.message;
        EXPECT_NE(log.Entries()[0].message.find(c.message), std::string::npos) << log.Entries()[0].message;
        EXPECT_EQ(out.GetVertexCount(), 4) << c.message;
        EXPECT_EQ(out.GetIndexBuffer(), before) << c.message;
    }
}
