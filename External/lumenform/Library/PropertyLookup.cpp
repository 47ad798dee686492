// The lookup chain: built-in value, the sheet, the global sheet, the kind's default.
#include "External/lumenform/Library/PropertyLookup.h"

#include "External/lumenform/Library/LumenformGlobals.h"
#include "External/lumenform/Library/PropertySheet.h"
#include "External/lumenform/Library/TexEnv.h"
#include "External/lumenform/Library/Pass.h"
#include "External/lumenform/Library/PassState.h"
#include "External/lumenform/Library/TextureStage.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GpuProgramPropertySource.h"

#include <initializer_list>

namespace
{
// Resolves shader property names to values and lends the same lookups to the device layer. For
// floats, vectors and matrices, index -1 gives the default, a built-in name asks only the device's
// tables, and a plain name asks the given sheet and then the global one. Texture lookups also
// require a texture of the wanted dimension and have further fallbacks. The callbacks at the end
// wrap these lookups and are registered during static initialization.
const Vector4f kZeroVector(0.0F, 0.0F, 0.0F, 0.0F);
// Lookups return this and the zero vector by reference, so both need to last as long as the
// program.
const Matrix4x4f kIdentityMatrix;

// The device's built-in values, or null without a device.
BuiltinShaderParamValues* BuiltinValues()
{
    GfxDevice* device = GetGfxDevicePtr();
    return device ? &device->GetBuiltinParamValues() : nullptr;
}

// A built-in ID of another kind than the table asked, or past its end, has no entry there.
const Vector4f* BuiltinVector(FastPropertyName name)
{
    BuiltinShaderParamValues* values = BuiltinValues();
    if (values == nullptr || !name.IsBuiltinVector() || name.BuiltinIndex() >= kShaderVecCount)
        return nullptr;
    return &values->GetVectorParam(name.BuiltinIndex());
}

const Matrix4x4f* BuiltinMatrix(FastPropertyName name)
{
    BuiltinShaderParamValues* values = BuiltinValues();
    if (values == nullptr || !name.IsBuiltinMatrix() || name.BuiltinIndex() >= kShaderMatCount)
        return nullptr;
    return &values->GetMatrixParam(name.BuiltinIndex());
}

Lumenform::TexEnv* BuiltinTexEnv(FastPropertyName name)
{
    BuiltinShaderParamValues* values = BuiltinValues();
    if (values == nullptr || !name.IsBuiltinTexture() || name.BuiltinIndex() >= kShaderTexEnvCount)
        return nullptr;
    return &values->GetTexEnvParam(name.BuiltinIndex());
}

// The global sheet when it exists and is not the sheet already asked.
const Lumenform::PropertySheet* OtherGlobalSheet(const Lumenform::PropertySheet* sheet)
{
    const Lumenform::PropertySheet* globals = Lumenform::GetGlobalPropertiesIfExists();
    // Skipping the same sheet avoids a second search when the caller passed the global one. If
    // both are null they compare equal and the result is still null.
    return globals != sheet ? globals : nullptr;
}

// The value of a plain name in the sheet, else in the global sheet; null when neither holds it.
template <class Map>
const typename Map::mapped_type* FindInSheets(const Lumenform::PropertySheet* sheet, FastPropertyName name,
                                             const Map& (Lumenform::PropertySheet::*values)() const)
{
    // The given sheet comes first, so its value hides a global one of the same name. The returned
    // pointer leads into that sheet's own map and must not be kept after the entry is removed.
    for (const Lumenform::PropertySheet* s : {sheet, OtherGlobalSheet(sheet)})
    {
        if (s == nullptr)
            continue;
        auto found = (s->*values)().find(name);
        if (found != (s->*values)().end())
            return &found->second;
    }
    return nullptr;
}

// Accepts null so that callers can pass a raw lookup result. Texture ID 0 counts as having no
// texture, even when any dimension will do.
bool Qualifies(const Lumenform::TexEnv* environment, int wantedDimension)
{
    return environment != nullptr && environment->textureID != 0 &&
           (wantedDimension == kTexDimAny || environment->dimension == wantedDimension);
}

// The environment a sheet's environment falls back to: the one its default texture names.
Lumenform::TexEnv* FallbackTexEnv(const Lumenform::TexEnv& environment)
{
    // Only one step is followed: the default texture of the environment found here is not looked
    // at in turn. A plain default name is sought in the global sheet alone, not in the sheet that
    // named it.
    const FastPropertyName name = environment.defaultTextureName;
    if (name.index == -1)
        return nullptr;
    if (name.IsBuiltin())
        return BuiltinTexEnv(name);
    const Lumenform::PropertySheet* globals = Lumenform::GetGlobalPropertiesIfExists();
    return globals ? globals->GetTexEnv(name) : nullptr;
}
} // namespace

