// GLES20Calls: the OpenGL ES 2.0 extension entry points the engine uses (the OES vertex-array-object
// and buffer-mapping calls), looked up once by name through the context; the core calls are linked.
#pragma once

#include "Runtime/GfxDevice/GLVertexArrayCalls.h"

enum : GLenum
{
    kGLWriteOnlyOES = 0x88B9,
};

struct GLES20Calls : GLVertexArrayCalls
{
    void* (*mapBuffer)(GLenum, GLenum) = nullptr;
    GLboolean (*unmapBuffer)(GLenum) = nullptr;

    bool hasVertexArrayCalls = false;
    bool hasMapBufferCalls = false;
};

// The table, looked up on first use (again on a later use while the lookup found nothing).
const GLES20Calls& GetGLES20Calls();
