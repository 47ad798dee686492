// The OpenGL ES 1.x device's translation tables.
#include "Runtime/GfxDevice/opengles/TranslateGLES.h"

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/GfxDevice/opengles/GLESCalls.h"

#include <GLES2/gl2.h>

namespace
{
// Indexed by the engine's compare function, so the order must match it. Both 0 and 8 give
// GL_ALWAYS.
const int kCompareFunctions[] = {GL_ALWAYS, GL_NEVER, GL_LESS, GL_EQUAL, GL_LEQUAL, GL_GREATER, GL_NOTEQUAL, GL_GEQUAL,
                                 GL_ALWAYS};
// Shares its indices with the destination table. -1 marks a factor this side does not offer: 3 is
// refused here but is GL_SRC_COLOR as a destination.
const int kSourceFactors[] = {GL_ZERO,      GL_ONE,           GL_DST_COLOR,           -1,
                              GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, -1,           GL_DST_ALPHA,
                              GL_ONE_MINUS_DST_ALPHA, GL_SRC_ALPHA_SATURATE, GL_ONE_MINUS_SRC_ALPHA};
// Indices 2, 4 and 9, the destination colours and the saturate factor, exist for the source only.
const int kDestinationFactors[] = {GL_ZERO,      GL_ONE,       -1,          GL_SRC_COLOR,
                                   -1,           GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_DST_ALPHA,
                                   GL_ONE_MINUS_DST_ALPHA, -1, GL_ONE_MINUS_SRC_ALPHA};
// OpenGL ES 1.1 has no wrapping increment and decrement: the saturating ones stand in.
const int kStencilOps[] = {GL_KEEP, GL_ZERO, GL_REPLACE, GL_INCR, GL_DECR, GL_INVERT, GL_INCR, GL_DECR};
// Modes 0 and 1 both give linear fog.
const int kFogModes[] = {GL_LINEAR, GL_LINEAR, kGLExp, kGLExp2};
const int kWrapModes[] = {GL_REPEAT, GL_CLAMP_TO_EDGE};
const int kMipFilters[] = {GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_LINEAR};
// Sized by kShaderChannelCount: a channel added there without an entry here would silently get 0
// components.
const int kChannelComponents[kShaderChannelCount] = {3, 3, 4, 2, 2, 4};
const int kCombinerSources[] = {kGLPrevious, GL_TEXTURE, kGLConstant, kGLPrimaryColor};
const int kCombinerOperands[] = {GL_SRC_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR, GL_ONE_MINUS_SRC_ALPHA};
const int kCombinerOperations[] = {GL_REPLACE, kGLModulate, kGLAdd,         kGLAddSigned,
                                   kGLSubtract, kGLInterpolate, kGLDot3RGB, kGLDot3RGBA};

// N is taken from the table itself, so the range check follows its length. Failure is -1 and not
// 0, because 0 is a real value here: GL_ZERO.
template <int N> int Lookup(const int (&table)[N], int index)
{
    return index >= 0 && index < N ? table[index] : -1;
}
} // namespace

int CompareFunctionToGLES(int function)
{
    return Lookup(kCompareFunctions, function);
}

int SourceBlendFactorToGLES(int factor)
{
    return Lookup(kSourceFactors, factor);
}

int DestinationBlendFactorToGLES(int factor)
{
    return Lookup(kDestinationFactors, factor);
}

int StencilOpToGLES(int op)
{
    return Lookup(kStencilOps, op);
}

int FogModeToGLES(int mode)
{
    return Lookup(kFogModes, mode);
}

int TextureWrapToGLES(int wrap)
{
    return Lookup(kWrapModes, wrap);
}

int MipFilterToGLES(int filter)
{
    return Lookup(kMipFilters, filter);
}

int TextureDimensionToGLES(int dimension)
{
    // Every other dimension gives -1, so callers must test before passing the result to GL.
    return dimension == kTexDim2D ? GL_TEXTURE_2D : -1;
}

int VertexChannelComponentsGLES(int channel)
{
    return Lookup(kChannelComponents, channel);
}

int VertexChannelTypeGLES(int channel)
{
    // Checked first, since an out-of-range channel would otherwise pass as GL_FLOAT.
    if (channel < 0 || channel >= kShaderChannelCount)
        return -1;
    return channel == kShaderChannelColor ? GL_UNSIGNED_BYTE : GL_FLOAT;
}

uint32_t TextureInputBitGLES(int unit)
{
    // Unit 0 gives bit 5 (32) and unit 7 gives bit 12 (4096). Any other unit gives 0, which
    // changes nothing when combined into a mask with OR.
    return unit >= 0 && unit < 8 ? 1u << (5 + unit) : 0u;
}

int CombinerSourceGLES(int source)
{
    return Lookup(kCombinerSources, source);
}

int CombinerOperandGLES(int operand)
{
    return Lookup(kCombinerOperands, operand);
}

int CombinerOperationGLES(int operation)
{
    return Lookup(kCombinerOperations, operation);
}
