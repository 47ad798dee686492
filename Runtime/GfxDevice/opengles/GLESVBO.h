// GLESVBO: the OpenGL ES 1.x static vertex buffer. The channels are interleaved into a CPU copy, which
// one GL buffer receives whole (streaming buffers draw from the copy itself); indices stay in the
// mesh's memory. Draws set up client arrays, or bind a vertex-array object cached per set of inputs.
#pragma once

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexArrayCache.h"

#include <vector>

class GLESVBO : public VBO
{
public:
    GLESVBO();
    ~GLESVBO() override;

    void UploadVertices(const MeshBufferData& data) override;
    // Keeps the mesh's index pointer, index size and count; draws read the indices from there.
    void UploadIndices(const MeshBufferData& data) override;
    // Draws nothing before indices were given.
    void DrawIndexedRange(const ShaderChannelBinding& channels, uint32_t firstIndexByte, uint32_t indexCount,
                          bool strip, uint32_t triangleCount, uint32_t firstVertex, uint32_t vertexCount,
                          uint32_t missingSources) override;
    void DrawWithIndices(const ShaderChannelBinding& channels, const uint16_t* indices, uint32_t indexCount,
                         bool strip, uint32_t triangleCount, uint32_t firstVertex, uint32_t vertexRangeEnd,
                         uint32_t vertexCount, uint32_t missingSources) override;
    void ReleaseGLBuffers() override;
    void RecreateGLBuffers() override;
    bool BeginVertexWrite(MeshBufferData& out) override;
    void EndVertexAccess() override;
    bool NeedsReupload() const override;
    int BeginVertexRead(MeshBufferData& out) override;
    bool GetIndexInfo(MeshBufferData& out) override;
    void EndRead() override {}
    int GetMemorySize() const override { return m_VertexDataSize; }

    unsigned GetGLBuffer() const { return m_VertexBuffer; }
    size_t GetVertexArrayCount() const { return m_VertexArrays.GetCount(); }

private:
    void Draw(const ShaderChannelBinding& channels, const void* indices, uint32_t indexCount, bool strip,
              uint32_t triangleCount, uint32_t vertexCount, uint32_t missingSources);
    // Sends the whole CPU copy to the GL buffer (static draw), counted as an upload or not.
    void UploadCopy(bool counted);
    void DeleteVertexArrays();
    // The stored record with each channel as an address inside the CPU copy.
    MeshBufferData GetRecordInCopy() const;

    MeshBufferData m_Channels; // vertex count and the mesh's indices; the channels as offsets below
    uint32_t m_ChannelMask = 0;
    uint32_t m_ChannelOffsets[kShaderChannelCount] = {};
    unsigned m_VertexBuffer = 0;
    int m_VertexDataSize = 0;
    std::vector<uint8_t> m_Copy;
    VertexArrayCache m_VertexArrays;
    bool m_SkipUpload = false;
};
