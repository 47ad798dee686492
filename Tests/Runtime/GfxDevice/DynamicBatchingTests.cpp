// Dynamic batching: index merging, the vertex transform from interleaved and from separate source
// arrays, missing channels, and the batch renderer's queue.
#include "Runtime/GfxDevice/BatchRenderer.h"
#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/GfxDevice/recording/RecordingVBO.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
// Stand-ins for the renderer and mesh the seam hands around.
struct FakeMesh
{
    VBO* vbo = nullptr;
    uint32_t channels = 0;
};
struct FakeRenderer
{
    bool isMesh = true;
    std::string name;
};

// Each seam callback that draws or sets a matrix appends a line here, so a test can compare the
// exact order of calls. SetUp empties it between tests.
std::vector<std::string> gDrawn;

// The result is only a handle: the object behind it is still a FakeMesh and must be cast back
// before it is read, as getSharedVBO does.
Mesh* AsMesh(FakeMesh& mesh)
{
    return reinterpret_cast<Mesh*>(&mesh);
}
BaseRenderer* AsRenderer(FakeRenderer& renderer)
{
    return reinterpret_cast<BaseRenderer*>(&renderer);
}

// Points the shared seam at callbacks that log to gDrawn or answer from the fakes; TearDown puts a
// default seam back.
void InstallSeam()
{
    DynamicBatchingSeam& seam = GetDynamicBatchingSeam();
    seam.isMeshRenderer = [](BaseRenderer* r) { return reinterpret_cast<FakeRenderer*>(r)->isMesh; };
    seam.setupObjectMatrix = [](const Matrix4x4f& m, int type) {
        gDrawn.push_back("matrix " + std::to_string(static_cast<int>(m.GetPosition().x)) + " " + std::to_string(type));
    };
    seam.renderSubset = [](BaseRenderer* r, int subset, const ShaderChannelBinding&) {
        gDrawn.push_back("render " + reinterpret_cast<FakeRenderer*>(r)->name + " " + std::to_string(subset));
    };
    seam.drawBatched = [](const BatchEntry* entries, int count, const ShaderChannelBinding&) {
        std::string line = "batched";
        for (int i = 0; i < count; i++)
            line += " " + reinterpret_cast<FakeRenderer*>(entries[i].renderer)->name;
        gDrawn.push_back(line);
    };
    // The mesh's channel mask goes out through available, and a default FakeMesh yields a null
    // buffer.
    seam.getSharedVBO = [](Mesh* mesh, uint32_t, uint32_t& available) {
        FakeMesh* fake = reinterpret_cast<FakeMesh*>(mesh);
        available = fake->channels;
        return fake->vbo;
    };
}

// Four vertices with positions, normals, colours, two texture coordinate sets and tangents, and a
// strip of four indices beginning at vertex 1 (indices 1..4 in a six-vertex buffer).
struct SourceMesh
{
    std::vector<Vector3f> positions, normals;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector2f> uv0, uv1;
    std::vector<Vector4f> tangents;
    // Entries 2 to 5 hold the strip 1, 2, 3, 4. It starts at byte 4, so an ignored firstByte shows
    // up as wrong indices.
    std::vector<uint16_t> indices = {0, 0, 1, 2, 3, 4, 5};

    SourceMesh()
    {
        // Values follow from i so that a vertex read from the wrong place is noticed: vertex 2 has
        // position (2, 4, -2) and uv0 (1, -1).
        for (int i = 0; i < 6; i++)
        {
            const float f = static_cast<float>(i);
            positions.emplace_back(f, 2 * f, -f);
            normals.emplace_back(0.0F, 1.0F, f);
            colors.emplace_back(static_cast<uint8_t>(10 + i), 20, static_cast<uint8_t>(30 + i), 255);
            uv0.emplace_back(f * 0.5F, 1 - f);
            uv1.emplace_back(f, f);
            tangents.emplace_back(1.0F, f, 0.0F, -1.0F);
        }
    }
    // Bit c of channels picks array c, so 9 gives positions and uv0. The result points into this
    // object's vectors and is valid only while they live and are not resized.
    MeshBufferData Data(uint32_t channels)
    {
        MeshBufferData data;
        void* arrays[kShaderChannelCount] = {positions.data(), normals.data(), colors.data(),
                                             uv0.data(),       uv1.data(),     tangents.data()};
        for (int c = 0; c < kShaderChannelCount; c++)
            if (channels & (1u << c))
                data.channelData[c] = arrays[c];
        data.vertexCount = 6;
        data.indices = indices.data();
        data.indexCount = static_cast<int>(indices.size());
        return data;
    }
};

