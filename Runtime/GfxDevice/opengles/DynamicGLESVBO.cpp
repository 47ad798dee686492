// The OpenGL ES 1.x dynamic buffer's draw.
#include "Runtime/GfxDevice/opengles/DynamicGLESVBO.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/VertexInputs.h"
#include "Runtime/GfxDevice/opengles/GLESCalls.h"
#include "Runtime/GfxDevice/opengles/GLESVertexArrays.h"

// Draws the chunk last committed from client memory: binding sources the chunk lacks are planned
// as missing, and the remaining inputs become client arrays before the draw call goes out.
void DynamicGLESVBO::DrawChunk(const ShaderChannelBinding& channels, uint32_t triangleCount)
{
    const GLESCalls& gl = GetGLESCalls();
    if (m_ChunkChannelMask == 0 || !gl.loaded)
        return;
    // With a buffer bound, GL would take the array pointers as offsets into it.
    gl.bindBuffer(GL_ARRAY_BUFFER, 0);
    const uint32_t missing = channels.GetSourceMask() & ~m_ChunkChannelMask;
    const VertexInputs inputs = PlanVertexInputs(channels, m_ChunkChannelMask, missing);
    SetupGLESVertexArrays(inputs, GetChunkChannels(), static_cast<int>(m_ChunkStride), GetGLESEnabledArrays());
    GfxDevice* device = GetGfxDevicePtr();
    if (device)
        device->BeforeDrawCall(false);

    DrawCommittedChunk(gl.drawArrays, gl.drawElements, triangleCount);
}
