// BuiltinShaderParamValues: the device's store of the current values of the built-in shader
// parameters, at their canonical table indices. Render loops write light colours, positions and the
// like here; GPU programs read them when they bind built-in parameters.
#pragma once

#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

// The binding data of one built-in texture. It grows into the full texture environment with the
// material property sheets.
struct BuiltinTexEnv
{
    TextureID textureID = 0;
    int dimension = kTexDim2D;
};

class BuiltinShaderParamValues
{
public:
    // Every vector and matrix zero, then the first component of the four light positions 1.
    BuiltinShaderParamValues();

    const Vector4f& GetVectorParam(int index) const { return m_Vectors[index]; }
    void SetVectorParam(int index, const Vector4f& value) { m_Vectors[index] = value; }
    const Matrix4x4f& GetMatrixParam(int index) const { return m_Matrices[index]; }
    void SetMatrixParam(int index, const Matrix4x4f& value) { m_Matrices[index] = value; }
    BuiltinTexEnv& GetTexEnvParam(int index) { return m_TexEnvs[index]; }
    const BuiltinTexEnv& GetTexEnvParam(int index) const { return m_TexEnvs[index]; }

private:
    Vector4f m_Vectors[kShaderVecCount];
    Matrix4x4f m_Matrices[kShaderMatCount];
    BuiltinTexEnv m_TexEnvs[kShaderTexEnvCount];
};

inline BuiltinShaderParamValues::BuiltinShaderParamValues()
{
    for (Matrix4x4f& m : m_Matrices)
        m.SetZero();
    for (int i = 0; i < 4; i++)
        m_Vectors[kShaderVecLightPosition0 + i].x = 1.0F;
}
