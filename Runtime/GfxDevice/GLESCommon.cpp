// Finish, read-back and clear for the OpenGL ES devices.
#include "Runtime/GfxDevice/GLESCommon.h"

#include "Runtime/GfxDevice/GfxDevice.h"

#include <GLES2/gl2.h>

void GLESFinish()
{
    glFinish();
}

bool GLESReadPixelsRGBA32(int x, int y, int width, int height, uint8_t* rgba)
{
    if (!rgba || width <= 0 || height <= 0)
        return false;
    while (glGetError() != GL_NO_ERROR)
    {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return glGetError() == GL_NO_ERROR;
}

void GLESClear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    GLbitfield mask = 0;
    if (clearFlags & kGfxClearColor)
    {
        glClearColor(color[0], color[1], color[2], color[3]);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        mask |= GL_COLOR_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearDepth)
    {
        glClearDepthf(depth);
        glDepthMask(GL_TRUE);
        mask |= GL_DEPTH_BUFFER_BIT;
    }
    if (clearFlags & kGfxClearStencil)
    {
        glClearStencil(stencil);
        mask |= GL_STENCIL_BUFFER_BIT;
    }
    if (mask)
        glClear(mask);
}
