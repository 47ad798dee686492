// The OpenGL ES vertex buffers on headless Mesa contexts (2.0 and 1.1): interleaving, the dynamic
// buffer's chunks, the static buffers' GL buffers, array objects and enables, and what they draw.
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/VertexInputs.h"
#include "Runtime/GfxDevice/opengles/DynamicGLESVBO.h"
#include "Runtime/GfxDevice/opengles/GLESVBO.h"
#include "Runtime/GfxDevice/opengles/GLESVertexArrays.h"
#include "Runtime/GfxDevice/opengles20/DynamicGLES2VBO.h"
#include "Runtime/GfxDevice/opengles20/GLES2VBO.h"
#include "Runtime/GfxDevice/opengles20/GLES2VertexAttribs.h"
#include "Tests/Support/AllocationCounter.h"
#include "Tests/Support/VertexBufferTestDevice.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <cstring>
#include <vector>

namespace
{
// Names of the fixed-function client arrays, which the included ES 2.0 header does not define; the
// 1.1 test passes them to glIsEnabled.
const GLenum kGLColorArrayEnum = 0x8076;
const GLenum kGLVertexArrayEnum = 0x8074;

// Sixteen bytes without padding, 12 for the position and 4 for the colour. This is the layout of a
// dynamic chunk that holds those two channels, so whole vertices can be copied into it.
struct ColoredVertex
{
    float x, y, z;
    uint8_t rgba[4];
};

// Four vertices of a rectangle from x0 to x1 over the whole height, one colour, in the order the quad
// index list draws: (x0,-1), (x1,-1), (x1,1), (x0,1).
std::vector<ColoredVertex> Rectangle(float x0, float x1, const uint8_t rgba[4])
{
    std::vector<ColoredVertex> vertices = {{x0, -1, 0, {}}, {x1, -1, 0, {}}, {x1, 1, 0, {}}, {x0, 1, 0, {}}};
    for (ColoredVertex& v : vertices)
        std::memcpy(v.rgba, rgba, 4);
    return vertices;
}

// Only two inputs are bound, although the test mesh also carries normals and texture coordinates.
// A draw therefore uses attributes 0 and 1 and leaves the rest of the stride unread.
ShaderChannelBinding PositionAndColor()
{
    ShaderChannelBinding channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    return channels;
}

// A static buffer's mesh: positions, normals, colours and first texture coordinates as separate arrays.
struct TestMesh
{
    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<uint8_t> colors;
    std::vector<float> uvs;
    // Triangles (0, 1, 3) and (3, 1, 2) share the diagonal from 1 to 3 and wind the same way. Six
    // 16-bit indices make the 12 bytes that the upload statistics are checked against.
    std::vector<uint16_t> indices = {0, 1, 3, 3, 1, 2};

