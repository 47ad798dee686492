// The built-in shader parameters every shader, material and render loop shares: four fixed name tables
// (textures, engine matrices, vectors, GL-state matrices) and the lookups that turn a name into a table
// index. Aliases are found like any name and answer the index of the entry they stand for.
#pragma once

#include <cstdint>

enum
{
    kShaderTexEnvCount = 11,     // built-in textures
    kShaderMatCount = 12,        // canonical engine matrices (17 names with the aliases)
    kShaderMatNameCount = 17,
    kShaderVecCount = 91,        // canonical vectors (103 names with the aliases)
    kShaderVecNameCount = 103,
    kShaderGLStateMatCount = 16, // matrices a program reads from the device's GL state
};

// Canonical indices the engine writes by number.
enum BuiltinShaderVectorParam
{
    kShaderVecLightColor0 = 0,
    kShaderVecLightPosition0 = 4,
    kShaderVecLightSpotDirection0 = 8,
    kShaderVecLightAtten0 = 12,
    kShaderVecLightModelAmbient = 16,
    kShaderVecWorldSpaceLightPos0 = 17,
    kShaderVecLightColor0ForPixel = 18, // "_LightColor0"
    kShaderVecScale = 40,               // "talmar_Scale": w is the inverse uniform scale of the object
    kShaderVecFFColor = 74,
    kShaderVecFFTextureEnvColor0 = 75,
    kShaderVecFFMatEmission = 83,
    kShaderVecFFAlphaTestRef = 88,
    kShaderVecFFFogColor = 89,
    kShaderVecFFFogParams = 90,
};

enum BuiltinShaderGLStateMatrix
{
    kShaderGLStateMatMVP = 0,
    kShaderGLStateMatModelView0,
    kShaderGLStateMatObject2World,
    kShaderGLStateMatProjection,
    kShaderGLStateMatWorld2Object,
    kShaderGLStateMatTransposeModelView0,
    kShaderGLStateMatInvTransModelView0,
    kShaderGLStateMatTexture0,
    kShaderGLStateMatNormalMatrix = kShaderGLStateMatTexture0 + 8,
};

// Where a program reads one GL-state matrix: location -1 when the program does not use it.
struct GLStateMatrixBinding
{
    int16_t location = -1;
    uint8_t rows = 0;
    uint8_t columns = 0;
};

// Index -> name (no range check; callers pass valid indices).
const char* GetBuiltinTextureParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinGLStateMatrixParamName(int index);

// Name -> canonical index; false when the name is not in the table. The out index may be null.
bool GetBuiltinTextureParamIndex(const char* name, int* outIndex);
bool GetBuiltinMatrixParamIndex(const char* name, int* outIndex);
bool GetBuiltinVectorParamIndex(const char* name, int* outIndex);

// When the name is one of the 16 GL-state matrices, stores {location, rows, columns} in its entry of
// the table and answers true.
bool BindBuiltinGLStateMatrixParam(GLStateMatrixBinding (&bindings)[kShaderGLStateMatCount], const char* name,
                                   int location, int rows, int columns);
