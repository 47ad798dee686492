// The recording dynamic buffer.
#include "Runtime/GfxDevice/recording/RecordingDynamicVBO.h"

#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Utilities/LogAssert.h"

#include <algorithm>
#include <new>

namespace
{
const size_t kInitialVertexCapacity = 32768;
const size_t kInitialIndexCapacity = 8096;

// Grows the memory to at least the bytes (to the initial capacity when it has none); false when the
// memory cannot be had.
bool GrowTo(std::vector<uint8_t>& memory, size_t bytes, size_t initialCapacity)
{
    const size_t capacity = memory.empty() ? std::max(bytes, initialCapacity) : bytes;
    if (memory.size() >= capacity)
        return true;
    try
    {
        memory.resize(capacity);
    }
    catch (const std::bad_alloc&)
    {
        return false;
    }
    return true;
}

bool NeedsIndices(int primitive)
{
    return primitive == kDynamicVBOTriangles || primitive == kDynamicVBOIndexedStrip;
}
} // namespace

RecordingDynamicVBO::RecordingDynamicVBO(GfxDeviceRecording& device) : m_Device(device)
{
}

bool RecordingDynamicVBO::AcquireChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, int primitive,
                                       void** outVertices, void** outIndices)
{
    // A quad chunk is drawn through the shared quad index list, which covers no more vertices.
    if (primitive == kDynamicVBOQuads && vertexCount > kDynamicVBOMaxQuadVertices)
    {
        m_Device.Record("AcquireChunk", FormatString("%u, %u, %u, %d", channelMask, vertexCount, indexCount, primitive),
                        "false");
        return false;
    }
    m_ChunkOpen = true;
    m_Primitive = primitive;
    m_ChunkChannelMask = channelMask;
    m_ChunkStride = static_cast<uint32_t>(GetVertexStrideForChannels(channelMask));
    size_t vertexBytes = static_cast<size_t>(vertexCount ? vertexCount : 8) * m_ChunkStride;
    if (vertexBytes % 8)
        vertexBytes += 4;
    bool ok = GrowTo(m_Vertices, vertexBytes, kInitialVertexCapacity);
    *outVertices = m_Vertices.data();
    if (ok && indexCount != 0 && NeedsIndices(primitive))
    {
        ok = GrowTo(m_Indices, static_cast<size_t>(indexCount) * 2, kInitialIndexCapacity);
        *outIndices = m_Indices.data();
    }
    m_Device.Record("AcquireChunk", FormatString("%u, %u, %u, %d", channelMask, vertexCount, indexCount, primitive),
                    ok ? "true" : "false");
    return ok;
}

void RecordingDynamicVBO::CommitChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_Device.Record("CommitChunk", FormatString("%u, %u", actualVertices, actualIndices));
    m_ChunkOpen = false;
    m_ChunkVertices = actualVertices;
    m_ChunkIndices = actualIndices;
    // Nothing written, or an indexed chunk without indices: the next draw draws nothing.
    if (actualVertices == 0 || (NeedsIndices(m_Primitive) && actualIndices == 0))
        m_ChunkChannelMask = 0;
}

void RecordingDynamicVBO::DrawChunk(const ShaderChannelBinding& channels, uint32_t triangleCount)
{
    const bool empty = m_ChunkChannelMask == 0;
    m_Device.Record("DrawChunk", FormatString("sources %u, primitive %d, %u vertices, %u indices, %u triangles",
                                              channels.GetSourceMask(), m_Primitive, m_ChunkVertices, m_ChunkIndices,
                                              triangleCount),
                    "", empty);
    if (empty)
        return;
    m_Device.BeforeDrawCall(false);
    int drawnIndices = -1;
    if (NeedsIndices(m_Primitive))
        drawnIndices = static_cast<int>(m_ChunkIndices);
    else if (m_Primitive == kDynamicVBOQuads)
        drawnIndices = static_cast<int>(m_ChunkVertices / 2 * 3);
    m_Device.GetFrameStats().AddDrawCall(static_cast<int>(triangleCount), static_cast<int>(m_ChunkVertices), 0,
                                         drawnIndices, m_Primitive == kDynamicVBOIndexedStrip);

    m_LastDrawn.channelMask = m_ChunkChannelMask;
    m_LastDrawn.stride = m_ChunkStride;
    m_LastDrawn.vertexCount = m_ChunkVertices;
    m_LastDrawn.indexCount = NeedsIndices(m_Primitive) ? m_ChunkIndices : 0;
    m_LastDrawn.primitive = m_Primitive;
    // A caller that commits more than it acquired gets what the memory holds.
    const size_t vertexBytes = std::min(m_Vertices.size(), static_cast<size_t>(m_ChunkVertices) * m_ChunkStride);
    m_LastDrawn.vertices.assign(m_Vertices.begin(), m_Vertices.begin() + static_cast<std::ptrdiff_t>(vertexBytes));
    const size_t indexCount = std::min(m_Indices.size() / 2, static_cast<size_t>(m_LastDrawn.indexCount));
    const uint16_t* indices = reinterpret_cast<const uint16_t*>(m_Indices.data());
    m_LastDrawn.indices.assign(indices, indices + indexCount);
}