FakeMesh MakeMesh(GfxDeviceRecording& device, SourceMesh& source, uint32_t channels, bool separate)
{
    FakeMesh mesh;
    mesh.vbo = device.CreateVBO(); // handed back by the fixture's TearDown
    // Set before the uploads, so that the storage choice is in force when the vertices arrive.
    static_cast<RecordingVBO*>(mesh.vbo)->SetKeepsSeparateChannels(separate);
    const MeshBufferData data = source.Data(channels);
    mesh.vbo->UploadVertices(data);
    mesh.vbo->UploadIndices(data);
    mesh.channels = channels;
    return mesh;
}

// Takes the same mask bits as SourceMesh::Data. The second coordinate set goes to texture
// coordinate 1 and the tangents to texture coordinate 2.
ShaderChannelBinding BindingFor(uint32_t channels)
{
    const int targets[kShaderChannelCount] = {kVertexCompVertex,    kVertexCompNormal,        kVertexCompColor,
                                              kVertexCompTexCoord0, kVertexCompTexCoord0 + 1, kVertexCompTexCoord0 + 2};
    ShaderChannelBinding binding;
    for (int c = 0; c < kShaderChannelCount; c++)
        if (channels & (1u << c))
            binding.Bind(c, targets[c]);
    return binding;
}

// Submesh: the strip of indices 1..4 (first byte 2... of the index list), vertices 1..4.
BatchSubMesh StripSubMesh(uint32_t indexCount)
{
    BatchSubMesh submesh;
    submesh.firstByte = 2 * 2;
    submesh.indexCount = indexCount;
    submesh.isTriStrip = 1;
    // The vertex range does not follow indexCount, so a test can vary the length of the index run
    // and still get four vertices out.
    submesh.firstVertex = 1;
    submesh.vertexCount = 4;
    return submesh;
}

struct BatchOutput
{
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
    int vertexBase = 0;
    int indexCount = 0;
};

// Runs TransformBatchVertices with before already in the index list and returns what was written.
// The call moves the cursors, the vertex base and the index count on, and the two checks compare
// the cursors with the expected ends.
BatchOutput Transform(FakeMesh& mesh, const BatchSubMesh& submesh, uint32_t required, const Matrix4x4f& matrix,
                      int vertexBase, const std::vector<uint16_t>& before)
{
    BatchOutput out;
    // Only channels both asked for and present take space: required 11 on a mesh with 9 leaves 12
    // + 8 = 20 bytes per vertex.
    const int stride = GetVertexStrideForChannels(required & mesh.channels);
    out.vertices.assign(static_cast<size_t>(stride) * submesh.vertexCount + 64, 0xCD);
    // A strip can add three indices beyond its own: two to join it to what came before and one to
    // make an odd length even.
    out.indices.assign(before.size() + submesh.indexCount + 3, 0xEEEE);
    std::copy(before.begin(), before.end(), out.indices.begin());
    uint8_t* vertexCursor = out.vertices.data();
    uint16_t* indexCursor = out.indices.data() + before.size();
    out.vertexBase = vertexBase;
    out.indexCount = static_cast<int>(before.size());
    BatchEntry entry;
    entry.xform = matrix;
    const ShaderChannelBinding binding = BindingFor(required);
    TransformBatchVertices(vertexCursor, indexCursor, out.vertexBase, out.indexCount, entry, AsMesh(mesh), submesh,
                           binding, stride);
    EXPECT_EQ(vertexCursor, out.vertices.data() + stride * submesh.vertexCount);
    EXPECT_EQ(indexCursor, out.indices.data() + out.indexCount);
    out.vertices.resize(static_cast<size_t>(stride) * submesh.vertexCount);
    out.indices.resize(static_cast<size_t>(out.indexCount));
    return out;
}

