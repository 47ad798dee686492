// BuiltinShaderParamValues: the device's store of the current values of the built-in shader
// parameters, at their canonical table indices: vectors, matrices and the texture environments of
// the built-in textures. Render loops write light colours, positions and the like here; GPU programs
// and the property lookups read them.
#pragma once

#include "External/lumenform/Library/TexEnv.h"
#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector4.h"

class BuiltinShaderParamValues
{
public:
    // Every vector and matrix zero, then the first component of the four light positions 1.
    BuiltinShaderParamValues();
    BuiltinShaderParamValues(const BuiltinShaderParamValues&) = delete;
    BuiltinShaderParamValues& operator=(const BuiltinShaderParamValues&) = delete;

    const Vector4f& GetVectorParam(int index) const { return m_Vectors[index]; }
    // Property sheets point their built-in texture companions ("white_TexelSize") here.
    Vector4f& GetVectorParamRef(int index) { return m_Vectors[index]; }
    void SetVectorParam(int index, const Vector4f& value) { m_Vectors[index] = value; }
    const Matrix4x4f& GetMatrixParam(int index) const { return m_Matrices[index]; }
    void SetMatrixParam(int index, const Matrix4x4f& value) { m_Matrices[index] = value; }
    // The texture environments of the built-in textures ("white", "black", "bump" ...).
    Lumenform::TexEnv& GetTexEnvParam(int index) { return m_TexEnvs[index]; }
    const Lumenform::TexEnv& GetTexEnvParam(int index) const { return m_TexEnvs[index]; }

private:
    Vector4f m_Vectors[kShaderVecCount];
    Matrix4x4f m_Matrices[kShaderMatCount];
    Lumenform::TexEnv m_TexEnvs[kShaderTexEnvCount];
};

inline BuiltinShaderParamValues::BuiltinShaderParamValues()
{
    for (Matrix4x4f& m : m_Matrices)
        m.SetZero();
    for (int i = 0; i < 4; i++)
        m_Vectors[kShaderVecLightPosition0 + i].x = 1.0F;
}
