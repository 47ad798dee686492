// DeviceStateGLES20: what the OpenGL ES 2.0 device knows of GL and of the fixed-function state its
// callers set (the generated shaders emulate that state). Every field that caches GL state has an
// unset value that no real value equals, so the first set call after Reset always reaches GL.
#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Matrix4x4.h"

#include <cstdint>

class GpuProgram;

namespace Lumenform
{
class PropertySheet;
}

struct TextureUnitStateGLES20
{
    int textureID = -1;
    int dimension = kTexDimNone;
    uint32_t colorCombiner = 0xFFFFFFFFu;
    uint32_t alphaCombiner = 0xFFFFFFFFu;
    float constantColor[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    int texGen = -1;
    Matrix4x4f matrix;
    float mipBias = 1000000.0F; // stored only
    bool identityMatrix = true;
    bool needsPosition = false; // object or eye linear
    bool needsNormal = false;   // sphere map, cube reflect or cube normal
};

struct TransformStateGLES20
{
    enum
    {
        kWorldDirty = 1,
        kViewDirty = 2,
        kProjectionDirty = 4,
    };
    Matrix4x4f world;
    Matrix4x4f view;
    Matrix4x4f projection;       // what GetProjectionMatrix returns
    Matrix4x4f deviceProjection; // what the uniforms get; always equal to projection here
    Matrix4x4f modelView;
    uint32_t dirty = kWorldDirty | kViewDirty | kProjectionDirty;

    // View times world, recomputed when either changed.
    void UpdateModelView()
    {
        if (dirty & (kWorldDirty | kViewDirty))
        {
            MultiplyMatrices4x4(&view, &world, &modelView);
            dirty &= ~static_cast<uint32_t>(kWorldDirty | kViewDirty);
        }
    }
};

struct DeviceStateGLES20
{
    enum
    {
        kUnitCount = 8,
        kLightCount = 8,
    };

    uint32_t framebuffer = 0; // the render-texture framebuffer; 0 until needed
    int depthFunc = -1;       // GL function; GL_NEVER means the test is off
    int depthWrite = -1;
    int blendEnabled = -1;
    int blendSrcColor = -1, blendDstColor = -1, blendSrcAlpha = -1, blendDstAlpha = -1;
    int alphaFunc = -1; // engine compare function
    float alphaRef = -1.0F;
    int cullMode = -1;
    bool backface = false;
    bool revertBackfacing = false;
    int normalization = -1;
    bool lightingEnabled = false;
    bool separateSpecular = false;
    float materialDiffuse[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    float materialAmbient[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    float materialSpecular[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    float materialEmission[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    float ambientLight[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    float shininess = -1.0F; // 0..128
    int colorMaterial = -1;
    float polygonOffsetFactor = -1000.0F, polygonOffsetUnits = -1000.0F;
    int colorWriteMask = -1; // 8 red, 4 green, 2 blue, 1 alpha
    float currentColor[4] = {-1.0F, -1.0F, -1.0F, -1.0F};
    TextureUnitStateGLES20 units[kUnitCount];
    int textureUnitCount = 0;
    int activeUnit = -1;
    uint32_t positionTexGenMask = 0;
    uint32_t normalTexGenMask = 0;
    int lightCount = 0;
    int lightType[kLightCount] = {1, 1, 1, 1, 1, 1, 1, 1};
    TransformStateGLES20 transform;
    bool hasVertexColors = true;
    const Lumenform::PropertySheet* currentParameters = nullptr;
    int currentGLProgram = -1;

    // Every cached value to its unset marker (the framebuffer name is the caller's business).
    void Reset()
    {
        const uint32_t keptFramebuffer = framebuffer;
        *this = DeviceStateGLES20();
        framebuffer = keptFramebuffer;
    }
};
