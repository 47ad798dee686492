// OpenGL ES 2.0 attribute set-up.
#include "Runtime/GfxDevice/opengles20/GLES2VertexAttribs.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexInputs.h"
#include "Runtime/GfxDevice/opengles20/GLES20Calls.h"

namespace
{
// Bit i set means attribute array i is on in the default vertex array state; draws that use a
// vertex-array object need a set of their own.
uint32_t gEnabledAttribs = 0;
}

void SetupGLES2VertexAttribs(const VertexInputs& inputs, const void* const* channelPointers, int stride,
                             uint32_t& enabled)
{
    // The XOR leaves the inputs whose on/off state differs: wanting 0b1011 with 0b0011 enabled
    // gives 0b1000, so attribute 3 alone gets an enable call.
    const uint32_t changed = inputs.mask ^ enabled;
    for (int input = 0; input < kVertexInputCount; input++)
    {
        const uint32_t bit = 1u << input;
        if (changed & bit)
        {
            if (inputs.mask & bit)
                glEnableVertexAttribArray(static_cast<GLuint>(input));
            else
                glDisableVertexAttribArray(static_cast<GLuint>(input));
        }
        if (!(inputs.mask & bit))
            continue;
        const int channel = inputs.source[input];
        const VertexChannelFormat format = GetVertexChannelFormat(channel);
        // Sent even for an array that was already on, because GL ties the pointer to the buffer
        // bound at this moment. The caller has to bind its buffer first.
        glVertexAttribPointer(static_cast<GLuint>(input), format.components,
                              format.bytes ? GL_UNSIGNED_BYTE : GL_FLOAT, format.bytes ? GL_TRUE : GL_FALSE, stride,
                              channelPointers[channel]);
    }
    enabled = inputs.mask;
}

uint32_t& GetGLES2EnabledAttribs()
{
    return gEnabledAttribs;
}

void ResetGLES2VertexAttribs()
{
    gEnabledAttribs = 0;
    const GLES20Calls& gl = GetGLES20Calls();
    // Unbound before the loop, or the disables would change that object instead of the default
    // state.
    if (GetGraphicsCaps().gles20.hasVertexArrayObject && gl.hasVertexArrayCalls)
        gl.bindVertexArray(0);
    for (int input = 0; input < kVertexInputCount; input++)
        glDisableVertexAttribArray(static_cast<GLuint>(input));
}
