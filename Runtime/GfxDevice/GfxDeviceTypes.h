// The vocabulary of the graphics device interface: the numbers callers pass (compare functions, blend
// factors, modes, formats), the render-state descriptors and the objects made from them, and the plain
// records the device takes (immediate-mode vertex, fog, vertex light, render surface, combiners).
#pragma once

#include <cstdint>
#include <type_traits>

#include "Runtime/Graphics/Image/TextureFormat.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Math/Vector4.h"

namespace Lumenform
{
class PropertySheet;
struct TextureStage;
} // namespace Lumenform

// The device's name for a texture; used directly as the GL texture name. 0 is no texture.
typedef int TextureID;

enum CompareFunction
{
    kFuncDisabled = 0, // test off
    kFuncNever,
    kFuncLess,
    kFuncEqual,
    kFuncLEqual,
    kFuncGreater,
    kFuncNotEqual,
    kFuncGEqual,
    kFuncAlways,
    kFuncCount
};

enum BlendFactor
{
    kBlendZero = 0,
    kBlendOne,
    kBlendDstColor,
    kBlendSrcColor,
    kBlendOneMinusDstColor,
    kBlendSrcAlpha,
    kBlendOneMinusSrcColor,
    kBlendDstAlpha,
    kBlendOneMinusDstAlpha,
    kBlendSrcAlphaSaturate,
    kBlendOneMinusSrcAlpha,
    kBlendCount
};

enum StencilOp
{
    kStencilOpKeep = 0,
    kStencilOpZero,
    kStencilOpReplace,
    kStencilOpIncrSat,
    kStencilOpDecrSat,
    kStencilOpInvert,
    kStencilOpIncrWrap,
    kStencilOpDecrWrap,
    kStencilOpCount
};

enum CullMode
{
    kCullOff = 0,
    kCullFront,
    kCullBack,
};

enum TexGenMode
{
    kTexGenNone = 0,
    kTexGenSphereMap,
    kTexGenObject,
    kTexGenEyeLinear,
    kTexGenCubeReflect,
    kTexGenCubeNormal,
};

enum TextureFilterMode
{
    kTexFilterNearest = 0,
    kTexFilterBilinear,
    kTexFilterTrilinear,
};

enum FogMode
{
    kFogUnknown = -1, // the fog caches after InvalidateState
    kFogDisabled = 0,
    kFogLinear,
    kFogExp,
    kFogExp2,
};

// Primitive kinds of immediate mode.
enum GfxPrimitiveType
{
    kPrimitiveTriangles = 0,
    kPrimitiveTriangleStrip,
    kPrimitiveQuads,
    kPrimitiveLines,
};

enum NormalizationMode
{
    kNormalizationDisabled = 0,
    kNormalizationFull,
    kNormalizationScale, // rescale
};

enum ColorMaterialMode
{
    kColorMatDisabled = 0,
    kColorMatEmission,
    kColorMatAmbientAndDiffuse,
};

// Clear flags: bit 0 colour, bit 1 depth, bit 2 stencil.
enum GfxClearFlags
{
    kGfxClearColor = 1,
    kGfxClearDepth = 2,
    kGfxClearStencil = 4,
    kGfxClearAll = 7,
};

enum RenderTextureFormat
{
    kRTFormatARGB32 = 0,
    kRTFormatDepth,
    kRTFormatARGBHalf, // supported by neither OpenGL ES device
    kRTFormatShadowMap,
    kRTFormatRGB565,
    kRTFormatARGB4444,
    kRTFormatARGB1555,
    kRTFormatDefault, // resolved by GetDefaultRenderTextureFormat
    kRTFormatCount
};

inline bool IsDepthRenderTextureFormat(int format)
{
    return format == kRTFormatDepth || format == kRTFormatShadowMap;
}

enum DepthBufferFormat
{
    kDepthFormatNone = 0,
    kDepthFormat16,
    kDepthFormat24,
};

// The depth-buffer format for a requested bit count (as the render-texture calls pass it).
inline DepthBufferFormat DepthBitsToFormat(int bits)
{
    return bits <= 0 ? kDepthFormatNone : (bits <= 16 ? kDepthFormat16 : kDepthFormat24);
}

// ---- Render-state descriptors. The device interns one object per distinct descriptor, comparing
// the bytes, so the descriptors carry their padding as explicit zeroed fields.

