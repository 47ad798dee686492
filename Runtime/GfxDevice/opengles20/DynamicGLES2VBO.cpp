// The OpenGL ES 2.0 dynamic buffer's draw.
#include "Runtime/GfxDevice/opengles20/DynamicGLES2VBO.h"

#include "Runtime/GfxDevice/VertexInputs.h"
#include "Runtime/GfxDevice/opengles20/GLES2VertexAttribs.h"
#include "Runtime/GfxDevice/opengles20/GfxDeviceGLES20.h"

#include <GLES2/gl2.h>

DynamicGLES2VBO::~DynamicGLES2VBO()
{
    for (GLuint buffer : m_GLBuffers)
        if (buffer)
            glDeleteBuffers(1, &buffer);
}

void DynamicGLES2VBO::DrawChunk(const ShaderChannelBinding& channels, uint32_t triangleCount)
{
    if (m_ChunkChannelMask == 0)
        return;
    // Client memory: no GL buffer may be bound (and no vertex-array object, which every static
    // buffer unbinds after its draw).
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    GfxDevice* device = GetGfxDevicePtr();
    if (auto* es2 = dynamic_cast<GfxDeviceGLES20*>(device))
        es2->SetHasVertexColors((m_ChunkChannelMask & (1u << kShaderChannelColor)) != 0);
    if (device)
        device->BeforeDrawCall(false);
    const uint32_t missing = channels.GetSourceMask() & ~m_ChunkChannelMask;
    const VertexInputs inputs = PlanVertexInputs(channels, m_ChunkChannelMask, missing);
    SetupGLES2VertexAttribs(inputs, GetChunkChannels(), static_cast<int>(m_ChunkStride), GetGLES2EnabledAttribs());

    DrawCommittedChunk(glDrawArrays, glDrawElements, triangleCount);
}
