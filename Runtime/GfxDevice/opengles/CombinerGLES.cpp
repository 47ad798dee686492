// Texture-environment combiners of the OpenGL ES 1.x device.
#include "Runtime/GfxDevice/opengles/CombinerGLES.h"

#include "Runtime/GfxDevice/GLCallCounter.h"
#include "Runtime/GfxDevice/opengles/GLESCalls.h"
#include "Runtime/GfxDevice/opengles/TranslateGLES.h"

namespace
{
enum
{
    kDot3RGBAOperation = 7,
};

// Operand indices are two bits (colour or alpha, the value or one minus it); the six-bit field's
// higher bits carry nothing the parser writes and are ignored.
int Operand(uint32_t index, bool forceAlpha)
{
    return CombinerOperandGLES(static_cast<int>((index & 3u) | (forceAlpha ? 1u : 0u)));
}

// One of the two combiners (colour or alpha) from its word.
void ApplyWord(const GLESCalls& gl, uint32_t word, bool alpha)
{
    const GLenum combine = alpha ? kGLCombineAlpha : kGLCombineRGB;
    const GLenum source0 = alpha ? kGLSource0Alpha : kGLSource0RGB;
    const GLenum operand0 = alpha ? kGLOperand0Alpha : kGLOperand0RGB;
    const GLenum scale = alpha ? kGLAlphaScale : kGLRGBScale;

    GLES_CALL(gl.texEnvi(kGLTextureEnv, kGLTextureEnvMode, kGLCombine));
    const bool interpolate = (word & kCombinerInterpolateBit) != 0;
    const int operation =
        interpolate ? static_cast<int>(kGLInterpolate) : CombinerOperationGLES(static_cast<int>((word >> 8) & 7u));
    GLES_CALL(gl.texEnvi(kGLTextureEnv, combine, operation));
    GLES_CALL(gl.texEnvi(kGLTextureEnv, source0, CombinerSourceGLES(static_cast<int>((word >> 16) & 3u))));
    GLES_CALL(gl.texEnvi(kGLTextureEnv, operand0, Operand((word >> 18) & 63u, alpha)));
    GLES_CALL(gl.texEnvi(kGLTextureEnv, source0 + 1, CombinerSourceGLES(static_cast<int>(word & 3u))));
    GLES_CALL(gl.texEnvi(kGLTextureEnv, operand0 + 1, Operand((word >> 2) & 63u, alpha)));
    if (interpolate)
    {
        GLES_CALL(gl.texEnvi(kGLTextureEnv, source0 + 2, CombinerSourceGLES(static_cast<int>((word >> 8) & 3u))));
        GLES_CALL(gl.texEnvi(kGLTextureEnv, operand0 + 2, Operand((word >> 10) & 7u, true)));
    }
    GLES_CALL(gl.texEnvf(kGLTextureEnv, scale, static_cast<float>(word >> 24)));
}
} // namespace

bool IsCombinerWordSupportedGLES(uint32_t colorWord)
{
    return !((colorWord & kCombinerInterpolateBit) && (colorWord & kCombinerThreeArgumentBits));
}

void ApplyCombinerWordsGLES(uint32_t& colorCache, uint32_t& alphaCache, uint32_t colorWord, uint32_t alphaWord)
{
    const GLESCalls& gl = GetGLESCalls();
    if (!gl.hasFixedFunctionCalls)
        return;
    if (colorWord != colorCache)
    {
        ApplyWord(gl, colorWord, false);
        colorCache = colorWord;
        // DOT3 RGBA writes the dot product into alpha as well; the alpha combiner is not consulted.
        if (!(colorWord & kCombinerInterpolateBit) && ((colorWord >> 8) & 7u) == kDot3RGBAOperation)
        {
            alphaCache = alphaWord;
            return;
        }
    }
    if (alphaWord != alphaCache)
    {
        ApplyWord(gl, alphaWord, true);
        alphaCache = alphaWord;
    }
}
