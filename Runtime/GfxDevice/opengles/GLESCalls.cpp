// Looking up the OpenGL ES 1.1 entry points.
#include "Runtime/GfxDevice/opengles/GLESCalls.h"

namespace
{
// Keeps one table of GL entry points, filled by name and handed out by reference to the 1.x device
// code. GetGLESCalls runs the lookup, which fills the pointers and then sums up each group in a
// flag. Callers test the flag of the group they need before calling through the table, since a
// flag is set only when its whole group was found.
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
    // A single absent entry clears the flag, so code that has tested loaded may call any of these
    // without a null check of its own.
    gl.loaded = gl.enableClientState && gl.disableClientState && gl.clientActiveTexture && gl.vertexPointer &&
                gl.normalPointer && gl.colorPointer && gl.texCoordPointer && gl.genBuffers && gl.deleteBuffers &&
                gl.bindBuffer && gl.bufferData && gl.drawArrays && gl.drawElements;
    GLFramebufferCalls::Get(gl.matrixMode, "glMatrixMode", false);
    GLFramebufferCalls::Get(gl.loadMatrixf, "glLoadMatrixf", false);
    GLFramebufferCalls::Get(gl.loadIdentity, "glLoadIdentity", false);
    GLFramebufferCalls::Get(gl.lightf, "glLightf", false);
    GLFramebufferCalls::Get(gl.lightfv, "glLightfv", false);
    GLFramebufferCalls::Get(gl.getLightfv, "glGetLightfv", false);
    GLFramebufferCalls::Get(gl.lightModelf, "glLightModelf", false);
    GLFramebufferCalls::Get(gl.lightModelfv, "glLightModelfv", false);
    GLFramebufferCalls::Get(gl.materialf, "glMaterialf", false);
    GLFramebufferCalls::Get(gl.materialfv, "glMaterialfv", false);
    GLFramebufferCalls::Get(gl.color4f, "glColor4f", false);
    GLFramebufferCalls::Get(gl.alphaFunc, "glAlphaFunc", false);
    GLFramebufferCalls::Get(gl.fogf, "glFogf", false);
    GLFramebufferCalls::Get(gl.fogfv, "glFogfv", false);
    GLFramebufferCalls::Get(gl.fogx, "glFogx", false);
    GLFramebufferCalls::Get(gl.texEnvi, "glTexEnvi", false);
    GLFramebufferCalls::Get(gl.texEnvf, "glTexEnvf", false);
    GLFramebufferCalls::Get(gl.texEnvfv, "glTexEnvfv", false);
    GLFramebufferCalls::Get(gl.getTexEnviv, "glGetTexEnviv", false);
    // This call and the next are looked up under their OES names and count towards neither flag,
    // so a caller has to test the pointer itself.
    GLFramebufferCalls::Get(gl.generateMipmap, "glGenerateMipmap", true);
    GLFramebufferCalls::Get(gl.getFramebufferAttachmentParameteriv, "glGetFramebufferAttachmentParameteriv", true);
    // Kept apart from loaded, so buffers and client arrays still work where part of the
    // fixed-function group is absent.
    gl.hasFixedFunctionCalls = gl.matrixMode && gl.loadMatrixf && gl.loadIdentity && gl.lightf && gl.lightfv &&
                               gl.getLightfv && gl.lightModelf && gl.lightModelfv && gl.materialf && gl.materialfv &&
                               gl.color4f && gl.alphaFunc && gl.fogf && gl.fogfv && gl.fogx && gl.texEnvi &&
                               gl.texEnvf && gl.texEnvfv && gl.getTexEnviv;
    gl.hasVertexArrayCalls = gl.LoadVertexArrayCalls();
    gl.hasFramebufferCalls = gl.LoadFramebufferCalls(true);
}
} // namespace

const GLESCalls& GetGLESCalls()
{
    // While either group is incomplete the lookup runs again, so a first call that found nothing
    // does not leave the table empty for good. The table is refilled in place, and references
    // handed out earlier see the new pointers.
    if (!gCalls.loaded || !gCalls.hasFixedFunctionCalls)
        LoadGLESCalls(gCalls);
    return gCalls;
}
