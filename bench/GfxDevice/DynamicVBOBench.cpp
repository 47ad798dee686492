// Dynamic vertex buffer: acquiring, writing, committing and drawing 1,000 quads per iteration through
// the OpenGL ES 2.0 device's dynamic buffer on a headless Mesa context, next to writing the same quads
// into a plain array drawn by one glDrawElements.
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Tests/Support/VertexBufferTestDevice.h"
#include "bench/Support/ReferenceReporter.h"

#include <GLES2/gl2.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace
{
const int kQuads = 1000;
const int kSurfaceSize = 64;

struct QuadVertex
{
    float x, y, z;
    uint8_t rgba[4];
};

// Quad q of a 40 x 25 grid over the surface, one colour per quad.
void WriteQuad(QuadVertex* out, int q)
{
    const float w = 2.0F / 40, h = 2.0F / 25;
    const float x0 = -1 + w * static_cast<float>(q % 40), y0 = -1 + h * static_cast<float>(q / 40);
    const QuadVertex corners[4] = {{x0, y0, 0, {}}, {x0 + w, y0, 0, {}}, {x0 + w, y0 + h, 0, {}}, {x0, y0 + h, 0, {}}};
    for (int i = 0; i < 4; i++)
    {
        out[i] = corners[i];
        const uint8_t rgba[4] = {static_cast<uint8_t>(q), static_cast<uint8_t>(q >> 2), 128, 255};
        std::memcpy(out[i].rgba, rgba, 4);
    }
}

ShaderChannelBinding PositionAndColor()
{
    ShaderChannelBinding channels;
    channels.Bind(kShaderChannelVertex, kVertexCompVertex);
    channels.Bind(kShaderChannelColor, kVertexCompColor);
    return channels;
}

bool MakeDevice(benchmark::State& state)
{
    if (GetGfxDevicePtr() || MakeVertexBufferTestDevice(2, kSurfaceSize, kSurfaceSize))
        return true;
    state.SkipWithError("no OpenGL ES 2.0 context");
    return false;
}

void BM_DynamicVBOQuads(benchmark::State& state)
{
    if (!MakeDevice(state))
        return;
    DynamicVBO& dynamic = *GetGfxDevice().GetDynamicVBO();
    const ShaderChannelBinding channels = PositionAndColor();
    for (auto _ : state)
    {
        void* vertices = nullptr;
        void* indices = nullptr;
        if (!dynamic.AcquireChunk(1u | 4u, kQuads * 4, 0, kDynamicVBOQuads, &vertices, &indices))
        {
            state.SkipWithError("AcquireChunk failed");
            break;
        }
        for (int q = 0; q < kQuads; q++)
            WriteQuad(static_cast<QuadVertex*>(vertices) + q * 4, q);
        dynamic.CommitChunk(kQuads * 4, 0);
        dynamic.DrawChunk(channels, kQuads * 2);
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}

// The reference: the same quads written into a plain array and drawn by one glDrawElements with the
// same program and attributes.
void BM_PlainArrayQuads(benchmark::State& state)
{
    if (!MakeDevice(state))
        return;
    std::vector<QuadVertex> vertices(kQuads * 4);
    std::vector<uint16_t> indices(kQuads * 6);
    for (int q = 0; q < kQuads; q++)
    {
        const uint16_t v = static_cast<uint16_t>(q * 4);
        const uint16_t quad[6] = {static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2), v,
                                  static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3), v};
        std::memcpy(&indices[static_cast<size_t>(q) * 6], quad, sizeof(quad));
    }
    auto& device = static_cast<GfxDeviceGLES20&>(GetGfxDevice());
    for (auto _ : state)
    {
        for (int q = 0; q < kQuads; q++)
            WriteQuad(&vertices[static_cast<size_t>(q) * 4], q);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        device.SetHasVertexColors(true);
        device.BeforeDrawCall(false);
        glEnableVertexAttribArray(0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(QuadVertex), &vertices[0].x);
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(QuadVertex), vertices[0].rgba);
        glDrawElements(GL_TRIANGLES, kQuads * 6, GL_UNSIGNED_SHORT, indices.data());
        glFinish();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}
} // namespace

BENCHMARK(BM_DynamicVBOQuads)->UseRealTime();
BENCHMARK(BM_PlainArrayQuads)->UseRealTime();

int main(int argc, char** argv)
{
    // Mesa hands out OpenGL ES 3.2 for a 2.0 request unless told otherwise.
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 0);
    const int result = RunBenchmarksWithReferences(argc, argv, [](ReferenceReporter& reporter) {
        reporter.Compare("DynamicVBO, 1000 quads", "BM_DynamicVBOQuads/real_time", "BM_PlainArrayQuads/real_time",
                         ReferenceReporter::kPerItem, "quad");
    });
    DestroyGfxDevice();
    return result;
}
