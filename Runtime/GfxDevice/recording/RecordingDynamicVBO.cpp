// The recording dynamic buffer.
#include "Runtime/GfxDevice/recording/RecordingDynamicVBO.h"

#include "Runtime/GfxDevice/recording/GfxDeviceRecording.h"
#include "Runtime/Utilities/LogAssert.h"

// Puts acquires, commits and draws of dynamic chunks into the device's record, while the inherited
// client-memory buffer does the chunk handling. A chunk is acquired, committed and then drawn:
// DrawChunk takes no chunk argument and works on the state the earlier calls left in the base
// class. The device is held by reference and must outlive this buffer.
RecordingDynamicVBO::RecordingDynamicVBO(GfxDeviceRecording& device) : m_Device(device)
{
}

bool RecordingDynamicVBO::AcquireChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, int primitive,
                                       void** outVertices, void** outIndices)
{
    const bool ok =
        ClientMemoryDynamicVBO::AcquireChunk(channelMask, vertexCount, indexCount, primitive, outVertices, outIndices);
    // Recorded after the base call because the result is part of the entry; a refused acquire is
    // recorded too, as "false".
    m_Device.Record("AcquireChunk", FormatString("%u, %u, %u, %d", channelMask, vertexCount, indexCount, primitive),
                    ok ? "true" : "false");
    return ok;
}

void RecordingDynamicVBO::CommitChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    // Recorded before the base call, so the entry shows the counts the caller passed.
    m_Device.Record("CommitChunk", FormatString("%u, %u", actualVertices, actualIndices));
    ClientMemoryDynamicVBO::CommitChunk(actualVertices, actualIndices);
}

void RecordingDynamicVBO::DrawChunk(const ShaderChannelBinding& channels, uint32_t triangleCount)
{
    // A zero channel mask means there is no chunk to draw: the call is recorded as skipped, and
    // the frame statistics and m_LastDrawn stay as they were.
    const bool empty = m_ChunkChannelMask == 0;
    const int primitive = GetChunkPrimitive();
    m_Device.Record("DrawChunk", FormatString("sources %u, primitive %d, %u vertices, %u indices, %u triangles",
                                              channels.GetSourceMask(), primitive, m_ChunkVertices, m_ChunkIndices,
                                              triangleCount),
                    "", empty);
    if (empty)
        return;
    m_Device.BeforeDrawCall(false);
    // Quads count as two triangles each, so 8 vertices give 8 / 2 * 3 = 12 indices. Other
    // primitives without indices keep -1.
    int drawnIndices = -1;
    if (NeedsIndices(primitive))
        drawnIndices = static_cast<int>(m_ChunkIndices);
    else if (primitive == kDynamicVBOQuads)
        drawnIndices = static_cast<int>(m_ChunkVertices / 2 * 3);
    m_Device.GetFrameStats().AddDrawCall(static_cast<int>(triangleCount), static_cast<int>(m_ChunkVertices), 0,
                                         drawnIndices, primitive == kDynamicVBOIndexedStrip);

    m_LastDrawn.channelMask = m_ChunkChannelMask;
    m_LastDrawn.stride = m_ChunkStride;
    m_LastDrawn.vertexCount = m_ChunkVertices;
    // Zero for primitives without indices, so the index copy below takes nothing whatever
    // m_ChunkIndices holds.
    m_LastDrawn.indexCount = NeedsIndices(primitive) ? m_ChunkIndices : 0;
    m_LastDrawn.primitive = primitive;
    // The commit cut the counts to what the memory holds.
    const uint8_t* vertices = GetChunkVertices();
    m_LastDrawn.vertices.assign(vertices, vertices + static_cast<size_t>(m_ChunkVertices) * m_ChunkStride);
    const uint16_t* indices = GetChunkIndices();
    m_LastDrawn.indices.assign(indices, indices + m_LastDrawn.indexCount);
}