    TestMesh(float x0, float x1, const uint8_t rgba[4])
    {
        for (const ColoredVertex& v : Rectangle(x0, x1, rgba))
        {
            positions.insert(positions.end(), {v.x, v.y, v.z});
            normals.insert(normals.end(), {0, 0, 1});
            colors.insert(colors.end(), v.rgba, v.rgba + 4);
            uvs.insert(uvs.end(), {v.x, v.y});
        }
    }
    // The result only borrows pointers into this mesh's vectors, so the mesh has to outlive every
    // use of it. Without colours that channel is left unset, and the buffers leave it out of the
    // vertex.
    MeshBufferData Data(bool withColors = true)
    {
        MeshBufferData data;
        data.channelData[kShaderChannelVertex] = positions.data();
        data.channelData[kShaderChannelNormal] = normals.data();
        if (withColors)
            data.channelData[kShaderChannelColor] = colors.data();
        data.channelData[kShaderChannelTexCoord0] = uvs.data();
        data.vertexCount = 4;
        data.indices = indices.data();
        data.indexCount = static_cast<int>(indices.size());
        return data;
    }
};

void ClearTarget()
{
    const float black[4] = {0, 0, 0, 1};
    GetGfxDevice().Clear(kGfxClearColor, black, 1.0F, 0);
}

void ExpectPixel(int x, int y, const uint8_t expected[4], const char* what)
{
    uint8_t pixel[4] = {};
    // A fatal failure here leaves only this helper; the calling test goes on with its next
    // statement.
    ASSERT_TRUE(GetGfxDevice().ReadPixelsRGBA32(x, y, 1, 1, pixel));
    for (int c = 0; c < 4; c++)
        EXPECT_NEAR(pixel[c], expected[c], 2) << what << ", component " << c;
}

const uint8_t kLeftColor[4] = {200, 40, 90, 255};

// Draws a static buffer's rectangle on the left half and a dynamic quad on the right, reads both back.
// The mesh is the caller's: the buffer keeps reading its indices, as it does a real mesh's.
void DrawStaticAndDynamicQuads(VBO& vbo, DynamicVBO& dynamic, TestMesh& mesh)
{
    const uint8_t* left = kLeftColor;
    const uint8_t right[4] = {30, 180, 60, 255};
    vbo.UploadVertices(mesh.Data());
    vbo.UploadIndices(mesh.Data());
    const ShaderChannelBinding channels = PositionAndColor();
    ClearTarget();
    // The static draw comes first on purpose: any buffer or array object it left bound would
    // disturb the dynamic draw, which reads client memory.
    vbo.DrawIndexedRange(channels, 0, 6, false, 2, 0, 4, 0);

    void* vertices = nullptr;
    void* indices = nullptr;
    // The mask has one bit per channel, here position and colour, 16 bytes a vertex. No indices
    // are asked for because quads are drawn through the shared quad index list.
    ASSERT_TRUE(dynamic.AcquireChunk(1u | 4u, 4, 0, kDynamicVBOQuads, &vertices, &indices));
    const std::vector<ColoredVertex> quad = Rectangle(0, 1, right);
    // The pointers from AcquireChunk are to be filled before CommitChunk, which fixes how much of
    // the chunk the draw uses.
    std::memcpy(vertices, quad.data(), quad.size() * sizeof(ColoredVertex));
    dynamic.CommitChunk(4, 0);
    dynamic.DrawChunk(channels, 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    // In a view 16 pixels wide the static rectangle covers columns 0 to 7 and the dynamic one 8 to
    // 15, so columns 4 and 12 lie well inside each.
    ExpectPixel(4, 8, left, "static buffer");
    ExpectPixel(12, 8, right, "dynamic buffer");
}

class VertexBuffersES2 : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(MakeVertexBufferTestDevice(2, 16, 16)); }
    void TearDown() override { DestroyGfxDevice(); }
};

class VertexBuffersES1 : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(MakeVertexBufferTestDevice(1, 16, 16)); }
    void TearDown() override { DestroyGfxDevice(); }
};
} // namespace

TEST_F(VertexBuffersES2, StaticAndDynamicQuadsDrawTheirVertexColours)
{
    GfxDevice& device = GetGfxDevice();
    VBO* vbo = device.CreateVBO();
    TestMesh mesh(-1, 0, kLeftColor);
    DrawStaticAndDynamicQuads(*vbo, *device.GetDynamicVBO(), mesh);
    auto* es2 = static_cast<GLES2VBO*>(vbo);
    EXPECT_EQ(es2->GetVertexArrayCount(), GetGraphicsCaps().gles20.hasVertexArrayObject ? 1u : 0u)
        << "the static draw is cached in an array object; the dynamic draw after it needs none bound";
    EXPECT_EQ(device.GetFrameStats().drawCalls, 2);
    // Only the static buffer counts as an upload; the dynamic chunk adds a draw call but no vertex
    // buffer.
    EXPECT_EQ(device.GetFrameStats().changes.counters[kStatVertexBuffersUploaded], 1);
    EXPECT_EQ(device.GetFrameStats().changes.counters[kStatIndexBytesUploaded], 12);

    // After the context's objects are rebuilt the buffer draws the same again.
    vbo->ReleaseGLBuffers();
    EXPECT_TRUE(vbo->NeedsReupload());
    // Nothing is uploaded by the test here: the buffer refills its GL objects from the copy it
    // kept, which is what clears NeedsReupload.
    RecreateAllVertexBuffers();
    EXPECT_FALSE(vbo->NeedsReupload());
    // Clearing removes the earlier rectangle, so the colour read below must come from the rebuilt
    // buffer.
    ClearTarget();
    vbo->DrawIndexedRange(PositionAndColor(), 0, 6, false, 2, 0, 4, 0);
    ExpectPixel(4, 8, kLeftColor, "recreated static buffer");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    device.DeleteVBO(vbo);
}

