// Looking up the OpenGL ES 2.0 extension entry points.
#include "Runtime/GfxDevice/opengles20/GLES20Calls.h"

namespace
{
GLES20Calls gCalls;
}

const GLES20Calls& GetGLES20Calls()
{
    // Either group missing repeats the whole lookup.
    if (!gCalls.hasVertexArrayCalls || !gCalls.hasMapBufferCalls)
    {
        gCalls.hasVertexArrayCalls = gCalls.LoadVertexArrayCalls();
        GLFramebufferCalls::Get(gCalls.mapBuffer, "glMapBufferOES", false);
        GLFramebufferCalls::Get(gCalls.unmapBuffer, "glUnmapBufferOES", false);
        // Both calls are needed, since a mapped buffer must be unmapped before GL can draw from
        // it.
        gCalls.hasMapBufferCalls = gCalls.mapBuffer && gCalls.unmapBuffer;
    }
    return gCalls;
}