// Scales by 2, turns a quarter circle about z, then translates, so a missing or misordered step
// changes the result: (1, 2, -1) becomes (2, 4, -2), then (-4, 2, -2), then (6, 22, 28).
Matrix4x4f TestMatrix()
{
    Matrix4x4f m;
    m.SetTRS(Vector3f(10, 20, 30), AxisAngleToQuaternion(Vector3f(0, 0, 1), 1.5707964F), Vector3f(2, 2, 2));
    return m;
}

const uint32_t kPosNormalUV = 1u | 2u | 8u;
const uint32_t kAllChannels = 63u;

class DynamicBatchingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        gDrawn.clear();
        InstallSeam();
    }
    void TearDown() override
    {
        // The buffers go back while the device member that made them still exists. The rest undoes
        // shared state, which would otherwise carry over into later tests: the seam, the global
        // device and the swizzle flag.
        for (VBO* vbo : m_Buffers)
            device.DeleteVBO(vbo);
        GetDynamicBatchingSeam() = DynamicBatchingSeam();
        SetGfxDevice(nullptr);
        GetGraphicsCaps().swizzleVertexColors = false;
    }
    // Tests make meshes through here rather than MakeMesh, as TearDown deletes only the buffers
    // listed in m_Buffers.
    FakeMesh NewMesh(uint32_t channels, bool separate)
    {
        FakeMesh mesh = MakeMesh(device, source, channels, separate);
        m_Buffers.push_back(mesh.vbo);
        return mesh;
    }
    GfxDeviceRecording device;
    SourceMesh source;

private:
    std::vector<VBO*> m_Buffers;
};
} // namespace

TEST(AppendBatchIndices, StripsJoinThroughDegenerateIndicesAndOddStripsArePadded)
{
    const uint16_t data[] = {9, 9, 10, 11, 12, 13, 14, 20, 21, 22};
    std::vector<uint16_t> list = {0, 1, 2};
    BatchSubMesh strip;
    strip.firstByte = 2 * 2;
    strip.indexCount = 5;
    strip.isTriStrip = 1;
    strip.vertexCount = 7;
    // The result is the submesh's vertex count. The list's last index 2 and the strip's first
    // index 10 are repeated as the join, then come the five indices and a second 14 as padding: 2
    // + 5 + 1 = 8. Nothing is rebased here.
    EXPECT_EQ(AppendBatchIndices(list, strip, data), 7);
    EXPECT_EQ(list, (std::vector<uint16_t>{0, 1, 2, 2, 10, 10, 11, 12, 13, 14, 14})) << "5 indices add 8";

    BatchSubMesh triangles;
    triangles.firstByte = 7 * 2;
    triangles.indexCount = 3;
    list = {0, 1, 2};
    AppendBatchIndices(list, triangles, data);
    EXPECT_EQ(list, (std::vector<uint16_t>{0, 1, 2, 20, 21, 22})) << "a list needs no joins";

    list.clear();
    strip.indexCount = 4;
    AppendBatchIndices(list, strip, data);
    EXPECT_EQ(list, (std::vector<uint16_t>{10, 11, 12, 13})) << "the first strip of an even length stands alone";
}

