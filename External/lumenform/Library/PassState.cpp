// A pass's render state: conversion from the parse tree, application and the support test.
#include "External/lumenform/Library/PassState.h"

#include "External/lumenform/Library/ProgramList.h"
#include "External/lumenform/Library/PropertyLookup.h"
#include "External/lumenform/Library/RenderSeam.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/ShaderChannelBinding.h"
#include "Runtime/Math/Color.h"
#include "Runtime/Math/Vector4.h"

namespace Lumenform
{
namespace
{
// Turns parsed render state into the form the device takes and replays it each time a pass is
// applied. CreateStateObjects copies the settings and asks the device for blend, depth and raster
// objects; SetProgramList attaches the program lists, holding a reference for each filled slot.
// Apply resolves property-backed values against the sheet it is given on every call, so a changed
// property takes effect without rebuilding the state. Until CreateStateObjects has run, the three
// state pointers are null and Apply passes them on as they are.
FastPropertyName PropertyName(int id)
{
    FastPropertyName name;
    name.index = id;
    return name;
}
} // namespace

// Only the literal part of the fog floats is set here, so they evaluate to these numbers as long
// as a fresh FloatVal has property -1.
PassState::PassState()
{
    color = diffuse = ambient = specular = emission = VectorVal::Literal(0, 0, 0, 1);
    fogStart.value = 0.0F;
    fogEnd.value = 1.0F;
    fogDensity.value = 1.0F;
    fogColor = VectorVal::Literal(0, 0, 0, 0);
}

// Gives back the reference SetProgramList took for each filled slot. A list that another pass
// state also holds lives on.
PassState::~PassState()
{
    for (ProgramList*& list : programs)
        if (list)
        {
            list->Release();
            list = nullptr;
        }
}

// The result carries either a literal or a property, never both. A parsed value with property 12
// and literal 0.5 keeps only the 12, because EvaluateFloat ignores the literal whenever a property
// is set.
FloatVal ConvertFloatVal(const FloatVal& parsed)
{
    FloatVal result;
    if (parsed.property == -1)
        result.value = parsed.value;
    else
        result.property = parsed.property;
    return result;
}

VectorVal ConvertVectorVal(const VectorVal& parsed)
{
    // A whole-vector property wins over the components, which are dropped. Without one, each
    // component converts separately, so a literal red can sit beside a property-driven alpha.
    if (parsed.wholeProperty != -1)
        return VectorVal::WholeProperty(parsed.wholeProperty);
    VectorVal result;
    for (int i = 0; i < 4; ++i)
        result.components[i] = ConvertFloatVal(parsed.components[i]);
    return result;
}

float EvaluateFloat(const FloatVal& value, const PropertySheet* sheet)
{
    // A property that nothing in the chain holds evaluates to 0, not to the literal that was
    // parsed beside it.
    return value.property == -1 ? value.value : LookupFloat(sheet, PropertyName(value.property));
}

ColorRGBAf EvaluateVector(const VectorVal& value, const PropertySheet* sheet)
{
    if (value.wholeProperty != -1)
    {
        const Vector4f& v = LookupVector(sheet, PropertyName(value.wholeProperty));
        return ColorRGBAf(v.x, v.y, v.z, v.w);
    }
    return ColorRGBAf(EvaluateFloat(value.components[0], sheet), EvaluateFloat(value.components[1], sheet),
                      EvaluateFloat(value.components[2], sheet), EvaluateFloat(value.components[3], sheet));
}

void CreateStateObjects(PassState& state, const ParserState& parsed)
{
    state.shininess = ConvertFloatVal(parsed.shininess);
    state.alphaRef = ConvertFloatVal(parsed.alphaRef);
    state.lighting = parsed.lighting;
    state.alphaToMask = parsed.alphaToMask;
    state.color = ConvertVectorVal(parsed.color);
    state.diffuse = ConvertVectorVal(parsed.diffuse);
    state.ambient = ConvertVectorVal(parsed.ambient);
    state.specular = ConvertVectorVal(parsed.specular);
    state.emission = ConvertVectorVal(parsed.emission);
    state.separateSpecular = parsed.separateSpecular;
    state.fogStart = ConvertFloatVal(parsed.fogStart);
    state.fogEnd = ConvertFloatVal(parsed.fogEnd);
    state.fogDensity = ConvertFloatVal(parsed.fogDensity);
    state.fogColor = ConvertVectorVal(parsed.fogColor);
    state.fogMode = parsed.fogMode;
    state.colorMaterial = parsed.colorMaterial;

    BlendDescriptor blend;
    blend.srcBlend = parsed.srcBlend;
    blend.dstBlend = parsed.dstBlend;
    blend.srcBlendAlpha = parsed.srcBlendAlpha;
    blend.dstBlendAlpha = parsed.dstBlendAlpha;
    blend.renderTargetWriteMask = static_cast<uint32_t>(parsed.colorMask);
    // The comparison function is fixed in the blend object, but its reference value may come from
    // a property, so Apply passes alphaRef separately with SetBlendState.
    blend.alphaTest = parsed.alphaTestFunc;
    blend.alphaToMask = parsed.alphaToMask ? 1 : 0;
    DepthDescriptor depth;
    depth.depthWrite = parsed.zWrite ? 1 : 0;
    depth.depthFunc = parsed.zTest;
    RasterDescriptor raster;
    raster.cullMode = parsed.cullMode;
    raster.depthBias = static_cast<int>(parsed.offsetUnits); // truncated toward zero
    raster.slopeScaledDepthBias = parsed.offsetFactor;

    GfxDevice& device = GetGfxDevice();
    // The descriptors are read only here. Changing state.alphaToMask afterwards leaves the blend
    // object as it was made.
    state.blendState = device.CreateBlendState(blend);
    state.depthState = device.CreateDepthState(depth);
    state.rasterState = device.CreateRasterState(raster);
}

void PassState::SetProgramList(int slot, ProgramList* list, ShaderChannelBinding& passChannels)
{
    if (!list || slot < 0 || slot >= kProgramSlotCount)
        return;
    // The slot keeps whatever list it had, but programError stays set, so IsSupported reports
    // false even if a usable list is stored later.
    if (!list->IsUsable())
    {
        programError = true;
        return;
    }
    // Retaining before releasing matters when the same list is set again: if the slot held its
    // last reference, releasing first would delete the list about to be stored.
    list->Retain();
    if (programs[slot])
        programs[slot]->Release();
    programs[slot] = list;
    // Prepare also records the shadow keyword flag that UsesShadowKeywords reads, so a list must
    // not be put into a slot without it.
    list->Prepare(passChannels);
}

bool PassState::UsesShadowKeywords() const
{
    for (const ProgramList* list : programs)
        if (list && list->UsesShadowKeywords())
            return true;
    return false;
}

void PassState::Apply(const PropertySheet* sheet) const
{
    GfxDevice& device = GetGfxDevice();

    // A pass mode of -1 defers to the scene, read at each call. Mode 0, from either source, turns
    // fog off and skips the fog lookups.
    const int mode = fogMode == -1 ? GetSceneFogMode() : fogMode;
    if (mode != 0)
    {
        FogParams fog;
        fog.mode = mode;
        fog.color = EvaluateVector(fogColor, sheet);
        fog.start = EvaluateFloat(fogStart, sheet);
        fog.end = EvaluateFloat(fogEnd, sheet);
        fog.density = EvaluateFloat(fogDensity, sheet);
        device.EnableFog(fog);
    }
    else
        device.DisableFog();

    ProgramList* vertexList = programs[kProgramSlotVertex];
    ProgramList* fragmentList = programs[kProgramSlotFragment];
    // Select runs on every call because the enabled keywords may have changed since the last one.
    // An empty slot passes null for that stage.
    device.SetShaders(vertexList ? vertexList->Select() : nullptr, fragmentList ? fragmentList->Select() : nullptr,
                      sheet);

    device.SetFFLighting(lighting, separateSpecular, colorMaterial);
    // The material is also sent with lighting off when a vertex program list is present; otherwise
    // its five lookups are skipped.
    if (lighting || vertexList)
        device.SetMaterial(EvaluateVector(ambient, sheet), EvaluateVector(diffuse, sheet),
                           EvaluateVector(specular, sheet), EvaluateVector(emission, sheet),
                           EvaluateFloat(shininess, sheet));
    device.SetColor(EvaluateVector(color, sheet));
    device.SetBlendState(blendState, EvaluateFloat(alphaRef, sheet));
    device.SetDepthState(depthState);
    device.SetRasterState(rasterState);
}

bool PassState::IsSupported() const
{
    if (programError)
        return false;
    // Without a blend object there are no factors to test, so only programError can rule the pass
    // out.
    if (!blendState)
        return true;
    const BlendDescriptor& blend = blendState->sourceState;
    const GraphicsCaps& caps = GetGraphicsCaps();
    // These factors multiply a colour by itself: a source of 0.5 with a source-colour factor
    // contributes 0.25. Hardware may lack this, hence the separate capability.
    const bool squared = blend.srcBlend == kBlendSrcColor || blend.srcBlend == kBlendOneMinusSrcColor ||
                         blend.dstBlend == kBlendDstColor || blend.dstBlend == kBlendOneMinusDstColor;
    if (squared && !caps.hasBlendSquare)
        return false;
    if (caps.hasSeparateAlphaBlend)
        return true;
    // With a single pair of factors for all channels, the pass can be drawn only if alpha asks for
    // the same factors as colour.
    return blend.srcBlendAlpha == blend.srcBlend && blend.dstBlendAlpha == blend.dstBlend;
}
} // namespace Lumenform
