// GLES2VBO: the OpenGL ES 2.0 static vertex buffer. The channels are interleaved 32 bytes into a CPU
// copy that one GL buffer receives (three for a streaming buffer, which rotates over them so the CPU
// never writes a buffer the GPU may still read), indices go into a GL index buffer, and draws set up
// attributes or bind a vertex-array object cached per set of inputs.
#pragma once

#include "Runtime/GfxDevice/VBO.h"
#include "Runtime/GfxDevice/VertexArrayCache.h"

#include <vector>

class GLES2VBO : public VBO
{
public:
    GLES2VBO();
    ~GLES2VBO() override;

    void UploadVertices(const MeshBufferData& data) override;
    void UploadIndices(const MeshBufferData& data) override;
    // Draws nothing before indices were uploaded.
    void DrawIndexedRange(const ShaderChannelBinding& channels, uint32_t firstIndexByte, uint32_t indexCount,
                          bool strip, uint32_t triangleCount, uint32_t firstVertex, uint32_t vertexCount,
                          uint32_t missingSources) override;
    void DrawWithIndices(const ShaderChannelBinding& channels, const uint16_t* indices, uint32_t indexCount,
                         bool strip, uint32_t triangleCount, uint32_t firstVertex, uint32_t vertexRangeEnd,
                         uint32_t vertexCount, uint32_t missingSources) override;
    void ReleaseGLBuffers() override;
    // Rebuilds the GL buffers from the CPU copy and the mesh's indices; a buffer whose copy was given up
    // for mapping is left needing an upload.
    void RecreateGLBuffers() override;
    // A streaming buffer moves on to its next GL buffer first. With buffer mapping the pointers address
    // the mapped buffer and the CPU copy is given up; false when the buffer cannot be mapped.
    bool BeginVertexWrite(MeshBufferData& out) override;
    void EndVertexAccess() override;
    bool NeedsReupload() const override { return m_VertexBuffers[m_CurrentBuffer] == 0; }
    int BeginVertexRead(MeshBufferData& out) override;
    bool GetIndexInfo(MeshBufferData& out) override;
    void EndRead() override {}
    int GetMemorySize() const override { return m_VertexDataSize + m_IndexDataSize; }

    unsigned GetCurrentGLBuffer() const { return m_VertexBuffers[m_CurrentBuffer]; }
    unsigned GetGLIndexBuffer() const { return m_IndexBuffer; }
    bool IsVertexArrayCachingEnabled() const { return m_VertexArrayCaching; }
    size_t GetVertexArrayCount() const { return m_IndexedVertexArrays.GetCount() + m_CallerIndexVertexArrays.GetCount(); }
    bool HasCPUCopy() const { return !m_Copy.empty(); }

private:
    enum
    {
        kCopyHeaderBytes = 32, // the interleaved vertices begin this far into the copy
        kStreamBufferCount = 3,
    };
    int GetGLBufferCount() const { return m_UsageMode == kVBOUsageStream ? kStreamBufferCount : 1; }
    void Draw(const ShaderChannelBinding& channels, bool fromIndexBuffer, const void* indices, uint32_t indexCount,
              bool strip, uint32_t triangleCount, uint32_t vertexCount, uint32_t missingSources);
    // Generates the missing GL buffers, sends the copy to each and counts the uploads.
    void UploadCopyToGLBuffers(bool sizeChanged);
    void UploadMeshIndices();
    void EmptyVertexArrayCaches();
    MeshBufferData GetRecordAt(uint8_t* base) const;

    MeshBufferData m_Channels; // the vertex count; the channels as offsets below
    uint32_t m_ChannelMask = 0;
    uint32_t m_ChannelOffsets[kShaderChannelCount] = {}; // from the start of the copy (32 and up)
    unsigned m_VertexBuffers[kStreamBufferCount] = {};
    int m_CurrentBuffer = 0;
    unsigned m_IndexBuffer = 0;
    unsigned m_GLUsage;
    std::vector<uint8_t> m_Copy;
    int m_VertexDataSize = 0; // with the 32 leading bytes
    int m_IndexDataSize = 0;
    const void* m_MeshIndices = nullptr;
    int m_MeshIndexSize = 0;
    int m_MeshIndexCount = 0;
    VertexArrayCache m_IndexedVertexArrays;    // draws from the GL index buffer
    VertexArrayCache m_CallerIndexVertexArrays; // draws from the caller's indices
    bool m_VertexArrayCaching = true;
    // The mesh's own channel arrays of the last upload, read back while the copy is given up to mapping.
    MeshBufferData m_MeshChannels;
    bool m_Mapped = false;
    bool m_SkipUpload = false;
};
