// RecordingVBO: the recording device's static vertex buffer. It keeps a CPU copy of what was uploaded
// (interleaved like the OpenGL ES buffers, or the channels as separate arrays when asked), hands it out
// for reading and writing, and records its uploads and draws in the device's record.
#pragma once

#include "Runtime/GfxDevice/VBO.h"

#include <string>
#include <vector>

class GfxDeviceRecording;

class RecordingVBO : public VBO
{
public:
    explicit RecordingVBO(GfxDeviceRecording& device);

    void SetLabel(const std::string& label) { m_Label = label; }
    // Keeps later uploads as separate channel arrays (BeginVertexRead then answers stride 0).
    void SetKeepsSeparateChannels(bool separate) { m_SeparateChannels = separate; }

    void UploadVertices(const MeshBufferData& data) override;
    void UploadIndices(const MeshBufferData& data) override;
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
    bool NeedsReupload() const override { return !m_Uploaded; }
    int BeginVertexRead(MeshBufferData& out) override;
    bool GetIndexInfo(MeshBufferData& out) override;
    void EndRead() override {}
    int GetMemorySize() const override { return static_cast<int>(m_Vertices.size() + m_Indices.size() * 2); }

private:
    void RecordDraw(const char* name, const ShaderChannelBinding& channels, uint32_t indexCount, bool strip,
                    uint32_t triangleCount, uint32_t vertexCount, uint32_t missingSources);

    GfxDeviceRecording& m_Device;
    std::string m_Label;
    bool m_SeparateChannels = false;
    bool m_Uploaded = false;
    std::vector<uint8_t> m_Vertices;
    MeshBufferData m_Channels; // channel pointers into m_Vertices
    std::vector<uint16_t> m_Indices;
};
