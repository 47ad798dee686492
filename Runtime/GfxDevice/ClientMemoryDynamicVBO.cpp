// The shared chunk rules of the dynamic buffers.
#include "Runtime/GfxDevice/ClientMemoryDynamicVBO.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VBO.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <new>

namespace
{
// Both capacities are in bytes, so the index memory starts with room for 4048 16-bit indices.
const size_t kInitialVertexCapacity = 32768;
const size_t kInitialIndexCapacity = 8096;

// Grows the memory to hold the bytes (to the initial capacity at least when it has none yet); false
// when the memory cannot be had.
bool GrowTo(std::vector<uint8_t>& memory, size_t bytes, size_t initialCapacity)
{
    // The vector's size, not its capacity(), is the usable memory. A first request of 1000 bytes
    // gives 32768 for vertices; a later one of 40000 grows it to exactly 40000. Growing may move
    // the storage, which invalidates pointers handed out earlier.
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
} // namespace

bool ClientMemoryDynamicVBO::AcquireChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount,
                                          int primitive, void** outVertices, void** outIndices)
{
    if (primitive == kDynamicVBOQuads && vertexCount > kDynamicVBOMaxQuadVertices)
        return false;
    m_ChunkOpen = true;
    m_Primitive = primitive;
    m_ChunkChannelMask = channelMask;
    m_ChunkStride = static_cast<uint32_t>(GetVertexStrideForChannels(channelMask));
    // Three vertices of stride 12 take 36 bytes, which is raised to 40. Adding 4 reaches a
    // multiple of 8 only because the byte count is a multiple of 4.
    size_t vertexBytes = static_cast<size_t>(vertexCount ? vertexCount : 8) * m_ChunkStride;
    if (vertexBytes % 8)
        vertexBytes += 4;
    m_ChunkVertexBytes = vertexBytes;
    m_ChunkIndexBytes = 0;
    if (outIndices)
        *outIndices = nullptr;
    // A failed acquire leaves nothing that a stray draw could read.
    if (!GrowTo(m_Vertices, vertexBytes, kInitialVertexCapacity))
    {
        m_ChunkChannelMask = 0;
        return false;
    }
    *outVertices = m_Vertices.data();
    // Chunks drawn without their own indices end here, with the caller's index pointer left null.
    if (indexCount == 0 || !NeedsIndices(primitive))
        return true;
    m_ChunkIndexBytes = static_cast<size_t>(indexCount) * 2;
    if (!GrowTo(m_Indices, m_ChunkIndexBytes, kInitialIndexCapacity))
    {
        m_ChunkChannelMask = 0;
        return false;
    }
    if (outIndices)
        *outIndices = m_Indices.data();
    return true;
}

void ClientMemoryDynamicVBO::CommitChunk(uint32_t actualVertices, uint32_t actualIndices)
{
    m_ChunkOpen = false;
    // The test avoids dividing by a zero stride. The limit is the whole vertex memory, which can
    // be larger than what this chunk asked for.
    if (m_ChunkStride)
        actualVertices = std::min<uint32_t>(actualVertices, static_cast<uint32_t>(m_Vertices.size() / m_ChunkStride));
    actualIndices = std::min<uint32_t>(actualIndices, static_cast<uint32_t>(m_Indices.size() / 2));
    m_ChunkVertices = actualVertices;
    m_ChunkIndices = actualIndices;
    // Cleared before the early return below, so that an empty chunk does not keep pointers from an
    // earlier one, whose memory may have moved since.
    std::fill(std::begin(m_ChannelPointers), std::end(m_ChannelPointers), nullptr);
    // Nothing written, or an indexed chunk without indices: the next draw draws nothing.
    if (actualVertices == 0 || (NeedsIndices(m_Primitive) && actualIndices == 0))
    {
        m_ChunkChannelMask = 0;
        return;
    }
    uint32_t offsets[kShaderChannelCount];
    GetInterleavedChannelOffsets(m_ChunkChannelMask, offsets);
    for (int channel = 0; channel < kShaderChannelCount; channel++)
        if (m_ChunkChannelMask & (1u << channel))
            m_ChannelPointers[channel] = m_Vertices.data() + offsets[channel];
}

const uint16_t* ClientMemoryDynamicVBO::GetQuadIndices()
{
    // Filled once and not resized afterwards, so the returned pointer stays valid for the life of
    // the object.
    if (m_QuadIndices.empty())
    {
        m_QuadIndices.resize(static_cast<size_t>(kDynamicVBOMaxQuads) * 6);
        uint16_t* out = m_QuadIndices.data();
        for (int quad = 0; quad < kDynamicVBOMaxQuads; quad++)
        {
            // The last quad starts at 16379 * 4 = 65516, so its highest index, 65519, still fits
            // in 16 bits.
            const uint16_t v = static_cast<uint16_t>(quad * 4);
            // Quad 1 has v = 4 and gives 5, 6, 4 and 6, 7, 4.
            const uint16_t triangles[6] = {static_cast<uint16_t>(v + 1), static_cast<uint16_t>(v + 2), v,
                                           static_cast<uint16_t>(v + 2), static_cast<uint16_t>(v + 3), v};
            out = std::copy(std::begin(triangles), std::end(triangles), out);
        }
    }
    return m_QuadIndices.data();
}

void ClientMemoryDynamicVBO::DrawCommittedChunk(DrawArraysCall drawArrays, DrawElementsCall drawElements,
                                                uint32_t triangleCount)
{
    // Stays -1 for the plain strip, telling the statistics that the draw used no indices.
    int drawnIndices = -1;
    const int64_t start = GetGfxDrawTicks();
    switch (m_Primitive)
    {
    case kDynamicVBOTriangleStrip:
        drawArrays(GL_TRIANGLE_STRIP, 0, static_cast<int>(m_ChunkVertices));
        break;
    case kDynamicVBOQuads:
        // Four vertices make six indices: 8 / 2 * 3 = 12 for two quads. The vertex count should be
        // a multiple of 4, or the last quad is drawn from vertices that were not committed.
        drawnIndices = static_cast<int>(m_ChunkVertices / 2 * 3);
        drawElements(GL_TRIANGLES, drawnIndices, GL_UNSIGNED_SHORT, GetQuadIndices());
        break;
    default:
        drawnIndices = static_cast<int>(m_ChunkIndices);
        // The index pointer is an address in CPU memory, which GL takes as such only while no
        // element array buffer is bound.
        drawElements(m_Primitive == kDynamicVBOIndexedStrip ? GL_TRIANGLE_STRIP : GL_TRIANGLES, drawnIndices,
                     GL_UNSIGNED_SHORT, GetChunkIndices());
        break;
    }
    // On the first quad draw this time also includes building the quad index list.
    const int64_t ticks = GetGfxDrawTicks() - start;
    if (GfxDevice* device = GetGfxDevicePtr())
        device->GetFrameStats().AddDrawCall(static_cast<int>(triangleCount), static_cast<int>(m_ChunkVertices),
                                            ticks, drawnIndices, m_Primitive == kDynamicVBOIndexedStrip);
}
