// Index merging and the vertex transform of dynamic batching, and the shared batch index buffer.
#include "Runtime/GfxDevice/DynamicBatching.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/Math/VertexKernels.h"
#include "Runtime/Utilities/LogAssert.h"

#include <cstring>
#include <memory>

#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace
{
const uint32_t kAllChannels = (1u << kShaderChannelCount) - 1;

// Writes the submesh's indices at out, each moved by rebase, joined to the indices before them when
// the submesh is a strip; returns how many were written.
int WriteSubmeshIndices(uint16_t* out, bool hasPrevious, const uint16_t* source, const BatchSubMesh& submesh,
                        int rebase)
{
    const int count = static_cast<int>(submesh.indexCount);
    const bool strip = submesh.isTriStrip != 0;
    uint16_t* at = out;
    if (strip && hasPrevious && count > 0)
    {
        at[0] = out[-1];
        at[1] = static_cast<uint16_t>(source[0] + rebase);
        at += 2;
    }
    int i = 0;
#if defined(__x86_64__) && defined(__SSE2__)
    // Eight at a time: the sum wraps to 16 bits as the conversion below does.
    const __m128i by = _mm_set1_epi16(static_cast<short>(rebase));
    for (; i + 8 <= count; i += 8, at += 8)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                         _mm_add_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i)), by));
#endif
    for (; i < count; i++)
        *at++ = static_cast<uint16_t>(source[i] + rebase);
    if (strip && (count & 1))
    {
        *at = at[-1];
        at++;
    }
    return static_cast<int>(at - out);
}

Vector3f ReadVector3(const uint8_t* at)
{
    Vector3f v;
    std::memcpy(&v, at, sizeof(v));
    return v;
}

void WriteVector3(uint8_t*& out, const Vector3f& v)
{
    std::memcpy(out, &v, sizeof(v));
    out += sizeof(v);
}

// The vector kernel for interleaved sources whose channels sit where it expects them: the position at
// the start of the vertex, the normal right after it, the copied channels (colour and texture
// coordinates) one run of the source, the tangent only together with the normal. Null otherwise.
struct KernelChoice
{
    TransformVerticesFunc plain = nullptr;
    TransformVerticesTangentFunc tangent = nullptr;
    const uint8_t* copySource = nullptr;
};

KernelChoice ChooseKernel(const uint8_t* const sources[kShaderChannelCount], uint32_t present)
{
    KernelChoice choice;
    if (!(present & (1u << kShaderChannelVertex)))
        return choice;
    const bool normal = present & (1u << kShaderChannelNormal);
    const bool tangent = present & (1u << kShaderChannelTangent);
    if (tangent && !normal)
        return choice;
    const uint8_t* position = sources[kShaderChannelVertex];
    if (normal && sources[kShaderChannelNormal] != position + 12)
        return choice;
    // The copied channels must be one run of the source vertex.
    const uint8_t* next = nullptr;
    int copyBytes = 0;
    for (int channel = kShaderChannelColor; channel <= kShaderChannelTexCoord1; channel++)
    {
        if (!(present & (1u << channel)))
            continue;
        if (next && sources[channel] != next)
            return choice;
        if (!next)
            choice.copySource = sources[channel];
        next = sources[channel] + GetVertexChannelSize(channel);
        copyBytes += GetVertexChannelSize(channel);
    }
    const int copyWords = copyBytes / 4;
    if (!choice.copySource)
        choice.copySource = position;
    if (tangent)
        choice.tangent = GetTransformVerticesKernelXYZNT(copyWords);
    else if (normal)
        choice.plain = GetTransformVerticesKernelXYZN(copyWords);
    else
        choice.plain = GetTransformVerticesKernelXYZ(copyWords);
    return choice;
}

// Per vertex: the present channels in channel order, each source read at its own step.
void TransformEachVertex(uint8_t* out, int stride, const uint8_t* const sources[kShaderChannelCount],
                         const int steps[kShaderChannelCount], uint32_t present, int vertexCount,
                         const Matrix4x4f& m, bool swizzleColors)
{
    for (int vertex = 0; vertex < vertexCount; vertex++)
    {
        uint8_t* at = out + static_cast<size_t>(vertex) * stride;
        for (int channel = 0; channel < kShaderChannelCount; channel++)
        {
            if (!(present & (1u << channel)))
                continue;
            const uint8_t* in = sources[channel] + static_cast<size_t>(vertex) * steps[channel];
            switch (channel)
            {
            case kShaderChannelVertex:
                WriteVector3(at, m.MultiplyPoint3(ReadVector3(in)));
                break;
            case kShaderChannelNormal:
                WriteVector3(at, m.MultiplyVector3(ReadVector3(in)));
                break;
            case kShaderChannelColor:
                std::memcpy(at, in, 4);
                if (swizzleColors)
                    std::swap(at[0], at[2]);
                at += 4;
                break;
            case kShaderChannelTangent:
                WriteVector3(at, m.MultiplyVector3(ReadVector3(in)));
                std::memcpy(at, in + 12, 4);
                at += 4;
                break;
            default: // texture coordinates
                std::memcpy(at, in, 8);
                at += 8;
                break;
            }
        }
    }
}
} // namespace

