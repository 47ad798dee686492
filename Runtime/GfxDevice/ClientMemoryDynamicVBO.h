// ClientMemoryDynamicVBO: the part every dynamic buffer shares, whose chunks live in the CPU's memory:
// acquiring a chunk (vertex and index memory grown only, never shrunk, so steady-state frames allocate
// nothing), committing it (the channel pointers of the written vertices) and the quad index list that
// quad chunks are drawn through. Subclasses draw the committed chunk.
#pragma once

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"

#include <cstddef>
#include <vector>

class ClientMemoryDynamicVBO : public DynamicVBO
{
public:
    // Refuses a quad chunk of more vertices than the quad index list covers (its indices would run past
    // the list). Vertex bytes are (vertex count, or 8 when 0) times the stride, raised by 4 when not a
    // multiple of 8.
    bool AcquireChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, int primitive,
                      void** outVertices, void** outIndices) override;
    // Counts above what the chunk's memory holds are cut to it.
    void CommitChunk(uint32_t actualVertices, uint32_t actualIndices) override;

    int GetChunkPrimitive() const { return m_Primitive; }
    // The vertex bytes the last acquire reserved.
    size_t GetChunkVertexBytes() const { return m_ChunkVertexBytes; }
    size_t GetVertexCapacity() const { return m_Vertices.size(); }
    size_t GetIndexCapacity() const { return m_Indices.size(); }
    // Where each channel of the committed chunk starts (null for a channel it does not hold).
    const void* const* GetChunkChannels() const { return m_ChannelPointers; }
    const uint16_t* GetChunkIndices() const { return reinterpret_cast<const uint16_t*>(m_Indices.data()); }
    // The chunk's vertex bytes and its 16-bit indices as written.
    const uint8_t* GetChunkVertices() const { return m_Vertices.data(); }
    // 16,380 quads, vertex v = 4q giving the triangles (v+1, v+2, v) and (v+2, v+3, v); built on first use.
    const uint16_t* GetQuadIndices();
    // Indexed triangle lists and indexed strips are the chunks that need indices.
    static bool NeedsIndices(int primitive)
    {
        return primitive == kDynamicVBOTriangles || primitive == kDynamicVBOIndexedStrip;
    }

protected:
    ClientMemoryDynamicVBO() = default;

    // The GL draw of the committed chunk through the context's entry points (the two devices reach
    // them differently): an indexed list or strip of the chunk's indices, a strip of its vertices, or
    // vertex count / 2 x 3 indices of the quad list; timed and recorded in the global device's
    // statistics with the caller's triangle count and the vertex count.
    typedef void (*DrawArraysCall)(unsigned mode, int first, int count);
    typedef void (*DrawElementsCall)(unsigned mode, int count, unsigned type, const void* indices);
    void DrawCommittedChunk(DrawArraysCall drawArrays, DrawElementsCall drawElements, uint32_t triangleCount);

private:
    const void* m_ChannelPointers[kShaderChannelCount] = {};
    std::vector<uint16_t> m_QuadIndices;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint8_t> m_Indices;
    size_t m_ChunkVertexBytes = 0;
    size_t m_ChunkIndexBytes = 0;
    int m_Primitive = kDynamicVBOTriangles;
};