TEST_F(VertexBuffersES1, StaticAndDynamicQuadsDrawTheirVertexColours)
{
    GfxDevice& device = GetGfxDevice();
    // The casts to GLESVBO below rely on this being the 1.x device.
    ASSERT_EQ(device.GetRenderer(), kGfxRendererOpenGLES);
    VBO* vbo = device.CreateVBO();
    TestMesh quadMesh(-1, 0, kLeftColor);
    DrawStaticAndDynamicQuads(*vbo, *device.GetDynamicVBO(), quadMesh);
    EXPECT_NE(static_cast<GLESVBO*>(vbo)->GetGLBuffer(), 0u);
    EXPECT_EQ(device.GetFrameStats().drawCalls, 2);
    // A streaming buffer draws from its CPU copy, without a GL buffer.
    ClearTarget();
    const uint8_t color[4] = {120, 120, 250, 255};
    TestMesh mesh(-1, 1, color);
    VBO* streaming = device.CreateVBO();
    // The usage is set before the upload, since it decides whether the upload creates a GL buffer
    // at all.
    streaming->SetUsageMode(kVBOUsageStream);
    streaming->UploadVertices(mesh.Data());
    streaming->UploadIndices(mesh.Data());
    EXPECT_EQ(static_cast<GLESVBO*>(streaming)->GetGLBuffer(), 0u);
    streaming->DrawIndexedRange(PositionAndColor(), 0, 6, false, 2, 0, 4, 0);
    ExpectPixel(8, 8, color, "streaming buffer");
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    device.DeleteVBO(streaming);
    device.DeleteVBO(vbo);
}

TEST_F(VertexBuffersES2, InterleavingGivesTheStridesOffsetsAndSwizzledColours)
{
    GfxDevice& device = GetGfxDevice();
    // Four different small values make each byte's place visible after a swizzle.
    const uint8_t color[4] = {1, 2, 3, 4};
    TestMesh mesh(-1, 1, color);
    struct Case
    {
        bool withColors;
        int stride;
        std::vector<int> offsets; // position, normal, colour (when present), first texture coordinates
    };
    // Position 12, normal 12 and texture coordinates 8 bytes give a stride of 32. A colour adds 4
    // and sits before the texture coordinates, moving them from 24 to 28.
    const Case cases[] = {{false, 32, {0, 12, 24}}, {true, 36, {0, 12, 24, 28}}};
    for (const Case& c : cases)
    {
        // The 2.0 buffer keeps its vertices 32 bytes into the copy, the 1.x buffer at its start.
        GLES2VBO es2;
        GLESVBO es1;
        es1.SetUsageMode(kVBOUsageStream);
        // Both buffer classes go through the base interface with the same expectations, since they
        // must lay vertices out alike.
        for (VBO* vbo : {static_cast<VBO*>(&es2), static_cast<VBO*>(&es1)})
        {
            vbo->UploadVertices(mesh.Data(c.withColors));
            EXPECT_EQ(vbo->GetVertexStride(), c.stride);
            MeshBufferData read;
            EXPECT_EQ(vbo->BeginVertexRead(read), c.stride);
            // Offsets are measured from the position and not from the start of the copy, because
            // the two classes begin their vertices at different places.
            const uint8_t* first = static_cast<const uint8_t*>(read.channelData[kShaderChannelVertex]);
            std::vector<int> offsets;
            // Absent channels come back as null and are skipped, so a mesh without colours yields
            // three offsets instead of four.
            for (void* channel : read.channelData)
                if (channel)
                    offsets.push_back(static_cast<int>(static_cast<const uint8_t*>(channel) - first));
            EXPECT_EQ(offsets, c.offsets) << "stride " << c.stride;
            vbo->EndVertexAccess();
        }
    }

    // Swizzled vertex colours exchange their first and third bytes.
    GetGraphicsCaps().swizzleVertexColors = true;
    // The swizzle happens while vertices are uploaded, so the capability had to be set before
    // that: 1, 2, 3, 4 is stored as 3, 2, 1, 4, with alpha in place.
    VBO* vbo = device.CreateVBO();
    vbo->UploadVertices(mesh.Data());
    MeshBufferData read;
    vbo->BeginVertexRead(read);
    const uint8_t* stored = static_cast<const uint8_t*>(read.channelData[kShaderChannelColor]);
    EXPECT_EQ(std::vector<int>(stored, stored + 4), (std::vector<int>{3, 2, 1, 4}));
    vbo->EndVertexAccess();
    // Put back by hand, because this fixture does not save and restore the capabilities.
    GetGraphicsCaps().swizzleVertexColors = false;
    device.DeleteVBO(vbo);
}

