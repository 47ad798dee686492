// Looking up the OpenGL ES 1.1 entry points.
#include "Runtime/GfxDevice/opengles/GLESCalls.h"

namespace
{
GLESCalls gCalls;

void LoadGLESCalls(GLESCalls& gl)
{
    GLFramebufferCalls::Get(gl.enableClientState, "glEnableClientState", false);
    GLFramebufferCalls::Get(gl.disableClientState, "glDisableClientState", false);
    GLFramebufferCalls::Get(gl.clientActiveTexture, "glClientActiveTexture", false);
    GLFramebufferCalls::Get(gl.vertexPointer, "glVertexPointer", false);
    GLFramebufferCalls::Get(gl.normalPointer, "glNormalPointer", false);
    GLFramebufferCalls::Get(gl.colorPointer, "glColorPointer", false);
    GLFramebufferCalls::Get(gl.texCoordPointer, "glTexCoordPointer", false);
    GLFramebufferCalls::Get(gl.genBuffers, "glGenBuffers", false);
    GLFramebufferCalls::Get(gl.deleteBuffers, "glDeleteBuffers", false);
    GLFramebufferCalls::Get(gl.bindBuffer, "glBindBuffer", false);
    GLFramebufferCalls::Get(gl.bufferData, "glBufferData", false);
    GLFramebufferCalls::Get(gl.drawArrays, "glDrawArrays", false);
    GLFramebufferCalls::Get(gl.drawElements, "glDrawElements", false);
    gl.loaded = gl.enableClientState && gl.disableClientState && gl.clientActiveTexture && gl.vertexPointer &&
                gl.normalPointer && gl.colorPointer && gl.texCoordPointer && gl.genBuffers && gl.deleteBuffers &&
                gl.bindBuffer && gl.bufferData && gl.drawArrays && gl.drawElements;
    gl.hasVertexArrayCalls = gl.LoadVertexArrayCalls();
    gl.hasFramebufferCalls = gl.LoadFramebufferCalls(true);
}
} // namespace

const GLESCalls& GetGLESCalls()
{
    if (!gCalls.loaded)
        LoadGLESCalls(gCalls);
    return gCalls;
}
