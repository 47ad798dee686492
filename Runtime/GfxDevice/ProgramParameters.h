// ProgramParameters: the uniforms of one linked GPU program sorted into vector, matrix and texture
// parameters by property name, plus where the program reads the 16 GL-state matrices.
#pragma once

#include "Runtime/GfxDevice/BuiltinShaderParamNames.h"

#include <vector>

class ProgramParameters
{
public:
    struct VectorParam
    {
        int location;
        int nameID;
        int dimension; // components, 1-4
    };
    struct MatrixParam
    {
        int location;
        int nameID;
        int rows;
        int columns;
    };
    struct TextureParam
    {
        int location;
        int nameID;
        int dimension; // 2 for a 2D sampler, 4 for a cube sampler
    };

    // Interns the name and appends a vector parameter.
    void AddVectorParam(int location, int dimension, const char* name);
    // A GL-state matrix fills its binding entry; any other name is interned and appended.
    void AddMatrixParam(int location, const char* name, int rows, int columns);
    // Interns the name and appends a texture parameter; its position in the list is the texture unit
    // its sampler reads.
    void AddTextureParam(int location, const char* name, int dimension);

    const std::vector<VectorParam>& GetVectorParams() const { return m_VectorParams; }
    const std::vector<MatrixParam>& GetMatrixParams() const { return m_MatrixParams; }
    const std::vector<TextureParam>& GetTextureParams() const { return m_TextureParams; }
    GLStateMatrixBinding (&GetGLStateMatrixBindings())[kShaderGLStateMatCount] { return m_GLStateMatrices; }
    const GLStateMatrixBinding (&GetGLStateMatrixBindings() const)[kShaderGLStateMatCount]
    {
        return m_GLStateMatrices;
    }
    // Bytes the parameter values take: 16 per vector, 64 per matrix and 80 per texture.
    int GetValuesSize() const { return m_ValuesSize; }

private:
    std::vector<VectorParam> m_VectorParams;
    std::vector<MatrixParam> m_MatrixParams;
    std::vector<TextureParam> m_TextureParams;
    GLStateMatrixBinding m_GLStateMatrices[kShaderGLStateMatCount];
    int m_ValuesSize = 0;
};
