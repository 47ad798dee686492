// Dynamic batching throughput: TransformBatchVertices of one 10,000-vertex submesh with positions,
// normals and texture coordinates, in vertices per second, next to a memcpy of the same vertex bytes;
// after the table the time per vertex of both and their ratio.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/Support/ReferenceReporter.h"
#include "Runtime/GfxDevice/DynamicBatching.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/VBO.h"

namespace
{
// A BenchVBO on the stack supplies the source vertices and indices, and the getSharedVBO hook of
// the batching seam hands it to TransformBatchVertices, so no graphics device or real mesh is set
// up here. The hook has to be installed before the timed loop and is reset after it, because it
// reaches the buffer through a global pointer to that local object. Both benchmarks count 10,000
// items per iteration, which lets main set their times against each other per vertex.
const int kVertexCount = 10000;
const uint32_t kChannels = (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTexCoord0);
// Three position floats, three normal floats and two texture coordinate floats make 32 bytes. The
// eight floats written by the BenchVBO constructor and the offsets 0, 12 and 24 in BeginVertexRead
// must change together with this.
const int kStride = 12 + 12 + 8;

// A static buffer holding interleaved vertices and a strip over all of them, as a mesh's buffer
// would after upload.
class BenchVBO : public VBO
{
public:
    // Fills both arrays once, outside the timed loop. Vertex 1000, for example, starts at byte
    // 32,000 with position (1, 2, -1), normal (0, 1, 0) and texture coordinate (1, 0), up to
    // rounding. The highest index is 9,999, so it fits in 16 bits; a count above 65,536 would
    // wrap.
    BenchVBO() : m_Vertices(static_cast<size_t>(kVertexCount) * kStride), m_Indices(kVertexCount)
    {
        for (int v = 0; v < kVertexCount; v++)
        {
            const float f = static_cast<float>(v) * 0.001F;
            const float vertex[8] = {f, 2 * f, -f, 0.0F, 1.0F, 0.0F, f, 1 - f};
            std::memcpy(&m_Vertices[static_cast<size_t>(v) * kStride], vertex, sizeof(vertex));
            m_Indices[v] = static_cast<uint16_t>(v);
        }
        m_VertexStride = kStride;
    }
    void UploadVertices(const MeshBufferData&) override {}
    void UploadIndices(const MeshBufferData&) override {}
    void DrawIndexedRange(const ShaderChannelBinding&, uint32_t, uint32_t, bool, uint32_t, uint32_t, uint32_t,
                          uint32_t) override
    {
    }
    void DrawWithIndices(const ShaderChannelBinding&, const uint16_t*, uint32_t, bool, uint32_t, uint32_t, uint32_t,
                         uint32_t, uint32_t) override
    {
    }
    void ReleaseGLBuffers() override {}
    void RecreateGLBuffers() override {}
    bool BeginVertexWrite(MeshBufferData&) override { return false; }
    void EndVertexAccess() override {}
    bool NeedsReupload() const override { return false; }
    // Hands out pointers into m_Vertices without copying, so they hold only while this object
    // lives. The channels are interleaved: each pointer is that channel in vertex 0, and the
    // returned stride leads to the next one, so the texture coordinate of vertex 2 lies at byte 24
    // + 2 * 32 = 88.
    int BeginVertexRead(MeshBufferData& out) override
    {
        out = MeshBufferData();
        out.channelData[kShaderChannelVertex] = &m_Vertices[0];
        out.channelData[kShaderChannelNormal] = &m_Vertices[12];
        out.channelData[kShaderChannelTexCoord0] = &m_Vertices[24];
        out.vertexCount = kVertexCount;
        return kStride;
    }
    // The strip visits each vertex once and in order, which is why the index count equals the
    // vertex count.
    bool GetIndexInfo(MeshBufferData& out) override
    {
        out = MeshBufferData();
        out.indices = m_Indices.data();
        out.indexCount = kVertexCount;
        return true;
    }
    void EndRead() override {}
    int GetMemorySize() const override { return static_cast<int>(m_Vertices.size() + m_Indices.size() * 2); }

private:
    std::vector<uint8_t> m_Vertices;
    std::vector<uint16_t> m_Indices;
};

// Lets the captureless hook below find the buffer. It points at a local of
// BM_TransformBatchVertices, so it may be followed only while that function runs.
BenchVBO* gVBO = nullptr;

void BM_TransformBatchVertices(benchmark::State& state)
{
    BenchVBO vbo;
    gVBO = &vbo;
    // Ignores the mesh and submesh it is asked for and reports exactly the three channels that are
    // bound below.
    GetDynamicBatchingSeam().getSharedVBO = [](Mesh*, uint32_t, uint32_t& available) -> VBO* {
        available = kChannels;
        return gVBO;
    };
    ShaderChannelBinding channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelNormal, kVertexCompNormal);
    channels.Bind(kShaderChannelTexCoord0, kVertexCompTexCoord0);
    BatchSubMesh submesh;
    submesh.indexCount = kVertexCount;
    submesh.isTriStrip = 1;
    submesh.vertexCount = kVertexCount;
    BatchEntry entry;
    entry.xform.SetTRS(Vector3f(1, 2, 3), AxisAngleToQuaternion(Vector3f(0, 1, 0), 0.5F), Vector3f(1, 1, 1));
    std::vector<uint8_t> out(static_cast<size_t>(kVertexCount) * kStride);
    std::vector<uint16_t> indices(kVertexCount + 3);
    for (auto _ : state)
    {
        // The cursors and counts start afresh in each iteration, because the output array has room
        // for the vertices of just one submesh.
        uint8_t* vertexCursor = out.data();
        uint16_t* indexCursor = indices.data();
        int vertexBase = 0, indexCount = 0;
        TransformBatchVertices(vertexCursor, indexCursor, vertexBase, indexCount, entry, nullptr, submesh, channels,
                               kStride);
        // Together these two calls make the written bytes count as used, so the compiler cannot
        // drop the work as dead.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
    state.SetLabel("vertices");
    // Puts a default seam back before vbo is destroyed, so that no later caller reaches it through
    // the hook.
    GetDynamicBatchingSeam() = DynamicBatchingSeam();
}

// Copies the same 320,000 bytes that the transform reads, but counts vertices rather than bytes so
// that the per-item times are comparable.
void BM_MemcpyVertexBytes(benchmark::State& state)
{
    std::vector<uint8_t> in(static_cast<size_t>(kVertexCount) * kStride, 1), out(in.size());
    for (auto _ : state)
    {
        std::memcpy(out.data(), in.data(), in.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
    state.SetLabel("vertices");
}

} // namespace

BENCHMARK(BM_TransformBatchVertices);
BENCHMARK(BM_MemcpyVertexBytes);

int main(int argc, char** argv)
{
    return RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        // The two names must match the registered function names exactly; the second is the
        // reference.
        reporter.Compare("TransformBatchVertices, 10000 vertices", "BM_TransformBatchVertices", "BM_MemcpyVertexBytes",
                         ReferenceReporter::kPerItem, "vertex");
    });
}
