// RecordingDynamicVBO: the recording device's dynamic buffer. Chunks are acquired, committed and drawn
// as on the OpenGL ES devices (memory grown only, never shrunk); each draw is recorded and the last
// drawn chunk is kept for inspection.
#pragma once

#include "Runtime/GfxDevice/DynamicVBO.h"

#include <cstddef>
#include <vector>

class GfxDeviceRecording;

struct RecordedDynamicChunk
{
    uint32_t channelMask = 0;
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    int primitive = 0;
    std::vector<uint8_t> vertices;
    std::vector<uint16_t> indices;
};

class RecordingDynamicVBO : public DynamicVBO
{
public:
    explicit RecordingDynamicVBO(GfxDeviceRecording& device);

    bool AcquireChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, int primitive,
                      void** outVertices, void** outIndices) override;
    void CommitChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ShaderChannelBinding& channels, uint32_t triangleCount) override;

    const RecordedDynamicChunk& GetLastDrawnChunk() const { return m_LastDrawn; }
    size_t GetVertexCapacity() const { return m_Vertices.size(); }
    size_t GetIndexCapacity() const { return m_Indices.size(); }

private:
    GfxDeviceRecording& m_Device;
    int m_Primitive = kDynamicVBOTriangles;
    std::vector<uint8_t> m_Vertices;
    std::vector<uint8_t> m_Indices;
    RecordedDynamicChunk m_LastDrawn;
};
