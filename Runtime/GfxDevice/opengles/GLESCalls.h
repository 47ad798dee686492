// GLESCalls: the OpenGL ES 1.1 entry points the engine uses that OpenGL ES 2.0 lacks or names
// differently (client arrays, the client texture unit, buffer objects and draws, the OES array-object
// and framebuffer calls), looked up once by name through the context, so the engine links only the
// OpenGL ES 2.0 library and still drives a 1.1 context. The 1.x device adds its own calls here.
#pragma once

#include "Runtime/GfxDevice/GLVertexArrayCalls.h"

// OpenGL ES 1.1 enums that the 2.0 header does not carry.
enum : GLenum
{
    kGLVertexArray = 0x8074,
    kGLNormalArray = 0x8075,
    kGLColorArray = 0x8076,
    kGLTextureCoordArray = 0x8078,
};

struct GLESCalls : GLFramebufferCalls, GLVertexArrayCalls
{
    void (*enableClientState)(GLenum) = nullptr;
    void (*disableClientState)(GLenum) = nullptr;
    void (*clientActiveTexture)(GLenum) = nullptr;
    void (*vertexPointer)(GLint, GLenum, GLsizei, const void*) = nullptr;
    void (*normalPointer)(GLenum, GLsizei, const void*) = nullptr;
    void (*colorPointer)(GLint, GLenum, GLsizei, const void*) = nullptr;
    void (*texCoordPointer)(GLint, GLenum, GLsizei, const void*) = nullptr;
    void (*genBuffers)(GLsizei, GLuint*) = nullptr;
    void (*deleteBuffers)(GLsizei, const GLuint*) = nullptr;
    void (*bindBuffer)(GLenum, GLuint) = nullptr;
    void (*bufferData)(GLenum, GLsizeiptr, const void*, GLenum) = nullptr;
    void (*drawArrays)(GLenum, GLint, GLsizei) = nullptr;
    void (*drawElements)(GLenum, GLsizei, GLenum, const void*) = nullptr;

    // Every call the buffers need was found (the array-object and framebuffer calls are optional:
    // the capability record says whether the driver has them).
    bool loaded = false;
    bool hasVertexArrayCalls = false;
    bool hasFramebufferCalls = false;
};

// The table, looked up on first use (again on a later use while the lookup found nothing).
const GLESCalls& GetGLESCalls();
