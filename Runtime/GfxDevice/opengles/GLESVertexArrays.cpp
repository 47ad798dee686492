// OpenGL ES 1.x client-array set-up.
#include "Runtime/GfxDevice/opengles/GLESVertexArrays.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/VertexInputs.h"
#include "Runtime/GfxDevice/opengles/GLESCalls.h"

#include <algorithm>

namespace
{
// Turns planned vertex inputs into GL client-array state, using a record of the enabled arrays to
// send only the enables and disables that differ. The caller chooses the record: the shared one
// here for state outside array objects, or a local one while filling an object. Set-up assumes
// client texture unit 0 is active on entry, and both set-up and reset leave it so.
uint32_t gEnabledArrays = 0;

GLenum ClientStateOfInput(int input)
{
    switch (input)
    {
    case kVertexInputVertex:
        return kGLVertexArray;
    case kVertexInputColor:
        return kGLColorArray;
    case kVertexInputNormal:
        return kGLNormalArray;
    default:
        // Texture inputs share one client state; the active client unit tells them apart.
        return kGLTextureCoordArray;
    }
}
} // namespace

void SetupGLESVertexArrays(const VertexInputs& inputs, const void* const* channelPointers, int stride,
                           uint32_t& enabled)
{
    const GLESCalls& gl = GetGLESCalls();
    if (!gl.loaded)
        return;
    // With vertex, colour and texture input 0 enabled (11) and only vertex and texture input 0
    // wanted (9), the result is 2: colour alone is switched.
    const uint32_t changed = inputs.mask ^ enabled;
    int activeUnit = 0;
    for (int input = 0; input < kVertexInputCount; input++)
    {
        const uint32_t bit = 1u << input;
        if (!((changed | inputs.mask) & bit))
            continue;
        if (input >= kVertexInputTexCoord0)
        {
            const int unit = input - kVertexInputTexCoord0;
            if (unit != activeUnit)
            {
                gl.clientActiveTexture(GL_TEXTURE0 + unit);
                activeUnit = unit;
            }
        }
        if (changed & bit)
        {
            if (inputs.mask & bit)
                gl.enableClientState(ClientStateOfInput(input));
            else
                gl.disableClientState(ClientStateOfInput(input));
        }
        // A disabled input has source -1, which must not index the channel pointers below.
        if (!(inputs.mask & bit))
            continue;
        const int channel = inputs.source[input];
        const VertexChannelFormat format = GetVertexChannelFormat(channel);
        const GLenum type = format.bytes ? GL_UNSIGNED_BYTE : GL_FLOAT;
        const void* pointer = channelPointers[channel];
        switch (input)
        {
        case kVertexInputVertex:
            gl.vertexPointer(format.components, type, stride, pointer);
            break;
        case kVertexInputColor:
            gl.colorPointer(format.components, type, stride, pointer);
            break;
        case kVertexInputNormal:
            // Takes no component count, as GL normals always have three.
            gl.normalPointer(type, stride, pointer);
            break;
        default:
            gl.texCoordPointer(format.components, type, stride, pointer);
            break;
        }
    }
    if (activeUnit != 0)
        gl.clientActiveTexture(GL_TEXTURE0);
    enabled = inputs.mask;
}

uint32_t& GetGLESEnabledArrays()
{
    return gEnabledArrays;
}

void ResetGLESVertexArrays()
{
    gEnabledArrays = 0;
    const GLESCalls& gl = GetGLESCalls();
    if (!gl.loaded)
        return;
    // Unbound first, or the disables below would change the bound object instead of the state
    // outside it.
    if (GetGraphicsCaps().gles.hasVertexArrayObject && gl.hasVertexArrayCalls)
        gl.bindVertexArray(0);
    gl.disableClientState(kGLVertexArray);
    gl.disableClientState(kGLColorArray);
    gl.disableClientState(kGLNormalArray);
    // The upper limit is 11 - 3 = 8, the texture inputs that exist; a reported 0 still clears unit
    // 0.
    const int units = std::clamp(GetGraphicsCaps().maxTexUnits, 1, kVertexInputCount - kVertexInputTexCoord0);
    for (int unit = 0; unit < units; unit++)
    {
        gl.clientActiveTexture(GL_TEXTURE0 + unit);
        gl.disableClientState(kGLTextureCoordArray);
    }
    gl.clientActiveTexture(GL_TEXTURE0);
}