TEST_F(DynamicBatchingTest, VerticesAreTransformedAndIndicesRebasedOntoTheRunningCount)
{
    FakeMesh mesh = NewMesh(kPosNormalUV, false);
    const Matrix4x4f m = TestMatrix();
    const BatchOutput out = Transform(mesh, StripSubMesh(4), kPosNormalUV, m, 10, {});
    // The strip's indices 1..4 become 10..13: the submesh starts at vertex 1, the batch at 10.
    EXPECT_EQ(out.indices, (std::vector<uint16_t>{10, 11, 12, 13}));
    EXPECT_EQ(out.vertexBase, 14);
    ASSERT_EQ(out.vertices.size(), 4u * 32);
    for (int v = 0; v < 4; v++)
    {
        // Output vertex v comes from source vertex v + 1, as the submesh starts at vertex 1.
        // Floats 0 to 2 are the position, 3 to 5 the normal, 6 and 7 the texture coordinate.
        float f[8];
        std::memcpy(f, out.vertices.data() + v * 32, sizeof(f));
        const Vector3f p = m.MultiplyPoint3(source.positions[v + 1]);
        const Vector3f n = m.MultiplyVector3(source.normals[v + 1]);
        EXPECT_NEAR(f[0], p.x, 1e-4);
        EXPECT_NEAR(f[1], p.y, 1e-4);
        EXPECT_NEAR(f[2], p.z, 1e-4);
        EXPECT_NEAR(f[3], n.x, 1e-4);
        // The turn about z leaves z alone and the scale doubles it, so vertex 1's normal z of 1
        // comes out as 2.
        EXPECT_NEAR(f[5], n.z, 1e-4) << "scaled, not renormalised";
        EXPECT_EQ(f[6], source.uv0[v + 1].x);
        EXPECT_EQ(f[7], source.uv0[v + 1].y);
    }
}

// Lists and strips of every length across a few vector widths, after a strip or at the start, moved
// up onto a later batch start or down to the batch's first vertex (where index 0 wraps to 65535, as
// the sum is kept to 16 bits).
TEST_F(DynamicBatchingTest, LongIndexRunsAreRebasedIndexByIndex)
{
    // Replaced before NewMesh uploads them. The indices need not name real vertices, since the
    // vertices to transform are given by firstVertex and vertexCount; large and small values
    // alternate, starting with 2001 and 3 at the submesh's first entry.
    source.indices.clear();
    for (int i = 0; i < 40; i++)
        source.indices.push_back(static_cast<uint16_t>(i % 2 == 0 ? i * 1000 + 1 : i % 6));
    FakeMesh mesh = NewMesh(kPosNormalUV, false);
    for (int strip = 0; strip < 2; strip++)
        for (int vertexBase : {0, 500})
            for (uint32_t count = 1; count <= 35; count++)
            {
                BatchSubMesh submesh = StripSubMesh(count);
                submesh.isTriStrip = static_cast<uint32_t>(strip);
                const std::vector<uint16_t> before = {7, 8, 9};
                const BatchOutput out = Transform(mesh, submesh, kPosNormalUV, TestMatrix(), vertexBase, before);
                std::vector<uint16_t> expected = before;
                // One offset applies to the whole run: -1 for base 0 and 499 for base 500, so the
                // first index, 2001, becomes 2000 or 2500.
                const int rebase = vertexBase - 1;
                if (strip)
                    expected.insert(expected.end(), {9, static_cast<uint16_t>(source.indices[2] + rebase)});
                for (uint32_t i = 0; i < count; i++)
                    expected.push_back(static_cast<uint16_t>(source.indices[2 + i] + rebase));
                // An odd strip repeats its last index. Triangles in a strip alternate their
                // winding, so an even length keeps the parity for a strip that follows.
                if (strip && (count & 1))
                    expected.push_back(expected.back());
                EXPECT_EQ(out.indices, expected) << (strip ? "strip" : "list") << " of " << count << " onto " << vertexBase;
            }
}

