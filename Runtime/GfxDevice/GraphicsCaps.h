// GraphicsCaps: the one process-wide record of what the active graphics device can do. It holds
// conservative defaults from program load; the device factory of the chosen context probes the
// driver once and fills it, and everything that picks a path by device ability reads it.
#pragma once

#include "Platform/Device/GLExtensions.h"

#include <string>

enum
{
    kGraphicsCapsTextureFormatCount = 37,      // texture-format enumeration 0..36
    kGraphicsCapsRenderTextureFormatCount = 8, // render-texture formats 0..7
};

struct GraphicsCaps
{
    std::string rendererString;
    std::string vendorString;
    std::string driverVersionString;
    std::string fixedVersionString; // the version text offered to scripts
    int vendorID = 0;
    int deviceID = 0;
    int shaderLevel = 5; // 5 and 6 fixed function, 20 and above programmable
    float videoMemoryMB = 16.0F;
    int maxLights = 8;
    int maxAnisoLevel = 1;
    int maxTexImageUnits = 1;
    int maxTexCoords = 1;
    int maxTexUnits = 1;
    int maxTextureSize = 256;
    int maxCubeMapSize = 64;
    int maxRenderTextureSize = 128;
    bool hasAnisoFilter = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    bool hasVertexPrograms = false;
    bool hasFragmentPrograms = false;
    bool hasMultiSample = false;
    bool hasBlendSquare = false;
    bool hasSeparateAlphaBlend = false;
    bool hasRuntimeTextureCompression = false;
    bool hasRenderTextureMipMaps = false;
    bool supportsTextureFormat[kGraphicsCapsTextureFormatCount] = {};
    bool supportsRenderTextureFormat[kGraphicsCapsRenderTextureFormatCount] = {};
    bool hasCubemaps = false;
    bool has3DTextures = false;
    int npot = 0; // 0 none, 1 restricted, 2 full
    bool hasRenderToTexture = false;
    bool hasRenderToCubemap = false;
    bool hasStencil = false;
    bool hasNativeDepthTexture = false;
    bool hasStencilInDepthTexture = false;
    bool hasNativeShadowMap = false;
    bool hasTwoSidedStencil = false;
    bool useRGBMLightmapPasses = true;
    bool swizzleVertexColors = false;

    struct GLES
    {
        bool hasVertexArrayObject = false;
        bool hasDepth24 = false;
        bool isPowerVR = false;
    } gles;

    struct GLES20
    {
        bool hasGLSL = false;
        int maxAttributes = 16;
        bool hasDepth24 = false;
        bool hasVertexArrayObject = false;
        bool hasMapBuffer = false;
        bool forceColorMaskOnBlend = false;
        bool isPowerVR = false;
    } gles20;

    bool noFullscreen = false;
    bool noRenderToCubemap = false;
    bool noSharedDepthStencil = false;
    bool noBatchingWithTangents = false;

    GraphicsCaps();

    // Whether the device can render into the render-texture format; false for any value outside the
    // table, so a script-given number never reads past it.
    bool SupportsRenderTextureFormat(int format) const
    {
        return format >= 0 && format < kGraphicsCapsRenderTextureFormatCount && supportsRenderTextureFormat[format];
    }
};

// The single record; written only by the probes (and by tests that stand in for a device).
GraphicsCaps& GetGraphicsCaps();

// The capability probes of the two OpenGL ES devices; each needs its context current. Extensions are
// asked through HasGLExtension.
void DetectGLESCaps(GraphicsCaps& caps);
void DetectGLES20Caps(GraphicsCaps& caps);