struct BlendDescriptor
{
    int srcBlend = kBlendOne;
    int dstBlend = kBlendZero;
    int srcBlendAlpha = kBlendOne;
    int dstBlendAlpha = kBlendZero;
    uint32_t renderTargetWriteMask = 15; // 8 red, 4 green, 2 blue, 1 alpha
    int alphaTest = kFuncDisabled;
    uint8_t alphaToMask = 0; // not acted on by the OpenGL ES devices
    uint8_t padding[3] = {};
};

struct DepthDescriptor
{
    uint8_t depthWrite = 1;
    uint8_t padding[3] = {};
    int depthFunc = kFuncLess;
};

struct StencilDescriptor
{
    uint8_t stencilEnable = 0;
    uint8_t readMask = 255;
    uint8_t writeMask = 255;
    uint8_t padding = 0;
    int stencilFuncFront = kFuncAlways;
    int stencilFailOpFront = kStencilOpKeep;
    int depthFailOpFront = kStencilOpKeep;
    int stencilPassOpFront = kStencilOpKeep;
    int stencilFuncBack = kFuncAlways;
    int stencilFailOpBack = kStencilOpKeep;
    int depthFailOpBack = kStencilOpKeep;
    int stencilPassOpBack = kStencilOpKeep;
};

struct RasterDescriptor
{
    int cullMode = kCullBack;
    int depthBias = 0;
    float slopeScaledDepthBias = 0.0F;
};

static_assert(std::has_unique_object_representations_v<BlendDescriptor>, "descriptors are compared byte for byte");
static_assert(std::has_unique_object_representations_v<DepthDescriptor>, "descriptors are compared byte for byte");
static_assert(std::has_unique_object_representations_v<StencilDescriptor>, "descriptors are compared byte for byte");
static_assert(sizeof(RasterDescriptor) == 12, "descriptors are compared byte for byte");

// The device-owned state objects: the descriptor they were made from (a device adds what it translates
// from it). Callers hold them by pointer and never free them.
struct DeviceBlendState
{
    BlendDescriptor sourceState;
};
struct DeviceDepthState
{
    DepthDescriptor sourceState;
};
struct DeviceStencilState
{
    StencilDescriptor sourceState;
};
struct DeviceRasterState
{
    RasterDescriptor sourceState;
};

// ---- Records the device takes.

// One vertex of the immediate-mode buffer (and the stride of its draws).
struct ImmediateModeVertex
{
    Vector3f vertex;
    Vector3f normal;
    ColorRGBA32 color;
    Vector2f texCoords[8];
};
static_assert(sizeof(ImmediateModeVertex) == 92, "the immediate-mode stride is 92 bytes");

struct FogParams
{
    int mode = kFogDisabled;
    ColorRGBAf color;
    float start = 0.0F;
    float end = 0.0F;
    float density = 0.0F;
};

// The fixed-function light record a light caches and passes to SetLight.
struct VertexLightData
{
    Vector4f position;      // w = 0: xyz is the direction of a directional light
    Vector4f spotDirection;
    Vector4f color;         // already multiplied by the intensity
    float range = 0.0F;
    float quadAtten = 0.0F;
    float spotAngle = -1.0F; // degrees; -1 for a light that is not a spot
    int lightType = 2;       // 0 spot, 1 directional, 2 point
};

// The storage behind a render texture, owned by the device.
struct RenderSurface
{
    virtual ~RenderSurface() = default;

    TextureID textureID = 0;  // 0 when the surface is a renderbuffer or has no storage
    int width = 0;
    int height = 0;
    bool pot = false;
    bool colorSurface = true; // false for a depth surface
    uint32_t renderbuffer = 0;
    int format = 0;           // RenderTextureFormat, or DepthBufferFormat for a depth surface
    bool cube = false;        // colour surfaces only
    bool mipmap = false;      // colour surfaces only
};

// The texture stages of a pass as a device accepted them. The stages belong to the caller.
struct TextureCombiners
{
    int count = 0;
    const Lumenform::TextureStage* stages = nullptr;
};

// How SetTextureParams samples a texture.
struct TextureSamplingParams
{
    int wrapMode = kTexWrapRepeat;
    int anisoLevel = 1;
    bool hasMipMaps = false;
};
