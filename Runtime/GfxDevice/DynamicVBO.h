// DynamicVBO: the device's one buffer for geometry built every frame (particles, lines, text, GUI,
// batched meshes). A caller acquires a chunk, writes vertices and indices into it, commits it and draws
// it; the memory is kept for the next chunk.
#pragma once

#include <cstdint>

class ShaderChannelBinding;

// Primitive types of a chunk.
enum DynamicVBOPrimitive
{
    kDynamicVBOTriangles = 0,     // indexed triangle list
    kDynamicVBOTriangleStrip = 1, // strip without indices
    kDynamicVBOQuads = 2,         // quads without indices, drawn through a shared quad index list
    kDynamicVBOIndexedStrip = 3,  // indexed triangle strip
};

enum
{
    // Quads drawn through the quad index list, and so the most vertices of a quad chunk.
    kDynamicVBOMaxQuads = 16380,
    kDynamicVBOMaxQuadVertices = kDynamicVBOMaxQuads * 4,
};

class DynamicVBO
{
public:
    virtual ~DynamicVBO() = default;
    DynamicVBO(const DynamicVBO&) = delete;
    DynamicVBO& operator=(const DynamicVBO&) = delete;

    // Reserves room for the vertices (of the channels of the mask, interleaved in channel order) and
    // 16-bit indices; false when it cannot.
    virtual bool AcquireChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, int primitive,
                              void** outVertices, void** outIndices) = 0;
    // Ends writing with the counts actually written.
    virtual void CommitChunk(uint32_t actualVertices, uint32_t actualIndices) = 0;
    // Draws the committed chunk; the triangle count feeds the statistics.
    virtual void DrawChunk(const ShaderChannelBinding& channels, uint32_t triangleCount) = 0;

    uint32_t GetChunkChannelMask() const { return m_ChunkChannelMask; }
    uint32_t GetChunkStride() const { return m_ChunkStride; }
    uint32_t GetChunkVertexCount() const { return m_ChunkVertices; }
    uint32_t GetChunkIndexCount() const { return m_ChunkIndices; }
    bool IsChunkOpen() const { return m_ChunkOpen; }

protected:
    DynamicVBO() = default;

    uint32_t m_ChunkChannelMask = 0;
    uint32_t m_ChunkStride = 0;
    uint32_t m_ChunkVertices = 0;
    uint32_t m_ChunkIndices = 0;
    bool m_ChunkOpen = false;
};
