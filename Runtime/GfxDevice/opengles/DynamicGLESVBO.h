// DynamicGLESVBO: the OpenGL ES 1.x device's dynamic buffer. Chunks live in client memory and are
// drawn through client arrays with no GL buffer bound.
#pragma once

#include "Runtime/GfxDevice/ClientMemoryDynamicVBO.h"

class DynamicGLESVBO : public ClientMemoryDynamicVBO
{
public:
    DynamicGLESVBO() = default;

    // Draws nothing after an empty commit; the binding's sources that the chunk lacks count as missing.
    void DrawChunk(const ShaderChannelBinding& channels, uint32_t triangleCount) override;
};
