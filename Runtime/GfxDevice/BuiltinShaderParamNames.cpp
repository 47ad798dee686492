// The built-in parameter name tables, their alias table and the linear, case-sensitive lookups.
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"

#include <cstring>
#include <iterator>

namespace
{
// A name's position is its index, so reordering changes what stored indices mean. There is no
// alias table here: "gray" (3) and "grey" (4) are separate entries.
const char* const kTextureNames[] = {
    "white", "black", "red", "gray", "grey", "grayscaleRamp", "greyscaleRamp", "bump", "lightmap", "talmar_Lightmap",
    "talmar_LightmapInd",
};

// The 12 canonical names come first and the 5 aliases last. LookupWithAliases tells them apart by
// position alone, so a new canonical name must go before the aliases.
const char* const kMatrixNames[] = {
    "_WorldToCamera", "_CameraToWorld", "_World2Shadow", "_World2Shadow1", "_World2Shadow2", "_World2Shadow3",
    "talmar_LightmapMatrix", "_Projector", "_ProjectorDistance", "_ProjectorClip", "_GUIClipTextureMatrix",
    "_LightMatrix0",
    // aliases
    "talmar_World2Shadow", "talmar_World2Shadow0", "talmar_World2Shadow1", "talmar_World2Shadow2",
    "talmar_World2Shadow3",
};
// One target per alias, in the order of the aliases above. "talmar_World2Shadow1" is at position
// 14, the third alias, so it answers 3, the index of "_World2Shadow1".
const int kMatrixAliasTargets[] = {2, 2, 3, 4, 5};

// The order must agree with BuiltinShaderVectorParam, whose values are written out as numbers:
// "talmar_Scale" has to stay at 40 and "_glesFFColor" at 74. Positions 91 to 102 are aliases.
const char* const kVectorNames[] = {
    // per-light vertex lighting: colours, positions, spot directions, attenuations
    "talmar_LightColor0", "talmar_LightColor1", "talmar_LightColor2", "talmar_LightColor3",
    "talmar_LightPosition0", "talmar_LightPosition1", "talmar_LightPosition2", "talmar_LightPosition3",
    "glstate_light0_spotDirection", "glstate_light1_spotDirection", "glstate_light2_spotDirection",
    "glstate_light3_spotDirection", "talmar_LightAtten0", "talmar_LightAtten1", "talmar_LightAtten2",
    "talmar_LightAtten3",
    // global lighting and camera
    "glstate_lightmodel_ambient", "_WorldSpaceLightPos0", "_LightColor0", "_WorldSpaceCameraPos", "_ProjectionParams",
    "_ScreenParams", "_ZBufferParams", "_LightPositionRange", "talmar_Ambient", "talmar_LightmapFade",
    // shadows
    "_ShadowOffsets0", "_ShadowOffsets1", "_ShadowOffsets2", "_ShadowOffsets3", "_LightShadowData",
    "talmar_LightShadowBias", "_LightSplitsNear", "_LightSplitsFar", "talmar_ShadowSplitSpheres0",
    "talmar_ShadowSplitSpheres1", "talmar_ShadowSplitSpheres2", "talmar_ShadowSplitSpheres3",
    "talmar_ShadowSplitSqRadii", "talmar_ShadowFadeCenterAndType",
    // scale, spherical-harmonics ambient, time
    "talmar_Scale", "talmar_SHAr", "talmar_SHAg", "talmar_SHAb", "talmar_SHBr", "talmar_SHBg", "talmar_SHBb",
    "talmar_SHC", "_Time", "_SinTime", "_CosTime", "_PiTime",
    // four-light packing, lightmap tiling, fog
    "talmar_4LightPosX0", "talmar_4LightPosY0", "talmar_4LightPosZ0", "talmar_4LightAtten0", "talmar_LightmapST",
    "talmar_FogStart", "talmar_FogEnd", "talmar_FogDensity", "talmar_FogColor",
    // texel sizes of the built-in textures and two more
    "white_TexelSize", "black_TexelSize", "red_TexelSize", "gray_TexelSize", "grey_TexelSize",
    "grayscaleRamp_TexelSize", "greyscaleRamp_TexelSize", "bump_TexelSize", "lightmap_TexelSize",
    "talmar_Lightmap_TexelSize", "talmar_LightmapInd_TexelSize", "_LightTextureB0_TexelSize",
    "_GUIClipTexture_TexelSize",
    // the OpenGL ES 2.0 fixed-function emulation
    "_glesFFColor", "_glesTextureEnvColor0", "_glesTextureEnvColor1", "_glesTextureEnvColor2",
    "_glesTextureEnvColor3", "_glesTextureEnvColor4", "_glesTextureEnvColor5", "_glesTextureEnvColor6",
    "_glesTextureEnvColor7", "_glesFrontMaterial.emission", "_glesFrontMaterial.ambient",
    "_glesFrontMaterial.diffuse", "_glesFrontMaterial.specular", "_glesFrontMaterial.shininess",
    "_glesAlphaTestReference", "_glesFogColor", "_glesFogParams",
    // aliases: the per-light values under their GL-state names
    "glstate_light0_diffuse", "glstate_light1_diffuse", "glstate_light2_diffuse", "glstate_light3_diffuse",
    "glstate_light0_position", "glstate_light1_position", "glstate_light2_position", "glstate_light3_position",
    "glstate_light0_attenuation", "glstate_light1_attenuation", "glstate_light2_attenuation",
    "glstate_light3_attenuation",
};
// The targets jump from 7 to 12 because entries 8 to 11, the spot directions, already have
// GL-state names as their canonical ones and need no alias.
const int kVectorAliasTargets[] = {0, 1, 2, 3, 4, 5, 6, 7, 12, 13, 14, 15};

// The order must match BuiltinShaderGLStateMatrix, since a position found here also selects the
// entry of a program's binding table. The eight texture matrices fill 7 to 14, which puts
// "_glesNormalMatrix" at 15.
const char* const kGLStateMatrixNames[] = {
    "glstate_matrix_mvp", "glstate_matrix_modelview0", "_Object2World", "glstate_matrix_projection", "_World2Object",
    "glstate_matrix_transpose_modelview0", "glstate_matrix_invtrans_modelview0", "glstate_matrix_texture0",
    "glstate_matrix_texture1", "glstate_matrix_texture2", "glstate_matrix_texture3", "glstate_matrix_texture4",
    "glstate_matrix_texture5", "glstate_matrix_texture6", "glstate_matrix_texture7", "_glesNormalMatrix",
};

// The array sizes come from the initialisers, so a name added or dropped without its count being
// updated stops the build. Two swapped names are not caught.
static_assert(std::size(kTextureNames) == kShaderTexEnvCount);
static_assert(std::size(kMatrixNames) == kShaderMatNameCount);
static_assert(std::size(kMatrixAliasTargets) == kShaderMatNameCount - kShaderMatCount);
static_assert(std::size(kVectorNames) == kShaderVecNameCount);
static_assert(std::size(kVectorAliasTargets) == kShaderVecNameCount - kShaderVecCount);
static_assert(std::size(kGLStateMatrixNames) == kShaderGLStateMatCount);

// Position of the first entry equal to name, -1 when none.
template <int N> int FindName(const char* const (&table)[N], const char* name)
{
    // strcmp must not be given a null pointer, so a null name counts as not found.
    if (!name)
        return -1;
    for (int i = 0; i < N; i++)
        if (std::strcmp(table[i], name) == 0)
            return i;
    return -1;
}

// N is the number of names and M the number of aliases at the end of the table, both deduced from
// the arrays.
template <int N, int M>
bool LookupWithAliases(const char* const (&table)[N], const int (&aliases)[M], const char* name, int* outIndex)
{
    int index = FindName(table, name);
    if (index < 0)
        return false;
    // N - M is the canonical count. For "glstate_light0_attenuation" the index is 99, 103 - 12 is
    // 91, and aliases[8] gives 12, the index of "talmar_LightAtten0".
    if (index >= N - M)
        index = aliases[index - (N - M)];
    // Written only on success, so after a failed lookup the caller's variable keeps its former
    // value.
    if (outIndex)
        *outIndex = index;
    return true;
}
} // namespace