TEST_F(DynamicBatchingTest, InterleavedAndSeparateSourcesGiveTheSameVertices)
{
    // Channel sets the vector kernels take (position first, normal after it, copied channels in one
    // run, tangent with normal) and sets they do not.
    const uint32_t sets[] = {1u, 1u | 2u, kPosNormalUV, 1u | 4u | 8u | 16u, kAllChannels, 1u | 32u, 1u | 16u, 2u | 8u};
    const Matrix4x4f m = TestMatrix();
    for (uint32_t required : sets)
    {
        FakeMesh interleaved = NewMesh(kAllChannels, false);
        FakeMesh separate = NewMesh(kAllChannels, true);
        const BatchOutput a = Transform(interleaved, StripSubMesh(4), required, m, 0, {});
        const BatchOutput b = Transform(separate, StripSubMesh(4), required, m, 0, {});
        ASSERT_EQ(a.vertices.size(), b.vertices.size()) << required;
        // Each channel takes a multiple of four bytes, so all can be compared as floats. That
        // includes colours: on a little-endian machine alpha 255 with a blue below 128 reads as a
        // finite number, while a NaN would fail even for equal bytes.
        for (size_t i = 0; i < a.vertices.size(); i += 4)
        {
            float x, y;
            std::memcpy(&x, a.vertices.data() + i, 4);
            std::memcpy(&y, b.vertices.data() + i, 4);
            EXPECT_NEAR(x, y, 1e-4) << "channels " << required << " byte " << i;
        }
        EXPECT_EQ(a.indices, b.indices);
    }
}

TEST_F(DynamicBatchingTest, AStripAfterOtherIndicesJoinsAndAnOddOneIsPadded)
{
    FakeMesh mesh = NewMesh(kPosNormalUV, false);
    // Base 6 less firstVertex 1 adds 5 to each index. Three indices before, two joining, three of
    // the strip and one padding make 9.
    const BatchOutput out = Transform(mesh, StripSubMesh(3), 1u, Matrix4x4f::identity, 6, {0, 1, 5});
    // 5, then the first rebased index (1 + 5 = 6), the strip 6 7 8, and 8 again.
    EXPECT_EQ(out.indices, (std::vector<uint16_t>{0, 1, 5, 5, 6, 6, 7, 8, 8}));
    EXPECT_EQ(out.indexCount, 9);
}

TEST_F(DynamicBatchingTest, AChannelTheMeshLacksIsReportedAndLeftOut)
{
    FakeMesh mesh = NewMesh(1u | 8u, false);
    ::testing::internal::CaptureStdout();
    // The mesh has mask 9 and 11 is asked for. The report gives the missing bits, 11 without 9 =
    // 2, and then the whole request.
    const BatchOutput out = Transform(mesh, StripSubMesh(4), 1u | 2u | 8u, Matrix4x4f::identity, 0, {});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "chns: 2 req: 11\n");
    ASSERT_EQ(out.vertices.size(), 4u * 20) << "positions and texture coordinates only";
    float uv[2];
    std::memcpy(uv, out.vertices.data() + 20 + 12, sizeof(uv));
    EXPECT_EQ(uv[0], source.uv0[2].x);
}

TEST_F(DynamicBatchingTest, ColoursOfSeparateArraysAreSwizzledWhenTheDeviceWantsIt)
{
    GetGraphicsCaps().swizzleVertexColors = true;
    FakeMesh mesh = NewMesh(1u | 4u, true);
    const BatchOutput out = Transform(mesh, StripSubMesh(4), 1u | 4u, Matrix4x4f::identity, 0, {});
    // The colour follows the 12-byte position; vertex 1 has red 11 and blue 31, which trade
    // places.
    EXPECT_EQ(out.vertices[12], 31) << "blue of vertex 1 in red's place";
    EXPECT_EQ(out.vertices[14], 11);
}