TEST_F(VertexBuffersES2, DynamicChunksReserveCommitAndDrawByTheirPrimitive)
{
    GfxDevice& device = GetGfxDevice();
    // The concrete class is needed for GetChunkVertexBytes, which shows how much was reserved.
    auto* dynamic = static_cast<ClientMemoryDynamicVBO*>(device.GetDynamicVBO());
    ASSERT_EQ(device.GetDynamicVBO(), dynamic) << "one per device";
    const ShaderChannelBinding channels = PositionAndColor();
    void* vertices = nullptr;
    void* indices = nullptr;

    // 0 vertices reserve room for 8; 3 x 12 = 36 bytes are raised to 40.
    ASSERT_TRUE(dynamic->AcquireChunk(1u, 0, 0, kDynamicVBOTriangleStrip, &vertices, &indices));
    // Eight positions of 12 bytes each. The next call acquires again without a commit between,
    // which is allowed and replaces this reservation.
    EXPECT_EQ(dynamic->GetChunkVertexBytes(), 96u);
    ASSERT_TRUE(dynamic->AcquireChunk(1u, 3, 0, kDynamicVBOTriangleStrip, &vertices, &indices));
    EXPECT_EQ(dynamic->GetChunkVertexBytes(), 40u);
    EXPECT_EQ(indices, nullptr) << "a strip needs no indices";

    // An indexed list committed without indices draws nothing; a strip draws.
    ASSERT_TRUE(dynamic->AcquireChunk(1u, 3, 3, kDynamicVBOTriangles, &vertices, &indices));
    EXPECT_NE(indices, nullptr);
    // Zeroed positions give triangles without area; this test looks at the counters and not at
    // pixels.
    std::memset(vertices, 0, 36);
    // Three indices were reserved but none are committed, and the committed count is what the draw
    // goes by.
    dynamic->CommitChunk(3, 0);
    dynamic->DrawChunk(channels, 1);
    EXPECT_EQ(device.GetFrameStats().drawCalls, 0);
    ASSERT_TRUE(dynamic->AcquireChunk(1u, 3, 0, kDynamicVBOTriangleStrip, &vertices, &indices));
    std::memset(vertices, 0, 36);
    dynamic->CommitChunk(3, 0);
    dynamic->DrawChunk(channels, 1);
    EXPECT_EQ(device.GetFrameStats().drawCalls, 1);
    EXPECT_EQ(device.GetFrameStats().vertices, 3);

    // A quad chunk of 8 vertices draws 12 indices (4 triangles).
    ASSERT_TRUE(dynamic->AcquireChunk(1u | 4u, 8, 0, kDynamicVBOQuads, &vertices, &indices));
    std::memset(vertices, 0, 8 * 16);
    dynamic->CommitChunk(8, 0);
    // The counter runs on through the frame and already holds the strip, so the quads are measured
    // as a difference.
    const int primitivesBefore = device.GetFrameStats().primitives;
    dynamic->DrawChunk(channels, 4);
    // Eight vertices are 2 quads, each of 6 indices, hence 12 indices and 4 triangles.
    EXPECT_EQ(device.GetFrameStats().primitives - primitivesBefore, 4);

    // The quad index list covers 65,520 vertices; one more is refused.
    EXPECT_TRUE(dynamic->AcquireChunk(1u, 65520, 0, kDynamicVBOQuads, &vertices, &indices));
    // Committing nothing closes the chunk without drawing it, so the next one can be acquired.
    dynamic->CommitChunk(0, 0);
    // 65,520 vertices are 16,380 quads whose highest index, 65,519, still fits in 16 bits.
    EXPECT_FALSE(dynamic->AcquireChunk(1u, 65521, 0, kDynamicVBOQuads, &vertices, &indices));
    EXPECT_TRUE(dynamic->AcquireChunk(1u, 65521, 0, kDynamicVBOTriangleStrip, &vertices, &indices))
        << "only quads go through the quad list";
    dynamic->CommitChunk(0, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(VertexBuffersES2, SteadyStateChunkCyclesAllocateNothing)
{
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& dynamic = *device.GetDynamicVBO();
    const ShaderChannelBinding channels = PositionAndColor();
    const uint8_t color[4] = {255, 255, 255, 255};
    const std::vector<ColoredVertex> quad = Rectangle(-1, 1, color);
    const uint16_t list[6] = {0, 1, 2, 2, 3, 0};
    // Returns a bool instead of asserting inside, since gtest's fatal assertions need a function
    // returning void; the callers assert on the result.
    auto cycle = [&](uint32_t quads) {
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!dynamic.AcquireChunk(1u | 4u, quads * 4, quads * 6, kDynamicVBOTriangles, &vertices, &indices))
            return false;
        for (uint32_t q = 0; q < quads; q++)
        {
            std::memcpy(static_cast<ColoredVertex*>(vertices) + q * 4, quad.data(), 4 * sizeof(ColoredVertex));
            // Each quad shifts the list by its first vertex: quad 2 uses 8, 9, 10, 10, 11, 8. With
            // 3000 quads the highest index is 11,999, well within 16 bits.
            for (int i = 0; i < 6; i++)
                static_cast<uint16_t*>(indices)[q * 6 + i] = static_cast<uint16_t>(list[i] + q * 4);
        }
        dynamic.CommitChunk(quads * 4, quads * 6);
        dynamic.DrawChunk(channels, quads * 2);
        return true;
    };
    // The first cycles grow the memory (beyond its initial size) and warm up the driver.
    ASSERT_TRUE(cycle(3000));
    ASSERT_TRUE(cycle(10));
    // Counted only after the warm-up, so the growth to 3000 quads is not charged to the steady
    // state.
    const long before = GetAllocationCount();
    // Sizes alternate between 700 and 3000 quads and never exceed the warm-up. A buffer that gave
    // memory back for the small frames would have to allocate again for the large ones and fail
    // the check.
    for (int frame = 0; frame < 20; frame++)
        ASSERT_TRUE(cycle(frame % 2 ? 3000 : 700));
    EXPECT_EQ(GetAllocationCount(), before);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(VertexBuffersES2, StreamingBufferCyclesItsThreeGLBuffersAndStopsCachingArrayObjects)
{
    GLES2VBO vbo;
    // Streaming must be chosen before the upload, which then fills all three GL buffers; hence the
    // count of 3 below.
    vbo.SetUsageMode(kVBOUsageStream);
    const uint8_t color[4] = {9, 9, 9, 255};
    TestMesh mesh(-1, 1, color);
    vbo.UploadVertices(mesh.Data());
    vbo.UploadIndices(mesh.Data());
    EXPECT_EQ(GetGfxDevice().GetFrameStats().changes.counters[kStatVertexBuffersUploaded], 3);
    // This draw comes before any write and shows that caching starts out enabled; the loop then
    // shows that the first write ends it.
    vbo.DrawIndexedRange(PositionAndColor(), 0, 6, false, 2, 0, 4, 0);
    EXPECT_TRUE(vbo.IsVertexArrayCachingEnabled());

    std::vector<unsigned> written;
    for (int write = 0; write < 4; write++)
    {
        MeshBufferData out;
        ASSERT_TRUE(vbo.BeginVertexWrite(out));
        // The same x as before is stored, so the mesh is unchanged and only the change of buffer
        // matters.
        static_cast<float*>(out.channelData[kShaderChannelVertex])[0] = -1.0F;
        vbo.EndVertexAccess();
        // Read after EndVertexAccess, this is the buffer that the write just went to.
        written.push_back(vbo.GetCurrentGLBuffer());
        EXPECT_FALSE(vbo.IsVertexArrayCachingEnabled()) << "after write " << write;
        // An array object remembers the buffer its attributes point into. As every write moves on
        // to another buffer, the cached ones would be out of date and are dropped.
        EXPECT_EQ(vbo.GetVertexArrayCount(), 0u);
    }
    EXPECT_NE(written[0], written[1]);
    EXPECT_NE(written[1], written[2]);
    EXPECT_NE(written[0], written[2]);
    EXPECT_EQ(written[3], written[0]) << "the fourth write returns to the first buffer";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(VertexBuffersES2, ReleasedMappedOrIndexlessBuffersNeedAnUploadAndDrawNothing)
{
    GfxDevice& device = GetGfxDevice();
    const uint8_t color[4] = {9, 9, 9, 255};
    TestMesh mesh(-1, 1, color);
    // Drawing a range before any indices were uploaded draws nothing.
    GLES2VBO vbo;
    vbo.UploadVertices(mesh.Data());
    EXPECT_FALSE(vbo.NeedsReupload());
    // The vertices are there but the range has no index data to refer to, so the draw must return
    // before it counts a call.
    vbo.DrawIndexedRange(PositionAndColor(), 0, 6, false, 2, 0, 4, 0);
    EXPECT_EQ(device.GetFrameStats().drawCalls, 0);
    vbo.ReleaseGLBuffers();
    EXPECT_TRUE(vbo.NeedsReupload());

    // Once mapping gave the CPU copy up, a rebuild leaves the buffer waiting for its owner's upload.
    if (GetGraphicsCaps().gles20.hasMapBuffer)
    {
        GLES2VBO streaming;
        streaming.SetUsageMode(kVBOUsageStream);
        streaming.UploadVertices(mesh.Data());
        MeshBufferData out;
        // Where buffers can be mapped, the write goes straight into GL memory and the CPU copy is
        // given up, as checked after the access ends.
        ASSERT_TRUE(streaming.BeginVertexWrite(out));
        streaming.EndVertexAccess();
        EXPECT_FALSE(streaming.HasCPUCopy());
        MeshBufferData read;
        // With no interleaved copy to hand out, reading falls back to the mesh's separate arrays
        // and says so with a stride of 0. The mesh must therefore still be alive.
        EXPECT_EQ(streaming.BeginVertexRead(read), 0) << "the mesh's own arrays";
        EXPECT_EQ(read.channelData[kShaderChannelVertex], mesh.positions.data());
        streaming.EndVertexAccess();
        // With the CPU copy gone there is nothing to refill the new GL buffers from, so only
        // another upload makes the buffer usable.
        streaming.RecreateGLBuffers();
        EXPECT_TRUE(streaming.NeedsReupload());
        streaming.UploadVertices(mesh.Data());
        EXPECT_FALSE(streaming.NeedsReupload());
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(VertexBuffersES2, AMissingColourLeavesTheColourAttributeOff)
{
    const uint8_t color[4] = {200, 40, 90, 255};
    const uint8_t white[4] = {255, 255, 255, 255};
    TestMesh mesh(-1, 1, color);
    // Once through cached array objects (where the driver has them), once through the enables
    // remembered outside any object, which GL can be asked for.
    const bool vertexArrays = GetGraphicsCaps().gles20.hasVertexArrayObject;
    for (bool cached : {true, false})
    {
        GetGraphicsCaps().gles20.hasVertexArrayObject = cached && vertexArrays;
        GLES2VBO vbo;
        vbo.UploadVertices(mesh.Data());
        ClearTarget();
        // The last argument marks channels to treat as missing. The buffer does hold colours, yet
        // the draw must ignore them and come out white.
        vbo.DrawWithIndices(PositionAndColor(), mesh.indices.data(), 6, false, 2, 0, 4, 4,
                            1u << kShaderChannelColor);
        EXPECT_FALSE(static_cast<GfxDeviceGLES20&>(GetGfxDevice()).HasVertexColors());
        ExpectPixel(8, 8, white, "drawn without vertex colours");
        GLint enabled = -1;
        // GL itself is asked about attribute 1, the colour, so a wrong record on the device's side
        // cannot hide an enabled array.
        glGetVertexAttribiv(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(enabled, 0);
        vbo.DrawWithIndices(PositionAndColor(), mesh.indices.data(), 6, false, 2, 0, 4, 4, 0);
        ExpectPixel(8, 8, color, "drawn with vertex colours");
        // The two draws differ in their missing channels and so need different enables: two array
        // objects when caching is possible, none otherwise.
        EXPECT_EQ(vbo.GetVertexArrayCount(), cached && vertexArrays ? 2u : 0u);
        if (!cached)
        {
            // Bits 0 and 1 stand for position and colour. The record is checked only in the
            // uncached pass, as it covers enables outside any array object.
            EXPECT_EQ(GetGLES2EnabledAttribs(), 3u);
            glGetVertexAttribiv(1, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
            EXPECT_EQ(enabled, 1);
        }
    }
    // Restored before the reset below, so the device again sees what the driver really supports.
    GetGraphicsCaps().gles20.hasVertexArrayObject = vertexArrays;
    // The device's reset turns every attribute off.
    GetGfxDevice().InvalidateState();
    EXPECT_EQ(GetGLES2EnabledAttribs(), 0u);
    GLint enabled = -1;
    glGetVertexAttribiv(0, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
    EXPECT_EQ(enabled, 0);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(VertexBuffersES1, ReleaseAndMissingIndicesAndMissingColours)
{
    GfxDevice& device = GetGfxDevice();
    const uint8_t color[4] = {200, 40, 90, 255};
    TestMesh mesh(-1, 1, color);
    struct Case
    {
        int usage;
        bool needsReuploadAfterRelease;
    };
    // A static buffer's vertices live in the GL buffer and are lost on release. A streaming one
    // draws from its CPU copy, so releasing takes nothing away from it.
    for (const Case c : {Case{kVBOUsageStatic, true}, Case{kVBOUsageStream, false}})
    {
        GLESVBO vbo;
        vbo.SetUsageMode(c.usage);
        vbo.UploadVertices(mesh.Data());
        EXPECT_FALSE(vbo.NeedsReupload());
        // No indices yet: nothing is drawn.
        vbo.DrawIndexedRange(PositionAndColor(), 0, 6, false, 2, 0, 4, 0);
        // Holds in both passes, because neither draw had indices; this is also why the count near
        // the end is exactly 1.
        EXPECT_EQ(device.GetFrameStats().drawCalls, 0);
        vbo.ReleaseGLBuffers();
        EXPECT_EQ(vbo.NeedsReupload(), c.needsReuploadAfterRelease) << "usage " << c.usage;
    }

    GLESVBO vbo;
    vbo.UploadVertices(mesh.Data());
    ClearTarget();
    // Indices are passed in directly here, so the draw works although UploadIndices was never
    // called on this buffer.
    vbo.DrawWithIndices(PositionAndColor(), mesh.indices.data(), 6, false, 2, 0, 4, 4, 1u << kShaderChannelColor);
    // With an array object the enables belong to that object, so the global state is checked only
    // where there is none.
    if (!GetGraphicsCaps().gles.hasVertexArrayObject)
    {
        EXPECT_FALSE(glIsEnabled(kGLColorArrayEnum));
        EXPECT_TRUE(glIsEnabled(kGLVertexArrayEnum));
        EXPECT_EQ(GetGLESEnabledArrays(), 1u << kVertexInputVertex);
    }
    const uint8_t white[4] = {255, 255, 255, 255};
    ExpectPixel(8, 8, white, "drawn without vertex colours");
    EXPECT_EQ(device.GetFrameStats().drawCalls, 1);
    // The reset must turn the arrays off in GL as well as in the record; if the two disagreed, a
    // later draw could skip an enable it needs.
    GetGfxDevice().InvalidateState();
    EXPECT_EQ(GetGLESEnabledArrays(), 0u);
    EXPECT_FALSE(glIsEnabled(kGLVertexArrayEnum));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