const char* GetBuiltinTextureParamName(int index)
{
    return kTextureNames[index];
}

// Indices 12 to 16 give alias names. Looking such a name up again returns its canonical index, so
// the round trip does not give back the same number.
const char* GetBuiltinMatrixParamName(int index)
{
    return kMatrixNames[index];
}

const char* GetBuiltinVectorParamName(int index)
{
    return kVectorNames[index];
}

const char* GetBuiltinGLStateMatrixParamName(int index)
{
    return kGLStateMatrixNames[index];
}

bool GetBuiltinTextureParamIndex(const char* name, int* outIndex)
{
    const int index = FindName(kTextureNames, name);
    if (index < 0)
        return false;
    if (outIndex)
        *outIndex = index;
    return true;
}

bool GetBuiltinMatrixParamIndex(const char* name, int* outIndex)
{
    return LookupWithAliases(kMatrixNames, kMatrixAliasTargets, name, outIndex);
}

bool GetBuiltinVectorParamIndex(const char* name, int* outIndex)
{
    return LookupWithAliases(kVectorNames, kVectorAliasTargets, name, outIndex);
}

// Changes only the entry of the matched name. Entries of matrices that are never passed in keep
// their contents, so a table being reused must be reset by the caller first.
bool BindBuiltinGLStateMatrixParam(GLStateMatrixBinding (&bindings)[kShaderGLStateMatCount], const char* name,
                                   int location, int rows, int columns)
{
    const int index = FindName(kGLStateMatrixNames, name);
    if (index < 0)
        return false;
    // The fields are narrow: a location has to fit in 16 signed bits, and the row and column
    // counts in 8 unsigned bits.
    bindings[index].location = static_cast<int16_t>(location);
    bindings[index].rows = static_cast<uint8_t>(rows);
    bindings[index].columns = static_cast<uint8_t>(columns);
    return true;
}
