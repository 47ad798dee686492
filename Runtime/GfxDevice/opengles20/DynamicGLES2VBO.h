// DynamicGLES2VBO: the OpenGL ES 2.0 device's dynamic buffer. Chunks live in client memory and are
// drawn through attributes with no GL buffer bound.
#pragma once

#include "Runtime/GfxDevice/ClientMemoryDynamicVBO.h"

class DynamicGLES2VBO : public ClientMemoryDynamicVBO
{
public:
    DynamicGLES2VBO() = default;
    // Deletes the GL buffers it was given.
    ~DynamicGLES2VBO() override;

    // Draws nothing after an empty commit; the binding's sources that the chunk lacks count as missing.
    void DrawChunk(const ShaderChannelBinding& channels, uint32_t triangleCount) override;

private:
    unsigned m_GLBuffers[3] = {}; // none unless set elsewhere; deleted on destruction
};
