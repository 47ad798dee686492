// The mesh's vertex buffers: what an upload sends, the channels reported missing, when the shared
// buffer is refilled (changes, new channels, a lost device copy) and uploads into another buffer.
#include "Tests/Runtime/Filters/Mesh/MeshTestSupport.h"

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/recording/RecordingVBO.h"

namespace
{
// The tests observe uploads only through the calls the device records. Both counters cover
// everything since the last ClearCalls, so a test clears the record just before the step it wants
// to measure.
class MeshBufferTest : public MeshTest
{
protected:
    size_t VertexUploads() const { return m_Device->CountCalls("UploadVertices"); }
    size_t IndexUploads() const { return m_Device->CountCalls("UploadIndices"); }
};

TEST_F(MeshBufferTest, TheSecondUVFallsBackToTheFirstAndColoursFillWhite)
{
    Mesh& mesh = MakeMesh(Quad(), {0, 1, 2});
    const Vector2f uv[4] = {Vector2f(0.25F, 0.75F)};
    ASSERT_TRUE(mesh.SetUV(uv, 4));
    MeshBufferData record;
    // Starts at a value that is no valid result here, so the 0 expected below proves that the call
    // wrote it.
    int missing = -1;
    EXPECT_EQ(mesh.FillUploadData(record, kMeshChannelVertex | kMeshChannelUV | kMeshChannelUV1, missing), 4);
    EXPECT_EQ(missing, 0);
    // Pointer equality shows that the record refers to the mesh's own array, with no copy made.
    // The record is therefore only usable while that array stays in place.
    EXPECT_EQ(record.channelData[kShaderChannelTexCoord1], mesh.GetUV().data());
    EXPECT_EQ(record.channelData[kShaderChannelNormal], nullptr);
    EXPECT_EQ(record.indexSize, 2);
    EXPECT_EQ(record.indexCount, 3);
    EXPECT_EQ(record.channelFormats[kShaderChannelColor], 7);

    EXPECT_TRUE(mesh.GetColors().empty());
    // Asking for colours changes the mesh itself: an empty colour array is filled with one white
    // entry per vertex. Tangents and normals get no such default and are reported as missing.
    mesh.FillUploadData(record, kMeshChannelColor | kMeshChannelTangent | kMeshChannelNormal, missing);
    EXPECT_EQ(missing, kMeshChannelTangent | kMeshChannelNormal);
    ASSERT_EQ(mesh.GetColors().size(), 4u) << "the mesh keeps the white colours";
    EXPECT_EQ(mesh.GetColors()[3].GetUInt32(), 0xFFFFFFFFu);
    EXPECT_EQ(record.channelData[kShaderChannelColor], mesh.GetColors().data());

    // With no vertices there is nothing to fill and no first UV set to fall back on, so both
    // requests end up in the missing mask.
    Mesh& empty = MakeMesh();
    empty.FillUploadData(record, kMeshChannelColor | kMeshChannelUV1, missing);
    EXPECT_EQ(missing, kMeshChannelColor | kMeshChannelUV1) << "no vertices: no colours either";
}

// Follows one buffer through a first request, a narrower one, a new channel and an index change,
// counting vertex and index uploads separately at each step.
TEST_F(MeshBufferTest, MissingChannelsAreReportedForWhatIsWantedAndUploadedOnce)
{
    Mesh& mesh = MakeMesh(Quad(), {0, 1, 2});
    m_Device->ClearCalls();
    int missing = -1;
    // A missing channel does not make the request fail: the buffer is returned and the absent
    // normals only show up in the mask.
    VBO* vbo = mesh.GetSharedVBO(kMeshChannelVertex | kMeshChannelNormal, missing);
    ASSERT_NE(vbo, nullptr);
    EXPECT_EQ(missing, kMeshChannelNormal);
    EXPECT_EQ(VertexUploads(), 1u);
    EXPECT_EQ(IndexUploads(), 1u);
    EXPECT_EQ(mesh.GetMissingChannels(), (uint32_t)kMeshChannelNormal);

    m_Device->ClearCalls();
    EXPECT_EQ(mesh.GetSharedVBO(kMeshChannelVertex, missing), vbo);
    EXPECT_EQ(missing, 0);
    EXPECT_TRUE(m_Device->GetCalls().empty()) << "fewer channels: the same buffer, nothing uploaded";

    // A new wanted channel resends the vertices, with the channels already held.
    const Vector2f uv[4] = {};
    ASSERT_TRUE(mesh.SetUV(uv, 4));
    m_Device->ClearCalls();
    mesh.GetSharedVBO(kMeshChannelUV, missing);
    EXPECT_EQ(VertexUploads(), 1u);
    EXPECT_EQ(IndexUploads(), 0u) << "a vertex change does not resend the indices";
    // Wanted channels accumulate over requests. This call asked for UV alone, yet position and
    // normal from the first request remain, and normal stays listed although the mesh has none.
    EXPECT_EQ(mesh.GetVBOChannels(), kMeshChannelVertex | kMeshChannelNormal | kMeshChannelUV);

    const UInt32 other[] = {3, 2, 1};
    ASSERT_TRUE(mesh.SetTriangles(other, 3, 0, false));
    m_Device->ClearCalls();
    mesh.GetSharedVBO(kMeshChannelVertex, missing);
    EXPECT_EQ(VertexUploads(), 0u) << "an index change does not resend the vertices";
    EXPECT_EQ(IndexUploads(), 1u);
}

TEST_F(MeshBufferTest, AMeshWithoutIndicesHasNoBuffer)
{
    Mesh& mesh = MakeMesh();
    ASSERT_TRUE(mesh.SetVertices(Quad().data(), 4));
    // An arbitrary marker: a mesh without indices returns early, before the out parameter is
    // written.
    int missing = 77;
    EXPECT_EQ(mesh.GetSharedVBO(kMeshChannelVertex, missing), nullptr);
    EXPECT_EQ(missing, 77) << "left untouched";
    RecordingVBO other(*m_Device);
    EXPECT_FALSE(mesh.UploadToVBO(kMeshChannelVertex, missing, &other));
    EXPECT_EQ(VertexUploads(), 0u);
}

// The VBO object outlives its device copy, so the same pointer comes back, but vertices and
// indices are both sent again even though the mesh did not change. The last request shows that one
// refill is enough.
TEST_F(MeshBufferTest, ALostBufferIsRefilledWhole)
{
    Mesh& mesh = MakeMesh(Quad(), {0, 1, 2});
    int missing = 0;
    VBO* vbo = mesh.GetSharedVBO(kMeshChannelVertex, missing);
    ASSERT_NE(vbo, nullptr);
    vbo->ReleaseGLBuffers(); // the context lost its objects
    m_Device->ClearCalls();
    EXPECT_EQ(mesh.GetSharedVBO(kMeshChannelVertex, missing), vbo);
    EXPECT_EQ(VertexUploads(), 1u);
    EXPECT_EQ(IndexUploads(), 1u);
    m_Device->ClearCalls();
    mesh.GetSharedVBO(kMeshChannelVertex, missing);
    EXPECT_TRUE(m_Device->GetCalls().empty());
}

TEST_F(MeshBufferTest, UploadingIntoAnotherBufferLeavesTheMeshsFlags)
{
    Mesh& mesh = MakeMesh(Quad(), {0, 1, 2});
    RecordingVBO other(*m_Device);
    int missing = -1;
    m_Device->ClearCalls();
    EXPECT_TRUE(mesh.UploadToVBO(kMeshChannelVertex | kMeshChannelNormal, missing, &other));
    EXPECT_EQ(missing, kMeshChannelNormal);
    EXPECT_EQ(VertexUploads(), 1u);
    EXPECT_EQ(IndexUploads(), 1u);
    // Only filling the mesh's own buffer may clear this flag. If this upload cleared it, a later
    // request for the shared buffer could skip data it never received.
    EXPECT_TRUE(mesh.GetVerticesDirty());
    MeshBufferData read;
    // A non-zero result opens the read access, which EndVertexAccess closes below.
    EXPECT_NE(other.BeginVertexRead(read), 0);
    EXPECT_EQ(read.vertexCount, 4);
    other.EndVertexAccess();
}

TEST_F(MeshBufferTest, ALoadedMeshHoldsItsChannelsBeforeTheFirstFrame)
{
    Mesh& source = MakeMesh(Quad(), {0, 1, 2, 2, 1, 3});
    source.RecalculateNormals();
    const std::vector<UInt8> bytes = Write(source);
    // Cleared after writing the source, so the single vertex upload counted below belongs to Read.
    m_Device->ClearCalls();
    Mesh& mesh = Read(bytes);
    EXPECT_EQ(mesh.GetVBOChannels(), kMeshChannelVertex | kMeshChannelNormal);
    EXPECT_FALSE(mesh.GetVerticesDirty());
    EXPECT_EQ(VertexUploads(), 1u);

    // Immediate drawing and the batcher see the same buffer.
    uint32_t available = 0;
    // The cast selects the DrawableMesh overload, whose out parameter reports the channels
    // available and not the missing ones. UV is requested but the mesh has none, so it is absent
    // from the result.
    EXPECT_EQ(static_cast<DrawableMesh&>(mesh).GetSharedVBO(kMeshChannelVertex | kMeshChannelUV, available),
              mesh.GetVBO());
    EXPECT_EQ(available, (uint32_t)(kMeshChannelVertex | kMeshChannelNormal));
    const SubMeshDrawRange range = mesh.GetSubMesh(0);
    EXPECT_EQ(range.indexCount, 6u);
    EXPECT_EQ(range.triangleCount, 2u);
    EXPECT_EQ(range.vertexCount, 4u);
}
} // namespace
