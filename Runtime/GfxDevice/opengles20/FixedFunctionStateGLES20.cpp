// Building the fixed-function key and the orders of the three caches.
#include "Runtime/GfxDevice/opengles20/FixedFunctionStateGLES20.h"

#include "Runtime/GfxDevice/opengles20/DeviceStateGLES20.h"
#include "Runtime/Utilities/LogAssert.h"

#include <tuple>

// Lights that are not all directional, fog, and a texGen of 4 on a unit in use each require the
// position; one of them is enough.
bool FixedFunctionStateGLES20::NeedsEyePosition() const
{
    if (lighting && lightCount > 0 && !directionalOnly)
        return true;
    if (fogMode > 0)
        return true;
    for (int unit = 0; unit < unitCount; unit++)
        if (texGen[unit] == 4)
            return true;
    return false;
}

FixedFunctionStateGLES20 BuildFixedFunctionStateGLES20(const DeviceStateGLES20& state, int fogMode)
{
    FixedFunctionStateGLES20 key;
    // With lighting off, the light fields keep their defaults, so states that differ only in
    // unused light settings give equal keys.
    if (state.lightingEnabled)
    {
        key.lighting = 1;
        bool directional = true;
        // One light of a type other than 1 clears the flag; with no lights it stays set.
        for (int light = 0; light < state.lightCount; light++)
            if (state.lightType[light] != 1)
                directional = false;
        key.directionalOnly = directional ? 1 : 0;
        // Directional lights are counted exactly. Otherwise the count is rounded up to a multiple
        // of 4, so 5 lights give (5 + 3) / 4 * 4 = 8 and 5 to 8 lights share a key.
        key.lightCount = static_cast<int8_t>(directional ? state.lightCount : (state.lightCount + 3) / 4 * 4);
        key.specular = state.separateSpecular ? 1 : 0;
        switch (state.colorMaterial)
        {
        case 0:
            break;
        case 1:
            key.colorMaterialEmission = 1;
            break;
        case 2:
            key.colorMaterialAmbientDiffuse = 1;
            break;
        // The unset value -1 ends here too, and both color material flags stay 0.
        default:
            ErrorString("Unsupported color material mode");
            break;
        }
    }
    key.uniformColor = state.hasVertexColors ? 0 : 1;
    key.unitCount = state.textureUnitCount;
    // Units beyond the count keep their defaults; the orders below do not look at them.
    for (int unit = 0; unit < state.textureUnitCount && unit < FixedFunctionStateGLES20::kUnitCount; unit++)
    {
        const TextureUnitStateGLES20& u = state.units[unit];
        key.isCube[unit] = u.dimension == kTexDimCube ? 1 : 0;
        key.colorCombiner[unit] = u.colorCombiner;
        key.alphaCombiner[unit] = u.alphaCombiner;
        key.texGen[unit] = u.texGen;
    }
    key.fogMode = static_cast<int8_t>(fogMode > 0 ? fogMode : 0);
    // Unset (-1), disabled (0), always (8) and anything outside the functions test nothing.
    key.alphaTest = static_cast<int8_t>(state.alphaFunc > 0 && state.alphaFunc < 8 ? state.alphaFunc : 0);
    return key;
}

namespace
{
// Compares the per-unit fields that the cache reads, unit by unit, over the units in use.
template <class PerUnit>
bool LessPerUnit(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b, PerUnit perUnit)
{
    // Using a's count alone is enough: both callers come here only when the whole-key fields,
    // unitCount among them, are equal.
    for (int unit = 0; unit < a.unitCount && unit < FixedFunctionStateGLES20::kUnitCount; unit++)
    {
        const auto left = perUnit(a, unit);
        const auto right = perUnit(b, unit);
        if (left != right)
            return left < right;
    }
    return false;
}

// A field that changes the generated vertex shader must be listed here or in VertexUnit, or states
// needing different shaders would share one. The alpha test is absent because it belongs to the
// fragment side.
auto VertexFields(const FixedFunctionStateGLES20& k)
{
    return std::make_tuple(k.lighting, k.specular, k.directionalOnly, k.lightCount, k.uniformColor,
                           k.colorMaterialAmbientDiffuse, k.colorMaterialEmission, k.fogMode, k.unitCount);
}

auto VertexUnit(const FixedFunctionStateGLES20& k, int unit)
{
    return std::make_tuple(k.isCube[unit], k.texGen[unit]);
}

auto FragmentFields(const FixedFunctionStateGLES20& k)
{
    return std::make_tuple(k.fogMode, k.unitCount, k.alphaTest);
}

// The combiners count only here, so a change of combiner keeps the vertex shader.
auto FragmentUnit(const FixedFunctionStateGLES20& k, int unit)
{
    return std::make_tuple(k.isCube[unit], k.texGen[unit], k.colorCombiner[unit], k.alphaCombiner[unit]);
}
} // namespace

bool FixedFunctionVertexKeyLess::operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const
{
    if (VertexFields(a) != VertexFields(b))
        return VertexFields(a) < VertexFields(b);
    return LessPerUnit(a, b, VertexUnit);
}

bool FixedFunctionFragmentKeyLess::operator()(const FixedFunctionStateGLES20& a,
                                              const FixedFunctionStateGLES20& b) const
{
    if (FragmentFields(a) != FragmentFields(b))
        return FragmentFields(a) < FragmentFields(b);
    return LessPerUnit(a, b, FragmentUnit);
}

bool FixedFunctionProgramKeyLess::operator()(const FixedFunctionStateGLES20& a, const FixedFunctionStateGLES20& b) const
{
    // The vertex order decides first, and the fragment order only when neither key is less. Two
    // keys are therefore equal only if both of their shaders are the same.
    if (FixedFunctionVertexKeyLess()(a, b))
        return true;
    if (FixedFunctionVertexKeyLess()(b, a))
        return false;
    return FixedFunctionFragmentKeyLess()(a, b);
}