DynamicBatchingSeam& GetDynamicBatchingSeam()
{
    static DynamicBatchingSeam seam;
    return seam;
}

uint16_t* GetBatchIndexBuffer()
{
    static std::unique_ptr<uint16_t[]> buffer;
    if (!buffer)
        buffer = std::make_unique<uint16_t[]>(kBatchIndexBufferCapacity);
    return buffer.get();
}

int AppendBatchIndices(std::vector<uint16_t>& indices, const BatchSubMesh& submesh, const uint16_t* indexData)
{
    if (!indexData)
        return static_cast<int>(submesh.vertexCount);
    const size_t start = indices.size();
    // Room for the submesh and the at most three indices that join and pad it.
    indices.resize(start + submesh.indexCount + 3);
    const int written = WriteSubmeshIndices(indices.data() + start, start > 0, indexData + submesh.firstByte / 2,
                                            submesh, 0);
    indices.resize(start + static_cast<size_t>(written));
    return static_cast<int>(submesh.vertexCount);
}

void TransformBatchVertices(uint8_t*& vertexCursor, uint16_t*& indexCursor, int& vertexBase, int& indexCount,
                            const BatchEntry& entry, Mesh* mesh, const BatchSubMesh& submesh,
                            const ShaderChannelBinding& channels, int stride)
{
    const DynamicBatchingSeam& seam = GetDynamicBatchingSeam();
    if (!seam.getSharedVBO)
        return;
    const uint32_t required = channels.GetSourceMask() & kAllChannels;
    uint32_t available = 0;
    VBO* vbo = seam.getSharedVBO(mesh, required, available);
    if (!vbo)
        return;
    MeshBufferData vertexData;
    const int sourceStride = vbo->BeginVertexRead(vertexData);
    MeshBufferData indexData;
    vbo->GetIndexInfo(indexData);

    int writtenIndices = 0;
    if (indexData.indices && indexData.indexSize == 2)
    {
        const uint16_t* source =
            reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(indexData.indices) + submesh.firstByte);
        const int rebase = vertexBase - static_cast<int>(submesh.firstVertex);
        writtenIndices = WriteSubmeshIndices(indexCursor, indexCount > 0, source, submesh, rebase);
    }

    const uint8_t* sources[kShaderChannelCount] = {};
    int steps[kShaderChannelCount] = {};
    uint32_t present = 0;
    for (int channel = 0; channel < kShaderChannelCount; channel++)
    {
        const uint32_t bit = 1u << channel;
        if (!(required & bit))
            continue;
        if (!vertexData.channelData[channel])
        {
            PrintConsole("chns: %d req: %d\n", static_cast<int>(bit), static_cast<int>(required));
            continue;
        }
        steps[channel] = sourceStride ? sourceStride : GetVertexChannelSize(channel);
        sources[channel] = static_cast<const uint8_t*>(vertexData.channelData[channel]) +
                           static_cast<size_t>(submesh.firstVertex) * steps[channel];
        present |= bit;
    }

    const int vertexCount = static_cast<int>(submesh.vertexCount);
    KernelChoice kernel;
    if (sourceStride && stride == GetVertexStrideForChannels(present))
        kernel = ChooseKernel(sources, present);
    // The kernels walk interleaved vertices from the position onwards; they are only chosen when the
    // position is present, so the end of the run is only formed then.
    const uint8_t* first = sources[kShaderChannelVertex];
    if (kernel.tangent)
        kernel.tangent(first, first + static_cast<size_t>(vertexCount) * sourceStride, kernel.copySource,
                       entry.xform, vertexCursor, sourceStride, sources[kShaderChannelTangent]);
    else if (kernel.plain)
        kernel.plain(first, first + static_cast<size_t>(vertexCount) * sourceStride, kernel.copySource,
                     entry.xform, vertexCursor, sourceStride);
    else
    {
        // Separate arrays come straight from the mesh; interleaved data was swizzled when it was uploaded.
        const bool swizzle = sourceStride == 0 && GetGraphicsCaps().swizzleVertexColors;
        TransformEachVertex(vertexCursor, stride, sources, steps, present, vertexCount, entry.xform, swizzle);
    }

    indexCursor += writtenIndices;
    indexCount += writtenIndices;
    vertexCursor += static_cast<size_t>(stride) * vertexCount;
    vertexBase += vertexCount;
    vbo->EndVertexAccess();
    vbo->EndRead();
}