namespace Lumenform
{
float LookupFloat(const PropertySheet* sheet, FastPropertyName name)
{
    if (name.index == -1)
        return 0.0F;
    // A built-in name never reaches the sheets: without a device, or with an ID of another kind,
    // the result is 0 even if a sheet holds that name.
    if (name.IsBuiltin())
    {
        const Vector4f* builtin = BuiltinVector(name);
        return builtin ? builtin->x : 0.0F;
    }
    const float* found = FindInSheets(sheet, name, &PropertySheet::GetFloats);
    return found ? *found : 0.0F;
}

// The result refers to live storage in the device, a sheet or the static default, so copy it if it
// must survive later changes there.
const Vector4f& LookupVector(const PropertySheet* sheet, FastPropertyName name)
{
    if (name.index == -1)
        return kZeroVector;
    if (name.IsBuiltin())
    {
        const Vector4f* builtin = BuiltinVector(name);
        return builtin ? *builtin : kZeroVector;
    }
    const Vector4f* found = FindInSheets(sheet, name, &PropertySheet::GetVectors);
    return found ? *found : kZeroVector;
}

const Matrix4x4f& LookupMatrix(const PropertySheet* sheet, FastPropertyName name)
{
    if (name.index == -1)
        return kIdentityMatrix;
    if (name.IsBuiltin())
    {
        const Matrix4x4f* builtin = BuiltinMatrix(name);
        return builtin ? *builtin : kIdentityMatrix;
    }
    const Matrix4x4f* found = FindInSheets(sheet, name, &PropertySheet::GetMatrices);
    return found ? *found : kIdentityMatrix;
}

TexEnv& LookupTexEnv(const PropertySheet* sheet, FastPropertyName name, int wantedDimension)
{
    if (name.index == -1)
        return GetDefaultTexEnv(wantedDimension);
    // Unlike the value lookups, a built-in that has no texture or the wrong dimension does not end
    // the search; the same name is then tried in the sheets.
    if (name.IsBuiltin())
    {
        TexEnv* builtin = BuiltinTexEnv(name);
        if (Qualifies(builtin, wantedDimension))
            return *builtin;
    }
    if (sheet != nullptr)
    {
        if (TexEnv* own = sheet->GetTexEnv(name))
        {
            if (Qualifies(own, wantedDimension))
                return *own;
            // The sheet has an entry that cannot be used, such as one with texture ID 0, so its
            // default texture is tried before the global sheet. If a 2D texture is wanted and the
            // default is a cube map, that fails too and the search goes on.
            TexEnv* fallback = FallbackTexEnv(*own);
            if (Qualifies(fallback, wantedDimension))
                return *fallback;
        }
    }
    if (const PropertySheet* globals = OtherGlobalSheet(sheet))
    {
        // The default texture of a global environment is followed only when the global sheet was
        // itself passed as the sheet, through the branch above.
        TexEnv* global = globals->GetTexEnv(name);
        if (Qualifies(global, wantedDimension))
            return *global;
    }
    return GetDefaultTexEnv(wantedDimension);
}

// Stops at the first environment that exists, without asking for a texture or a dimension. An
// entry with no texture still reports its texture generation mode, so the answer can describe a
// different environment from the one LookupTexEnv would return.
void LookupTexEnvInfo(const PropertySheet* sheet, FastPropertyName name, int& outDimension, int& outTexGen)
{
    outDimension = -1;
    outTexGen = -1;
    const TexEnv* found = nullptr;
    if (name.index != -1)
    {
        if (name.IsBuiltin())
            found = BuiltinTexEnv(name);
        if (found == nullptr && sheet != nullptr)
            found = sheet->GetTexEnv(name);
        // Reached for built-in names as well, when neither the device's table nor the sheet had an
        // environment.
        if (found == nullptr)
            if (const PropertySheet* globals = OtherGlobalSheet(sheet))
                found = globals->GetTexEnv(name);
    }
    if (found != nullptr)
    {
        outDimension = found->dimension;
        outTexGen = found->texGen;
    }
}
} // namespace Lumenform

