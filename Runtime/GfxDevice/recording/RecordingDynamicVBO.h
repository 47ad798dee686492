// RecordingDynamicVBO: the recording device's dynamic buffer. Chunks are acquired and committed by the
// rules every dynamic buffer shares; each call is recorded and the last drawn chunk is kept for
// inspection.
#pragma once

#include "Runtime/GfxDevice/ClientMemoryDynamicVBO.h"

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

class RecordingDynamicVBO : public ClientMemoryDynamicVBO
{
public:
    explicit RecordingDynamicVBO(GfxDeviceRecording& device);

    bool AcquireChunk(uint32_t channelMask, uint32_t vertexCount, uint32_t indexCount, int primitive,
                      void** outVertices, void** outIndices) override;
    void CommitChunk(uint32_t actualVertices, uint32_t actualIndices) override;
    void DrawChunk(const ShaderChannelBinding& channels, uint32_t triangleCount) override;

    const RecordedDynamicChunk& GetLastDrawnChunk() const { return m_LastDrawn; }

private:
    GfxDeviceRecording& m_Device;
    RecordedDynamicChunk m_LastDrawn;
};
