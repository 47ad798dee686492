// DeviceStateGLES: what the OpenGL ES 1.x device knows of GL. Every field that caches GL state has an
// unset value that no real value equals (-1, -1.0, -1000.0), so the first set call after Reset always
// reaches GL.
#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>

namespace Lumenform
{
class PropertySheet;
}
struct TextureCombiners;

struct TextureUnitStateGLES
{
    int textureID = -1;
    uint32_t colorCombiner = 0xFFFFFFFFu; // the combiner words last applied
    uint32_t alphaCombiner = 0xFFFFFFFFu;
    int texGen = -1;
    Matrix4x4f matrix;
    float mipBias = 1000000.0F;
    bool identityMatrix = true;
    bool identityLoaded = false; // the GL texture matrix holds identity
    bool bound = false;          // a texture is enabled on the unit
    bool needsPositions = false; // object or eye linear
    bool needsNormals = false;   // sphere map
};

struct LightStateGLES
{
    int enabled = -1;
    float quadAtten = -1.0F;
    float spotAngle = -1000.0F;
};

struct DeviceStateGLES
{
    enum
    {
        kUnitCount = 8,
        kLightCount = 8,
    };

    uint32_t framebuffer = 0; // the render-texture framebuffer; 0 until needed
    int depthFunc = -1;       // engine numbering; 0 means the test is off
    int depthWrite = -1;
    int blendEnabled = -1;
    int blendSrc = -1, blendDst = -1, blendSrcAlpha = -1, blendDstAlpha = -1; // GL factors
    int alphaFunc = -1; // engine numbering
    float alphaRef = -1.0F;
    int cullMode = -1;
    bool backface = false;
    bool revertBackfacing = false;
    int normalization = -1;
    int scissorEnabled = -1;
    int lightingEnabled = -1;
    float materialDiffuse[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    float materialAmbient[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    float materialSpecular[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    float materialEmission[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    float ambientLight[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    float shininess = -1.0F; // as passed, 0..1
    int colorMaterial = -1;
    float polygonOffsetFactor = -1000.0F, polygonOffsetUnits = -1000.0F;
    int colorWriteMask = -1; // 8 red, 4 green, 2 blue, 1 alpha
    float currentColor[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    TextureUnitStateGLES units[kUnitCount];
    int activeUnit = -1;
    uint32_t positionTexGenMask = 0;
    uint32_t normalTexGenMask = 0;
    LightStateGLES lights[kLightCount];
    int viewport[4] = {};
    int scissorRect[4] = {};
    const TextureCombiners* currentCombiners = nullptr;
    const Lumenform::PropertySheet* currentCombinerProperties = nullptr;

    // Every cached value to its unset marker (the framebuffer name is the caller's business).
    void Reset()
    {
        const uint32_t keptFramebuffer = framebuffer;
        *this = DeviceStateGLES();
        framebuffer = keptFramebuffer;
    }
};

// The fog the device last sent (mode -1 and -1.0 everywhere after InvalidateState).
struct FogStateGLES
{
    int mode = -1;
    float color[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    float start = -1.0F;
    float end = -1.0F;
    float density = -1.0F;
};