TEST_F(DynamicBatchingTest, NoBufferNoSeamNothingWritten)
{
    // The seam is in place but returns this mesh's null buffer, so the cursor and the base must
    // stay put; with a buffer the base would go from 3 to 7.
    FakeMesh empty;
    uint8_t vertices[16] = {};
    uint16_t indices[8] = {};
    uint8_t* vertexCursor = vertices;
    uint16_t* indexCursor = indices;
    int base = 3, count = 0;
    TransformBatchVertices(vertexCursor, indexCursor, base, count, BatchEntry(), AsMesh(empty), StripSubMesh(4),
                           BindingFor(1u), 12);
    EXPECT_EQ(vertexCursor, vertices);
    EXPECT_EQ(base, 3);
}

// Objects come in their sorted order and are drawn in it: a renderer that cannot be queued (here c,
// not a mesh renderer, as the sprite batch's skinned mesh is) first draws what is queued before it.
TEST_F(DynamicBatchingTest, TheRendererQueuesMeshRenderersAndDrawsTheRestAtOnceInTheirOrder)
{
    FakeRenderer a{true, "a"}, b{true, "b"}, c{false, "c"}, d{true, "d"};
    const ShaderChannelBinding first = BindingFor(1u), second = BindingFor(3u);
    Matrix4x4f at5;
    at5.SetTranslate(5, 0, 0);
    BatchRenderer batch;
    batch.Add(AsRenderer(a), 0, &first, at5, 1);
    batch.Add(AsRenderer(b), 1, &first, at5, 1);
    EXPECT_EQ(batch.GetQueuedCount(), 2);
    batch.Add(AsRenderer(c), 2, &first, at5, 2);
    EXPECT_EQ(batch.GetQueuedCount(), 0);
    batch.Add(AsRenderer(d), 4, &first, at5, 1); // queued after c, with the same binding
    EXPECT_EQ(batch.GetQueuedCount(), 1);
    batch.Add(AsRenderer(a), 3, &second, Matrix4x4f::identity, 0); // a new binding flushes the run
    batch.Flush();
    // A run of two goes through drawBatched in one call, but d is alone in its run and is drawn by
    // itself with its own matrix and type, as is the last a.
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"batched a b", "matrix 5 2", "render c 2", "matrix 5 1", "render d 4",
                                                "matrix 0 0", "render a 3"}));
    gDrawn.clear();
    batch.Flush();
    EXPECT_TRUE(gDrawn.empty());
}

TEST_F(DynamicBatchingTest, WithASphereMapUnitEveryObjectIsDrawnAtOnce)
{
    auto owned = std::make_unique<GfxDeviceRecording>();
    GfxDeviceRecording& global = *owned;
    SetGfxDevice(std::move(owned));
    // The texture state goes to the global device, not to the fixture's own, which only makes
    // vertex buffers here. Moving the pointer leaves the object in place, so the reference stays
    // usable until TearDown.
    global.SetTexture(0, 1, kTexDim2D);
    global.SetTextureTransform(0, kTexDim2D, kTexGenSphereMap, true, Matrix4x4f::identity);
    FakeRenderer a{true, "a"}, b{true, "b"};
    const ShaderChannelBinding binding = BindingFor(3u);
    BatchRenderer batch;
    // Without the sphere map these two would wait in the queue, as they share a binding; here each
    // is drawn before Add returns.
    batch.Add(AsRenderer(a), 0, &binding, Matrix4x4f::identity, 0);
    batch.Add(AsRenderer(b), 0, &binding, Matrix4x4f::identity, 0);
    EXPECT_EQ(batch.GetQueuedCount(), 0);
    EXPECT_EQ(gDrawn, (std::vector<std::string>{"matrix 0 0", "render a 0", "matrix 0 0", "render b 0"}));
}

TEST(BatchIndexBuffer, IsMadeOnceWithRoomFor49152Indices)
{
    uint16_t* buffer = GetBatchIndexBuffer();
    ASSERT_NE(buffer, nullptr);
    // Writing the last element needs the whole capacity to be there, and the second call must
    // return the same memory.
    buffer[kBatchIndexBufferCapacity - 1] = 7;
    EXPECT_EQ(GetBatchIndexBuffer(), buffer);
    EXPECT_EQ(kBatchIndexBufferCapacity * 2, 98304);
}
