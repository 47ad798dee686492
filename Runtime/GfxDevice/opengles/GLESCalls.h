// GLESCalls: the OpenGL ES 1.1 entry points the engine uses that OpenGL ES 2.0 lacks or names
// differently (client arrays, the client texture unit, buffer objects and draws, the OES array-object,
// framebuffer and mip-map calls, the fixed-function matrices, lights, material, fog, alpha test and
// texture environment), looked up once by name through the context, so the engine links only the
// OpenGL ES 2.0 library and still drives a 1.1 context.
#pragma once

#include "Runtime/GfxDevice/GLVertexArrayCalls.h"

// OpenGL ES 1.1 enums that the 2.0 header does not carry.
enum : GLenum
{
    kGLVertexArray = 0x8074,
    kGLNormalArray = 0x8075,
    kGLColorArray = 0x8076,
    kGLTextureCoordArray = 0x8078,
    // matrices
    kGLModelView = 0x1700,
    kGLProjection = 0x1701,
    kGLTexture = 0x1702,
    kGLModelViewMatrix = 0x0BA6,
    kGLTextureMatrix = 0x0BA8,
    // lighting and material
    kGLLighting = 0x0B50,
    kGLLight0 = 0x4000,
    kGLLightModelTwoSide = 0x0B52,
    kGLLightModelAmbient = 0x0B53,
    kGLAmbient = 0x1200,
    kGLDiffuse = 0x1201,
    kGLSpecular = 0x1202,
    kGLPosition = 0x1203,
    kGLSpotDirection = 0x1204,
    kGLSpotExponent = 0x1205,
    kGLSpotCutoff = 0x1206,
    kGLConstantAttenuation = 0x1207,
    kGLQuadraticAttenuation = 0x1209,
    kGLEmission = 0x1600,
    kGLShininess = 0x1601,
    kGLColorMaterial = 0x0B57,
    kGLNormalize = 0x0BA1,
    kGLRescaleNormal = 0x803A,
    // alpha test and fog
    kGLAlphaTest = 0x0BC0,
    kGLFog = 0x0B60,
    kGLFogDensity = 0x0B62,
    kGLFogStart = 0x0B63,
    kGLFogEnd = 0x0B64,
    kGLFogMode = 0x0B65,
    kGLFogColor = 0x0B66,
    kGLFogHint = 0x0C54,
    kGLExp = 0x0800,
    kGLExp2 = 0x0801,
    // texture environment and combiners
    kGLTextureEnv = 0x2300,
    kGLTextureEnvMode = 0x2200,
    kGLTextureEnvColor = 0x2201,
    kGLModulate = 0x2100,
    kGLAdd = 0x0104,
    kGLCombine = 0x8570,
    kGLCombineRGB = 0x8571,
    kGLCombineAlpha = 0x8572,
    kGLRGBScale = 0x8573,
    kGLAddSigned = 0x8574,
    kGLInterpolate = 0x8575,
    kGLConstant = 0x8576,
    kGLPrimaryColor = 0x8577,
    kGLPrevious = 0x8578,
    kGLSubtract = 0x84E7,
    kGLDot3RGB = 0x86AE,
    kGLDot3RGBA = 0x86AF,
    kGLSource0RGB = 0x8580,
    kGLSource0Alpha = 0x8588,
    kGLOperand0RGB = 0x8590,
    kGLOperand0Alpha = 0x8598,
    kGLAlphaScale = 0x0D1C,
    kGLTextureFilterControl = 0x8500,
    kGLTextureLodBias = 0x8501,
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

    // The fixed-function pipeline of the 1.x device.
    void (*matrixMode)(GLenum) = nullptr;
    void (*loadMatrixf)(const GLfloat*) = nullptr;
    void (*loadIdentity)() = nullptr;
    void (*lightf)(GLenum, GLenum, GLfloat) = nullptr;
    void (*lightfv)(GLenum, GLenum, const GLfloat*) = nullptr;
    void (*getLightfv)(GLenum, GLenum, GLfloat*) = nullptr;
    void (*lightModelf)(GLenum, GLfloat) = nullptr;
    void (*lightModelfv)(GLenum, const GLfloat*) = nullptr;
    void (*materialf)(GLenum, GLenum, GLfloat) = nullptr;
    void (*materialfv)(GLenum, GLenum, const GLfloat*) = nullptr;
    void (*color4f)(GLfloat, GLfloat, GLfloat, GLfloat) = nullptr;
    void (*alphaFunc)(GLenum, GLfloat) = nullptr;
    void (*fogf)(GLenum, GLfloat) = nullptr;
    void (*fogfv)(GLenum, const GLfloat*) = nullptr;
    void (*fogx)(GLenum, GLint) = nullptr;
    void (*texEnvi)(GLenum, GLenum, GLint) = nullptr;
    void (*texEnvf)(GLenum, GLenum, GLfloat) = nullptr;
    void (*texEnvfv)(GLenum, GLenum, const GLfloat*) = nullptr;
    void (*getTexEnviv)(GLenum, GLenum, GLint*) = nullptr;
    void (*generateMipmap)(GLenum) = nullptr; // the OES name; null without render-texture mip maps
    void (*getFramebufferAttachmentParameteriv)(GLenum, GLenum, GLenum, GLint*) = nullptr; // OES

    // Every call the buffers need was found (the array-object and framebuffer calls are optional:
    // the capability record says whether the driver has them).
    bool loaded = false;
    bool hasFixedFunctionCalls = false;
    bool hasVertexArrayCalls = false;
    bool hasFramebufferCalls = false;
};

// The table, looked up on first use (again on a later use while the lookup found nothing).
const GLESCalls& GetGLESCalls();