// The devices read program parameters and texture stages through this chain; it is installed when
// the program starts, since the devices stand below the shader runtime.
namespace
{
FastPropertyName NameOf(int id)
{
    FastPropertyName name;
    name.index = id;
    return name;
}

void ApplyTexEnvToUnit(int unit, const Lumenform::PropertySheet* sheet, int nameID, int dimension)
{
    Lumenform::TexEnvBinding binding;
    // PrepareBinding receives the name that was asked for, even when the environment came from a
    // fallback or is the empty default.
    Lumenform::LookupTexEnv(sheet, NameOf(nameID), dimension).PrepareBinding(NameOf(nameID), sheet, binding);
    Lumenform::ApplyTexEnvBinding(unit, binding);
}

AppliedTextureStage ApplyTextureStageToUnit(const Lumenform::TextureStage* stages, int index,
                                            const Lumenform::PropertySheet* sheet)
{
    const Lumenform::TextureStage& stage = stages[index];
    Lumenform::TexEnvBinding binding;
    Lumenform::GetTexEnvForStage(stage, sheet).PrepareBinding(NameOf(stage.textureProperty), sheet, binding);
    // The stage's index is also its texture unit, so the order of the stages decides which unit
    // each texture lands on.
    Lumenform::ApplyTexEnvBinding(index, binding);
    AppliedTextureStage applied;
    // The colour is evaluated only for a stage that has one, so readers must check
    // hasConstantColor first.
    if (stage.hasConstantColor)
        applied.constantColor = Lumenform::EvaluateVector(stage.constantColor, sheet);
    applied.hasConstantColor = stage.hasConstantColor;
    applied.colorCombiner = stage.colorCombiner;
    applied.alphaCombiner = stage.alphaCombiner;
    return applied;
}

TextureStageDescription DescribeTextureStage(const Lumenform::TextureStage* stages, int index,
                                            const Lumenform::PropertySheet* sheet)
{
    const Lumenform::TextureStage& stage = stages[index];
    TextureStageDescription description;
    description.colorCombiner = stage.colorCombiner;
    description.alphaCombiner = stage.alphaCombiner;
    // The dimension comes from the environment that resolves for this sheet now, so another sheet
    // can give another description. Nothing is applied to a unit here.
    description.textureDimension = Lumenform::GetTexEnvForStage(stage, sheet).dimension;
    return description;
}

// The constant exists for its initializer, which registers the callbacks as a side effect.
// Removing it as an unread value would leave the devices without these lookups.
const bool kDeviceLookupsInstalled = [] {
    GpuProgramPropertySource source;
    source.lookupFloat = [](const Lumenform::PropertySheet* sheet, int id) { return Lumenform::LookupFloat(sheet, NameOf(id)); };
    // The explicit return type is needed: a lambda with a deduced type would return a copy, and
    // the caller's reference would then point to a temporary.
    source.lookupVector = [](const Lumenform::PropertySheet* sheet, int id) -> const Vector4f& {
        return Lumenform::LookupVector(sheet, NameOf(id));
    };
    source.lookupMatrix = [](const Lumenform::PropertySheet* sheet, int id) -> const Matrix4x4f& {
        return Lumenform::LookupMatrix(sheet, NameOf(id));
    };
    source.applyTexEnv = ApplyTexEnvToUnit;
    source.applyTextureStage = ApplyTextureStageToUnit;
    source.describeTextureStage = DescribeTextureStage;
    // Asks again on each call instead of storing the pointer, because the global sheet may not
    // exist yet when this is installed.
    source.globalProperties = []() -> const Lumenform::PropertySheet* { return Lumenform::GetGlobalPropertiesIfExists(); };
    SetGpuProgramPropertySource(source);
    return true;
}();
} // namespace
